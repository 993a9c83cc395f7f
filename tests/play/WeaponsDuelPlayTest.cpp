#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The described fields of every live instance of the class, in scene order.
nlohmann::json All(Player& p, const std::string& cls) {
    nlohmann::json out = nlohmann::json::array();
    const nlohmann::json reply = p.Do("get " + cls);
    for (const auto& instance : reply["instances"]) out.push_back(instance["fields"]);
    return out;
}

/// The health of the bodies that player sees, the own first (-1 for none).
std::pair<float, float> Healths(Player& p) {
    const nlohmann::json health = All(p, "PlayerHealth"), mobile = All(p, "Mobile");
    float own = -1, other = -1;
    for (std::size_t i = 0; i < health.size() && i < mobile.size(); ++i)
        (mobile[i]["Mine"].get<bool>() ? own : other) = health[i]["Health"].get<float>();
    return {own, other};
}

/// The height of the bodies' capsules above their spawn point that player sees, the own first.
std::pair<float, float> Heights(Player& p) {
    const nlohmann::json mobile = All(p, "Mobile");
    const nlohmann::json reply = p.Do("get Transform position");
    std::vector<float> heights;
    for (const auto& instance : reply["instances"])
        if (instance["path"] == "/PlayerBody(Clone)/Body")
            heights.push_back(instance["fields"]["position"][1].get<float>());
    float own = -1, other = -1;
    for (std::size_t i = 0; i < heights.size() && i < mobile.size(); ++i)
        (mobile[i]["Mine"].get<bool>() ? own : other) = heights[i];
    return {own, other};
}

/// How many first-person gun views that player's screen draws: the own body's, and no other.
int GunViews(Player& p) {
    const nlohmann::json reply = p.Do("get Camera");
    int on = 0;
    for (const auto& camera : reply["instances"])
        on += camera["active"] == true && camera["enabled"] == true &&
              camera["path"].get<std::string>().ends_with("/WeaponCamera");
    return on;
}

/// A duel on the town square: A fires the rifle at B until B dies. B's health falls by whole numbers on
/// both screens, B's figure falls as a corpse, the kill and the death are counted for both, and B gets a
/// new body.
TEST_F(Play, WeaponsAShootsBInAFreeForAllRoomUntilBDies) {
    Server server;
    // A stands 8 m south of B on the square's open west lane, both facing north: B is straight ahead.
    // The round outlasts the duel however slowly a sanitizer runs it: its end would clear the counts.
    const std::string contentA = ContentSpawningAt("duel-a", "[-4, 0.1, 8]");
    const std::string contentB = ContentSpawningAt("duel-b", "[-4, 0.1, 16]");
    for (const std::string& folder : {contentA, contentB})
        EditFile(folder + "/session/Session.yaml", [](std::string& yaml) {
            const std::string from = "TimeUpdater: {RoundTime: 300}";
            yaml.replace(yaml.find(from), from.size(), "TimeUpdater: {RoundTime: 3600}");
        });
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Duel");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Duel");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    // Each sees the other standing on the square, not sunk at the spawn point's height.
    WaitUntil(a, "saw B standing", [&] { return Heights(a).second > 0.8f; });
    WaitUntil(b, "saw A standing", [&] { return Heights(b).second > 0.8f; });
    for (Player* p : {&a, &b}) WaitUntil(*p, "saw the own gun", [&] { return GunViews(*p) == 1; });
    // Each sees the other's rifle in the figure's hand.
    for (Player* p : {&a, &b}) {
        const nlohmann::json guns = p->Do("get AboutWeapon");
        int inHand = 0;
        for (const auto& gun : guns["instances"])
            inHand += gun["path"].get<std::string>().find("GripR/AMM_Third") != std::string::npos;
        EXPECT_EQ(inHand, 2) << p->Name() << " " << guns.dump().substr(0, 2000);
    }
    // What A types in the chat moves nothing: the key of a Q typed there drops no weapon.
    const std::size_t lying = Count(a, "ItemDataWeapon");
    a.Do("key Return tap");
    a.Do("wait 0.2");
    a.Do("key Q tap");
    a.Do("type q");
    a.Do("wait 0.3");
    a.Do("key Return tap");
    a.Do("wait 0.5");
    EXPECT_EQ(Count(a, "ItemDataWeapon"), lying) << "a Q typed in the chat dropped a weapon";
    // A fires single shots: B's health falls on B's screen and A's alike, by whole numbers, and every round
    // that hits costs between 80 and 100 percent of the rifle's 24.
    ShootUntil(a, b, "was hit", [&] { return Healths(b).first < 100; });
    float health = 0;
    WaitUntil(b, "saw the hits settle", [&] {
        const float now = Healths(b).first;
        const bool settled = now == health;
        health = now;
        return settled;
    });
    EXPECT_EQ(health, std::round(health));
    EXPECT_LE(health, 100 - 19);
    WaitUntil(a, "saw B's health fall", [&] { return Healths(a).second == health; });

    // A fires on until B falls: a corpse lies where B stood, A has the kill and 100 points (and 10 for
    // each earlier hit), B a death, on both screens and on the scoreboard, and B gets a new body at full
    // health.
    ShootUntil(a, b, "died", [&] { return Deaths(b) > 0; });
    for (Player* p : {&a, &b}) {
        WaitUntil(*p, "counted the kill", [&] {
            const nlohmann::json players = All(*p, "PlayerOnServer_Main");
            // The killer's earlier hits count 10 each on top of the kill's 100.
            bool killer = false, victim = false;
            for (const auto& one : players) {
                const int score = one["score"].get<int>();
                killer |= one["kills"] == 1 && one["deaths"] == 0 && score >= 100 && score % 10 == 0;
                victim |= one["kills"] == 0 && one["deaths"] == 1 && score == 0;
            }
            return players.size() == 2 && killer && victim;
        });
        WaitUntil(*p, "saw the corpse", [&] { return Count(*p, "DeadBodyHealth") == 1; });
    }
    b.Do("key Tab down");
    b.Do("wait 0.3");
    EXPECT_TRUE(Shows(b, "Ann")) << "the scoreboard lists the players";
    b.Do("key Tab up");
    WaitUntil(b, "got a new body", [&] {
        if (Shows(b, "Respawn")) b.Do("click Respawn");
        return Healths(b).first == 100;
    });
    WaitUntil(a, "saw B's new body", [&] { return Healths(a).second == 100; });
    // B's new body holds its gun in his view as the first did.
    WaitUntil(b, "saw the own gun again", [&] { return GunViews(b) == 1; });
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

/// Close in on the same square: A, a step behind B, takes the crowbar with 3 and strikes until B falls.
/// Each blow costs B between 80 and 100 percent of the crowbar's 50, by whole numbers and alike on both
/// screens, and the last leaves a corpse.
nlohmann::json Mine(Player& p, const std::string& cls);

TEST_F(Play, WeaponsAStabsBWithTheCrowbarFromAStepBehind) {
    Server server;
    const std::string contentA = ContentSpawningAt("stab-a", "[-4, 0.1, 14.8]");
    const std::string contentB = ContentSpawningAt("stab-b", "[-4, 0.1, 16]");
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Stab");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Stab");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    WaitUntil(a, "saw B standing", [&] { return Heights(a).second > 0.8f; });
    a.Do("key Alpha3 tap");
    WaitUntil(a, "took the crowbar", [&] {
        for (const auto& controller : All(a, "WeaponController"))
            if (controller["currentWeaponName"] == "Crowbar" && controller["WeaponChangeInProgress"] == false)
                return true;
        return false;
    });
    // A strikes once the game takes her input, as her screen shows it: the game's view, unlocked.
    WaitUntil(a, "was free to strike", [&] {
        return Field(a, "CurrentMenu", "menu") == "Game" && Field(a, "CurrentMenu", "InputLocked") == false;
    });
    a.Do("button left down");
    a.Do("wait 0.3");
    a.Do("button left up");
    for (int tries = 0; tries < 100 && Healths(b).first == 100; ++tries) b.Do("wait 0.1");
    ASSERT_LT(Healths(b).first, 100) << "B never felt the blow; A's menu " << a.Do("get CurrentMenu").dump()
                                     << ", A's crowbar " << a.Do("get WeaponKnife").dump() << ", A's view "
                                     << a.Do("get MouseLock").dump();
    const float health = Healths(b).first;
    EXPECT_EQ(health, std::round(health));
    EXPECT_GE(health, 50);
    EXPECT_LE(health, 60);
    WaitUntil(a, "saw the blow land", [&] { return Healths(a).second == health; });
    // From the third-person camera behind her the crowbar reaches as far: the next blow lands too.
    a.Do("key V tap");
    WaitUntil(a, "the third-person view",
              [&] { return Mine(a, "PersonController").value("CurrentPerson", "") == "ThirdPerson"; });
    a.Do("wait 1");
    a.Do("button left tap");
    for (int tries = 0; tries < 30 && Healths(b).first == health; ++tries) b.Do("wait 0.1");
    EXPECT_LT(Healths(b).first, health) << "the blow from the third-person view missed";
    // The swing has its own pace; the next press once it is over, until B falls.
    for (int tries = 0; tries < 50 && Healths(b).first > 0 && Deaths(b) == 0; ++tries) {
        a.Do("button left tap");
        a.Do("wait 0.3");
    }
    WaitUntil(b, "died", [&] { return Deaths(b) > 0; });
    for (Player* p : {&a, &b}) {
        WaitUntil(*p, "saw the corpse", [&] { return Count(*p, "DeadBodyHealth") == 1; });
        EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
    }
}

/// The described fields of the own body's instance of the class.
nlohmann::json Mine(Player& p, const std::string& cls) {
    const nlohmann::json all = All(p, cls), mobile = All(p, "Mobile");
    for (std::size_t i = 0; i < all.size() && i < mobile.size(); ++i)
        if (mobile[i]["Mine"].get<bool>()) return all[i];
    return nlohmann::json::object();
}

void Take(Player& p, const std::string& key, const std::string& weapon) {
    p.Do("key " + key + " tap");
    // The game reads the key at its next frame. A look before that finds a weapon already in hand
    // taken, and its taking anew, still to come, would then swallow the wheel turn or press after it.
    p.Do("wait 0.05");
    WaitUntil(p, "took " + weapon, [&] {
        const nlohmann::json controller = Mine(p, "WeaponController");
        return controller.value("currentWeaponName", "") == weapon &&
               controller.value("WeaponChangeInProgress", true) == false;
    });
}

/// The heavier weapons on the square, A with B four steps ahead: the flamethrower setting B alight
/// without burning A, and the shotgun's shells, spent one a shot and reloaded one after the other.
TEST_F(Play, WeaponsFlameAndShotgunOnTheSquare) {
    Server server;
    const std::string contentA = ContentSpawningAt("heavy-a", "[-4, 0.1, 8]");
    const std::string contentB = ContentSpawningAt("heavy-b", "[-4, 0.1, 12]");
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Heavy");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Heavy");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    WaitUntil(a, "saw B standing", [&] { return Heights(a).second > 0.8f; });
    Take(a, "Alpha1", "AMM");
    // A's slots as if picked up on the way: two rifles, the shotgun, the flamethrower.
    a.Do(
        "set InventoryMilitary _Items [{Name: AMM, ItemClass: Primary, AmmoIN: 30, AmmoHas: 90, MaxAmmo: "
        "120},"
        " {Name: Scout, ItemClass: Primary, AmmoIN: 5, AmmoHas: 20, MaxAmmo: 20},"
        " {Name: PumpShotgun, ItemClass: Primary, AmmoIN: 8, AmmoHas: 32, MaxAmmo: 32},"
        " {Name: Flamethrower, ItemClass: Primary, AmmoIN: 50, AmmoHas: 100, MaxAmmo: 100}]");

    // The flame sets B alight on B's screen; A, at its root, stays whole.
    Take(a, "Alpha4", "Flamethrower");
    a.Do("button left down");
    WaitUntil(b, "caught fire", [&] { return Mine(b, "PlayerHealth").value("PlayerFire_Active", false); });
    a.Do("button left up");
    EXPECT_LT(Healths(b).first, 100);
    EXPECT_EQ(Healths(a).first, 100) << "the flame does not burn its holder";
    EXPECT_LT(Mine(a, "InventoryMilitary")["_Items"].at(3)["AmmoIN"].get<int>(), 50);

    // One shell of eight pellets is one round.
    Take(a, "Alpha3", "PumpShotgun");
    a.Do("button left tap");
    WaitUntil(a, "spent a shell",
              [&] { return Mine(a, "InventoryMilitary")["_Items"].at(2)["AmmoIN"] == 7; });
    // The pump has its own pace; the next press once it is over.
    for (int tries = 0; tries < 50 && Mine(a, "InventoryMilitary")["_Items"].at(2)["AmmoIN"] == 7; ++tries) {
        a.Do("button left tap");
        a.Do("wait 0.5");
    }
    ASSERT_EQ(Mine(a, "InventoryMilitary")["_Items"].at(2)["AmmoIN"], 6);
    // R loads one shell after the other: the magazine passes through 7 on its way to 8.
    a.Do("wait 1");
    a.Do("key R tap");
    std::vector<int> seen;
    WaitUntil(a, "finished the reload", [&] {
        const int in = Mine(a, "InventoryMilitary")["_Items"].at(2)["AmmoIN"].get<int>();
        if (seen.empty() || seen.back() != in) seen.push_back(in);
        return in == 8 && !Mine(a, "WeaponController").value("ReloadingNaw", true);
    });
    EXPECT_EQ(seen, (std::vector<int>{6, 7, 8}));
    EXPECT_EQ(Mine(a, "InventoryMilitary")["_Items"].at(2)["AmmoHas"], 30);
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

/// The path of every live instance of the class that player has, with whether its object is shown.
std::vector<std::pair<std::string, bool>> Paths(Player& p, const std::string& cls) {
    std::vector<std::pair<std::string, bool>> out;
    const nlohmann::json reply = p.Do("get " + cls);
    for (const auto& instance : reply["instances"])
        out.emplace_back(instance["path"].get<std::string>(), instance["active"].get<bool>());
    return out;
}

/// Whether an interface on that screen shows the sniper scope.
bool ScopeShown(Player& p) {
    for (const auto& [path, active] : Paths(p, "RectTransform"))
        if (active && path.size() > 10 && path.compare(path.size() - 10, 10, "/Hud/Scope") == 0) return true;
    return false;
}

/// How many impact effects that player sees.
int Impacts(Player& p) {
    int n = 0;
    for (const auto& [path, active] : Paths(p, "DestroyAfter"))
        n += path.find("/Impact") != std::string::npos;
    return n;
}

/// The skin the other player's held weapon wears on that player's screen.
std::string OthersSkin(Player& p) {
    const nlohmann::json all = All(p, "WeaponController"), mobile = All(p, "Mobile");
    std::string weapon;
    for (std::size_t i = 0; i < all.size() && i < mobile.size(); ++i)
        if (!mobile[i]["Mine"].get<bool>()) weapon = all[i]["currentWeaponName"].get<std::string>();
    const nlohmann::json reply = p.Do("get SkinHelper LastSkin");
    for (const auto& instance : reply["instances"]) {
        const std::string path = instance["path"].get<std::string>();
        if (path.find("/" + weapon + "_Third") != std::string::npos)
            return weapon + "/" + instance["fields"]["LastSkin"].get<std::string>();
    }
    return weapon + "/?";
}

/// A with B four steps ahead: the wheel turns A's weapons round, skins and all, on both screens; the
/// scout's right button aims through the scope and lets go of it; one shotgun shell leaves up to eight
/// impacts, seen by both.
TEST_F(Play, WeaponsTheWheelTheScopeAndTheBlastOnTheSquare) {
    Server server;
    const std::string contentA = ContentSpawningAt("scope-a", "[-4, 0.1, 8]");
    const std::string contentB = ContentSpawningAt("scope-b", "[-4, 0.1, 12]");
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Scope");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Scope");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    WaitUntil(a, "saw B standing", [&] { return Heights(a).second > 0.8f; });
    Take(a, "Alpha1", "AMM");
    a.Do(
        "set InventoryMilitary _Items [{Name: AMM, ItemClass: Primary, AmmoIN: 30, AmmoHas: 90, MaxAmmo: "
        "120, "
        "SkinName: Neon},"
        " {Name: Scout, ItemClass: Primary, AmmoIN: 5, AmmoHas: 20, MaxAmmo: 20, SkinName: Royal},"
        " {Name: PumpShotgun, ItemClass: Primary, AmmoIN: 8, AmmoHas: 32, MaxAmmo: 32, SkinName: Desert},"
        " {Name: Crowbar, ItemClass: Melee, SkinName: Ocean}]");

    // Each step of the wheel takes the next slot, past the last to the first and back again.
    const std::vector<std::pair<int, std::string>> turns = {{1, "Scout/Royal"},
                                                            {1, "PumpShotgun/Desert"},
                                                            {1, "Crowbar/Ocean"},
                                                            {1, "AMM/Neon"},
                                                            {-1, "Crowbar/Ocean"}};
    for (const auto& [steps, expected] : turns) {
        const std::string weapon = expected.substr(0, expected.find('/'));
        a.Do("wheel " + std::to_string(steps));
        WaitUntil(a, "took " + weapon, [&] {
            const nlohmann::json controller = Mine(a, "WeaponController");
            return controller.value("currentWeaponName", "") == weapon &&
                   controller.value("WeaponChangeInProgress", true) == false;
        });
        for (int tries = 0; tries < 100 && OthersSkin(b) != expected; ++tries) b.Do("wait 0.1");
        EXPECT_EQ(OthersSkin(b), expected)
            << "B sees it in A's hand: " << b.Do("get SkinHelper LastSkin").dump();
    }

    // The right button held aims the scout: the view zooms, the scope covers it; let go, it is gone.
    Take(a, "Alpha2", "Scout");
    EXPECT_FALSE(ScopeShown(a));
    a.Do("button right down");
    for (int tries = 0; tries < 30 && !ScopeShown(a); ++tries) a.Do("wait 0.1");
    EXPECT_TRUE(Mine(a, "AimController").value("Aim", false)) << "the right button aims";
    ASSERT_TRUE(ScopeShown(a)) << "the scope covers the view" << a.Do("get CrosshairController").dump()
                               << a.Do("get LerpCamera").dump();
    EXPECT_EQ(Mine(a, "LerpCamera").value("AimLerp", 0.0f), 1.0f);
    a.Do("button right up");
    WaitUntil(a, "stopped aiming", [&] { return !Mine(a, "AimController").value("Aim", true); });
    WaitUntil(a, "put the scope away", [&] { return !ScopeShown(a); });

    // One shell at the paving ahead: each of the eight pellets leaves its own impact, on both screens.
    Take(a, "Alpha3", "PumpShotgun");
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.2");
    auto bowed = [&] {
        for (const auto& pitch : All(a, "MouseLock"))
            if (pitch.contains("Pitch") && std::abs(pitch["Pitch"].get<float>()) > 40) return true;
        return false;
    };
    for (int tries = 0; tries < 30 && !bowed(); ++tries) {
        a.Do("look 0 300");
        a.Do("wait 0.1");
    }
    ASSERT_TRUE(bowed()) << "the head looks down";
    const int beforeA = Impacts(a), beforeB = Impacts(b);
    a.Do("button left tap");
    WaitUntil(a, "spent a shell",
              [&] { return Mine(a, "InventoryMilitary")["_Items"].at(2)["AmmoIN"] == 7; });
    a.Do("wait 0.3");
    EXPECT_EQ(Impacts(a) - beforeA, 8);
    WaitUntil(b, "saw the eight impacts", [&] { return Impacts(b) - beforeB == 8; });
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

/// The Scouts lying in the world on that player's screen: their paths and payloads.
std::vector<std::pair<std::string, nlohmann::json>> LyingScouts(Player& p) {
    std::vector<std::pair<std::string, nlohmann::json>> out;
    const nlohmann::json reply = p.Do("get ItemDataWeapon OverrideItem");
    for (const auto& instance : reply["instances"])
        if (instance["fields"]["OverrideItem"]["Name"] == "Scout")
            out.emplace_back(instance["path"].get<std::string>(), instance["fields"]["OverrideItem"]);
    return out;
}

/// The first round start has put fresh copies in the places of what the map laid on the counters: a
/// Scout with the placed counts, and the two boxes of rounds behind them.
void SeesTheCountersRenewed(Player& p) {
    auto renewed = [&] {
        const auto scouts = LyingScouts(p);
        return scouts.size() == 1 && scouts[0].first.find("CounterScout") == std::string::npos;
    };
    WaitUntil(p, "saw the counter's Scout renewed", renewed);
    ASSERT_TRUE(renewed()) << p.Do("get ItemDataWeapon OverrideItem").dump();
    const auto scout = LyingScouts(p).at(0).second;
    EXPECT_EQ(scout["AmmoIN"], 5) << p.Name();
    EXPECT_EQ(scout["AmmoHas"], 20) << p.Name();
    WaitUntil(p, "saw the boxes renewed", [&] {
        int fresh = 0, placed = 0;
        const nlohmann::json reply = p.Do("get ItemDataWeapon Token");
        for (const auto& instance : reply["instances"]) {
            if (instance["fields"]["Token"] != "Ammo") continue;
            ++(instance["path"].get<std::string>().find("/Rounds") == std::string::npos ? fresh : placed);
        }
        return fresh == 2 && placed == 0;
    });
}

/// The square's market counters hold a Scout and a shotgun: at the round start the master puts a fresh
/// copy in the place of each, which a player who joins later sees too; A, with the primary slot free,
/// looks at the Scout, takes it with E and holds it with its counts, and it is gone for both.
/// With the rifle's slot emptied and the pistol in hand, the player looks down at the counter in moves
/// of the mouse until the look panel names the Scout, and presses E; false if the panel never named it.
bool EmptyTheRifleSlotAndTakeTheCounterScout(Player& a) {
    a.Do(
        "set InventoryMilitary _Items [{Name: None, Empty: true, ItemClass: Primary},"
        " {Name: \"1914\", ItemClass: Secondary, AmmoIN: 12, AmmoHas: 48, MaxAmmo: 48},"
        " {Name: GrenadeExplosive, ItemClass: Grenade, AmmoHas: 2, MaxAmmo: 2}, {Name: Crowbar, ItemClass: "
        "Melee}]");
    WaitUntil(a, "took the pistol",
              [&] { return Mine(a, "WeaponController").value("currentWeaponName", "") == "1914"; });
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.2");
    for (int tries = 0; tries < 40 && !Shows(a, "Scout"); ++tries) {
        a.Do("look 0 40");
        a.Do("wait 0.1");
    }
    if (!Shows(a, "Scout")) return false;
    a.Do("key E tap");
    return true;
}

TEST_F(Play, WeaponsTheCounterWeaponIsRenewedAtTheRoundStartAndTakenWithE) {
    Server server;
    const std::string contentA = ContentSpawningAt("counter-a", "[14, 0.1, 3.8]");
    const std::string contentB = ContentSpawningAt("counter-b", "[8, 0.1, 0]");
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Counter");
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Counter");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
        SeesTheCountersRenewed(*p);
    }
    Take(a, "Alpha1", "AMM");
    ASSERT_TRUE(EmptyTheRifleSlotAndTakeTheCounterScout(a))
        << "the look panel names the weapon on the counter";
    WaitUntil(a, "held the Scout's counts", [&] {
        const nlohmann::json slot = Mine(a, "InventoryMilitary")["_Items"].at(0);
        return slot["Name"] == "Scout" && slot["Empty"] == false && slot["AmmoIN"] == 5 &&
               slot["AmmoHas"] == 20;
    });
    for (Player* p : {&a, &b}) WaitUntil(*p, "saw the Scout go", [&] { return LyingScouts(*p).empty(); });
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

/// The content of the square as ContentSpawningAt gives it, with free-for-all waiting for two players
/// before its first round, so that a lone player has a body before any round starts.
std::string WaitingForTwoContent(const std::string& hint, const std::string& at) {
    const std::string folder = ContentSpawningAt(hint, at);
    EditFile(folder + "/session/Gamemode_FFA.yaml", [](std::string& yaml) {
        yaml = std::regex_replace(yaml, std::regex("MinimalPlayersForThisGamemode: 1"),
                                  "MinimalPlayersForThisGamemode: 2");
    });
    return folder;
}

/// The placed Scout is taken before the first round has started: A, alone in a room that waits for a
/// second player, takes it from the counter with E; once B is in and the round starts, a fresh Scout
/// with the placed counts lies on the counter for both.
TEST_F(Play, WeaponsAMapWeaponTakenBeforeTheFirstRoundIsBackWhenItStarts) {
    Server server;
    const std::string contentA = WaitingForTwoContent("early-a", "[14, 0.1, 3.8]");
    const std::string contentB = WaitingForTwoContent("early-b", "[8, 0.1, 0]");
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Early");
    WaitCount(a, "PlayerHealth", 1);
    a.Do("until text Waiting for more players");
    ASSERT_EQ(Field(a, "Gamemode_FFA", "RoundInProgress"), false);
    {
        const auto scouts = LyingScouts(a);
        ASSERT_EQ(scouts.size(), 1u);
        EXPECT_NE(scouts[0].first.find("CounterScout"), std::string::npos) << "the placed one lies there";
    }
    ASSERT_TRUE(EmptyTheRifleSlotAndTakeTheCounterScout(a))
        << "the look panel names the weapon on the counter";
    WaitUntil(a, "held the Scout", [&] {
        const nlohmann::json slot = Mine(a, "InventoryMilitary")["_Items"].at(0);
        return slot["Name"] == "Scout" && slot["Empty"] == false;
    });
    WaitUntil(a, "saw the Scout go", [&] { return LyingScouts(a).empty(); });
    EXPECT_EQ(Field(a, "Gamemode_FFA", "RoundInProgress"), false) << "taken before any round";

    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Early");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        SeesTheCountersRenewed(*p);
    }
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

/// B, who is not the master, has spent rounds and walks north over the square's ammo box: the reserve
/// rises by the box's rounds and the box, which the master owns, vanishes for both; the other box stays.
TEST_F(Play, WeaponsANonMasterWalksOverTheSquaresAmmoBox) {
    Server server;
    const std::string contentA = ContentSpawningAt("box-a", "[-4, 0.1, 8]");
    // B starts four metres short of the box's near side, out of the body's three metres' reach.
    const std::string contentB = ContentSpawningAt("box-b", "[16.4, 0.1, 4.2]");
    // The body looks for boxes within reach five times a game second, at most once a frame: under a
    // sanitizer's long frames a walker at full speed would step over the box between two looks.
    const double speed = kSanitizedBuild ? 0.5 : 1;
    Player& a =
        AddPlayer("A", {.server = &server, .speed = speed, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b =
        AddPlayer("B", {.server = &server, .speed = speed, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Rounds");
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Rounds");
    auto boxes = [](Player& p) {
        int n = 0;
        for (const auto& item : All(p, "ItemDataWeapon")) n += item["Token"] == "Ammo";
        return n;
    };
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
        EXPECT_EQ(boxes(*p), 2) << p->Name();
    }
    auto rifle = [&] { return Mine(b, "InventoryMilitary")["_Items"].at(0); };
    WaitUntil(b, "held the rifle", [&] { return rifle()["Name"] == "AMM"; });
    const int full = rifle()["AmmoHas"].get<int>();
    ASSERT_EQ(full, rifle()["MaxAmmo"].get<int>()) << "the reserve starts full";
    // A few rounds up into the air, and a reload that takes them from the reserve.
    b.Do("look 2 0");
    b.Do("look 0 -300");
    // Shots pressed while the rifle is still being drawn fire nothing; B fires until the magazine shows it.
    const int loaded = rifle()["AmmoIN"].get<int>();
    for (int shot = 0; shot < 40 && rifle()["AmmoIN"].get<int>() > loaded - 5; ++shot) {
        b.Do("button left tap");
        b.Do("wait 0.2");
    }
    ASSERT_LE(rifle()["AmmoIN"].get<int>(), loaded - 5) << "B's shots fired nothing";
    b.Do("key R tap");
    WaitUntil(b, "reloaded from the reserve", [&] { return rifle()["AmmoHas"].get<int>() < full; });
    const int spent = rifle()["AmmoHas"].get<int>();
    ASSERT_EQ(boxes(b), 2) << "the box gives nothing from afar";
    b.Do("key W down");
    WaitUntil(b, "took the rounds", [&] { return rifle()["AmmoHas"].get<int>() > spent; });
    b.Do("key W up");
    EXPECT_EQ(rifle()["AmmoHas"].get<int>(), std::min(full, spent + 60));
    for (Player* p : {&b, &a}) WaitUntil(*p, "saw the box go", [&] { return boxes(*p) == 1; });
    b.Do("wait 1");
    EXPECT_EQ(boxes(a), 1) << "the box stays gone";
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
