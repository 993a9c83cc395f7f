#pragma once
// The phone game-services account: signs in with the platform, keeps the container in one cloud
// saved game, and passes achievements and scores on.
#include "game/core/AccountProcess.h"
#include "platform/phone/GameServices.h"

namespace vantrel {

/// The account provider of the phone's game services.
class GooglePlayProcess : public AccountProcess {
public:
    static void Describe(Type<GooglePlayProcess>& type);

    static inline const std::string SaveName = "SavedGame";
    static inline Ref<GooglePlayProcess> instance;
    static ProviderState& State();
    /// Forgets the process-wide state; for tests.
    static void ResetState();

    std::string PlayerName() override;
    bool Connected() override;
    bool AuthInProgress() override { return RulesAuthInProgress(State()); }
    bool DisconnectInProgress() override { return RulesDisconnectInProgress(State()); }
    bool SavedDataLoadInProgress() override { return State().savedDataLoadInProgress; }
    bool SavedDataSaveInProgress() override { return State().savedDataSaveInProgress; }
    bool AvatarURLSupported() override { return true; }
    std::string AvatarURL() override;
    UserAvatarType AvatarType() override { return UserAvatarType::URL; }
    void Connect(ConnectionCallback Callback) override;
    void Disconnect(ConnectionCallback Callback) override;
    bool GetSavedData(const std::string& Token, std::vector<uint8_t>& Data) override;
    void StartLoadSavedData(DataCallback Callback) override;
    void SetSavedData(const std::string& Token, std::vector<uint8_t> Data) override;
    void StartSaveSavedData(DataCallback Callback) override;
    void SaveBeforeQuit() override;
    void OpenLeaderboardUI() override;
    void OpenAchievementsUI() override;
    void UnlockAchievement(const std::string& LocalID) override;
    void AddScoreToLeaderboard(const std::string& LocalID, int64_t howMuch, bool Incremental) override;

    /// True once a load has read the saved game; until then nothing is written over it.
    static bool CloudReadOnce();

private:
    void OnAwake() override;
    static void Init();
    static void ConnectionFinished(bool success);
    static void FinishDisconnect(bool success);
    // The platform's answers, on any thread; each queues its end for the main thread.
    static void OnSavedGameOpened(bool status, std::shared_ptr<phone::CloudSave::Handle> meta);
    static void BinaryDataReaded(bool status, std::vector<uint8_t> data);
    static void OnSavedGameWritten(bool status);
    // The ends, on the main thread.
    static void savedDataLoaded(const std::vector<uint8_t>& data);
    static void savedDataLoadFailed() { LoadEnded(false, "GooglePlayProcess game load ERROR 1!"); }
    static void savedDataLoadedButFail() { LoadEnded(true, "GooglePlayProcess game load ERROR 2!"); }
    static void SaveSuccess() { SaveEnded(true, true); }
    static void SaveFailed() { SaveEnded(false, false); }
    static void SaveFailed2() { SaveEnded(true, false); }
    static void LoadEnded(bool reached, const char* error);
    static void SaveEnded(bool reached, bool done);
    static void CreateContainer();
    /// Opens and commits `bytes`; the answer reaches SaveEnded on the main thread.
    static void Commit(std::vector<uint8_t> bytes);
};

}  // namespace vantrel
