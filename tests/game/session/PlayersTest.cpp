/*
 * Checks the player records, the loader's registry of them and the rules that decide who wins and
 * who is paid. Players are made through the fixture and changed by the same Sync calls that carry
 * state between peers, so each test replays a short message history and reads the outcome. The
 * victory tests add a checker or a show component, link it to the mode by hand and listen to
 * OnWinTeamShowed. That event carries a team id or a player id, depending on the checker.
 */
#include "game/core/MonoExtensions.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/session/SessionFixture.h"
#include "game/session/modes/CheckVictoryBase.h"
#include "game/session/modes/ShowVictoryBase.h"

namespace vantrel::test {
namespace {

class Players : public SessionTest {
protected:
    Gamemode_FFA& Mode(int teams) {
        // Creation work is held back until the teams have been filled, then started by AwakeSafe.
        CustomBehaviour::SceneAwaked = false;
        Gamemode_FFA& mode = Make<Gamemode_FFA>("Mode", 2, 0);
        mode.MinimalPlayersForThisGamemode = 1;
        mode.Teams.resize(static_cast<std::size_t>(teams));
        // Only names are given here. A test that depends on UniqueTeamID or on attached teams sets
        // them itself.
        for (int i = 0; i < teams; ++i)
            mode.Teams[static_cast<std::size_t>(i)].Name = "T" + std::to_string(i);
        CustomBehaviour::SceneAwaked = true;
        mode.AwakeSafe();
        return mode;
    }
};

TEST_F(Players, ATeamOutsideTheModeIsIgnored) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    Mode(2);
    PlayerOnServer_Main& bob = Player(2, 1002);
    bob.SyncTeam(1);
    EXPECT_EQ(bob.TeamID(), 1);
    EXPECT_EQ(bob.Role().Name, "T1");
    // The mode has teams 0 and 1, so 2 is the first id past the end. Each bad id must leave Bob in
    // team 1, not clear his team.
    for (int32_t bad : {2, -1, 1000}) {
        bob.SyncTeam(bad);
        EXPECT_EQ(bob.TeamID(), 1) << bad;
    }
}

TEST_F(Players, OnlyWebAddressesReachTheAvatarLoader) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    PlayerOnServer_Main& bob = Player(2, 1002);
    // The scheme is compared without regard to case. The refused addresses come after accepted
    // ones on purpose: Bob still holds a web address when the file one arrives, and it must be
    // emptied, not kept.
    const std::pair<const char*, bool> cases[] = {{"https://pics.example/a.png", true},
                                                  {"HTTP://pics.example/a.png", true},
                                                  {"file:///etc/passwd", false},
                                                  {"/home/user/a.png", false},
                                                  {"ftp://x/a.png", false},
                                                  {"", false}};
    for (auto [url, kept] : cases) {
        bob.SyncAvatar(url);
        EXPECT_EQ(bob.AvatarURL().empty(), !kept) << url;
        bob.SyncAvatarFromDB(url);
        EXPECT_EQ(bob.AvatarURL().empty(), !kept) << url;
    }
}

TEST_F(Players, CountersReplayFromIncrementsAndResets) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    PlayerOnServer_Main& ann = Player(1, 1001);
    ann.SetKills(3);
    // SetKills takes a total, not an increment: 3 and then 5 gives 5, not 8.
    ann.SetKills(5);
    EXPECT_EQ(ann.Kills(), 5);
    PlayerOnServer_Main& late = Player(2, 1002);
    late.SyncKill(1);
    late.SyncKill(1);
    // The reset applies at its place in the order of messages: 1 + 1, then 0, then 2 gives 2.
    late.SyncResetKills();
    late.SyncKill(2);
    EXPECT_EQ(late.Kills(), 2);
    late.SyncAddScore(100);
    // Both players now stand at 100, which compares as equal. One more point puts Ann at 101 and
    // makes the result -1, so an ascending sort lists her first. A null player compares as 1.
    ann.SyncResetScore();
    ann.SyncAddScore(100);
    EXPECT_EQ(ann.CompareTo(&late), 0);
    EXPECT_EQ(ann.CompareTo(nullptr), 1);
    ann.SyncAddScore(1);
    EXPECT_EQ(ann.CompareTo(&late), -1) << "the higher score sorts first";
}

TEST_F(Players, TheRegistryKeepsOneEntryPerObject) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    MainModeLoad& loader = Loader();
    PlayerOnServer_Main& ann = Player(1, 1001);
    loader.AddPlayer(&ann);
    EXPECT_EQ(loader.CountPlayer(&ann), 1);
    // Writing to the list directly gets round the check in AddPlayer and creates a real duplicate,
    // which CheckPlayers must remove.
    loader.PlayersOnServer.emplace_back(&ann);
    loader.CheckPlayers();
    EXPECT_EQ(loader.CountPlayer(&ann), 1);
    EXPECT_TRUE(loader.HasPlayer(1));
    // This asks about the room and not the registry: Bob is in the room but was never made as a
    // player, and 3 is in neither.
    EXPECT_TRUE(MainModeLoad::ArePlayerOnServer(2)) << "in the room, though not registered";
    EXPECT_FALSE(MainModeLoad::ArePlayerOnServer(3));
}

TEST_F(Players, AMapThatWakesAfterTheRoomWasLostGoesBackToTheMenuWithTheNotice) {
    // The connection dropped while the map loaded: no room, and no in-game menu heard it go.
    MonoExtensions::SetBool("ConnectionLost", false);
    // No room was set up, and the loader is added directly instead of through the fixture's
    // Loader(). The flag was set to false just before, so finding it true proves that the waking
    // loader set it.
    SceneObject::Create("Loader").AddComponent<MainModeLoad>();
    EXPECT_EQ(SceneLoadingManager::CurrentTarget, SceneTarget::LocalScene);
    EXPECT_EQ(SceneLoadingManager::NextLoadSceneName, "Menu");
    EXPECT_TRUE(MonoExtensions::GetBool("ConnectionLost", false)) << "the menu is owed its notice";
}

TEST_F(Players, ARunOutClockDecidesOnlyARunningRound) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    Gamemode_FFA& mode = Mode(2);
    CheckVictoryBase& check = Make<CheckVictoryBase>("Check", 6, 0);
    check.GameMode = &mode;
    // When time runs out, this checker names a fixed team, whatever the scores are.
    check.TeamForTimeOutVictory = 1;
    std::vector<uint64_t> winners;
    mode.OnWinTeamShowed.Add([&](uint64_t w) { winners.push_back(w); });
    Run(0.1);
    mode.RoundInProgress = false;
    check.TimeOut();
    EXPECT_TRUE(winners.empty()) << "no victory between rounds";
    // Both flags are set by hand: the round is running and no restart is pending, which is the
    // state in which a time-out may decide.
    mode.RoundInProgress = true;
    mode.ReStartInProgress = false;
    check.TimeOut();
    EXPECT_EQ(winners, (std::vector<uint64_t>{1}));
}

TEST_F(Players, FreeForAllIsWonByTheTopScorerWithTenKills) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    Gamemode_FFA& mode = Mode(1);
    CheckVictoryFFA& check = Make<CheckVictoryFFA>("Check", 6, 0);
    check.GameMode = &mode;
    PlayerOnServer_Main& ann = Player(1, 1001);
    PlayerOnServer_Main& bob = Player(2, 1002);
    std::vector<uint64_t> winners;
    mode.OnWinTeamShowed.Add([&](uint64_t w) { winners.push_back(w); });
    Run(0.1);
    mode.RoundInProgress = true;
    mode.ReStartInProgress = false;
    check.RoundStartTime = 0;
    // Neither player qualifies yet. Ann leads with 1150 points but has 9 kills, and Bob has 10
    // kills but only 1000 points. Winning needs both at once.
    ann.SyncKill(9);
    ann.SyncAddScore(1150);
    bob.SyncKill(10);
    bob.SyncAddScore(1000);
    Run(0.1);
    check.CheckVictory();
    EXPECT_TRUE(winners.empty()) << "ten kills without the top score";
    // Ann's tenth kill completes the pair, so the next check names her player id.
    ann.SyncKill(1);
    check.CheckVictory();
    EXPECT_EQ(winners, (std::vector<uint64_t>{1}));

    // The clock running out names the top scorer, not a team.
    mode.RoundInProgress = true;
    mode.ReStartInProgress = false;
    // Bob rises to 1500 and passes Ann's 1150. The winner must now be 2, which is his player id,
    // as the mode has one team.
    bob.SyncAddScore(500);
    check.TimeOut();
    EXPECT_EQ(winners.back(), 2u);
}

TEST_F(Players, ARoleAttachedToTheWinningTeamIsOnTheWinningSide) {
    Room({{1, "Ann"}}, 1);
    Gamemode_FFA& mode = Mode(3);
    mode.Teams[0].UniqueTeamID = 0;
    mode.Teams[1].UniqueTeamID = 1;
    mode.Teams[1].isPriority = true;
    mode.Teams[2].UniqueTeamID = 2;
    // Team 2 is attached to priority team 1, so it shares that team's victory but no other's.
    mode.Teams[2].MyPriorityTeamID = 1;
    // The using line makes the check callable from the test, which is not itself a
    // ShowVictoryBase.
    struct Test : ShowVictoryBase {
        using ShowVictoryBase::OnWinningSide;
    };
    EXPECT_TRUE(Test::OnWinningSide(mode, 1, 1));
    EXPECT_TRUE(Test::OnWinningSide(mode, 1, 2)) << "attached to the winner";
    EXPECT_FALSE(Test::OnWinningSide(mode, 0, 2));
    EXPECT_FALSE(Test::OnWinningSide(mode, 1, 0));
    // A winner of -1 stands for no team, so nobody is on its side.
    EXPECT_FALSE(Test::OnWinningSide(mode, -1, 0));
}

TEST_F(Players, OnlyTheFreeForAllWinnerIsCredited) {
    Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}}, 1);
    Loader();
    Gamemode_FFA& mode = Mode(1);
    Player(1, 1001).SyncTeam(0);
    Player(2, 1002).SyncTeam(0);
    SceneObject& o = SceneObject::Create("Show");
    FFA_ShowVictory& show = o.AddComponent<FFA_ShowVictory>();
    show.Gamemode = &mode;
    show.YourTeamVictory.VictoryData.push_back({5, {}, {}});
    show.OnlyForPlay.VictoryData.push_back({10, {}, {}});
    show.DoMoneyVictory(2);
    EXPECT_EQ(show.LastShowLines, 0) << "Bob won: Ann sees no coin show";
    show.DoMoneyVictory(1);
    EXPECT_EQ(show.LastShowLines, 2);
    EXPECT_FLOAT_EQ(show.LastShowCoins, 5 * 3 + 10) << "the winner's line scales with the room";
    // The scaling must not write back into the stored reward, or the next show would start from 15
    // instead of 5.
    EXPECT_FLOAT_EQ(show.YourTeamVictory.VictoryData[0].MoneyCount, 5) << "on a copy";
}

}  // namespace
}  // namespace vantrel::test
