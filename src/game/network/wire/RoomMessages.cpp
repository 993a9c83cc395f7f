/*
 * Serializes the packets for joining and leaving a game server, and one shared body for several
 * room messages. RoomMessageForm selects which optional sections a room message has, while flags
 * inside the message say whether a selected section is filled. The form itself does not travel, so
 * both ends must use the same one for a packet type. SerializeRoomMessage, DeserializeRoomMessage
 * and RoomMessageText test the same form fields in the same order and have to be changed together.
 */
#include "game/network/wire/RoomMessages.h"

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel {
namespace {
// An empty key becomes a single false byte, with no length behind it.
void PutKey(DataWriter& writer, const std::vector<uint8_t>& key) {
    writer.PutBool(!key.empty());
    if (!key.empty()) writer.PutBytesWithLength(key);
}
}  // namespace

void JoinGameServerPacket::Serialize(DataWriter& writer) const {
    writer.PutUShort(ProtocolVersion);
    writer.PutUShort(GameNetworkVersion);
    writer.PutClamped(PlayerName);
    writer.PutClamped(FriendID);
    // The Platform member is not sent: a packet set to Windows is read back as Android.
    writer.PutByte(static_cast<uint8_t>(PlatformType::Android));
    PutKey(writer, ClientSidePublicKey);
}

void JoinGameServerPacket::Deserialize(DataReader& reader) {
    ProtocolVersion = reader.GetUShort();
    GameNetworkVersion = reader.GetUShort();
    PlayerName = reader.GetStringClamped();
    FriendID = reader.GetStringClamped();
    uint8_t platform = 0;
    // The platform and the key flag are read with the Try calls, so a body that ends after
    // FriendID is accepted, with platform None and no key. Once the flag is true, the key itself
    // is required.
    reader.TryGetByte(platform);
    Platform = static_cast<PlatformType>(platform);
    bool hasKey = false;
    ClientSidePublicKey.clear();
    if (reader.TryGetBool(hasKey) && hasKey) ClientSidePublicKey = reader.GetBytesWithLength();
}

std::string JoinGameServerPacket::ToString() const {
    return "JoinGameServerPacket ProtocolVersion=" + std::to_string(ProtocolVersion) +
           " GameNetworkVersion=" + std::to_string(GameNetworkVersion) + " PlayerName=" + PlayerName +
           " FriendID=" + FriendID + " PlatformType=" + PlatformTypeName(Platform);
}

void PlayerJoinAcceptedPacket::Serialize(DataWriter& writer) const {
    writer.PutULong(PlayerID);
    writer.PutClampedASCII(UniqueGUID.ToText());
    // The length is written even without a key, so a missing key is read back as an empty one
    // rather than as no value.
    writer.PutBytesWithLength(ServersidePublicKey ? *ServersidePublicKey : std::vector<uint8_t>{});
}

void PlayerJoinAcceptedPacket::Deserialize(DataReader& reader) {
    PlayerID = reader.GetULong();
    const std::string guid = reader.GetStringClampedASCII();
    const std::optional<Guid> parsed = Guid::Parse(guid);
    if (!parsed) throw WireError("a player GUID that is not a GUID: " + guid);
    UniqueGUID = *parsed;
    ServersidePublicKey.reset();
    // Four bytes are the size of the length field. With fewer left the key stays unset, and a tail
    // of one to three bytes is ignored.
    if (reader.AvailableBytes() >= 4) ServersidePublicKey = reader.GetBytesWithLength();
}

std::string PlayerJoinAcceptedPacket::ToString() const {
    return "PlayerJoinAcceptedPacket PlayerID=" + std::to_string(PlayerID) +
           " UniqueGUID=" + UniqueGUID.ToText();
}

void DisconnectPacket::Serialize(DataWriter& writer) const {
    writer.PutClamped(Reason);
}
void DisconnectPacket::Deserialize(DataReader& reader) {
    Reason = reader.GetStringClamped();
}
std::string DisconnectPacket::ToString() const {
    return "DisconnectPacket Reason=" + Reason;
}

// Writes the room first, then each section the form selects. A selected section that is empty
// still costs its flag byte; a section the form leaves out writes nothing at all.
void SerializeRoomMessage(const RoomMessage& m, const RoomMessageForm& form, DataWriter& writer) {
    if (form.leadingZero) writer.PutInt(0);
    m.Room.Serialize(writer);
    writer.PutBool(m.HasPlayersInfo);
    if (m.HasPlayersInfo) {
        m.MasterClient.Serialize(writer);
        // The player list has no flag of its own. It shares HasPlayersInfo with the master client,
        // so players in a message without that flag are not sent.
        if (form.playerList) {
            writer.PutInt(static_cast<int32_t>(m.PlayersInRoom.size()));
            for (const auto& player : m.PlayersInRoom) player.Serialize(writer);
        }
    }
    if (form.pools) {
        const bool pools = m.HasViewIDPoolHandlerInfo;
        writer.PutBool(pools);
        if (pools) {
            // The single flag promises two pools, so a missing one is written as a default record.
            // Leaving it out would make the reader take the following bytes for a pool.
            m.SceneViewIDPool.value_or(ViewIDPoolHandler{}).Serialize(writer);
            m.PlayerViewIDPool.value_or(ViewIDPoolHandler{}).Serialize(writer);
        }
    }
    if (form.sceneID) {
        writer.PutBool(m.HasSceneIDPacket);
        if (m.HasSceneIDPacket) writer.PutUInt(m.SceneID);
    }
    // The label doubles as the switch for this section: a null pointer means the form has no
    // changed player. No flag precedes the record, so the reader relies on the form alone.
    if (form.changedPlayerLabel) m.ChangedPlayer.Serialize(writer);
}

void DeserializeRoomMessage(RoomMessage& m, const RoomMessageForm& form, DataReader& reader) {
    // Starts from defaults, because the players are appended and skipped sections assign nothing;
    // a reused message would otherwise keep old players, pools or a scene id. If a read throws,
    // the message stays partly filled.
    m = RoomMessage{};
    // The number is read only to step over it; its value is not checked.
    if (form.leadingZero) reader.GetInt();
    m.Room.Deserialize(reader);
    m.HasPlayersInfo = reader.GetBool();
    if (m.HasPlayersInfo) {
        m.MasterClient.Deserialize(reader);
        if (form.playerList) {
            const int32_t count = reader.GetInt();
            // The count is signed on the wire. Without this check a negative one would skip the
            // loop and pass for an empty list; zero is a valid empty list.
            if (count < 0) throw WireError("negative player count");
            for (int32_t i = 0; i < count; ++i) m.PlayersInRoom.emplace_back().Deserialize(reader);
        }
    }
    if (form.pools) {
        m.HasViewIDPoolHandlerInfo = reader.GetBool();
        if (m.HasViewIDPoolHandlerInfo) {
            m.SceneViewIDPool.emplace().Deserialize(reader);
            m.PlayerViewIDPool.emplace().Deserialize(reader);
        }
    }
    if (form.sceneID) {
        m.HasSceneIDPacket = reader.GetBool();
        if (m.HasSceneIDPacket) m.SceneID = reader.GetUInt();
    }
    if (form.changedPlayerLabel) m.ChangedPlayer.Deserialize(reader);
}

// Follows the form, not the flags: the master client and a selected scene id are printed even when
// their flag is false, and then show whatever the message holds, which after
// DeserializeRoomMessage is the default. A pool without a value prints as empty text.
std::string RoomMessageText(const RoomMessage& m, const RoomMessageForm& form) {
    std::string text = std::string(form.name) + "\n";
    text += "Room=" + m.Room.ToString() + "\n";
    text += std::string("HasPlayersInfo=") + BoolText(m.HasPlayersInfo) + "\n";
    text += "MasterClient=" + m.MasterClient.ToString() + "\n";
    if (form.playerList) {
        text += "PlayersInRoom=" + std::to_string(m.PlayersInRoom.size()) + "\n";
        for (const auto& player : m.PlayersInRoom) text += player.ToString() + "\n";
    }
    if (form.pools) {
        text += std::string("HasViewIDPoolHandlerInfo=") + BoolText(m.HasViewIDPoolHandlerInfo) + "\n";
        text += "SceneViewIDPool=" + (m.SceneViewIDPool ? m.SceneViewIDPool->ToString() : "") + "\n";
        text += "PlayerViewIDPool=" + (m.PlayerViewIDPool ? m.PlayerViewIDPool->ToString() : "") + "\n";
    }
    if (form.sceneID) {
        text += std::string("HasSceneIDPacket=") + BoolText(m.HasSceneIDPacket) + "\n";
        text += "SceneIDPacket=SceneIDPacket SceneID=" + std::to_string(m.SceneID) + "\n";
    }
    if (form.changedPlayerLabel) text += form.changedPlayerLabel + m.ChangedPlayer.ToString() + "\n";
    return text;
}

}  // namespace vantrel
