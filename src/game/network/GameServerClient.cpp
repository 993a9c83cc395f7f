/*
 * Runs the client's side of the conversation with the server that holds the room. The wanted room
 * is stored first, then the transport connects, and OnTransportConnected sends the identity and
 * the stored room in that order. Answers arrive through Dispatch, which decodes them and reports
 * them through the event functions; game packets take one more step through ReceiveGamePacket. The
 * room is shared between the connecting caller and the network thread, so it is touched only under
 * its lock.
 */
#include "game/network/GameServerClient.h"

#include "base/Log.h"

namespace vantrel {

GameServerClient::GameServerClient(ServerConnectionSettings settings, GameServerEvents events)
    : ServerConnection("GameServerClient", true, std::move(settings)), events_(std::move(events)) {}

bool GameServerClient::CreateConnection(const RoomData& room) {
    // An existing peer makes the call return false in either branch. When that peer is neither
    // Outgoing nor Connected it is also disconnected, so the caller has to call again to connect.
    if (auto peer = Connection()) {
        const PeerState state = peer->State();
        if (state == PeerState::Outgoing || state == PeerState::Connected) {
            Log::Error("[GameServerClient] Already connected.");
        } else {
            Disconnect();
        }
        return false;
    }
    {
        // The room is stored before the connection starts because OnTransportConnected reads it
        // back. The inner scope releases the lock first, so connecting never runs while it is
        // held.
        std::lock_guard guard(roomLock_);
        tempRoomData_ = room;
    }
    Log::Info("[GameServerClient] Start Connecting. {}:{}", room.Address, room.Port);
    return ServerConnection::CreateConnection(room.Address, room.Port);
}

RoomData GameServerClient::TempRoomData() const {
    std::lock_guard guard(roomLock_);
    return tempRoomData_;
}

void GameServerClient::OnTransportConnected() {
    // This event must come before the sends below: the engine's links use it to switch the message
    // flow on, and their sendingAllowed setting reads the engine's readDataEnabled flag.
    events_.transportConnected();
    if (auto peer = Connection()) Log::Info("[GameServerClient] Client Connected to: {}", peer->EndPoint());
    JoinGameServerPacket join;
    join.PlayerName = PlayerName();
    join.FriendID = FriendID();
    join.ClientSidePublicKey = ClientSidePublicKey();
    SendData(ClientPacketType::JoinGameServerPacket, join);
    // The room request follows the join, so the server has the player's identity before it is
    // asked for a room. TempRoomData hands out a copy taken under the lock.
    SendData(ClientPacketType::JoinOrCreateRoomPacket, TempRoomData());
}

void GameServerClient::OnAccepted() {
    events_.connected();
}

void GameServerClient::Dispatch(ClientPacketType type, DataReader& body, DeliveryMethod) {
    // The empty message passed in selects the type to decode; it is filled from the body and moved
    // into the container with its kind. The kind must match the message type, since the receiver
    // sees only the container.
    const auto notice = [&](auto message, RoomNoticeContainer::Kind kind) {
        message.Deserialize(body);
        events_.roomNotice(RoomNoticeContainer{kind, std::move(message)});
    };
    switch (type) {
        case ClientPacketType::RoomCreatedPacket: {
            RoomCreatedPacket created;
            created.Deserialize(body);
            return events_.joinedRoom(created, true);
        }
        case ClientPacketType::RoomFound: {
            RoomFoundPacket found;
            found.Deserialize(body);
            return events_.joinedRoom(found, false);
        }
        case ClientPacketType::RoomNotFoundPacket:
            // The event runs before the disconnect, so its handler can ask the load balancer for
            // rooms while this connection is still there.
            events_.roomNotFound();
            return Disconnect();
        // A full room raises no event at this point; the connection is just closed.
        case ClientPacketType::RoomIsFullPacket:
            return Disconnect();
        case ClientPacketType::OnMasterClientSwitchedPacket:
            return notice(OnMasterClientSwitchedPacket{}, RoomNoticeContainer::Kind::MasterClientSwitched);
        case ClientPacketType::OnPlayerConnectedPacket:
            return notice(OnPlayerConnectedPacket{}, RoomNoticeContainer::Kind::PlayerConnected);
        case ClientPacketType::OnPlayerDisconnectedPacket:
            return notice(OnPlayerDisconnectedPacket{}, RoomNoticeContainer::Kind::PlayerDisconnected);
        case ClientPacketType::UpdateRoomInfoPacket:
            return notice(UpdateRoomInfoPacket{}, RoomNoticeContainer::Kind::RoomInfo);
        case ClientPacketType::GameDataPacket:
            // The first byte of the body names the game packet. Reading it moves the reader on, so
            // ReceiveGamePacket starts at the packet's own fields.
            return ReceiveGamePacket(static_cast<GamePacketType>(body.GetByte()), body);
        default:
            Log::Error("[GameServer] Wrong ClientPacketType={} ignored.", static_cast<int>(type));
    }
}

void GameServerClient::ReceiveGamePacket(GamePacketType type, DataReader& body) {
    // The packet type is captured and travels beside the decoded packet, so the receiver can tell
    // which type the container holds.
    const auto queue = [&](auto packet) {
        packet.Deserialize(body);
        events_.gamePacket(GamePacketContainer{type, std::move(packet)});
    };
    switch (type) {
        case GamePacketType::RPCPacket:
            return queue(RPCPacket{});
        case GamePacketType::InstantiatePacket:
            return queue(InstantiatePacket{});
        case GamePacketType::RegisterSyncViewPacket:
            return queue(RegisterSyncViewPacket{});
        case GamePacketType::DestroyPacket:
            return queue(DestroyPacket{});
        case GamePacketType::DestroyAllPacket:
            return queue(DestroyAllPacket{});
        case GamePacketType::ClearPlayerPacket:
            return queue(ClearPlayerPacket{});
        case GamePacketType::CustomDataPacket:
            return queue(CustomDataPacket{});
        case GamePacketType::SceneIDPacket:
            return queue(SceneIDPacket{});
        // An unknown type is logged and its bytes stay unread; nothing is queued for it.
        default:
            Log::Error("[GameServerClient] Readed wrong GameDataPacketType={} ignored.",
                       GamePacketTypeName(type));
    }
}

void GameServerClient::OnConnectionLost(uint64_t, const Guid&) {
    events_.disconnected();
}

}  // namespace vantrel
