#pragma once
// The mode loader of a map scene: it brings the session up, keeps the registry of the per-player
// objects and hands the session over when the master client changes.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Event.h"
#include "game/core/CustomBehaviour.h"

namespace vantrel {

class GameMode_Base;
class PlayerOnServer_Main;
class VantrelSyncView;
struct PlayerData;

/// Per-scene singleton: collects the session systems, runs the ready handshake, spawns the own
/// per-player object and keeps the player registry.
class MainModeLoad : public CustomBehaviour {
public:
    static void Describe(Type<MainModeLoad>& type);

    static inline Ref<MainModeLoad> instance;
    static MainModeLoad* Instance() { return instance.Get(); }

    std::string MapChangerResource = "NextGeneration";
    float waitBeforeStart = 5;  // seconds before the master polls the systems' readiness
    std::vector<Ref<GameMode_Base>> AllSystems;
    Vector3 zero{};
    Quaternion rot{};
    bool SyncAllWeAreReady = false;
    bool GamemodeReady = false;
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;
    Ref<SceneObject> GameMode;
    /// In order of registration.
    std::vector<Ref<PlayerOnServer_Main>> PlayersOnServer;
    Event<> OnGamemodeSpawned;
    Event<const std::vector<uint8_t>&, const std::string&> PreStartDataLoaded;

    /// The templates "session/Gamemode_" and "session/PlayerOnServer_" followed by the current mode type's
    /// name.
    static std::string GameModeResources();
    static std::string PlayerOnServerResource();

    // Registry ------------------------------------------------------------------------------------
    void AddPlayer(PlayerOnServer_Main* player);
    void RemovePlayer(PlayerOnServer_Main* player);
    bool HasPlayer(uint64_t PlayerID) const;
    PlayerOnServer_Main* GetPlayerByOwnerID(uint64_t PlayerID) const;
    int32_t CountPlayer(PlayerOnServer_Main* player) const;
    /// Leaves one entry per object, dropping the earliest repeats.
    void CheckPlayers();
    /// The live registered players, in registry order.
    std::vector<PlayerOnServer_Main*> Players() const;
    /// Whether the room's current player list holds that id; the registry does not decide it.
    static bool ArePlayerOnServer(uint64_t PlayerID);
    bool MyPlayerAlreadyOnServer() const;
    bool CheckAllSystems() const;

    // Handshake -----------------------------------------------------------------------------------
    void PrepareGamemode();
    Routine prepareGamemode();
    void PrepareGamemodeNOW();
    Routine WaitBeforeStart();
    void SyncGamemodeReady();
    void SpawnMyPlayer();
    void AddDataToSync(std::vector<uint8_t> Data, std::string msg);
    void InvokePreStartDataLoaded(const std::vector<uint8_t>& bytes, const std::string& msg);

    void InvokeGamemodeReady();
    void SyncReady();
    void SyncNewData(std::vector<uint8_t> Data, std::string msg);

    void OnMasterClientSwitched(const PlayerData& newMasterClient);
    void OnPlayerConnected(const PlayerData& player);
    void OnPlayerDisconnected(const PlayerData& player);
    void OnLeftRoom();

protected:
    void AwakeMe() override;
    void OnDestroy() override;

private:
    SceneObject* CreateGameMode();
    void RaiseGamemodeSpawned();
};

}  // namespace vantrel
