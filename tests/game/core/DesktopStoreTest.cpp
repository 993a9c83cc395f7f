/*
 * Checks the desktop store's save names, its in-memory save container and its table of achievement
 * and leaderboard keys. Most of this state is static in SteamSystemController, so the fixture
 * resets it before and after each test. The key table belongs to the first store component
 * created, and the static conversions look keys up through that instance.
 */
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SteamSystemController.h"

namespace vantrel::test {
namespace {

class DesktopStore : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SteamSystemController::ResetState();
    }
    void TearDown() override {
        SteamSystemController::ResetState();
        SteamManager::s_instance.Reset();
        SceneTest::TearDown();
    }
};

TEST_F(DesktopStore, SaveNamesRotateThroughTenNames) {
    std::string suffixes;
    for (int i = 0; i < 11; ++i) {
        const std::string name = SteamSystemController::CurrentSaveName();
        ASSERT_EQ(name.rfind("Savecontainer", 0), 0u);
        // Cuts off the 13 letters of "Savecontainer" and leaves the number.
        suffixes += name.substr(13);
    }
    // Eleven calls give 1 to 9, then 0, then 1 again: the tenth name ends in 0, not 10, and the
    // eleventh reuses the first.
    EXPECT_EQ(suffixes, "12345678901");
}

TEST_F(DesktopStore, ContainerKeepsBytesAndRecoversFromGarbage) {
    std::vector<uint8_t> bytes;
    EXPECT_FALSE(SteamSystemController::LoadData("Profile", bytes));
    EXPECT_TRUE(bytes.empty());
    SteamSystemController::UpdateData("Profile", {1, 2, 3});
    ASSERT_TRUE(SteamSystemController::LoadData("Profile", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));

    // Taken while Profile is still held, to be loaded again after the garbage has wiped it.
    const std::vector<uint8_t> saved = SteamSystemController::GetSaves();
    SteamSystemController::LoadContainer({});  // keeps what is held
    ASSERT_TRUE(SteamSystemController::LoadData("Profile", bytes));
    SteamSystemController::LoadContainer({'n', 'o', 't', ' ', 'j', 's', 'o', 'n'});
    // Unlike empty input, bytes that do not parse replace the held data with an empty container,
    // and HasSave is still set.
    EXPECT_FALSE(SteamSystemController::LoadData("Profile", bytes));
    EXPECT_TRUE(SteamSystemController::HasSave);
    SteamSystemController::LoadContainer(saved);
    ASSERT_TRUE(SteamSystemController::LoadData("Profile", bytes));
    EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3}));
}

TEST_F(DesktopStore, KeysMapAndTakeTheirStatusFromTheFirstMatch) {
    auto& store = SceneObject::Create("Store").AddComponent<SteamSystemController>();
    // Each row gives the local key, the store's key and the kind. ACH_WIN appears twice on
    // purpose, to show which row wins.
    store.keyList = {{"win", "ACH_WIN", StringType::Achievement},
                     {"wins", "LB_WINS", StringType::Leaderboard},
                     {"again", "ACH_WIN", StringType::Achievement}};
    EXPECT_EQ(SteamSystemController::instance.Get(), &store);
    auto& second = SceneObject::Create("Second").AddComponent<SteamSystemController>();
    // A second component does not take over; the first stays the instance.
    EXPECT_EQ(SteamSystemController::instance.Get(), &store);
    (void)second;

    EXPECT_EQ(SteamSystemController::ConvertLocalToGlobal("wins"), "LB_WINS");
    EXPECT_EQ(SteamSystemController::ConvertLocalToGlobal("unknown"), "unknown");
    EXPECT_EQ(SteamSystemController::ConvertGlobalToLocal("ACH_WIN"), "win");
    EXPECT_EQ(store.GetLeaderboardIds(), std::vector<std::string>{"LB_WINS"});
    store.SetStatus("ACH_WIN", true);
    // An id that no row has is passed over without a fault.
    store.SetStatus("NOPE", true);
    store.SetStatus("LB_WINS", int32_t{12});
    EXPECT_TRUE(store.keyList[0].Unlocked);
    // Only the first row with ACH_WIN is unlocked, just as the reverse lookup above gives "win"
    // and not "again".
    EXPECT_FALSE(store.keyList[2].Unlocked);
    EXPECT_EQ(store.keyList[1].Score, 12);
    // None of the above needed a connection to the store.
    EXPECT_FALSE(SteamSystemController::Connected());
}

}  // namespace
}  // namespace vantrel::test
