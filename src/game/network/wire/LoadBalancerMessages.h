#pragma once
// The messages between a client and the load balancer, and the small requests that also go to the
// game server.
#include <optional>
#include <string>
#include <vector>

#include "game/network/wire/RoomData.h"

namespace vantrel {

/// Type 0, the first frame to the load balancer.
struct JoinLoadBalancerPacket {
    uint16_t ProtocolVersion = 1;
    uint16_t GameNetworkVersion = 1;
    std::string PlayerName;
    std::string FriendID;
    bool NetworkStatisticsEnabled = true;
    PlatformType Platform = PlatformType::Android;
    /// Missing when the body had no key; empty writes the has-key flag false.
    std::optional<std::vector<uint8_t>> ClientSidePublicKey;

    /// Always writes the platform Android.
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 2. Unlike a room, empty settings travel as flag 1 and count 0.
struct CreateRoomRequestPacket {
    std::string RoomName;
    std::optional<std::vector<KeyValueSetting>> Data;
    uint8_t MaxPlayers = 0;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Types 9, 10, 11 and 14: one free text.
struct InfoPacket {
    const char* name = "";
    std::string Info;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};
inline InfoPacket RoomNotFoundPacket(std::string info = {}) {
    return {"RoomNotFoundPacket", std::move(info)};
}
inline InfoPacket RoomIsFullPacket(std::string info = {}) {
    return {"RoomIsFullPacket", std::move(info)};
}
inline InfoPacket GameServersNotFoundPacket(std::string info = {}) {
    return {"GameServersNotFoundPacket", std::move(info)};
}
inline InfoPacket RequestRoomListPacket(std::string info = "Room list request") {
    return {"RequestRoomListPacket", std::move(info)};
}

/// Type 12.
struct FriendListInfoRequestPacket {
    std::vector<std::string> Friends;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// One entry of type 13.
struct FriendInfoPacket {
    std::string PlayerName;
    std::string FriendID;
    bool IsOnline = false;
    bool IsInRoom = false;
    /// Travels only when in a room.
    RoomData Room;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 13.
struct FriendListInfoResponsePacket {
    std::vector<FriendInfoPacket> Friends;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 15: the room and the game server that holds it.
struct GameServerFoundPacket {
    RoomData Room;

    void Serialize(DataWriter& writer) const { Room.Serialize(writer); }
    void Deserialize(DataReader& reader) { Room.Deserialize(reader); }
    std::string ToString() const { return "GameServerFoundPacket Room=" + Room.ToString(); }
};

/// Type 16.
struct UpdateRoomsPacket {
    std::vector<RoomData> Rooms;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 17.
struct MasterClientSwitchRequestPacket {
    uint64_t NewMasterClientPlayerID = 0;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 21, declared by the protocol and used by nobody.
struct LeaveingRoomRequestPacket {
    std::string Reason;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 23.
struct FriendIDChangedPacket {
    std::string FriendID;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Type 24.
struct PlayerNameChangedPacket {
    std::string PlayerName;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

}  // namespace vantrel
