/*
 * Runs message connections over ENet with one service thread and a listener that is called from
 * Poll. The worker services the host under the core's lock, turns ENet events and timers into
 * queued Event records, and Poll swaps that queue out and calls the listener with the lock
 * released. An outgoing link first connects in ENet, then sends a request and becomes usable when
 * the other side's acceptance arrives; messages sent earlier wait in the peer. Peers, requests and
 * the manager share one TransportCore, whose mutex is not recursive, so the methods ending in
 * Locked expect the caller to hold it already.
 */
#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>
#include <unordered_set>

#include "base/Log.h"
#include "platform/transport/Crc32c.h"
#include "platform/transport/Transport.h"

namespace vantrel {
namespace {

// The transport's connect carries only an integer: this one marks our own peers. Everything else about a
// connection travels as control messages on channel 0, in order with the data, so that the acceptance
// always comes before the first message and a disconnect's data before the disconnect.
constexpr enet_uint32 kConnectMagic = 0x56544E31;
// Travels as the data of an ENet disconnect. OnDisconnect compares against it to tell a deliberate
// close from a link that merely stopped.
constexpr enet_uint32 kGoodbyeMarker = 0x56544E32;
constexpr enet_uint8 kDataChannel = 0;
constexpr enet_uint8 kClockChannel = 1;
constexpr std::size_t kChannels = 2;
// Counts the kind byte too: a sequenced payload of 999 bytes makes 1000 and goes out without the
// fragment flag, one of 1000 bytes makes 1001 and gets it.
constexpr std::size_t kSingleDatagramBytes = 1000;

// The first byte of each packet, written by SendLocked and read by OnReceive. The numbers are the
// wire format, so both ends must agree on them.
enum Control : uint8_t {
    kReliable = 0,
    kSequenced = 1,
    kRequest = 2,
    kAccept = 3,
    kReject = 4,
    kGoodbye = 5,
    kClockAsk = 6,
    kClockAnswer = 7,
};

// Seconds on the monotonic clock, for deadlines, silence and round trips. The value means nothing
// on another machine, which is why the clock exchange only echoes it back.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// ENet hands over an outgoing datagram in several buffers but an incoming one as a single buffer,
// so the running value is carried from buffer to buffer to make both sides compute the same
// checksum.
enet_uint32 ChecksumCallback(const ENetBuffer* buffers, size_t count) {
    uint32_t crc = 0;
    for (size_t i = 0; i < count; ++i)
        crc = Crc32c({static_cast<const uint8_t*>(buffers[i].data), buffers[i].dataLength}, crc);
    return crc;
}

std::string EndPointOf(const ENetAddress& address) {
    char ip[64] = {};
    if (enet_address_get_host_ip(&address, ip, sizeof ip) != 0) std::strcpy(ip, "?");
    return std::string(ip) + ":" + std::to_string(address.port);
}

// The static local runs the library's start-up once, even with several threads calling, and keeps
// the result: a failed start is not tried again.
bool InitialiseOnce() {
    static const bool ok = enet_initialize() == 0;
    return ok;
}

struct PacketFree {
    void operator()(ENetPacket* packet) const { enet_packet_destroy(packet); }
};
using PacketPtr = std::unique_ptr<ENetPacket, PacketFree>;

enum class EventType { Connected, Disconnected, Receive, Request, Latency, Error };

// Which fields count depends on the type: Receive uses packet and method, Disconnected uses reason
// and data, Request uses data, Latency uses latency. Error has no peer and carries error and
// endPoint instead.
struct Event {
    EventType type;
    std::shared_ptr<TransportPeer> peer;
    PacketPtr packet;
    DeliveryMethod method = DeliveryMethod::ReliableOrdered;
    DisconnectReason reason = DisconnectReason::ConnectionFailed;
    std::vector<uint8_t> data;
    int latency = 0;
    NetworkError error = NetworkError::SocketFailure;
    std::string endPoint;
};

}  // namespace

std::string_view DeliveryMethodName(DeliveryMethod method) {
    return method == DeliveryMethod::Sequenced ? "Sequenced" : "ReliableOrdered";
}

// A value outside the enumeration falls out of the switch and gives "Unknown", as in the other
// switches below.
std::string_view PeerStateName(PeerState state) {
    switch (state) {
        case PeerState::Outgoing:
            return "Outgoing";
        case PeerState::Connected:
            return "Connected";
        case PeerState::ShutdownRequested:
            return "ShutdownRequested";
        case PeerState::Disconnected:
            return "Disconnected";
    }
    return "Unknown";
}

std::string_view DisconnectReasonName(DisconnectReason reason) {
    switch (reason) {
        case DisconnectReason::ConnectionFailed:
            return "ConnectionFailed";
        case DisconnectReason::Timeout:
            return "Timeout";
        case DisconnectReason::HostUnreachable:
            return "HostUnreachable";
        case DisconnectReason::RemoteConnectionClose:
            return "RemoteConnectionClose";
        case DisconnectReason::DisconnectPeerCalled:
            return "DisconnectPeerCalled";
        case DisconnectReason::ConnectionRejected:
            return "ConnectionRejected";
    }
    return "Unknown";
}

std::string_view NetworkErrorName(NetworkError error) {
    switch (error) {
        case NetworkError::HostNotFound:
            return "HostNotFound";
        case NetworkError::NoFreePeer:
            return "NoFreePeer";
        case NetworkError::SocketFailure:
            return "SocketFailure";
    }
    return "Unknown";
}

// Wall-clock seconds, which can jump when the system time is set; use SteadySeconds to measure
// durations.
double UtcNowSeconds() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

/// The state shared by a manager, its service thread and its peers; every field is guarded by `lock`.
struct TransportCore : std::enable_shared_from_this<TransportCore> {
    mutable std::mutex lock;
    TransportSettings settings;
    ENetHost* host = nullptr;
    std::deque<Event> events;
    // Owns the peers that have an ENet link. The link's data field holds only a raw pointer, so a
    // peer must stay in this set for as long as that pointer is set.
    std::unordered_set<std::shared_ptr<TransportPeer>> linked;
    // The peers the game knows of: its own outgoing ones and incoming ones it accepted. An
    // incoming peer whose request is unanswered is in linked but not here.
    std::vector<std::shared_ptr<TransportPeer>> visible;
    std::thread worker;
    // Atomic because the loop test in Run and IsRunning read it without taking the lock.
    std::atomic<bool> running{false};
    uint16_t localPort = 0;
    uint64_t nextId = 1;
    uint64_t failedServices = 0;

    static ENetPeer* LinkOf(const TransportPeer& peer) { return static_cast<ENetPeer*>(peer.link_); }

    void Link(const std::shared_ptr<TransportPeer>& peer, ENetPeer* link) {
        peer->link_ = link;
        link->data = peer.get();
        linked.insert(peer);
        // A link ends when the other side falls silent (see Periodic), not when one reliable message
        // has been lost a few times in a row while everything else still arrives: the transport's own
        // limit counts from that message's last try, whose wait doubles with each loss, so on a lossy
        // link the streak that ends it comes sooner or later. Its limit stays, far off, as a backstop.
        const double backstop = settings.silenceTimeoutSeconds + 60;
        // The last two arguments are milliseconds: a silence timeout of 10 seconds gives a minimum
        // of 10000 and a maximum of 70000.
        enet_peer_timeout(link, 1u << 12, static_cast<enet_uint32>(settings.silenceTimeoutSeconds * 1000),
                          static_cast<enet_uint32>(backstop * 1000));
    }

    /// Only once the transport has connected: a command queued before that spoils the connect.
    static void ConfigureThrottle(ENetPeer* link) {
        // A throttle that slows down drops unreliable messages after a hitch and never recovers quickly.
        enet_peer_throttle_configure(link, ENET_PEER_PACKET_THROTTLE_INTERVAL,
                                     ENET_PEER_PACKET_THROTTLE_ACCELERATION, 0);
    }

    void Unlink(TransportPeer& peer) {
        if (ENetPeer* link = LinkOf(peer)) {
            // Saved while the link is still at hand, so that Ping keeps answering after the link
            // is gone.
            peer.lastPing_ = static_cast<int>(link->roundTripTime / 2);
            // ENet reuses its peer slots. A pointer left here would make OnConnect take a later
            // incoming connection in this slot for one of our own outgoing ones.
            link->data = nullptr;
        }
        peer.link_ = nullptr;
        // Comes last because the set may hold the last reference. Callers that use the peer
        // afterwards keep their own shared pointer.
        linked.erase(peer.shared_from_this());
    }

    // Puts the kind byte in front of the payload and queues the packet; it leaves with the next
    // service or flush of the host. Without a link the message is dropped silently.
    void SendLocked(TransportPeer& peer, uint8_t kind, std::span<const uint8_t> payload,
                    DeliveryMethod method, enet_uint8 channel = kDataChannel) {
        ENetPeer* link = LinkOf(peer);
        if (!link) return;
        enet_uint32 flags = ENET_PACKET_FLAG_RELIABLE;
        // Without the fragment flag ENet would send an unreliable packet larger than the MTU as
        // reliable fragments.
        if (method == DeliveryMethod::Sequenced)
            flags = payload.size() + 1 > kSingleDatagramBytes ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : 0;
        // Overrides the choice above: a clock sample is worthless when late, so it is neither
        // resent nor held back for order.
        if (channel == kClockChannel) flags = ENET_PACKET_FLAG_UNSEQUENCED;
        ENetPacket* packet = enet_packet_create(nullptr, payload.size() + 1, flags);
        if (!packet) return;
        packet->data[0] = kind;
        if (!payload.empty()) std::memcpy(packet->data + 1, payload.data(), payload.size());
        // ENet owns the packet once the send succeeds; after a failure it is still ours and must
        // be destroyed here.
        if (enet_peer_send(link, channel, packet) < 0) {
            Log::Warning("Transport: a message of {} bytes to {} could not be sent", payload.size(),
                         peer.EndPoint());
            enet_packet_destroy(packet);
        }
    }

    void PushDisconnected(const std::shared_ptr<TransportPeer>& peer, DisconnectReason reason,
                          std::vector<uint8_t> data = {}) {
        // A peer gets one Disconnected event, and the first reason queued wins, for example when
        // the game disconnects a peer whose timeout is already waiting for Poll.
        if (peer->disconnectQueued_) return;
        peer->disconnectQueued_ = true;
        Event e{EventType::Disconnected, peer};
        e.reason = reason;
        e.data = std::move(data);
        events.push_back(std::move(e));
    }

    // Closes from this side without telling the game; callers queue the Disconnected event
    // themselves where one is due. From here on OnReceive drops the peer's messages and Ended
    // stays quiet for it.
    void CloseLocked(const std::shared_ptr<TransportPeer>& peer, std::span<const uint8_t> data) {
        peer->closedLocally_ = true;
        peer->pending_.clear();
        ENetPeer* link = LinkOf(*peer);
        if (!link) return;
        if (peer->transportConnected_) {
            // The goodbye must be queued before the disconnect, because ENet refuses sends on a
            // link that is no longer in the connected state. The delayed disconnect then lets
            // queued data go out first.
            SendLocked(*peer, kGoodbye, data, DeliveryMethod::ReliableOrdered);
            enet_peer_disconnect_later(link, kGoodbyeMarker);
        } else {
            enet_peer_disconnect(link, kGoodbyeMarker);
        }
        // Disconnecting a link that is still connecting resets it at once and raises no ENet
        // event, so OnDisconnect would not run and the peer has to be unlinked here.
        if (link->state == ENET_PEER_STATE_DISCONNECTED) Unlink(*peer);
    }

    void OnConnect(const ENetEvent& ev) {
        // Connect stored the peer in the slot, so a set pointer means our own outgoing link; an
        // incoming one arrives with none.
        if (auto* own = static_cast<TransportPeer*>(ev.peer->data)) {
            own->transportConnected_ = true;
            own->lastHeard_ = SteadySeconds();
            ConfigureThrottle(ev.peer);
            SendLocked(*own, kRequest, own->connectData_, DeliveryMethod::ReliableOrdered);
            return;
        }
        if (ev.data != kConnectMagic) {
            // The slot gets no peer, so OnReceive and OnDisconnect ignore whatever still comes
            // from this connection.
            enet_peer_disconnect(ev.peer, 0);
            return;
        }
        auto peer = std::make_shared<TransportPeer>(shared_from_this(), nextId++,
                                                    EndPointOf(ev.peer->address), PeerState::Outgoing);
        // Hidden from the game until Accept. If the link ends before that, Ended reports nothing.
        peer->visible_ = false;
        peer->transportConnected_ = true;
        // Limits how long the other side may stay connected without sending its request. Once the
        // request is in, Periodic no longer applies the deadline.
        peer->deadline_ = SteadySeconds() + settings.connectTimeoutSeconds;
        peer->lastHeard_ = SteadySeconds();
        Link(peer, ev.peer);
        ConfigureThrottle(ev.peer);
    }

    void OnReceive(const ENetEvent& ev) {
        // Takes ownership first, so that each early return below frees the packet.
        PacketPtr packet(ev.packet);
        auto* raw = static_cast<TransportPeer*>(ev.peer->data);
        if (!raw || packet->dataLength == 0) return;
        auto peer = raw->shared_from_this();
        const uint8_t kind = packet->data[0];
        std::span<const uint8_t> payload(packet->data + 1, packet->dataLength - 1);
        if (ev.channelID == kClockChannel) return OnClock(*peer, kind, payload);
        switch (kind) {
            case kReliable:
            case kSequenced:
                // Data counts only between acceptance and a local close; anything outside that is
                // dropped.
                if (peer->accepted_ && !peer->closedLocally_) {
                    Event e{EventType::Receive, peer};
                    e.method =
                        kind == kSequenced ? DeliveryMethod::Sequenced : DeliveryMethod::ReliableOrdered;
                    // The packet itself moves into the event, which spares a copy; Poll skips the
                    // kind byte when it hands the bytes over.
                    e.packet = std::move(packet);
                    events.push_back(std::move(e));
                }
                break;
            case kRequest:
                // Only an incoming peer can ask, and only once: a repeated request raises no
                // second event.
                if (!peer->visible_ && !peer->requested_) {
                    peer->requested_ = true;
                    Event e{EventType::Request, peer};
                    e.data.assign(payload.begin(), payload.end());
                    events.push_back(std::move(e));
                }
                break;
            case kAccept:
                if (peer->visible_ && !peer->accepted_ && !peer->closedLocally_) {
                    // The waiting messages go out in the order they were given. The lock is held
                    // throughout, so a Send from another thread cannot overtake them.
                    peer->accepted_ = true;
                    for (auto& [bytes, method] : peer->pending_)
                        SendLocked(*peer, method == DeliveryMethod::Sequenced ? kSequenced : kReliable, bytes,
                                   method);
                    peer->pending_.clear();
                    events.push_back(Event{EventType::Connected, peer});
                }
                break;
            case kReject:
                // Only noted here. The disconnect that follows the rejection leads to Ended, which
                // reports it together with these bytes.
                peer->rejected_ = true;
                peer->closeData_.assign(payload.begin(), payload.end());
                break;
            case kGoodbye:
                peer->closeData_.assign(payload.begin(), payload.end());
                break;
            default:
                break;
        }
    }

    // Answers an ask with the sender's own time unchanged plus our UTC time, or turns an answer
    // into a clock offset. Since the echoed time is compared only with the clock that produced it,
    // the two machines' steady clocks need not agree.
    void OnClock(TransportPeer& peer, uint8_t kind, std::span<const uint8_t> payload) {
        double sent = 0;
        if (payload.size() < sizeof sent) return;
        // Copied rather than cast, because the payload starts one byte into the packet and may not
        // be aligned for a double.
        std::memcpy(&sent, payload.data(), sizeof sent);
        if (kind == kClockAsk) {
            uint8_t answer[2 * sizeof(double)];
            const double utc = UtcNowSeconds();
            std::memcpy(answer, &sent, sizeof sent);
            std::memcpy(answer + sizeof sent, &utc, sizeof utc);
            SendLocked(peer, kClockAnswer, answer, DeliveryMethod::Sequenced, kClockChannel);
        } else if (kind == kClockAnswer && payload.size() >= 2 * sizeof(double)) {
            double remote = 0;
            std::memcpy(&remote, payload.data() + sizeof sent, sizeof remote);
            const double now = SteadySeconds();
            const double rtt = now - sent;
            if (rtt < 0 || rtt > 30) return;
            // The sample with the shortest round trip is the most exact; an old one gives way to drift.
            if (!peer.hasClock_ || rtt <= peer.bestRtt_ || now - peer.bestRttAt_ > 10) {
                peer.bestRtt_ = rtt;
                peer.bestRttAt_ = now;
                // Assumes the answer took half the round trip. Sent at 100.0 and answered at
                // 100.1, the trip is 0.1; with a remote time of 5000.00 and a local one of 5002.05
                // the offset is 5000.00 + 0.05 - 5002.05 = -2.0 seconds.
                peer.clockOffset_ = remote + rtt / 2 - UtcNowSeconds();
                peer.hasClock_ = true;
            }
        }
    }

    void OnDisconnect(const ENetEvent& ev) {
        auto* raw = static_cast<TransportPeer*>(ev.peer->data);
        // No peer is attached to connections refused in OnConnect, nor to links already unlinked.
        if (!raw) return;
        auto peer = raw->shared_from_this();
        Unlink(*peer);
        Ended(peer, ev.data == kGoodbyeMarker);
    }

    /// Tells the game that a link it knows of has ended, with the reason its state gives.
    void Ended(const std::shared_ptr<TransportPeer>& peer, bool saidGoodbye) {
        if (peer->closedLocally_ || !peer->visible_) return;
        DisconnectReason reason = DisconnectReason::Timeout;
        // Tested first because a rejected peer was not accepted either and would otherwise be
        // reported as ConnectionFailed. An accepted peer that ends without the goodbye marker
        // keeps Timeout.
        if (peer->rejected_)
            reason = DisconnectReason::ConnectionRejected;
        else if (!peer->accepted_)
            reason = DisconnectReason::ConnectionFailed;
        else if (saidGoodbye)
            reason = DisconnectReason::RemoteConnectionClose;
        PushDisconnected(peer, reason, std::move(peer->closeData_));
    }

    void Periodic() {
        const double now = SteadySeconds();
        // A copy, because CloseLocked and Unlink erase from linked during the loop; it also keeps
        // each peer alive until the loop is done.
        std::vector<std::shared_ptr<TransportPeer>> peers(linked.begin(), linked.end());
        for (auto& peer : peers) {
            if (!peer->accepted_ && !peer->closedLocally_ && !peer->requested_ && now > peer->deadline_) {
                // Queued explicitly, since Ended reports nothing once CloseLocked has marked the
                // peer. A hidden incoming peer is closed without an event.
                if (peer->visible_) PushDisconnected(peer, DisconnectReason::ConnectionFailed);
                CloseLocked(peer, {});
                continue;
            }
            ENetPeer* link = LinkOf(*peer);
            if (!peer->transportConnected_ || !link || link->state != ENET_PEER_STATE_CONNECTED) continue;
            // Heard is any datagram from the other side: its messages, acknowledgements and pings. The
            // transport pings twice a second and both sides ask for the clock every second, so a link
            // that hears nothing for this long has lost the other side. (The transport zeroes its count
            // of received bytes once a second, so only a count that is new and not zero is news.)
            if (link->incomingDataTotal != 0 && link->incomingDataTotal != peer->heardBytes_)
                peer->lastHeard_ = now;
            // Zero is recorded too. If the count reads 300, then 0, then 300 again, the second 300
            // differs from the stored 0 and counts as news.
            peer->heardBytes_ = link->incomingDataTotal;
            const double silence = now - peer->lastHeard_;
            if (!peer->closedLocally_ && silence > settings.silenceTimeoutSeconds) {
                // Unlink reads the round trip time, which the reset overwrites, so it goes first.
                // The reset raises no ENet event, hence the direct call to Ended.
                Unlink(*peer);
                enet_peer_reset(link);
                Ended(peer, false);
                continue;
            }
            if (now < peer->nextSample_) continue;
            peer->nextSample_ = now + 1;
            uint8_t ask[sizeof(double)];
            std::memcpy(ask, &now, sizeof now);
            SendLocked(*peer, kClockAsk, ask, DeliveryMethod::Sequenced, kClockChannel);
            // The clock is asked for even before acceptance, but the game hears of latency only
            // for peers in use.
            if (peer->accepted_ && !peer->closedLocally_ && peer->visible_) {
                Event e{EventType::Latency, peer};
                e.latency = static_cast<int>(LinkOf(*peer)->roundTripTime / 2);
                events.push_back(std::move(e));
            }
        }
    }

    void ServiceLocked() {
        ENetEvent ev;
        // The limit gives the lock back and lets Periodic run even if datagrams arrive without a
        // break. The zero timeout keeps the call from waiting while the lock is held.
        for (int i = 0; i < 4096; ++i) {
            const int result = enet_host_service(host, &ev, 0);
            if (result == 0) break;
            if (result < 0) {
                // One oversized or unreadable datagram; the socket is fine.
                ++failedServices;
                continue;
            }
            switch (ev.type) {
                case ENET_EVENT_TYPE_CONNECT:
                    OnConnect(ev);
                    break;
                case ENET_EVENT_TYPE_RECEIVE:
                    OnReceive(ev);
                    break;
                case ENET_EVENT_TYPE_DISCONNECT:
                    OnDisconnect(ev);
                    break;
                default:
                    break;
            }
        }
        Periodic();
        // Sends what the handlers and Periodic have just queued, instead of leaving it for the
        // next round.
        enet_host_flush(host);
    }

    void Run(ENetSocket socket) {
        while (running.load()) {
            enet_uint32 condition = ENET_SOCKET_WAIT_RECEIVE;
            // Waits without the lock, so that game threads can get in, and for at most a
            // millisecond, so that queued messages and a stop are noticed soon. The socket is
            // passed in because host may only be read under the lock.
            enet_socket_wait(socket, &condition, 1);
            std::lock_guard guard(lock);
            ServiceLocked();
        }
    }

    void Shutdown() {
        // The join must come before taking the lock: the worker needs it to finish its round, and
        // holding it here would deadlock. The exchange lets one caller alone do the join.
        if (running.exchange(false)) worker.join();
        std::lock_guard guard(lock);
        if (!host) return;
        std::vector<std::shared_ptr<TransportPeer>> peers(linked.begin(), linked.end());
        for (auto& peer : peers)
            if (!peer->closedLocally_) CloseLocked(peer, {});
        // Gives the goodbyes up to 0.3 seconds to be delivered and acknowledged. The lock stays
        // held, so other calls on this transport wait that long too.
        const double until = SteadySeconds() + 0.3;
        ENetEvent ev;
        while (!linked.empty() && SteadySeconds() < until) {
            const int result = enet_host_service(host, &ev, 10);
            if (result > 0 && ev.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(ev.packet);
            if (result > 0 && ev.type == ENET_EVENT_TYPE_DISCONNECT && ev.peer->data)
                Unlink(*static_cast<TransportPeer*>(ev.peer->data));
        }
        // Links that did not finish in time are cut off without further handshake.
        peers.assign(linked.begin(), linked.end());
        for (auto& peer : peers) {
            ENetPeer* link = LinkOf(*peer);
            Unlink(*peer);
            if (link) enet_peer_reset(link);
        }
        // The game gets no callbacks for these peers: their state changes directly and events
        // still queued are discarded.
        for (auto& peer : visible) peer->state_ = PeerState::Disconnected;
        visible.clear();
        events.clear();
        enet_host_destroy(host);
        // Lets Start create a new host, and makes Send on peers the game still holds return early.
        host = nullptr;
    }
};

TransportPeer::TransportPeer(std::shared_ptr<TransportCore> core, uint64_t id, std::string endPoint,
                             PeerState state)
    : core_(std::move(core)), id_(id), endPoint_(std::move(endPoint)), state_(state) {}

PeerState TransportPeer::State() const {
    std::lock_guard guard(core_->lock);
    return state_;
}

void TransportPeer::Send(std::span<const uint8_t> message, DeliveryMethod method) {
    std::lock_guard guard(core_->lock);
    if (closedLocally_ || disconnectFired_ || !core_->host) return;
    if (!accepted_) {
        // Copied, because the caller's bytes need not outlive the call. OnReceive sends them on
        // acceptance; a close or a delivered disconnect discards them.
        pending_.emplace_back(std::vector<uint8_t>(message.begin(), message.end()), method);
        return;
    }
    core_->SendLocked(*this, method == DeliveryMethod::Sequenced ? kSequenced : kReliable, message, method);
}

// The state becomes ShutdownRequested at once and Disconnected when Poll delivers the event.
// Repeated calls, or one after the other side's end was queued, do nothing.
void TransportPeer::Disconnect(std::span<const uint8_t> data) {
    std::lock_guard guard(core_->lock);
    if (closedLocally_ || disconnectQueued_ || disconnectFired_) return;
    state_ = PeerState::ShutdownRequested;
    auto self = shared_from_this();
    core_->CloseLocked(self, data);
    core_->PushDisconnected(self, DisconnectReason::DisconnectPeerCalled);
}

int TransportPeer::Ping() const {
    std::lock_guard guard(core_->lock);
    if (ENetPeer* link = TransportCore::LinkOf(*this)) return static_cast<int>(link->roundTripTime / 2);
    return lastPing_;
}

// Returns false and leaves the argument untouched until the first clock answer has arrived.
bool TransportPeer::RemoteUtcTime(double& seconds) const {
    std::lock_guard guard(core_->lock);
    if (!hasClock_) return false;
    seconds = UtcNowSeconds() + clockOffset_;
    return true;
}

ConnectionRequest::ConnectionRequest(std::shared_ptr<TransportPeer> peer, std::vector<uint8_t> data)
    : peer_(std::move(peer)), data_(std::move(data)) {}

std::shared_ptr<TransportPeer> ConnectionRequest::Accept() {
    // A repeated call returns the first outcome, and null if the request was rejected.
    if (answered_) return accepted_ ? peer_ : nullptr;
    answered_ = true;
    TransportCore& core = *peer_->core_;
    std::lock_guard guard(core.lock);
    // The link may have ended between the request being queued and the game answering it.
    if (!peer_->link_ || peer_->closedLocally_) return nullptr;
    peer_->accepted_ = true;
    peer_->visible_ = true;
    peer_->state_ = PeerState::Connected;
    core.visible.push_back(peer_);
    core.SendLocked(*peer_, kAccept, {}, DeliveryMethod::ReliableOrdered);
    accepted_ = true;
    return peer_;
}

void ConnectionRequest::Reject(std::span<const uint8_t> data) {
    if (answered_) return;
    answered_ = true;
    TransportCore& core = *peer_->core_;
    std::lock_guard guard(core.lock);
    if (!peer_->link_) return;
    core.SendLocked(*peer_, kReject, data, DeliveryMethod::ReliableOrdered);
    peer_->closedLocally_ = true;
    // The peer stays linked until ENet reports the end, so that the rejection can still be
    // delivered; OnDisconnect then unlinks it.
    enet_peer_disconnect_later(TransportCore::LinkOf(*peer_), kGoodbyeMarker);
}

TransportManager::TransportManager(TransportListener& listener, TransportSettings settings)
    : listener_(listener), core_(std::make_shared<TransportCore>()) {
    core_->settings = settings;
}

TransportManager::~TransportManager() {
    Stop();
}

bool TransportManager::Start(uint16_t port, const std::string& bindAddress) {
    if (!InitialiseOnce()) {
        Log::Error("Transport: the socket library did not start");
        return false;
    }
    std::lock_guard guard(core_->lock);
    if (core_->host) return false;
    ENetAddress address{};
    address.host = ENET_HOST_ANY;
    address.port = port;
    if (!bindAddress.empty() && enet_address_set_host_ip(&address, bindAddress.c_str()) != 0) {
        Log::Error("Transport: {} is not an address to listen on", bindAddress);
        return false;
    }
    core_->host = enet_host_create(&address, core_->settings.maxPeers, kChannels, 0, 0);
    if (!core_->host) {
        Log::Error("Transport: cannot listen on {}:{}", bindAddress.empty() ? "*" : bindAddress, port);
        return false;
    }
    core_->host->checksum = &ChecksumCallback;
    // One more than the largest message, for the kind byte: a limit of 5000 bytes allows packets
    // of 5001.
    core_->host->maximumPacketSize = core_->settings.maxMessageBytes + 1;
    core_->host->maximumWaitingData = core_->settings.maxWaitingBytes;
    ENetAddress bound{};
    // With port 0 the system picks the port, so the real one is read back from the socket.
    enet_socket_get_address(core_->host->socket, &bound);
    core_->localPort = bound.port;
    // Set before the thread starts, or Run could see false and return at once.
    core_->running = true;
    // The thread holds a raw pointer to the core. It stays valid because the destructor calls
    // Stop, which joins the thread before the manager lets go of the core.
    core_->worker = std::thread([core = core_.get(), socket = core_->host->socket] { core->Run(socket); });
    return true;
}

bool TransportManager::IsRunning() const {
    return core_->running.load();
}

uint16_t TransportManager::LocalPort() const {
    std::lock_guard guard(core_->lock);
    return core_->localPort;
}

std::shared_ptr<TransportPeer> TransportManager::Connect(const std::string& host, uint16_t port,
                                                         std::span<const uint8_t> connectData) {
    ENetAddress address{};
    address.port = port;
    // Resolving a name can block for a while, so it happens before the lock is taken and the
    // worker keeps serving the other peers.
    const bool resolved = InitialiseOnce() && enet_address_set_host(&address, host.c_str()) == 0;
    std::lock_guard guard(core_->lock);
    auto peer = std::make_shared<TransportPeer>(
        core_, core_->nextId++, resolved ? EndPointOf(address) : host + ":" + std::to_string(port),
        PeerState::Outgoing);
    core_->visible.push_back(peer);
    peer->connectData_.assign(connectData.begin(), connectData.end());
    // A peer is returned even on failure; the game learns of it from Poll, first as a network
    // error and then as a disconnect.
    if (!resolved || !core_->host) {
        Event e{EventType::Error};
        e.error = NetworkError::HostNotFound;
        e.endPoint = peer->EndPoint();
        core_->events.push_back(std::move(e));
        core_->PushDisconnected(peer, DisconnectReason::HostUnreachable);
        return peer;
    }
    ENetPeer* link = enet_host_connect(core_->host, &address, kChannels, kConnectMagic);
    if (!link) {
        Event e{EventType::Error};
        e.error = NetworkError::NoFreePeer;
        e.endPoint = peer->EndPoint();
        core_->events.push_back(std::move(e));
        core_->PushDisconnected(peer, DisconnectReason::ConnectionFailed);
        return peer;
    }
    peer->deadline_ = SteadySeconds() + core_->settings.connectTimeoutSeconds;
    // Done under the same lock as the connect call, so the worker cannot see the connection
    // succeed before the slot points to its peer.
    core_->Link(peer, link);
    return peer;
}

void TransportManager::Poll() {
    std::deque<Event> batch;
    {
        std::lock_guard guard(core_->lock);
        // Holds the lock only for the swap. Events that callbacks or the worker add from now on
        // wait for the next Poll.
        batch.swap(core_->events);
    }
    for (Event& e : batch) {
        switch (e.type) {
            case EventType::Connected: {
                {
                    std::lock_guard guard(core_->lock);
                    // The game may have disconnected the peer after the acceptance was queued; it
                    // then hears only of the disconnect.
                    if (e.peer->closedLocally_ || e.peer->disconnectFired_) continue;
                    e.peer->state_ = PeerState::Connected;
                }
                listener_.OnPeerConnected(e.peer);
                break;
            }
            case EventType::Disconnected: {
                {
                    std::lock_guard guard(core_->lock);
                    if (e.peer->disconnectFired_) continue;
                    e.peer->disconnectFired_ = true;
                    e.peer->state_ = PeerState::Disconnected;
                    e.peer->pending_.clear();
                    std::erase(core_->visible, e.peer);
                }
                listener_.OnPeerDisconnected(e.peer, DisconnectInfo{e.reason, e.data});
                break;
            }
            case EventType::Receive:
                // The span points into the packet, which the batch frees when Poll returns, so a
                // listener that needs the bytes longer must copy them.
                listener_.OnReceive(e.peer, {e.packet->data + 1, e.packet->dataLength - 1}, e.method);
                break;
            case EventType::Request: {
                ConnectionRequest request(e.peer, std::move(e.data));
                listener_.OnConnectionRequest(request);
                // A request the listener leaves unanswered is refused.
                if (!request.Answered()) request.Reject();
                // Accept queues no Connected event, so the call is made here. Messages arriving
                // after acceptance go into the new queue, so they reach the listener in a later
                // Poll, after this call.
                if (request.Accepted()) listener_.OnPeerConnected(e.peer);
                break;
            }
            case EventType::Latency:
                if (e.peer->State() == PeerState::Connected) listener_.OnLatencyUpdate(e.peer, e.latency);
                break;
            case EventType::Error:
                listener_.OnNetworkError(e.endPoint, e.error);
                break;
        }
    }
}

void TransportManager::DisconnectAll(std::span<const uint8_t> data) {
    std::vector<std::shared_ptr<TransportPeer>> peers;
    {
        std::lock_guard guard(core_->lock);
        // Disconnect takes the lock itself, so the list is copied and the lock released before the
        // loop.
        peers = core_->visible;
    }
    for (auto& peer : peers) peer->Disconnect(data);
}

void TransportManager::Stop() {
    core_->Shutdown();
}

}  // namespace vantrel
