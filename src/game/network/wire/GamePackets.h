/*
 * Declares each body as a plain struct with the same three methods: Serialize, Deserialize and
 * ToString. There is no common base and nothing is virtual, so code that receives a packet has to
 * choose the struct from the GamePacketType itself. The defaults hold for a packet that is being
 * built; Deserialize overwrites the fields with what the body holds.
 */
#pragma once
// The packets that players of one room exchange through the game server, each the body of a frame of
// type 27 behind its own type byte.
#include <cstdint>
#include <string>
#include <vector>

#include "game/network/wire/RoomData.h"

namespace vantrel {

// The numbers are the type bytes on the wire and also the index into the name table of
// GamePacketTypeName. Renumbering breaks both; a new type needs a name at the matching place.
enum class GamePacketType : uint8_t {
    RPCPacket = 0,
    EventPacket = 1,
    InstantiatePacket = 2,
    RegisterSyncViewPacket = 3,
    DestroyPacket = 4,
    DestroyAllPacket = 5,
    RemoveRPCsPacket = 6,
    ClearPlayerPacket = 7,
    CustomDataPacket = 8,
    ClearCustomDataPacket = 9,
    SceneIDPacket = 10,
    RequestSceneIDPacket = 11,
    ClearOldSceneBufferPacket = 12,
    CloseConnectionPacket = 13,
};
std::string GamePacketTypeName(GamePacketType type);

/// The audience of a call or of custom data.
enum class RpcTarget : uint8_t {
    // These values travel as one byte and index the names in RpcTargetName, so their order is
    // fixed.
    AllBuffered = 0,
    All = 1,
    AllViaServer = 2,
    AllUnreliable = 3,
    Other = 4,
    OtherBuffered = 5,
    OtherUnreliable = 6,
    MasterClient = 7,
    Owner = 8,
    OwnerUnreliable = 9,
    PlayerIDs = 10,
    // The last three are second spellings of 4, 5 and 6. They are equal to the first ones in every
    // comparison and on the wire.
    Others = Other,
    OthersBuffered = OtherBuffered,
    OthersUnreliable = OtherUnreliable,
};
std::string RpcTargetName(RpcTarget target);

// Travels as one byte. Reading does not check it, so a variable of this type may hold a value that
// is neither of the two.
enum class RemoveRPCsType : uint8_t { AllPlayerRPCs = 0, OnView = 1 };

struct RPCPacket {
    /// The owner of the view that the call is made on.
    uint64_t PlayerID = 0;
    uint32_t ViewID = 0;
    bool IsScene = false;
    RpcTarget Target = RpcTarget::All;
    /// Travels only for the target PlayerIDs.
    std::vector<uint64_t> TargetPlayerIDs;
    // Opaque at this level: it is carried with an int32 length and never looked into.
    std::vector<uint8_t> Data;

    // Decides on both sides whether the id list is part of the body, so writer and reader must ask
    // it after `Target` is set.
    bool HasPlayerIDs() const { return Target == RpcTarget::PlayerIDs; }
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

struct InstantiatePacket {
    uint64_t PlayerID = 0;
    uint32_t SceneID = 0;
    // The count travels as a uint16, so at most 65,535 containers fit in one packet.
    std::vector<SyncViewContainer> Containers;
    // Carried as a counted block of bytes behind the containers; this packet does not interpret
    // it.
    std::vector<uint8_t> InstantiateContainerData;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

struct RegisterSyncViewPacket {
    uint64_t PlayerID = 0;
    std::string Name;
    uint32_t ViewID = 0;
    uint64_t UniqueID = 0;
    bool IsScene = false;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

struct DestroyPacket {
    uint32_t ViewID = 0;
    bool IsScene = false;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

struct DestroyAllPacket {
    bool IncludeScene = false;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

// The view id and the player data both travel whichever type is set.
struct RemoveRPCsPacket {
    RemoveRPCsType Type = RemoveRPCsType::AllPlayerRPCs;
    uint32_t ViewID = 0;
    PlayerData Player;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

struct ClearPlayerPacket {
    uint64_t PlayerID = 0;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

struct CustomDataPacket {
    uint64_t PlayerID = 0;
    std::string Key;
    // This flag and the two below share one byte on the wire, as bits 1, 2 and 4.
    bool IsMainInBuffer = false;
    bool IsReliable = false;
    bool AddToBuffer = false;
    std::vector<uint8_t> Data;
    RpcTarget Target = RpcTarget::All;
    // Written only when the target is PlayerIDs; ids set beside another target are silently left
    // out, and reading such a packet gives an empty list.
    std::vector<uint64_t> TargetPlayerIDs;

    bool HasPlayerIDs() const { return Target == RpcTarget::PlayerIDs; }
    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

struct ClearCustomDataPacket {
    std::string Key;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Types 10 and 12 carry a scene id alone.
struct SceneIDPacket {
    uint32_t SceneID = 0;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

// Adds no field. ToString hides the one of the base rather than overriding it, so a call through a
// SceneIDPacket reference prints the base's name.
struct ClearOldSceneBufferPacket : SceneIDPacket {
    std::string ToString() const;
};

// The request has an empty body: nothing is written and nothing is read, and the type byte alone
// carries the meaning.
struct RequestSceneIDPacket {
    void Serialize(DataWriter&) const {}
    void Deserialize(DataReader&) {}
    std::string ToString() const { return "RequestSceneIDPacket"; }
};

struct CloseConnectionPacket {
    PlayerData Player;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Declared with the protocol; no game packet type carries it.
struct ClearPlayerBufferPacket {
    uint64_t PlayerID = 0;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

/// Declared with the protocol; no game packet type carries it.
struct ClearSyncViewBufferPacket {
    uint64_t PlayerID = 0;
    uint32_t ViewID = 0;

    void Serialize(DataWriter& writer) const;
    void Deserialize(DataReader& reader);
    std::string ToString() const;
};

}  // namespace vantrel
