/*
 * Checks the life of a round: waiting for players, drawing or picking teams, starting, running the
 * clock and ending. Rounds start by themselves as simulated time runs, but only after the loader's
 * handshake (SyncReady) and with enough ready players, so tests that want a quiet mode leave the
 * handshake out. TimeUpdater keeps the round clock and raises OnTimeOut on the master. The tests
 * observe all this through the mode's events, flags and team counts, and through the log for
 * listeners that throw.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/Clock.h"
#include "base/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/Time.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/session/SessionFixture.h"
#include "game/session/TimeUpdater.h"

namespace vantrel::test {
namespace {

class Rounds : public SessionTest {
protected:
    /// The mode object; `teams` fills the teams before its creation work, as content would.
    Gamemode_FFA& Mode(int32_t minimal, const std::function<void(std::vector<RoleInfo>&)>& teams = {}) {
        // SceneAwaked is off until the teams are complete, because the creation work started by
        // AwakeSafe reads them.
        CustomBehaviour::SceneAwaked = false;
        Gamemode_FFA& mode = Make<Gamemode_FFA>("Mode", 2, 0);
        mode.MinimalPlayersForThisGamemode = minimal;
        mode.Teams.resize(1);
        mode.Teams[0].Name = "Players";
        mode.Teams[0].MyPriorityTeamID = -1;
        // The callback runs last, so it can resize the list and override the defaults above.
        if (teams) teams(mode.Teams);
        CustomBehaviour::SceneAwaked = true;
        mode.AwakeSafe();
        return mode;
    }
};

TEST_F(Rounds, ALonePlayerStartsARoundOnceTheHandshakeIsDone) {
    Room({{1, "Ann"}}, 1);
    MainModeLoad& loader = Loader();
    PlayerOnServer_Main& ann = Player(1, 1001);
    Gamemode_FFA& mode = Mode(1);
    int started = 0;
    mode.OnStartingNewRound.Add([&] { ++started; });
    // Everything but the handshake is in place, so a full second without a round shows that the
    // handshake is what the mode waits for.
    Run(1);
    EXPECT_FALSE(mode.RoundInProgress) << "no round before the loader's handshake";
    EXPECT_TRUE(mode.ReStartInProgress);
    loader.SyncReady();
    Run(0.2);
    EXPECT_TRUE(mode.RoundInProgress);
    EXPECT_FALSE(mode.ReStartInProgress);
    EXPECT_EQ(started, 1);
    EXPECT_EQ(mode.roundsBeforeChangeMap(), 9);
    EXPECT_EQ(ann.TeamID(), 0);
    EXPECT_TRUE(ann.TeamSelected());

    // Counters are zeroed at every round start.
    ann.AddKill(3);
    ann.AddScore(300);
    // Ending a round goes straight into the waiting state: RoundInProgress drops and
    // ReStartInProgress rises in the same call.
    mode.EndRound();
    EXPECT_FALSE(mode.RoundInProgress);
    EXPECT_TRUE(mode.ReStartInProgress);
    // Eleven seconds cover the pause between two rounds.
    Run(11);
    EXPECT_TRUE(mode.RoundInProgress) << "one ready player of a minimum of one starts the next round";
    EXPECT_EQ(started, 2);
    EXPECT_EQ(ann.Kills(), 0);
    EXPECT_EQ(ann.Score(), 0);
}

TEST_F(Rounds, AThrowingListenerOfTheRoundEndOrThePreparationIsLoggedInTheModesWordsAndEndsTheRaise) {
    Room({{1, "Ann"}}, 1);
    Gamemode_FFA& mode = Mode(1);
    int later = 0;
    std::vector<bool> seen;  // RoundPrepareEnded as the listeners see it
    mode.OnRoundEnded.Add([] { throw std::runtime_error("ended badly"); });
    // This listener stands behind one that throws, as does the second one for OnPrepareChange.
    // Both add to the same counter, so a single 0 at the end shows that neither was reached.
    mode.OnRoundEnded.Add([&] { ++later; });
    mode.OnPrepareChange.Add([&](bool) {
        seen.push_back(mode.RoundPrepareEnded);
        throw std::runtime_error("prepared badly");
    });
    mode.OnPrepareChange.Add([&](bool) { ++later; });
    mode.OnStartingNewRound.Add([] { throw std::runtime_error("started badly"); });
    const auto logged = [](const std::vector<std::string>& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    Log::TakeNewLines();
    // The baseline is taken after the log is emptied. The two raises below must add exactly two
    // caught exceptions, one for each event.
    const uint64_t caught = Guard::CaughtCount();

    mode.SyncRoundEnded();
    mode.SyncRoundPrepareState(true);
    std::vector<std::string> lines = Log::TakeNewLines();
    EXPECT_TRUE(logged(lines, "Gamemode_Main SyncRoundEnded OnRoundEnded.Invoke Error ended badly"));
    EXPECT_TRUE(
        logged(lines, "Gamemode_Main SyncRoundPrepareState OnPrepareChange.Invoke Error prepared badly"));
    EXPECT_EQ(later, 0) << "a throwing listener ends the raise";
    EXPECT_EQ(seen, std::vector<bool>{false}) << "listeners see the old value";
    EXPECT_TRUE(mode.RoundPrepareEnded) << "the new value is taken after a failed raise too";
    EXPECT_EQ(Guard::CaughtCount(), caught + 2);

    // The other events keep the plain exception line, also right after one of the worded ones.
    mode.OnStartingNewRound.Raise();
    lines = Log::TakeNewLines();
    EXPECT_TRUE(logged(lines, "Exception in event listener of event: started badly"));
    EXPECT_FALSE(logged(lines, "Invoke Error"));
}

TEST_F(Rounds, MissingPlayersAreAnnouncedAtMostEveryTenSeconds) {
    Room({{1, "Ann"}}, 1);
    Loader().SyncReady();
    Player(1, 1001);
    Gamemode_FFA& mode = Mode(3);
    std::vector<int> notices;
    mode.OnWaitPlayersToStart.Add([&](uint8_t missing) { notices.push_back(missing); });
    // One of three required players is present, so two are missing. In 25 seconds with a gap of
    // ten there is room for three notices, at about 0, 10 and 20 seconds.
    Run(25);
    EXPECT_FALSE(mode.RoundInProgress);
    EXPECT_EQ(notices, (std::vector<int>{2, 2, 2}));
}

TEST_F(Rounds, TheTeamDrawGivesSharesAndLeavesTheRestToTeamZero) {
    struct Case {
        const char* what;
        float share;
        bool priority;
        int32_t minimal;
        int expected;  // players drawn into team 1 of five
    };
    // In numbers for five players: 0.2 x 5 = 1, and 0.3 x 5 = 1.5 becomes 2. The share 0.6 would
    // give 3, but the team needs six players, so a priority team falls back to 1 and an ordinary
    // one to 0. A share of 0 still yields one player once the minimum of five is met. A share of 3
    // asks for 15 and gets the five there are.
    const Case cases[] = {
        {"priority 0.2 of 5", 0.2f, true, 0, 1},
        {"priority 0.3 of 5 rounds 1.5 up", 0.3f, true, 0, 2},
        {"priority below its minimum", 0.6f, true, 6, 1},
        {"non-priority share 0 at its minimum", 0, false, 5, 1},
        {"non-priority below its minimum", 0.4f, false, 6, 0},
        {"a share above the room takes only who is left", 3, true, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a fresh scene and room, or players and a mode from the case before would
        // take part in the draw.
        Runtime::Get().Reset();
        Room({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}, 1);
        Loader();
        std::vector<PlayerOnServer_Main*> players;
        for (uint64_t id = 1; id <= 5; ++id) players.push_back(&Player(id, static_cast<uint32_t>(1000 + id)));
        Gamemode_FFA& mode = Mode(1, [&](std::vector<RoleInfo>& teams) {
            teams.resize(2);
            teams[1].Name = "Hunters";
            teams[1].PersentOfAll = c.share;
            teams[1].isPriority = c.priority;
            teams[1].MinimalPlayersToBe = c.minimal;
            // With -1 the team is attached to no other, so it is drawn on its own account.
            teams[1].MyPriorityTeamID = -1;
        });
        Run(0.1);
        // The draw is called directly. The loader's handshake was never given, so no round starts
        // and draws a second time.
        mode.GenerateStartRoundAllPlayersTeam();
        const auto inTeam = [&](int32_t t) {
            return std::count_if(players.begin(), players.end(), [&](auto* p) { return p->TeamID() == t; });
        };
        EXPECT_EQ(inTeam(1), c.expected);
        EXPECT_EQ(inTeam(0), 5 - c.expected);
    }
}

TEST_F(Rounds, AttachedTeamsCountForTheirPriorityTeam) {
    Room({{1, "A"}, {2, "B"}, {3, "C"}}, 1);
    Loader();
    Gamemode_FFA& mode = Mode(1, [](std::vector<RoleInfo>& teams) {
        teams.resize(3);
        teams[1].isPriority = true;
        teams[1].Name = "Traitors";
        teams[2].Name = "Helpers";
        // The attachment is given by name only. The mode turns it into the index 1, which the
        // check on MyPriorityTeamID confirms before any counting.
        teams[2].MyTeamNameInPriority = "Traitors";
    });
    Run(0.1);
    EXPECT_EQ(mode.Teams[2].MyPriorityTeamID, 1);
    PlayerOnServer_Main& a = Player(1, 1001);
    PlayerOnServer_Main& b = Player(2, 1002);
    PlayerOnServer_Main& c = Player(3, 1003);
    a.SyncTeam(1);
    b.SyncTeam(2);
    c.SyncTeam(0);
    // Team 1 counts Ann's stand-alone member and the attached helper, a and b, which makes 2. Team
    // 2 counts only b.
    EXPECT_EQ(mode.CountTeam(1), 2);
    EXPECT_EQ(mode.CountTeam(2), 1);
    EXPECT_EQ(mode.CountAliveTeam(1), 0) << "nobody has a body";
    SceneObject& body = SceneObject::Create("Body");
    // The body goes to the helper, not to the member of team 1, so the 1 below shows that attached
    // players count among the living too.
    b.SetSpawnedPlayer(&body);
    EXPECT_EQ(mode.CountAliveTeam(1), 1);
    EXPECT_EQ(mode.CountAliveTeam(1, false), 1);
}

TEST_F(Rounds, TheClockRunsOutOnlyOnTheMasterAndRestartsWithoutRoundTime) {
    Room({{1, "A"}, {2, "B"}}, 1);
    Gamemode_FFA& mode = Mode(1);
    TimeUpdater& clock = Make<TimeUpdater>("Clock", 3, 0);
    int timeOuts = 0;
    clock.OnTimeOut.Add([&] { ++timeOuts; });
    Run(0.1);
    // Half a second left already counts as run out. The first MinusTime raises the event and sets
    // WaitToRestart, and the second finds that flag and stays silent.
    clock.RoundEndTime = VantrelNetwork::GetTime() + 0.5;
    clock.MinusTime();
    clock.MinusTime();
    EXPECT_EQ(timeOuts, 1) << "once per clock";
    EXPECT_TRUE(clock.WaitToRestart);
    mode.RoundTimeEnabled = false;
    clock.ResetTimer();
    clock.RoundEndTime = VantrelNetwork::GetTime();
    // The clock has run out again, but with round time disabled it starts over for 300 seconds
    // instead of raising the event.
    clock.MinusTime();
    EXPECT_EQ(timeOuts, 1);
    EXPECT_DOUBLE_EQ(clock.RoundEndTime - clock.RoundStartTime, 300) << "a fresh clock instead";

    server->playerID = 2;  // no longer the master
    mode.RoundTimeEnabled = true;
    clock.RoundEndTime = VantrelNetwork::GetTime();
    // The waiting flag is cleared so that it cannot be what holds the event back. The only reason
    // left is that this peer is not the master.
    clock.WaitToRestart = false;
    clock.MinusTime();
    EXPECT_EQ(timeOuts, 1);
}

TEST_F(Rounds, TheClockCountsGameSecondsWhateverTheClockSpeed) {
    Room({{1, "A"}}, 1);
    Mode(1);
    TimeUpdater& clock = Make<TimeUpdater>("Clock", 3, 0);
    clock.RoundTime = 60;
    for (double speed : {1.0, 2.0, 4.0}) {
        Clock::SetSpeed(speed);
        clock.ResetTimer();
        // LastTimeInSeconds is what the clock shows, and it is brought up to date by MinusTime.
        // That is why each change in this loop is followed by a call.
        clock.MinusTime();
        EXPECT_EQ(clock.LastTimeInSeconds, 60) << speed;
        // Ten seconds of network time are ten seconds of game time times the speed.
        clock.RoundEndTime = VantrelNetwork::GetTime() + 10;
        clock.MinusTime();
        // At speed 2 the ten network seconds show as 20, and at speed 4 as 40. AddTime takes game
        // seconds, so its 30 is not multiplied: 20 becomes 50 and 40 becomes 70.
        EXPECT_EQ(clock.LastTimeInSeconds, static_cast<int32_t>(10 * speed)) << speed;
        clock.AddTime(30);
        clock.MinusTime();
        EXPECT_EQ(clock.LastTimeInSeconds, static_cast<int32_t>(10 * speed) + 30) << speed;
        // The handover does not keep the remaining time. Whatever was left, the clock then shows 2
        // at every speed.
        clock.ReadyToChangeMasterClient(1);
        clock.MinusTime();
        EXPECT_EQ(clock.LastTimeInSeconds, 2) << speed << ": the new master's two seconds";
    }
    // The speed is global state, so it goes back to 1 for the tests that follow.
    Clock::SetSpeed(1);
}

// A mode where players pick their team: nobody who has not picked counts as ready, is counted in a
// team or gets a body; the choice panel goes once the local player has picked, and a pick for the
// larger team is balanced to the other.
TEST_F(Rounds, WithTeamChoiceOnlyPlayersWhoPickedCountAndThePanelBalancesThePicks) {
    Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}}, 1);
    MainModeLoad& loader = Loader();
    PlayerOnServer_Main& ann = Player(1, 1001);
    PlayerOnServer_Main& bob = Player(2, 1002);
    PlayerOnServer_Main& cy = Player(3, 1003);
    Gamemode_FFA& mode = Mode(2, [](std::vector<RoleInfo>& teams) {
        teams.resize(2);
        teams[0].Name = "Red";
        teams[1].Name = "Blue";
        teams[1].MyPriorityTeamID = -1;
    });
    mode.RequiredTeamSelect = true;
    mode.RequiredTeamBalance = true;
    // With this on, a new draw at the round start could overwrite the picks that the end of the
    // test relies on.
    mode.ReGenerateTeamsOnRound = false;
    loader.SyncReady();
    // The handshake is done and three players are registered, which exceeds the minimum of two, so
    // only the missing picks can hold the round back.
    Run(2);
    EXPECT_EQ(mode.PlayersReadyToPlay(), 0);
    EXPECT_FALSE(mode.RoundInProgress) << "three registered players, none of them has picked";
    ann.SyncTeam(0);  // a team id alone is no pick
    EXPECT_EQ(mode.CountTeam(0), 0);
    ann.DoSpawnPlayer();
    EXPECT_FALSE(ann.PlayerAlive()) << "no body before the pick";

    SceneObject& panel = SceneObject::Create("TeamPanel");
    auto& choice = SceneObject::Create("TeamChoice").AddComponent<SetActiveByTeamSelect>();
    choice.go = &panel;
    choice.GamemodeReady();
    EXPECT_TRUE(panel.ActiveSelf()) << "the local player has not picked";

    // Bob picks the red team on his own screen; Ann picks it too and, the blue team being empty, is
    // put in the blue one. Two picks are the mode's minimum, so the round starts without Cy.
    bob.SyncTeam(0);
    // A pick takes both calls: SyncTeam carries the team and SyncTeamSelected marks it as chosen.
    // Only after the second does Bob count as ready.
    bob.SyncTeamSelected(true, 0);
    EXPECT_EQ(mode.PlayersReadyToPlay(), 1);
    // Ann asks for red while red has one player and blue none. Joining would make it 2 to 0, so
    // she is put in blue, team 1.
    choice.SelectTeam(0);
    Run(0.1);
    EXPECT_TRUE(ann.TeamSelected());
    EXPECT_EQ(ann.TeamID(), 1);
    EXPECT_FALSE(panel.ActiveSelf());
    EXPECT_EQ(mode.CountTeam(0), 1);
    EXPECT_EQ(mode.CountTeam(1), 1);
    EXPECT_EQ(mode.PlayersReadyToPlay(), 2);
    EXPECT_FALSE(cy.TeamSelected());
    // Eleven seconds leave time for the wait before a round. Cy has still not picked and must not
    // hold it up.
    Run(11);
    EXPECT_TRUE(mode.RoundInProgress);
    EXPECT_EQ(ann.TeamID(), 1) << "without a draw at the round start the picks hold";
    EXPECT_EQ(bob.TeamID(), 0);
    EXPECT_EQ(ann.Role().Name, "Blue");

    // A third pick for red is not moved: red is not two ahead of blue.
    EXPECT_EQ(SetActiveByTeamSelect::BalancedTeam(0, mode.CountTeam(0, false), mode.CountTeam(1, false)), 0);
}

}  // namespace
}  // namespace vantrel::test
