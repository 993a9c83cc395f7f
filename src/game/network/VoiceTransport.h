#pragma once
// Carries the voice session's packets over the room as the custom data "VoiceChat": the master client
// hosts the session, everybody else joins it as a client. Message: event code (254 to the host, 253 to
// a client), int32 count, the packet.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class VoiceComms;
class VantrelSyncView;
class VNetworkCommsNetwork;
struct PlayerData;
enum class RpcTarget : uint8_t;
namespace voice {
class VoiceClient;
class VoiceServer;
}  // namespace voice

/// A pooled carrier of received packet bytes.
struct VantrelNetworkPacketWrapperType {
    std::vector<uint8_t>* buffer = nullptr;
    std::size_t offset = 0, count = 0;
    std::span<const uint8_t> Data() const {
        return buffer ? std::span<const uint8_t>(*buffer).subspan(offset, count) : std::span<const uint8_t>();
    }
};

/// Hears packets of the codes it registered for.
class IVNetworkPacketCallback {
public:
    virtual ~IVNetworkPacketCallback() = default;
    virtual void PacketDelivered(uint8_t eventCode, std::span<const uint8_t> data, uint64_t senderid) = 0;
};

/// Hears that a player left the room.
class IVNetworkDisconnectListener {
public:
    virtual ~IVNetworkDisconnectListener() = default;
    virtual void PeerDisconnected(const PlayerData& peer) = 0;
};

/// The session's client role on the room.
class VNetworkClient : public IVNetworkPacketCallback {
public:
    explicit VNetworkClient(VNetworkCommsNetwork& network);
    ~VNetworkClient() override;
    void Connect();
    void Disconnect();
    void ReadMessages() {}
    void PacketDelivered(uint8_t eventcode, std::span<const uint8_t> data, uint64_t senderid) override;
    void SendReliable(const std::vector<uint8_t>& packet);
    void SendUnreliable(const std::vector<uint8_t>& packet);
    voice::VoiceClient& Package() { return *client_; }

private:
    VNetworkCommsNetwork* _network;
    std::unique_ptr<voice::VoiceClient> client_;
};

/// The session's host role on the room.
class VNetworkServer : public IVNetworkPacketCallback, public IVNetworkDisconnectListener {
public:
    explicit VNetworkServer(VNetworkCommsNetwork& network);
    ~VNetworkServer() override;
    void Connect();
    void Disconnect();
    void ReadMessages() {}
    void PacketDelivered(uint8_t eventcode, std::span<const uint8_t> data, uint64_t senderid) override;
    void SendReliable(uint64_t connection, const std::vector<uint8_t>& packet);
    void SendUnreliable(uint64_t connection, const std::vector<uint8_t>& packet);
    void PeerDisconnected(const PlayerData& peer) override;
    voice::VoiceServer& Package() { return *server_; }

private:
    VNetworkCommsNetwork* _network;
    std::unique_ptr<voice::VoiceServer> server_;
};

/// The scene component that runs the voice session as host, client or not at all as the room changes.
class VNetworkCommsNetwork : public Component {
public:
    static void Describe(Type<VNetworkCommsNetwork>& type);
    VNetworkCommsNetwork();
    ~VNetworkCommsNetwork() override;

    static constexpr uint8_t EventCodeToServer = 254;
    static constexpr uint8_t EventCodeToClient = 253;
    static constexpr std::size_t BufferSize = 1024;
    enum class Mode : uint8_t { None, Host, Client };

    Ref<VoiceComms> Comms;

    Mode SessionMode() const { return mode; }
    void Initialize();
    std::unique_ptr<VNetworkServer> CreateServer();
    std::unique_ptr<VNetworkClient> CreateClient();
    void StartHost();
    void StartClient();
    void StopSession();

    void RegisterPacketListener(uint8_t eventCode, IVNetworkPacketCallback* listener);
    void UnregisterPacketListener(IVNetworkPacketCallback* listener);
    void RegisterDisconnectListener(IVNetworkDisconnectListener* listener);
    void UnregisterDisconnectListener(IVNetworkDisconnectListener* listener);
    std::size_t PacketListenerCount() const { return _packetListeners.size(); }

    /// The message bytes: code, count, packet.
    static std::vector<uint8_t> WriteMessage(std::span<const uint8_t> data, uint8_t eventCode);
    void Send(std::span<const uint8_t> data, uint8_t eventCode, const std::vector<uint64_t>& PlayerIDs,
              bool reliable);
    void Send(std::span<const uint8_t> data, uint8_t eventCode, uint64_t PlayerID, bool reliable);
    void Send(std::span<const uint8_t> data, uint8_t eventCode, RpcTarget target);
    /// Reads the count and the bytes into a pooled buffer; throws on a count over 1,024 or past the end.
    VantrelNetworkPacketWrapperType Deserialize(std::span<const uint8_t> message);
    void ReturnBuffer(std::vector<uint8_t>* buffer);

    void OnCustomDataReaded(const std::string& Key, uint64_t FromPlayerID, const std::vector<uint8_t>& Data);
    void OnMasterClientSwitched(const PlayerData& master);
    void OnPlayerDisconnected(const PlayerData& player);

    VNetworkServer* Server() const { return server.get(); }
    VNetworkClient* Client() const { return client.get(); }

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void Subscribe();
    void Unsubscribe();

    std::vector<std::pair<uint8_t, IVNetworkPacketCallback*>> _packetListeners;
    std::vector<uint8_t> _eventCodes;
    std::vector<IVNetworkDisconnectListener*> _disconnectListeners;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> _byteBuffers;
    std::vector<std::unique_ptr<std::vector<uint8_t>>> lent;
    bool Added = false;
    bool initialised = false;
    Mode mode = Mode::None;
    std::unique_ptr<VNetworkServer> server;
    std::unique_ptr<VNetworkClient> client;
};

/// A networked player's voice name and its place for positional voices.
class VNetworkPlayer : public Component {
public:
    static void Describe(Type<VNetworkPlayer>& type);
    ~VNetworkPlayer() override;
    static const TypeInfo& thisType();

    const std::string& PlayerId() const { return playerId; }
    Vector3 Position() const;
    Quaternion Rotation() const;
    bool IsLocal() const;
    bool IsTracking() const { return isTracking; }
    void SetPlayerName(std::string playerName);
    void StartTracking();
    void StopTracking();

private:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void RpcSetPlayerName(std::string playerName) { SetPlayerName(std::move(playerName)); }
    void LocalNameChanged(const std::string& name) { SetPlayerName(name); }

    Ref<VoiceComms> _comms;
    Ref<VantrelSyncView> View;
    std::string playerId;
    bool isTracking = false;
};

}  // namespace vantrel
