// What a kill is worth: the killer's kill and hundred points, ten points for every earlier hit that
// helped, and the victim's death, as every player's records and the scoreboard show them.
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The rounds left in the held weapon, as the own ammunition readout shows them ("29/120").
int RoundsInWeapon(Player& p) {
    const std::string shown = ShownLabel(p, "/Hud/Ammo/Value");
    return shown.empty() ? -1 : std::atoi(shown.c_str());
}

/// Turns by mouse pixels; a small one goes first, by whose frame the game has taken the mouse.
void Turn(Player& p, int dx, int dy) {
    p.Do("look 1 0");
    p.Do("look " + std::to_string(dx) + " " + std::to_string(dy));
    p.Do("wait 0.3");
}

/// The shooter turns sideways in small moves until the victim is under the cross, on across the figure
/// until it leaves the cross, and back to its middle.
void AimAt(Player& shooter, const std::string& name, int step) {
    auto onTarget = [&] { return ShownLabel(shooter, "/PlayerPanel/Name") == name; };
    Turn(shooter, 1, 0);
    int moves = 0;
    for (; moves < 80 && !onTarget(); ++moves) {
        shooter.Do("look " + std::to_string(step) + " 0");
        shooter.Do("wait 0.15");
    }
    ASSERT_TRUE(onTarget()) << shooter.Name() << " never had " << name << " under the cross";
    int across = 0;
    for (; across < 40 && onTarget(); ++across) {
        shooter.Do("look " + std::to_string(step) + " 0");
        shooter.Do("wait 0.15");
    }
    shooter.Do("look " + std::to_string(-step * (across + 1) / 2) + " 0");
    shooter.Do("wait 0.3");
    ASSERT_TRUE(onTarget()) << shooter.Name() << " lost " << name << " turning back";
}

/// One pull of the trigger at the victim: how many rounds left the weapon, how much health the victim lost
/// once it settled, and whether the victim died of it.
struct Shot {
    int rounds = 0;
    float lost = 0;
    bool killed = false;
};
Shot FireOnce(Player& shooter, Player& victim) {
    const int before = RoundsInWeapon(shooter);
    const float health = OwnHealth(victim);
    shooter.Do("button left tap");
    Shot shot;
    for (int tries = 0; tries < 20 && RoundsInWeapon(shooter) == before; ++tries) shooter.Do("wait 0.05");
    shot.rounds = before - RoundsInWeapon(shooter);
    // The hit reaches the victim's own game a moment later; a miss changes nothing within two seconds.
    float now = health;
    for (int tries = 0; tries < 20 && now == health; ++tries) {
        victim.Do("wait 0.1");
        now = OwnHealth(victim);
    }
    // Settled once two readings a few frames apart agree. A body at more health than before is a new
    // one: the victim fell and rose again between two readings (under a sanitizer they are long apart).
    for (float next = now; now >= 0 && now <= health; now = next) {
        victim.Do("wait 0.2");
        next = OwnHealth(victim);
        if (next == now) break;
    }
    shot.killed = now < 0 || now > health;
    shot.lost = shot.killed ? health : health - now;
    return shot;
}

/// One scoreboard row: name, kills, deaths and score as the row's labels show them.
struct Row {
    std::string kills, deaths, score;
    bool operator==(const Row&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Row& r) {
    return out << r.kills << "/" << r.deaths << "/" << r.score;
}

/// The scoreboard's shown rows by player name. The rows are copies of one template with the same paths,
/// so a row's cells are the ones that follow its name, in scene order.
std::map<std::string, Row> ScoreboardRows(Player& p) {
    std::map<std::string, Row> out;
    Row* row = nullptr;
    const nlohmann::json labels = p.Do("get Label Text");
    for (const auto& label : labels["instances"]) {
        const std::string path = label["path"].get<std::string>();
        if (label["active"] != true || path.find("/ScoreboardPage/") == std::string::npos) continue;
        const std::string cell = path.substr(path.rfind('/') + 1), text = label["fields"]["Text"];
        if (cell == "Name")
            row = &out[text];
        else if (row && cell == "Kills")
            row->kills = text;
        else if (row && cell == "Deaths")
            row->deaths = text;
        else if (row && cell == "Score")
            row->score = text;
    }
    return out;
}

/// The player's own id, as the view of the own body holds it.
uint64_t OwnId(Player& p) {
    const nlohmann::json views = p.Do("get VantrelSyncView PlayerID")["instances"];
    const nlohmann::json mobile = p.Do("get Mobile")["instances"];
    std::vector<uint64_t> bodies;
    for (const auto& view : views)
        if (view["path"] == "/PlayerBody(Clone)/Body")
            bodies.push_back(view["fields"]["PlayerID"].get<uint64_t>());
    for (std::size_t i = 0; i < bodies.size() && i < mobile.size(); ++i)
        if (mobile[i]["fields"]["Mine"].get<bool>()) return bodies[i];
    return 0;
}

/// Every player's kills, deaths and score as the viewer's per-player records hold them, by the names
/// that go with the ids.
std::map<std::string, Row> Records(Player& viewer, const std::map<uint64_t, std::string>& names) {
    std::map<std::string, Row> out;
    const nlohmann::json reply = viewer.Do("get PlayerOnServer_Main");
    for (const auto& one : reply["instances"]) {
        const nlohmann::json& f = one["fields"];
        const auto name = names.find(f["PlayerID"].get<uint64_t>());
        out[name == names.end() ? "?" : name->second] = {std::to_string(f["kills"].get<int>()),
                                                         std::to_string(f["deaths"].get<int>()),
                                                         std::to_string(f["score"].get<int>())};
    }
    return out;
}

// Ann and Cy stand side by side, 8 m south of Bob on the square's west lane. Cy turns to Bob and hits
// him twice; then Ann, straight behind him, fires shot by shot until he falls. His corpse lies where he
// stood on every screen; Ann has the kill, 100 points and 10 for each of her own earlier hits, Cy 10 for
// each of his, Bob a death, and the scoreboard shows the same.
TEST_F(Play, PlayerAKillCountsForTheKillerAndTenPointsForEveryEarlierHit) {
    Server server;
    Player& a =
        AddPlayer("A", {.server = &server,
                        .environment = {{"VANTREL_CONTENT", ContentSpawningAt("score-a", "[-4, 0.1, 8]")}}});
    Player& b =
        AddPlayer("B", {.server = &server,
                        .environment = {{"VANTREL_CONTENT", ContentSpawningAt("score-b", "[-4, 0.1, 16]")}}});
    Player& c =
        AddPlayer("C", {.server = &server,
                        .environment = {{"VANTREL_CONTENT", ContentSpawningAt("score-c", "[-2, 0.1, 8]")}}});
    const std::vector<Player*> all = {&a, &b, &c};
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Scores");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Scores");
    IntoLobby(c, "Cy");
    CreateFreeForAll(c, "Scores");
    for (Player* p : all) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 3);
    }
    if (HasFailure()) return;
    const std::map<uint64_t, std::string> names = {{OwnId(a), "Ann"}, {OwnId(b), "Bob"}, {OwnId(c), "Cy"}};
    ASSERT_EQ(names.size(), 3u) << "three players, three ids";
    WaitUntil(a, "had Bob under the cross", [&] { return ShownLabel(a, "/PlayerPanel/Name") == "Bob"; });

    // Cy turns left to Bob and hits him twice, one round at a time: each costs a whole 19 to 24.
    AimAt(c, "Bob", -15);
    if (HasFailure()) return;
    int hitsC = 0;
    for (int shots = 0; shots < 6 && hitsC < 2; ++shots) {
        const Shot shot = FireOnce(c, b);
        ASSERT_FALSE(shot.killed);
        ASSERT_EQ(shot.rounds, 1) << "one round a pull";
        if (shot.lost == 0) continue;  // a miss lists nothing
        EXPECT_EQ(shot.lost, std::round(shot.lost));
        EXPECT_GE(shot.lost, 19);
        EXPECT_LE(shot.lost, 24);
        ++hitsC;
    }
    ASSERT_EQ(hitsC, 2) << "Cy missed too often";
    for (Player* p : all)
        EXPECT_EQ(Records(*p, names)["Cy"], (Row{"0", "0", "0"})) << p->Name() << ": no points yet";

    // Ann fires until Bob falls; each hit before the last one lists her as a helper too.
    int hitsA = 0;
    bool killed = false;
    for (int shots = 0; shots < 12 && !killed; ++shots) {
        const Shot shot = FireOnce(a, b);
        ASSERT_EQ(shot.rounds, 1) << "one round a pull";
        killed = shot.killed;
        if (shot.lost == 0 && !killed) continue;
        if (!killed) {
            EXPECT_GE(shot.lost, 19);
            EXPECT_LE(shot.lost, 24);
        }
        ++hitsA;
    }
    ASSERT_TRUE(killed) << "Bob outlived Ann's shots; " << b.Report();
    EXPECT_GE(hitsA, 3) << "Cy's two hits leave Bob more than two of Ann's";

    // On every screen: the corpse on the ground where Bob stood, and the counts.
    const std::map<std::string, Row> expected = {
        {"Ann", {"1", "0", std::to_string(100 + 10 * (hitsA - 1))}},
        {"Bob", {"0", "1", "0"}},
        {"Cy", {"0", "0", std::to_string(10 * hitsC)}},
    };
    for (Player* p : all) {
        WaitCount(*p, "DeadBodyHealth", 1);
        WaitUntil(*p, "counted the kill", [&] { return Records(*p, names) == expected; });
        EXPECT_EQ(Records(*p, names), expected) << p->Name();
    }
    for (Player* p : all) {
        p->Do("wait 1.5");
        std::optional<std::vector<double>> corpse;
        const nlohmann::json reply = p->Do("get Transform position");
        for (const auto& i : reply["instances"])
            if (i["path"].get<std::string>().ends_with("Ragdoll(Clone)"))
                corpse = i["fields"]["position"].get<std::vector<double>>();
        ASSERT_TRUE(corpse) << p->Name() << " sees no corpse";
        EXPECT_LT(std::hypot((*corpse)[0] + 4, (*corpse)[2] - 16), 2) << p->Name() << ": where Bob stood";
        EXPECT_LT((*corpse)[1], 0.5) << p->Name() << ": on the ground";
    }

    // The scoreboard, held open with Tab, shows the same counts.
    for (Player* p : {&a, &c}) {
        p->Do("key Tab down");
        WaitUntil(*p, "showed the scoreboard", [&] { return ScoreboardRows(*p).size() == 3; });
        EXPECT_EQ(ScoreboardRows(*p), expected) << p->Name();
        p->Do("key Tab up");
    }

    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    for (Player* p : {&c, &b, &a}) EXPECT_EQ(p->Quit(), 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
