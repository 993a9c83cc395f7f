/*
 * Pins the byte form and the text of the room record and of the small records sent with it.
 * Expected bytes are written out literally, and a round trip then shows that the reader agrees
 * with the writer. The text form is checked apart from the bytes, because it hides a value that
 * the bytes carry.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/network/wire/RoomData.h"
#include "game/network/wire/WireTestUtil.h"

namespace vantrel {
namespace {
using test::Bytes;
using test::Hex;
using test::HexOf;
using test::ReadBack;

TEST(RoomData, WritesTheGuidBeforeTheSettingsAndReadsEmptyAndMissingAlike) {
    RoomData room;
    room.Address = "a";
    room.Port = 7777;
    room.Name = "n";
    room.Players = 1;
    room.MaxPlayers = 8;
    // Three texts come first, of which the address "a" is the only filled one, then port 7777
    // (0x1E61) as 61 1E 00 00, the name and the two one-byte player counts. The GUID is sent as
    // text: length 24 00 is 36, followed by 36 ASCII characters. The closing 00 is the settings
    // flag, false because there are none.
    EXPECT_EQ(HexOf(room),
              "01 00 61 00 00 00 00 61 1E 00 00 01 00 6E 01 08 24 00 "
              "30 30 30 30 30 30 30 30 2D 30 30 30 30 2D 30 30 30 30 2D 30 30 30 30 2D "
              "30 30 30 30 30 30 30 30 30 30 30 30 00");
    room.GUID = Guid::New();
    room.Data = {{"map", "Island"}, {"Password", "secret"}};
    DataWriter w;
    room.Serialize(w);
    EXPECT_EQ(ReadBack<RoomData>(w.Data()), room);
    // The password travels, but no log shows it.
    EXPECT_NE(std::string(w.Data().begin(), w.Data().end()).find("secret"), std::string::npos);
    EXPECT_EQ(room.ToString().find("secret"), std::string::npos);
    EXPECT_NE(room.ToString().find("Password ***\n"), std::string::npos);
}

TEST(RoomData, RefusesABadGuidAndAShortBody) {
    DataWriter w;
    // Repeats the layout of the room by hand with valid values up to the GUID text, so the error
    // can come from nothing else.
    for (int i = 0; i < 3; ++i) w.PutClamped("");
    w.PutInt(1);
    w.PutClamped("n");
    w.PutByte(0);
    w.PutByte(0);
    w.PutClamped("not-a-guid");
    w.PutBool(false);
    EXPECT_THROW(ReadBack<RoomData>(w.Data()), WireError);
    // The length promises one character and the body ends there.
    EXPECT_THROW(ReadBack<RoomData>(Bytes("01 00")), WireError);
}

TEST(RoomData, FindsTheFirstSettingOfTheExactKey) {
    RoomData room;
    room.Data = {{"Map", "a"}, {"map", "b"}, {"map", "c"}};
    KeyValueSetting found;
    // "Map" comes earlier but differs in case, so the match is the first "map", with value "b";
    // the later "c" is not reached.
    EXPECT_TRUE(room.HasData("map", found));
    EXPECT_EQ(found, (KeyValueSetting{"map", "b"}));
    EXPECT_FALSE(room.HasData("MAP", found));
    // A failed search clears the output, so the "b" found before does not linger.
    EXPECT_EQ(found, KeyValueSetting{});
}

TEST(Records, HaveTheirByteFormsAndTexts) {
    // Twelve bytes: eight for the id and two for the length of each empty text.
    EXPECT_EQ(HexOf(PlayerData{}), "00 00 00 00 00 00 00 00 00 00 00 00");
    const ViewIDPoolHandler pool{true, false, 5, 1000, 2000};
    // Two bool bytes, the value 5 in eight bytes, then the bounds in four bytes each: 1000 is E8
    // 03 and 2000 is D0 07.
    EXPECT_EQ(HexOf(pool), "01 00 05 00 00 00 00 00 00 00 E8 03 00 00 D0 07 00 00");
    EXPECT_EQ(pool.ToString(), "ViewIDPoolHandler isUsed=True isScene=False 5 1000-2000");
    const SyncViewContainer view{"Body", 7, 2, true};
    // The view ID takes four bytes and the player ID eight.
    EXPECT_EQ(HexOf(view), "04 00 42 6F 64 79 07 00 00 00 02 00 00 00 00 00 00 00 01");
    EXPECT_EQ(view.ToString(), "SyncViewContainer Name=Body ViewID=7 PlayerID=2 isScene=True");
    EXPECT_EQ((PlayerData{3, "Ann", "f-1"}).ToString(), "Ann 3 f-1");

    std::vector<PlatformContainer> counts = {
        {PlatformType::Linux, 9}, {PlatformType::Ios, 2}, {PlatformType::Mac, 5}};
    // The order goes by count, ascending (2, 5, 9), and not by platform.
    std::sort(counts.begin(), counts.end());
    EXPECT_EQ(counts.front().Count, 2u);
    // Null sorts before an existing record.
    EXPECT_GT(counts.front().CompareTo(nullptr), 0);
    EXPECT_EQ(counts.back().ToString(), "Platform=Linux 9");
}

}  // namespace
}  // namespace vantrel
