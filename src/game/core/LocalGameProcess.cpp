/*
 * Plays the account provider for a guest: sign-in succeeds at once and the container lives in the
 * local save file. Loading runs to its callback within the call; saving writes the file within the
 * call but answers later through CallAfter. Load and save need an earlier Connect, otherwise they
 * only start one and return. The state is one process-wide ProviderState, used by the static steps
 * and by the component.
 */
#include "game/core/LocalGameProcess.h"

#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/LocalSaveFile.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Virtual.h"

namespace vantrel {

void LocalGameProcess::Describe(Type<LocalGameProcess>& type) {
    type.Base<AccountProcess>();
}

ProviderState& LocalGameProcess::State() {
    static ProviderState state;
    return state;
}

void LocalGameProcess::ResetState() {
    State() = ProviderState();
}

// The number is drawn anew on each call, so two calls can give different names.
std::string LocalGameProcess::PlayerName() {
    return "Player " + std::to_string(Random::Range(10000, 99999));
}

// The first component is kept across scenes; a later one destroys its own object before it reaches
// the flags. For the guest, connected is the sign-in itself, so clearing it means that the kept
// component starts signed out.
void LocalGameProcess::OnAwake() {
    State().Inited = true;
    if (instance && instance.Get() != this) {
        Runtime::Get().Destroy(Owner());
        return;
    }
    instance = this;
    Runtime::Get().KeepAcrossScenes(Owner());
    ProviderState& s = State();
    s.connected = s.savedDataLoadInProgress = s.savedDataSaveInProgress = false;
    s.signOutInProgress = s.authInProgress = s.savePending = false;
}

// Callback is stored only when this call begins the sign-in. connected is set before
// ConnectionFinished is handed over, so Connected() is already true when Connect returns.
void LocalGameProcess::Connect(ConnectionCallback Callback) {
    ProviderState& s = State();
    Log::Info("LocalGameProcess connected {} authInWork {}", ToText(s.connected), ToText(AuthInProgress()));
    if (!Connected() && !AuthInProgress()) {
        s.ConnectCallback = std::move(Callback);
        s.lastAuthTime = 0;
        s.connected = true;
        s.authInProgress = false;
        // The result travels as std::any, and the cast must name exactly the type put in:
        // std::any(1) would make any_cast<bool> throw.
        ThreadHelper::DoInvoke([](const std::any& v) { ConnectionFinished(std::any_cast<bool>(v)); },
                               std::any(true));
    }
    s.lastAuthTime = Time::Now();
}

// The callback is null when a load or save started the sign-in by itself. That branch makes the
// provider current and counts the connection directly; otherwise FinishConnection ends the
// sign-in.
void LocalGameProcess::ConnectionFinished(bool success) {
    Log::Info("LocalGameProcess game connected!");
    ProviderState& s = State();
    if (!s.ConnectCallback) {
        Log::Info("Connect callback is null!");
        // The provider still becomes current when the connection worked.
        if (success && instance) {
            currentInstance = instance.Get();
            ++connectionsFinished;
        }
        return;
    }
    FinishConnection(s, instance.Get(), success);
}

void LocalGameProcess::Disconnect(ConnectionCallback Callback) {
    StartSignOut(State(), std::move(Callback), 2.0f, &LocalGameProcess::FinishDisconnect);
}

// The flags are cleared before the callback, which therefore sees the guest as signed out. The
// container stays in memory.
void LocalGameProcess::FinishDisconnect(bool success) {
    ProviderState& s = State();
    s.signOutInProgress = s.connected = s.authInProgress = false;
    Log::Info("LocalGameProcess disconnected!");
    if (s.DisconnectCallback) s.DisconnectCallback(success);
}

// A missing file, as for a new guest, and a file that cannot be read both end in
// savedDataLoadFailed with false, false; the second is moved aside first. kind serves only the log
// text.
void LocalGameProcess::StartLoadSavedData(DataCallback Callback) {
    if (!Connected()) {
        Connect(nullptr);
        return;
    }
    ProviderState& s = State();
    s.DataLoadCallback = std::move(Callback);
    const char* kind = s.DataLoadCallback ? "DataCallback" : "";
    if (LocalSaveFile::Exists()) {
        Log::Info("LoginScreenController savedDataLoaded {}", kind);
        if (auto bytes = LocalSaveFile::Read()) {
            savedDataLoaded(*bytes);
            return;
        }
        // A file that is there but cannot be read would be replaced by the new profile's first save.
        LocalSaveFile::MoveUnreadableAside();
    }
    Log::Error("LoginScreenController savedDataLoaded fail {}", kind);
    savedDataLoadFailed();
}

// The callback gets true, true even when the bytes could not be decoded, because a new empty
// container then stands ready. Bytes with another root leave no container at all.
void LocalGameProcess::savedDataLoaded(const std::vector<uint8_t>& data) {
    ProviderState& s = State();
    s.savedDataLoadInProgress = false;
    Log::Info("LocalGameProcess game loaded!");
    Decoded decoded = DecodeStoredContainer(data);
    if (decoded.result == DecodeResult::Container) {
        s.SavedDataContainer = std::move(decoded.container);
    } else if (decoded.result == DecodeResult::OtherRoot) {
        s.SavedDataContainer.reset();
    } else {
        Log::Info("Empty data readed local");
        Log::Error("{}", decoded.error);
        // The next save writes over the file, so the bytes are kept aside first.
        if (!data.empty()) LocalSaveFile::KeepUnreadable(data);
        Log::Info("LocalGameProcess new contriner!");
        s.SavedDataContainer.emplace();
    }
    Call(s.DataLoadCallback, true, true);
}

void LocalGameProcess::savedDataLoadFailed() {
    ProviderState& s = State();
    s.savedDataLoadInProgress = false;
    Log::Error("LocalGameProcess game load ERROR 1!");
    Call(s.DataLoadCallback, false, false);
}

void LocalGameProcess::savedDataLoadedButFail() {
    ProviderState& s = State();
    s.savedDataLoadInProgress = false;
    Log::Error("LocalGameProcess game load ERROR 2!");
    Call(s.DataLoadCallback, true, false);
}

void LocalGameProcess::SaveSuccess() {
    Log::Info("LocalGameProcess game saved!");
    Call(State().DataSaveCallback, true, true);
}

void LocalGameProcess::SaveFailed() {
    Log::Error("LocalGameProcess game save ERROR 1!");
    Call(State().DataSaveCallback, false, false);
}

void LocalGameProcess::SaveFailed2() {
    Log::Error("LocalGameProcess game save ERROR 2!");
    Call(State().DataSaveCallback, true, false);
}

void LocalGameProcess::SetSavedData(const std::string& Token, std::vector<uint8_t> Data) {
    SetIn(State(), Token, std::move(Data), "LocalGameProcess new contriner!");
}

// Without a container an empty one is written, so the file still holds a serialized container.
bool LocalGameProcess::WriteContainer() {
    const ProviderState& s = State();
    const DataContainer empty;
    return LocalSaveFile::Write(
        Virtual::Serialize(s.SavedDataContainer ? *s.SavedDataContainer : empty, true));
}

// The file is already written when CallAfter is reached; only the answer waits. The save stays
// open during that time, and GameSavedEditor closes it.
void LocalGameProcess::StartSaveSavedData(DataCallback Callback) {
    if (!Connected()) {
        Connect(nullptr);
        return;
    }
    ProviderState& s = State();
    if (!s.BeginSave(Callback)) return;
    if (!WriteContainer()) {
        s.savedDataSaveInProgress = false;
        SaveFailed();
        return;
    }
    CallAfter(0.1f, &LocalGameProcess::GameSavedEditor);
}

// A save asked for during the wait may hold newer data than the file, so it gets a write of its
// own. The first caller is answered before that, because the second save may replace
// DataSaveCallback.
void LocalGameProcess::GameSavedEditor() {
    ProviderState& s = State();
    std::optional<DataCallback> owed = s.EndSave();
    Call(s.DataSaveCallback, true, true);
    if (owed) StartSaveSavedData(std::move(*owed));
}

// Writes within the call and uses no CallAfter, since the process may end before a delayed step
// runs. A pending save is dropped, as this write holds its data.
void LocalGameProcess::SaveBeforeQuit() {
    ProviderState& s = State();
    if (!s.connected) return;
    s.savePending = false;
    if (!WriteContainer()) Log::Error("LocalGameProcess game save ERROR 1!");
}

}  // namespace vantrel
