#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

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
    const double shownFor = a.Do("wait 0")["time"].get<double>() - shownAt;
    EXPECT_GE(shownFor, 3.5);
    if (!kSanitizedBuild) {
        EXPECT_LE(shownFor, 6.5) << "the panel stays five seconds, not until the next round";
    }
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

/// The kills, deaths and karma of every player, as the viewer's per-player records hold them, sorted.
struct Counters {
    int kills = -1, deaths = -1, karma = -1;
    auto operator<=>(const Counters&) const = default;
};
std::vector<Counters> AllCounters(Player& viewer) {
    std::vector<Counters> out;
    const nlohmann::json reply = viewer.Do("get PlayerOnServer_Main");
    for (const auto& one : reply["instances"]) {
        const nlohmann::json& f = one["fields"];
        out.push_back({f["kills"].get<int>(), f["deaths"].get<int>(), f["Karma"].get<int>()});
    }
    std::sort(out.begin(), out.end());
    return out;
}

/// The kills and deaths alone, sorted, as "kills/deaths" pairs.
std::vector<std::pair<int, int>> Scores(Player& viewer) {
    std::vector<std::pair<int, int>> out;
    for (const Counters& n : AllCounters(viewer)) out.emplace_back(n.kills, n.deaths);
    std::sort(out.begin(), out.end());
    return out;
}

/// Every player's team and whether it was chosen, by player id, as the viewer has them.
std::map<uint64_t, std::pair<int, bool>> Teams(Player& viewer) {
    std::map<uint64_t, std::pair<int, bool>> out;
    const nlohmann::json reply = viewer.Do("get PlayerOnServer_Main");
    for (const auto& one : reply["instances"]) {
        const nlohmann::json& f = one["fields"];
        out[f["PlayerID"].get<uint64_t>()] = {f["teamID"].get<int>(), f["teamSelected"].get<bool>()};
    }
    return out;
}

/// The widest cross of any body's crosshair; only the own one moves.
float CrossScale(Player& p) {
    float widest = 0;
    const nlohmann::json reply = p.Do("get CrosshairController lastScale");
    for (const auto& one : reply["instances"])
        widest = std::max(widest, one["fields"]["lastScale"][0].get<float>());
    return widest;
}

// Ann shoots Bob ten times on the town square. Each kill fills her "n/10" counter; Carl, who joins after
// the first, sees the counters, the clock and the weapons Bob dropped; the tenth kill ends the round with
// Ann's panel on every screen and coins for her alone, the dropped weapons vanish with the round, and the
// next round starts at zero. Karma stays within its bounds throughout.
TEST_F(Play, RoundsTenKillsEndTheRoundForTheTopScorerAndALateJoinerSeesTheCounters) {
    Server server;
    // Ann stands 8 m south of Bob on the square's open west lane, both facing north; Carl well behind Ann.
    Player& a = AddPlayer(
        "A",
        {.server = &server, .environment = {{"VANTREL_CONTENT", DuelContent("kills-a", "[-4, 0.1, 8]")}}});
    Player& b = AddPlayer(
        "B",
        {.server = &server, .environment = {{"VANTREL_CONTENT", DuelContent("kills-b", "[-4, 0.1, 16]")}}});
    Player& c = AddPlayer(
        "C",
        {.server = &server, .environment = {{"VANTREL_CONTENT", DuelContent("kills-c", "[-4, 0.1, -2]")}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Ten");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Ten");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    a.Do("until text 0/10");
    // The square's counters hold weapons of their own, renewed at the first round start.
    const std::size_t placed = Count(a, "ItemDataWeapon");

    std::size_t bodies = 2;
    for (int kill = 1; kill <= 10; ++kill) {
        // Bob has a body, seen by Ann; Ann's rifle is loaded. (A shot still on its way as he fell may
        // have grazed a body given back at once.)
        WaitUntil(b, "had a body", [&] {
            const float health = OwnHealth(b);
            if (health < 0 && ShowsText(b, "Respawn")) b.Do("click Respawn");
            return health > 0;
        });
        WaitCount(a, "PlayerHealth", bodies);
        // Bob's new body, made after Carl came in, is on all three screens.
        if (kill == 2) WaitCount(c, "PlayerHealth", 3);
        a.Do("key R tap");
        WaitUntil(a, "reloaded", [&] {
            const nlohmann::json reply = a.Do("get WeaponController ReloadingNaw");
            for (const auto& w : reply["instances"])
                if (w["fields"]["ReloadingNaw"] == true) return false;
            return true;
        });
        bool marked = false;
        if (kill == 1) {
            // Over Bob a panel names him with his health. A step forward opens Ann's cross, which
            // settles again once she stands.
            WaitUntil(a, "saw Bob's panel", [&] { return ShownLabel(a, "/PlayerPanel/Name") == "Bob"; });
            EXPECT_FALSE(ShownLabel(a, "/PlayerPanel/Health").empty());
            const float resting = CrossScale(a);
            a.Do("key W down");
            a.Do("wait 0.2");
            const float walking = CrossScale(a);
            a.Do("key W up");
            EXPECT_GT(walking, resting + 3) << "the cross grows while walking";
            WaitUntil(a, "settled the cross", [&] { return CrossScale(a) < resting + 1; });
            WaitUntil(a, "still saw Bob", [&] { return ShownLabel(a, "/PlayerPanel/Name") == "Bob"; });
        }
        // Each shot that hits flashes the hit marker.
        const int died = Deaths(b);
        ShootUntil(
            a, b, "died", [&] { return Deaths(b) > died; },
            [&] {
                if (kill == 1) marked = marked || !ShownLabel(a, "/HitMarker").empty();
            });
        if (kill == 1) {
            EXPECT_TRUE(marked) << "the hit marker flashed";
            // With Bob gone the centre ray finds nobody, and his panel goes (unless a body of his is back
            // already, which it names again).
            WaitUntil(a, "hid Bob's panel",
                      [&] { return ShownLabel(a, "/PlayerPanel/Name").empty() || OwnHealth(b) > 0; });
        }
        WaitUntil(a, "counted kill " + std::to_string(kill),
                  [&] { return ShowsText(a, std::to_string(kill) + "/10"); });
        if (kill != 1) continue;
        // Bob's weapons lie where he fell, on both screens.
        for (Player* p : {&a, &b})
            WaitUntil(*p, "saw the dropped weapons", [&] { return Count(*p, "ItemDataWeapon") > placed; });

        // Carl comes in after the first kill: he sees Ann's kill and Bob's death, the weapons Bob dropped,
        // and the master's clock.
        IntoLobby(c, "Carl");
        CreateFreeForAll(c, "Ten");
        WaitCount(c, "PlayerOnServer_Main", 3);
        // Carl's own counters are zero; Ann has one kill, Bob one death.
        const std::vector<std::pair<int, int>> afterOne{{0, 0}, {0, 1}, {1, 0}};
        WaitUntil(c, "saw the counters", [&] { return Scores(c) == afterOne; });
        EXPECT_EQ(Scores(c), afterOne);
        WaitUntil(c, "saw the dropped weapons", [&] { return Count(c, "ItemDataWeapon") > placed; });
        EXPECT_EQ(Count(c, "ItemDataWeapon"), Count(a, "ItemDataWeapon"));
        WaitUntil(c, "shows the master's clock", [&] {
            return std::abs(Field(a, "TimeUpdater", "RoundEndTime").get<double>() -
                            Field(c, "TimeUpdater", "RoundEndTime").get<double>()) <= 0.5;
        });
        WaitUntil(c, "had a body", [&] { return OwnHealth(c) == 100; });
        // Carl sees everybody's team as Ann, the master, has it; Ann's body is there.
        WaitUntil(c, "saw the teams", [&] { return Teams(c) == Teams(a) && Teams(c).size() == 3; });
        EXPECT_EQ(Teams(c), Teams(a));
        WaitUntil(c, "saw Ann's body", [&] { return Count(c, "PlayerHealth") == Count(a, "PlayerHealth"); });
        bodies = 3;
    }

    // The tenth kill ends the round: every screen shows Ann's panel, and only Ann is paid.
    for (Player* p : {&a, &b, &c})
        WaitUntil(*p, "showed Ann's panel", [&] { return WinnerShown(*p) == "Ann"; });
    WaitField(a, "FFA_ShowVictory", "LastShowLines", 2);
    EXPECT_GT(Field(a, "FFA_ShowVictory", "LastShowCoins").get<double>(), 0);
    for (Player* p : {&b, &c}) EXPECT_EQ(Field(*p, "FFA_ShowVictory", "LastShowLines"), 0) << p->Name();
    // The dropped weapons go with the round on every screen, though their own limit is far off.
    for (Player* p : {&a, &b, &c})
        WaitUntil(*p, "cleared the dropped weapons", [&] { return Count(*p, "ItemDataWeapon") <= placed; });

    // The next round starts with zeroed counters everywhere, and every karma stayed within its bounds.
    for (Player* p : {&a, &b, &c}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        const std::vector<std::pair<int, int>> zero{{0, 0}, {0, 0}, {0, 0}};
        WaitUntil(*p, "zeroed the counters", [&] { return Scores(*p) == zero; });
        EXPECT_EQ(Scores(*p), zero) << p->Name();
        for (const Counters& n : AllCounters(*p)) {
            EXPECT_GE(n.karma, 100) << p->Name();
            EXPECT_LE(n.karma, 1100) << p->Name();
        }
    }
    WaitUntil(a, "showed 0/10", [&] { return ShowsText(a, "0/10"); });

    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(c.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

// The weapons Bob drops at his death vanish for both players after their time limit while the round runs
// on, and Carl, who joins after, never sees them.
TEST_F(Play, RoundsDroppedWeaponsVanishAfterTheirTimeLimitAndALateJoinerNeverSeesThem) {
    Server server;
    Player& a =
        AddPlayer("A", {.server = &server,
                        .environment = {{"VANTREL_CONTENT", ContentSpawningAt("drop-a", "[-4, 0.1, 8]")}}});
    Player& b =
        AddPlayer("B", {.server = &server,
                        .environment = {{"VANTREL_CONTENT", ContentSpawningAt("drop-b", "[-4, 0.1, 16]")}}});
    Player& c =
        AddPlayer("C", {.server = &server,
                        .environment = {{"VANTREL_CONTENT", ContentSpawningAt("drop-c", "[-4, 0.1, -2]")}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Drops");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Drops");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    WaitUntil(b, "had a body", [&] { return OwnHealth(b) == 100; });
    // The square's counters hold weapons of their own, which stay.
    const std::size_t placed = Count(a, "ItemDataWeapon");
    ShootUntil(a, b, "died", [&] { return Deaths(b) > 0; });
    for (Player* p : {&a, &b})
        WaitUntil(*p, "saw the dropped weapons", [&] { return Count(*p, "ItemDataWeapon") > placed; });
    for (Player* p : {&a, &b})
        WaitUntil(*p, "saw them vanish", [&] { return Count(*p, "ItemDataWeapon") == placed; });
    EXPECT_EQ(Field(a, "Gamemode_FFA", "RoundInProgress"), true) << "the round runs on";

    IntoLobby(c, "Carl");
    CreateFreeForAll(c, "Drops");
    WaitCount(c, "PlayerOnServer_Main", 3);
    WaitUntil(c, "had a body", [&] { return OwnHealth(c) == 100; });
    EXPECT_EQ(Count(c, "ItemDataWeapon"), placed);

    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(c.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
