#pragma once
// What the load-balancer and game-server clients share: one transport manager with at most one peer,
// a locked send queue drained by the network thread, the key agreement, the id and GUID that the server
// assigns, and the common part of receiving. State that the main thread and the network thread both
// touch is locked or atomic; the transport's callbacks run on the thread that calls Poll.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "base/Guid.h"
#include "game/network/wire/NetworkUtils.h"
#include "platform/transport/Transport.h"

namespace vantrel {

/// The engine state that a connection reads.
struct ServerConnectionSettings {
    std::function<std::string()> gameKey = [] { return std::string(); };
    std::function<bool()> encryptionEnabled = [] { return true; };
    /// Whether the queue may be sent now; the game server's is held while the message flow is paused.
    std::function<bool()> sendingAllowed = [] { return true; };
};

/// One client connection to a server; the clients add their handshake and dispatch.
class ServerConnection : public TransportListener {
public:
    /// `logName` is the bracketed prefix of every log line, as "GameServerClient".
    ServerConnection(std::string logName, bool gameServer, ServerConnectionSettings settings);
    ~ServerConnection() override;

    /// Connecting (the peer is outgoing) or connected.
    bool IsConnected() const;
    bool IsRunning() const;
    std::string PlayerName() const;
    /// Stores the name and, once accepted, tells the server.
    void SetPlayerName(const std::string& name);
    std::string FriendID() const;
    void SetFriendID(const std::string& id);
    std::string Address() const;
    int32_t Port() const { return port_.load(); }
    std::shared_ptr<TransportPeer> Connection() const;
    std::shared_ptr<TransportManager> Manager() const;
    uint64_t PlayerID() const { return playerID_.load(); }
    Guid UniqueGUID() const;
    bool HasSharedKey() const;
    bool HasClientSidePublicKey() const;
    bool HasClientSidePrivateKey() const;
    bool HasServersidePublicKey() const;
    /// Half the average round trip in milliseconds; 0 without a peer.
    int GetPing() const;
    /// The server's UTC clock as seconds since 0001-01-01; 0 before the first estimate.
    double RemoteTime() const;
    /// Forgets the id and GUID, once the engine has left the room.
    void ClearIdentity();

    /// Replaces the transport manager and connects; a new connection starts with id 0, the empty GUID
    /// and no keys. False when the set-up fails.
    bool CreateConnection(const std::string& address, int32_t port);
    /// Queues a framed datagram while connecting or connected; drops it otherwise.
    void SendData(DataWriter frame, DeliveryMethod method);
    template <class Type, class Packet>
    void SendData(Type type, const Packet& packet, DeliveryMethod method = DeliveryMethod::ReliableOrdered) {
        if (IsConnected()) SendData(NetworkUtils::WriteData(type, packet), method);
    }
    /// Enciphers when keyed and sends at once.
    void SendWithCRC(const DataWriter& frame, DeliveryMethod method);
    /// While connecting or connected, sends at once past the queue.
    void SendDataNow(const DataWriter& frame, DeliveryMethod method);
    /// Starts the current transport manager on that local port when it exists and is not running.
    void StartLoadBalancerClient(uint16_t port);
    /// Network thread: sends the queue, then delivers what the transport received.
    void RunWork();
    void Poll();
    /// Drops the queue and closes the connection with the disconnect message.
    void Disconnect();
    /// End of the engine: closes the connection and waits until the disconnect is sent.
    void Stop();

protected:
    /// After the transport connected and the keys were made: queue the join message.
    virtual void OnTransportConnected() = 0;
    /// The server accepted the player (and the shared key exists when encryption is on).
    virtual void OnAccepted() = 0;
    /// A frame other than the acceptance.
    virtual void Dispatch(ClientPacketType type, DataReader& body, DeliveryMethod method) = 0;
    /// Called once the connection's state has been reset, with the id and GUID it had.
    virtual void OnConnectionLost(uint64_t playerID, const Guid& guid) = 0;
    virtual void OnLatency(int) {}
    /// False for a type that closes the connection when it comes before the acceptance.
    virtual bool AcceptsBeforeJoin(ClientPacketType) const { return true; }

    std::vector<uint8_t> ClientSidePublicKey() const;
    const std::string& LogName() const { return logName_; }

private:
    void OnPeerConnected(const std::shared_ptr<TransportPeer>& peer) override;
    void OnPeerDisconnected(const std::shared_ptr<TransportPeer>& peer, const DisconnectInfo& info) override;
    void OnNetworkError(std::string_view endPoint, NetworkError error) override;
    void OnReceive(const std::shared_ptr<TransportPeer>& peer, std::span<uint8_t> message,
                   DeliveryMethod method) override;
    void OnLatencyUpdate(const std::shared_ptr<TransportPeer>& peer, int latencyMs) override;
    void OnConnectionRequest(ConnectionRequest& request) override;

    void Tick();
    void Accept(DataReader& body);
    void DoDisconnectionWork(const std::shared_ptr<TransportPeer>& peer);
    void ResetIdentity(bool keysOnly);

    const std::string logName_;
    const bool gameServer_;
    ServerConnectionSettings settings_;

    mutable std::mutex stateLock_;  // peer, manager, texts, GUID and keys
    std::shared_ptr<TransportPeer> connection_;
    std::shared_ptr<TransportManager> manager_;
    std::string playerName_, friendID_, address_;
    Guid uniqueGUID_;
    std::vector<uint8_t> clientPrivateKey_, clientPublicKey_, serverPublicKey_, sharedKey_;

    std::mutex sendLock_;
    std::vector<SendDataContainer> sendQueue_;

    std::atomic<int32_t> port_{0};
    std::atomic<uint64_t> playerID_{0};
    std::atomic<bool> isWorking_{false};
    std::atomic<bool> connectionCreateIsWorking_{false};
};

}  // namespace vantrel
