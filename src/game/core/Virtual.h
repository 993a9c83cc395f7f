#pragma once
// The process-wide service component: the event hub, the scene's session objects, thin wrappers of the
// network facade, room creation and the current room's settings, JSON conversion of records, build
// constants, and the network time and connectivity check that it reads at creation.
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/Dates.h"
#include "base/Math.h"
#include "base/Value.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"
#include "game/core/AppearanceDB.h"
#include "game/core/ItemKinds.h"
#include "game/core/ServerGameSetting.h"
#include "game/network/wire/RoomData.h"

namespace vantrel {

class GlobalInGame;
class GamemodeDB;
class AppearanceDB;
class GamemodeMapDB;
class SaveController;
class SceneObject;
class VantrelSyncView;
class ChatControl;
class MainModeLoad;
class Gamemode_Main;
class TimeUpdater;
class PlayerOnServer_Main;
class PlayerGameModeController;
class Mobile;
namespace web {
class WebRequest;
}

enum class GamePlatform : int32_t { Android = 1 };

/// Services every part of the game reaches through Virtual::v; kept across scenes.
class Virtual : public Component {
public:
    static void Describe(Type<Virtual>& type);

    static inline Ref<Virtual> v;
    static Virtual* instance() { return v.Get(); }

    std::string GooglePlayStoreURL;
    Ref<SaveController> Save;
    /// Designer data, only read: the build has one main mode, and which.
    bool HasMain = false;
    GamemodeType MainGamemode = GamemodeType::None;

    /// The hub, made on first use and kept for the whole process.
    static GlobalInGame& GlobalInGameEvents();
    static bool hasEvents();
    /// The hub once made; none before.
    static inline GlobalInGame* globalInGameEvents = nullptr;

    /// The profile's name; an empty one is first filled from the current account, without saving.
    /// Empty when there is no profile.
    static std::string GetMyName();
    static void SetMyName(const std::string& name);
    /// The current account provider's name for a new player.
    static std::string GenerateName();

    // Records as JSON bytes ---------------------------------------------------------------------
    /// UTF-8 JSON without a byte-order mark; `Encrypt` has no effect. T gives ToJson().
    template <class T>
    static std::vector<uint8_t> Serialize(const T& o, bool Encrypt = false) {
        (void)Encrypt;
        const std::string text = o.ToJson();
        return {text.begin(), text.end()};
    }
    /// Throws "Json zero data deserialization" for no bytes, and the reader's error for bad JSON.
    template <class T>
    static T Deserialize(std::span<const uint8_t> data, bool Encrypted = false) {
        (void)Encrypted;
        RefuseEmpty(data.size());
        return T::FromJson(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    static void RefuseEmpty(std::size_t size);
    /// GZip of the bytes, made in memory, and its inverse; empty for a broken stream or one that would
    /// grow past 64 MiB. Nothing in the game calls them.
    static std::vector<uint8_t> Compress(std::span<const uint8_t> data);
    static std::vector<uint8_t> Decompress(std::span<const uint8_t> data);
    /// Copies what is left of `input` to `output` in chunks of 32,768 bytes.
    static void CopyStream(std::istream& input, std::ostream& output);
    /// Every byte of a stream from its start, its position kept; a buffer of 4,096 bytes that doubles.
    static std::vector<uint8_t> ReadFully(std::istream& stream);
    static std::vector<uint8_t> ReadToEnd(std::istream& stream) { return ReadFully(stream); }
    /// Moves every UTF-16 unit by a fixed amount, and back. Nothing in the game calls them.
    static std::string EncryptText(std::string_view text);
    static std::string DecryptText(std::string_view text);

    // The scene's session objects -----------------------------------------------------------------
    // Each registers itself here; the look-ups find one again once the cached object is gone.
    Ref<Mobile> mobile;
    Ref<ChatControl> chat;
    Ref<MainModeLoad> mainModeLoad;
    Ref<Gamemode_Main> gameModeBase;
    Ref<TimeUpdater> TimeUpdate;
    Ref<PlayerOnServer_Main> myPlayer;
    Ref<SceneObject> SpawnedPlayer;
    Ref<PlayerGameModeController> PlayerGameModeControllerBase;
    /// The menu's weapon records, for the in-game weapon icon; filled when the menu starts.
    static inline std::vector<MenuWeaponInfo> Weapon;

    /// The cached object, else the first active one of the loaded scenes, then cached. The template
    /// keeps the session's headers out of this one: callers include the class they ask for.
    template <class T>
    static T* CachedOrFound(Ref<T>& cache) {
        if (T* cached = cache.Get()) return cached;
        T* found = Runtime::Get().FindFirst<T>();
        cache = Ref<T>(found);
        return found;
    }
    template <class T = ChatControl>
    T* Chat() {
        return CachedOrFound<T>(chat);
    }
    template <class T = MainModeLoad>
    T* SafeMainModeLoad() {
        return CachedOrFound<T>(mainModeLoad);
    }
    template <class T = Gamemode_Main>
    T* GameModeBase() {
        return CachedOrFound<T>(gameModeBase);
    }
    /// The cached local player's object, else the first whose view is the local player's.
    template <class T = PlayerOnServer_Main>
    T* MyPlayer() {
        if (T* cached = myPlayer.Get()) return cached;
        for (T* p : Runtime::Get().FindAll<T>())
            if (p->IsMine()) {
                myPlayer = Ref<T>(p);
                return p;
            }
        return nullptr;
    }

    // The network facade ------------------------------------------------------------------------
    /// Gives the network the profile's name and friend id, then connects to the load balancer of the
    /// network settings asset.
    static void Connect();
    /// Remembers whether the connection was lost, for the menu's notice, then leaves the room.
    static void Disconnect(bool ConnectionLost);
    /// Drops the load-balancer and game-server connections.
    static void DisconnectNetwork();
    /// Network instantiation; the caller owns the new object. None, with a log line, outside a room or
    /// for a missing template. `Chennal` has no effect.
    static SceneObject* Instantiate(const std::string& Resource, Vector3 position, Quaternion rotation,
                                    int Chennal);
    static SceneObject* Instantiate(const std::string& Resource, Vector3 position, Quaternion rotation);
    /// Uses the template's name as the resource name.
    static SceneObject* Instantiate(const SceneObject& go, Vector3 position, Quaternion rotation);
    /// Each byte travels as one instantiation value; no bytes is the plain form.
    static SceneObject* InstantiateGlobal(const std::string& Resource, Vector3 position, Quaternion rotation,
                                          const std::vector<uint8_t>& data);
    /// A scene object of the room, owned by the master client.
    static SceneObject* InstantiateSceneObject(const std::string& Resource, Vector3 position,
                                               Quaternion rotation, int Chennal, std::vector<Value> o);
    /// In a room a network destroy; outside one a plain local destroy.
    static void Destroy(SceneObject* obj);
    /// Always the network's destroy, which logs and ignores what it cannot do.
    static void Destroy(VantrelSyncView* view);
    /// The game server drops the buffered calls of that view.
    static void RemoveRPCs(VantrelSyncView& view);
    /// The game server drops the buffer of the old scene.
    static void DestroyAll();
    /// Pauses (false) or resumes the handling of received messages and the sending to the game server.
    static void SetMessageSending(bool enabled);
    static double GetServerTime();

    static bool isServer();
    static bool onServer();
    static bool inNetwork() { return onServer(); }
    static bool ConnectedToLB();
    static bool ConnectedToNetwork();
    static bool NetworkReady();
    static bool offlineMode();
    /// Players in the current room; 0 outside one.
    static int PlayerListCount();

    // Rooms -------------------------------------------------------------------------------------
    /// Creates the room, or joins the one of that name. Not connected and ready: connects, logs
    /// "Connecting" and creates nothing, so the caller asks again. `GamemodeID` is an index into
    /// Gamemodes() (-1: random), `MapID` into that mode's maps (-1: random, 1000: workshop map).
    static void CreateServer(bool Online, const std::string& ServerName, uint8_t MaxPlayers, int GamemodeID,
                             int MapID, const std::string& MapName, const std::string& AddativeData,
                             const std::string& Password, bool usePassword,
                             const std::vector<ServerGameSetting>& GameSettings, const std::string& Version);
    /// The room data CreateServer writes, in its order.
    static std::vector<KeyValueSetting> BuildRoomData(int MapID, const std::string& MapName,
                                                      const std::string& AddativeData, int GamemodeType,
                                                      const std::string& Password, bool usePassword,
                                                      const std::vector<ServerGameSetting>& GameSettings,
                                                      const std::string& Version);
    /// Asks the load balancer to place the player in that listed room.
    static void Join(const RoomData& room);
    /// The current room's first setting of exactly that key, else the default.
    std::string GetGameSetting(const std::string& Key, const std::string& DefaultValue) const;
    /// Room settings; outside a room, or for a value that is not a whole number, -1.
    static int getGamemodeID();
    static int getMapID();
    static bool isWorkshopMap() { return getMapID() == 1000; }
    /// None when no mode has the room's type.
    static GamemodeDB* getGamemode();
    /// None for the workshop map and for an index outside the mode's maps.
    static GamemodeMapDB* getMap();
    static std::vector<GamemodeMapDB*> GetAllMaps();
    static std::string ServerMapName();
    static std::string ServerShowMapName();
    /// "usePassword" read as a boolean in any case with blanks around it; false when missing.
    static bool serverWithPassword();
    static std::string serverPassword();
    static std::string ServerName();
    static int MaxPlayers();
    /// Hands the object to a clean-up object that removes it when the round ends, or after
    /// `TimeToDestroy` seconds when `TimeLimited`; the networked form removes it for everyone.
    static void ClearOnRoundEnd(SceneObject* obj, bool networked, bool TimeLimited, float TimeToDestroy);

    // Game data ---------------------------------------------------------------------------------
    /// The modes of the resource cache's list, read on first use and then kept.
    static const std::vector<GamemodeDB*>& Gamemodes();
    /// The kind's catalogue, loaded on every call.
    static AppearanceDB* GetAppearanceDB(AppearanceType type);

    // Build constants ---------------------------------------------------------------------------
    static inline std::string CurrentVersion = "2";
    static constexpr GamePlatform Platform = GamePlatform::Android;
    static constexpr bool MobilePlatfrom = true;
    static constexpr float StandardFixedTimeStep = 0.02f;
    static inline const std::string ApplicationID;
    std::string GlobalGameURL() const { return GooglePlayStoreURL; }
    static std::string BundlePlatformName() { return "Android"; }

    // Network time ------------------------------------------------------------------------------
    /// Read once at creation; the minimum date when no source answered.
    static inline DateTime StartTime;
    /// The daytime service, then the two date servers, each within its own time limit; the minimum
    /// date when none answers.
    static DateTime GetNistTime();
    static DateTime GetTimeGlobal() { return GetNistTime(); }
    /// The date in a daytime reply: 17 characters at index 7, "yy-MM-dd HH:mm:ss" in UTC.
    static std::optional<DateTime> ParseDaytime(std::string_view reply);

    // Connectivity ------------------------------------------------------------------------------
    /// Records the outcome of a finished check and starts a new one.
    static void StartPing(bool now);
    static bool PingIsDone();
    static bool PingInProgress();
    /// Whether a check has told that the check page answers 204.
    static bool ThereIsNetwork(bool startNewPing);
    /// Forgets every check; for tests.
    static void ResetPing();

private:
    void OnAwake() override;
};

}  // namespace vantrel
