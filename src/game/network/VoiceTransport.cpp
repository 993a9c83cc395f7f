/*
 * Moves voice packets between the voice client and server objects and the room, and picks the role
 * this peer plays. OnUpdate compares the room state with the running mode and starts or stops
 * roles to match. An outgoing packet goes from a send callback through its role to Send, which
 * frames it; an incoming one goes from OnCustomDataReaded through a pooled buffer to the listeners
 * registered for its code. Roles keep a plain pointer to the component, so they must be gone
 * before it is. VNetworkPlayer, apart from that path, ties a player's name to position tracking in
 * VoiceComms.
 */
#include "game/network/VoiceTransport.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/VoiceComms.h"
#include "platform/voice/VoiceSession.h"

namespace vantrel {

// Client role ---------------------------------------------------------------------------------------

VNetworkClient::VNetworkClient(VNetworkCommsNetwork& network)
    : _network(&network), client_(std::make_unique<voice::VoiceClient>()) {
    // The callback captures this, so the role must stay at one address; CreateClient hands it out
    // in a unique_ptr, which keeps it there.
    client_->SendToServer = [this](const std::vector<uint8_t>& p, bool reliable) {
        reliable ? SendReliable(p) : SendUnreliable(p);
    };
}

VNetworkClient::~VNetworkClient() {
    // Erasing by pointer does nothing when Disconnect has already removed the listener, so both
    // may run.
    _network->UnregisterPacketListener(this);
}

void VNetworkClient::Connect() {
    // Listening starts before the voice client connects, so that the first answer finds a
    // listener.
    _network->RegisterPacketListener(VNetworkCommsNetwork::EventCodeToClient, this);
    client_->Connect();
}

void VNetworkClient::Disconnect() {
    _network->UnregisterPacketListener(this);
    client_->Disconnect();
}

void VNetworkClient::PacketDelivered(uint8_t eventcode, std::span<const uint8_t> data, uint64_t senderid) {
    if (eventcode != VNetworkCommsNetwork::EventCodeToClient) return;
    // A non-zero result is a session number, which is passed on with the sender's player ID as the
    // peer to shake hands with.
    if (const uint32_t session = client_->ProcessPacket(data)) client_->PeerHandshake(session, senderid);
}

void VNetworkClient::SendReliable(const std::vector<uint8_t>& packet) {
    // The master client is looked up for each packet, so packets go to whoever holds that place at
    // the moment of sending.
    _network->Send(packet, VNetworkCommsNetwork::EventCodeToServer, VantrelNetwork::MasterClient().PlayerID,
                   true);
}

void VNetworkClient::SendUnreliable(const std::vector<uint8_t>& packet) {
    _network->Send(packet, VNetworkCommsNetwork::EventCodeToServer, VantrelNetwork::MasterClient().PlayerID,
                   false);
}

// Server role ---------------------------------------------------------------------------------------

VNetworkServer::VNetworkServer(VNetworkCommsNetwork& network)
    : _network(&network), server_(std::make_unique<voice::VoiceServer>()) {
    server_->SendToClient = [this](uint64_t connection, const std::vector<uint8_t>& p, bool reliable) {
        reliable ? SendReliable(connection, p) : SendUnreliable(connection, p);
    };
}

VNetworkServer::~VNetworkServer() {
    _network->UnregisterPacketListener(this);
    _network->UnregisterDisconnectListener(this);
}

void VNetworkServer::Connect() {
    _network->RegisterPacketListener(VNetworkCommsNetwork::EventCodeToServer, this);
    _network->RegisterDisconnectListener(this);
}

void VNetworkServer::Disconnect() {
    _network->UnregisterPacketListener(this);
    _network->UnregisterDisconnectListener(this);
}

void VNetworkServer::PacketDelivered(uint8_t eventcode, std::span<const uint8_t> data, uint64_t senderid) {
    if (eventcode != VNetworkCommsNetwork::EventCodeToServer) return;
    // The sender's player ID serves as the connection number. It comes back through SendToClient
    // as the address, and PeerDisconnected uses the same number.
    server_->ProcessPacket(senderid, data);
}

void VNetworkServer::SendReliable(uint64_t connection, const std::vector<uint8_t>& packet) {
    _network->Send(packet, VNetworkCommsNetwork::EventCodeToClient, connection, true);
}

void VNetworkServer::SendUnreliable(uint64_t connection, const std::vector<uint8_t>& packet) {
    _network->Send(packet, VNetworkCommsNetwork::EventCodeToClient, connection, false);
}

void VNetworkServer::PeerDisconnected(const PlayerData& peer) {
    server_->ClientDisconnected(peer.PlayerID);
}

// Session component ---------------------------------------------------------------------------------

void VNetworkCommsNetwork::Describe(Type<VNetworkCommsNetwork>& type) {
    type.Field("Comms", &VNetworkCommsNetwork::Comms);
    type.State("Added", &VNetworkCommsNetwork::Added);
}

VNetworkCommsNetwork::VNetworkCommsNetwork() = default;

VNetworkCommsNetwork::~VNetworkCommsNetwork() {
    // The roles unregister from this component as they go, so they go first.
    if (Comms) Comms->SetClient(nullptr);
    client.reset();
    server.reset();
}

void VNetworkCommsNetwork::Initialize() {
    Subscribe();
    initialised = true;
}

void VNetworkCommsNetwork::Subscribe() {
    // The first OnEnable gets here twice, once through Initialize; the flag keeps the handlers
    // from being added again.
    if (Added) return;
    VantrelNetwork::OnCustomDataReaded.Add(this, &VNetworkCommsNetwork::OnCustomDataReaded);
    VantrelNetwork::OnMasterClientSwitched.Add(this, &VNetworkCommsNetwork::OnMasterClientSwitched);
    VantrelNetwork::OnPlayerDisconnected.Add(this, &VNetworkCommsNetwork::OnPlayerDisconnected);
    Added = true;
}

void VNetworkCommsNetwork::Unsubscribe() {
    if (!Added) return;
    VantrelNetwork::OnCustomDataReaded.Remove(this, &VNetworkCommsNetwork::OnCustomDataReaded);
    VantrelNetwork::OnMasterClientSwitched.Remove(this, &VNetworkCommsNetwork::OnMasterClientSwitched);
    VantrelNetwork::OnPlayerDisconnected.Remove(this, &VNetworkCommsNetwork::OnPlayerDisconnected);
    Added = false;
}

void VNetworkCommsNetwork::OnEnable() {
    // A Comms set beforehand is kept. The lookup may find none, and StartClient then falls back to
    // the player ID as the name.
    if (!Comms) Comms = Owner().GetComponent<VoiceComms>();
    if (!initialised) Initialize();
    Subscribe();
}

void VNetworkCommsNetwork::OnDisable() {
    StopSession();
    Unsubscribe();
}

void VNetworkCommsNetwork::OnDestroy() {
    StopSession();
    Unsubscribe();
}

std::unique_ptr<VNetworkServer> VNetworkCommsNetwork::CreateServer() {
    return std::make_unique<VNetworkServer>(*this);
}
std::unique_ptr<VNetworkClient> VNetworkCommsNetwork::CreateClient() {
    return std::make_unique<VNetworkClient>(*this);
}

void VNetworkCommsNetwork::StartHost() {
    // A peer that was a client and becomes master drops its old client role here and starts over
    // with both roles new.
    StopSession();
    server = CreateServer();
    // The server listens before the local client connects, because that client addresses its
    // packets to the master client, which is this peer.
    server->Connect();
    StartClient();
    // StartClient has just set Mode::Client, so this must come after it; otherwise OnUpdate would
    // see a mismatch and restart the host every frame.
    mode = Mode::Host;
}

void VNetworkCommsNetwork::StartClient() {
    client = CreateClient();
    voice::VoiceClient& c = client->Package();
    VoiceComms* comms = Comms.Get();
    // An unnamed player takes the player ID as voice name, so ID 7 becomes "7". This happens
    // before Connect, so the voice client has its name when it joins.
    if (comms && comms->LocalPlayerName().empty())
        comms->SetLocalPlayerName(std::to_string(VantrelNetwork::PlayerID()));
    c.SetPlayerName(comms ? comms->LocalPlayerName() : std::to_string(VantrelNetwork::PlayerID()));
    if (comms) comms->SetClient(&c);
    client->Connect();
    mode = Mode::Client;
}

void VNetworkCommsNetwork::StopSession() {
    // VoiceComms holds a plain pointer to the voice client, so it is cleared before that client is
    // destroyed. With no session running, the null checks leave little more to do than reset the
    // fields.
    if (Comms) Comms->SetClient(nullptr);
    if (client) client->Disconnect();
    if (server) server->Disconnect();
    client.reset();
    server.reset();
    mode = Mode::None;
}

void VNetworkCommsNetwork::OnUpdate() {
    if (!initialised) return;
    if (VantrelNetwork::InRoom() && VantrelNetwork::IsMasterClient()) {
        if (mode != Mode::Host) StartHost();
    } else if (VantrelNetwork::InRoom()) {
        // A host that is no longer master also lands here: its mode is Host, not Client, so both
        // roles stop before the new client starts.
        if (mode != Mode::Client) {
            StopSession();
            StartClient();
        }
    } else if (mode != Mode::None) {
        StopSession();
    }
}

void VNetworkCommsNetwork::RegisterPacketListener(uint8_t eventCode, IVNetworkPacketCallback* listener) {
    // Codes are never taken off this list, so a code is still accepted after its last listener has
    // gone.
    if (std::find(_eventCodes.begin(), _eventCodes.end(), eventCode) == _eventCodes.end())
        _eventCodes.push_back(eventCode);
    const auto pair = std::make_pair(eventCode, listener);
    // One listener may be held under several codes, but a repeated pair would get each packet
    // twice.
    if (std::find(_packetListeners.begin(), _packetListeners.end(), pair) == _packetListeners.end())
        _packetListeners.push_back(pair);
}

void VNetworkCommsNetwork::UnregisterPacketListener(IVNetworkPacketCallback* listener) {
    std::erase_if(_packetListeners, [&](const auto& p) { return p.second == listener; });
}

void VNetworkCommsNetwork::RegisterDisconnectListener(IVNetworkDisconnectListener* listener) {
    if (std::find(_disconnectListeners.begin(), _disconnectListeners.end(), listener) ==
        _disconnectListeners.end())
        _disconnectListeners.push_back(listener);
}

void VNetworkCommsNetwork::UnregisterDisconnectListener(IVNetworkDisconnectListener* listener) {
    std::erase(_disconnectListeners, listener);
}

std::vector<uint8_t> VNetworkCommsNetwork::WriteMessage(std::span<const uint8_t> data, uint8_t eventCode) {
    std::vector<uint8_t> out;
    out.reserve(5 + data.size());
    out.push_back(eventCode);
    const uint32_t n = uint32_t(data.size());
    // The count is written low byte first, whatever the machine's byte order. Code 254 with 300
    // bytes of data gives 254, 44, 1, 0, 0 and then the data, 305 bytes in all.
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(n >> (8 * i)));
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

void VNetworkCommsNetwork::Send(std::span<const uint8_t> data, uint8_t eventCode,
                                const std::vector<uint64_t>& PlayerIDs, bool reliable) {
    VantrelNetwork::SendCustomData("VoiceChat", WriteMessage(data, eventCode), PlayerIDs, reliable, false,
                                   false);
}

void VNetworkCommsNetwork::Send(std::span<const uint8_t> data, uint8_t eventCode, uint64_t PlayerID,
                                bool reliable) {
    Send(data, eventCode, std::vector<uint64_t>{PlayerID}, reliable);
}

void VNetworkCommsNetwork::Send(std::span<const uint8_t> data, uint8_t eventCode, RpcTarget target) {
    VantrelNetwork::SendCustomData("VoiceChat", WriteMessage(data, eventCode), target, false);
}

// Expects the message without its event code. The wrapper points into a buffer that stays in lent
// until ReturnBuffer gets it back, so each successful call needs one return.
VantrelNetworkPacketWrapperType VNetworkCommsNetwork::Deserialize(std::span<const uint8_t> message) {
    if (message.size() < 4) throw std::out_of_range("VoiceChat message without a count");
    uint32_t n = 0;
    for (int i = 0; i < 4; ++i) n |= uint32_t(message[std::size_t(i)]) << (8 * i);
    // The size check above keeps size() - 4 from wrapping. A 304-byte message fits a count of 300,
    // while 301 throws; bytes past the count are ignored. Throwing before a buffer is taken leaves
    // the pool as it was.
    if (n > BufferSize || n > message.size() - 4)
        throw std::out_of_range("VoiceChat message count " + std::to_string(n) + " does not fit");
    std::unique_ptr<std::vector<uint8_t>> buffer;
    if (!_byteBuffers.empty()) {
        buffer = std::move(_byteBuffers.back());
        _byteBuffers.pop_back();
    } else {
        buffer = std::make_unique<std::vector<uint8_t>>(BufferSize);
    }
    std::memcpy(buffer->data(), message.data() + 4, n);
    VantrelNetworkPacketWrapperType wrapper{buffer.get(), 0, n};
    // Moving the unique_ptr does not move the vector, so the wrapper's pointer stays valid.
    lent.push_back(std::move(buffer));
    return wrapper;
}

void VNetworkCommsNetwork::ReturnBuffer(std::vector<uint8_t>* buffer) {
    auto it = std::find_if(lent.begin(), lent.end(), [&](const auto& b) { return b.get() == buffer; });
    if (it == lent.end()) return;
    // At most three spares are kept. With three already there, the buffer stays in its entry and
    // the erase frees it.
    if (_byteBuffers.size() < 3) _byteBuffers.push_back(std::move(*it));
    lent.erase(it);
}

void VNetworkCommsNetwork::OnCustomDataReaded(const std::string& Key, uint64_t FromPlayerID,
                                              const std::vector<uint8_t>& Data) {
    if (Key != "VoiceChat" || Data.empty()) return;
    const uint8_t code = Data[0];
    // A code that was never registered is dropped before its count is read, so it cannot make
    // Deserialize throw.
    if (std::find(_eventCodes.begin(), _eventCodes.end(), code) == _eventCodes.end()) return;
    const VantrelNetworkPacketWrapperType wrapper = Deserialize(std::span(Data).subspan(1));
    // Copy the listeners: a delivery may start or stop a role.
    const auto listeners = _packetListeners;
    for (const auto& [c, listener] : listeners)
        if (c == code) listener->PacketDelivered(code, wrapper.Data(), FromPlayerID);
    ReturnBuffer(wrapper.buffer);
}

void VNetworkCommsNetwork::OnMasterClientSwitched(const PlayerData& master) {
    // The session was tied to the previous master, so it ends even where this peer stays a client.
    // The next OnUpdate sees Mode::None and starts the role that fits.
    StopSession();
    Log::Info("[VNetworkCommsNetwork] Master client is now {}: resetting the voice session", master.PlayerID);
}

void VNetworkCommsNetwork::OnPlayerDisconnected(const PlayerData& player) {
    // Loops over a copy, since a listener may unregister while it is being told.
    const auto listeners = _disconnectListeners;
    for (IVNetworkDisconnectListener* l : listeners) l->PeerDisconnected(player);
}

// Tracked player ------------------------------------------------------------------------------------

void VNetworkPlayer::Describe(Type<VNetworkPlayer>& type) {
    type.State("PlayerId", &VNetworkPlayer::playerId);
    type.State("IsTracking", &VNetworkPlayer::isTracking);
    type.Rpc<&VNetworkPlayer::RpcSetPlayerName>("SetPlayerName");
}

const TypeInfo& VNetworkPlayer::thisType() {
    return TypeRegistry::Of<VNetworkPlayer>();
}

VNetworkPlayer::~VNetworkPlayer() = default;

Vector3 VNetworkPlayer::Position() const {
    return GetTransform().Position();
}
Quaternion VNetworkPlayer::Rotation() const {
    return GetTransform().Rotation();
}
bool VNetworkPlayer::IsLocal() const {
    // Without a sync view the player counts as remote, so SetPlayerName does not send its name.
    return View && View->IsMine();
}

void VNetworkPlayer::OnStart() {
    View = Owner().GetComponent<VantrelSyncView>();
    _comms = VoiceComms::instance;
    if (!_comms) {
        Log::Error(
            "VNetwork Player Component: the scene has no voice comms object; this player gets no voice "
            "tracking");
        return;
    }
    if (IsLocal()) {
        // A name set before this point raises no further event, so it is taken now; later changes
        // come through the handler.
        if (!_comms->LocalPlayerName().empty()) SetPlayerName(_comms->LocalPlayerName());
        _comms->OnLocalPlayerNameChanged.Add(this, &VNetworkPlayer::LocalNameChanged);
    }
}

void VNetworkPlayer::SetPlayerName(std::string playerName) {
    // Tracking stops before the name changes and starts again after, so a tracked player's
    // playerId does not change while VoiceComms holds it.
    if (isTracking) StopTracking();
    playerId = std::move(playerName);
    StartTracking();
    // The receiving copy runs this same method through RpcSetPlayerName; the IsLocal check keeps a
    // remote copy from sending the name on again.
    if (IsLocal() && View)
        View->RPC<&VNetworkPlayer::RpcSetPlayerName>(thisType(), RpcTarget::OtherBuffered, playerId);
}

void VNetworkPlayer::StartTracking() {
    if (isTracking) {
        Log::Error(
            "VNetwork Player Component: Attempting to start player tracking, but tracking is already "
            "started");
        return;
    }
    // The flag is set only once a voice object has taken the player, so without one a later start
    // is not refused.
    if (VoiceComms* c = _comms.Get()) {
        c->TrackPlayer(*this);
        isTracking = true;
    }
}

void VNetworkPlayer::StopTracking() {
    if (!isTracking) {
        Log::Error(
            "VNetwork Player Component: Attempting to stop player tracking, but tracking is not started");
        return;
    }
    if (VoiceComms* c = _comms.Get()) {
        c->UntrackPlayer(*this);
        isTracking = false;
    }
}

void VNetworkPlayer::OnEnable() {
    // Before OnStart has filled _comms, or while the name is empty, nothing starts here;
    // SetPlayerName does it later.
    if (!isTracking && _comms && !playerId.empty()) StartTracking();
}

void VNetworkPlayer::OnDisable() {
    // The name is kept, so OnEnable can resume tracking under it.
    if (isTracking) StopTracking();
}

void VNetworkPlayer::OnDestroy() {
    // Takes the handler off so that a later name change does not call a destroyed player.
    if (VoiceComms* c = _comms.Get())
        c->OnLocalPlayerNameChanged.Remove(this, &VNetworkPlayer::LocalNameChanged);
}

}  // namespace vantrel
