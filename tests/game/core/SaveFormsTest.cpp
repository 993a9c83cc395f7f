/*
 * Checks the forms in which a profile is stored and the rules of the profile objects themselves.
 * Stored bytes, older binary or JSON, go through DecodeStoredContainer into a DataContainer, whose
 * "SaveController" entry holds the profile's own JSON for SaveData::FromJson. The tests follow
 * that path forwards and back, then feed it damaged and randomly edited input. The Profile tests
 * work on the objects in memory: levels, coins, friend ids, loadouts and friends. Log lines and
 * the friends hook are static, so tests that use them drain or reset them.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "base/Files.h"
#include "base/Log.h"
#include "base/Random.h"
#include "fuzz/SaveFormTargets.h"
#include "game/core/BinaryFormReader.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveController.h"
#include "game/core/SaveData.h"

namespace vantrel::test {
namespace {

// Uses EXPECT because gtest's ASSERT cannot be used in a function that returns a value. A missing
// fixture therefore marks the test as failed and the caller goes on with an empty vector.
std::vector<uint8_t> Fixture(const std::string& name) {
    const auto text = Files::ReadFile(std::string(VANTREL_GAME_FIXTURES) + "/core/fixtures/" + name);
    EXPECT_TRUE(text) << name;
    return text ? std::vector<uint8_t>(text->begin(), text->end()) : std::vector<uint8_t>();
}

// The length comes from the view, so zero bytes inside a std::string are carried over.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(SaveForms, TheOlderBinaryFormLoadsTheOldProfileAndIsRewrittenAsJson) {
    const Decoded decoded = DecodeStoredContainer(Fixture("binary-form-save.bin"));
    ASSERT_EQ(decoded.result, DecodeResult::Container) << decoded.error;
    DataContainer container = decoded.container;
    EXPECT_EQ(container.PlayedTime, 90000);
    ASSERT_EQ(container.SavedData->size(), 2u);
    EXPECT_EQ((*container.SavedData)[0].Token, "Extra");
    EXPECT_EQ((*container.SavedData)[0].Data, (std::vector<uint8_t>{1, 2, 3}));

    std::vector<uint8_t> entry;
    ASSERT_TRUE(container.GetData("SaveController", entry));
    SaveData profile = SaveData::FromJson(std::string(entry.begin(), entry.end()));
    EXPECT_EQ(profile.Profile.PlayerName, "Old Profile");
    EXPECT_EQ(profile.Profile.Level(), 7);
    EXPECT_EQ(profile.Profile.Karma(), 1040);
    EXPECT_EQ(profile.Profile.GoldCoins(), 0);
    EXPECT_TRUE(profile.TutorialEnded);

    const std::string json = container.ToJson();
    // "AQID" is Base64 for the bytes 1, 2, 3. Comparing from position 0 also pins the entry order
    // and that Token is written before Data.
    EXPECT_EQ(json.rfind("{\"SavedData\":[{\"Token\":\"Extra\",\"Data\":\"AQID\"}", 0), 0u) << json;
    // PlayedTime exists in the binary form alone, so the 90000 read above is dropped on rewriting
    // and comes back as 0.
    EXPECT_EQ(json.find("PlayedTime"), std::string::npos);
    const Decoded again = DecodeStoredContainer(Bytes(json));
    ASSERT_EQ(again.result, DecodeResult::Container);
    EXPECT_EQ(again.container.PlayedTime, 0);
    // Decoding and writing again must give the same text, or a profile would change each time it
    // is loaded and saved.
    EXPECT_EQ(again.container.ToJson(), json);
}

TEST(SaveForms, EntriesAreUpdatedInPlaceAndTheFirstReadOfNothingSaysSo) {
    DataContainer c;
    // Discards lines logged before this point, so that the count below covers just the two misses.
    Log::TakeNewLines();
    // Starts with a byte in it, to show that a miss empties the caller's vector.
    std::vector<uint8_t> bytes{9};
    EXPECT_FALSE(c.GetData("SaveController", bytes));
    EXPECT_TRUE(bytes.empty());
    EXPECT_FALSE(c.GetData("SaveController", bytes));
    int noData = 0;
    for (const std::string& line : Log::TakeNewLines())
        noData += line.find("NativeController has no data SaveController") != std::string::npos;
    // Two misses, one line: only the first is logged.
    EXPECT_EQ(noData, 1);
    // The reads above turned the absent list into an empty one. A container that nobody has
    // touched still writes null, as the last check shows.
    EXPECT_EQ(c.ToJson(), "{\"SavedData\":[]}");

    c.UpdateData("A", {1});
    c.UpdateData("B", {2});
    // "A" is replaced where it stands, so the list stays at two entries. Tokens are compared with
    // case, hence the miss on "a" below.
    c.UpdateData("A", {3});
    ASSERT_EQ(c.SavedData->size(), 2u);
    EXPECT_TRUE(c.GetData("A", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{3}));
    EXPECT_FALSE(c.GetData("a", bytes));
    EXPECT_EQ(DataContainer().ToJson(), "{\"SavedData\":null}");
}

TEST(SaveForms, WhatDecodesAndWhatDoesNot) {
    struct Case {
        std::string bytes;
        DecodeResult result;
        const char* error;
    };
    // The explicit length is needed because the text contains zero bytes; without it the string
    // would end at the first one.
    const std::string header("\x00\x01\x00\x00\x00\xff\xff\xff\xff\x01\x00\x00\x00\x00\x00\x00\x00", 17);
    const Case cases[] = {
        {"{\"SavedData\":null}", DecodeResult::Container, ""},
        {"{\"SavedData\":[{\"Token\":null,\"Data\":null,\"Other\":1}],\"More\":2}", DecodeResult::Container,
         ""},
        {"", DecodeResult::Unreadable, "Json zero data deserialization"},
        {"{\"SavedData\":[{\"Token\":\"A\",\"Data\":\"***\"}]}", DecodeResult::Unreadable, "Base64"},
        {"[1]", DecodeResult::Unreadable, "object"},
        // A readable stream whose root is a string, and one with no root object at all.
        {header + std::string("\x06\x01\x00\x00\x00\x02hi\x0b", 9), DecodeResult::OtherRoot, ""},
        {header + "\x0b", DecodeResult::OtherRoot, ""},
        // A string that claims more bytes than are left.
        {header + std::string("\x06\x01\x00\x00\x00\x7fhi\x0b", 9), DecodeResult::Unreadable, ""},
    };
    for (const Case& c : cases) {
        const Decoded d = DecodeStoredContainer(Bytes(c.bytes));
        EXPECT_EQ(d.result, c.result) << c.bytes;
        // An empty expected error is found in every string, so those cases check the result alone.
        EXPECT_NE(d.error.find(c.error), std::string::npos) << d.error;
    }
}

TEST(SaveForms, BinaryReaderRefusesDamageItCannotVouchFor) {
    const std::vector<uint8_t> good = Fixture("binary-form-save.bin");
    // Cut anywhere before the end record, the stream fails.
    for (std::size_t cut = 0; cut + 1 < good.size(); cut += 7) {
        // The cuts start at 0, an empty stream, and go up in steps of 7. The loop condition keeps
        // each cut short of the last byte, so no complete stream is tried.
        const auto result = BinaryFormReader::Read(std::span(good).first(cut));
        EXPECT_EQ(result.outcome, BinaryFormReader::Outcome::Failed) << cut;
    }
    // A byte array whose length is far beyond the stream's size is refused, not allocated.
    std::vector<uint8_t> huge = good;
    const std::size_t at = 0x130;  // the length of the profile's byte array
    // Guards the fixed offset: if the fixture changes and this position no longer holds the
    // length, the test stops here instead of damaging some other byte.
    ASSERT_EQ(huge[at], 0xc3);
    // Sets the highest byte of a little-endian length, which makes it at least 0x7f000000, over
    // two billion bytes.
    huge[at + 3] = 0x7f;
    EXPECT_EQ(BinaryFormReader::Read(huge).outcome, BinaryFormReader::Outcome::Failed);
}

TEST(SaveForms, ProfileJsonKeepsDeclaredOrderAndReadsAbsentMembersAsDefaults) {
    SaveData fresh(0);
    const std::string json = fresh.ToJson();
    EXPECT_EQ(json.find("PlayerGamemodePresetKeyValue"), std::string::npos);
    EXPECT_NE(json.find("\"Input\":{}"), std::string::npos);
    // Zero works as the start because position 0 is the opening brace, so the first member is
    // found after it. Each later member must then lie beyond the one before.
    std::size_t last = 0;
    for (const char* member :
         {"RateUsDisabled", "ReadyForRateUs", "Stats", "Input", "LastTime", "GiftDay", "Profile", "Inventory",
          "AvatarURL", "BloodEnabled", "TutorialEnded", "NameWriteEnded", "FriendsHander", "VoiceDisabled"}) {
        // The quotes keep a name from matching inside a longer one.
        const std::size_t at = json.find(std::string("\"") + member + "\"");
        ASSERT_NE(at, std::string::npos) << member;
        EXPECT_GT(at, last) << member;
        last = at;
    }
    EXPECT_EQ(SaveData::FromJson(json).ToJson(), json);

    // The unknown member is skipped, and the missing Profile gets a new profile's values instead
    // of zeros: karma reads 1000.
    SaveData bare = SaveData::FromJson("{\"GiftDay\":3,\"Unknown\":[1]}");
    EXPECT_EQ(bare.Profile.Karma(), 1000);
    EXPECT_EQ(bare.Profile.GoldCoins(), 0);
    EXPECT_EQ(bare.Profile.SilverCoins(), 0);
    EXPECT_EQ(bare.GiftDay, 3);
    EXPECT_THROW(SaveData::FromJson("{\"Profile\":{\"_Level\":\"seven\"}}"), std::exception);
    // 1e39 is beyond the largest float, about 3.4e38, and has to be refused rather than stored as
    // infinity.
    EXPECT_THROW(SaveData::FromJson("{\"Profile\":{\"Progress\":1e39}}"), std::exception);
    EXPECT_THROW(SaveData::FromJson("not json"), std::exception);
}

TEST(SaveForms, MutatedSavesNeitherCrashNorDecodeInconsistently) {
    std::vector<std::vector<uint8_t>> seeds = {Fixture("binary-form-save.bin")};
    DataContainer c;
    c.UpdateData("SaveController", Bytes(SaveData(0).ToJson()));
    seeds.push_back(Bytes(c.ToJson()));
    seeds.push_back(Bytes(SaveData(0).ToJson()));
    // The fixed seed makes a failing round repeatable.
    RandomGenerator random(20261229);
    for (int round = 0; round < 20000; ++round) {
        // Seeds take turns: binary container, JSON container, bare profile, then binary again.
        // Each round edits a fresh copy.
        std::vector<uint8_t> input = seeds[static_cast<std::size_t>(round) % seeds.size()];
        // Range leaves out its upper bound, which the index below depends on. This gives one to
        // four edits.
        const int edits = random.Range(1, 5);
        // A cut at position 0 leaves nothing to index, so the edits stop once the input is empty.
        for (int e = 0; e < edits && !input.empty(); ++e) {
            const auto at = static_cast<std::size_t>(random.Range(0, static_cast<int32_t>(input.size())));
            switch (random.Range(0, 4)) {
                case 0:
                    input[at] ^= static_cast<uint8_t>(1u << random.Range(0, 8));
                    break;
                case 1:
                    input[at] = static_cast<uint8_t>(random.Range(0, 256));
                    break;
                case 2:
                    input.erase(input.begin() + static_cast<std::ptrdiff_t>(at), input.end());
                    break;
                default:
                    input.insert(input.begin() + static_cast<std::ptrdiff_t>(at),
                                 static_cast<uint8_t>(random.Range(0, 256)));
            }
        }
        // Both targets get every input, whichever form it started from. Nothing is checked here,
        // so a failure has to show itself inside them.
        fuzz::StoredContainer(input.data(), input.size());
        fuzz::ProfileText(input.data(), input.size());
    }
}

TEST(SaveForms, NumbersTravelAsUtf16TextAndAFolderSaveReplacesItsFile) {
    const std::vector<uint8_t> bytes = SaveController::SerializeUINT64(18446744073709551615ull);
    // The largest 64-bit value has 20 digits, and each takes two bytes, low byte first: '1' is
    // stored as '1', 0.
    EXPECT_EQ(bytes.size(), 40u);
    EXPECT_EQ(bytes[0], '1');
    EXPECT_EQ(bytes[1], 0);
    EXPECT_EQ(SaveController::DeserializeUINT64(bytes), 18446744073709551615ull);
    EXPECT_THROW(SaveController::DeserializeUINT64(Bytes("x\0")), std::invalid_argument);
    EXPECT_THROW(SaveController::DeserializeUINT64({}), std::invalid_argument);

    const std::string folder = ::testing::TempDir() + "savethread-" + std::to_string(getpid());
    ASSERT_TRUE(Files::CreateFolders(folder));
    SaveContainer container{SaveData(0), folder};
    container.data.Profile.PlayerName = "Old";
    SaveThread::Save(container);
    container.data.Profile.PlayerName = "New";
    // Saves over the existing file; the text read back must be the new profile alone.
    SaveThread::Save(container);
    const auto text = Files::ReadFile(folder + "/Save");
    ASSERT_TRUE(text);
    EXPECT_EQ(SaveData::FromJson(*text).Profile.PlayerName, "New");
    // Save does not create missing folders. It throws, so the caller learns that nothing was
    // stored.
    EXPECT_THROW(SaveThread::Save({SaveData(0), folder + "/missing/deeper"}), std::runtime_error);
}

TEST(Profile, LevelsKarmaAndCoins) {
    ProfileSave p(2);
    p.Progress = 449.5f;
    // Level() does more than read: it turns progress into levels. From level 2 with 449.5 it
    // climbs to 4, spending 300 and leaving 149.5. That is too little for another level, so the
    // second call changes nothing.
    EXPECT_EQ(p.Level(), 4);
    EXPECT_FLOAT_EQ(p.Progress, 149.5f);
    EXPECT_EQ(p.Level(), 4);

    Log::TakeNewLines();
    p.AddKarma(200);
    // Karma is limited at both ends: adding 200 stops at 1100, and losing 5000 stops at 100.
    EXPECT_EQ(p.Karma(), 1100);
    p.LostKarma(5000);
    EXPECT_EQ(p.Karma(), 100);
    // Counts the lines since the log was drained, which come from the two changes and the two
    // reads of karma.
    EXPECT_EQ(Log::TakeNewLines().size(), 6u);

    p.SetGoldCoins(25);
    // The field holds the amount minus an offset, and GoldCoins() adds it back. Gold and silver
    // have different offsets, so a raw field value must not be copied from one to the other.
    EXPECT_EQ(p._GoldCoins, 25 - ProfileSave::GoldOffset);
    EXPECT_EQ(p.GoldCoins(), 25);
    EXPECT_NE(ProfileSave::GoldOffset, ProfileSave::SilverOffset);
}

TEST(Profile, ANewProfileHasItsDefaultsAndAFriendIdWithItsChecksum) {
    SaveData d(0);
    EXPECT_EQ(d.Profile.Karma(), 1000);
    EXPECT_EQ(d.Profile.Level(), 0);
    EXPECT_TRUE(d.BloodEnabled);
    EXPECT_TRUE(d.Inventory.AllPlayerItems.empty());
    const std::string& id = d.FriendsHander.MyFriendID;
    // The first dash ends the checksum; the dashes after it belong to the guid.
    const std::size_t dash = id.find('-');
    const std::string guid = id.substr(dash + 1);
    ASSERT_EQ(guid.size(), 36u);
    // The checksum is the length plus the sum of the character codes. By that rule "ab" would give
    // 2 + 97 + 98 = 197.
    uint64_t sum = guid.size();
    for (char ch : guid) sum += static_cast<unsigned char>(ch);
    EXPECT_EQ(id.substr(0, dash), std::to_string(sum));
    EXPECT_EQ(SaveData(0).FriendsHander.MyFriendID == id, false);
}

TEST(Profile, LoadoutsMiscSlotsAndDuplicates) {
    PlayerInventory inv;
    GamemodeItemsInInventory& sandbox = inv.GetPlayerPreset(GamemodeType::Sandbox);
    EXPECT_EQ(sandbox.GameItems().size(), 8u);
    EXPECT_EQ(&inv.GetPlayerPreset(GamemodeType::Sandbox), &sandbox);
    sandbox._GameItems.clear();
    // An emptied Sandbox loadout is filled with its eight defaults again on the next lookup,
    // whereas Surf has no defaults and stays empty.
    EXPECT_EQ(inv.GetPlayerPreset(GamemodeType::Sandbox).GameItems().size(), 8u);
    EXPECT_TRUE(inv.GetPlayerPreset(GamemodeType::Surf).GameItems().empty());
    const auto& golf = inv.GetPlayerPreset(GamemodeType::Golf)._GameItems;
    ASSERT_EQ(golf.size(), 2u);
    EXPECT_EQ(golf[1]->Data(), (std::vector<std::string>{"FFFFFF", "FFFFFF", "FFFFFF"}));

    inv.ResetMiscItems();
    inv.ResetMiscItems();
    // Still two after the second reset, so resetting replaces the entries instead of adding to
    // them.
    EXPECT_EQ(inv.FindItemsByName("Default").size(), 2u);
    EXPECT_EQ(inv.Misc_PlayerModel()->ItemName, "Default");
    inv._MiscItems.resize(1);  // a stored list too short for its three slots
    EXPECT_EQ(inv.Misc_Trail()->ItemName, "None");

    inv.AddItemToInventory(ItemCategory::PrimaryWeapon, "PDW", "Standard", false);
    inv.AddItemToInventory(ItemCategory::PrimaryWeapon, "PDW", "Gold", false);
    // A duplicate is the same item with the same skin, so this one is dropped. Standard and Gold
    // count as two items.
    inv.AddItemToInventory(ItemCategory::PrimaryWeapon, "PDW", "Standard", false);
    EXPECT_EQ(inv.FindItemsByName("PDW").size(), 2u);
    inv.AddItemToInventory(ItemCategory::PrimaryWeapon, "PDW", std::vector<std::string>{"Red"}, false);
    EXPECT_EQ(inv.FindItemsBySkin("Red").size(), 0u);
}

TEST(Profile, FriendsByTokenAndTheRefreshHook) {
    FriendsHander f;
    int refreshed = 0;
    // Counts a call with true as 100, so the total of 5 shows five calls, all with false: two
    // adds, one update and two deletes.
    FriendsHander::LoadFriends = [&](bool now) { refreshed += now ? 100 : 1; };
    f.AddFriend(std::make_shared<SavedFriend>("t1", "Ann", ""));
    f.AddFriend(std::make_shared<SavedFriend>("t2", "Bob", ""));
    EXPECT_FALSE(f.MyFriendID.empty());
    f.UpdateFriendData("t2", "Bobby", "https://a/b.png");
    EXPECT_EQ(f.GetFriend("t2")->Name, "Bobby");
    f.DeleteFriend(std::string("t1"));
    // Index 7 is past the end of the list and removes nothing.
    f.DeleteFriend(7);
    EXPECT_EQ(f.GetFriendsTokenList(), (std::vector<std::string>{"t2"}));
    EXPECT_FALSE(f.AreWeFriends("t1"));
    EXPECT_EQ(refreshed, 5);
    // The hook is static and refers to a local counter, so it must be cleared before the test
    // returns.
    FriendsHander::LoadFriends = nullptr;
}

}  // namespace
}  // namespace vantrel::test
