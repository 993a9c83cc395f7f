#pragma once
// One room of the game server: its players in join order, its master, its scene id, the objects and
// views that exist in it, and the buffer of past messages that a late joiner replays.
#include <cstdint>
#include <functional>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "game/network/wire/GamePackets.h"
#include "game/network/wire/RoomMessages.h"
#include "platform/transport/Transport.h"

namespace vantrel {

/// Where a room's messages go; the server knows the connections behind the player ids.
class RoomOutput {
public:
    virtual ~RoomOutput() = default;
    virtual void Send(uint64_t playerID, const DataWriter& frame, DeliveryMethod method) = 0;
    /// Ends that player's connection a second from now, so that what was sent to him arrives first.
    virtual void KickLater(uint64_t playerID) = 0;
};

/// The relay and buffer of one room. Every packet is checked against the sender's connection.
class GameRoom {
public:
    /// Each player pool is this wide; the scene pool is the first one.
    static constexpr uint32_t PoolWidth = 10000;

    GameRoom(RoomData data, RoomOutput& output) : data_(std::move(data)), output_(output) {}

    const RoomData& Data() const { return data_; }
    /// The record with the current player count.
    RoomData Record() const;
    bool IsFull() const { return players_.size() >= data_.MaxPlayers; }
    bool IsEmpty() const { return players_.empty(); }
    bool Has(uint64_t playerID) const;
    uint64_t Master() const { return master_; }
    const std::vector<PlayerData>& Players() const { return players_; }

    /// Answers 7 (first player) or 8, replays the buffer to him, then tells the others.
    void Join(const PlayerData& player);
    /// Tells the others (18 first when he was master) and forgets his own objects.
    void Leave(uint64_t playerID);
    void Rename(uint64_t playerID, const std::string* name, const std::string* friendID);
    void SwitchMaster(uint64_t sender, uint64_t newMaster);
    void UpdateRecord(uint64_t sender, const RoomData& record);
    /// The body of a game data frame: the game packet type byte and the packet.
    void OnGamePacket(uint64_t sender, std::span<const uint8_t> body);

private:
    using Packet =
        std::variant<RPCPacket, InstantiatePacket, RegisterSyncViewPacket, DestroyPacket, CustomDataPacket>;
    struct Entry {
        uint64_t sender = 0;
        uint32_t view = 0;
        uint32_t sceneID = 0;
        DeliveryMethod method = DeliveryMethod::ReliableOrdered;
        Packet packet;
    };
    struct View {
        uint64_t owner = 0;
        bool isScene = false;
        /// The first view of the instantiation that made it, or 0 for a view placed in the map.
        uint32_t object = 0;
    };

    RoomMessage Picture() const;
    void SendToAll(const DataWriter& frame, uint64_t except = 0);
    void SendPacket(uint64_t to, const Packet& packet, DeliveryMethod method);
    std::vector<uint64_t> Route(uint64_t sender, RpcTarget target, bool isScene, uint64_t owner,
                                const std::vector<uint64_t>& listed, bool custom) const;
    void Replay(uint64_t to);

    void OnRpc(uint64_t sender, std::span<const uint8_t> body, DataReader& reader);
    void OnInstantiate(uint64_t sender, InstantiatePacket packet);
    void OnRegister(uint64_t sender, RegisterSyncViewPacket packet);
    void OnDestroy(uint64_t sender, const DestroyPacket& packet);
    void OnCustomData(uint64_t sender, CustomDataPacket packet);
    void DestroyObject(uint32_t viewID);
    void DropCalls(const std::function<bool(const Entry&)>& which);
    void Relay(GamePacketType type, const auto& packet, uint64_t except);

    RoomData data_;
    RoomOutput& output_;
    std::vector<PlayerData> players_;
    std::unordered_map<uint64_t, uint32_t> poolIndex_;
    uint32_t joins_ = 0;
    uint64_t master_ = 0;
    uint32_t sceneID_ = 0;
    uint32_t previousSceneID_ = 0;
    bool sceneAnnounced_ = false;
    std::optional<Entry> main_;
    std::list<Entry> buffer_;
    std::unordered_map<uint32_t, View> views_;
};

}  // namespace vantrel
