/*
 * Implements the engine's two server links directly over the real clients and offers a factory
 * function for each. ForwardingLink holds the client and passes the common calls through; the two
 * derived classes add their own requests and wire the client's events to the engine's static
 * functions. The connection key takes a detour: connecting stores it in the KeyHolder, and the
 * client's gameKey setting reads it from there. The key and the friend ids have a lock each, as
 * they may be written on one thread and read on another.
 */
#include "game/network/NetworkLinks.h"

#include <mutex>

#include "game/network/GameServerClient.h"
#include "game/network/LoadBalancerClient.h"
#include "game/network/ServerLinks.h"
#include "game/network/VantrelNetworkBackground.h"

namespace vantrel {
namespace {

using Engine = VantrelNetworkBackground;

// Reduces the engine's yes or no to a delivery method, in one place for both links.
DeliveryMethod Delivery(bool reliable) {
    return reliable ? DeliveryMethod::ReliableOrdered : DeliveryMethod::Sequenced;
}

/// The connection key, set when connecting and read by the transport set-up.
struct KeyHolder {
    mutable std::mutex lock;
    std::string key;
    void Set(const std::string& value) {
        std::lock_guard guard(lock);
        key = value;
    }
    // Returns a copy, so the reader keeps a whole key even if Set replaces it a moment later.
    std::string Get() const {
        std::lock_guard guard(lock);
        return key;
    }
};

/// What both links pass straight to their client; the key is read by the client's transport set-up.
template <class Link, class Client>
class ForwardingLink : public Link {
public:
    // A template because the settings and events differ per client; both are moved on, so the
    // derived class can build them in place as temporaries.
    template <class Settings, class Events>
    ForwardingLink(Settings settings, Events events) : client_(std::move(settings), std::move(events)) {}

    bool IsConnected() const override { return client_.IsConnected(); }
    uint64_t PlayerID() const override { return client_.PlayerID(); }
    std::string UniqueGUID() const override { return client_.UniqueGUID().ToText(); }
    int Ping() const override { return client_.GetPing(); }
    double RemoteTime() const override { return client_.RemoteTime(); }
    void SetPlayerName(const std::string& name) override { client_.SetPlayerName(name); }
    void SetFriendID(const std::string& id) override { client_.SetFriendID(id); }
    void SendData(DataWriter frame, bool reliable) override {
        client_.SendData(std::move(frame), Delivery(reliable));
    }
    void Disconnect() override { client_.Disconnect(); }
    void SendStep() override { client_.RunWork(); }
    void Poll() override { client_.Poll(); }
    void Stop() override { client_.Stop(); }

protected:
    KeyHolder key_;  // before the client, whose settings read it
    // Members are destroyed in reverse order, so the client goes before the key that its settings
    // read. Swapping the two would let the client outlive the key.
    Client client_;
};

/// The engine's load-balancer link over the real client.
class LoadBalancerConnection final : public ForwardingLink<LoadBalancerLink, LoadBalancerClient> {
public:
    // The functions that capture this are created before the base and the members exist. They only
    // store the pointer here; key_ and friendIDs_ must not be read through them until construction
    // has finished.
    LoadBalancerConnection()
        : ForwardingLink(
              ServerConnectionSettings{.gameKey = [this] { return key_.Get(); },
                                       .encryptionEnabled = [] { return Engine::encryptionEnabled.load(); }},
              LoadBalancerEvents{
                  .connected = [] { Engine::OnLoadBalancerConnected(); },
                  .disconnected = [] { Engine::OnLoadBalancerDisconnected(); },
                  .roomListCleared = [] { Engine::ClearRoomList(); },
                  .latency = [](int ms) { Engine::OnLoadbalancerPingUpdate(ms); },
                  .roomList = [](const std::vector<RoomData>& rooms) { Engine::SetRoomList(rooms); },
                  .friendList = [](const std::vector<FriendInfoPacket>& f) { Engine::UpdateFriendsInfo(f); },
                  .gameServerFound = [](const RoomData& room) { Engine::ConnectToGS(room); },
                  .friendIDs = [this] { return FriendIDs(); },
                  .statisticsEnabled = [] { return Engine::networkStatisticsEnabled.load(); },
              }) {}

    void Connect(const std::string& address, int port, const std::string& key) override {
        // The key goes in first because the client asks for it while setting up the transport;
        // after the call it could be too late, and the old key would be used. Name and friend id
        // are not taken from the engine here, so they must have been set through SetPlayerName and
        // SetFriendID beforehand.
        key_.Set(key);
        client_.CreateConnection(address, port);
    }
    void CreateRoom(const std::string& name, const std::vector<KeyValueSetting>& data,
                    uint8_t maxPlayers) override {
        client_.CreateRoomRequest(name, data, maxPlayers);
    }
    void JoinRoom(const RoomData& room) override { client_.JoinRoomRequest(room); }
    void JoinOrCreateRoom(const RoomData& room) override { client_.JoinOrCreateRoomRequest(room); }
    void RequestRoomList() override { client_.RequestNewRoomList(); }
    void RequestFriends(const std::vector<std::string>& friendIDs) override {
        {
            // The ids are stored and the lock released before the request, since the client calls
            // FriendIDs on this same thread while building it. Holding the lock across that call
            // would deadlock.
            std::lock_guard guard(friendsLock_);
            friendIDs_ = friendIDs;
        }
        client_.RequestFriendListUpdate();
    }

private:
    std::vector<std::string> FriendIDs() const {
        // The copy is finished before the guard goes out of scope, so the request never works on a
        // list that is being replaced.
        std::lock_guard guard(friendsLock_);
        return friendIDs_;
    }

    mutable std::mutex friendsLock_;
    std::vector<std::string> friendIDs_;
};

/// The engine's game-server link over the real client.
class GameServerConnection final : public ForwardingLink<GameServerLink, GameServerClient> {
public:
    GameServerConnection()
        : ForwardingLink(
              ServerConnectionSettings{.gameKey = [this] { return key_.Get(); },
                                       .encryptionEnabled = [] { return Engine::encryptionEnabled.load(); },
                                       .sendingAllowed = [] { return Engine::readDataEnabled.load(); }},
              GameServerEvents{
                  .transportConnected =
                      [] {
                          // The sendingAllowed setting above reads this flag, and the client sends
                          // its join right after this event, so the flag has to be true by then.
                          Engine::readDataEnabled = true;
                          Engine::sendDataEnabled = true;
                      },
                  .connected = [] { Engine::OnGameServerConnected(); },
                  .joinedRoom = [](const RoomMessage& m,
                                   bool created) { Engine::ApplyRoomAnswer(m, created); },
                  .roomNotFound =
                      [] {
                          // The link is held in a local shared pointer, so it stays alive through
                          // the checks even if the engine swaps its links meanwhile. The list is
                          // requested only when the load balancer is connected and reports a
                          // player id other than 0; otherwise nothing happens.
                          auto lb = Engine::LoadBalancer();
                          if (lb && lb->IsConnected() && lb->PlayerID() != 0) lb->RequestRoomList();
                      },
                  .disconnected = [] { Engine::GameServerDisconnectionWork(); },
                  .gamePacket = [](GamePacketContainer p) { Engine::AddGamePacketToQueue(std::move(p)); },
                  .roomNotice = [](RoomNoticeContainer n) { Engine::AddRoomNotice(std::move(n)); },
                  .latency = [](int ms) { Engine::OnGameServerPingUpdate(ms); },
              }) {}

    bool CreateConnection(const RoomData& room, const std::string& key) override {
        // Stored even when the client then refuses to connect, so after a false result the new key
        // is the one that the next set-up reads.
        key_.Set(key);
        return client_.CreateConnection(room);
    }
    void LeaveRoom() override { client_.LeaveRoom(); }
    void ClearIdentity() override { client_.ClearIdentity(); }
};

}  // namespace

// Each call makes a separate link with its own client, key and friend ids, and the caller owns it.
// No connection is requested until Connect is called.
std::shared_ptr<LoadBalancerLink> MakeLoadBalancerLink() {
    return std::make_shared<LoadBalancerConnection>();
}
// As above, a new link for each call; its client stays idle until CreateConnection names a room.
std::shared_ptr<GameServerLink> MakeGameServerLink() {
    return std::make_shared<GameServerConnection>();
}

}  // namespace vantrel
