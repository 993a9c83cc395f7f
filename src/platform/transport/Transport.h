#pragma once
// A reliable-UDP transport: connections with connect data of any length, whole messages that are either
// reliable and ordered or sequenced, a disconnect that carries data, ping and an estimate of the peer's
// UTC clock. Every listener callback runs inside Poll, on the polling thread; the manager's own lock is
// never held while a callback runs, so a callback may send, disconnect or start another manager.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

enum class DeliveryMethod : uint8_t {
    ReliableOrdered = 0,
    /// May be lost; never delivered older after newer, and never ahead of an earlier reliable message.
    Sequenced = 1,
};

/// Flags of a peer's state; a peer is in exactly one of them.
enum class PeerState : uint8_t { Outgoing = 2, Connected = 4, ShutdownRequested = 8, Disconnected = 16 };

enum class DisconnectReason : uint8_t {
    ConnectionFailed,
    Timeout,
    HostUnreachable,
    RemoteConnectionClose,
    DisconnectPeerCalled,
    ConnectionRejected,
};

enum class NetworkError : uint8_t { HostNotFound, NoFreePeer, SocketFailure };

std::string_view DeliveryMethodName(DeliveryMethod method);
std::string_view PeerStateName(PeerState state);
std::string_view DisconnectReasonName(DisconnectReason reason);
std::string_view NetworkErrorName(NetworkError error);

/// Unix time in seconds, from the system clock.
double UtcNowSeconds();

struct TransportCore;

/// One connection of a manager; handles stay valid (and inert) after the connection or manager ends.
class TransportPeer : public std::enable_shared_from_this<TransportPeer> {
public:
    TransportPeer(std::shared_ptr<TransportCore> core, uint64_t id, std::string endPoint, PeerState state);
    TransportPeer(const TransportPeer&) = delete;
    TransportPeer& operator=(const TransportPeer&) = delete;

    uint64_t Id() const { return id_; }
    PeerState State() const;
    /// "address:port" of the other side.
    const std::string& EndPoint() const { return endPoint_; }
    /// Messages sent while the connect is in progress are kept and go out once it is accepted.
    void Send(std::span<const uint8_t> message, DeliveryMethod method);
    /// Sends what is queued, then the data; "Disconnected" fires locally at the next poll.
    void Disconnect(std::span<const uint8_t> data = {});
    /// Half the average round trip, in milliseconds.
    int Ping() const;
    /// The peer's UTC clock as Unix seconds, estimated from time samples; false before the first sample.
    bool RemoteUtcTime(double& seconds) const;

private:
    friend struct TransportCore;
    friend class TransportManager;
    friend class ConnectionRequest;

    std::shared_ptr<TransportCore> core_;
    const uint64_t id_;
    const std::string endPoint_;
    // Everything below is guarded by the core's lock.
    PeerState state_;
    void* link_ = nullptr;
    bool accepted_ = false;
    bool requested_ = false;
    bool rejected_ = false;
    bool closedLocally_ = false;
    bool transportConnected_ = false;
    bool visible_ = true;
    bool disconnectQueued_ = false;
    bool disconnectFired_ = false;
    double deadline_ = 0;
    /// When the last datagram came from the other side, and the transport's byte count then.
    double lastHeard_ = 0;
    uint32_t heardBytes_ = 0;
    double nextSample_ = 0;
    double bestRtt_ = 1e9;
    double bestRttAt_ = 0;
    double clockOffset_ = 0;
    bool hasClock_ = false;
    int lastPing_ = 0;
    std::vector<uint8_t> connectData_;
    std::vector<uint8_t> closeData_;
    std::vector<std::pair<std::vector<uint8_t>, DeliveryMethod>> pending_;
};

/// An incoming connect, shown to the listener, which accepts or rejects it inside the callback.
class ConnectionRequest {
public:
    ConnectionRequest(std::shared_ptr<TransportPeer> peer, std::vector<uint8_t> data);
    std::span<const uint8_t> Data() const { return data_; }
    const std::string& EndPoint() const { return peer_->EndPoint(); }
    std::shared_ptr<TransportPeer> Accept();
    /// The data reaches the connecting side with its "Disconnected" (reason ConnectionRejected).
    void Reject(std::span<const uint8_t> data = {});
    bool Accepted() const { return accepted_; }
    bool Answered() const { return answered_; }

private:
    std::shared_ptr<TransportPeer> peer_;
    std::vector<uint8_t> data_;
    bool answered_ = false;
    bool accepted_ = false;
};

/// What the other side sent with its disconnect, and why the connection ended.
struct DisconnectInfo {
    DisconnectReason reason = DisconnectReason::ConnectionFailed;
    std::span<const uint8_t> data;
};

/// Receives a manager's events, always inside its Poll.
class TransportListener {
public:
    virtual ~TransportListener() = default;
    virtual void OnPeerConnected(const std::shared_ptr<TransportPeer>& peer) = 0;
    /// Exactly once per peer, also for a failed or rejected connect and a local disconnect.
    virtual void OnPeerDisconnected(const std::shared_ptr<TransportPeer>& peer,
                                    const DisconnectInfo& info) = 0;
    virtual void OnNetworkError(std::string_view endPoint, NetworkError error) = 0;
    /// The bytes may be changed in place; they live until the callback returns.
    virtual void OnReceive(const std::shared_ptr<TransportPeer>& peer, std::span<uint8_t> message,
                           DeliveryMethod method) = 0;
    /// About once a second per connected peer.
    virtual void OnLatencyUpdate(const std::shared_ptr<TransportPeer>& peer, int latencyMs) = 0;
    /// Unanswered requests are rejected.
    virtual void OnConnectionRequest(ConnectionRequest& request) = 0;
};

/// Plain settings of a manager.
struct TransportSettings {
    std::size_t maxPeers = 1;
    /// A connect that is not accepted in this time fails.
    double connectTimeoutSeconds = 5;
    /// A connection silent for this long times out.
    double silenceTimeoutSeconds = 10;
    std::size_t maxMessageBytes = 8u << 20;
    std::size_t maxWaitingBytes = 16u << 20;
};

/// One socket with its peers, serviced by its own 1 ms thread; events wait for Poll.
class TransportManager {
public:
    explicit TransportManager(TransportListener& listener, TransportSettings settings = {});
    ~TransportManager();
    TransportManager(const TransportManager&) = delete;
    TransportManager& operator=(const TransportManager&) = delete;

    /// Port 0 picks a free one; an empty address binds every interface.
    bool Start(uint16_t port = 0, const std::string& bindAddress = "");
    bool IsRunning() const;
    uint16_t LocalPort() const;
    /// Returns at once with a peer in state Outgoing; a failure surfaces as "Disconnected" at the next poll.
    std::shared_ptr<TransportPeer> Connect(const std::string& host, uint16_t port,
                                           std::span<const uint8_t> connectData);
    /// Delivers the events that arrived since the last call.
    void Poll();
    void DisconnectAll(std::span<const uint8_t> data = {});
    /// Disconnects every peer, waits briefly for the disconnects to be sent, and closes the socket.
    void Stop();

private:
    TransportListener& listener_;
    std::shared_ptr<TransportCore> core_;
};

}  // namespace vantrel
