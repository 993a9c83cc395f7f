/*
 * Carries the steps that account providers share: mapping ids, reading and writing a saved-data
 * container, and finishing sign-in and sign-out. The static steps work on the ProviderState passed
 * in, while currentInstance and connectionsFinished are shared by all providers. StartSignOut
 * notes the connection count and SignOutWait compares it after the wait, so FinishConnection must
 * raise it whenever it makes a provider current.
 */
#include "game/core/AccountProcess.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/Time.h"
#include "game/core/ThreadHelper.h"

namespace vantrel {

const std::vector<RecordMember<LocalGlobalString>>& LocalGlobalString::Members() {
    static const std::vector<RecordMember<LocalGlobalString>> members = {
        Member("LocalID", &LocalGlobalString::LocalID),
        Member("GlobalID", &LocalGlobalString::GlobalID),
        Member("Type", &LocalGlobalString::Type),
    };
    return members;
}

void AccountProcess::Describe(Type<AccountProcess>& type) {
    type.Field("keyList", &AccountProcess::keyList);
    type.Field("DefaultAvatar", &AccountProcess::DefaultAvatar);
    type.Field("DefaultAvatarTexture", &AccountProcess::DefaultAvatarTexture);
}

std::string AccountProcess::PlayerName() {
    return "Player " + std::to_string(Random::Range(1000, 9999));
}

// The base stores nothing, so it also empties the output and no earlier bytes can pass for loaded
// data.
bool AccountProcess::GetSavedData(const std::string&, std::vector<uint8_t>& Data) {
    Data.clear();
    return false;
}

// The first match wins and Type is not compared, so an achievement and a leaderboard with the same
// LocalID both give the earlier entry's GlobalID. An unknown id comes back unchanged.
std::string AccountProcess::ConvertLocalToGlobal(const std::string& LocalID) const {
    for (const LocalGlobalString& k : keyList)
        if (k.LocalID == LocalID) return k.GlobalID;
    return LocalID;
}

std::string AccountProcess::ConvertGlobalToLocal(const std::string& GlobalID) const {
    for (const LocalGlobalString& k : keyList)
        if (k.GlobalID == GlobalID) return k.LocalID;
    return GlobalID;
}

bool AccountProcess::RulesAuthInProgress(const ProviderState& s) {
    // The flag alone does not decide: a sign-in started at 100 counts as running up to but not
    // including 110, so one that never reports back stops counting.
    return s.authInProgress && Time::Now() < s.lastAuthTime + 10;
}

bool AccountProcess::RulesDisconnectInProgress(const ProviderState& s) {
    return s.signOutInProgress && Time::Now() < s.lastSignOutTime + 10;
}

void AccountProcess::FinishConnection(ProviderState& s, AccountProcess* self, bool success) {
    // A refusal leaves the provider in use alone, so a late refusal cannot take saving away from it.
    if (success && self) {
        currentInstance = self;
        ++connectionsFinished;
    }
    if (s.ConnectCallback) s.ConnectCallback(success);
}

bool AccountProcess::GetFrom(ProviderState& s, const std::string& Token, std::vector<uint8_t>& Data) {
    if (!s.SavedDataContainer) throw std::runtime_error("the provider holds no saved-data container");
    return s.SavedDataContainer->GetData(Token, Data);
}

void AccountProcess::SetIn(ProviderState& s, const std::string& Token, std::vector<uint8_t> Data,
                           const char* newContainerLine) {
    if (!s.SavedDataContainer) {
        Log::Error("Container is broken! {}", Data.size());
        Log::Info("{}", newContainerLine);
        s.SavedDataContainer.emplace();
    }
    s.SavedDataContainer->UpdateData(Token, std::move(Data));
}

void AccountProcess::StartSignOut(ProviderState& s, ConnectionCallback callback, float wait,
                                  std::function<void(bool)> finish) {
    if (RulesDisconnectInProgress(s)) return;
    s.lastSignOutTime = Time::Now();
    s.signOutInProgress = true;
    s.DisconnectCallback = std::move(callback);
    // The count is taken now, before the wait. With 3 here, a sign-in that finishes meanwhile
    // makes it 4, and the newer provider stays current.
    StartRoutine(SignOutWait(wait, connectionsFinished, std::move(finish)));
}

Routine AccountProcess::SignOutWait(float wait, uint64_t connectionsAtStart,
                                    std::function<void(bool)> finish) {
    co_await Seconds(wait);
    // A sign-in that finished during the wait keeps its provider current.
    if (connectionsFinished == connectionsAtStart) currentInstance.Reset();
    // The lambda holds its own copy of finish because the coroutine's parameters may be gone when
    // it runs. The any must hold exactly a bool, or any_cast throws.
    ThreadHelper::DoInvoke([finish](const std::any& value) { finish(std::any_cast<bool>(value)); },
                           std::any(true));
}

void AccountProcess::Call(const DataCallback& callback, bool reached, bool done) {
    if (!callback) return;
    try {
        callback(reached, done);
    } catch (const std::exception& e) {
        // Only exceptions derived from std::exception stop here; anything else a callback throws
        // goes on to the caller.
        Log::Error("{}", e.what());
    }
}

}  // namespace vantrel
