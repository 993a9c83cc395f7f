#pragma once
// The iPhone game account: a sign-in that succeeds a second after it is asked for, the platform's
// photo as the avatar, and the container kept in the local save file like the guest's. Nothing here
// creates its live instance or calls Init, so on this desktop it never becomes the current provider.
#include <string>

#include "game/core/AccountProcess.h"

namespace vantrel {

namespace phone {
struct GameCenterResult;
struct PhotoResult;
struct SavedGameInfo;
}  // namespace phone

/// The account provider for the iPhone platform's game account.
class GameCenterProcess : public AccountProcess {
public:
    static void Describe(Type<GameCenterProcess>& type);

    /// Stays none: making the provider live belongs to a wiring this game does not do.
    static inline Ref<GameCenterProcess> instance;
    static ProviderState& State();
    /// Forgets the process-wide state, the photo and the availability; for tests.
    static void ResetState();

    /// Whether the last authentication answer was a success; the login screen's iPhone button reads it.
    static bool GameCenterAvaiable();

    std::string PlayerName() override { return "Vantrel Studio"; }
    bool Connected() override { return State().connected; }
    bool AuthInProgress() override { return RulesAuthInProgress(State()); }
    bool DisconnectInProgress() override { return RulesDisconnectInProgress(State()); }
    bool SavedDataLoadInProgress() override { return State().savedDataLoadInProgress; }
    bool SavedDataSaveInProgress() override { return State().savedDataSaveInProgress; }
    bool AvatarURLSupported() override { return false; }
    std::string AvatarURL() override;
    UserAvatarType AvatarType() override { return UserAvatarType::AvatarDB; }
    std::string GetMyAvatar() override;
    std::string GetMyAvatarTexture() override;
    void Connect(ConnectionCallback Callback) override;
    void Disconnect(ConnectionCallback Callback) override;
    bool GetSavedData(const std::string& Token, std::vector<uint8_t>& Data) override {
        return GetFrom(State(), Token, Data);
    }
    void SetSavedData(const std::string& Token, std::vector<uint8_t> Data) override {
        SetIn(State(), Token, std::move(Data), "GameCenterProcess new contriner!");
    }
    void StartSaveSavedData(DataCallback Callback) override;
    void UnlockAchievement(const std::string&) override;
    void AddScoreToLeaderboard(const std::string&, int64_t, bool) override;

    static void Init();
    static void HandlerUserAuthentication(const phone::GameCenterResult& result);
    static void PhotoLoaded(const phone::PhotoResult& result);
    static void DidModifySavedGame(const phone::SavedGameInfo& result);
    static void HasConflictingSavedGames(const std::vector<phone::SavedGameInfo>& result);
    static void CreateContainer();
    static void SaveSuccess();
    static void SaveFailed();
    static void SaveFailed2();
    static void AchievementUnlocked(bool unlocked);
    static void LeaderboardDataSaveResult(bool s);
    static void AddedToLeaderboard(bool) {}

    /// The held photo (a resource path), empty when none; replacing it remakes the picture.
    static std::string _MyAvatarCacheTexture();
    static void _MyAvatarCacheTexture(const std::string& photo);

private:
    static void ConnectionFinished(bool success);
    static void FinishDisconnect(bool success);
    Routine SignIn();
    void GameSavedEditor();
};

}  // namespace vantrel
