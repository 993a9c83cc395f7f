/*
 * Carries the live profile between memory and the current account provider as serialised bytes
 * stored under one token. The first controller to wake claims the instance and loads; saving is
 * refused for any other copy and until that load has ended. When there is no account, no entry or
 * an unreadable entry, play goes on with a new profile. Two helpers turn a number into UTF-16
 * bytes and back.
 */
#include "game/core/SaveController.h"

#include <charconv>
#include <stdexcept>

#include "base/Dates.h"
#include "base/Files.h"
#include "base/Log.h"
#include "base/Text.h"
#include "game/core/AccountProcess.h"
#include "game/core/LocalSaveFile.h"
#include "game/core/Virtual.h"
#include "platform/phone/Analytics.h"

namespace vantrel {

// The pointer leads into the controller itself, so it must not outlive it. It is already usable
// while LoadAll runs, because OnAwake sets the instance first.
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
    // A later copy starts this timer too, but its SaveAll returns at once because it is not live.
    CallRepeating(0, 60, &SaveController::NoUpdate);
}

void SaveController::OnDestroy() {
    // The end of a later copy must not unregister the live controller.
    if (instance.Get() == this) instance.Reset();
}

void SaveController::LoadAll() {
    std::vector<uint8_t> bytes;
    try {
        AccountProcess* provider = AccountProcess::Current();
        // Thrown so that a missing account ends in the outer handler, which logs the reason and
        // starts a new profile.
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
    // Set after a failed read as well, since IsLive would otherwise block saving for the whole
    // run.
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

Virtual* SaveController::GetVirtual() {
    return Virtual::v.Get();
}

// For example, 12 becomes the text "12" and then the bytes 0x31 0x00 0x32 0x00. Decimal digits fit
// in the low byte, so every second byte is zero.
std::vector<uint8_t> SaveController::SerializeUINT64(uint64_t value) {
    std::vector<uint8_t> bytes;
    for (char16_t unit : Utf8ToUtf16(std::to_string(value))) {
        bytes.push_back(static_cast<uint8_t>(unit & 0xFF));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    return bytes;
}

uint64_t SaveController::DeserializeUINT64(const std::vector<uint8_t>& bytes) {
    std::u16string units;
    // Pairs are joined low byte first: 0x31 and 0x00 give 0x0031, the digit 1. An odd last byte is
    // ignored.
    for (std::size_t i = 0; i + 1 < bytes.size(); i += 2)
        units.push_back(static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8)));
    const std::string text = Utf16ToUtf8(units);
    uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Parsing stops at the first character that is not a digit, so "12a" yields 12 but ends early
    // and is rejected by the end check. A value beyond 64 bits sets the error.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw std::invalid_argument("not an unsigned 64-bit number: " + text);
    return value;
}

void SaveThread::Save(const SaveContainer& container) {
    // Written beside and renamed over, so that a failed write leaves the old file whole.
    if (!Files::WriteFileAtomic(container.Path + "/Save", container.data.ToJson()))
        throw std::runtime_error("could not write " + container.Path + "/Save");
}

// Changes the profile in memory only; the next save stores it. Without a live controller nothing
// happens.
void SaveController::DisableRateUs() {
    if (SaveController* live = instance.Get()) live->Data.RateUsDisabled = true;
}

void SaveController::ReadyForRate() {
    if (SaveController* live = instance.Get()) live->Data.ReadyForRateUs = true;
}

}  // namespace vantrel
