#pragma once
// The client's first connection: it identifies the player, serves the lobby (room list, friends, room
// requests) and hands the room that the load balancer names to the game-server connection.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/network/ServerConnection.h"
#include "game/network/wire/LoadBalancerMessages.h"

namespace vantrel {

/// What the load-balancer client tells the engine; each is called on the network thread.
struct LoadBalancerEvents {
    std::function<void()> connected = [] {};
    /// After the loss of an accepted connection.
    std::function<void()> disconnected = [] {};
    /// After the loss of any connection: the room list is gone.
    std::function<void()> roomListCleared = [] {};
    std::function<void(int)> latency = [](int) {};
    std::function<void(const std::vector<RoomData>&)> roomList = [](const std::vector<RoomData>&) {};
    std::function<void(const std::vector<FriendInfoPacket>&)> friendList =
        [](const std::vector<FriendInfoPacket>&) {};
    /// The room to join on the game server that it names.
    std::function<void(const RoomData&)> gameServerFound = [](const RoomData&) {};
    std::function<std::vector<std::string>()> friendIDs = [] { return std::vector<std::string>(); };
    std::function<bool()> statisticsEnabled = [] { return true; };
};

/// The connection to the load balancer.
class LoadBalancerClient : public ServerConnection {
public:
    LoadBalancerClient(ServerConnectionSettings settings, LoadBalancerEvents events);

    /// False at once while connecting or connected, or while a creation runs.
    bool CreateConnection(const std::string& address, int32_t port);
    void CreateRoomRequest(const std::string& roomName, std::vector<KeyValueSetting> data,
                           uint8_t maxPlayers);
    void JoinRoomRequest(const RoomData& room);
    void JoinOrCreateRoomRequest(const RoomData& room);
    void RequestNewRoomList();
    void RequestFriendListUpdate();
    /// The last room list; empty once the connection is gone.
    std::vector<RoomData> CachedRoomList() const;

private:
    void OnTransportConnected() override;
    void OnAccepted() override;
    void Dispatch(ClientPacketType type, DataReader& body, DeliveryMethod method) override;
    void OnConnectionLost(uint64_t playerID, const Guid& guid) override;
    void OnLatency(int latencyMs) override { events_.latency(latencyMs); }

    LoadBalancerEvents events_;
    mutable std::mutex roomsLock_;
    std::vector<RoomData> cachedRoomList_;
};

}  // namespace vantrel
