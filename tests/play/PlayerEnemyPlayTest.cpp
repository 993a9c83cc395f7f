// The enemy from the sandbox's spawn menu, with two players in the room: it walks to a living player
// and hits for 20 about once a second, and the other player sees it walk and then stand.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "play/BodySteps.h"
#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The enemy's place and its animated walking speed on that player's screen.
struct EnemySeen {
    double x = 0, z = 0, speed = 0;
};
EnemySeen Enemy(Player& p) {
    EnemySeen seen;
    const nlohmann::json transforms = p.Do("get Transform position")["instances"];
    for (const auto& i : transforms)
        if (i["path"].get<std::string>().ends_with("/Enemy(Clone)")) {
            seen.x = i["fields"]["position"][0].get<double>();
            seen.z = i["fields"]["position"][2].get<double>();
        }
    const nlohmann::json v = Field(p, "AI_Main", "LocalVelocity");
    if (v.is_array()) seen.speed = std::hypot(v[0].get<double>(), v[2].get<double>());
    return seen;
}

/// The instances of a driver reply, held: a loop straight over a temporary reply would read it freed.
nlohmann::json Instances(const nlohmann::json& reply) {
    return reply["instances"];
}

/// Where the enemy stands on that player's screen, or nothing when it is gone.
std::optional<Spot> EnemyAt(Player& p) {
    for (const auto& i : Instances(p.Do("get Transform position")))
        if (i["path"].get<std::string>().ends_with("/Enemy(Clone)")) return At(i["fields"]["position"]);
    return std::nullopt;
}

/// Ann and then Bob into the sandbox room of that name on the flats, each with a body.
void BothInTheSandbox(Player& a, Player& b, const std::string& room) {
    IntoLobby(a, "Ann");
    CreateRoom(a, "Sandbox", "Flats", room, "Sandbox_Flats");
    IntoLobby(b, "Bob");
    CreateRoom(b, "Sandbox", "Flats", room, "Sandbox_Flats");
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerGameModeController", 2);
}

TEST_F(Play, PlayerTheEnemyChasesAPlayerHitsOnceASecondAndTheOtherSeesItWalkAndStop) {
    Server server;
    // Each sample takes several driver calls, each at least a frame; under a sanitizer's long frames the
    // game's clock runs slower, so that a sample still sees the enemy's stops and blows apart.
    const double speed = kSanitizedBuild ? 0.5 : 1;
    // The two stand a few paces apart, so that the enemy's every new pick of a victim is soon at hand.
    const std::string contentA = ContentSpawningAt("horde-a", "[0, 0.1, 0]", "Sandbox_Flats");
    const std::string contentB = ContentSpawningAt("horde-b", "[2.5, 0.1, 0]", "Sandbox_Flats");
    Player& a =
        AddPlayer("A", {.server = &server, .speed = speed, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b =
        AddPlayer("B", {.server = &server, .speed = speed, .environment = {{"VANTREL_CONTENT", contentB}}});
    BothInTheSandbox(a, b, "Horde");

    // Ann drops an enemy from the spawn menu where she looks; both see it.
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    a.Do("click Enemies");
    for (int tries = 0; tries < 100 && !Shows(a, "Enemy"); ++tries) a.Do("wait 0.1");
    a.Do("click Enemy");
    WaitField(a, "CurrentMenu", "menu", "Game");
    for (Player* p : {&a, &b}) WaitCount(*p, "AI_Main", 1);

    // It picks one of the two and walks up to it; Bob sees it move at a walking speed.
    const EnemySeen start = Enemy(b);
    bool sawWalk = false, sawMove = false;
    Player* victim = nullptr;
    // A blow is known to have come after the start of the last sample that did not show it and before
    // the end of the one that does. The times are on the clock of Ann's game, which owns the enemy and
    // times its blows: a loaded machine slows the frames, and with them the game's clock, against the
    // test's.
    const auto clock = [&] { return a.Do("wait 0")["time"].get<double>(); };
    double sampleStart = clock(), lastStart = sampleStart;
    for (int tries = 0; tries < 600 && !victim; ++tries) {
        lastStart = sampleStart;
        sampleStart = clock();
        b.Do("wait 0.1");
        const EnemySeen now = Enemy(b);
        sawWalk = sawWalk || now.speed > 1;
        sawMove = sawMove || std::hypot(now.x - start.x, now.z - start.z) > 0.5;
        for (Player* p : {&a, &b})
            if (OwnHealth(*p) < 100) victim = p;
    }
    ASSERT_TRUE(victim) << "nobody was hit";
    EXPECT_TRUE(sawMove) << "Bob never saw the enemy move";
    EXPECT_TRUE(sawWalk) << "Bob never saw the enemy's walk";

    // Standing at its victim it hits for 20 (a player takes 80 to 100 percent of it) about once a second.
    // It picks its victim anew every four seconds, so it may walk over to the other player between blows.
    // Whenever its owner's copy has stood still for a second, Bob sees it stand, not walk on the spot (a
    // second leaves room for the stop to reach him on a slow machine). The samples go on past the fourth
    // blow until Bob has been seen to see a stand: on a loaded machine they come far apart, and a short
    // stand between two of them can be missed.
    struct Blow {
        Player* who;
        double after, by;
    };
    std::vector<Blow> blows{{victim, lastStart, clock()}};
    EXPECT_GE(OwnHealth(*victim), 80);
    EXPECT_LE(OwnHealth(*victim), 84);
    float health[2] = {OwnHealth(a), OwnHealth(b)};
    const double t0 = clock();
    double stillSince = -1;
    int standsSeen = 0, walksOnTheSpot = 0;
    bool walkSeen = false;  // a walk that Bob saw while the owner's copy stood, and where
    EnemySeen walkAt;
    EnemySeen seenBefore = Enemy(b);
    sampleStart = clock();
    while (clock() - t0 < 16 && (blows.size() < 4 || standsSeen == 0) && health[0] > 0 && health[1] > 0) {
        lastStart = sampleStart;
        sampleStart = clock();
        b.Do("wait 0.05");
        Player* players[2] = {&a, &b};
        for (int i = 0; i < 2; ++i) {
            const float h = OwnHealth(*players[i]);
            if (h < health[i] - 1) {
                // The last blow may take only what was left.
                if (h > 0) {
                    EXPECT_GE(health[i] - h, 15.5f) << "a blow takes 80 to 100 percent of 20";
                }
                EXPECT_LE(health[i] - h, 20.5f);
                blows.push_back({players[i], lastStart, clock()});
            }
            health[i] = h;
        }
        const double now = sampleStart;
        const auto ownerStill = [&] {
            const nlohmann::json owner = Field(a, "AI_Main", "LocalVelocity");
            return std::hypot(owner[0].get<double>(), owner[2].get<double>()) < 0.05;
        };
        const bool still = ownerStill();
        if (!still)
            stillSince = -1;
        else if (stillSince < 0)
            stillSince = now;
        const EnemySeen seen = Enemy(b);
        // A walk that Bob saw at the last sample was on the spot if it has not taken the enemy anywhere
        // since: on a loaded machine the owner's copy can walk to the other player and stop there
        // between two of its samples, both of which find it standing.
        if (walkSeen && std::hypot(seen.x - walkAt.x, seen.z - walkAt.z) < 0.05) ++walksOnTheSpot;
        walkSeen = false;
        // Bob's look takes a few frames, long ones under a sanitizer: the owner's copy must still stand
        // after it, or it may have set off for a new victim in between, and Bob rightly saw it walk.
        if (stillSince >= 0 && now - stillSince > 1 && ownerStill()) {
            if (seen.speed < 0.2 && std::hypot(seen.x - seenBefore.x, seen.z - seenBefore.z) < 0.05)
                ++standsSeen;
            else if (seen.speed > 0.5) {
                walkSeen = true;
                walkAt = seen;
            }
        }
        seenBefore = seen;
    }
    ASSERT_GE(blows.size(), 3u) << "it kept hitting";
    int spacedPairs = 0;
    for (std::size_t i = 1; i < blows.size(); ++i) {
        if (blows[i].who != blows[i - 1].who) continue;
        // The most and the least time there can have been between the two; the blows cross the network
        // to the victim, whose arrival may vary by a little, and by a few of a sanitizer's long frames.
        const double most = blows[i].by - blows[i - 1].after, least = blows[i].after - blows[i - 1].by;
        EXPECT_GT(most, kSanitizedBuild ? 0.7 : 0.85)
            << "blows on one player come no faster than once a second";
        if (least < 1.6) ++spacedPairs;
    }
    EXPECT_GE(spacedPairs, 1) << "standing at its victim it hits once a second";
    EXPECT_GT(standsSeen, 0) << "Bob never saw it stand";
    EXPECT_EQ(walksOnTheSpot, 0) << "Bob saw it walk on the spot";

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

// Ann takes the PDW before she drops the enemy from the spawn menu a few paces ahead of her; Bob stands
// well off to one side ahead of her, so that whichever of them it goes for, it never walks past her. She
// follows it with the mouse and fires shot by shot until it falls: both see it go and its ragdoll lie
// where it stood.
TEST_F(Play, PlayerAnArmedPlayerShootsTheEnemyDownAndBothSeeItsRagdoll) {
    Server server;
    const std::string contentA = ContentSpawningAt("shoot-a", "[0, 0.1, -20]", "Sandbox_Flats");
    const std::string contentB = ContentSpawningAt("shoot-b", "[9, 0.1, -8]", "Sandbox_Flats");
    // The shooter aims by several driver calls a step, each at least a frame; a sanitizer's long frames
    // would give the enemy several blows a step, so its clock runs slower there.
    const double speed = kSanitizedBuild ? 0.25 : 1;
    Player& a =
        AddPlayer("A", {.server = &server, .speed = speed, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b =
        AddPlayer("B", {.server = &server, .speed = speed, .environment = {{"VANTREL_CONTENT", contentB}}});
    BothInTheSandbox(a, b, "Range");

    // The sandbox loadout's first slot is the PDW; 1 takes it out in place of the gravity gun.
    a.Do("wait 1");
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("key Alpha1 tap");
    WaitUntil(a, "took the PDW", [&] {
        const nlohmann::json held = OwnAt(a, "WeaponController", "/Body");
        return held.value("currentWeaponName", "") == "PDW" && !held.value("WeaponChangeInProgress", true);
    });
    // She looks a little down at the ground ahead, where the menu drops what she picks.
    a.Do("look 0 130");
    a.Do("wait 0.3");
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    a.Do("click Enemies");
    WaitUntil(a, "saw the enemy's cell", [&] { return Shows(a, "Enemy"); });
    a.Do("click Enemy");
    WaitField(a, "CurrentMenu", "menu", "Game");
    for (Player* p : {&a, &b}) WaitCount(*p, "AI_Main", 1);
    a.Do("look 1 0");  // a small motion first, by whose frame the game has the mouse again
    const std::optional<Spot> dropped = EnemyAt(a);
    ASSERT_TRUE(dropped);
    EXPECT_GT(dropped->z - Eye(a).z, 3) << "the enemy stands ahead of her";

    // Shot by shot, each once the view is on it; an empty magazine is reloaded. She stands still: her eye
    // is read once, as every reading of the scene is a long frame under a sanitizer, the enemy's to use.
    const Spot herEye = Eye(a);
    Spot last = *dropped;
    int shots = 0;
    const auto aiming = std::chrono::steady_clock::now();
    for (int tries = 0; tries < 400 && Count(a, "AI_Main") == 1 &&
                        std::chrono::steady_clock::now() - aiming < std::chrono::minutes(5);
         ++tries) {
        const std::optional<Spot> enemy = EnemyAt(a);
        if (!enemy || OwnHealth(a) <= 0) break;
        last = *enemy;
        if (!AimAt(a, herEye, *enemy, 1.1)) continue;  // the chest
        const nlohmann::json slots = OwnAt(a, "InventorySandbox", "/Body")["_Items"];
        if (slots.at(0)["AmmoIN"].get<int>() == 0) {
            a.Do("key R tap");
            a.Do("wait 2.5");
            continue;
        }
        a.Do("button left tap");
        a.Do("wait 0.15");
        ++shots;
    }
    // Without her body the rest cannot be played.
    ASSERT_GT(OwnHealth(a), 0) << "she outlived it";
    ASSERT_EQ(Count(a, "AI_Main"), 0u) << "the enemy outlived " << shots << " shots";

    // Both see it gone and one ragdoll lying on the ground where it fell.
    const auto ragdoll = [](Player& p) {
        std::optional<Spot> body;
        for (const auto& i : Instances(p.Do("get Transform position")))
            if (i["path"].get<std::string>().ends_with("/ZombieRagdoll(Clone)"))
                body = At(i["fields"]["position"]);
        return body;
    };
    Spot fell;
    for (Player* p : {&a, &b}) {
        WaitCount(*p, "AI_Main", 0);
        // A player the enemy killed on the way lies there too, with a body of his own.
        WaitUntil(
            *p, "saw the enemy's body", [&] { return ragdoll(*p).has_value(); }, 10);
        p->Do("wait 1.5");
        const std::optional<Spot> body = ragdoll(*p);
        ASSERT_TRUE(body) << p->Name();
        // It may take a step between the last look and the killing shot, and the body settles.
        EXPECT_LT(std::hypot(body->x - last.x, body->z - last.z), 2.5) << p->Name() << ": where it stood";
        if (p == &a)
            fell = *body;
        else
            EXPECT_LT(std::hypot(body->x - fell.x, body->z - fell.z), 0.3) << "both see it in one place";
        EXPECT_LT(body->y, 0.5) << p->Name() << ": on the ground";
    }

    // Ann, with a flamethrower as if picked up on the way, walks up to the body and sets it alight: Bob
    // sees it burn, and about ten seconds later it is gone for both.
    nlohmann::json items = OwnAt(a, "InventorySandbox", "/Body")["_Items"];
    items[1].update(
        {{"Name", "Flamethrower"}, {"Empty", false}, {"AmmoIN", 50}, {"AmmoHas", 100}, {"MaxAmmo", 100}});
    a.Do("set InventorySandbox _Items " + items.dump());
    a.Do("key Alpha2 tap");
    WaitUntil(a, "took the flamethrower", [&] {
        const nlohmann::json held = OwnAt(a, "WeaponController", "/Body");
        return held.value("currentWeaponName", "") == "Flamethrower" &&
               !held.value("WeaponChangeInProgress", true);
    });
    const std::optional<Spot> body = ragdoll(a);
    ASSERT_TRUE(body);
    for (int tries = 0; tries < 20 && !AimAt(a, *body, 1.0); ++tries) {
    }
    // The flame reaches three metres and passes by a body that she stands on: she steps up to it or back
    // from it a short step at a time, each step read before the next, so that a slow frame cannot carry
    // her past it.
    const auto apart = [&] {
        const Spot eye = Eye(a);
        return std::hypot(body->x - eye.x, body->z - eye.z);
    };
    for (int steps = 0; steps < 40; ++steps) {
        const double now = apart();
        if (now >= 1.6 && now <= 2.6) break;
        const std::string key = now > 2.6 ? "W" : "S";
        a.Do("key " + key + " down");
        a.Do("wait 0.1");
        a.Do("key " + key + " up");
        a.Do("wait 0.2");
        for (int tries = 0; tries < 5 && !AimAt(a, *body, 1.0); ++tries) {
        }
    }
    const double standing = apart();
    EXPECT_GE(standing, 1.5) << "she stands by the body";
    EXPECT_LE(standing, 2.7) << "she stands by the body";
    for (int tries = 0; tries < 20 && !AimAt(a, *body, 0.2); ++tries) {
    }
    // She holds the trigger and keeps the flame on the body until Bob sees it burn.
    // The enemy's body, not a player's, as that player sees it: its fire state, or nothing once it is gone.
    const auto zombieBurns = [](Player& p) -> std::optional<bool> {
        for (const auto& i : Instances(p.Do("get DeadBodyHealth PlayerFire_Active")))
            if (i["path"].get<std::string>().ends_with("/ZombieRagdoll(Clone)"))
                return i["fields"]["PlayerFire_Active"].get<bool>();
        return std::nullopt;
    };
    const int fuel = OwnAt(a, "InventorySandbox", "/Body")["_Items"].at(1)["AmmoIN"].get<int>();
    a.Do("button left down");
    bool burning = false;
    for (double waited = 0; waited < 8 / speed && !burning; waited += 0.1) {
        burning = zombieBurns(b) == true;
        if (!burning) {
            AimAt(a, *body, 0.2);
            b.Do("wait 0.1");
        }
    }
    const int left = OwnAt(a, "InventorySandbox", "/Body")["_Items"].at(1)["AmmoIN"].get<int>();
    ASSERT_TRUE(burning) << "Bob never saw the body burn; Ann stood " << standing << " m from it and burnt "
                         << fuel - left << " of her fuel";
    // Game seconds, as the fire counts them.
    const double lit = b.Do("wait 0")["time"].get<double>();
    a.Do("button left up");
    bool flamesShown = false;
    for (const auto& i : Instances(b.Do("get ParticleSystem")))
        if (i["path"].get<std::string>().ends_with("/ZombieRagdoll(Clone)/ZombieRagdollFlames"))
            flamesShown = i["active"].get<bool>();
    EXPECT_TRUE(flamesShown) << "Bob sees the flames on the body";
    for (Player* p : {&b, &a})
        WaitUntil(
            *p, "saw the burnt body go", [&] { return !zombieBurns(*p); }, 20 / speed);
    const double gone = b.Do("wait 0")["time"].get<double>() - lit;
    EXPECT_GT(gone, 8) << "it burns for ten seconds";
    EXPECT_LT(gone, 14) << "it burns for ten seconds";
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

/// Where the map's own object of that name stands on that player's screen, or nothing.
std::optional<Spot> PlacedAt(Player& p, const std::string& name) {
    for (const auto& i : Instances(p.Do("get Transform position")))
        if (i["path"].get<std::string>() == "/" + name) return At(i["fields"]["position"]);
    return std::nullopt;
}

double Apart(const Spot& one, const Spot& other) {
    return std::hypot(one.x - other.x, one.z - other.z);
}

// On the moon base a stray enemy and a boulder belong to the room. Ann makes the room, Bob and Cleo join;
// Bob stands a few paces short of the boulder, facing it. Ann, the master, leaves by the pause page: her
// body goes for the others, the enemy goes on walking and hitting under its new master, and the boulder
// rolls away when Bob walks into it, as Cleo sees.
TEST_F(Play, PlayerTheMastersLeavingHandsTheMoonsEnemyAndBoulderToTheNextOne) {
    Server server;
    const std::string contentB = ContentSpawningAt("moon-b", "[10, 0.3, -17]", "Sandbox_Moon");
    Player& a = AddPlayer("A", {.server = &server});
    Player& c = AddPlayer("C", {.server = &server});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Sandbox", "Moon base", "Moonwalk", "Sandbox_Moon");
    // The room's next master is the player who joined it first after her.
    IntoLobby(b, "Bob");
    CreateRoom(b, "Sandbox", "Moon base", "Moonwalk", "Sandbox_Moon");
    IntoLobby(c, "Cleo");
    CreateRoom(c, "Sandbox", "Moon base", "Moonwalk", "Sandbox_Moon");
    for (Player* p : {&a, &b, &c}) WaitCount(*p, "PlayerGameModeController", 3);

    // While Ann is the master her enemy walks; the others see it where she does.
    const std::optional<Spot> first = PlacedAt(a, "Enemy");
    ASSERT_TRUE(first) << "the moon has its enemy";
    WaitUntil(a, "saw the enemy walk", [&] {
        const std::optional<Spot> now = PlacedAt(a, "Enemy");
        return now && Apart(*now, *first) > 1;
    });
    ASSERT_TRUE(PlacedAt(b, "Boulder") && PlacedAt(c, "Boulder"));
    const Spot boulder = *PlacedAt(c, "Boulder");
    EXPECT_LT(Apart(boulder, *PlacedAt(a, "Boulder")), 0.1);

    // Ann leaves by the pause page. The enemy fells her every few seconds, and a death returns her to
    // the game, closing the page: she presses Leave in the frame the page shows, as one quick hand.
    a.DoAll({"key Escape tap", "until text Leave the game", "click Leave the game"});
    a.Do("until scene Menu");
    // Her body goes with her; the enemy may have felled one of the others meanwhile.
    for (Player* p : {&b, &c}) {
        WaitCount(*p, "PlayerOnServer_Main", 2);
        WaitUntil(*p, "saw her body go", [&] { return Count(*p, "PlayerGameModeController") <= 2; });
    }

    // The enemy goes on: on Bob's screen it moves or lands a blow within a few seconds, and Cleo's copy
    // follows Bob's.
    const std::optional<Spot> handed = PlacedAt(b, "Enemy");
    ASSERT_TRUE(handed) << "the enemy outlived its master";
    const auto healthOf = [](Player& p) {
        const nlohmann::json health = p.Do("get PlayerHealth Health")["instances"];
        double sum = 0;
        for (const auto& i : health) sum += i["fields"]["Health"].get<double>();
        return sum;
    };
    const double healthBefore = healthOf(b);
    WaitUntil(b, "saw the enemy act under its new master", [&] {
        const std::optional<Spot> now = PlacedAt(b, "Enemy");
        return now && (Apart(*now, *handed) > 1 || healthOf(b) < healthBefore - 1);
    });
    WaitUntil(c, "saw the enemy where Bob does", [&] {
        const std::optional<Spot> there = PlacedAt(b, "Enemy"), here = PlacedAt(c, "Enemy");
        return there && here && Apart(*there, *here) < 0.6;
    });

    // Bob walks into the boulder: it rolls, and Cleo sees it go.
    b.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    b.Do("key W down");
    WaitUntil(
        c, "saw the boulder roll",
        [&] {
            const std::optional<Spot> now = PlacedAt(c, "Boulder");
            return now && Apart(*now, boulder) > 0.5;
        },
        15);
    b.Do("key W up");
    b.Do("wait 1");
    WaitUntil(c, "saw the boulder where Bob does", [&] {
        const std::optional<Spot> there = PlacedAt(b, "Boulder"), here = PlacedAt(c, "Boulder");
        return there && here && Apart(*there, *here) < 0.3;
    });
    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
