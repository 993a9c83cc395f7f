#pragma once
// The desktop store's components. No store service is called: they keep a container of saved data in
// memory, a rotating save name, the mapping between the game's and the store's ids, and a manager
// object made on first use. Nothing else in the game calls them.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/AccountProcess.h"

namespace vantrel {

class Label;
class Translator;

/// Account, achievements, scores and saves as the desktop store would hold them.
class SteamSystemController : public Component {
public:
    static void Describe(Type<SteamSystemController>& type);

    static inline Ref<SteamSystemController> instance;
    static inline bool AvatarReady = false;
    static inline bool AvatarLoadingInProgress = false;
    std::vector<LocalGlobalString> keyList;
    static inline bool _connected = false;
    std::string GlobalGameURL;
    /// Opened by OpenUpdatePage.
    std::string MarketGameURL;
    bool SaveEmpty = false;
    static inline std::string LoadingSaveName;
    static inline float ConflictWaitTime = 0;
    static inline bool ConnectAdded = false;
    static constexpr bool SupportAvatarURL = false;
    /// Position of the save-name rotation, 0 to 9.
    static inline int32_t saveID = 0;
    static constexpr const char* SaveName = "Savecontainer";
    static inline bool HasSave = false;
    static inline std::optional<DataContainer> Container;

    /// The live controller's keys; none without one.
    static const std::vector<LocalGlobalString>& KeyList();
    static bool Connected() { return false; }
    static void Connect() {}
    static void OnConnected(bool) {}
    static void OpenLeaderboardUI() {}
    static void OpenAchievementsUI() {}
    static void AddedToLeaderboard(bool) {}
    static void SaveNaw(bool) {}
    static void ShowNeedUpdateMessage(const std::string&, const std::string&) {}
    static void RateUs(const std::string&, const std::string&, const std::string&, const std::string&,
                       const std::string&, const std::string&) {}
    static std::string GetMyAvatar() { return {}; }
    static std::string GetMyAvatarTexture() { return {}; }
    static std::string GetMyAvatarURL() { return {}; }
    static std::string PlayerName();
    static void UnlockAchievement(const std::string& LocalID);
    static void AddScoreToLeaderboard(const std::string& LocalID, int64_t howMuch);
    static std::string ConvertLocalToGlobal(const std::string& LocalID);
    static std::string ConvertGlobalToLocal(const std::string& GlobalID);

    std::vector<std::string> GetLeaderboardIds() const;
    void SetStatus(const std::string& GlobalKey, bool status);
    void SetStatus(const std::string& GlobalKey, int32_t score);

    /// Advances the rotation and names the save: "Savecontainer1" to "Savecontainer9", then "...0".
    static std::string CurrentSaveName();
    static void CreateContainer();
    static bool LoadData(const std::string& Token, std::vector<uint8_t>& bytes);
    static void UpdateData(const std::string& Token, std::vector<uint8_t> bytes);
    static std::vector<uint8_t> GetSaves();
    /// No bytes keep the held container; bytes that are not the JSON form give an empty one.
    static void LoadContainer(const std::vector<uint8_t>& bytes);
    static bool CheckIsLastVersion() { return true; }
    static void OpenUpdatePage();
    /// Forgets the process-wide state; for tests.
    static void ResetState();

private:
    void OnAwake() override;
    Routine WaitASecond();
};

/// The store client's process-wide object, with its avatar cache.
class SteamManager : public Component {
public:
    static void Describe(Type<SteamManager>& type);

    /// One store user's avatar.
    struct AvatarSaved {
        uint64_t ID = 0;
        int32_t imageId = 0;
        std::string User;
        std::shared_ptr<Texture> Avatar;
        bool NeedClear = false;
        float TimeAfterClear = 0;
        std::vector<uint8_t> buffer = std::vector<uint8_t>(262144);
        bool Set() { return true; }
    };

    static inline Ref<SteamManager> s_instance;
    static inline bool StatsRequested = false;
    static inline std::string PlayerName;
    static inline bool s_EverInialized = false;
    static inline bool Disposed = false;
    bool m_bInitialized = false;
    bool ClearAvatarList = false;
    std::vector<AvatarSaved> avatars;
    std::vector<AvatarSaved> loadAvatars;
    static inline std::vector<AvatarSaved> Avatars;
    static inline std::vector<AvatarSaved> LoadAvatars;

    /// Makes the manager's object on first use, unless disposed.
    static SteamManager* Instance();
    static bool Initialized();
    static void SteamAPIDebugTextHook(int32_t nSeverity, const std::string& pchDebugText);
};

/// The store's player count panel; it has no behaviour.
class SteamPlayersInGame : public Component {
public:
    static void Describe(Type<SteamPlayersInGame>& type);
    Ref<Translator> Players;
    Ref<Label> All;
    static inline int32_t LastPlayers = 0;
    static inline bool hasData = false;
};

/// The store inventory's root; it has no behaviour.
class SteamInventoryMain : public Component {
public:
    static void Describe(Type<SteamInventoryMain>&) {}
};

/// The store inventory's manager; its start and frame do nothing.
class InventoryManager : public Component {
public:
    static void Describe(Type<InventoryManager>&) {}

private:
    void OnStart() override {}
    void OnUpdate() override {}
};

}  // namespace vantrel
