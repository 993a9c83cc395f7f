#pragma once
// The connection to the game server that holds the room: it joins or creates the room there and then
// carries all in-room traffic. Game packets and the room notices among them are decoded on the network
// thread and handed on in arrival order.
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "game/network/SendContainers.h"
#include "game/network/ServerConnection.h"
#include "game/network/wire/GamePackets.h"
#include "game/network/wire/RoomMessages.h"

namespace vantrel {

/// What the game-server client tells the engine; each is called on the network thread.
struct GameServerEvents {
    /// The transport connected: the message flow is to be switched on.
    std::function<void()> transportConnected = [] {};
    std::function<void()> connected = [] {};
    /// The room was created (true) or found; the message carries the room, master, players and pools.
    std::function<void(const RoomMessage&, bool created)> joinedRoom = [](const RoomMessage&, bool) {};
    /// The room named by the load balancer is gone: a new room list is wanted.
    std::function<void()> roomNotFound = [] {};
    std::function<void()> disconnected = [] {};
    /// A decoded game packet, for the main thread.
    std::function<void(GamePacketContainer)> gamePacket = [](GamePacketContainer) {};
    /// A room notice (18, 19, 20 or 25), which keeps its place among the game packets.
    std::function<void(RoomNoticeContainer)> roomNotice = [](RoomNoticeContainer) {};
    std::function<void(int)> latency = [](int) {};
};

/// The connection to the game server.
class GameServerClient : public ServerConnection {
public:
    GameServerClient(ServerConnectionSettings settings, GameServerEvents events);

    /// Connects to the room's Address and Port and asks for that room; false while connected.
    bool CreateConnection(const RoomData& room);
    void LeaveRoom() { Disconnect(); }
    RoomData TempRoomData() const;

private:
    void OnTransportConnected() override;
    void OnAccepted() override;
    void Dispatch(ClientPacketType type, DataReader& body, DeliveryMethod method) override;
    void OnConnectionLost(uint64_t playerID, const Guid& guid) override;
    bool AcceptsBeforeJoin(ClientPacketType) const override { return false; }
    void OnLatency(int latencyMs) override { events_.latency(latencyMs); }

    void ReceiveGamePacket(GamePacketType type, DataReader& body);

    GameServerEvents events_;
    mutable std::mutex roomLock_;
    RoomData tempRoomData_;
};

}  // namespace vantrel
