#pragma once
// The connection-level messages with which a client joins a server and learns the state of its room.
#include <optional>
#include <string>
#include <vector>

#include "game/network/wire/RoomData.h"

namespace vantrel {

/// Type 1, the first frame to a game server.
struct JoinGameServerPacket {
    uint16_t ProtocolVersion = 1;
    uint16_t GameNetworkVersion = 1;
    std::string PlayerName;
    std::string FriendID;
    PlatformType Platform = PlatformType::Android;
    /// Empty: no key travels, and the connection stays plain.
    std::vector<uint8_t> ClientSidePublicKey;

    /// Always writes the platform Android.
    void Serialize(DataWriter& writer) const;
    /// Accepts a body that ends after the friend id (platform None, no key).
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 5, the first frame that a server sends.
struct PlayerJoinAcceptedPacket {
    uint64_t PlayerID = 0;
    Guid UniqueGUID;
    /// Missing when fewer than 4 bytes follow the GUID.
    std::optional<std::vector<uint8_t>> ServersidePublicKey;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 6, carried as the transport's disconnect data, never enciphered.
struct DisconnectPacket {
    std::string Reason;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// The room picture that the room messages share; which parts a message has is fixed per type.
struct RoomMessage {
    RoomData Room;
    bool HasPlayersInfo = false;
    PlayerData MasterClient;
    std::vector<PlayerData> PlayersInRoom;
    bool HasViewIDPoolHandlerInfo = false;
    std::optional<ViewIDPoolHandler> SceneViewIDPool;
    std::optional<ViewIDPoolHandler> PlayerViewIDPool;
    bool HasSceneIDPacket = false;
    uint32_t SceneID = 0;
    /// The player who joined (type 19) or left (type 20).
    PlayerData ChangedPlayer;
};

/// Which parts a room message carries, in wire order.
struct RoomMessageForm {
    const char* name;
    bool leadingZero;  // int32 0 before the room
    bool playerList;   // the player list after the master
    bool pools;
    bool sceneID;
    const char* changedPlayerLabel;  // nullptr when the message names no player
};

inline constexpr RoomMessageForm RoomCreatedForm{"RoomCreatedPacket", true, false, true, false, nullptr};
inline constexpr RoomMessageForm RoomFoundForm{"RoomFoundPacket", false, true, true, true, nullptr};
inline constexpr RoomMessageForm MasterClientSwitchedForm{
    "OnMasterClientSwitchedPacket", false, true, false, false, nullptr};
inline constexpr RoomMessageForm PlayerConnectedForm{"OnPlayerConnectedPacket", false, true, false, false,
                                                     "ConnectedPlayerData="};
inline constexpr RoomMessageForm PlayerDisconnectedForm{
    "OnPlayerDisconnectedPacket", false, true, false, false, "DisconnectedPlayerData="};
inline constexpr RoomMessageForm UpdateRoomInfoForm{
    "UpdateRoomInfoPacket", false, true, false, true, nullptr};

/// One room message of a fixed form: types 7, 8, 18, 19, 20 and 25.
template <const RoomMessageForm& Form>
struct RoomMessagePacket : RoomMessage {
    void Serialize(DataWriter& writer) const { SerializeRoomMessage(*this, Form, writer); }
    void Deserialize(DataReader& reader) { DeserializeRoomMessage(*this, Form, reader); }
    std::string ToString() const { return RoomMessageText(*this, Form); }
};

void SerializeRoomMessage(const RoomMessage& message, const RoomMessageForm& form, DataWriter& writer);
void DeserializeRoomMessage(RoomMessage& message, const RoomMessageForm& form, DataReader& reader);
std::string RoomMessageText(const RoomMessage& message, const RoomMessageForm& form);

using RoomCreatedPacket = RoomMessagePacket<RoomCreatedForm>;
using RoomFoundPacket = RoomMessagePacket<RoomFoundForm>;
using OnMasterClientSwitchedPacket = RoomMessagePacket<MasterClientSwitchedForm>;
using OnPlayerConnectedPacket = RoomMessagePacket<PlayerConnectedForm>;
using OnPlayerDisconnectedPacket = RoomMessagePacket<PlayerDisconnectedForm>;
using UpdateRoomInfoPacket = RoomMessagePacket<UpdateRoomInfoForm>;

}  // namespace vantrel
