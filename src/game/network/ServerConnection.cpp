/*
 * Runs one client connection from set-up to loss. CreateConnection starts a transport manager and
 * a peer, OnPeerConnected makes the key pair, and Accept stores the assigned id and derives the
 * shared key that both directions then use. Outgoing frames wait in a queue until Tick sends them;
 * incoming ones pass through OnReceive to the subclass's Dispatch. The state lock and the send
 * lock are never held together, and subclass hooks and transport calls run with neither held,
 * because both mutexes are non-recursive and those calls can come back into this class.
 */
#include "game/network/ServerConnection.h"

#include "base/Base64.h"
#include "base/Log.h"
#include "game/network/wire/LoadBalancerMessages.h"
#include "game/network/wire/RoomMessages.h"
#include "platform/crypto/KeyAgreement.h"

namespace vantrel {
namespace {
// An outgoing peer counts as live, so frames can be queued before the transport has finished
// connecting. A null peer or any other state does not.
bool Live(const std::shared_ptr<TransportPeer>& peer) {
    if (!peer) return false;
    const PeerState state = peer->State();
    return state == PeerState::Outgoing || state == PeerState::Connected;
}
}  // namespace

ServerConnection::ServerConnection(std::string logName, bool gameServer, ServerConnectionSettings settings)
    : logName_("[" + std::move(logName) + "]"), gameServer_(gameServer), settings_(std::move(settings)) {}

// The manager was given this object as its listener, and a caller may still hold it through
// Manager(), so it is stopped before the members are destroyed.
ServerConnection::~ServerConnection() {
    if (auto manager = Manager()) manager->Stop();
}

bool ServerConnection::IsConnected() const {
    return Live(Connection());
}

bool ServerConnection::IsRunning() const {
    auto manager = Manager();
    return manager && manager->IsRunning();
}

std::string ServerConnection::PlayerName() const {
    std::lock_guard guard(stateLock_);
    return playerName_;
}

void ServerConnection::SetPlayerName(const std::string& name) {
    {
        std::lock_guard guard(stateLock_);
        playerName_ = name;
    }
    // Must stay outside the block above: IsConnected takes stateLock_ again, which would deadlock.
    // While the id is 0 the server has not accepted the player, so the name is only stored.
    if (IsConnected() && PlayerID() != 0)
        SendData(ClientPacketType::PlayerNameChangedPacket, PlayerNameChangedPacket{name});
}

std::string ServerConnection::FriendID() const {
    std::lock_guard guard(stateLock_);
    return friendID_;
}

void ServerConnection::SetFriendID(const std::string& id) {
    {
        std::lock_guard guard(stateLock_);
        friendID_ = id;
    }
    if (IsConnected() && PlayerID() != 0)
        SendData(ClientPacketType::FriendIDChangedPacket, FriendIDChangedPacket{id});
}

std::string ServerConnection::Address() const {
    std::lock_guard guard(stateLock_);
    return address_;
}

// Returns a shared copy, so the peer stays alive for the caller even if another thread replaces or
// drops connection_ meanwhile.
std::shared_ptr<TransportPeer> ServerConnection::Connection() const {
    std::lock_guard guard(stateLock_);
    return connection_;
}

std::shared_ptr<TransportManager> ServerConnection::Manager() const {
    std::lock_guard guard(stateLock_);
    return manager_;
}

Guid ServerConnection::UniqueGUID() const {
    std::lock_guard guard(stateLock_);
    return uniqueGUID_;
}

bool ServerConnection::HasSharedKey() const {
    std::lock_guard guard(stateLock_);
    return !sharedKey_.empty();
}

bool ServerConnection::HasClientSidePublicKey() const {
    std::lock_guard guard(stateLock_);
    return !clientPublicKey_.empty();
}

bool ServerConnection::HasClientSidePrivateKey() const {
    std::lock_guard guard(stateLock_);
    return !clientPrivateKey_.empty();
}

bool ServerConnection::HasServersidePublicKey() const {
    std::lock_guard guard(stateLock_);
    return !serverPublicKey_.empty();
}

std::vector<uint8_t> ServerConnection::ClientSidePublicKey() const {
    std::lock_guard guard(stateLock_);
    return clientPublicKey_;
}

int ServerConnection::GetPing() const {
    auto peer = Connection();
    return peer ? peer->Ping() : 0;
}

double ServerConnection::RemoteTime() const {
    auto peer = Connection();
    double unixSeconds = 0;
    if (!peer || !peer->RemoteUtcTime(unixSeconds)) return 0;
    // Shifts the epoch from 1970-01-01 to 0001-01-01, which lies 719162 days of 86400 seconds
    // earlier. A Unix time of 0 therefore gives 62135596800, and a plain 0 can stand for "no
    // estimate".
    return unixSeconds + 62135596800.0;
}

// Completes what ResetIdentity(true) leaves behind after a game-server disconnect: that call drops
// the keys but keeps these two values.
void ServerConnection::ClearIdentity() {
    playerID_ = 0;
    std::lock_guard guard(stateLock_);
    uniqueGUID_ = Guid{};
}

// Clearing sharedKey_ is what puts SendWithCRC and OnReceive back to plain frames. With keysOnly
// the id and GUID survive.
void ServerConnection::ResetIdentity(bool keysOnly) {
    if (!keysOnly) playerID_ = 0;
    std::lock_guard guard(stateLock_);
    if (!keysOnly) uniqueGUID_ = Guid{};
    sharedKey_.clear();
    clientPrivateKey_.clear();
    clientPublicKey_.clear();
    serverPublicKey_.clear();
}

bool ServerConnection::CreateConnection(const std::string& address, int32_t port) {
    // An overlapping call returns false at once and leaves the running set-up alone, so false does
    // not always mean that a connection attempt failed.
    if (connectionCreateIsWorking_.exchange(true)) return false;
    bool ok = true;
    try {
        std::shared_ptr<TransportManager> old;
        std::shared_ptr<TransportPeer> oldPeer;
        {
            std::lock_guard guard(stateLock_);
            // Moving both out under the lock makes IsConnected false for other threads before the
            // old transport is shut down, which happens without the lock.
            old = std::move(manager_);
            oldPeer = std::move(connection_);
            address_ = address;
        }
        if (old) {
            if (gameServer_ && Live(oldPeer)) oldPeer->Disconnect();
            old->DisconnectAll();
            old->Stop();
        }
        {
            std::lock_guard guard(sendLock_);
            // Frames meant for the old server must not reach the new one.
            sendQueue_.clear();
        }
        // Has to come before connecting: with an old shared key still in place, the join message
        // would go out enciphered under it.
        ResetIdentity(false);
        port_.exchange(port);
        auto manager = std::make_shared<TransportManager>(*this);
        // The exception lands in the catch below, so a failed start returns false with manager_
        // and connection_ still null.
        if (!manager->Start(0)) throw std::runtime_error("the transport did not start");
        // The port must fit 16 bits, since the cast drops the rest, while port_ keeps the full
        // value.
        auto peer = manager->Connect(address, static_cast<uint16_t>(port),
                                     DataWriter::FromString(settings_.gameKey()).Data());
        // Other threads see the new manager and peer only from here, both at once. Until then
        // SendData drops its frames.
        std::lock_guard guard(stateLock_);
        manager_ = std::move(manager);
        connection_ = std::move(peer);
    } catch (const std::exception& e) {
        Log::Error("{} CreateConnection failed: {}", logName_, e.what());
        ok = false;
    }
    connectionCreateIsWorking_ = false;
    return ok;
}

// The frame is queued plain, because the key is looked up when it is sent. One queued before the
// acceptance but sent after it therefore goes out enciphered.
void ServerConnection::SendData(DataWriter frame, DeliveryMethod method) {
    if (!IsConnected()) return;
    std::lock_guard guard(sendLock_);
    sendQueue_.emplace_back(std::move(frame), static_cast<uint8_t>(method));
}

void ServerConnection::SendDataNow(const DataWriter& frame, DeliveryMethod method) {
    if (IsConnected()) SendWithCRC(frame, method);
}

void ServerConnection::StartLoadBalancerClient(uint16_t port) {
    auto manager = Manager();
    if (manager && !manager->IsRunning()) manager->Start(port);
}

// Works on a copy of the key, so enciphering and sending do not hold the lock. An empty key means
// a plain frame, which is how the join message travels, as the shared key exists only after
// Accept.
void ServerConnection::SendWithCRC(const DataWriter& frame, DeliveryMethod method) {
    auto peer = Connection();
    if (!peer) return;
    std::vector<uint8_t> key;
    {
        std::lock_guard guard(stateLock_);
        key = sharedKey_;
    }
    if (key.empty()) return peer->Send(frame.Data(), method);
    peer->Send(
        NetworkUtils::EncryptData(frame.Data(), 0, static_cast<int32_t>(frame.Length()), key, 1).Data(),
        method);
}

void ServerConnection::Tick() {
    // A call that overlaps a running one leaves the queue to it, so two batches are not sent
    // interleaved.
    if (isWorking_.exchange(true)) return;
    std::vector<SendDataContainer> batch;
    // While sending is not allowed, the game server's frames stay queued in order instead of being
    // dropped.
    if (IsConnected() && (!gameServer_ || settings_.sendingAllowed())) {
        std::lock_guard guard(sendLock_);
        // The swap keeps the lock short: senders do not wait for the network, and frames they add
        // during the loop go into the next batch.
        batch.swap(sendQueue_);
    }
    try {
        for (const auto& entry : batch) {
            // The batch is local, so frames left over after this break or an exception are lost,
            // not queued again.
            if (!IsConnected()) break;
            SendWithCRC(entry.Writer, static_cast<DeliveryMethod>(entry.Method));
        }
    } catch (const std::exception& e) {
        Log::Error("{} error while sending: {}", logName_, e.what());
    }
    isWorking_ = false;
}

// Only drains the send queue. Received messages and transport callbacks need a separate call to
// Poll.
void ServerConnection::RunWork() {
    if (!IsConnected()) return;
    try {
        Tick();
    } catch (const std::exception& e) {
        Log::Error("{} error in RunWork(). \n{}", logName_, e.what());
    }
}

void ServerConnection::Poll() {
    if (auto manager = Manager()) manager->Poll();
}

// Taking the peer out first makes IsConnected false, so later SendData calls drop their frames.
// The id, GUID and keys are left for DoDisconnectionWork to reset.
void ServerConnection::Disconnect() {
    std::shared_ptr<TransportPeer> peer;
    {
        std::lock_guard guard(stateLock_);
        peer = std::move(connection_);
    }
    {
        std::lock_guard guard(sendLock_);
        sendQueue_.clear();
    }
    // The disconnect message goes plain: the server reads it without the connection's key.
    if (peer && peer->State() != PeerState::Disconnected)
        peer->Disconnect(NetworkUtils::WriteData(ClientPacketType::DisconnectPacket,
                                                 DisconnectPacket{"Disconnect on user request."})
                             .Data());
    if (!gameServer_) Log::Info("{} DIsconnect.", logName_);
}

void ServerConnection::Stop() {
    isWorking_ = false;
    Disconnect();
    // Stopping sends the disconnect before the socket closes.
    if (auto manager = Manager()) manager->Stop();
}

void ServerConnection::OnPeerConnected(const std::shared_ptr<TransportPeer>& peer) {
    {
        std::lock_guard guard(stateLock_);
        if (connection_ && connection_ != peer) return;  // a peer of an older connection
        connection_ = peer;
        if (settings_.encryptionEnabled()) {
            // Each connection gets a fresh pair, made before the hook below so that the join
            // message can carry the public half.
            clientPrivateKey_ = Crypto::CreateRandomPrivateKey();
            clientPublicKey_ = Crypto::PublicKey(clientPrivateKey_);
        }
    }
    // Runs after the lock is released, because queuing the join message takes stateLock_ again.
    OnTransportConnected();
}

void ServerConnection::OnPeerDisconnected(const std::shared_ptr<TransportPeer>& peer,
                                          const DisconnectInfo& info) {
    auto current = Connection();
    // A null current peer passes this test: after Disconnect has emptied connection_, the reset
    // and OnConnectionLost still have to run.
    if (current && current != peer) return;  // a newer connection has replaced this one
    if (gameServer_)
        Log::Info("{} Client disconnected: {}", logName_, DisconnectReasonName(info.reason));
    else if (PlayerID() == 0)
        // The server never accepted this connection (a wrong key, or no server there): say so, since the
        // lobby otherwise waits without a word.
        Log::Warning("{} Connection ended before the server accepted it: {}", logName_,
                     DisconnectReasonName(info.reason));
    DoDisconnectionWork(peer);
}

void ServerConnection::DoDisconnectionWork(const std::shared_ptr<TransportPeer>&) {
    // Saved first, since ResetIdentity(false) wipes both for the load-balancer client and
    // OnConnectionLost still needs them.
    const uint64_t id = PlayerID();
    const Guid guid = UniqueGUID();
    {
        std::lock_guard guard(sendLock_);
        sendQueue_.clear();
    }
    {
        std::lock_guard guard(stateLock_);
        connection_.reset();
    }
    // The game server's id and GUID stay until the engine has left the room; the next connection starts
    // without them all the same.
    ResetIdentity(gameServer_);
    // Stays last, so that a hook which starts a new connection does not have it reset by the steps
    // above.
    OnConnectionLost(id, guid);
}

void ServerConnection::OnNetworkError(std::string_view, NetworkError error) {
    auto peer = Connection();
    const std::string state = peer ? std::string(PeerStateName(peer->State())) : std::string();
    if (gameServer_)
        Log::Error("{} NetworkError: {}{}", logName_, NetworkErrorName(error), state);
    else
        Log::Error("{} NetworkError: {} {}", logName_, NetworkErrorName(error), state);
    // An error while the peer is still outgoing or connected is only logged. Otherwise, also when
    // there is no peer at all, the connection is torn down and the subclass told.
    if (!Live(peer)) {
        Disconnect();
        DoDisconnectionWork(nullptr);
    }
}

// Late measurements from a replaced peer are ignored.
void ServerConnection::OnLatencyUpdate(const std::shared_ptr<TransportPeer>& peer, int latencyMs) {
    if (peer == Connection()) OnLatency(latencyMs);
}

void ServerConnection::OnConnectionRequest(ConnectionRequest&) {
    if (gameServer_) Log::Error("{} Connection request.", logName_);
}

void ServerConnection::OnReceive(const std::shared_ptr<TransportPeer>& peer, std::span<uint8_t> message,
                                 DeliveryMethod method) {
    try {
        // Stricter than OnPeerDisconnected: with connection_ empty nothing matches, so messages
        // arriving after Disconnect are dropped.
        if (peer->State() == PeerState::Disconnected || peer != Connection()) return;
        std::vector<uint8_t> key;
        {
            std::lock_guard guard(stateLock_);
            key = sharedKey_;
        }
        if (!key.empty()) {
            // A separate reader looks at the head, so ReadFrame can still parse the message from
            // its start.
            DataReader peek(message);
            uint32_t head = 0;
            if (!peek.TryGetUInt(head, true)) {
                Log::Warning("{} packet without head readed.", logName_);
                peer->Disconnect();
                return;
            }
            if (head == NetworkUtils::ClientHeadNumber) {
                Log::Warning("{} Non encrypted packet readed! {} when encryption exists.", logName_,
                             peer->EndPoint());
                // With a key that folds to zero an enciphered frame is the plain frame.
                if (NetworkUtils::FoldKey(key) != 0) {
                    peer->Disconnect();
                    Disconnect();
                    return;
                }
            } else {
                // Changes the buffer in place. ReadFrame parses the same bytes, and the Base64
                // dump below shows them after deciphering.
                NetworkUtils::DecryptData(message, 0, static_cast<int32_t>(message.size()), key, 1);
            }
        }
        NetworkUtils::Frame frame;
        if (!NetworkUtils::ReadFrame(message, frame)) {
            const std::string method_ =
                gameServer_ ? std::string(DeliveryMethodName(method)) + " " : std::string();
            Log::Error("{} Wrong packet head readed. Disconnected. {}HasSharedKey={} \n{} {}", logName_,
                       method_, key.empty() ? "False" : "True", key.size(),
                       Base64Encode(std::span<const uint8_t>(message)));
            peer->Disconnect();
            Disconnect();
            return;
        }
        DataReader body(frame.body);
        // Handled ahead of the id check, because the id is still 0 when the acceptance arrives. It
        // never reaches Dispatch.
        if (frame.type == ClientPacketType::PlayerJoinAcceptedPacket) return Accept(body);
        // AcceptsBeforeJoin returns true by default, so this closes the connection only for a
        // subclass that overrides it.
        if (PlayerID() == 0 && !AcceptsBeforeJoin(frame.type)) {
            Disconnect();
            Log::Warning("{} readed gameData before initial packet. Connection closed!", logName_);
            return;
        }
        Dispatch(frame.type, body, method);
    } catch (const std::exception& e) {
        // Errors thrown while decoding, in Accept or in Dispatch end here: the message is
        // abandoned, but the connection is not closed.
        Log::Error("{} exception while reading a packet: {}", logName_, e.what());
    }
}

void ServerConnection::Accept(DataReader& body) {
    PlayerJoinAcceptedPacket accepted;
    accepted.Deserialize(body);
    playerID_ = accepted.PlayerID;
    {
        std::lock_guard guard(stateLock_);
        uniqueGUID_ = accepted.UniqueGUID;
        if (settings_.encryptionEnabled()) {
            // An acceptance without a key gives an empty vector, which fails the length rule
            // below. The exception then skips OnAccepted and is logged by OnReceive.
            serverPublicKey_ = accepted.ServersidePublicKey.value_or(std::vector<uint8_t>{});
            // Throws for a key that is not 32 bytes long: the connection then stays unaccepted.
            sharedKey_ = Crypto::SharedKey(clientPrivateKey_, serverPublicKey_);
        }
    }
    if (settings_.encryptionEnabled()) Log::Info("Encrypted connection ready {}", Crypto::KeyBytes);
    // Comes after the key is stored and the lock released, so frames the hook sends are enciphered
    // when encryption is on.
    OnAccepted();
}

}  // namespace vantrel
