/*
 * Turns the packets of a room into bytes, back into fields, and into text for reading. Serialize
 * and Deserialize of a packet form a pair that must name the same fields in the same order and
 * width, since the bytes carry no field names or tags. Neither handles the packet type: whoever
 * calls them writes or reads that byte first and picks the struct by it. Deserialize fills the
 * packet in place, so a WireError from a short body leaves the fields read so far already changed.
 */
#include "game/network/wire/GamePackets.h"

#include "base/Base64.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel {

// The type's number is the index into the table, so the names must stay in the order of the enum
// values, without gaps.
std::string GamePacketTypeName(GamePacketType type) {
    static const char* const kNames[] = {"RPCPacket",
                                         "EventPacket",
                                         "InstantiatePacket",
                                         "RegisterSyncViewPacket",
                                         "DestroyPacket",
                                         "DestroyAllPacket",
                                         "RemoveRPCsPacket",
                                         "ClearPlayerPacket",
                                         "CustomDataPacket",
                                         "ClearCustomDataPacket",
                                         "SceneIDPacket",
                                         "RequestSceneIDPacket",
                                         "ClearOldSceneBufferPacket",
                                         "CloseConnectionPacket"};
    const auto index = static_cast<std::size_t>(type);
    // A byte from the wire can be cast to a type that has no name; 14, one past the table, comes
    // out as "14".
    return index < std::size(kNames) ? kNames[index] : std::to_string(index);
}

// Works by position like the packet names: value 7 gives "MasterClient" and an unknown 11 gives
// "11". The aliases of the enum share their numbers with the first spellings and so print as
// those.
std::string RpcTargetName(RpcTarget target) {
    static const char* const kNames[] = {
        "AllBuffered",     "All",          "AllViaServer", "AllUnreliable",   "Other",    "OtherBuffered",
        "OtherUnreliable", "MasterClient", "Owner",        "OwnerUnreliable", "PlayerIDs"};
    const auto index = static_cast<std::size_t>(target);
    return index < std::size(kNames) ? kNames[index] : std::to_string(index);
}

namespace {
// Shared by the two packets that can address single players. Both headings are printed in either
// case, but the ids only when `has` is set, so ids left in the list of a packet with another
// target do not show up as if they travelled.
std::string IdLines(bool has, const std::vector<uint64_t>& ids) {
    std::string text = std::string("HasPlayerIDs=") + BoolText(has) + "\nTargetPlayerIDs=\n";
    if (has)
        for (uint64_t id : ids) text += std::to_string(id) + "\n";
    return text;
}
}  // namespace

// The fields up to the target take 8 + 4 + 1 + 1 = 14 bytes. Two target ids add 2 + 16 and three
// bytes of data add 4 + 3, which makes 39 in all.
void RPCPacket::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
    writer.PutUInt(ViewID);
    writer.PutBool(IsScene);
    writer.PutByte(static_cast<uint8_t>(Target));
    // The list has no presence flag of its own; the target byte just written tells the reader
    // whether it follows. The target must therefore come before it.
    if (HasPlayerIDs()) writer.PutArray(TargetPlayerIDs);
    writer.PutBytesWithLength(Data);
}

void RPCPacket::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
    ViewID = reader.GetUInt();
    IsScene = reader.GetBool();
    // The byte is cast without a range check. An unknown target is kept as its number, counts as
    // having no ids, and is written back unchanged.
    Target = static_cast<RpcTarget>(reader.GetByte());
    // A packet object may be filled more than once; without the clear, ids of an earlier call
    // would stay beside a target that carries none.
    TargetPlayerIDs.clear();
    if (HasPlayerIDs()) TargetPlayerIDs = reader.GetArray<uint64_t>();
    Data = reader.GetBytesWithLength();
}

std::string RPCPacket::ToString() const {
    // The payload is arbitrary bytes, so it is printed as Base64 to keep the text readable.
    return "RPCPacket\nPlayerID=" + std::to_string(PlayerID) + "\nIsScene=" + BoolText(IsScene) +
           "\nRpcTarget=" + RpcTargetName(Target) + "\n" + IdLines(HasPlayerIDs(), TargetPlayerIDs) +
           "Data Base64=" + Base64Encode(Data) + "\n";
}

void InstantiatePacket::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
    writer.PutUInt(SceneID);
    // Count and loop both use the low 16 bits of the size, so the reader finds as many containers
    // as the count says.
    writer.PutUShort(static_cast<uint16_t>(Containers.size()));
    for (std::size_t i = 0; i < (Containers.size() & 0xFFFF); ++i) Containers[i].Serialize(writer);
    writer.PutBytesWithLength(InstantiateContainerData);
}

void InstantiatePacket::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
    SceneID = reader.GetUInt();
    // The loop below appends, so containers of an earlier read have to go first.
    Containers.clear();
    const std::size_t count = reader.GetUShort();
    // Each container is added empty and then filled in place. Containers have no length of their
    // own here, so each must consume exactly its own bytes for the next one, and the data after
    // the list, to be found.
    for (std::size_t i = 0; i < count; ++i) Containers.emplace_back().Deserialize(reader);
    InstantiateContainerData = reader.GetBytesWithLength();
}

std::string InstantiatePacket::ToString() const {
    std::string text = "InstantiatePacket\nPlayerID=" + std::to_string(PlayerID) +
                       "\nSceneID=" + std::to_string(SceneID) +
                       "\nContainers=" + std::to_string(Containers.size()) + "\n";
    for (const auto& c : Containers) text += c.ToString() + "\n";
    return text + "InstantiateContainerData base64=" + Base64Encode(InstantiateContainerData) + "\n";
}

// The name is the one field of variable size, and its uint16 length keeps the fields after it in
// reach. For "Cube" the body is 8 + 2 + 4 + 4 + 8 + 1 = 27 bytes.
void RegisterSyncViewPacket::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
    writer.PutClamped(Name);
    writer.PutUInt(ViewID);
    writer.PutULong(UniqueID);
    writer.PutBool(IsScene);
}

void RegisterSyncViewPacket::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
    Name = reader.GetStringClamped();
    ViewID = reader.GetUInt();
    UniqueID = reader.GetULong();
    IsScene = reader.GetBool();
}

std::string RegisterSyncViewPacket::ToString() const {
    return "RegisterSyncViewPacket PlayerID=" + std::to_string(PlayerID) + " Name=" + Name +
           " ViewID=" + std::to_string(ViewID) + " UniqueID=" + std::to_string(UniqueID) +
           " IsScene=" + BoolText(IsScene);
}

// Five bytes: the view id, then the scene flag.
void DestroyPacket::Serialize(DataWriter& writer) const {
    writer.PutUInt(ViewID);
    writer.PutBool(IsScene);
}

void DestroyPacket::Deserialize(DataReader& reader) {
    ViewID = reader.GetUInt();
    IsScene = reader.GetBool();
}

std::string DestroyPacket::ToString() const {
    return "DestroyPacket ViewID=" + std::to_string(ViewID) + " IsScene=" + BoolText(IsScene);
}

void DestroyAllPacket::Serialize(DataWriter& writer) const {
    writer.PutBool(IncludeScene);
}
void DestroyAllPacket::Deserialize(DataReader& reader) {
    IncludeScene = reader.GetBool();
}
std::string DestroyAllPacket::ToString() const {
    return std::string("DestroyAllPacket IncludeScene=") + BoolText(IncludeScene);
}

// All three fields are written for either type, so the layout does not depend on `Type` and the
// reader needs no branch.
void RemoveRPCsPacket::Serialize(DataWriter& writer) const {
    writer.PutByte(static_cast<uint8_t>(Type));
    writer.PutUInt(ViewID);
    Player.Serialize(writer);
}

void RemoveRPCsPacket::Deserialize(DataReader& reader) {
    Type = static_cast<RemoveRPCsType>(reader.GetByte());
    ViewID = reader.GetUInt();
    Player.Deserialize(reader);
}

std::string RemoveRPCsPacket::ToString() const {
    // The type is cast from a raw byte on reading, so values other than 0 and 1 can get here and
    // print as "?".
    const char* type = Type == RemoveRPCsType::AllPlayerRPCs ? "AllPlayerRPCs"
                       : Type == RemoveRPCsType::OnView      ? "OnView"
                                                             : "?";
    return std::string("RemoveRPCsPacket Type=") + type + " ViewID=" + std::to_string(ViewID) +
           " PlayerData=" + Player.ToString();
}

void ClearPlayerPacket::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
}
void ClearPlayerPacket::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
}
std::string ClearPlayerPacket::ToString() const {
    return "ClearPlayerPacket PlayerID=" + std::to_string(PlayerID);
}

// Unlike a call, custom data puts its payload before the target; the ids, if there are any, come
// last.
void CustomDataPacket::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
    writer.PutClamped(Key);
    // Packs three flags into one byte. Reliable and buffered but not main gives 2 | 4 = 6, which
    // Deserialize splits again with the masks 1, 2 and 4.
    writer.PutByte(
        static_cast<uint8_t>((IsMainInBuffer ? 1 : 0) | (IsReliable ? 2 : 0) | (AddToBuffer ? 4 : 0)));
    writer.PutBytesWithLength(Data);
    writer.PutByte(static_cast<uint8_t>(Target));
    if (HasPlayerIDs()) writer.PutArray(TargetPlayerIDs);
}

void CustomDataPacket::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
    Key = reader.GetStringClamped();
    const uint8_t flags = reader.GetByte();
    // A masked bit becomes true for any non-zero result, so `6 & 4` sets the flag although it
    // equals 4. The upper five bits are ignored.
    IsMainInBuffer = flags & 1;
    IsReliable = flags & 2;
    AddToBuffer = flags & 4;
    Data = reader.GetBytesWithLength();
    Target = static_cast<RpcTarget>(reader.GetByte());
    // Same rule as for a call: only the target PlayerIDs is followed by a list, and old ids must
    // not survive under another target.
    TargetPlayerIDs.clear();
    if (HasPlayerIDs()) TargetPlayerIDs = reader.GetArray<uint64_t>();
}

std::string CustomDataPacket::ToString() const {
    return "CustomDataPacket\nKey=" + Key + "\nPlayerID=" + std::to_string(PlayerID) +
           "\nAddToBuffer=" + BoolText(AddToBuffer) + "\nIsReliable=" + BoolText(IsReliable) +
           "\nIsMainInBuffer=" + BoolText(IsMainInBuffer) + "\nTarget=" + RpcTargetName(Target) + "\n" +
           IdLines(HasPlayerIDs(), TargetPlayerIDs) + "Data Base64=" + Base64Encode(Data) + "\n";
}

// The key alone travels, in the same short string form that CustomDataPacket uses for its key.
void ClearCustomDataPacket::Serialize(DataWriter& writer) const {
    writer.PutClamped(Key);
}
void ClearCustomDataPacket::Deserialize(DataReader& reader) {
    Key = reader.GetStringClamped();
}
std::string ClearCustomDataPacket::ToString() const {
    return "ClearCustomDataPacket Key=" + Key;
}

void SceneIDPacket::Serialize(DataWriter& writer) const {
    writer.PutUInt(SceneID);
}
void SceneIDPacket::Deserialize(DataReader& reader) {
    SceneID = reader.GetUInt();
}
std::string SceneIDPacket::ToString() const {
    return "SceneIDPacket SceneID=" + std::to_string(SceneID);
}
// Only the text differs from SceneIDPacket; the four-byte body is written and read by the
// inherited methods.
std::string ClearOldSceneBufferPacket::ToString() const {
    return "ClearOldSceneBufferPacket SceneID=" + std::to_string(SceneID);
}

// The body is exactly what PlayerData writes, with nothing around it.
void CloseConnectionPacket::Serialize(DataWriter& writer) const {
    Player.Serialize(writer);
}
void CloseConnectionPacket::Deserialize(DataReader& reader) {
    Player.Deserialize(reader);
}
std::string CloseConnectionPacket::ToString() const {
    return "CloseConnectionPacket PlayerData=" + Player.ToString();
}

void ClearPlayerBufferPacket::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
}
void ClearPlayerBufferPacket::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
}
std::string ClearPlayerBufferPacket::ToString() const {
    return "ClearPlayerBufferPacket PlayerID=" + std::to_string(PlayerID);
}

// Twelve bytes: the player id first, then the view id.
void ClearSyncViewBufferPacket::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
    writer.PutUInt(ViewID);
}
void ClearSyncViewBufferPacket::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
    ViewID = reader.GetUInt();
}
std::string ClearSyncViewBufferPacket::ToString() const {
    return "ClearSyncViewBufferPacket PlayerID=" + std::to_string(PlayerID) +
           " ViewID=" + std::to_string(ViewID);
}

}  // namespace vantrel
