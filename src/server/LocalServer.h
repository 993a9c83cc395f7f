#pragma once
// The local stand-in for the real servers: a load balancer and a game server in one process, on one
// port, sharing one room table. No accounts, storage or game logic.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/Guid.h"
#include "game/network/wire/NetworkUtils.h"
#include "platform/transport/Transport.h"
#include "server/GameRoom.h"

namespace vantrel {

/// Plain settings of the server.
struct ServerSettings {
    /// The key that the game's network settings carry unless they say otherwise.
    static constexpr const char* DefaultGameKey = "vantrel-local";

    std::string address = "127.0.0.1";
    /// 0 picks a free port.
    uint16_t port = 7777;
    std::string gameKey = DefaultGameKey;
    /// Where the room records tell players to find the game server: empty gives the listening address
    /// (loopback when that is every interface), 0 the listening port. A relay or a forwarded port in
    /// front of the server names its own here.
    std::string advertisedAddress;
    uint16_t advertisedPort = 0;
    std::size_t maxConnections = 256;
    /// A room that nobody enters within this time is forgotten.
    double emptyRoomSeconds = 10;
    /// A kicked player keeps his connection this long, so that what was sent to him arrives first.
    double kickDelaySeconds = 1;
};

/// Load balancer and game server; every callback runs inside Poll, on the caller's thread.
class LocalServer : private TransportListener, private RoomOutput {
public:
    explicit LocalServer(ServerSettings settings);
    ~LocalServer() override;

    bool Start();
    uint16_t Port() const { return transport_.LocalPort(); }
    /// Handles what arrived and what is due.
    void Poll();
    /// Disconnects everyone and closes the socket.
    void Stop();

private:
    enum class Role { Unknown, LoadBalancer, GameServer };
    struct Connection {
        std::shared_ptr<TransportPeer> peer;
        Role role = Role::Unknown;
        uint64_t playerID = 0;
        Guid guid;
        std::vector<uint8_t> sharedKey;
        std::string name;
        std::string friendID;
        GameRoom* room = nullptr;
    };
    struct RoomSlot {
        std::unique_ptr<GameRoom> room;
        double createdAt = 0;
    };

    void OnPeerConnected(const std::shared_ptr<TransportPeer>& peer) override;
    void OnPeerDisconnected(const std::shared_ptr<TransportPeer>& peer, const DisconnectInfo& info) override;
    void OnNetworkError(std::string_view endPoint, NetworkError error) override;
    void OnReceive(const std::shared_ptr<TransportPeer>& peer, std::span<uint8_t> message,
                   DeliveryMethod method) override;
    void OnLatencyUpdate(const std::shared_ptr<TransportPeer>&, int) override {}
    void OnConnectionRequest(ConnectionRequest& request) override;

    void Send(uint64_t playerID, const DataWriter& frame, DeliveryMethod method) override;
    void KickLater(uint64_t playerID) override;

    void Send(Connection& connection, const DataWriter& frame,
              DeliveryMethod method = DeliveryMethod::ReliableOrdered);
    template <class Packet>
    void Answer(Connection& connection, ClientPacketType type, const Packet& packet) {
        Send(connection, NetworkUtils::WriteData(type, packet));
    }
    void Drop(Connection& connection, const std::string& why);
    void OnFrame(Connection& connection, const NetworkUtils::Frame& frame);
    void Join(Connection& connection, const NetworkUtils::Frame& frame);
    void OnLoadBalancer(Connection& connection, const NetworkUtils::Frame& frame, DataReader& reader);
    void OnGameServer(Connection& connection, const NetworkUtils::Frame& frame, DataReader& reader);
    void LeaveRoom(Connection& connection);

    GameRoom* FindRoom(const Guid& guid);
    GameRoom* FindRoomByName(const std::string& name);
    GameRoom& CreateRoom(const std::string& name, uint8_t maxPlayers, std::vector<KeyValueSetting> settings);
    void RemoveRoom(GameRoom* room);

    ServerSettings settings_;
    TransportManager transport_;
    std::unordered_map<uint64_t, Connection> connections_;
    std::unordered_map<uint64_t, uint64_t> gameServerPlayers_;
    std::vector<RoomSlot> rooms_;
    std::vector<std::pair<double, uint64_t>> kicks_;
    uint64_t nextLoadBalancerID_ = 1;
    uint64_t nextGameServerID_ = 1;
};

}  // namespace vantrel
