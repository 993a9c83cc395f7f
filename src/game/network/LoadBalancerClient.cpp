/*
 * Holds the lobby conversation with the load balancer. OnTransportConnected sends the identity,
 * the request methods each send one packet, and Dispatch turns the answers into events, ending in
 * gameServerFound once a room has a server. The last room list is kept here as well; it is written
 * while packets are dispatched, read by CachedRoomList from other callers and emptied when the
 * connection is lost, with a lock around each access.
 */
#include "game/network/LoadBalancerClient.h"

#include "base/Log.h"
#include "game/network/wire/RoomMessages.h"

namespace vantrel {

LoadBalancerClient::LoadBalancerClient(ServerConnectionSettings settings, LoadBalancerEvents events)
    : ServerConnection("LoadBalancerClient", false, std::move(settings)), events_(std::move(events)) {}

bool LoadBalancerClient::CreateConnection(const std::string& address, int32_t port) {
    // A connection in use is left as it is: a second call with another address changes nothing and
    // gets false.
    if (IsConnected()) return false;
    return ServerConnection::CreateConnection(address, port);
}

void LoadBalancerClient::CreateRoomRequest(const std::string& roomName, std::vector<KeyValueSetting> data,
                                           uint8_t maxPlayers) {
    SendData(ClientPacketType::CreateRoomRequestPacket,
             CreateRoomRequestPacket{roomName, std::move(data), maxPlayers});
}

void LoadBalancerClient::JoinRoomRequest(const RoomData& room) {
    SendData(ClientPacketType::JoinRoomPacket, room);
}

void LoadBalancerClient::JoinOrCreateRoomRequest(const RoomData& room) {
    SendData(ClientPacketType::JoinOrCreateRoomPacket, room);
}

void LoadBalancerClient::RequestNewRoomList() {
    SendData(ClientPacketType::RequestRoomListPacket, RequestRoomListPacket());
}

void LoadBalancerClient::RequestFriendListUpdate() {
    // The ids are fetched through the event at the moment of the call and on the caller's thread.
    // The caller must therefore not hold a lock that the friendIDs function takes.
    SendData(ClientPacketType::FriendListInfoRequestPacket, FriendListInfoRequestPacket{events_.friendIDs()});
}

std::vector<RoomData> LoadBalancerClient::CachedRoomList() const {
    // The copy is made before the guard is released, so the caller can keep the list while a newer
    // one replaces it.
    std::lock_guard guard(roomsLock_);
    return cachedRoomList_;
}

void LoadBalancerClient::OnTransportConnected() {
    JoinLoadBalancerPacket join;
    join.PlayerName = PlayerName();
    join.FriendID = FriendID();
    // Asked anew for each connection, so a changed setting takes effect with the next join.
    join.NetworkStatisticsEnabled = events_.statisticsEnabled();
    join.ClientSidePublicKey = ClientSidePublicKey();
    SendData(ClientPacketType::JoinLoadBalancerPacket, join);
}

void LoadBalancerClient::OnAccepted() {
    events_.connected();
}

void LoadBalancerClient::Dispatch(ClientPacketType type, DataReader& body, DeliveryMethod) {
    switch (type) {
        // A created room and a found one lead to the same event: in both cases the client's next
        // step is to connect to the game server named in the room.
        case ClientPacketType::RoomCreatedPacket: {
            RoomCreatedPacket created;
            created.Deserialize(body);
            return events_.gameServerFound(created.Room);
        }
        case ClientPacketType::GameServerFoundPacket: {
            GameServerFoundPacket found;
            found.Deserialize(body);
            return events_.gameServerFound(found.Room);
        }
        case ClientPacketType::RoomNotFoundPacket: {
            InfoPacket info = RoomNotFoundPacket();
            info.Deserialize(body);
            // The room the player chose is gone, so the cached list is out of date; a new one is
            // requested over this same connection.
            return RequestNewRoomList();
        }
        // Both answers are read and then dropped: no event is raised and the connection stays
        // open.
        case ClientPacketType::RoomIsFullPacket:
        case ClientPacketType::GameServersNotFoundPacket: {
            InfoPacket info;
            info.Deserialize(body);
            return;
        }
        case ClientPacketType::FriendListInfoResponsePacket: {
            FriendListInfoResponsePacket response;
            response.Deserialize(body);
            return events_.friendList(response.Friends);
        }
        case ClientPacketType::UpdateRoomsPacket: {
            UpdateRoomsPacket rooms;
            rooms.Deserialize(body);
            {
                // The cache is replaced before the event, so a handler that calls CachedRoomList
                // sees the new list. The guard has ended by then; the mutex is not recursive, and
                // such a call would otherwise deadlock.
                std::lock_guard guard(roomsLock_);
                cachedRoomList_ = rooms.Rooms;
            }
            return events_.roomList(rooms.Rooms);
        }
        default:
            Log::Error("[GameServer] Wrong ClientPacketType={} ignored.", static_cast<int>(type));
    }
}

void LoadBalancerClient::OnConnectionLost(uint64_t, const Guid&) {
    {
        // The list is emptied before the events run, so their handlers cannot read rooms of the
        // ended connection.
        std::lock_guard guard(roomsLock_);
        cachedRoomList_.clear();
    }
    events_.roomListCleared();
    // Also for a connect that the server refused or that never reached it: the connection has ended.
    events_.disconnected();
}

}  // namespace vantrel
