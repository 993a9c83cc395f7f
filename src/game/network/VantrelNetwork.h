/*
 * Gives game code one static class for asking and listening. A call runs straight into
 * VantrelNetworkBackground; what the servers answer arrives on the network thread, waits in a
 * queue and reaches listeners as an event when the main thread runs RunMainThreadWork. Requests
 * such as JoinRoom therefore return nothing, and a listener must be in place before the answer is
 * delivered. The settings behind the simple getters and setters live in the background class,
 * where both threads can reach them.
 */
#pragma once
// The facade through which game code uses the network engine: the sixteen events, the settings asset,
// and the operations, which forward to VantrelNetworkBackground.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Event.h"
#include "game/network/VantrelNetworkBackground.h"

namespace vantrel {

// Named here only through pointers and references, so their headers are not needed.
class SceneObject;
class SyncViewDatabase;
class VantrelSyncView;

/// Static entry point of the network engine. Events are raised on the main thread.
class VantrelNetwork {
public:
    static inline Event<int> OnLoadBalancerPingUpdate;
    static inline Event<int> OnGameServerPingUpdate;
    static inline Event<> OnLoadBalancerConnected;
    static inline Event<> OnLoadBalancerDisconnected;
    static inline Event<> OnGameServerConnected;
    // When a room is lost with the connection, CurrentRoom() still gives it during this event;
    // OnLeftRoom follows from a later queued action.
    static inline Event<> OnGameServerDisconnected;
    // Raised for a created room as well as a joined one, after the room is published and, on the
    // master client, the scene's views are registered.
    static inline Event<> OnJoinedRoom;
    // Raised only if a room was current when the game-server connection ended. The room, the scene
    // id and the game-server identity are reset before it.
    static inline Event<> OnLeftRoom;
    /// Declared for listeners; the engine never raises it.
    static inline Event<> OnRoomNotFound;
    // Passed by reference: copy the list to use it after the listener returns.
    static inline Event<const std::vector<RoomData>&> OnRoomListUpdated;
    // Carries no list; PlayerFriends() gives a copy to read.
    static inline Event<> OnFriendListUpdated;
    /// Unguarded: raised just before a view's object is destroyed by the network.
    static inline Event<VantrelSyncView*, SceneObject*> OnPreNetDestroy;
    // The notices for this event and the next two share one queue with the game packets, so a
    // player's joining is handled before packets that came after it.
    static inline Event<const PlayerData&> OnMasterClientSwitched;
    static inline Event<const PlayerData&> OnPlayerConnected;
    static inline Event<const PlayerData&> OnPlayerDisconnected;
    static inline Event<const std::string&, uint64_t, const std::vector<uint8_t>&> OnCustomDataReaded;
    /// Empties every slot; for tests.
    static void ClearEvents();

    /// The settings asset "network/SyncViewDatabaseAsset", loaded on first use with its name tables
    /// built from the class descriptions; the game's --server and --key override address and key.
    static const class SyncViewDatabase* SyncViewDatabase();

    static uint64_t PlayerID() { return VantrelNetworkBackground::PlayerID(); }
    static int Ping() { return VantrelNetworkBackground::Ping(); }
    static int TickRate() { return VantrelNetworkBackground::tickRate; }
    // The network thread takes its rate when Init creates it; a change made later leaves the
    // running thread's pace as it was.
    static void SetTickRate(int rate) { VantrelNetworkBackground::tickRate = rate; }
    static bool NetworkStatisticsEnabled() { return VantrelNetworkBackground::networkStatisticsEnabled; }
    static void SetNetworkStatisticsEnabled(bool on) {
        VantrelNetworkBackground::networkStatisticsEnabled = on;
    }
    static bool EncryptionEnabled() { return VantrelNetworkBackground::encryptionEnabled; }
    static void SetEncryptionEnabled(bool on) { VantrelNetworkBackground::encryptionEnabled = on; }
    /// Never set by the game: every operation assumes a real connection.
    static bool OfflineMode() { return false; }
    static std::string GameKey() { return VantrelNetworkBackground::GameKey(); }
    // This is not the asset's GameKey: loading the database does not set it, and ConnectToLB
    // replaces it with its own argument.
    static void SetGameKey(std::string key) { VantrelNetworkBackground::SetGameKey(std::move(key)); }
    static std::string PlayerName() { return VantrelNetworkBackground::PlayerName(); }
    static void SetPlayerName(std::string name) { VantrelNetworkBackground::SetPlayerName(std::move(name)); }
    static std::string FriendID() { return VantrelNetworkBackground::FriendID(); }
    static void SetFriendID(std::string id) { VantrelNetworkBackground::SetFriendID(std::move(id)); }
    static void ConnectToLB(const std::string& address, int port, const std::string& gameKey);
    static void Disconnect() { VantrelNetworkBackground::Disconnect(); }
    static bool IsConnectedToLB() { return VantrelNetworkBackground::IsConnectedToLB(); }
    static bool IsConnectedToGameServer() { return VantrelNetworkBackground::IsConnectedToGameServer(); }
    static bool IsConnected() { return VantrelNetworkBackground::IsConnected(); }
    static bool IsConnectedToLBandReady() { return VantrelNetworkBackground::IsConnectedToLBandReady(); }
    static bool IsConnectedToGameServerAndReady() {
        return VantrelNetworkBackground::IsConnectedToGameServerAndReady();
    }
    static bool IsConnectedAndReady() { return VantrelNetworkBackground::IsConnectedAndReady(); }
    static double GetTime() { return VantrelNetworkBackground::GetTime(); }

    // A copy, which later updates do not change; ask again after OnRoomListUpdated.
    static std::vector<RoomData> GetRoomList() { return VantrelNetworkBackground::GetRoomList(); }
    static void RequestNewRoomList() { VantrelNetworkBackground::RequestNewRoomList(); }
    static void FindFriends(std::vector<std::string> ids) {
        VantrelNetworkBackground::FindFriends(std::move(ids));
    }
    static void SetPlayerFriendsIDs(std::vector<std::string> ids) {
        VantrelNetworkBackground::SetPlayerFriendsIDs(std::move(ids));
    }
    static void RequestFriendListUpdate() { VantrelNetworkBackground::RequestFriendListUpdate(); }
    static std::vector<FriendInfoPacket> PlayerFriends() { return VantrelNetworkBackground::PlayerFriends(); }

    // maxPlayers is one byte, so at most 255; an int of 300 would arrive as 44.
    static void CreateRoom(const std::string& name, const std::vector<KeyValueSetting>& data,
                           uint8_t maxPlayers) {
        VantrelNetworkBackground::CreateRoom(name, data, maxPlayers);
    }
    static void JoinRoom(const RoomData& room) { VantrelNetworkBackground::JoinRoom(room); }
    static void JoinOrCreateRoom(const RoomData& room) { VantrelNetworkBackground::JoinOrCreateRoom(room); }
    static void LeaveRoom() { VantrelNetworkBackground::LeaveRoom(); }
    // Null outside a room. The room object is const and an update publishes a new one, so keep the
    // pointer while reading several fields and fetch it again for fresh data.
    static std::shared_ptr<const RoomHandler> CurrentRoom() {
        return VantrelNetworkBackground::CurrentRoom();
    }
    static bool InRoom() { return VantrelNetworkBackground::InRoom(); }
    static bool IsMasterClient() { return VantrelNetworkBackground::IsMasterClient(); }
    static PlayerData MasterClient() { return VantrelNetworkBackground::MasterClient(); }
    // A copy, so the room may change while the caller walks it.
    static std::vector<PlayerData> PlayerList() { return VantrelNetworkBackground::PlayerList(); }
    static int CountOfPlayersInRoom() { return VantrelNetworkBackground::CountOfPlayersInRoom(); }
    // On a miss, player is reset to a default PlayerData, so keep no earlier value in it.
    static bool TryFindPlayer(uint64_t playerID, PlayerData& player);
    static void CloseConnection(const PlayerData& player) {
        VantrelNetworkBackground::CloseConnection(player);
    }
    static void CloseConnection(uint64_t playerID);
    static void RequestMasterClientSwitch(uint64_t id) {
        VantrelNetworkBackground::RequestMasterClientSwitch(id);
    }

    static SceneObject* Instantiate(const std::string& resource, Vector3 position, Quaternion rotation,
                                    std::vector<Value> data = {}, bool isScene = false) {
        return VantrelNetworkBackground::Instantiate(resource, position, rotation, std::move(data), isScene);
    }
    // A bare nullptr fits both this and the next overload and does not compile; pass a typed
    // pointer.
    static void Destroy(SceneObject* go) { VantrelNetworkBackground::Destroy(go); }
    static void Destroy(VantrelSyncView* view) { VantrelNetworkBackground::Destroy(view); }
    static void DestroyPlayerObjects(const PlayerData& player, bool includeScene) {
        VantrelNetworkBackground::DestroyPlayerObjects(player, includeScene);
    }
    // On a scene change SceneChanged makes this call for the master client, before it registers
    // the new scene's views.
    static void ClearOldSceneBuffer() { VantrelNetworkBackground::ClearOldSceneBuffer(); }
    static void RemoveRPCs(VantrelSyncView& view) { VantrelNetworkBackground::RemoveRPCs(view); }
    static void RemoveRPCs(const PlayerData& player) { VantrelNetworkBackground::RemoveRPCs(player); }
    /// Every view under the active scene's roots, inactive ones included, in hierarchy order.
    static std::vector<VantrelSyncView*> FindViews();

    // Chooses the receivers by RpcTarget and leaves reliability and buffering to the background;
    // the overload below names them by player id and has the caller state each flag.
    static void SendCustomData(const std::string& key, const std::vector<uint8_t>& data, RpcTarget target,
                               bool isMainInBuffer = false) {
        VantrelNetworkBackground::SendCustomData(key, data, target, isMainInBuffer);
    }
    static void SendCustomData(const std::string& key, const std::vector<uint8_t>& data,
                               const std::vector<uint64_t>& targets, bool isReliable, bool addToBuffer,
                               bool isMainInBuffer) {
        VantrelNetworkBackground::SendCustomData(key, data, targets, isReliable, addToBuffer, isMainInBuffer);
    }
};

}  // namespace vantrel
