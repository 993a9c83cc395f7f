/*
 * Signs the player in with the platform's game services and keeps one data container in a single
 * cloud saved game. The platform's answers may arrive on any thread, so they pass through OnMain,
 * and the stored callbacks run from the functions queued there. A load goes through open, read and
 * decode; a save serializes the container first, then opens and commits. Both need a signed-in
 * account, and a save also needs an earlier load that read the cloud. The state is process-wide,
 * because the platform's callbacks are static functions without an object.
 */
#include "game/core/GooglePlayProcess.h"

#include <ctime>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/LocalSaveFile.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Virtual.h"
#include "platform/phone/GameServices.h"

namespace vantrel {

namespace {
// Guards the cloud copy against being overwritten unread. savedDataLoaded sets it, and a later
// failed load clears it again; while it is false, StartSaveSavedData ends in SaveFailed and
// SaveBeforeQuit writes nothing.
bool cloudRead = false;

phone::GameAccount& Account() {
    return phone::GameAccount::Get();
}
phone::CloudSave& Cloud() {
    return phone::CloudSave::Get();
}

void OnMain(std::function<void()> step) {
    ThreadHelper::DoInvoke(std::move(step));
}

// Called from the answer to Open, which may be on any thread, so it uses localtime_r with its own
// buffer instead of the shared one of std::localtime. The text is 19 characters, as in "03/09/2024
// 14:05:07", and fits the array.
std::string LocalTimeText() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return text;
}
}  // namespace

void GooglePlayProcess::Describe(Type<GooglePlayProcess>& type) {
    type.Base<AccountProcess>();
}

ProviderState& GooglePlayProcess::State() {
    static ProviderState state;
    return state;
}

// The new ProviderState drops the container and the stored callbacks as well as the flags.
// cloudRead lives outside that struct and has to be cleared beside it; instance is left as it is.
void GooglePlayProcess::ResetState() {
    State() = ProviderState();
    cloudRead = false;
}

bool GooglePlayProcess::CloudReadOnce() {
    return cloudRead;
}

// Inited keeps the activation to one run even though each new component's OnAwake calls this. The
// data folder is set before the account is activated.
void GooglePlayProcess::Init() {
    ProviderState& s = State();
    if (s.Inited) return;
    s.Inited = true;
    phone::GameAccount::SetFolder(Application::DataFolder());
    Account().Activate();
}

// The first component stays for the whole run. A second one, for example from a scene loaded
// again, destroys its own object and returns before the flags are reset, so it cannot disturb a
// load or save that the first one has under way. The container and cloudRead are not touched here.
void GooglePlayProcess::OnAwake() {
    Init();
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

std::string GooglePlayProcess::PlayerName() {
    return Account().DisplayName();
}
bool GooglePlayProcess::Connected() {
    return Account().IsAuthenticated();
}
std::string GooglePlayProcess::AvatarURL() {
    return Account().ImageUrl();
}

// Callback is stored before Authenticate is called, so an answer that comes at once already finds
// it. While another sign-in is running no second one starts.
void GooglePlayProcess::Connect(ConnectionCallback Callback) {
    ProviderState& s = State();
    Log::Info("GooglePlayProcess connected {} authInWork {}", ToText(s.connected), ToText(AuthInProgress()));
    s.ConnectCallback = std::move(Callback);
    if (!Connected() && !AuthInProgress()) {
        s.authInProgress = true;
        Account().Authenticate([](bool success) {
            Log::Info("GooglePlayProcess connected {}", ToText(success));
            State().authInProgress = false;
            if (!success) Log::Error("GooglePlayProcess connect error!");
            // A failed sign-in takes the same path as a good one, so the caller hears of both.
            OnMain([success] { ConnectionFinished(success); });
            State().lastAuthTime = 0;
        });
    }
    // An account that is already signed in still gets its answer through the main-thread queue,
    // like a new sign-in.
    if (Connected()) OnMain([] { ConnectionFinished(true); });
    s.lastAuthTime = Time::Now();
}

// FinishConnection runs code that may throw; the exception is logged here so that it does not
// escape into the main-thread queue that called this function.
void GooglePlayProcess::ConnectionFinished(bool success) {
    Log::Info("GooglePlayProcess game connected!");
    ProviderState& s = State();
    try {
        FinishConnection(s, instance.Get(), success);
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

void GooglePlayProcess::Disconnect(ConnectionCallback Callback) {
    StartSignOut(State(), std::move(Callback), 10.0f, &GooglePlayProcess::FinishDisconnect);
}

// The flag is cleared before the callback runs, so the callback already sees the sign-out as
// finished. The container is kept.
void GooglePlayProcess::FinishDisconnect(bool success) {
    ProviderState& s = State();
    s.signOutInProgress = false;
    Log::Info("GooglePlayProcess disconnected!");
    try {
        if (s.DisconnectCallback) s.DisconnectCallback(success);
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

// There is no container before the first load or SetSavedData, nor after a load whose bytes held
// another root. Data is then emptied, so no old bytes stay in the caller's vector.
bool GooglePlayProcess::GetSavedData(const std::string& Token, std::vector<uint8_t>& Data) {
    ProviderState& s = State();
    if (!s.SavedDataContainer) {
        Data.clear();
        return false;
    }
    return s.SavedDataContainer->GetData(Token, Data);
}

// When signed out this only starts a sign-in: Callback is neither kept nor called, and the caller
// asks again once connected. A request made while a load is running is ignored in the same way.
void GooglePlayProcess::StartLoadSavedData(DataCallback Callback) {
    if (!Connected()) {
        Connect(nullptr);
        return;
    }
    ProviderState& s = State();
    if (s.savedDataLoadInProgress) return;
    s.DataLoadCallback = std::move(Callback);
    s.savedDataLoadInProgress = true;
    Cloud().Open(SaveName, &GooglePlayProcess::OnSavedGameOpened);
}

// Second step of a load. A saved game that cannot be opened ends as "not reached"; otherwise
// BinaryDataReaded gets the bytes.
void GooglePlayProcess::OnSavedGameOpened(bool status, std::shared_ptr<phone::CloudSave::Handle> meta) {
    if (!status) {
        OnMain(&GooglePlayProcess::savedDataLoadFailed);
        State().savedDataLoadInProgress = false;
        return;
    }
    Cloud().Read(meta, &GooglePlayProcess::BinaryDataReaded);
}

// The bytes are moved into the queued step, which therefore owns them after this callback has
// returned.
void GooglePlayProcess::BinaryDataReaded(bool status, std::vector<uint8_t> data) {
    if (status)
        OnMain([data = std::move(data)] { savedDataLoaded(data); });
    else
        OnMain(&GooglePlayProcess::savedDataLoadedButFail);
    State().savedDataLoadInProgress = false;
}

// Common end of both load failures. reached is false when the saved game could not be opened and
// true when it was opened but not read; the callback gets it as its first argument.
void GooglePlayProcess::LoadEnded(bool reached, const char* error) {
    ProviderState& s = State();
    s.savedDataLoadInProgress = false;
    // A profile made now must not replace the one in the cloud that could not be read.
    cloudRead = false;
    Log::Error("{}", error);
    Call(s.DataLoadCallback, reached, false);
}

// Bytes that decode to a container replace the current one, another root leaves no container, and
// anything else, empty data included, starts a new one. All three count as a finished read, so
// cloudRead becomes true and the callback gets true, true.
void GooglePlayProcess::savedDataLoaded(const std::vector<uint8_t>& data) {
    ProviderState& s = State();
    s.savedDataLoadInProgress = false;
    Log::Info("GooglePlayProcess game loaded!");
    Decoded decoded = DecodeStoredContainer(data);
    if (decoded.result == DecodeResult::Container) {
        s.SavedDataContainer = std::move(decoded.container);
    } else if (decoded.result == DecodeResult::OtherRoot) {
        s.SavedDataContainer.reset();
    } else {
        Log::Error("{}", decoded.error);
        // The new container will replace the cloud copy at the next save, so the undecodable bytes
        // are first put in a local file. Empty data has nothing to keep.
        if (!data.empty()) LocalSaveFile::KeepUnreadable(data);
        CreateContainer();
    }
    cloudRead = true;
    Call(s.DataLoadCallback, true, true);
}

void GooglePlayProcess::CreateContainer() {
    Log::Info("GooglePlayProcess new contriner!");
    State().SavedDataContainer.emplace();
}

void GooglePlayProcess::SetSavedData(const std::string& Token, std::vector<uint8_t> Data) {
    SetIn(State(), Token, std::move(Data), "GooglePlayProcess new contriner!");
}

// BeginSave decides whether a write may start now. If it refuses, nothing is written here, and a
// save that is still owed is started later by SaveEnded.
void GooglePlayProcess::StartSaveSavedData(DataCallback Callback) {
    if (!Connected()) {
        Connect(nullptr);
        return;
    }
    ProviderState& s = State();
    if (!s.BeginSave(Callback)) return;
    // BeginSave has already opened this save, so the refusal goes through SaveFailed, which closes
    // it with EndSave and answers the callback.
    if (!cloudRead) {
        OnMain(&GooglePlayProcess::SaveFailed);
        return;
    }
    // The bytes are taken here, on the main thread, while nothing else changes the container.
    const DataContainer empty;
    Commit(Virtual::Serialize(s.SavedDataContainer ? *s.SavedDataContainer : empty));
}

// The closure owns the bytes, so later changes to the container do not reach a write that is
// waiting for Open. A failed open and an exception both end in SaveFailed; the result of the write
// itself goes to OnSavedGameWritten.
void GooglePlayProcess::Commit(std::vector<uint8_t> bytes) {
    try {
        Cloud().Open(SaveName, [bytes = std::move(bytes)](bool opened,
                                                          std::shared_ptr<phone::CloudSave::Handle> handle) {
            if (!opened) {
                OnMain(&GooglePlayProcess::SaveFailed);
                return;
            }
            Cloud().Commit(handle, ThreadHelper::GetTotalTimePlayedTimeSpan(),
                           "Saved game at " + LocalTimeText(), bytes, &GooglePlayProcess::OnSavedGameWritten);
        });
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
        OnMain(&GooglePlayProcess::SaveFailed);
    }
}

// A false status here means that the saved game was opened but not written, hence SaveFailed2
// (reached, not done) and not SaveFailed.
void GooglePlayProcess::OnSavedGameWritten(bool status) {
    OnMain(status ? &GooglePlayProcess::SaveSuccess : &GooglePlayProcess::SaveFailed2);
}

// owed holds the callback of a save still to be done; the optional tells "no save owed" from a
// save owed with a null callback. The finished save is answered first, because starting the owed
// one may replace DataSaveCallback.
void GooglePlayProcess::SaveEnded(bool reached, bool done) {
    ProviderState& s = State();
    std::optional<DataCallback> owed = s.EndSave();
    if (reached && done)
        Log::Info("GooglePlayProcess game saved!");
    else if (reached)
        Log::Error("GooglePlayProcess game save ERROR 2!");
    else
        Log::Error("GooglePlayProcess game save ERROR 1!");
    Call(s.DataSaveCallback, reached, done);
    if (owed && instance) instance->StartSaveSavedData(std::move(*owed));
}

// Goes round BeginSave and its waiting. A pending save is dropped, since the container written
// here already holds its data.
void GooglePlayProcess::SaveBeforeQuit() {
    ProviderState& s = State();
    if (!Connected() || !cloudRead) return;
    s.savePending = false;
    const DataContainer empty;
    // The desktop cloud answers within the call, so the write is done before the process ends.
    Commit(Virtual::Serialize(s.SavedDataContainer ? *s.SavedDataContainer : empty));
}

// When signed out this starts a sign-in with no callback, so the leaderboard does not open by
// itself afterwards. OpenAchievementsUI works the same way.
void GooglePlayProcess::OpenLeaderboardUI() {
    if (Connected())
        Account().ShowLeaderboardUI();
    else
        Connect(nullptr);
}

void GooglePlayProcess::OpenAchievementsUI() {
    if (Connected())
        Account().ShowAchievementsUI();
    else
        Connect(nullptr);
}

void GooglePlayProcess::UnlockAchievement(const std::string& LocalID) {
    if (!Connected()) Connect(nullptr);
    Account().ReportProgress(ConvertLocalToGlobal(LocalID), 100.0, [](bool) {});
}

// A plain score is sent as it is. An incremental one needs two calls to the platform: the player's
// own score is loaded, and the sum is reported from that answer.
void GooglePlayProcess::AddScoreToLeaderboard(const std::string& LocalID, int64_t howMuch, bool Incremental) {
    if (!Connected()) Connect(nullptr);
    const std::string id = ConvertLocalToGlobal(LocalID);
    if (!Incremental) {
        // Callers send running totals such as victory counts: they are the score itself.
        Account().ReportScore(id, howMuch, [howMuch](bool) {
            OnMain([howMuch] { Log::Info("Leaderboard update ready new score {}", howMuch); });
        });
        return;
    }
    Account().LoadOwnScore(id, [id, howMuch](bool valid, int64_t score) {
        // With a stored score of 40 and howMuch 5 this reports 45; without a valid stored score it
        // reports 5 and the log speaks of a created entry.
        const int64_t total = valid ? score + howMuch : howMuch;
        Account().ReportScore(id, total, [valid, total](bool) {
            OnMain([valid, total] {
                Log::Info(
                    "{}{}",
                    valid ? "Leaderboard update ready new score " : "Leaderboard created ready new score ",
                    total);
            });
        });
    });
}

}  // namespace vantrel
