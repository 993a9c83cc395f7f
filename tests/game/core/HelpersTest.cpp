/*
 * Checks small helpers and records that need no scene: timer and colour texts, stored booleans,
 * boxed bytes, a text hash and the wire form of a damage record. Most cases compare an input with
 * a fixed result, and no frame is stepped. The boolean test writes to the shared preferences and
 * clears them before and after itself. The damage record tests also rely on there being no local
 * player and no round.
 */
#include <gtest/gtest.h>
#include <stdexcept>

#include "engine/content/Preferences.h"
#include "game/core/MonoExtensions.h"
#include "game/core/SharedRecords.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel::test {
namespace {

// Seconds are rounded to the nearest whole number and halves go to the even one, so 2.5 gives 2
// and 3.5 gives 4. A remainder that rounds to 60 becomes a minute: 119.7 leaves 59.7, hence 2:0.
TEST(MonoExtensions, TimerTextCarriesAFullMinuteAndHasNoPadding) {
    const std::pair<float, const char*> cases[] = {
        {65.4f, "1:5"},  {125, "2:5"},   {0.4f, "0:0"}, {2.5f, "0:2"},      {3.5f, "0:4"},
        {59.4f, "0:59"}, {59.6f, "1:0"}, {60, "1:0"},   {3599.4f, "59:59"}, {119.7f, "2:0"}};
    for (auto [seconds, text] : cases) EXPECT_EQ(MonoExtensions::getTime(seconds), text) << seconds;
}

TEST(MonoExtensions, ColourTextsRoundTripAndKeepTheLowBits) {
    EXPECT_EQ(MonoExtensions::HexToColor("#FF8000"), (Color{1, 128 / 255.0f, 0, 1}));
    EXPECT_EQ(MonoExtensions::HexToColor("ff8000"), (Color{1, 128 / 255.0f, 0, 1}));
    // An empty text gives the fallback colour, which is white unless the caller passes one.
    EXPECT_EQ(MonoExtensions::HexToColor("", Color{0, 0, 1, 1}), (Color{0, 0, 1, 1}));
    EXPECT_EQ(MonoExtensions::HexToColor(""), Color::White());
    // Channels are cut, not rounded: 0.5 * 255 is 127.5 and becomes 7F.
    EXPECT_EQ(MonoExtensions::ColorToHex(Color{1, 0.5f, 0, 1}), "#FF7F00");
    // A channel above 1 wraps instead of being clamped: 1.2 * 255 is 306, and its low eight bits
    // are 306 - 256 = 50.
    EXPECT_EQ(MonoExtensions::GetColor32(Color{1.2f, 0, 0, 1}).r, 50);
    const Color c{10 / 255.0f, 200 / 255.0f, 1, 1};
    EXPECT_EQ(MonoExtensions::HexToColor(MonoExtensions::ColorToHex(c)), c);
    EXPECT_THROW(MonoExtensions::HexToColor("#12"), std::invalid_argument);
    EXPECT_THROW(MonoExtensions::HexToColor("GG0000"), std::invalid_argument);
}

TEST(MonoExtensions, BooleansLiveUnderTheKeyWithB) {
    Preferences::DeleteAll();
    MonoExtensions::SetBool("Music", true);
    // The stored form is an integer under the name plus "B", so code reading the preference
    // directly needs that key.
    EXPECT_EQ(Preferences::GetInt("MusicB"), 1);
    EXPECT_TRUE(MonoExtensions::GetBool("Music"));
    EXPECT_TRUE(MonoExtensions::GetBool("Never", true));
    EXPECT_FALSE(MonoExtensions::GetBool("Never"));
    Preferences::DeleteAll();
}

TEST(MonoExtensions, BytesBoxAndUnboxInOrderAndOnlyBytesComeBack) {
    const std::vector<uint8_t> bytes{0, 7, 255};
    const std::vector<Value> boxed = MonoExtensions::convertArray(bytes);
    ASSERT_EQ(boxed.size(), 3u);
    EXPECT_EQ(std::any_cast<uint8_t>(boxed[2]), 255);
    EXPECT_EQ(MonoExtensions::convertArray(boxed), bytes);
    // The plain 2 is boxed as an int, and unboxing demands the exact type, so it throws although
    // the value would fit into a byte.
    EXPECT_THROW(MonoExtensions::convertArray(std::vector<Value>{uint8_t(1), 2}), std::bad_any_cast);
    EXPECT_TRUE(MonoExtensions::invokes().empty());
}

TEST(ExtendMethods, HashCountsUtf16Units) {
    EXPECT_EQ(ExtendMethods::CalculateSum(""), 0u);
    EXPECT_EQ(ExtendMethods::CalculateSum("abc"), 5237964368772089671ull);
    // A number is hashed as its decimal text, so both overloads agree.
    EXPECT_EQ(ExtendMethods::CalculateSum(uint64_t{123}), ExtendMethods::CalculateSum("123"));
    EXPECT_NE(ExtendMethods::CalculateSum("Дерево"), ExtendMethods::CalculateSum("Дерев"));
}

TEST(AttackerInfo, WireFormReadsBackAndOmitsAnAbsentPosition) {
    DataWriter world;
    AttackerInfo::GenerateWorld(1000).Serialize(world);
    // "World" with its count, no help entries, then 4 + 4 + 1 + 8 + 1 bytes.
    ASSERT_EQ(world.Length(), 2u + 5 + 2 + 18);
    // Two count bytes and five letters fill indices 0 to 6, so 7 and 8 are the zero count of the
    // empty help list.
    EXPECT_EQ(world.Data()[7], 0);
    EXPECT_EQ(world.Data()[8], 0);

    AttackerInfo shot("PDW", 12.5f, 900, true, 77, true, {1, 2, 3}, {"head", "wall"});
    DataWriter w;
    shot.Serialize(w);
    // A text takes two count bytes plus its letters. The final 12 are the three position floats,
    // written when a position is present; the world record above goes without them.
    EXPECT_EQ(w.Length(), 2u + 3 + 2 + (2 + 4) + (2 + 4) + 18 + 12);
    DataReader r(w.CopyData());
    AttackerInfo back;
    back.Deserialize(r);
    // Reading must use up exactly what was written, or a record following in the same packet would
    // be read from the wrong place.
    EXPECT_TRUE(r.EndOfData());
    EXPECT_EQ(back.Weapon, "PDW");
    EXPECT_EQ(back.HelpInfo, (std::vector<std::string>{"head", "wall"}));
    EXPECT_EQ(back.DMG, 12.5f);
    EXPECT_EQ(back.Karma, 900);
    EXPECT_TRUE(back.Flamethrower);
    EXPECT_EQ(back.AttackerPlayerID, 77u);
    EXPECT_EQ(back.DamageFromPosition.z, 3.0f);
}

TEST(AttackerInfo, NoRecordOfTheLocalPlayerWithoutItsBodyAndNoAttackerOutsideARound) {
    EXPECT_THROW(AttackerInfo::GenerateFromMyPlayer(10.0f, "AMM", false), std::runtime_error);
    EXPECT_THROW(AttackerInfo::GenerateFromMyPlayer(10.0f, false), std::runtime_error);
    AttackerInfo shot("PDW", 12.5f, 900, false, 77, false, {});
    // Outside a round the lookup returns null instead of throwing, so callers have to check it.
    EXPECT_EQ(shot.FindPlayer(), nullptr);
}

TEST(SharedRecords, DefaultsOfARoleAndTheItemBase) {
    RoleInfo role;
    EXPECT_EQ(role.DeadAddTime, 30);
    EXPECT_TRUE(role.KarmaLostForKillMyTeamPlayers);
    EXPECT_FALSE(role.KarmaLostForKillThisTeam);
    EXPECT_TRUE(role.Name.empty());
    ItemBase item;
    // The base class ignores the count it is given and keeps reporting 0.
    item.SetHowMuch(5);
    EXPECT_EQ(item.HowMuch(), 0);
}

}  // namespace
}  // namespace vantrel::test
