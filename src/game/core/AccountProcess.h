#pragma once
// The base of the account providers: sign-in, the player's name and avatar, the saved-data container
// with its load and save, and achievements and scores. One provider at a time is current.
#include <any>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/DataContainer.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class Texture;

enum class UserAvatarType : int32_t { None = 0, URL = 1, AvatarDB = 2, ReSend = 3 };
enum class StringType : int32_t { Achievement = 0, Leaderboard = 1 };

/// One of a provider's keys: the game's own achievement or leaderboard id and the platform's.
struct LocalGlobalString {
    static const std::vector<RecordMember<LocalGlobalString>>& Members();
    std::string LocalID;
    std::string GlobalID;
    StringType Type = StringType::Achievement;
    bool Unlocked = false;
    int32_t Score = 0;
};

template <>
struct FieldTraits<LocalGlobalString> : RecordTraits<LocalGlobalString> {};

using ConnectionCallback = std::function<void(bool success)>;
/// Storage reached, data went through.
using DataCallback = std::function<void(bool reached, bool done)>;

/// The process-wide state of one provider class.
struct ProviderState {
    bool authInProgress = false;
    float lastAuthTime = 0;
    bool signOutInProgress = false;
    float lastSignOutTime = 0;
    bool savedDataLoadInProgress = false;
    bool savedDataSaveInProgress = false;
    /// A save was asked for while one ran: it is written when the running one ends.
    bool savePending = false;
    DataCallback pendingSaveCallback;
    bool connected = false;
    bool Inited = false;
    ConnectionCallback ConnectCallback;
    ConnectionCallback DisconnectCallback;
    DataCallback DataLoadCallback;
    /// None when a stored stream held something other than a container.
    std::optional<DataContainer> SavedDataContainer = DataContainer();
    DataCallback DataSaveCallback;

    /// Starts a save unless one runs; one asked for meanwhile is remembered, so that what called
    /// SaveAll (a purchase, say) is still written. False when the save has to wait.
    bool BeginSave(DataCallback& callback) {
        if (savedDataSaveInProgress) {
            savePending = true;
            pendingSaveCallback = std::move(callback);
            return false;
        }
        DataSaveCallback = std::move(callback);
        savedDataSaveInProgress = true;
        return true;
    }
    /// Ends the running save; gives the remembered request when another save is owed.
    std::optional<DataCallback> EndSave() {
        savedDataSaveInProgress = false;
        if (!savePending) return std::nullopt;
        savePending = false;
        return std::move(pendingSaveCallback);
    }
};

/// Base of the account providers; everything outside the login talks to the current one.
class AccountProcess : public Component {
public:
    static void Describe(Type<AccountProcess>& type);

    /// The provider whose connection finished last with success; none before any login.
    static inline Ref<AccountProcess> currentInstance;
    static AccountProcess* Current() { return currentInstance.Get(); }

    virtual std::string PlayerName();
    virtual bool Connected() { return false; }
    virtual bool AuthInProgress() { return false; }
    virtual bool DisconnectInProgress() { return false; }
    virtual bool SavedDataLoadInProgress() { return false; }
    virtual bool SavedDataSaveInProgress() { return false; }
    virtual bool AvatarURLSupported() { return false; }
    virtual std::string AvatarURL() { return {}; }
    virtual std::string AvatarNameInDB() { return {}; }
    virtual UserAvatarType AvatarType() { return UserAvatarType::None; }
    /// The designers' default picture, by resource path.
    virtual std::string GetMyAvatar() { return DefaultAvatar; }
    virtual std::string GetMyAvatarTexture() { return DefaultAvatarTexture; }
    virtual void Connect(ConnectionCallback) {}
    virtual void Disconnect(ConnectionCallback) {}
    virtual bool GetSavedData(const std::string& Token, std::vector<uint8_t>& Data);
    virtual void StartLoadSavedData(DataCallback) {}
    virtual void SetSavedData(const std::string&, std::vector<uint8_t>) {}
    virtual void StartSaveSavedData(DataCallback) {}
    /// Writes the container before the process ends, whatever save is running; used at quit.
    virtual void SaveBeforeQuit() {}
    virtual void OpenLeaderboardUI() {}
    virtual void OpenAchievementsUI() {}
    virtual void UnlockAchievement(const std::string&) {}
    virtual void AddScoreToLeaderboard(const std::string&, int64_t, bool) {}

    std::string ConvertLocalToGlobal(const std::string& LocalID) const;
    std::string ConvertGlobalToLocal(const std::string& GlobalID) const;

    std::string DefaultAvatar;
    std::string DefaultAvatarTexture;
    std::vector<LocalGlobalString> keyList;

    /// Successful connections so far, of any provider; a sign-out that ends clears the current provider
    /// only when none came in the meantime.
    static inline uint64_t connectionsFinished = 0;

protected:
    static bool RulesAuthInProgress(const ProviderState& s);
    static bool RulesDisconnectInProgress(const ProviderState& s);
    /// Makes `self` current on success only; the held callback gets the result either way.
    static void FinishConnection(ProviderState& s, AccountProcess* self, bool success);
    static bool GetFrom(ProviderState& s, const std::string& Token, std::vector<uint8_t>& Data);
    /// Replaces a missing container, logging the provider's line.
    static void SetIn(ProviderState& s, const std::string& Token, std::vector<uint8_t> Data,
                      const char* newContainerLine);
    /// The common sign-out: waits, clears the current provider, then finishes on the main thread.
    void StartSignOut(ProviderState& s, ConnectionCallback callback, float wait,
                      std::function<void(bool)> finish);
    static void Call(const DataCallback& callback, bool reached, bool done);

private:
    Routine SignOutWait(float wait, uint64_t connectionsAtStart, std::function<void(bool)> finish);
};

}  // namespace vantrel
