/*
 * Converts the messages exchanged with the load balancer to bytes, fields and text. As there are
 * no field tags, each Deserialize must follow its Serialize field by field. Optional parts are
 * announced by a flag that stands before them, and lists by a count, whose width differs between
 * messages. Structures such as rooms and room settings write themselves inside the message, so a
 * change to their layout changes these bodies too.
 */
#include "game/network/wire/LoadBalancerMessages.h"

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel {

// The two version numbers lead the body, so they sit at fixed offsets, 0 and 2, ahead of the
// strings of variable length.
void JoinLoadBalancerPacket::Serialize(DataWriter& writer) const {
    writer.PutUShort(ProtocolVersion);
    writer.PutUShort(GameNetworkVersion);
    writer.PutClamped(PlayerName);
    writer.PutClamped(FriendID);
    writer.PutBool(NetworkStatisticsEnabled);
    // The platform byte is the constant for Android; the `Platform` member is not consulted here
    // and takes its value from Deserialize.
    writer.PutByte(static_cast<uint8_t>(PlatformType::Android));
    // An empty key counts as no key: only the false flag travels, and it reads back as missing.
    const bool hasKey = ClientSidePublicKey && !ClientSidePublicKey->empty();
    writer.PutBool(hasKey);
    if (hasKey) writer.PutBytesWithLength(*ClientSidePublicKey);
}

void JoinLoadBalancerPacket::Deserialize(DataReader& reader) {
    ProtocolVersion = reader.GetUShort();
    GameNetworkVersion = reader.GetUShort();
    PlayerName = reader.GetStringClamped();
    FriendID = reader.GetStringClamped();
    NetworkStatisticsEnabled = reader.GetBool();
    // The platform and the key flag are read with the Try forms, so a body that ends after the
    // statistics flag is still accepted, with platform 0 and no key. Once the flag says there is a
    // key, its length and bytes are required.
    uint8_t platform = 0;
    reader.TryGetByte(platform);
    Platform = static_cast<PlatformType>(platform);
    bool hasKey = false;
    ClientSidePublicKey.reset();
    if (reader.TryGetBool(hasKey) && hasKey) ClientSidePublicKey = reader.GetBytesWithLength();
}

std::string JoinLoadBalancerPacket::ToString() const {
    return "JoinLoadBalancerPacket ProtocolVersion=" + std::to_string(ProtocolVersion) +
           " GameNetworkVersion=" + std::to_string(GameNetworkVersion) + "PlayerName=" + PlayerName +
           " FriendID=" + FriendID + " NetworkStatisticsEnabled=" + BoolText(NetworkStatisticsEnabled) +
           " PlatformType=" + PlatformTypeName(Platform);
}

void CreateRoomRequestPacket::Serialize(DataWriter& writer) const {
    writer.PutClamped(RoomName);
    writer.PutByte(MaxPlayers);
    // The flag tells a missing list from an empty one: missing writes just false, empty writes
    // true and a count of 0.
    writer.PutBool(Data.has_value());
    if (!Data) return;
    writer.PutUShort(static_cast<uint16_t>(Data->size()));
    // Bounded by the low 16 bits of the size, like the count before it, so the two cannot
    // disagree.
    for (std::size_t i = 0; i < (Data->size() & 0xFFFF); ++i) (*Data)[i].Serialize(writer);
}

void CreateRoomRequestPacket::Deserialize(DataReader& reader) {
    RoomName = reader.GetStringClamped();
    MaxPlayers = reader.GetByte();
    // Filled before the flag is read, so after a false flag the list is present and empty, not
    // missing. The emplace also drops settings of an earlier read.
    Data.emplace();
    if (!reader.GetBool()) return;
    const std::size_t count = reader.GetUShort();
    for (std::size_t i = 0; i < count; ++i) Data->emplace_back().Deserialize(reader);
}

std::string CreateRoomRequestPacket::ToString() const {
    std::string text = "CreateRoomRequestPacket\nRoomName=" + RoomName +
                       "\nMaxPlayers=" + std::to_string(MaxPlayers) +
                       "\nData=" + std::to_string(Data ? Data->size() : 0) + "\n";
    if (Data)
        for (const auto& setting : *Data) text += setting.ToString() + "\n";
    return text;
}

void InfoPacket::Serialize(DataWriter& writer) const {
    writer.PutClamped(Info);
}
void InfoPacket::Deserialize(DataReader& reader) {
    Info = reader.GetStringClamped();
}
std::string InfoPacket::ToString() const {
    return std::string(name) + " Info=" + Info;
}

// This request counts its ids with a uint16, while the response below counts its entries with an
// int32.
void FriendListInfoRequestPacket::Serialize(DataWriter& writer) const {
    writer.PutArray(Friends);
}
void FriendListInfoRequestPacket::Deserialize(DataReader& reader) {
    Friends = reader.GetStringArray();
}
std::string FriendListInfoRequestPacket::ToString() const {
    std::string text = "FriendListInfoRequestPacket\n";
    for (const auto& id : Friends) text += id + "\n";
    return text;
}

void FriendInfoPacket::Serialize(DataWriter& writer) const {
    writer.PutClamped(PlayerName);
    writer.PutClampedASCII(FriendID);
    // Packs both states into one byte: online gives 2, in a room adds 1, so a friend playing in a
    // room sends 3. The room follows only when the low bit is set.
    writer.PutByte(static_cast<uint8_t>((IsOnline ? 2 : 0) + (IsInRoom ? 1 : 0)));
    if (IsInRoom) Room.Serialize(writer);
}

void FriendInfoPacket::Deserialize(DataReader& reader) {
    PlayerName = reader.GetStringClamped();
    FriendID = reader.GetStringClampedASCII();
    const uint8_t flags = reader.GetByte();
    IsInRoom = flags & 1;
    IsOnline = flags & 2;
    // Reset first, so a friend who is in no room does not keep the room of an earlier read.
    Room = {};
    if (IsInRoom) Room.Deserialize(reader);
}

std::string FriendInfoPacket::ToString() const {
    std::string text = "FriendInfoPacket PlayerName=" + PlayerName + " FriendID=" + FriendID +
                       " IsOnline=" + BoolText(IsOnline) + " IsInRoom=" + BoolText(IsInRoom) + " \n";
    if (IsInRoom) text += Room.ToString();
    return text;
}

void FriendListInfoResponsePacket::Serialize(DataWriter& writer) const {
    writer.PutInt(static_cast<int32_t>(Friends.size()));
    for (const auto& f : Friends) f.Serialize(writer);
}

void FriendListInfoResponsePacket::Deserialize(DataReader& reader) {
    const int32_t count = reader.GetInt();
    // Checked before the old list is cleared, so a negative count leaves the previous friends in
    // place.
    if (count < 0) throw WireError("negative friend count");
    Friends.clear();
    // The list grows entry by entry instead of being sized from the count. A count of 1,000 over a
    // body with three friends therefore ends in a WireError at the fourth, with the entries read
    // until then still in the list.
    for (int32_t i = 0; i < count; ++i) Friends.emplace_back().Deserialize(reader);
}

std::string FriendListInfoResponsePacket::ToString() const {
    std::string text = "FriendListInfoResponsePacket\n";
    for (const auto& f : Friends) text += f.ToString() + "\n";
    return text;
}

// The rooms stand one after another without separators or lengths; each room's own reader
// determines where the next one begins.
void UpdateRoomsPacket::Serialize(DataWriter& writer) const {
    writer.PutInt(static_cast<int32_t>(Rooms.size()));
    for (const auto& room : Rooms) room.Serialize(writer);
}

void UpdateRoomsPacket::Deserialize(DataReader& reader) {
    const int32_t count = reader.GetInt();
    // Without this check a negative count would skip the loop and pass for an empty room list.
    if (count < 0) throw WireError("negative room count");
    Rooms.clear();
    for (int32_t i = 0; i < count; ++i) Rooms.emplace_back().Deserialize(reader);
}

std::string UpdateRoomsPacket::ToString() const {
    std::string text = "UpdateRoomsPacket " + std::to_string(Rooms.size()) + "\n";
    for (const auto& room : Rooms) text += room.ToString();
    return text;
}

// Eight bytes, the id of the player who is to take over.
void MasterClientSwitchRequestPacket::Serialize(DataWriter& writer) const {
    writer.PutULong(NewMasterClientPlayerID);
}
void MasterClientSwitchRequestPacket::Deserialize(DataReader& reader) {
    NewMasterClientPlayerID = reader.GetULong();
}
std::string MasterClientSwitchRequestPacket::ToString() const {
    return "MasterClientSwitchRequestPacket NewMasterClientPlayerID=" +
           std::to_string(NewMasterClientPlayerID);
}

void LeaveingRoomRequestPacket::Serialize(DataWriter& writer) const {
    writer.PutClamped(Reason);
}
void LeaveingRoomRequestPacket::Deserialize(DataReader& reader) {
    Reason = reader.GetStringClamped();
}
std::string LeaveingRoomRequestPacket::ToString() const {
    return "LeaveingRoomRequestPacket Reason=" + Reason;
}

// Uses the ASCII form, as FriendInfoPacket does for the same field: a character outside ASCII goes
// out as '?'. The join message sends its friend id in the UTF-8 form instead; for plain ASCII ids
// the bytes are the same.
void FriendIDChangedPacket::Serialize(DataWriter& writer) const {
    writer.PutClampedASCII(FriendID);
}
void FriendIDChangedPacket::Deserialize(DataReader& reader) {
    FriendID = reader.GetStringClampedASCII();
}
std::string FriendIDChangedPacket::ToString() const {
    return "FriendIDChangedPacket FriendID=" + FriendID;
}

// Sent as UTF-8, so names outside ASCII survive; beyond 65,535 bytes the name is cut at a
// character boundary.
void PlayerNameChangedPacket::Serialize(DataWriter& writer) const {
    writer.PutClamped(PlayerName);
}
void PlayerNameChangedPacket::Deserialize(DataReader& reader) {
    PlayerName = reader.GetStringClamped();
}
std::string PlayerNameChangedPacket::ToString() const {
    return "PlayerNameChangedPacket PlayerName=" + PlayerName;
}

}  // namespace vantrel
