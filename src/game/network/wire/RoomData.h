#pragma once
// The records that travel inside many packets: players, rooms, room settings and view-id ranges.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Guid.h"

namespace vantrel {

class DataReader;
class DataWriter;

/// "True" or "False", as every text form prints a bool.
inline const char* BoolText(bool value) {
    return value ? "True" : "False";
}

enum class PlatformType : uint8_t { None = 0, Windows = 1, Linux = 2, Mac = 3, Android = 4, Ios = 5 };
std::string PlatformTypeName(PlatformType type);

/// One player; id 0 means no player.
struct PlayerData {
    uint64_t PlayerID = 0;
    std::string PlayerName;
    /// ASCII on the wire.
    std::string FriendID;

    bool operator==(const PlayerData&) const = default;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// One room setting.
struct KeyValueSetting {
    std::string Key;
    std::string Value;

    bool operator==(const KeyValueSetting&) const = default;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// One room and the game server that holds it.
struct RoomData {
    std::string Address;
    std::string IPv4;
    std::string IPv6;
    int32_t Port = 0;
    std::string Name;
    uint8_t Players = 0;
    uint8_t MaxPlayers = 0;
    std::vector<KeyValueSetting> Data;
    Guid GUID;

    bool operator==(const RoomData&) const = default;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    /// The value of "Password" shows as "***": rooms are logged, their passwords must not be.
    std::string ToString() const;
    /// The first setting of exactly that key (ordinal).
    bool HasData(std::string_view key, KeyValueSetting& found) const;
    bool HasData(std::string_view key) const;
};

/// A range of view ids granted by the game server: MinViewID up to but not including MaxViewID.
struct ViewIDPoolHandler {
    bool isUsed = false;
    bool IsScene = false;
    uint64_t PlayerID = 0;
    uint32_t MinViewID = 0;
    uint32_t MaxViewID = 0;

    bool operator==(const ViewIDPoolHandler&) const = default;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// One synchronized view of an instantiated object.
struct SyncViewContainer {
    std::string Name;
    uint32_t ViewID = 0;
    uint64_t PlayerID = 0;
    bool isScene = false;

    bool operator==(const SyncViewContainer&) const = default;
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// A count for one platform, ordered by the count.
struct PlatformContainer {
    PlatformType Platform = PlatformType::None;
    uint32_t Count = 0;

    /// Below, at or above zero; a missing other sorts first.
    int CompareTo(const PlatformContainer* other) const;
    bool operator<(const PlatformContainer& other) const { return Count < other.Count; }
    std::string ToString() const;
};

}  // namespace vantrel
