#include "game/core/SaveController.h"

#include "base/Dates.h"
#include "base/Log.h"
#include "game/core/AccountProcess.h"
#include "game/core/LocalSaveFile.h"
#include "game/core/Virtual.h"
#include "platform/phone/Analytics.h"

namespace vantrel {

SaveData* SaveData::Live() {
    SaveController* live = SaveController::instance.Get();
    return live ? &live->Data : nullptr;
}

void SaveController::Describe(Type<SaveController>& type) {
    type.Action("SaveAll", &SaveController::SaveAll);
    type.Action("SaveAndQuit", &SaveController::SaveAndQuit);
}

void SaveController::OnAwake() {
    if (instance) return;  // a later copy neither loads nor saves
    instance = this;
    LoadAll();
}

void SaveController::OnStart() {
    CallRepeating(0, 60, &SaveController::NoUpdate);
}

void SaveController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

void SaveController::LoadAll() {
    std::vector<uint8_t> bytes;
    try {
        AccountProcess* provider = AccountProcess::Current();
        if (!provider) throw std::runtime_error("no account is signed in");
        if (provider->GetSavedData(Token, bytes)) {
            try {
                Data = Virtual::Deserialize<SaveData>(bytes);
            } catch (...) {
                // The entry is overwritten by the first save, so it is kept aside first.
                if (!bytes.empty()) LocalSaveFile::KeepUnreadable(bytes);
                throw;
            }
        } else {
            Data = SaveData(0);
            Log::Error("Save read failed!");
        }
        phone::MobileAnalytics().SetUserProfileId(provider->PlayerName());
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
        Data = SaveData(0);
    }
    loaded_ = true;
    for (phone::AnalyticsChannel* channel : {&phone::EngineAnalytics(), &phone::MobileAnalytics()})
        channel->Event("SaveLoaded",
                       {{"PlayerName", Virtual::GetMyName()}, {"FriendID", Data.FriendsHander.MyFriendID}});
}

void SaveController::SaveAll() {
    if (!IsLive()) return;
    AccountProcess* provider = AccountProcess::Current();
    if (!provider) {
        Log::Warning("SaveController: no account is signed in, nothing saved");
        return;
    }
    provider->SetSavedData(Token, Virtual::Serialize(Data));
    provider->StartSaveSavedData(nullptr);
}

void SaveController::OnApplicationQuit() {
    for (phone::AnalyticsChannel* channel : {&phone::EngineAnalytics(), &phone::MobileAnalytics()})
        channel->Event("GameClosed", {{"UTC_Time", DateTime::UtcNow().ToIso8601()}});
    // Closing the window would otherwise lose everything since the last periodic save.
    if (!IsLive()) return;
    if (AccountProcess* provider = AccountProcess::Current()) {
        provider->SetSavedData(Token, Virtual::Serialize(Data));
        provider->SaveBeforeQuit();
    }
}

void SaveController::DisableRateUs() {
    if (SaveController* live = instance.Get()) live->Data.RateUsDisabled = true;
}

void SaveController::ReadyForRate() {
    if (SaveController* live = instance.Get()) live->Data.ReadyForRateUs = true;
}

}  // namespace vantrel
