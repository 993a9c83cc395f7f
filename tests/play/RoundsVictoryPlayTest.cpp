#include <string>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The text of the victory panel's winner line, or empty while the panel is hidden.
std::string WinnerShown(Player& p) {
    if (!ShowsText(p, "wins the round")) return {};
    const nlohmann::json labels = p.Do("get Label Text");
    for (const auto& label : labels["instances"])
        if (label["path"].get<std::string>().ends_with("/VictoryPanel/VictoryName"))
            return label["fields"]["Text"].get<std::string>();
    return {};
}

/// Lets game time run, a second at a time, until the check holds; fails after `limit` game seconds.
template <class Check>
bool WaitGame(Player& p, double limit, Check check) {
    for (double waited = 0; waited < limit; waited += 0.5) {
        if (check()) return true;
        p.Do("wait 0.5");
    }
    return check();
}

// The round clock runs out in a free-for-all room: every screen shows the top scorer's panel for five
// seconds, only the winner's coin show runs, and ten seconds later a new round starts at zero.
TEST_F(Play, RoundsTheClockEndsAFreeForAllRoundWithTheWinnersPanelOnEveryScreen) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 10});
    Player& b = AddPlayer("B", {.server = &server, .speed = 10});
    const RoomOptions room{
        .mode = "Free for all", .map = "Town square", .name = "Finale", .scene = "FFA_TownSquare"};
    EnterLobby(a, "Ann");
    CreateRoom(a, room);
    EnterLobby(b, "Bob");
    CreateRoom(b, room);
    for (Player* p : {&a, &b}) {
        WaitCount(*p, "PlayerOnServer_Main", 2);
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        p->Do("until text 0/10");
    }

    // The five minutes of the round pass; whoever tops the scores (a tie at none here) wins.
    std::string winner;
    ASSERT_TRUE(WaitGame(a, 400, [&] { return !(winner = WinnerShown(a)).empty(); })) << a.Report();
    const double shownAt = a.Do("wait 0")["time"].get<double>();
    ASSERT_TRUE(winner == "Ann" || winner == "Bob") << winner;
    ASSERT_TRUE(WaitGame(b, 5, [&] { return WinnerShown(b) == winner; })) << "Bob sees the same winner";
    Player& won = winner == "Ann" ? a : b;
    Player& lost = winner == "Ann" ? b : a;
    WaitField(won, "FFA_ShowVictory", "LastShowLines", 2);
    EXPECT_GT(Field(won, "FFA_ShowVictory", "LastShowCoins").get<double>(), 0);
    EXPECT_TRUE(WaitGame(won, 5, [&] { return ShowsText(won, "Top of the round"); }))
        << "the winner's coin show";
    EXPECT_EQ(Field(lost, "FFA_ShowVictory", "LastShowLines"), 0) << "no coin show for the others";
    EXPECT_FALSE(ShowsText(lost, "Top of the round"));

    // The panel stays its five seconds (less the moments it took to be seen) and is gone before the next
    // round, which starts ten seconds after the end with the counters at zero.
    EXPECT_TRUE(WaitGame(a, 10, [&] { return WinnerShown(a).empty(); }));
    EXPECT_GE(a.Do("wait 0")["time"].get<double>() - shownAt, 3.5);
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        EXPECT_TRUE(WinnerShown(*p).empty()) << p->Name();
        EXPECT_TRUE(ShowsText(*p, "0/10")) << p->Name();
    }
    EXPECT_GE(a.Do("wait 0")["time"].get<double>() - shownAt, 8.5) << "the next round waits ten seconds";

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
