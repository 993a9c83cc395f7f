/*
 * Adapts the load-balancer and game-server clients to the link interfaces through which the engine
 * drives its connections. Calls from the engine go down through the adapters to the clients;
 * reports come back through event functions and the latency overrides, which call the engine's
 * static functions. For game traffic, Poll lets the client work and then drains its decoded
 * packets, and Forward turns each into a room notice or a queued game packet. Install builds both
 * adapters and hands them over together. The friend ids are shared at namespace level under their
 * own lock.
 */
#include "game/network/NetworkClients.h"

#include "game/network/GameServerClient.h"
#include "game/network/LoadBalancerClient.h"
#include "game/network/ServerLinks.h"
#include "game/network/VDebug.h"
#include "game/network/VantrelNetworkBackground.h"

namespace vantrel::NetworkClients {
namespace {

using Engine = VantrelNetworkBackground;

// Seconds from 0001-01-01 to 1970-01-01.
constexpr double UnixEpochSeconds = 62'135'596'800.0;

// The functions look the engine's values up on each call instead of copying them now, so a key or
// flag set after Install still counts. Only the game-server client gets a sendingAllowed function;
// the load balancer's keeps its default, which lets it work while the engine's readDataEnabled is
// off.
ServerConnectionSettings Settings(bool gameServer) {
    ServerConnectionSettings settings;
    settings.gameKey = [] { return Engine::GameKey(); };
    settings.encryptionEnabled = [] { return Engine::encryptionEnabled.load(); };
    if (gameServer) settings.sendingAllowed = [] { return Engine::readDataEnabled.load(); };
    return settings;
}

// The peer's time counts seconds from 1970, while the result counts from year 1: a peer time of 10
// gives 62135596810. The result is 0 when there is no peer or the peer cannot give a time yet, so
// callers must treat 0 as unknown.
template <class Client>
double RemoteTime(const Client& client) {
    double seconds = 0;
    // The peer is held in a local for the whole calculation, so the null check and the call
    // concern the same object.
    auto peer = client.Connection();
    return peer && peer->RemoteUtcTime(seconds) ? seconds + UnixEpochSeconds : 0;
}

/// The load-balancer client, reporting its latency to the engine.
class EngineLoadBalancerClient final : public LoadBalancerClient {
public:
    using LoadBalancerClient::LoadBalancerClient;

private:
    // Replaces the base version that calls the latency event, so setting that event for this
    // client would have no effect. The same holds for the game-server client below.
    void OnLatency(int ms) override { Engine::OnLoadbalancerPingUpdate(ms); }
};

/// The game-server client, reporting its latency to the engine.
class EngineGameServerClient final : public GameServerClient {
public:
    using GameServerClient::GameServerClient;

private:
    void OnLatency(int ms) override { Engine::OnGameServerPingUpdate(ms); }
};

// The friend ids asked about; written on the main thread, read when the request is written.
std::mutex friendLock;
// Kept outside the adapter, so the friendIDs function needs no captured pointer; two adapters
// would share one list.
std::vector<std::string> friendIDs;

class LoadBalancerAdapter final : public LoadBalancerLink {
public:
    LoadBalancerAdapter() {
        LoadBalancerEvents events;
        events.connected = [] { Engine::OnLoadBalancerConnected(); };
        // The room list is cleared before the engine hears of the disconnection, so its handling
        // of the loss does not start with old rooms.
        events.disconnected = [] {
            Engine::ClearRoomList();
            Engine::OnLoadBalancerDisconnected();
        };
        events.roomList = [](const std::vector<RoomData>& rooms) { Engine::SetRoomList(rooms); };
        events.friendList = [](const std::vector<FriendInfoPacket>& friends) { Engine::UpdateFriendsInfo(friends); };
        events.gameServerFound = [](const RoomData& room) { Engine::ConnectToGS(room); };
        // Returns a copy made under the lock, so the request is built from a list that
        // RequestFriends cannot change midway.
        events.friendIDs = [] {
            std::lock_guard guard(friendLock);
            return friendIDs;
        };
        events.statisticsEnabled = [] { return Engine::networkStatisticsEnabled.load(); };
        // The events are moved into the client, so each one has to be set above this line; a later
        // change to the local would not reach it.
        client_ = std::make_unique<EngineLoadBalancerClient>(Settings(false), std::move(events));
    }
    bool IsConnected() const override { return client_->IsConnected(); }
    uint64_t PlayerID() const override { return client_->PlayerID(); }
    std::string UniqueGUID() const override { return client_->UniqueGUID().ToText(); }
    int Ping() const override { return client_->GetPing(); }
    double RemoteTime() const override { return NetworkClients::RemoteTime(*client_); }
    void SetPlayerName(const std::string& name) override { client_->SetPlayerName(name); }
    void SetFriendID(const std::string& id) override { client_->SetFriendID(id); }
    void SendData(DataWriter frame, bool reliable) override {
        // The engine's choice has two values: true sends ReliableOrdered, false sends Sequenced.
        client_->SendData(std::move(frame), reliable ? DeliveryMethod::ReliableOrdered : DeliveryMethod::Sequenced);
    }
    void Disconnect() override { client_->Disconnect(); }
    void SendStep() override { client_->RunWork(); }
    void Poll() override { client_->Poll(); }
    void Stop() override { client_->Stop(); }
    void Connect(const std::string& address, int port, const std::string&) override {
        // Name and friend id are set before connecting because the join packet is filled from them
        // as soon as the transport is up. The key argument is unused here: the settings take the
        // key from the engine.
        client_->SetPlayerName(Engine::PlayerName());
        client_->SetFriendID(Engine::FriendID());
        client_->CreateConnection(address, port);
    }
    void CreateRoom(const std::string& name, const std::vector<KeyValueSetting>& data, uint8_t maxPlayers) override {
        client_->CreateRoomRequest(name, data, maxPlayers);
    }
    void JoinRoom(const RoomData& room) override { client_->JoinRoomRequest(room); }
    void JoinOrCreateRoom(const RoomData& room) override { client_->JoinOrCreateRoomRequest(room); }
    void RequestRoomList() override { client_->RequestNewRoomList(); }
    void RequestFriends(const std::vector<std::string>& ids) override {
        {
            // The lock must be released before the request is made. RequestFriendListUpdate calls
            // the friendIDs function on this same thread, and that function takes friendLock
            // again, which would deadlock on a plain mutex.
            std::lock_guard guard(friendLock);
            friendIDs = ids;
        }
        client_->RequestFriendListUpdate();
    }

private:
    std::unique_ptr<EngineLoadBalancerClient> client_;
};

// Turns a decoded packet of the client into the engine's inbound entry, keeping arrival order.
void Forward(GamePacketContainer& entry) {
    using Kind = RoomNoticeContainer::Kind;
    // The pointer form of any_cast gives null instead of throwing when the object is not of the
    // expected type. Such an entry is dropped, and because the caller returns, it does not go on
    // as a game packet either.
    const auto notice = [&](auto* message, Kind kind) {
        if (message) Engine::AddRoomNotice({kind, *message});
    };
    // Room notices are told apart by the outer message type and leave the function here. Other
    // entries go on to the game packet switch below.
    switch (entry.messageType) {
        case ClientPacketType::OnMasterClientSwitchedPacket:
            return notice(std::any_cast<OnMasterClientSwitchedPacket>(&entry.packetObject), Kind::MasterClientSwitched);
        case ClientPacketType::OnPlayerConnectedPacket:
            return notice(std::any_cast<OnPlayerConnectedPacket>(&entry.packetObject), Kind::PlayerConnected);
        case ClientPacketType::OnPlayerDisconnectedPacket:
            return notice(std::any_cast<OnPlayerDisconnectedPacket>(&entry.packetObject), Kind::PlayerDisconnected);
        case ClientPacketType::UpdateRoomInfoPacket:
            return notice(std::any_cast<UpdateRoomInfoPacket>(&entry.packetObject), Kind::RoomInfo);
        default: break;
    }
    ReceivedGamePacket packet;
    packet.gamePacketType = entry.gamePacketType;
    // The argument serves only to name the type. If the entry holds something else, packetObject
    // keeps its initial state.
    const auto take = [&](auto type) {
        if (auto* p = std::any_cast<decltype(type)>(&entry.packetObject)) packet.packetObject = std::move(*p);
    };
    switch (entry.gamePacketType) {
        case GamePacketType::RPCPacket: take(RPCPacket{}); break;
        case GamePacketType::InstantiatePacket: take(InstantiatePacket{}); break;
        case GamePacketType::RegisterSyncViewPacket: take(RegisterSyncViewPacket{}); break;
        case GamePacketType::DestroyPacket: take(DestroyPacket{}); break;
        case GamePacketType::DestroyAllPacket: take(DestroyAllPacket{}); break;
        case GamePacketType::ClearPlayerPacket: take(ClearPlayerPacket{}); break;
        case GamePacketType::CustomDataPacket: take(CustomDataPacket{}); break;
        case GamePacketType::SceneIDPacket: take(SceneIDPacket{}); break;
        default: break;
    }
    // Reached for unknown types and mismatched objects too, so the reader of the queue must check
    // packetObject before using it.
    Engine::AddGamePacketToQueue(std::move(packet));
}

class GameServerAdapter final : public GameServerLink {
public:
    GameServerAdapter() {
        GameServerEvents events;
        // Fires before the client sends its join, whose sending depends on the engine's message
        // flow.
        events.transportConnected = [] { Engine::SetMessageFlow(true); };
        events.connected = [] { Engine::OnGameServerConnected(); };
        events.joinedRoom = [](const RoomMessage& message, bool created) { Engine::ApplyRoomAnswer(message, created); };
        events.roomNotFound = [] {
            // The new list comes from the load balancer, not from this connection, which the
            // client closes right after this event; without a load-balancer connection nothing is
            // requested.
            if (Engine::IsConnectedToLB()) Engine::RequestNewRoomList();
        };
        // Draining first keeps the order of events: what was received before the loss is queued
        // before the engine starts its disconnection work.
        events.disconnected = [this] {
            // Packets decoded before the loss are the engine's to drop, in their turn.
            Drain();
            Engine::GameServerDisconnectionWork();
        };
        client_ = std::make_unique<EngineGameServerClient>(Settings(true), std::move(events));
    }
    bool IsConnected() const override { return client_->IsConnected(); }
    // After ClearIdentity the id reads as 0 and the GUID as empty text, although the client still
    // holds its old ones. The next CreateConnection lifts this mask.
    uint64_t PlayerID() const override { return identityCleared_ ? 0 : client_->PlayerID(); }
    std::string UniqueGUID() const override { return identityCleared_ ? std::string() : client_->UniqueGUID().ToText(); }
    int Ping() const override { return client_->GetPing(); }
    double RemoteTime() const override { return NetworkClients::RemoteTime(*client_); }
    void SetPlayerName(const std::string& name) override { client_->SetPlayerName(name); }
    void SetFriendID(const std::string& id) override { client_->SetFriendID(id); }
    void SendData(DataWriter frame, bool reliable) override {
        client_->SendData(std::move(frame), reliable ? DeliveryMethod::ReliableOrdered : DeliveryMethod::Sequenced);
    }
    void Disconnect() override { client_->Disconnect(); }
    void SendStep() override { client_->RunWork(); }
    void Poll() override {
        // The client is polled first, so packets decoded by this call are forwarded in the same
        // step and do not wait for the next one.
        client_->Poll();
        Drain();
    }
    void Stop() override { client_->Stop(); }
    bool CreateConnection(const RoomData& room, const std::string&) override {
        identityCleared_ = false;
        client_->SetPlayerName(Engine::PlayerName());
        client_->SetFriendID(Engine::FriendID());
        return client_->CreateConnection(room);
    }
    void LeaveRoom() override { client_->LeaveRoom(); }
    void ClearIdentity() override { identityCleared_ = true; }

private:
    void Drain() {
        // Entries are forwarded one by one in the order the client returns them, which keeps
        // notices in place among the game packets.
        for (GamePacketContainer& entry : client_->TakeGamePackets()) Forward(entry);
    }
    std::unique_ptr<EngineGameServerClient> client_;
    // The client keeps the id of an ended connection until its next join is accepted.
    std::atomic<bool> identityCleared_{false};
};

}  // namespace

void Install() {
    // Both adapters are complete before SetLinks runs, so the engine never receives one link
    // without the other.
    Engine::SetLinks(std::make_shared<LoadBalancerAdapter>(), std::make_shared<GameServerAdapter>());
}

}  // namespace vantrel::NetworkClients
