/*
 * Runs the load balancer and the game server behind one transport, with the role of each
 * connection fixed by its first packet. Poll drives the transport, whose messages reach OnReceive,
 * are deciphered and unframed there, and go through OnFrame to Join or to the handler of the role.
 * The load balancer side lists, creates and finds rooms and answers with their record; a client
 * then enters the room over a game server connection by its GUID. Rooms send back through this
 * class, which maps player ids to connections. Connections hold plain pointers to rooms that
 * rooms_ owns, so a room may go only when nobody is in it.
 */
#include "server/LocalServer.h"

#include <algorithm>
#include <chrono>

#include "base/Log.h"
#include "base/Text.h"
#include "game/network/wire/LoadBalancerMessages.h"
#include "game/network/wire/RoomMessages.h"
#include "platform/crypto/KeyAgreement.h"

namespace vantrel {
namespace {

// Seconds on a clock that does not jump when the system time is set, so kicks and the forgetting
// of rooms are measured by real waiting time.
double Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

std::string PasswordOf(const RoomData& room) {
    KeyValueSetting found;
    return room.HasData("Password", found) ? found.Value : std::string();
}

// A missing setting and a value that does not parse both count as no password.
bool UsesPassword(const RoomData& room) {
    KeyValueSetting found;
    return room.HasData("usePassword", found) && ParseBool(found.Value).value_or(false);
}

}  // namespace

// The transport's settings are read from settings_, not from the moved parameter, so settings_ has
// to be declared before transport_ in the class.
LocalServer::LocalServer(ServerSettings settings)
    : settings_(std::move(settings)),
      transport_(*this, TransportSettings{.maxPeers = settings_.maxConnections}) {}

LocalServer::~LocalServer() {
    Stop();
}

bool LocalServer::Start() {
    return transport_.Start(settings_.port, settings_.address);
}

// The transport stops first, then the connections go before the rooms, because they hold pointers
// into them.
void LocalServer::Stop() {
    transport_.Stop();
    connections_.clear();
    gameServerPlayers_.clear();
    rooms_.clear();
}

// Has to be called regularly: it handles incoming messages, carries out kicks that are due and
// forgets rooms that nobody entered.
void LocalServer::Poll() {
    transport_.Poll();
    const double now = Now();
    for (auto it = kicks_.begin(); it != kicks_.end();) {
        if (it->first > now) {
            ++it;
            continue;
        }
        // The player may have left by himself during the delay; the lookup then finds nothing and
        // the kick is just removed.
        auto player = gameServerPlayers_.find(it->second);
        if (player != gameServerPlayers_.end()) connections_.at(player->second).peer->Disconnect();
        it = kicks_.erase(it);
    }
    // LeaveRoom removes a room when its last player goes, so an empty room found here has not been
    // entered yet. No connection points to it, and it can be deleted.
    std::erase_if(rooms_, [&](const RoomSlot& slot) {
        const bool forgotten = slot.room->IsEmpty() && now - slot.createdAt > settings_.emptyRoomSeconds;
        if (forgotten)
            Log::Info("server: room '{}' was never entered and is forgotten", slot.room->Data().Name);
        return forgotten;
    });
}

void LocalServer::OnConnectionRequest(ConnectionRequest& request) {
    std::string key;
    try {
        DataReader reader(request.Data());
        key = reader.GetStringClamped();
    } catch (const WireError&) {
    }
    if (key != settings_.gameKey) {
        Log::Warning("server: refused {}: wrong game key", request.EndPoint());
        request.Reject();
        return;
    }
    // This opens the connection alone. The client gets a role and a player id when his first
    // packet reaches Join.
    request.Accept();
}

void LocalServer::OnPeerConnected(const std::shared_ptr<TransportPeer>& peer) {
    // The new entry has to start with an unknown role, for that is how OnFrame recognises a first
    // packet.
    connections_[peer->Id()] = Connection{peer};
}

void LocalServer::OnPeerDisconnected(const std::shared_ptr<TransportPeer>& peer, const DisconnectInfo& info) {
    auto it = connections_.find(peer->Id());
    if (it == connections_.end()) return;
    Connection& c = it->second;
    if (c.role != Role::Unknown)
        Log::Info("server: player {} '{}' left the {} ({})", c.playerID, c.name,
                  c.role == Role::LoadBalancer ? "load balancer" : "game server",
                  DisconnectReasonName(info.reason));
    // The room is left while the tables are still whole, as Leave sends to the remaining players
    // through them. The leaver is off the room's list by then and is sent nothing.
    LeaveRoom(c);
    // The player id goes before the connection, because Send and Poll look up the connection with
    // at(), which would throw if an id led nowhere.
    if (c.role == Role::GameServer) gameServerPlayers_.erase(c.playerID);
    connections_.erase(it);
}

void LocalServer::OnNetworkError(std::string_view endPoint, NetworkError error) {
    Log::Warning("server: network error {} with {}", NetworkErrorName(error), endPoint);
}

// Asks the transport to disconnect; the connection's entry is cleared later, in
// OnPeerDisconnected, so c stays valid for the caller.
void LocalServer::Drop(Connection& c, const std::string& why) {
    Log::Warning("server: dropped {} (player {}): {}", c.peer->EndPoint(), c.playerID, why);
    c.peer->Disconnect();
}

void LocalServer::Send(Connection& c, const DataWriter& frame, DeliveryMethod method) {
    // Without a shared key the frame goes out plain. That covers clients that brought no key, and
    // the acceptance itself.
    if (c.sharedKey.empty()) return c.peer->Send(frame.Data(), method);
    // Enciphers into a new buffer and leaves the frame as it was. A room sends one frame to many
    // players, and each has his own key.
    const DataWriter sealed =
        NetworkUtils::EncryptData(frame.Data(), 0, static_cast<int32_t>(frame.Length()), c.sharedKey, 1);
    c.peer->Send(sealed.Data(), method);
}

// The way rooms send: player id to peer id to connection. An id that is no longer present is
// ignored.
void LocalServer::Send(uint64_t playerID, const DataWriter& frame, DeliveryMethod method) {
    auto it = gameServerPlayers_.find(playerID);
    if (it != gameServerPlayers_.end()) Send(connections_.at(it->second), frame, method);
}

void LocalServer::KickLater(uint64_t playerID) {
    // A second request for the same player neither adds a kick nor moves the first. With a delay
    // of one second, requests at 10.0 and 10.4 lead to one kick at 11.0.
    const bool pending =
        std::any_of(kicks_.begin(), kicks_.end(), [&](auto& k) { return k.second == playerID; });
    if (!pending) kicks_.emplace_back(Now() + settings_.kickDelaySeconds, playerID);
}

void LocalServer::OnReceive(const std::shared_ptr<TransportPeer>& peer, std::span<uint8_t> message,
                            DeliveryMethod) {
    auto it = connections_.find(peer->Id());
    // Messages still arriving from a peer that is being disconnected are ignored, for instance
    // after Drop.
    if (it == connections_.end() || peer->State() != PeerState::Connected) return;
    Connection& c = it->second;
    try {
        if (!c.sharedKey.empty()) {
            // A reader of its own looks at the head, so that the frame is still read from its
            // beginning afterwards.
            DataReader peek(message);
            uint32_t head = 0;
            if (!peek.TryGetUInt(head, true)) return Drop(c, "a datagram without head");
            // A frame that is already plain (the room request right behind the join) is read as it is.
            if (head != NetworkUtils::ClientHeadNumber)
                NetworkUtils::DecryptData(message, 0, static_cast<int32_t>(message.size()), c.sharedKey, 1);
        }
        NetworkUtils::Frame frame;
        // A wrong head ends the connection, whereas an exception while a packet is being read or
        // handled costs just that packet and the client stays.
        if (!NetworkUtils::ReadFrame(message, frame)) return Drop(c, "a wrong packet head");
        OnFrame(c, frame);
    } catch (const std::exception& e) {
        Log::Warning("server: dropped a malformed packet from player {}: {}", c.playerID, e.what());
    }
}

// Until Join has set a role, every frame is taken as the first packet.
void LocalServer::OnFrame(Connection& c, const NetworkUtils::Frame& frame) {
    if (c.role == Role::Unknown) return Join(c, frame);
    DataReader reader(frame.body);
    if (c.role == Role::LoadBalancer) return OnLoadBalancer(c, frame, reader);
    OnGameServer(c, frame, reader);
}

// Handles the first packet for both roles: it takes the name and ids, checks the protocol and the
// key, answers with the player id and then turns on encryption.
void LocalServer::Join(Connection& c, const NetworkUtils::Frame& frame) {
    DataReader reader(frame.body);
    std::optional<std::vector<uint8_t>> clientKey;
    uint16_t protocol = 0, version = 0;
    if (frame.type == ClientPacketType::JoinLoadBalancerPacket) {
        JoinLoadBalancerPacket join;
        join.Deserialize(reader);
        protocol = join.ProtocolVersion;
        version = join.GameNetworkVersion;
        c.name = join.PlayerName;
        c.friendID = join.FriendID;
        clientKey = join.ClientSidePublicKey;
        c.role = Role::LoadBalancer;
        // Each role has its own counter, so an id means something only together with the role.
        // Just the game server's ids go into gameServerPlayers_.
        c.playerID = nextLoadBalancerID_++;
    } else if (frame.type == ClientPacketType::JoinGameServerPacket) {
        JoinGameServerPacket join;
        join.Deserialize(reader);
        protocol = join.ProtocolVersion;
        version = join.GameNetworkVersion;
        c.name = join.PlayerName;
        c.friendID = join.FriendID;
        // An empty key counts as none, and the session then stays plain.
        if (!join.ClientSidePublicKey.empty()) clientKey = join.ClientSidePublicKey;
        c.role = Role::GameServer;
        c.playerID = nextGameServerID_++;
        // Entered before the checks below. If one of them refuses the client, OnPeerDisconnected
        // still removes this entry, since the role is already set.
        gameServerPlayers_[c.playerID] = c.peer->Id();
    } else {
        return Drop(c, "the first packet is " + ClientPacketTypeName(frame.type));
    }
    if (protocol != NetworkUtils::ProtocolVersion || version != 1)
        return Drop(c, "protocol " + std::to_string(protocol) + ", version " + std::to_string(version));
    // The length is checked before the key agreement; an empty key passes, as it means no
    // encryption.
    if (clientKey && !clientKey->empty() && clientKey->size() != Crypto::KeyBytes)
        return Drop(c, "a public key of " + std::to_string(clientKey->size()) + " bytes");
    c.guid = Guid::New();
    // Made anew for each join and not kept: once the shared key is worked out, nothing needs it.
    const auto privateKey = Crypto::CreateRandomPrivateKey();
    PlayerJoinAcceptedPacket accepted;
    accepted.PlayerID = c.playerID;
    accepted.UniqueGUID = c.guid;
    accepted.ServersidePublicKey = Crypto::PublicKey(privateKey);
    // Sent before sharedKey is set, because Send enciphers as soon as there is a key, and the
    // client needs the public key in this very message to work out the same one.
    Answer(c, ClientPacketType::PlayerJoinAcceptedPacket, accepted);
    // Everything after the acceptance is enciphered, when the client brought a key.
    if (clientKey && !clientKey->empty()) c.sharedKey = Crypto::SharedKey(privateKey, *clientKey);
    Log::Info("server: player {} '{}' joined the {} from {}", c.playerID, c.name,
              c.role == Role::LoadBalancer ? "load balancer" : "game server", c.peer->EndPoint());
}

// Answers questions about rooms and friends. Nobody enters a room here; the client gets a room
// record with the address and port for his second connection.
void LocalServer::OnLoadBalancer(Connection& c, const NetworkUtils::Frame& frame, DataReader& reader) {
    switch (frame.type) {
        case ClientPacketType::RequestRoomListPacket: {
            UpdateRoomsPacket list;
            // A room that was created but not yet entered is kept off the list, though it can
            // already be found by name or GUID.
            for (const auto& slot : rooms_)
                if (!slot.room->IsEmpty()) list.Rooms.push_back(slot.room->Record());
            return Answer(c, ClientPacketType::UpdateRoomsPacket, list);
        }
        case ClientPacketType::FriendListInfoRequestPacket: {
            FriendListInfoRequestPacket request;
            request.Deserialize(reader);
            FriendListInfoResponsePacket response;
            for (const auto& id : request.Friends) {
                // Each id asked for gets an entry in the same order; one that nobody here uses
                // stays without the online mark.
                FriendInfoPacket& info = response.Friends.emplace_back();
                info.FriendID = id;
                // A friend may have two connections, one per role. The search goes on after the
                // first match and stops at one that is in a room, so that the room is reported
                // whichever comes first.
                for (const auto& [peerID, other] : connections_) {
                    if (other.role == Role::Unknown || other.friendID != id) continue;
                    info.IsOnline = true;
                    info.PlayerName = other.name;
                    if (other.room) {
                        info.IsInRoom = true;
                        info.Room = other.room->Record();
                        break;
                    }
                }
            }
            return Answer(c, ClientPacketType::FriendListInfoResponsePacket, response);
        }
        case ClientPacketType::JoinOrCreateRoomPacket: {
            RoomData request;
            request.Deserialize(reader);
            GameRoom* room = FindRoomByName(request.Name);
            if (!room) {
                // The name is unknown, so the room is made at once and the answer is the same as
                // for an explicit creation. It has no players until someone enters through the
                // game server.
                GameRoom& created = CreateRoom(request.Name, request.MaxPlayers, request.Data);
                RoomCreatedPacket answer;
                answer.Room = created.Record();
                return Answer(c, ClientPacketType::RoomCreatedPacket, answer);
            }
            // Checked before the password, so a full room answers that it is full even to a wrong
            // password.
            if (room->IsFull())
                return Answer(c, ClientPacketType::RoomIsFullPacket, RoomIsFullPacket("Room is full"));
            // Joining by name must not pass a room's password by.
            if (UsesPassword(room->Data()) && PasswordOf(room->Data()) != PasswordOf(request))
                return Answer(c, ClientPacketType::RoomIsFullPacket, RoomIsFullPacket("Wrong password"));
            return Answer(c, ClientPacketType::GameServerFoundPacket, GameServerFoundPacket{room->Record()});
        }
        case ClientPacketType::CreateRoomRequestPacket: {
            CreateRoomRequestPacket request;
            request.Deserialize(reader);
            // Makes a new room even when the name is taken. FindRoomByName returns the older one
            // in that case, while the GUID tells them apart.
            GameRoom& created = CreateRoom(request.RoomName, request.MaxPlayers,
                                           request.Data.value_or(std::vector<KeyValueSetting>{}));
            RoomCreatedPacket answer;
            answer.Room = created.Record();
            return Answer(c, ClientPacketType::RoomCreatedPacket, answer);
        }
        case ClientPacketType::JoinRoomPacket: {
            RoomData request;
            request.Deserialize(reader);
            GameRoom* room = FindRoom(request.GUID);
            if (!room)
                return Answer(c, ClientPacketType::RoomNotFoundPacket, RoomNotFoundPacket("Room not found"));
            if (room->IsFull())
                return Answer(c, ClientPacketType::RoomIsFullPacket, RoomIsFullPacket("Room is full"));
            return Answer(c, ClientPacketType::GameServerFoundPacket, GameServerFoundPacket{room->Record()});
        }
        case ClientPacketType::FriendIDChangedPacket: {
            FriendIDChangedPacket p;
            p.Deserialize(reader);
            // Updates the connection alone, which is what friend requests search. The game server
            // side has to tell the room as well.
            c.friendID = p.FriendID;
            return;
        }
        case ClientPacketType::PlayerNameChangedPacket: {
            PlayerNameChangedPacket p;
            p.Deserialize(reader);
            c.name = p.PlayerName;
            return;
        }
        default:
            Log::Warning("server: the load balancer ignores {} from player {}",
                         ClientPacketTypeName(frame.type), c.playerID);
    }
}

void LocalServer::OnGameServer(Connection& c, const NetworkUtils::Frame& frame, DataReader& reader) {
    if (!c.room) {
        // Outside a room this is the one packet accepted; others are logged and ignored, and the
        // connection stays open.
        if (frame.type != ClientPacketType::JoinOrCreateRoomPacket) {
            Log::Warning("server: player {} sent {} before entering a room", c.playerID,
                         ClientPacketTypeName(frame.type));
            return;
        }
        RoomData request;
        request.Deserialize(reader);
        // Despite the packet's name nothing is created here: the room must already exist and is
        // found by its GUID, not by its name.
        GameRoom* room = FindRoom(request.GUID);
        if (!room)
            return Answer(c, ClientPacketType::RoomNotFoundPacket, RoomNotFoundPacket("Room not found"));
        // Asked again, because the load balancer reserves no place. Two clients may both be sent
        // to a room with one place left, and the second to arrive is refused here.
        if (room->IsFull())
            return Answer(c, ClientPacketType::RoomIsFullPacket, RoomIsFullPacket("Room is full"));
        // From now on frames go to the room, until LeaveRoom clears the pointer. The room answers
        // through Send with the player id, which Join has already entered in gameServerPlayers_.
        c.room = room;
        Log::Info("server: player {} '{}' entered room '{}'", c.playerID, c.name, room->Data().Name);
        room->Join(PlayerData{c.playerID, c.name, c.friendID});
        return;
    }
    switch (frame.type) {
        case ClientPacketType::GameDataPacket:
            // Passes the whole body and not the reader, since the room forwards calls just as they
            // came.
            return c.room->OnGamePacket(c.playerID, frame.body);
        case ClientPacketType::MasterClientSwitchRequestPacket: {
            MasterClientSwitchRequestPacket p;
            p.Deserialize(reader);
            return c.room->SwitchMaster(c.playerID, p.NewMasterClientPlayerID);
        }
        case ClientPacketType::RoomDataUpdatedPacket: {
            RoomData record;
            record.Deserialize(reader);
            return c.room->UpdateRecord(c.playerID, record);
        }
        case ClientPacketType::FriendIDChangedPacket: {
            FriendIDChangedPacket p;
            p.Deserialize(reader);
            c.friendID = p.FriendID;
            // The null pointer leaves the name unchanged; the room tells its players if the id is
            // a new one.
            return c.room->Rename(c.playerID, nullptr, &p.FriendID);
        }
        case ClientPacketType::PlayerNameChangedPacket: {
            PlayerNameChangedPacket p;
            p.Deserialize(reader);
            c.name = p.PlayerName;
            return c.room->Rename(c.playerID, &p.PlayerName, nullptr);
        }
        default:
            Log::Warning("server: the game server ignores {} from player {}",
                         ClientPacketTypeName(frame.type), c.playerID);
    }
}

// Does nothing when the connection is in no room, so it can be called for any connection that
// ends.
void LocalServer::LeaveRoom(Connection& c) {
    if (!c.room) return;
    GameRoom* room = c.room;
    // Cleared first, so that the connection keeps no pointer to a room that may be deleted below.
    c.room = nullptr;
    room->Leave(c.playerID);
    if (room->IsEmpty()) {
        // Logged before the removal, which deletes the room together with its name.
        Log::Info("server: room '{}' is empty and closes", room->Data().Name);
        RemoveRoom(room);
    }
}

// The pointer stays valid while other rooms come and go, as each room is allocated on its own and
// rooms_ holds just its owner.
GameRoom* LocalServer::FindRoom(const Guid& guid) {
    for (auto& slot : rooms_)
        if (slot.room->Data().GUID == guid) return slot.room.get();
    return nullptr;
}

GameRoom* LocalServer::FindRoomByName(const std::string& name) {
    for (auto& slot : rooms_)
        if (slot.room->Data().Name == name) return slot.room.get();
    return nullptr;
}

// Fills in the record that tells clients where to connect, and adds the room without any player.
GameRoom& LocalServer::CreateRoom(const std::string& name, uint8_t maxPlayers,
                                  std::vector<KeyValueSetting> data) {
    RoomData record;
    if (!settings_.advertisedAddress.empty())
        record.Address = settings_.advertisedAddress;
    else
        record.Address =
            settings_.address.empty() || settings_.address == "0.0.0.0" ? "127.0.0.1" : settings_.address;
    record.IPv4 = record.Address;
    // A port of 0 means that none was set for clients, and the port of the server itself is given.
    record.Port = settings_.advertisedPort != 0 ? settings_.advertisedPort : Port();
    record.Name = name;
    record.MaxPlayers = maxPlayers;
    record.Data = std::move(data);
    record.GUID = Guid::New();
    RoomOutput& output = *this;
    // The time stored here starts the wait after which Poll forgets the room if nobody enters.
    rooms_.push_back({std::make_unique<GameRoom>(record, output), Now()});
    Log::Info("server: room '{}' created for {} players", name, maxPlayers);
    return *rooms_.back().room;
}

// Deletes the room itself, so a pointer to it must not be used afterwards. Rooms are compared by
// address, which is unique even when names repeat.
void LocalServer::RemoveRoom(GameRoom* room) {
    std::erase_if(rooms_, [&](const RoomSlot& slot) { return slot.room.get() == room; });
}

}  // namespace vantrel
