/*
 * Checks the rules that set the Zombie, Murder, Bhop, Surf and Mafia modes apart from one another.
 * The tests build a room and usually a loader, then a mode through the fixture, and after that
 * call the mode's methods or let time run. Round flags are often set by hand, so a rule can be
 * tested without playing up to it. The results are read from the mode's lists, from its
 * OnWinTeamShowed event or from the last coin show.
 */
#include <algorithm>

#include "game/session/SessionFixture.h"
#include "game/session/TimeUpdater.h"
#include "game/session/modes/ClueController.h"
#include "game/session/modes/Gamemode_Bhop.h"
#include "game/session/modes/Gamemode_Mafia.h"
#include "game/session/modes/Gamemode_Murder.h"
#include "game/session/modes/Gamemode_ZombieMode.h"
#include "game/session/modes/PlayerOnServer_Murder.h"

namespace vantrel::test {
namespace {

class Modes : public SessionTest {
protected:
    template <class M>
    M& Mode(int teams) {
        // SceneAwaked stays off while the mode is made, so its creation work waits for the
        // AwakeSafe call below, when the teams are complete.
        CustomBehaviour::SceneAwaked = false;
        M& mode = Make<M>("Mode", 2, 0);
        mode.MinimalPlayersForThisGamemode = 1;
        mode.Teams.resize(static_cast<std::size_t>(teams));
        for (int i = 0; i < teams; ++i) {
            mode.Teams[static_cast<std::size_t>(i)].Name = "T" + std::to_string(i);
            // Here the team id equals its index, so the tests can use one number for both.
            mode.Teams[static_cast<std::size_t>(i)].UniqueTeamID = i;
        }
        CustomBehaviour::SceneAwaked = true;
        mode.AwakeSafe();
        return mode;
    }
};

TEST(ZombieShare, RoundsHalvesToEvenAndDrawsAtLeastOne) {
    struct Case {
        float share;
        int32_t players, zombies;
    };
    // Halves go to the even number: 0.25 x 10 = 2.5 gives 2, while 0.5 x 3 = 1.5 also gives 2. A
    // share of 0.2 x 2 = 0.4 would round to 0 and is raised to 1. The result never exceeds the
    // players present, so 2 x 3 = 6 becomes 3, and an empty room gives 0 despite the minimum of
    // one.
    for (const Case& c : {Case{0.2f, 10, 2}, Case{0.2f, 3, 1}, Case{0.2f, 2, 1}, Case{0.2f, 12, 2},
                          Case{0.25f, 10, 2}, Case{0.5f, 3, 2}, Case{0.2f, 0, 0}, Case{2.f, 3, 3}})
        EXPECT_EQ(Gamemode_ZombieMode::ZombieCount(c.share, c.players), c.zombies)
            << c.share << " " << c.players;
}

TEST_F(Modes, ThePreparationsEndDrawsTheZombies) {
    Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}, {4, "Dan"}, {5, "Eve"}, {6, "Fay"}, {7, "Gus"}, {8, "Hal"}}, 1);
    Loader();
    auto& mode = Mode<Gamemode_ZombieMode>(2);
    mode.Teams[1].Name = "Zombie";
    std::vector<PlayerOnServer_Main*> players;
    for (uint64_t id = 1; id <= 8; ++id) {
        players.push_back(&Player(id, 1000 + static_cast<uint32_t>(id)));
        // Everyone begins in team 0, so whoever is later found in team 1 was put there by the
        // draw.
        players.back()->SyncTeam(0);
    }
    mode.SyncRoundPrepareState(true);
    Run(0.2);
    auto zombies = [&] {
        return std::count_if(players.begin(), players.end(), [](auto* p) { return p->TeamID() == 1; });
    };
    EXPECT_EQ(zombies(), 2) << "8 x 0.2 = 1.6 rounds to 2";
    EXPECT_TRUE(mode.RoundPrepareEnded);
}

TEST_F(Modes, ATakenClueIsTheOneReplacedAndOtherwiseTheOldest) {
    Room({{1, "Ann"}}, 1);
    Loader();
    auto& mode = Mode<Gamemode_Murder>(2);
    std::vector<ClueController*> clues;
    for (uint32_t i = 0; i < 3; ++i) {
        ClueController& clue = Make<ClueController>("Clue" + std::to_string(i), 10 + i, 0);
        clues.push_back(&clue);
        // The last field is the clue's owner, the number that removeThisClue is called with. All
        // three clues belong to 1.
        mode.RoundClues.push_back({&clue.Owner(), {}, 1});
    }
    auto names = [&] {
        std::vector<std::string> out;
        for (auto& c : mode.RoundClues) out.push_back(c.go->Name());
        return out;
    };
    // A clue that is being destroyed counts as taken, and it goes first although Clue0 is older.
    clues[1]->DestroyRequested = true;
    mode.removeThisClue(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Clue0", "Clue2"})) << "the taken clue, not the oldest";
    mode.removeThisClue(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"Clue2"})) << "none taken: the oldest of that owner";
    mode.removeThisClue(99);
    EXPECT_EQ(names(), (std::vector<std::string>{"Clue2"})) << "no clue of that owner changes nothing";
}

TEST_F(Modes, AClueCountsOnceAndTheThirdGivesTheGunOnce) {
    Room({{1, "Ann"}}, 1);
    SceneObject& o = SceneObject::Create("Counter");
    MurderClueController& counter = o.AddComponent<MurderClueController>();
    for (int i = 0; i < 3; ++i) counter.AddClue();
    EXPECT_TRUE(counter.MagnumGeted);
    EXPECT_EQ(counter.ClueCount, 0);
    // The third clue gave the gun and set the count back to 0. From then on clues only add up:
    // three more make 3, with no second gun and no reset.
    for (int i = 0; i < 3; ++i) counter.AddClue();
    EXPECT_EQ(counter.ClueCount, 3) << "counts run past the goal once the gun is out";
}

TEST_F(Modes, OnlyTheFinisherIsPaidInACourse) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    auto& mode = Mode<Gamemode_Bhop>(1);
    Player(1, 1001).SyncTeam(0);
    Player(2, 1002).SyncTeam(0);
    SceneObject& o = SceneObject::Create("Show");
    Bhop_ShowVictory& show = o.AddComponent<Bhop_ShowVictory>();
    show.Gamemode = &mode;
    // The coins are 15 for the victory and 5 for playing, so the finisher gets two lines and 20 in
    // total. Scaling the first by the two players in the room would give 35.
    show.YourTeamVictory.VictoryData.push_back({15, {}, {}});
    show.OnlyForPlay.VictoryData.push_back({5, {}, {}});
    // The argument is the finisher's player id. The local player is Ann, so 2 must show her
    // nothing at all.
    show.DoMoneyVictory(2);
    EXPECT_EQ(show.LastShowLines, 0) << "Bob finished: Ann sees no coin show";
    show.DoMoneyVictory(1);
    EXPECT_EQ(show.LastShowLines, 2);
    EXPECT_FLOAT_EQ(show.LastShowCoins, 20) << "not scaled by the room";
}

TEST_F(Modes, ACourseAnnouncesAFinishWithoutEndingTheRound) {
    Room({{1, "Ann"}}, 1);
    Loader();
    auto& mode = Mode<SurfGamemode>(1);
    std::vector<uint64_t> shown;
    mode.OnWinTeamShowed.Add([&](uint64_t id) { shown.push_back(id); });
    mode.RoundInProgress = true;
    mode.ShowVictory(1);
    // The same player finishes twice on purpose: a repeated finish is announced again and not
    // filtered out.
    mode.ShowVictory(1);
    // Time passes before the check, so an end of round that comes with a delay would be caught
    // too.
    Run(0.2);
    EXPECT_EQ(shown, (std::vector<uint64_t>{1, 1})) << "every finish is shown";
    EXPECT_TRUE(mode.RoundInProgress);
}

TEST_F(Modes, TheClockEndsABunnyHopRoundButNotASurfRound) {
    Room({{1, "Ann"}}, 1);
    Loader();
    TimeUpdater& clock = Make<TimeUpdater>("Clock", 3, 0);
    auto& mode = Mode<Gamemode_Bhop>(1);
    SceneObject& o = SceneObject::Create("Show");
    Bhop_ShowVictory& bhop = o.AddComponent<Bhop_ShowVictory>();
    Surf_ShowVictory& surf = o.AddComponent<Surf_ShowVictory>();
    // The clock already exists when the shows start, so there is something for them to subscribe
    // to.
    bhop.StartSafe();
    surf.StartSafe();
    EXPECT_EQ(clock.OnTimeOut.Count(), 1) << "only the bunny-hop show listens to the clock";
    mode.RoundInProgress = true;
    // The time-out is raised directly, without waiting for the clock to run down.
    clock.InvokeTimeOut();
    EXPECT_FALSE(mode.RoundInProgress);
}

TEST_F(Modes, MafiaListsAPlayerOnceWithTheLaterFlag) {
    Room({{1, "Ann"}}, 1);
    Loader();
    auto& mode = Mode<Gamemode_Mafia>(2);
    PlayerOnServer_Main& ann = Player(1, 1001);
    ann.SyncTeam(1);
    mode.RegisterPlayer(&ann, false);
    // The second call finds Ann already listed and updates her IsDead flag instead of adding
    // another entry.
    mode.RegisterPlayer(&ann, true);
    ASSERT_EQ(mode.PlayersInfo.size(), 1u);
    EXPECT_TRUE(mode.PlayersInfo[0].IsDead);
    EXPECT_EQ(mode.PlayersInfo[0].UniqueTeamID, 1);
}

TEST_F(Modes, AnUnknownDisguiseKeyShowsThePoolsFirstRecord) {
    Room({{1, "Ann"}}, 1);
    Loader();
    auto& ann = Make<PlayerOnServer_Murder>("Ann", 1001, 1);
    ann.ColorPool = {{"Red", {1, 0, 0, 1}}, {"Blue", {0, 0, 1, 1}}};
    ann.NamePool = {{"Alfa", {}}, {"Bravo", {}}};
    ann.syncGamemodeColor("Blue");
    EXPECT_EQ(ann.MyGamemodeColor().Name, "Blue");
    // "Mauve" is not in the pool. The colour becomes the first record, Red, and does not stay at
    // the Blue set before.
    ann.syncGamemodeColor("Mauve");
    EXPECT_EQ(ann.MyGamemodeColor().Name, "Red");
    ann.syncGamemodePlayername("Bravo");
    EXPECT_EQ(ann.GamemodeName(), "Bravo") << "a record without text shows its key";
}

}  // namespace
}  // namespace vantrel::test
