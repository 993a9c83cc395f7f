#pragma once
// The guest account: a sign-in that always succeeds, a generated name, and the container kept in the
// local save file.
#include "game/core/AccountProcess.h"

namespace vantrel {

/// The account provider for playing as a guest.
class LocalGameProcess : public AccountProcess {
public:
    static void Describe(Type<LocalGameProcess>& type);

    static inline Ref<LocalGameProcess> instance;
    static ProviderState& State();
    /// Forgets the process-wide state; for tests.
    static void ResetState();

    std::string PlayerName() override;
    bool Connected() override { return State().connected; }
    bool AuthInProgress() override { return RulesAuthInProgress(State()); }
    bool DisconnectInProgress() override { return RulesDisconnectInProgress(State()); }
    bool SavedDataLoadInProgress() override { return State().savedDataLoadInProgress; }
    bool SavedDataSaveInProgress() override { return State().savedDataSaveInProgress; }
    bool AvatarURLSupported() override { return true; }
    UserAvatarType AvatarType() override { return UserAvatarType::URL; }
    void Connect(ConnectionCallback Callback) override;
    void Disconnect(ConnectionCallback Callback) override;
    bool GetSavedData(const std::string& Token, std::vector<uint8_t>& Data) override {
        return GetFrom(State(), Token, Data);
    }
    void StartLoadSavedData(DataCallback Callback) override;
    void SetSavedData(const std::string& Token, std::vector<uint8_t> Data) override;
    void StartSaveSavedData(DataCallback Callback) override;
    void SaveBeforeQuit() override;

    static void savedDataLoadedButFail();
    static void SaveSuccess();
    static void SaveFailed();
    static void SaveFailed2();

private:
    void OnAwake() override;
    static void ConnectionFinished(bool success);
    static void FinishDisconnect(bool success);
    static void savedDataLoaded(const std::vector<uint8_t>& data);
    static void savedDataLoadFailed();
    void GameSavedEditor();
    /// Writes the container; false when the file could not be written.
    static bool WriteContainer();
};

}  // namespace vantrel
