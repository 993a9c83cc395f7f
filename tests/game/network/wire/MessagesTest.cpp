/*
 * Checks message packets against exact byte strings and against what a read of those bytes gives
 * back. Packets are filled by hand, serialized through the helpers of WireTestUtil.h and compared
 * as hex text, so a change in field order, width or flag layout fails here. Several bodies are
 * then cut short, patched or built by hand to pin what a reader does with input that the matching
 * writer would not produce. The tests share no state, and where a value is expected in the bytes
 * it appears in little-endian order.
 */
#include <gtest/gtest.h>

#include "game/network/wire/GamePackets.h"
#include "game/network/wire/LoadBalancerMessages.h"
#include "game/network/wire/RoomMessages.h"
#include "game/network/wire/WireTestUtil.h"

namespace vantrel {
namespace {
using test::Bytes;
using test::Hex;
using test::HexOf;
using test::ReadBack;

// The bytes of a default room, used as a prefix, so that a change to the room layout does not have
// to be repeated in the expectations below.
std::string RoomHex() {
    return HexOf(RoomData{});
}

TEST(RoomMessages, WriteTheirOptionalParts) {
    const PlayerData joiner{2, "B", "x"};
    OnPlayerConnectedPacket connected;
    connected.ChangedPlayer = joiner;
    // The single 00 after the room is the players flag. When it is false, neither master client
    // nor player list is written, and the changed player follows directly.
    EXPECT_EQ(HexOf(connected), RoomHex() + " 00 " + HexOf(joiner));
    // One false flag each for the players, the view ID pools and the scene ID.
    EXPECT_EQ(HexOf(RoomFoundPacket{}), RoomHex() + " 00 00 00");
    EXPECT_EQ(HexOf(RoomCreatedPacket{}).substr(0, 11), "00 00 00 00");

    RoomFoundPacket found;
    found.HasPlayersInfo = true;
    found.MasterClient = {1, "A", "m"};
    found.PlayersInRoom = {found.MasterClient, joiner};
    found.HasViewIDPoolHandlerInfo = true;
    found.SceneViewIDPool = ViewIDPoolHandler{false, true, 0, 1, 10000};
    found.PlayerViewIDPool = ViewIDPoolHandler{false, false, 2, 20000, 30000};
    found.HasSceneIDPacket = true;
    found.SceneID = 3;
    DataWriter w;
    found.Serialize(w);
    const auto back = ReadBack<RoomFoundPacket>(w.Data());
    EXPECT_EQ(back.PlayersInRoom, found.PlayersInRoom);
    EXPECT_EQ(back.PlayerViewIDPool, found.PlayerViewIDPool);
    EXPECT_EQ(back.SceneID, 3u);
    // The scene part is a flag byte and a four-byte id, so SceneID 3 ends the packet as 01 03 00
    // 00 00.
    EXPECT_EQ(Hex(std::span(w.Data()).last(5)), "01 03 00 00 00");

    // Swaps that five-byte tail for a lone false flag, which gives the body of a packet without a
    // scene. The reader must then stop after the flag and leave SceneID at 0.
    auto withoutScene = w.Data();
    withoutScene.resize(withoutScene.size() - 5);
    withoutScene.push_back(0);
    const auto noScene = ReadBack<RoomFoundPacket>(withoutScene);
    EXPECT_FALSE(noScene.HasSceneIDPacket);
    EXPECT_EQ(noScene.SceneID, 0u);
}

TEST(RoomMessages, TextOfAMessageWithoutPlayersShowsAnEmptyMaster) {
    const std::string text = OnMasterClientSwitchedPacket{}.ToString();
    // The 29 characters are the 28 of the type name and the line break.
    EXPECT_EQ(text.substr(0, 29), "OnMasterClientSwitchedPacket\n");
    // A default player prints as name, id and friend ID with blanks between. With both texts
    // empty, only the 0 and the blanks around it remain.
    EXPECT_NE(text.find("HasPlayersInfo=False\nMasterClient= 0 \nPlayersInRoom=0\n"), std::string::npos);
}

TEST(RoomMessages, RefuseANegativePlayerCount) {
    DataWriter w;
    RoomData{}.Serialize(w);
    // Follows the packet's own order by hand: room, players flag, master client, player count. The
    // count is signed on the wire, so -1 has to be refused before it is used as a size.
    w.PutBool(true);
    PlayerData{}.Serialize(w);
    w.PutInt(-1);
    EXPECT_THROW(ReadBack<OnMasterClientSwitchedPacket>(w.Data()), WireError);
}

TEST(JoinPackets, CarryAKeyOnlyWhenThereIsOne) {
    JoinGameServerPacket join;
    join.Platform = PlatformType::Windows;
    // The last two bytes are the platform, 04 for Windows, and a false key flag. An empty key
    // therefore costs one byte and has no length.
    EXPECT_EQ(HexOf(join), "01 00 01 00 00 00 00 00 04 00");
    join.ClientSidePublicKey.assign(32, 0xEE);
    // 41 characters are 14 bytes (14 * 3 - 1): the ten above with the flag now 01, then the key
    // length 32 as 20 00 00 00.
    EXPECT_EQ(HexOf(join).substr(0, 41), "01 00 01 00 00 00 00 00 04 01 20 00 00 00");
    // This body ends right before the platform byte. The reader accepts that and leaves both
    // trailing fields at their defaults instead of throwing.
    const auto short_ = ReadBack<JoinGameServerPacket>(Bytes("01 00 01 00 00 00 00 00"));
    EXPECT_EQ(short_.Platform, PlatformType::None);
    EXPECT_TRUE(short_.ClientSidePublicKey.empty());

    JoinLoadBalancerPacket lb;
    lb.PlayerName = "Ann";
    lb.FriendID = "ABC";
    lb.ClientSidePublicKey = std::vector<uint8_t>(32, 0x11);
    DataWriter w;
    lb.Serialize(w);
    // 4 leading bytes, 5 for each of the two texts, 1 byte after them, 1 for the platform, 1 for
    // the key flag, 4 for the key length and 32 for the key make 53.
    EXPECT_EQ(w.Length(), 53u);
    EXPECT_EQ(Hex(std::span(w.Data()).first(21)),
              "01 00 01 00 03 00 41 6E 6E 03 00 41 42 43 01 04 01 20 00 00 00");
    lb.ClientSidePublicKey.reset();
    // Without a key its length and bytes go, 53 - 36 = 17, but the flag byte stays.
    EXPECT_EQ(HexOf(lb).size(), 17u * 3 - 1);
    // The same layout cut before the platform byte, so platform and key both count as absent.
    const auto five = ReadBack<JoinLoadBalancerPacket>(Bytes("01 00 01 00 03 00 41 6E 6E 03 00 41 42 43 01"));
    EXPECT_EQ(five.Platform, PlatformType::None);
    EXPECT_FALSE(five.ClientSidePublicKey.has_value());
}

TEST(JoinPackets, AcceptReadsAKeyOnlyWhenFourBytesFollow) {
    PlayerJoinAcceptedPacket accepted;
    accepted.PlayerID = 9;
    accepted.UniqueGUID = Guid::New();
    DataWriter w;
    accepted.Serialize(w);
    auto bytes = w.Data();
    bytes.resize(bytes.size() - 4);  // the body ends right after the GUID
    EXPECT_FALSE(ReadBack<PlayerJoinAcceptedPacket>(bytes).ServersidePublicKey.has_value());
    // Three bytes are too few for the four-byte length, so the reader treats the key as absent
    // here as well and does not throw.
    bytes.insert(bytes.end(), {1, 2, 3});
    EXPECT_FALSE(ReadBack<PlayerJoinAcceptedPacket>(bytes).ServersidePublicKey.has_value());
    accepted.ServersidePublicKey = std::vector<uint8_t>(32, 5);
    DataWriter keyed;
    accepted.Serialize(keyed);
    const auto back = ReadBack<PlayerJoinAcceptedPacket>(keyed.Data());
    EXPECT_EQ(back.ServersidePublicKey, accepted.ServersidePublicKey);
    EXPECT_EQ(back.UniqueGUID, accepted.UniqueGUID);
}

TEST(GamePackets, HaveTheirByteForms) {
    // Puts the packet type byte in front of the serialized fields, because Serialize itself does
    // not write it.
    const auto body = [](GamePacketType type, const auto& packet) {
        DataWriter w;
        w.PutByte(static_cast<uint8_t>(type));
        packet.Serialize(w);
        return Hex(w.Data());
    };
    // 1001 is 0x3E9, hence E9 03 00 00. The last byte is the bool.
    EXPECT_EQ(body(GamePacketType::DestroyPacket, DestroyPacket{1001, true}), "04 E9 03 00 00 01");
    EXPECT_EQ(body(GamePacketType::ClearOldSceneBufferPacket, ClearOldSceneBufferPacket{{3}}),
              "0C 03 00 00 00");
    EXPECT_EQ(body(GamePacketType::ClearCustomDataPacket, ClearCustomDataPacket{"ab"}), "09 02 00 61 62");
    EXPECT_EQ(body(GamePacketType::RequestSceneIDPacket, RequestSceneIDPacket{}), "0B");

    RPCPacket rpc;
    rpc.Target = RpcTarget::PlayerIDs;
    // Target 0A is followed by six zero bytes: a two-byte count of target ids and a four-byte data
    // length. For RpcTarget::All below, the id count is left out, so the length 01 00 00 00 and
    // the data byte 07 come straight after the target.
    EXPECT_EQ(HexOf(rpc), "00 00 00 00 00 00 00 00 00 00 00 00 00 0A 00 00 00 00 00 00");
    rpc.Target = RpcTarget::All;
    rpc.Data = {7};
    EXPECT_EQ(HexOf(rpc), "00 00 00 00 00 00 00 00 00 00 00 00 00 01 01 00 00 00 07");

    CustomDataPacket custom;
    custom.IsMainInBuffer = custom.IsReliable = custom.AddToBuffer = true;
    custom.Target = RpcTarget::PlayerIDs;
    custom.TargetPlayerIDs = {4};
    DataWriter w;
    custom.Serialize(w);
    // The three bools share the byte at offset 10, one bit each, which makes 0x07 when they are
    // all set.
    EXPECT_EQ(w.Data()[10], 0x07);
    auto flagged = w.Data();
    // 0xF9 is 1111 1001: bit 0 is set, bits 1 and 2 are clear, and the five high bits have no
    // meaning. The reader must test single bits; comparing the whole byte would fail here.
    flagged[10] = 0xF9;
    const auto back = ReadBack<CustomDataPacket>(flagged);
    EXPECT_TRUE(back.IsMainInBuffer);
    EXPECT_FALSE(back.IsReliable || back.AddToBuffer);
    EXPECT_EQ(back.TargetPlayerIDs, std::vector<uint64_t>{4});

    EXPECT_EQ(HexOf(InstantiatePacket{}), "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
    EXPECT_EQ((RemoveRPCsPacket{RemoveRPCsType::OnView, 5, {1, "A", ""}}).ToString(),
              "RemoveRPCsPacket Type=OnView ViewID=5 PlayerData=A 1 ");
}

TEST(LoadBalancerMessages, HaveTheirByteForms) {
    CreateRoomRequestPacket create{"r", std::vector<KeyValueSetting>{}, 4};
    // Name, player limit 4, a true flag for the settings and a two-byte count of 0. An empty list
    // is thus written differently from an absent one, which is just the flag 00.
    EXPECT_EQ(HexOf(create), "01 00 72 04 01 00 00");
    create.Data.reset();
    EXPECT_EQ(HexOf(create), "01 00 72 04 00");
    // The difference is lost on reading: an absent list comes back as an empty one, so Data can be
    // dereferenced after a read.
    EXPECT_TRUE(ReadBack<CreateRoomRequestPacket>(Bytes("01 00 72 04 00")).Data->empty());

    FriendInfoPacket online{"A", "f", true, false, {}};
    // The two bools share the final byte, and 02 is the first of them. As the friend is not in a
    // room, no room bytes follow.
    EXPECT_EQ(HexOf(online), "01 00 41 01 00 66 02");
    FriendListInfoResponsePacket response;
    // The friend without a room stands first, so a reader that took a room for it would misread
    // the second one.
    response.Friends = {online, {"B", "g", true, true, RoomData{}}};
    DataWriter w;
    response.Serialize(w);
    const auto back = ReadBack<FriendListInfoResponsePacket>(w.Data());
    ASSERT_EQ(back.Friends.size(), 2u);
    EXPECT_TRUE(back.Friends[1].IsInRoom);
    EXPECT_FALSE(back.Friends[0].IsInRoom);

    EXPECT_EQ(HexOf(UpdateRoomsPacket{}), "00 00 00 00");
    EXPECT_TRUE(ReadBack<UpdateRoomsPacket>(Bytes("00 00 00 00")).Rooms.empty());
    // A count of FF FF FF FF is refused with an error, while a count of 0 above is a valid empty
    // list.
    EXPECT_THROW(ReadBack<UpdateRoomsPacket>(Bytes("FF FF FF FF")), WireError);
    EXPECT_EQ(RequestRoomListPacket().ToString(), "RequestRoomListPacket Info=Room list request");
    // The two bytes are one non-ASCII character in UTF-8. It is written as a single question mark,
    // 3F, and the length counts that one byte.
    EXPECT_EQ(HexOf(FriendIDChangedPacket{"\xC3\xA9"}), "01 00 3F");
}

}  // namespace
}  // namespace vantrel
