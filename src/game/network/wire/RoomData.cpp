/*
 * Writes and reads the records that packets carry, and renders them as text. Fields travel in a
 * fixed order without tags or names, so each Deserialize must make the matching calls in the same
 * order as its Serialize; one field added or moved on one side shifts all that follow. RoomData
 * nests KeyValueSetting records behind a flag and a count. Apart from the room GUID, values are
 * taken as they arrive, without range checks here.
 */
#include "game/network/wire/RoomData.h"

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel {

std::string PlatformTypeName(PlatformType type) {
    // There is no default case, so a compiler can warn when a new platform is not handled; a
    // number off the wire without a name, such as 9, falls through to "9".
    switch (type) {
        case PlatformType::None:
            return "None";
        case PlatformType::Windows:
            return "Windows";
        case PlatformType::Linux:
            return "Linux";
        case PlatformType::Mac:
            return "Mac";
        case PlatformType::Android:
            return "Android";
        case PlatformType::Ios:
            return "Ios";
    }
    return std::to_string(static_cast<int>(type));
}

void PlayerData::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
    writer.PutClamped(PlayerName);
    // The ASCII calls are used on both sides here, whereas JoinGameServerPacket sends its FriendID
    // with the plain clamped calls; the writer and reader of each record must stay paired.
    writer.PutClampedASCII(FriendID);
}

void PlayerData::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
    PlayerName = reader.GetStringClamped();
    FriendID = reader.GetStringClampedASCII();
}

std::string PlayerData::ToString() const {
    return PlayerName + " " + std::to_string(PlayerID) + " " + FriendID;
}

void KeyValueSetting::Serialize(DataWriter& writer) const {
    writer.PutClamped(Key);
    writer.PutClamped(Value);
}

void KeyValueSetting::Deserialize(DataReader& reader) {
    Key = reader.GetStringClamped();
    Value = reader.GetStringClamped();
}

std::string KeyValueSetting::ToString() const {
    // Masking affects the text only: Serialize still sends the real value, and operator== still
    // compares it.
    return Key + " " + (Key == "Password" ? "***" : Value);
}

void RoomData::Serialize(DataWriter& writer) const {
    writer.PutClamped(Address);
    writer.PutClamped(IPv4);
    writer.PutClamped(IPv6);
    writer.PutInt(Port);
    writer.PutClamped(Name);
    writer.PutByte(Players);
    writer.PutByte(MaxPlayers);
    // The GUID travels as text, between MaxPlayers and the settings, although the struct declares
    // it last. The wire order is the order of these calls, not of the members.
    writer.PutClamped(GUID.ToText());
    writer.PutBool(!Data.empty());
    // A room without settings ends with the false flag and has no count behind it.
    if (Data.empty()) return;
    writer.PutUShort(static_cast<uint16_t>(Data.size()));
    // The loop is cut to the same 16 bits as the count, so the two agree: 65537 settings would
    // write count 1 and one setting, not records the reader does not expect.
    for (std::size_t i = 0; i < (Data.size() & 0xFFFF); ++i) Data[i].Serialize(writer);
}

void RoomData::Deserialize(DataReader& reader) {
    Address = reader.GetStringClamped();
    IPv4 = reader.GetStringClamped();
    IPv6 = reader.GetStringClamped();
    Port = reader.GetInt();
    Name = reader.GetStringClamped();
    Players = reader.GetByte();
    MaxPlayers = reader.GetByte();
    const std::string guid = reader.GetStringClamped();
    const std::optional<Guid> parsed = Guid::Parse(guid);
    // By now the fields before the GUID are overwritten while GUID and Data keep their old values,
    // so a room whose read threw is a mixture and should be dropped.
    if (!parsed) throw WireError("a room GUID that is not a GUID: " + guid);
    GUID = *parsed;
    // The loop below appends, so settings from an earlier read must go first, also when the flag
    // is false and the method returns early.
    Data.clear();
    if (!reader.GetBool()) return;
    const std::size_t count = reader.GetUShort();
    for (std::size_t i = 0; i < count; ++i) Data.emplace_back().Deserialize(reader);
}

std::string RoomData::ToString() const {
    std::string text = "RoomData Name=" + Name + " GUID=" + GUID.ToText() +
                       " Players=" + std::to_string(Players) + "/" + std::to_string(MaxPlayers) +
                       " Address=" + Address + " IPv4=" + IPv4 + " IPv6=" + IPv6 +
                       " Port=" + std::to_string(Port) + " \nData:\n";
    for (const auto& setting : Data) text += setting.ToString() + "\n";
    return text;
}

bool RoomData::HasData(std::string_view key, KeyValueSetting& found) const {
    // Duplicate keys are possible, since Deserialize keeps each setting it reads; the first in
    // wire order wins.
    for (const auto& setting : Data) {
        if (setting.Key == key) {
            found = setting;
            return true;
        }
    }
    // Clears the output on a miss, so a variable reused across lookups does not keep the previous
    // setting.
    found = {};
    return false;
}

bool RoomData::HasData(std::string_view key) const {
    KeyValueSetting unused;
    return HasData(key, unused);
}

void ViewIDPoolHandler::Serialize(DataWriter& writer) const {
    writer.PutBool(isUsed);
    writer.PutBool(IsScene);
    writer.PutULong(PlayerID);
    writer.PutUInt(MinViewID);
    writer.PutUInt(MaxViewID);
}

void ViewIDPoolHandler::Deserialize(DataReader& reader) {
    isUsed = reader.GetBool();
    IsScene = reader.GetBool();
    PlayerID = reader.GetULong();
    MinViewID = reader.GetUInt();
    MaxViewID = reader.GetUInt();
}

std::string ViewIDPoolHandler::ToString() const {
    // The range prints with its exclusive end: "100-200" covers ids 100 to 199.
    return std::string("ViewIDPoolHandler isUsed=") + BoolText(isUsed) + " isScene=" + BoolText(IsScene) +
           " " + std::to_string(PlayerID) + " " + std::to_string(MinViewID) + "-" + std::to_string(MaxViewID);
}

void SyncViewContainer::Serialize(DataWriter& writer) const {
    writer.PutClamped(Name);
    writer.PutUInt(ViewID);
    writer.PutULong(PlayerID);
    writer.PutBool(isScene);
}

void SyncViewContainer::Deserialize(DataReader& reader) {
    Name = reader.GetStringClamped();
    ViewID = reader.GetUInt();
    PlayerID = reader.GetULong();
    isScene = reader.GetBool();
}

std::string SyncViewContainer::ToString() const {
    return "SyncViewContainer Name=" + Name + " ViewID=" + std::to_string(ViewID) +
           " PlayerID=" + std::to_string(PlayerID) + " isScene=" + BoolText(isScene);
}

int PlatformContainer::CompareTo(const PlatformContainer* other) const {
    if (!other) return 1;
    // Count is unsigned, so the values are compared, not subtracted: 1 against 2 gives -1, where 1
    // - 2 would wrap to a huge number. The order agrees with operator<.
    return Count < other->Count ? -1 : (Count > other->Count ? 1 : 0);
}

std::string PlatformContainer::ToString() const {
    return "Platform=" + PlatformTypeName(Platform) + " " + std::to_string(Count);
}

}  // namespace vantrel
