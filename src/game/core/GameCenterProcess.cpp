/*
 * Runs the Game Center account provider: connection, avatar and saving. Init hooks up the
 * platform's handlers, and Connect starts a timed sign-in; both the sign-in and the authentication
 * handler report through ThreadHelper to ConnectionFinished, which calls the stored callback.
 * Saved data goes to the local save file, and GameSavedEditor reports the result and starts a save
 * that is still owed. Connection and save state live in one shared ProviderState, the avatar in a
 * cache with its own lock.
 */
#include "game/core/GameCenterProcess.h"

#include <atomic>
#include <mutex>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Time.h"
#include "game/core/LocalSaveFile.h"
#include "game/core/ServiceSettings.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Virtual.h"
#include "platform/phone/GameCenter.h"

namespace vantrel {

namespace {

/// The photo and the picture made from it; the photo answers may arrive on any thread.
struct AvatarCache {
    // Held for each access to the strings below. Both are empty until a photo has arrived, and the
    // getters take empty as a sign to use the default.
    std::mutex lock;
    std::string _myAvatarCacheTexture;
    std::string _MyAvatarCacheSprite;
    float pivotX = 0.5f, pivotY = 0.5f;
};

AvatarCache& Avatar() {
    static AvatarCache cache;
    return cache;
}

// Atomic because the authentication handler writes it while other code may read it.
std::atomic<bool>& Available() {
    static std::atomic<bool> _GameCenterAvaiable{false};
    return _GameCenterAvaiable;
}

// Keeps an exception from a caller's callback from reaching the code that reports the result. An
// empty callback is skipped, and only exceptions derived from std::exception are caught.
void Guarded(const ConnectionCallback& callback, bool value) {
    if (!callback) return;
    try {
        callback(value);
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
    }
}

void QueueConnectionFinished(bool success, void (*finish)(bool)) {
    // std::any_cast needs the exact stored type, so the value wrapped here must stay a bool.
    ThreadHelper::DoInvoke([finish](const std::any& v) { finish(std::any_cast<bool>(v)); },
                           std::any(success));
}

std::string SavedGameFacts(const phone::SavedGameInfo& game) {
    return game.deviceName + " | game name = " + game.name +
           " | modification Date = " + game.modificationDate;
}

}  // namespace

void GameCenterProcess::Describe(Type<GameCenterProcess>& type) {
    type.Base<AccountProcess>();
}

ProviderState& GameCenterProcess::State() {
    static ProviderState state;
    return state;
}

void GameCenterProcess::ResetState() {
    State() = ProviderState();
    Available() = false;
    // The lock is taken only for the avatar; the availability flag is atomic and does not need it.
    std::lock_guard guard(Avatar().lock);
    Avatar()._myAvatarCacheTexture.clear();
    Avatar()._MyAvatarCacheSprite.clear();
}

bool GameCenterProcess::GameCenterAvaiable() {
    return Available();
}

std::string GameCenterProcess::AvatarURL() {
    return ServiceSettings::Get().DefaultAvatarURL;
}

std::string GameCenterProcess::GetMyAvatar() {
    std::lock_guard guard(Avatar().lock);
    // The result is copied while the lock is held, so a photo arriving later cannot change it
    // under the caller.
    return Avatar()._MyAvatarCacheSprite.empty() ? DefaultAvatar : Avatar()._MyAvatarCacheSprite;
}

std::string GameCenterProcess::GetMyAvatarTexture() {
    std::lock_guard guard(Avatar().lock);
    return Avatar()._myAvatarCacheTexture.empty() ? DefaultAvatarTexture : Avatar()._myAvatarCacheTexture;
}

// Gives the cached photo as it is, so empty means none has loaded; GetMyAvatarTexture puts the
// default in its place.
std::string GameCenterProcess::_MyAvatarCacheTexture() {
    std::lock_guard guard(Avatar().lock);
    return Avatar()._myAvatarCacheTexture;
}

void GameCenterProcess::_MyAvatarCacheTexture(const std::string& photo) {
    AvatarCache& cache = Avatar();
    std::lock_guard guard(cache.lock);
    // The picture covers the whole photo, pivoted at its centre.
    cache._myAvatarCacheTexture = photo;
    cache._MyAvatarCacheSprite = photo;
    cache.pivotX = cache.pivotY = 0.5f;
}

void GameCenterProcess::Init() {
    ProviderState& s = State();
    // Keeps a second call from registering the handlers again.
    if (s.Inited) return;
    s.Inited = true;
    phone::GameCenter& services = phone::GameCenter::Get();
    services.SetAuthenticationHandler(&GameCenterProcess::HandlerUserAuthentication);
    services.AddDidModifySavedGame(&GameCenterProcess::DidModifySavedGame);
    services.AddHasConflictingSavedGames(&GameCenterProcess::HasConflictingSavedGames);
}

void GameCenterProcess::HandlerUserAuthentication(const phone::GameCenterResult& result) {
    if (result.success) {
        Log::Info("GameCenterProcess Authenticate is succeeded!");
        Available() = true;
        phone::GameCenter& services = phone::GameCenter::Get();
        services.LoadPhoto(phone::PhotoSize::Small, &GameCenterProcess::PhotoLoaded);
        // Both sizes go into the same cache, so the photo that arrives last is the one shown.
        // Neither request holds up the connection result below.
        services.LoadPhoto(phone::PhotoSize::Normal, [](const phone::PhotoResult& photo) {
            if (!photo.success) {
                Log::Info("Failed to load player's photo: {}", photo.error.fullMessage);
                return;
            }
            Log::Info("Player photo: {}", photo.Text());
            _MyAvatarCacheTexture(photo.photo);
        });
    } else {
        Available() = false;
        Log::Info("GameCenterProcess Authenticate is failed! Error with code: {} and description: {}",
                  result.error.code, result.error.message);
    }
    ProviderState& s = State();
    // Cleared on success and failure alike; while it is set, Connect does not start another
    // sign-in.
    s.authInProgress = false;
    QueueConnectionFinished(result.success, &GameCenterProcess::ConnectionFinished);
    s.lastAuthTime = 0;
}

void GameCenterProcess::PhotoLoaded(const phone::PhotoResult& result) {
    if (result.success) {
        Log::Info("GameCenterProcess avatar is loaded!");
        _MyAvatarCacheTexture(result.photo);
    } else {
        Log::Info("GameCenterProcess avatar load is failed! Error with code: {} and description: {}",
                  result.error.code, result.error.message);
    }
}

void GameCenterProcess::DidModifySavedGame(const phone::SavedGameInfo& result) {
    Log::Info("DidModifySavedGame! Device name = {}", SavedGameFacts(result));
}

void GameCenterProcess::HasConflictingSavedGames(const std::vector<phone::SavedGameInfo>& result) {
    // Only reported: no conflict is resolved here.
    for (const phone::SavedGameInfo& game : result)
        Log::Info("HasConflictingSavedGames! Device name = {}", SavedGameFacts(game));
}

void GameCenterProcess::Connect(ConnectionCallback Callback) {
    ProviderState& s = State();
    Log::Info("GameCenterProcess connected {} authInWork {}", ToText(s.connected), ToText(AuthInProgress()));
    // Stored before anything is queued, and it replaces the previous callback: if two callers
    // connect while one sign-in runs, the second one is answered.
    s.ConnectCallback = std::move(Callback);
    if (!Connected() && !AuthInProgress()) {
        s.authInProgress = true;
        StartRoutine(SignIn());
    }
    // An existing connection is reported along the same path as a new one, so the callback is
    // reached through ConnectionFinished in both cases.
    if (Connected()) QueueConnectionFinished(true, &GameCenterProcess::ConnectionFinished);
    s.lastAuthTime = Time::Now();
}

Routine GameCenterProcess::SignIn() {
    // The connection is set after this wait alone; the platform is not asked for anything here.
    co_await Seconds(1);
    ProviderState& s = State();
    s.lastAuthTime = 0;
    s.connected = true;
    s.authInProgress = false;
    QueueConnectionFinished(true, &GameCenterProcess::ConnectionFinished);
}

void GameCenterProcess::ConnectionFinished(bool success) {
    Log::Info("GameCenterProcess game connected!");
    // Only a success makes the provider current, and only once something has made it live.
    if (success && instance) {
        // Set before the callback runs, so the callback already sees this provider as the current
        // one.
        currentInstance = instance.Get();
        ++connectionsFinished;
    }
    Guarded(State().ConnectCallback, success);
}

void GameCenterProcess::Disconnect(ConnectionCallback Callback) {
    StartSignOut(State(), std::move(Callback), 10.0f, &GameCenterProcess::FinishDisconnect);
}

void GameCenterProcess::FinishDisconnect(bool success) {
    // The provider stays connected, so the next Connect reports success at once.
    ProviderState& s = State();
    // Cleared before the callback, which therefore sees the sign-out as finished.
    s.signOutInProgress = false;
    Log::Info("GameCenterProcess disconnected!");
    Guarded(s.DisconnectCallback, success);
}

void GameCenterProcess::CreateContainer() {
    Log::Info("GameCenterProcess new contriner!");
    // Replaces an existing container, and its entries are lost.
    State().SavedDataContainer.emplace();
}

void GameCenterProcess::StartSaveSavedData(DataCallback Callback) {
    // Without a connection this only starts one: nothing is written, and the caller has to ask for
    // the save again later.
    if (!Connected()) {
        Connect(nullptr);
        return;
    }
    ProviderState& s = State();
    // BeginSave can decline, in which case nothing is written now. A save that is owed comes back
    // from EndSave in GameSavedEditor.
    if (!s.BeginSave(Callback)) return;
    // Stands in when no container has been created, so the file still gets a valid, empty one.
    const DataContainer empty;
    if (!LocalSaveFile::Write(
            Virtual::Serialize(s.SavedDataContainer ? *s.SavedDataContainer : empty, false))) {
        // Lowered by hand because GameSavedEditor, which normally ends the save, is not scheduled
        // on this path. Left up, it would make the save look unfinished.
        s.savedDataSaveInProgress = false;
        SaveFailed();
        return;
    }
    // The file is already written at this point; only the report is delayed.
    CallAfter(0.1f, &GameCenterProcess::GameSavedEditor);
}

void GameCenterProcess::GameSavedEditor() {
    ProviderState& s = State();
    // The save is ended before the callback runs, so the callback does not find it still in
    // progress. The owed save starts after the callback has been told about this one.
    std::optional<DataCallback> owed = s.EndSave();
    Call(s.DataSaveCallback, true, true);
    if (owed) StartSaveSavedData(std::move(*owed));
}

void GameCenterProcess::SaveSuccess() {
    Log::Info("GameCenterProcess game saved!");
    Call(State().DataSaveCallback, true, true);
}

void GameCenterProcess::SaveFailed() {
    Log::Error("GameCenterProcess game save ERROR 1!");
    Call(State().DataSaveCallback, false, false);
}

// Differs from SaveFailed in the first value passed on: true, false here against false, false
// there. A success gives true, true.
void GameCenterProcess::SaveFailed2() {
    Log::Error("GameCenterProcess game save ERROR 2!");
    Call(State().DataSaveCallback, true, false);
}

void GameCenterProcess::UnlockAchievement(const std::string&) {
    Log::Error("Not implemented");
}

void GameCenterProcess::AddScoreToLeaderboard(const std::string&, int64_t, bool) {
    Log::Error("Not implemented");
}

void GameCenterProcess::AchievementUnlocked(bool) {
    Log::Error("Not implemented");
}

void GameCenterProcess::LeaderboardDataSaveResult(bool) {
    Log::Error("Not implemented");
}

}  // namespace vantrel
