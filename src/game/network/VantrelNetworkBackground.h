#pragma once
// The network engine's process-wide state and operations. Game code reaches it through VantrelNetwork.
//
// Threads: M is the main thread, N the network thread. Flags are atomics; queues are locked; the room
// record, pools, room list and friend list are immutable snapshots swapped under a lock; texts are
// copied out under a lock. Views, the view registry and the instantiation caches are M only.
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Math.h"
#include "base/Value.h"
#include "game/network/RoomHandler.h"
#include "game/network/SendContainers.h"
#include "game/network/wire/GamePackets.h"
#include "game/network/wire/LoadBalancerMessages.h"
#include "game/network/wire/NetworkUtils.h"
#include "game/network/wire/ValueCodec.h"

namespace vantrel {

class SceneObject;
class VantrelSyncView;
class SyncViewDatabase;
class ThreadHandler;
class LoadBalancerLink;
class GameServerLink;

/// A value shared between the threads: replaced as a whole, read as one snapshot.
template <class T>
class Published {
public:
    std::shared_ptr<const T> Get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Set(std::shared_ptr<const T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    void Set(T value) { Set(std::make_shared<const T>(std::move(value))); }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const T> value_;
};

/// A text shared between the threads, returned by value.
class SharedText {
public:
    std::string Get() const {
        std::lock_guard lock(mutex_);
        return value_;
    }
    void Set(std::string value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }

private:
    mutable std::mutex mutex_;
    std::string value_;
};

/// The static core of the network engine.
class VantrelNetworkBackground {
public:
    static constexpr uint16_t GameNetworkVersion = 1;

    // Start and stop -----------------------------------------------------------------------------
    /// Once: the main-thread worker, the 40 built-in value kinds, the network thread.
    static void Init();
    /// At quit, on the main thread: both disconnects are sent, the thread is joined, then the
    /// registry is cleared. Later calls change nothing.
    static void Stop();
    /// The two connections; the app installs the real clients, tests install stand-ins.
    static void SetLinks(std::shared_ptr<LoadBalancerLink> loadBalancer,
                         std::shared_ptr<GameServerLink> gameServer);
    static std::shared_ptr<LoadBalancerLink> LoadBalancer();
    static std::shared_ptr<GameServerLink> GameServer();
    /// Back to the state at process start, for tests; stops a running thread first.
    static void ResetForTests();

    // Flags ----------------------------------------------------------------------------------------
    static std::atomic<bool> readDataEnabled;
    static std::atomic<bool> sendDataEnabled;
    static std::atomic<bool> isPlaying;
    static std::atomic<bool> Inited;
    static std::atomic<bool> encryptionEnabled;
    static std::atomic<bool> networkStatisticsEnabled;
    static std::atomic<int> tickRate;
    static std::atomic<bool> simulateLatency;
    static std::atomic<int> simulationPacketLossChance;
    static std::atomic<int> simulationMinLatency;
    static std::atomic<int> simulationMaxLatency;
    static void SetMessageFlow(bool enabled);

    static ValueCodec& Codec();
    /// Loaded on M before N starts and never changed afterwards; none when the asset is missing.
    static const SyncViewDatabase* Database();
    static void SetDatabase(const SyncViewDatabase* database);

    static std::string GameKey();
    static void SetGameKey(std::string key);

    // Network thread ------------------------------------------------------------------------------
    static void RunWork();
    static void ReceiveWork();

    // Main-thread delivery -------------------------------------------------------------------------
    static void AddDataQueue(std::function<void()> action);
    static std::vector<std::function<void()>> GetDataToInvoke();
    /// The same for at most `maxCount` entries.
    static std::vector<std::function<void()>> GetDataToInvoke(int maxCount);
    static void AddGamePacketToQueue(GamePacketContainer packet);
    static void AddRoomNotice(RoomNoticeContainer notice);
    static std::size_t InboundCount();
    /// Once a frame: the queued events, then the game packets and room notices in arrival order.
    static void RunMainThreadWork();
    static void ReceiveGamePacket(const GamePacketContainer& packet);
    static void SceneChanged();

    // Raisers, called on N by the clients --------------------------------------------------------
    static void OnLoadbalancerPingUpdate(int ping);
    static void OnGameServerPingUpdate(int ping);
    static void OnLoadBalancerConnected();
    static void OnLoadBalancerDisconnected();
    static void OnGameServerConnected();
    /// The game-server client's disconnection work: turns the message flow on, queues the
    /// disconnection and, while a room record exists, the departure from the room.
    static void GameServerDisconnectionWork();
    static void OnJoinedRoom();
    static void SetRoomList(std::vector<RoomData> rooms);
    /// The load balancer's disconnection work: no list, no event.
    static void ClearRoomList();
    static void UpdateFriendsInfo(std::vector<FriendInfoPacket> friends);
    /// A room answer: pools, record and scene id, then OnJoinedRoom.
    static void ApplyRoomAnswer(const RoomMessage& message, bool created);

    // Room state -----------------------------------------------------------------------------------
    static std::shared_ptr<const RoomHandler> CurrentRoom();
    static void SetCurrentRoom(std::shared_ptr<const RoomHandler> room);
    /// Publishes a copy of the record as the current room; nothing in the game calls it.
    static void UpdateRoomHandler(const RoomHandler& room);
    static bool InRoom();
    static bool IsMasterClient();
    static uint64_t MasterClientPlayerID();
    static PlayerData MasterClient();
    static std::vector<PlayerData> PlayerList();
    static uint8_t CountOfPlayersInRoom();
    static void SetRoomName(std::string name);
    static void SetRoomData(std::vector<KeyValueSetting> data);
    static void SetRoomMaxPlayers(uint8_t maxPlayers);
    static void SendRoomDataUpdate(const RoomData& room);
    static void RequestMasterClientSwitch(uint64_t newMasterClientPlayerID);
    static void CloseConnection(const PlayerData& player);
    static void OnMasterClientSwitchedMainThread(const RoomMessage& message);
    static void OnPlayerConnectedInMainThread(const RoomMessage& message);
    static void OnPlayerDisconnectedInMainThread(const RoomMessage& message);

    // Connection and room operations ------------------------------------------------------------
    static uint64_t PlayerID();
    /// The GUIDs, in text form, that the load balancer and the game server gave this player when they
    /// accepted him; the empty GUID's text before that.
    static std::string UniqueGUIDLB();
    static std::string UniqueGUIDGS();
    static std::string PlayerName();
    static void SetPlayerName(std::string name);
    static std::string FriendID();
    static void SetFriendID(std::string friendID);
    static bool IsConnectedToLB();
    static bool IsConnectedToGameServer();
    static bool IsConnectedToLBandReady();
    static bool IsConnectedToGameServerAndReady();
    static bool IsConnected();
    static bool IsConnectedAndReady();
    static int Ping();
    static double GetTime();
    static std::vector<RoomData> GetRoomList();
    static std::vector<FriendInfoPacket> PlayerFriends();
    static void ConnectToLB(const std::string& address, int port);
    static void ConnectToGS(const RoomData& room);
    static void DisconnectLB();
    static void DisconnectGS();
    static void Disconnect();
    static void LeaveRoom();
    static void CreateRoom(const std::string& roomName, const std::vector<KeyValueSetting>& data,
                           uint8_t maxPlayers);
    static void JoinRoom(const RoomData& room);
    static void JoinOrCreateRoom(const RoomData& room);
    static void RequestNewRoomList();
    static void FindFriends(std::vector<std::string> friendsToFind);
    static void SetPlayerFriendsIDs(std::vector<std::string> friendIDs);
    static void RequestFriendListUpdate();

    // Instantiation, destruction, scene views ----------------------------------------------------
    static SceneObject* Instantiate(const std::string& resource, Vector3 position, Quaternion rotation,
                                    std::vector<Value> data = {}, bool isScene = false);
    static void Instantiate(const InstantiatePacket& packet);
    /// A template by resource path; a path that leaves the content (absolute, "..") is never found.
    static SceneObject* FindOrLoadObject(const std::string& resource);
    static void ClearObjectPool();
    static void Destroy(SceneObject* go);
    static void Destroy(VantrelSyncView* view);
    static void DestroyPlayerObjects(const PlayerData& player, bool includeSceneObjects);
    static void DestroyAll(bool includeScene);
    static void RegisterSceneSyncViews();
    static void RegsiterOneSceneSyncView(VantrelSyncView& view);
    static void ReceiveRegisterSyncView(const RegisterSyncViewPacket& packet);
    static ViewIDPoolHandler SceneViewIDPool();
    static ViewIDPoolHandler PlayerViewIDPool();
    static void UpdateViewPool(const ViewIDPoolHandler& scenePool, const ViewIDPoolHandler& playerPool);
    static std::vector<InstantiatedObjectContainer>& WaitingInstantiateContainers();

    // Scene ids, buffers, custom data ------------------------------------------------------------
    static std::atomic<uint32_t> sceneID;
    static uint32_t SceneID() { return sceneID.load(); }
    static void UpdateSceneID(uint32_t newSceneID, bool send);
    static void RequestSceneID();
    static void ClearOldSceneBuffer();
    static void RemoveRPCs(const PlayerData& player);
    static void RemoveRPCs(VantrelSyncView& view);
    static void SendCustomData(const std::string& key, const std::vector<uint8_t>& data, RpcTarget target,
                               bool isMainInBuffer);
    static void SendCustomData(const std::string& key, const std::vector<uint8_t>& data,
                               const std::vector<uint64_t>& targetPlayerIDs, bool isReliable,
                               bool addToBuffer, bool isMainInBuffer);
    static void ClearCustomDataByKey(const std::string& key);

    /// Frames a game packet and queues it behind the calls made so far.
    template <class Packet>
    static void SendGamePacket(GamePacketType type, const Packet& packet, bool reliable = true) {
        QueueFrame(NetworkUtils::WriteData(type, packet), reliable);
    }
    static void QueueFrame(DataWriter frame, bool reliable);

private:
    static void ResetRoomState();
    static void DeliverCustomData(const std::string& key, uint64_t from, const std::vector<uint8_t>& data);
};

}  // namespace vantrel
