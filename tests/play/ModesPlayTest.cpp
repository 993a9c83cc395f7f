#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <regex>
#include <sstream>
#include <string>

#include "base/Math.h"
#include "play/BodySteps.h"
#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The field of every live instance of the class.
std::vector<nlohmann::json> Fields(Player& p, const std::string& type, const std::string& field) {
    std::vector<nlohmann::json> out;
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& instance : reply["instances"])
        if (instance["fields"].contains(field)) out.push_back(instance["fields"][field]);
    return out;
}

bool AnyIs(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    const auto all = Fields(p, type, field);
    return std::find(all.begin(), all.end(), value) != all.end();
}

/// Lets frames run until some instance's field holds the value; fails after `seconds` of real time.
void WaitAny(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value,
             int seconds = 60) {
    for (int tries = 0; tries < seconds * 10; ++tries) {
        if (AnyIs(p, type, field, value)) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": no " << type << "." << field << " became " << value.dump();
}

/// The master cuts the round short and gives the following rounds a clock of `seconds`, as if a
/// room had chosen short rounds; waits for the next round.
void ShortRounds(Player& master, const std::string& mode, int seconds) {
    master.Do("set TimeUpdater RoundTime " + std::to_string(seconds));
    master.Do("call " + mode + " EndRound");
    WaitField(master, mode, "RoundInProgress", false);
    WaitField(master, mode, "RoundInProgress", true);
}

void Until(std::initializer_list<Player*> players, const std::string& what,
           const std::function<bool()>& condition);
std::map<uint64_t, std::string> Disguises(Player& p);
void Turn(Player& p, float right, float down);
bool ShowsExactly(Player& p, const std::string& suffix, const std::string& text);

/// The own body's place and its controller's state, on one line.
std::string OwnBodyState(Player& p) {
    const nlohmann::json controllers = p.Do("get Controller")["instances"];
    const nlohmann::json transforms = p.Do("get Transform position")["instances"];
    // Bodies share their paths; the n-th controller sits on the n-th transform of its path.
    std::map<std::string, int> seen;
    for (const auto& controller : controllers) {
        const int nth = seen[controller["path"]]++;
        if (controller["fields"]["Mine"] != true) continue;
        const nlohmann::json& state = controller["fields"];
        int at = 0;
        for (const auto& transform : transforms)
            if (transform["path"] == controller["path"] && at++ == nth)
                return transform["fields"]["position"].dump() + " grounded " + state["grounded"].dump() +
                       " wishJump " + state["wishJump"].dump() + " velocity " +
                       state["playerVelocity"].dump();
    }
    return "no body";
}

TEST_F(Play, ModesABunnyHopperFinishesTheCourseAndTheClockEndsTheRound) {
    Server server;
    // A hop is timed by frames; a sanitizer's long frames at double speed would make each one too coarse.
    const double speed = kSanitizedBuild ? 0.5 : 2;
    Player& a = AddPlayer("A", {.server = &server, .speed = speed});
    Player& b = AddPlayer("B", {.server = &server, .speed = speed});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Bhop", "Steps", "Hops", "Bhop_Steps");
    WaitField(a, "Gamemode_Bhop", "RoundInProgress", true);
    WaitCount(a, "PlayerGameModeController", 1);
    IntoLobby(b, "Bob");
    CreateRoom(b, "Bhop", "Steps", "Hops", "Bhop_Steps");
    WaitCount(a, "PlayerGameModeController", 2);
    WaitCount(b, "PlayerGameModeController", 2);
    ShortRounds(a, "Gamemode_Bhop", 90);
    a.Do("wait 1");

    // Auto-jump holds the jump key: the body hops by itself.
    a.Do("key J tap");
    WaitAny(a, "Bhop_AutoJump", "Jumped", true);
    // Holding forward, the hops carry Ann from step to step to the finish.
    a.Do("key W down");
    std::string trail;  // where her body was, every few seconds, to tell a stall from a slow run
    for (int tries = 0; tries < 600 && Field(a, "Bhop_ShowVictory", "LastShowLines") != 2; ++tries) {
        if (tries % 20 == 0) trail += "\n  " + OwnBodyState(a);
        a.Do("wait 0.1");
    }
    a.Do("key W up");
    ASSERT_EQ(Field(a, "Bhop_ShowVictory", "LastShowLines"), 2) << "Ann never finished:" << trail;
    b.Do("until text wins the round");
    EXPECT_EQ(Field(b, "Bhop_ShowVictory", "LastShowLines"), 0) << "only the finisher is paid";
    EXPECT_EQ(Field(a, "Gamemode_Bhop", "RoundInProgress"), true) << "a finish does not end the round";

    // Only the clock ends a bunny-hop round (here a short one), and the next round follows.
    ShortRounds(a, "Gamemode_Bhop", 15);
    WaitField(a, "Gamemode_Bhop", "RoundInProgress", false);
    WaitField(b, "Gamemode_Bhop", "RoundInProgress", false);
    WaitField(a, "Gamemode_Bhop", "RoundInProgress", true);
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

TEST_F(Play, ModesZombiesAreDrawnAfterThePreparationAndTheNextRoundStartsAllHuman) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Zombies", "Town", "Horde", "Zombie_Town");
    IntoLobby(b, "Bob");
    CreateRoom(b, "Zombies", "Town", "Horde", "Zombie_Town");
    WaitField(a, "Gamemode_ZombieMode", "RoundInProgress", true);
    // Everyone starts human; the preparation's end turns one of the two.
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerGameModeController", 2);
    EXPECT_FALSE(AnyIs(a, "PlayerOnServer_ZombieMode", "teamID", 1));
    WaitField(a, "Gamemode_ZombieMode", "RoundPrepareEnded", true);
    for (Player* p : {&a, &b}) {
        WaitAny(*p, "PlayerOnServer_ZombieMode", "teamID", 1);
        EXPECT_TRUE(AnyIs(*p, "PlayerOnServer_ZombieMode", "teamID", 0))
            << p->Name() << ": one human is left";
    }
    // The drawn player's body falls, and a few seconds later a zombie rises in its place.
    WaitAny(a, "PlayerHealth", "MaxHealth", 200);
    WaitCount(a, "PlayerGameModeController", 2);
    EXPECT_EQ(Field(a, "Gamemode_ZombieMode", "RoundInProgress"), true) << "a human still lives";
    // The round ends (the master's end, as the clock's would); the next round starts all human.
    a.Do("call Gamemode_ZombieMode EndRound");
    WaitField(a, "Gamemode_ZombieMode", "RoundInProgress", false);
    WaitField(a, "Gamemode_ZombieMode", "RoundInProgress", true);
    for (int tries = 0; tries < 300 && AnyIs(a, "PlayerOnServer_ZombieMode", "teamID", 1); ++tries)
        a.Do("wait 0.1");
    EXPECT_FALSE(AnyIs(a, "PlayerOnServer_ZombieMode", "teamID", 1));
    WaitCount(b, "PlayerGameModeController", 2);
    EXPECT_FALSE(AnyIs(b, "PlayerHealth", "MaxHealth", 200)) << "no zombie body at the new round's start";
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

TEST_F(Play, ModesMurderDisguisesEveryoneDrawsOneKillerAndLaysFiveClues) {
    Server server;
    std::vector<Player*> all;
    for (const char* name : {"A", "B", "C"}) all.push_back(&AddPlayer(name, {.server = &server, .speed = 2}));
    const char* names[] = {"Ann", "Bob", "Cy", "Dee"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        IntoLobby(*all[i], names[i]);
        CreateRoom(*all[i], "Murder", "Manor", "Manor", "Murder_Manor");
    }
    // Three make a round: bodies for all, one murderer among them, five clues on the clue points.
    for (Player* p : all) {
        WaitField(*p, "Gamemode_Murder", "RoundInProgress", true);
        WaitCount(*p, "PlayerGameModeController", 3);
        WaitCount(*p, "ClueController", 5);
    }
    for (Player* p : all) {
        for (int tries = 0; tries < 300 && !AnyIs(*p, "PlayerOnServer_Murder", "teamID", 1); ++tries)
            p->Do("wait 0.1");
        const auto teams = Fields(*p, "PlayerOnServer_Murder", "teamID");
        EXPECT_EQ(std::count(teams.begin(), teams.end(), nlohmann::json(1)), 1)
            << p->Name() << ": one murderer";
        // Every body wears a disguise that every peer knows.
        for (const auto& name : Fields(*p, "PlayerOnServer_Murder", "playerGamemodeName"))
            EXPECT_FALSE(name.get<std::string>().empty()) << p->Name();
    }
    // A new round gives new disguises, the same on every screen.
    const auto before = Disguises(*all[0]);
    all[0]->Do("call Gamemode_Murder EndRound");
    WaitField(*all[0], "Gamemode_Murder", "RoundInProgress", false);
    for (Player* p : all) WaitField(*p, "Gamemode_Murder", "RoundInProgress", true);
    Until({all[0], all[1], all[2]}, "new disguises on every screen", [&] {
        const auto now = Disguises(*all[0]);
        if (now.size() != 3 || now == before) return false;
        for (const auto& [id, name] : now)
            if (name.empty()) return false;
        return Disguises(*all[1]) == now && Disguises(*all[2]) == now;
    });
    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

TEST_F(Play, ModesMafiaDrawsOneMafiosoAndHoldsTheRoundThroughThePreparation) {
    Server server;
    std::vector<Player*> all;
    for (const char* name : {"A", "B", "C"}) all.push_back(&AddPlayer(name, {.server = &server, .speed = 2}));
    const char* names[] = {"Ann", "Bob", "Cy", "Dee"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        IntoLobby(*all[i], names[i]);
        CreateRoom(*all[i], "Mafia", "Harbor", "Docks", "Mafia_Harbor");
    }
    for (Player* p : all) {
        WaitField(*p, "Gamemode_Mafia", "RoundInProgress", true);
        WaitCount(*p, "PlayerGameModeController", 3);
    }
    // Nobody dies in the preparation, and no side wins it; then each peer knows one mafioso.
    WaitField(*all[0], "Gamemode_Mafia", "RoundPrepareEnded", true);
    for (Player* p : all) {
        for (int tries = 0; tries < 300 && !AnyIs(*p, "PlayerOnServer_Main", "teamID", 1); ++tries)
            p->Do("wait 0.1");
        const auto teams = Fields(*p, "PlayerOnServer_Main", "teamID");
        EXPECT_EQ(std::count(teams.begin(), teams.end(), nlohmann::json(1)), 1)
            << p->Name() << ": one mafioso";
        EXPECT_EQ(std::count(teams.begin(), teams.end(), nlohmann::json(0)), 2) << p->Name();
        EXPECT_EQ(Field(*p, "Gamemode_Mafia", "RoundInProgress"), true) << p->Name() << ": both sides live";
    }
    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

TEST_F(Play, ModesAMinigamesPlayerAloneGetsARoundAndABody) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Minigames", "Park", "Park", "Minigames_Park");
    WaitField(a, "Gamemode_Minigames", "RoundInProgress", true);
    WaitCount(a, "PlayerGameModeController", 1);
    a.Do("until text Respawn");
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
}

/// Lets frames run on every player until the condition holds, so that what one sends reaches the
/// others; fails after a minute of real time.
void Until(std::initializer_list<Player*> players, const std::string& what,
           const std::function<bool()>& condition) {
    for (int i = 0; i < 600; ++i) {
        if (condition()) return;
        for (Player* p : players) p->Do("wait 0.05");
    }
    FAIL() << what << " never came";
}

/// Where the players' bodies stand in the world as this player sees them: each root's place, moved by
/// its capsule's own, which moves under it.
std::vector<Vector3> BodyPositions(Player& p) {
    std::vector<std::pair<Vector3, Quaternion>> roots;
    std::vector<Vector3> capsules;
    const nlohmann::json reply = p.Do("get Transform");
    for (const auto& t : reply["instances"]) {
        const auto& f = t["fields"];
        const Vector3 at{f["position"][0].get<float>(), f["position"][1].get<float>(),
                         f["position"][2].get<float>()};
        if (t["path"] == "/PlayerBody(Clone)")
            roots.push_back({at, Quaternion(f["rotation"][0].get<float>(), f["rotation"][1].get<float>(),
                                            f["rotation"][2].get<float>(), f["rotation"][3].get<float>())});
        else if (t["path"] == "/PlayerBody(Clone)/Body")
            capsules.push_back(at);
    }
    std::vector<Vector3> out;
    for (std::size_t i = 0; i < roots.size() && i < capsules.size(); ++i)
        out.push_back(roots[i].first + roots[i].second * capsules[i]);
    return out;
}

/// How many parts of the floor stand, as the player sees them.
int StandingParts(Player& p) {
    int standing = 0;
    for (const auto& part : Field(p, "FloorFallMain", "FloorList"))
        if (part.value("Active", false) && !part.value("DestroyInProgress", false)) ++standing;
    return standing;
}

TEST_F(Play, ModesAPortalTakenByAGuestMovesEveryoneAndTheNextRoundRestoresTheGames) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Minigames", "Park", "Games", "Minigames_Park");
    IntoLobby(b, "Bob");
    CreateRoom(b, "Minigames", "Park", "Games", "Minigames_Park");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_Minigames", "RoundInProgress", true);
        WaitCount(*p, "PlayerGameModeController", 2);
        WaitField(*p, "MinigamesMainSystem", "MinigameReady", true);
    }

    // Bob, a guest, takes the floor's portal: both are moved onto the floor, which warns and falls.
    b.Do("call MinigamesMainSystem StartMinigame 0");
    Until({&a, &b}, "the floor game on both", [&] {
        return Field(a, "MinigamesMainSystem", "ActiveMinigame") == 0 &&
               Field(b, "MinigamesMainSystem", "ActiveMinigame") == 0;
    });
    Until({&a, &b}, "both bodies on the floor", [&] {
        const auto bodies = BodyPositions(a);
        return bodies.size() == 2 &&
               std::all_of(bodies.begin(), bodies.end(), [](Vector3 v) { return v.z > 24; });
    });
    Until({&a, &b}, "a part of the floor fallen for the guest", [&] { return StandingParts(b) < 16; });

    // The other games: balls roll in, beams sweep, objects fly.
    b.Do("call MinigamesMainSystem StartMinigame 1");
    Until({&a, &b}, "a ball on both",
          [&] { return Count(a, "DestroyTimeByTrigger") > 0 && Count(b, "DestroyTimeByTrigger") > 0; });
    b.Do("call MinigamesMainSystem StartMinigame 2");
    Until({&a, &b}, "a beam sweeping", [&] { return AnyIs(a, "Minigame_JumpLaser", "ActiveNaw", true); });
    b.Do("call MinigamesMainSystem StartMinigame 3");
    Until({&a, &b}, "an object flying",
          [&] { return Field(a, "ChopperMovementAnimator", "ChopperActiveNumber") != 0; });

    // The next round restores the floor, which was left behind two portals ago, and takes the balls.
    a.Do("call Gamemode_Minigames EndRound");
    Until({&a, &b}, "the games reset on both", [&] {
        return Field(a, "MinigamesMainSystem", "ActiveMinigame") == -1 &&
               Field(b, "MinigamesMainSystem", "ActiveMinigame") == -1;
    });
    Until({&a, &b}, "the floor whole again and the balls gone", [&] {
        return StandingParts(a) == 16 && StandingParts(b) == 16 && Count(a, "DestroyTimeByTrigger") == 0 &&
               Count(b, "DestroyTimeByTrigger") == 0;
    });
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

/// The number key that takes the named item in hand: its place among the filled slots of the body
/// that holds it; 0 when no body holds it.
int KeyOfItem(Player& p, const std::string& item) {
    for (const auto& slots : Fields(p, "InventoryMilitary", "_Items")) {
        int filled = 0;
        for (const auto& slot : slots) {
            if (slot.value("Empty", true)) continue;
            ++filled;
            if (slot.value("Name", "") == item) return filled;
        }
    }
    return 0;
}

/// Players side by side on the quay, a pace and a half apart, all facing the water.
constexpr float kQuayX[] = {-1.5f, 0, 1.5f, 3};
const char* const kQuayNames[] = {"A", "B", "C", "D"};

/// The setup of the i-th of them, with a copy of the content named after `hint`.
Player::Setup OnTheQuay(Server& server, const std::string& hint, int i) {
    const std::string at = "[" + std::to_string(kQuayX[i]) + ", 0.1, 0]";
    const std::string content = ContentSpawningAt(hint + "-" + kQuayNames[i], at, "Mafia_Harbor");
    return {.server = &server, .speed = 2, .environment = {{"VANTREL_CONTENT", content}}};
}

/// Takes the three players into a mafia round past its preparation; returns the mafioso, the one with a
/// shop.
Player& MafiaRound(const std::vector<Player*>& all) {
    const char* names[] = {"Ann", "Bob", "Cy", "Dee"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        IntoLobby(*all[i], names[i]);
        CreateRoom(*all[i], "Mafia", "Harbor", "Docks", "Mafia_Harbor");
    }
    for (Player* p : all) WaitField(*p, "Gamemode_Mafia", "RoundInProgress", true);
    WaitField(*all[0], "Gamemode_Mafia", "RoundPrepareEnded", true);
    Player* mafioso = nullptr;
    for (int tries = 0; tries < 600 && !mafioso; ++tries)
        for (Player* p : all) {
            if (AnyIs(*p, "InGameShopBase", "ActiveForMyRole", true)) mafioso = p;
            p->Do("wait 0.05");
        }
    if (!mafioso) ADD_FAILURE() << "no player got the mafia's shop";
    return mafioso ? *mafioso : *all[0];
}

/// The player takes the bomb in hand, looks down at the quay at the feet and plants a charge.
void PlantAtFeet(Player& m) {
    for (int tries = 0; tries < 300 && KeyOfItem(m, "Bomb") == 0; ++tries) m.Do("wait 0.1");
    const int key = KeyOfItem(m, "Bomb");
    ASSERT_GT(key, 0) << "the bomb is in a slot";
    // A key pressed while the hands still change weapons is not taken.
    for (int tries = 0; tries < 100 && AnyIs(m, "WeaponController", "WeaponChangeInProgress", true); ++tries)
        m.Do("wait 0.1");
    m.Do("key Alpha" + std::to_string(key) + " tap");
    WaitAny(m, "WeaponController", "currentWeaponName", "Bomb");
    for (int tries = 0; tries < 100 && AnyIs(m, "WeaponController", "WeaponChangeInProgress", true); ++tries)
        m.Do("wait 0.1");
    m.Do("until text 1:0");
    // The look stays locked for a second after a menu closes.
    m.Do("wait 1.5");
    m.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    m.Do("wait 0.2");
    // Down to the quay in moves of the mouse, until the head is bowed.
    auto bowed = [&] {
        for (const auto& pitch : Fields(m, "MouseLock", "Pitch"))
            if (std::abs(pitch.get<float>()) > 60) return true;
        return false;
    };
    for (int tries = 0; tries < 30 && !bowed(); ++tries) {
        m.Do("look 0 300");
        m.Do("wait 0.1");
    }
    ASSERT_TRUE(bowed()) << "the head looks down";
    m.Do("button left tap");
}

/// The player looks at the defused bomb once it lies still and takes it with E, as a player aims at what
/// he takes: it falls from the charge's place and can slide on before it rests.
void TakeUpTheDroppedBomb(Player& m) {
    auto lying = [&]() -> std::optional<Spot> {
        const nlohmann::json transforms = m.Do("get Transform position");  // kept: the loop reads into it
        for (const auto& t : transforms["instances"])
            if (t["path"] == "/Bomb_Drop(Clone)") return At(t["fields"]["position"]);
        return std::nullopt;
    };
    std::optional<Spot> before, now;
    for (int tries = 0; tries < 100; ++tries) {
        m.Do("wait 0.2");
        now = lying();
        if (now && before && std::hypot(now->x - before->x, now->y - before->y, now->z - before->z) < 0.01)
            break;
        before = now;
    }
    ASSERT_TRUE(now.has_value()) << "no dropped bomb";
    // On its middle: the case is 40 cm by 30, so a body's quarter of a metre would miss it.
    const Spot eye = Eye(m);
    for (int tries = 0; tries < 40 && !AimAt(m, eye, *now, 0, 0.05); ++tries) m.Do("wait 0.1");
    m.Do("key E tap");
}

TEST_F(Play, ModesAMafiosoPlantsABombThatEveryoneSeesAndOnlyTheRightWireDefuses) {
    Server server;
    std::vector<Player*> all;
    // Each on a spot of his own: on the ring of spawn points two can be given one point, and a body a
    // step ahead of the planter stands where he looks down to plant.
    for (int i = 0; i < 3; ++i) all.push_back(&AddPlayer(kQuayNames[i], OnTheQuay(server, "bomb", i)));
    Player& m = MafiaRound(all);
    if (HasFailure()) return;

    // The shop: the bomb's tile, the last of the mafia's offers, and the buy button.
    m.Do("key B tap");
    m.Do("until text Buy");
    m.Do("call InGameShopItem SetThisItem");
    m.Do("until text Plant it with a chosen countdown");
    m.Do("click Buy");
    WaitAny(m, "InGameShopBase", "CreditsReal", 1);
    m.Do("click Close");
    m.Do("wait 0.5");

    // Fifteen seconds more on the countdown, then the charge goes down at the mafioso's feet.
    PlantAtFeet(m);
    if (HasFailure()) return;
    Until({all[0], all[1], all[2]}, "the charge on every peer", [&] {
        return Count(*all[0], "BombController") == 1 && Count(*all[1], "BombController") == 1 &&
               Count(*all[2], "BombController") == 1;
    });
    if (HasFailure()) {
        // What the planter held, where he looked and which page was up, for a charge that never came.
        for (const char* what : {"get WeaponBomb", "get WeaponController currentWeaponName",
                                 "get MouseLock Pitch", "get CurrentMenu"})
            std::printf("%s: %s\n", what, m.Do(what).dump().c_str());
        for (Player* p : all)
            std::printf("%s has %zu charges\n", p->Name().c_str(), Count(*p, "BombController"));
        return;
    }
    // Everyone's map marks it with its time.
    for (Player* p : all) WaitAny(*p, "UI_BombOnMap", "Marked", 1);
    for (Player* p : all) {
        for (int tries = 0; tries < 300 && Fields(*p, "BombController", "myWire").empty(); ++tries)
            p->Do("wait 0.1");
    }
    ASSERT_FALSE(Fields(m, "BombController", "myWire").empty()) << "the charge has its wire";
    const int wire = Fields(m, "BombController", "myWire").front().get<int>();
    for (Player* p : all)
        EXPECT_EQ(Fields(*p, "BombController", "myWire").front().get<int>(), wire) << p->Name();

    // At his feet the look panel gives the charge's countdown, ticking, with the defuse word; it goes
    // when he looks up from it and is back when he looks down again.
    static const std::regex clock(R"(\d+:\d+)");
    auto countdown = [&] {
        const std::string shown = ShownLabel(m, "/PlayerPanel/Name");
        return std::regex_match(shown, clock) ? shown : std::string();
    };
    WaitUntil(m, "named the charge's countdown", [&] { return !countdown().empty(); });
    EXPECT_EQ(ShownLabel(m, "/PlayerPanel/Health"), "Defuse");
    const std::string first = countdown();
    WaitUntil(m, "ticked the countdown", [&] { return !countdown().empty() && countdown() != first; });
    Turn(m, 0, -60);
    WaitUntil(m, "hid the countdown", [&] { return countdown().empty(); });
    EXPECT_NE(ShownLabel(m, "/PlayerPanel/Health"), "Defuse");
    Turn(m, 0, 60);
    WaitUntil(m, "named the countdown again", [&] { return !countdown().empty(); });

    // A click on the charge opens the panel; the right wire leaves the bomb lying there.
    const std::size_t items = Count(m, "ItemDataWeapon");
    m.Do("button left tap");
    m.Do("until text Cut one wire");
    const char* wires[] = {"Red", "Blue", "Yellow"};
    m.Do(std::string("click ") + wires[wire]);
    Until({all[0], all[1], all[2]}, "the charge defused on every peer", [&] {
        return Count(*all[0], "BombController") == 0 && Count(*all[1], "BombController") == 0 &&
               Count(*all[2], "BombController") == 0;
    });
    Until({&m}, "the bomb item", [&] { return Count(m, "ItemDataWeapon") > items; });

    // Taken back with E and planted again, a wrong wire sets it off under the mafioso.
    TakeUpTheDroppedBomb(m);
    if (HasFailure()) return;
    PlantAtFeet(m);
    if (HasFailure()) return;
    Until({&m}, "the second charge", [&] { return Count(m, "BombController") == 1; });
    if (HasFailure()) return;
    m.Do("button left tap");
    m.Do("until text Cut one wire");
    ASSERT_FALSE(Fields(m, "BombController", "myWire").empty()) << "the second charge has its wire";
    const int again = Fields(m, "BombController", "myWire").front().get<int>();
    m.Do(std::string("click ") + wires[(again + 1) % 3]);
    Until({all[0], all[1], all[2]}, "the explosion ending the round",
          [&] { return Field(*all[0], "Gamemode_Mafia", "RoundInProgress") == false; });
    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

/// The lowest health among the bodies as this player sees them.
float LowestHealth(Player& p) {
    float lowest = 1000;
    for (const auto& health : Fields(p, "PlayerHealth", "Health"))
        lowest = std::min(lowest, health.get<float>());
    return lowest;
}

/// Turns the player's view by degrees to the right and down (negative: left and up); the desktop mouse
/// turns 30 degrees for 400 pixels.
void Turn(Player& p, float right, float down) {
    p.Do("look " + std::to_string(static_cast<int>(std::lround(right * 400 / 30))) + " " +
         std::to_string(static_cast<int>(std::lround(down * 400 / 30))));
    p.Do("wait 0.2");
    // The view takes a motion in over the next ten frames: on a loaded machine 0.2 s of game time
    // may hold only two of them, so the turn waits for the frames too.
    const int64_t from = p.Do("stats")["frames"].get<int64_t>();
    for (int tries = 0; tries < 200 && p.Do("stats")["frames"].get<int64_t>() < from + 12; ++tries)
        p.Do("wait 0.05");
}

/// The setup of a player at twice the pace who spawns on the scene at the spot (x, z), with a copy of the
/// content named after `hint`.
Player::Setup StandingAt(Server& server, const std::string& hint, const float (&spot)[2],
                         const std::string& scene) {
    const std::string at = "[" + std::to_string(spot[0]) + ", 0.1, " + std::to_string(spot[1]) + "]";
    return {.server = &server,
            .speed = 2,
            .environment = {{"VANTREL_CONTENT", ContentSpawningAt(hint, at, scene)}}};
}

/// Which of them is the mafioso, which the neighbour he turns 90 degrees to face, and on which side.
struct Neighbours {
    int mafioso, neighbour;
    float side;
};
Neighbours FaceTheNeighbour(Player& m, const std::vector<Player*>& all) {
    const int im = static_cast<int>(std::find(all.begin(), all.end(), &m) - all.begin());
    const int ih = im == 1 ? 0 : 1;
    const float side = kQuayX[ih] > kQuayX[im] ? 1.0f : -1.0f;
    m.Do("wait 1.5");
    m.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    m.Do("wait 0.2");
    Turn(m, 90 * side, 0);
    return {im, ih, side};
}

TEST_F(Play, ModesAHealStationBoughtAndSetDownHealsAnotherPlayer) {
    Server server;
    std::vector<Player*> all;
    for (int i = 0; i < 3; ++i) all.push_back(&AddPlayer(kQuayNames[i], OnTheQuay(server, "station", i)));
    Player& m = MafiaRound(all);
    if (HasFailure()) return;
    // The one beside the mafioso is hurt by him: he turns to face him and fires once.
    const auto [im, ih, side] = FaceTheNeighbour(m, all);
    Player& h = *all[ih];
    for (int shots = 0; shots < 5 && LowestHealth(h) >= 100; ++shots) {
        m.Do("button left tap");
        for (int tries = 0; tries < 20 && LowestHealth(h) >= 100; ++tries) h.Do("wait 0.1");
    }
    const float hurt = LowestHealth(h);
    ASSERT_LT(hurt, 100) << "the shot hit";
    ASSERT_GT(hurt, 0);
    Turn(m, -90 * side, 0);

    // The mafioso buys the station in the role shop, takes it in hand and sets it down with Q.
    m.Do("key B tap");
    m.Do("until text Buy");
    m.Do("call InGameShopBase Select 4");
    m.Do("until text whoever holds E on it is healed");
    m.Do("click Buy");
    WaitAny(m, "InGameShopBase", "CreditsReal", 1);
    m.Do("click Close");
    m.Do("wait 1.5");
    for (int tries = 0; tries < 300 && KeyOfItem(m, "Healstation") == 0; ++tries) m.Do("wait 0.1");
    const int key = KeyOfItem(m, "Healstation");
    ASSERT_GT(key, 0) << "the station is in a slot";
    m.Do("key Alpha" + std::to_string(key) + " tap");
    WaitAny(m, "WeaponController", "currentWeaponName", "Healstation");
    for (int tries = 0; tries < 100 && AnyIs(m, "WeaponController", "WeaponChangeInProgress", true); ++tries)
        m.Do("wait 0.1");
    m.Do("key Q tap");
    Until({all[0], all[1], all[2]}, "the station on every peer", [&] {
        return Count(*all[0], "HealstationController") == 1 && Count(*all[1], "HealstationController") == 1 &&
               Count(*all[2], "HealstationController") == 1;
    });
    EXPECT_EQ(KeyOfItem(m, "Healstation"), 0) << "the slot is empty after the drop";
    m.Do("wait 1.5");  // it falls onto the quay

    // The hurt player turns to it, down and aside, until the heads-up display offers it.
    h.Do("look 2 0");
    h.Do("wait 0.2");
    const float dx = kQuayX[im] - kQuayX[ih];
    Turn(h, static_cast<float>(std::atan2(dx, 0.8) * 180 / M_PI), 40);
    auto offered = [&] { return AnyIs(h, "ShowHitedHealstationInfo", "Active", true); };
    const float steps[][2] = {{0, 0}, {4, 0}, {-8, 0}, {4, 6}, {4, 0}, {-8, 0}, {4, -12}, {4, 0}, {-8, 0}};
    for (const auto& step : steps) {
        if (offered()) break;
        Turn(h, step[0], step[1]);
    }
    ASSERT_TRUE(offered()) << "the station is looked at";
    h.Do("until text %");

    // The drop left the mafioso's trace on it; healing leaves the healed player's, a newer one.
    std::vector<float> traced;
    for (Player* p : all) {
        for (int tries = 0; tries < 100 && !AnyIs(*p, "PlayerDNA", "hasDNA", true); ++tries)
            p->Do("wait 0.1");
        traced.push_back(Field(*p, "PlayerDNA", "DNA_StartTime").get<float>());
    }

    // Holding E heals a point a frame, back to full, and each point costs the station one for all.
    h.Do("key E down");
    for (int tries = 0; tries < 100 && LowestHealth(h) < 100; ++tries) h.Do("wait 0.1");
    h.Do("key E up");
    EXPECT_EQ(LowestHealth(h), 100) << "healed to full";
    const float charge = Field(h, "HealstationController", "HealthPersent").get<float>();
    EXPECT_LE(charge, 100 - (100 - hurt) + 0.5f);
    EXPECT_GE(charge, 0);
    Until({all[0], all[1], all[2]}, "the charge and the health alike on every peer", [&] {
        for (Player* p : all)
            if (Field(*p, "HealstationController", "HealthPersent") != charge || LowestHealth(*p) != 100)
                return false;
        return true;
    });
    for (int i = 0; i < 3; ++i)
        EXPECT_GT(Field(*all[i], "PlayerDNA", "DNA_StartTime").get<float>(), traced[i]) << all[i]->Name();
    // At full health E does nothing more.
    h.Do("key E down");
    h.Do("wait 0.5");
    h.Do("key E up");
    EXPECT_EQ(Field(h, "HealstationController", "HealthPersent").get<float>(), charge);

    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

/// The mafioso fires at the neighbour he faces until the neighbour falls and a corpse lies there on
/// every screen.
void KillTheNeighbour(Player& m, Player& h, const std::vector<Player*>& all) {
    for (int shots = 0; shots < 40 && Count(m, "DeadPlayer_Info") == 0; ++shots) {
        m.Do("button left tap");
        for (int tries = 0; tries < 5 && Count(m, "DeadPlayer_Info") == 0; ++tries) h.Do("wait 0.1");
    }
    for (Player* p : all) WaitCount(*p, "DeadPlayer_Info", 1);
}

/// Where that player's game has the (first) corpse: the root of the object with its panel.
Spot CorpseAt(Player& m) {
    const nlohmann::json infos = m.Do("get DeadPlayer_Info")["instances"];
    if (infos.empty()) {
        ADD_FAILURE() << "no corpse";
        return {};
    }
    const std::string path = infos[0]["path"].get<std::string>();
    const nlohmann::json transforms = m.Do("get Transform position")["instances"];
    for (const auto& t : transforms)
        if (t["path"] == path) return At(t["fields"]["position"]);
    ADD_FAILURE() << "no transform at " << path;
    return {};
}

/// The player, his eye at `eye` (read before the death: the corpse's trace is timed on every peer's
/// clock, which a sanitizer's long frames of reading the whole scene would hold back), looks down at the
/// corpse, wherever the shots threw it, and taps it with E until its panel opens.
void TapTheCorpse(Player& m, const Spot& eye) {
    m.Do("wait 1");
    const Spot corpse = CorpseAt(m);
    if (::testing::Test::HasFailure()) return;
    auto opened = [&] { return AnyIs(m, "UI_DeadPlayerInfo", "MenuActive", true); };
    // Aimed at its middle, a little above the ground it lies on; if the aim is a hair off its edge, a few
    // small steps around it.
    for (int tries = 0; tries < 40 && !AimAt(m, eye, corpse, 0.2); ++tries) m.Do("wait 0.1");
    const float steps[][2] = {{0, 0}, {0, -3}, {0, 6}, {3, -3}, {-6, 0}, {3, 5}};
    for (const auto& step : steps) {
        if (step[0] != 0 || step[1] != 0) Turn(m, step[0], step[1]);
        m.Do("key E tap");
        m.Do("wait 0.3");
        if (opened()) break;
    }
    ASSERT_TRUE(opened()) << "the corpse's panel opened";
}

TEST_F(Play, ModesATappedCorpseIsAnnouncedOnceAndALateJoinerFindsItIdentified) {
    Server server;
    std::vector<Player*> all;
    for (int i = 0; i < 3; ++i) all.push_back(&AddPlayer(kQuayNames[i], OnTheQuay(server, "corpse", i)));
    Player& m = MafiaRound(all);
    if (HasFailure()) return;
    const auto [im, ih, side] = FaceTheNeighbour(m, all);
    const Spot eye = Eye(m);
    KillTheNeighbour(m, *all[ih], all);
    if (HasFailure()) return;
    EXPECT_EQ(Field(m, "Gamemode_Mafia", "RoundInProgress"), true) << "an innocent still lives";

    // He looks down at it and taps it with E: the corpse's panel opens and everyone's chat says whose
    // body it is and what role he had.
    TapTheCorpse(m, eye);
    if (HasFailure()) return;
    for (Player* p : all) {
        p->Do("until text found the body of");
        WaitField(*p, "DeadPlayer_Info", "Body_Identified", true);
    }
    auto lines = [](Player& p) {
        int n = 0;
        for (const std::string& t : p.Texts()) n += t.find("found the body of") != std::string::npos;
        return n;
    };
    // Tapped again once the panel is closed, it says nothing more.
    m.Do("click Close");
    m.Do("wait 1");
    m.Do("key E tap");
    m.Do("wait 1");
    for (Player* p : all) EXPECT_EQ(lines(*p), 1) << p->Name() << ": announced once";
    // Under the cross the identified corpse's panel names the dead player.
    const char* people[] = {"Ann", "Bob", "Cy"};
    auto corpseName = [&] {
        const nlohmann::json reply = m.Do("get Label Text");
        for (const auto& label : reply["instances"])
            if (label["active"] == true && label["path"].get<std::string>().ends_with("/CorpsePanel/Name"))
                return label["fields"]["Text"].get<std::string>();
        return std::string();
    };
    for (int tries = 0; tries < 50 && corpseName() != people[ih]; ++tries) m.Do("wait 0.1");
    EXPECT_EQ(corpseName(), people[ih]) << m.Do("get ShowHitedDeadPlayer").dump();

    // A player who comes in now finds the body already identified, by name.
    Player& late = AddPlayer("D", {.server = &server, .speed = 2});
    IntoLobby(late, "Dee");
    CreateRoom(late, "Mafia", "Harbor", "Docks", "Mafia_Harbor");
    WaitCount(late, "DeadPlayer_Info", 1);
    WaitField(late, "DeadPlayer_Info", "Body_Identified", true);
    EXPECT_EQ(Field(late, "DeadPlayer_Info", "ThisPlayerName"), people[ih]);

    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

/// Seconds of a "m:s" time text, or -1 when the text is not one.
int SecondsOf(const std::string& text) {
    std::smatch m;
    if (!std::regex_match(text, m, std::regex(R"((\d+):(\d+))"))) return -1;
    return std::stoi(m[1]) * 60 + std::stoi(m[2]);
}

TEST_F(Play, ModesTheCorpsePanelsTabsTellTheDeathItsTraceFadesAfterThirtySecondsAndTheLastSideWins) {
    Server server;
    std::vector<Player*> all;
    // The master times the trace and tells the others when it is gone, and each peer's age of it is read
    // on that peer's own clock. Under the sanitizers a frame at double speed can outlast the clock's
    // longest step and hold a peer's clock back by a second over the trace's life, so there they play
    // at the normal speed.
    for (int i = 0; i < 3; ++i) {
        Player::Setup setup = OnTheQuay(server, "tabs", i);
        if (kSanitizedBuild) setup.speed = 1;
        all.push_back(&AddPlayer(kQuayNames[i], setup));
    }
    Player& m = MafiaRound(all);
    if (HasFailure()) return;
    const auto [im, ih, side] = FaceTheNeighbour(m, all);
    const Spot eye = Eye(m);
    KillTheNeighbour(m, *all[ih], all);
    if (HasFailure()) return;
    TapTheCorpse(m, eye);
    if (HasFailure()) return;

    // Each tab, clicked, puts its own text under the row; the first is selected on opening.
    EXPECT_EQ(ShownLabel(m, "/CorpseDetail"), "");
    struct Tab {
        const char* name;
        const char* detail;
    };
    const Tab tabs[] = {{"TabRole", "An innocent"},
                        {"TabTime", "Dead for "},
                        {"TabWeapon", "Killed with this weapon"},
                        {"TabDna", "The killer's trace lasts this long; scan it"},
                        {"TabAvatar", ""}};
    for (const Tab& tab : tabs) {
        m.Do(std::string("click ") + tab.name);
        // A press takes a frame or two, which a slow machine makes longer than any fixed wait.
        std::string detail;
        for (int tries = 0; tries < 30; ++tries) {
            m.Do("wait 0.1");
            detail = ShownLabel(m, "/CorpseDetail");
            if (*tab.detail ? detail.rfind(tab.detail, 0) == 0 : detail.empty()) break;
        }
        if (*tab.detail)
            EXPECT_EQ(detail.rfind(tab.detail, 0), 0u) << tab.name << ": " << detail;
        else
            EXPECT_EQ(detail, "") << tab.name;
    }
    // The tabs' own faces: the role's initial, the time since the death, the trace's time left.
    EXPECT_EQ(ShownLabel(m, "/TabRoleText"), "I");
    const int dead = SecondsOf(ShownLabel(m, "/TabTimeText"));
    const int left = SecondsOf(ShownLabel(m, "/TabDnaText"));
    EXPECT_GE(dead, 0) << ShownLabel(m, "/TabTimeText");
    EXPECT_LT(dead, 20);
    EXPECT_GT(left, 10) << ShownLabel(m, "/TabDnaText");
    EXPECT_LE(left, 30);
    EXPECT_NEAR(dead + left, 30, 1);
    m.Do("click TabTime");
    for (int tries = 0; tries < 30 && ShownLabel(m, "/CorpseDetail").rfind("Dead for ", 0) != 0; ++tries)
        m.Do("wait 0.1");
    EXPECT_EQ(ShownLabel(m, "/CorpseDetail"), "Dead for " + ShownLabel(m, "/TabTimeText"));
    // The neighbour wore no armour and planted no bomb: those tabs are not in the row.
    EXPECT_FALSE(ShownLabelIfAny(m, "/TabArmourText").has_value());
    EXPECT_FALSE(ShownLabelIfAny(m, "/TabWireText").has_value());
    m.Do("click Close");
    m.Do("wait 0.5");

    // The corpse's trace lives 30 s from when the master received it, on the master's clock, whose
    // timed call then removes it on every peer. Each peer's trace is known to have gone after its last
    // poll that still showed it (`seen`) and by the poll that no longer does (`gone`, in `gonePoll`),
    // on that peer's clock. Only the master's clock times the life: another peer's counts its own long
    // frames short, so the others are held to following the master's removal within a few polls.
    std::vector<double> start(3), seen(3), gone(3, -1);
    std::vector<int> gonePoll(3, -1);
    for (int i = 0; i < 3; ++i) {
        start[i] = seen[i] = Field(*all[i], "DeadPlayer_Info", "DNA_StartTime").get<double>();
        EXPECT_NEAR(Field(*all[i], "DeadPlayer_Info", "DNA_DeadTime").get<double>() - start[i], 30, 0.01);
    }
    for (int polls = 0; polls < 500 && std::count(gone.begin(), gone.end(), -1.0) > 0; ++polls) {
        for (int i = 0; i < 3; ++i) {
            if (gone[i] >= 0) continue;
            const double before = all[i]->Do("stats")["time"].get<double>();
            const bool has = Field(*all[i], "DeadPlayer_Info", "hasDNA") == true;
            const double after = all[i]->Do("stats")["time"].get<double>();
            if (has) {
                seen[i] = before;
            } else {
                gone[i] = after;
                gonePoll[i] = polls;
            }
        }
        m.Do("wait 0.2");
    }
    EXPECT_GE(gone[0] - start[0], 29.5) << all[0]->Name() << ", the master";
    for (int i = 0; i < 3; ++i) {
        EXPECT_LE(seen[i] - start[i], 32) << all[i]->Name();
        ASSERT_GE(gonePoll[i], 0) << all[i]->Name() << " kept the trace";
        EXPECT_GE(gonePoll[i], gonePoll[0] - 1) << all[i]->Name() << " lost it before the master removed it";
        EXPECT_LE(gonePoll[i], gonePoll[0] + 10) << all[i]->Name() << " kept it after the master removed it";
    }
    // Opened again now, the panel has no trace tab left; the rest tell the death as before.
    TapTheCorpse(m, eye);
    if (HasFailure()) return;
    EXPECT_FALSE(ShownLabelIfAny(m, "/TabDnaText").has_value());
    EXPECT_GE(SecondsOf(ShownLabel(m, "/TabTimeText")), 30);
    m.Do("click Close");
    m.Do("wait 0.5");

    // The last innocent turns to the mafioso and fires until he falls: the innocents are the last side.
    const int ic = 3 - im - ih;
    Player& c = *all[ic];
    c.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    c.Do("wait 0.2");
    Turn(c, kQuayX[im] > kQuayX[ic] ? 90 : -90, 0);
    for (int shots = 0; shots < 60 && Field(c, "Gamemode_Mafia", "RoundInProgress") == true; ++shots) {
        c.Do("button left tap");
        c.Do("wait 0.2");
    }
    ASSERT_EQ(Field(c, "Gamemode_Mafia", "RoundInProgress"), false) << "the mafioso fell";
    // Everyone sees the innocents' panel in their colour.
    for (Player* p : all)
        WaitUntil(*p, "the innocents' panel",
                  [&] { return ShowsExactly(*p, "/VictoryName", "The innocents win"); });
    // The win is kept in each innocent's save, written as the next round starts; not in the mafioso's.
    for (Player* p : all) WaitField(*p, "Gamemode_Mafia", "RoundInProgress", true);
    auto stat = [](Player& p, const char* name) {
        const nlohmann::json profile = StoredProfile(p.DataDir());
        if (!profile.is_object() || !profile.contains("Stats")) return -1;
        return profile["Stats"].value(name, -1);
    };
    for (int i = 0; i < 3; ++i) {
        Player& p = *all[i];
        const int wins = i == im ? 0 : 1;
        WaitUntil(p, "the saved count", [&] { return stat(p, "InnocentVictoryCount") == wins; });
        EXPECT_EQ(stat(p, "TraitorVictoryCount"), 0) << p.Name();
    }

    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

/// Plants a charge at the player's feet, waits for its wire on the planter's peer, cuts that wire and
/// takes the bomb back with E; the wire it had.
int PlantAndDefuse(Player& m) {
    PlantAtFeet(m);
    if (::testing::Test::HasFailure()) return -1;
    // The charge draws its wire as it starts, when it also goes on the planter's map.
    WaitAny(m, "UI_BombOnMap", "Marked", 1);
    if (Fields(m, "BombController", "myWire").empty()) {
        ADD_FAILURE() << "the charge has its wire";
        return -1;
    }
    const int wire = Fields(m, "BombController", "myWire").front().get<int>();
    const std::size_t items = Count(m, "ItemDataWeapon");
    m.Do("button left tap");
    m.Do("until text Cut one wire");
    const char* wires[] = {"Red", "Blue", "Yellow"};
    m.Do(std::string("click ") + wires[wire]);
    Until({&m}, "the charge defused", [&] { return Count(m, "BombController") == 0; });
    WaitAny(m, "UI_BombOnMap", "Marked", 0);
    Until({&m}, "the bomb item", [&] { return Count(m, "ItemDataWeapon") > items; });
    m.Do("key E tap");
    for (int tries = 0; tries < 100 && KeyOfItem(m, "Bomb") == 0; ++tries) m.Do("wait 0.1");
    return wire;
}

TEST_F(Play, ModesAMafiososCorpseTellsOfHisArmourAndTheWireOfHisLastCharge) {
    Server server;
    // Three stand at the corners of a triangle on the quay, a pace and a half from each other, all
    // facing the water; the room pauses long enough between rounds to look the bodies over.
    const float spots[][2] = {{-0.75f, 0}, {0.75f, 0}, {0, -1.3f}};
    std::vector<Player*> all;
    for (int i = 0; i < 3; ++i) {
        const std::string at =
            "[" + std::to_string(spots[i][0]) + ", 0.1, " + std::to_string(spots[i][1]) + "]";
        const std::string content =
            ContentSpawningAt(std::string("armour-") + kQuayNames[i], at, "Mafia_Harbor");
        EditFile(content + "/session/Gamemode_Mafia.yaml", [](std::string& yaml) {
            const std::string after = "    RoundPrepareTime: 20\n";
            yaml.insert(yaml.find(after) + after.size(), "    TimeBeforeNextRound: 40\n");
        });
        all.push_back(&AddPlayer(
            kQuayNames[i], {.server = &server, .speed = 2, .environment = {{"VANTREL_CONTENT", content}}}));
    }
    Player& m = MafiaRound(all);
    if (HasFailure()) return;
    const int im = static_cast<int>(std::find(all.begin(), all.end(), &m) - all.begin());

    // The mafioso spends his two credits on armour and a bomb.
    m.Do("key B tap");
    m.Do("until text Buy");
    m.Do("call InGameShopBase Select 1");
    m.Do("until text Takes less damage; your corpse shows it");
    m.Do("click Buy");
    WaitAny(m, "InGameShopBase", "CreditsReal", 1);
    // The bought armour's offer hid the buy button; the bomb's shows it again.
    m.Do("call InGameShopBase Select 5");
    m.Do("until text Plant it with a chosen countdown");
    m.Do("until text Buy");
    m.Do("click Buy");
    WaitAny(m, "InGameShopBase", "CreditsReal", 0);
    m.Do("click Close");
    m.Do("wait 0.5");
    // He plants a charge and defuses it, twice: his corpse will tell the last charge's wire.
    PlantAndDefuse(m);
    if (HasFailure()) return;
    const int last = PlantAndDefuse(m);
    if (HasFailure()) return;

    // An innocent turns on him and fires until he falls: the innocents are the last side.
    const int is = im == 0 ? 1 : 0;
    Player& s = *all[is];
    s.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    s.Do("wait 0.2");
    Turn(
        s,
        static_cast<float>(std::atan2(spots[im][0] - spots[is][0], spots[im][1] - spots[is][1]) * 180 / M_PI),
        0);
    const Spot eye = Eye(s);
    for (int shots = 0; shots < 80 && Field(s, "Gamemode_Mafia", "RoundInProgress") == true; ++shots) {
        s.Do("button left tap");
        s.Do("wait 0.2");
    }
    ASSERT_EQ(Field(s, "Gamemode_Mafia", "RoundInProgress"), false) << "the mafioso fell";
    for (Player* p : all) WaitCount(*p, "DeadPlayer_Info", 1);

    // Before the next round the innocent taps the corpse: besides its death, its row has the armour
    // tab and the wire tab, each with the time since the death on it.
    TapTheCorpse(s, eye);
    if (HasFailure()) return;
    for (Player* p : all) p->Do("until text found the body of");
    EXPECT_EQ(ShownLabel(s, "/TabRoleText"), "M");
    const std::string age = ShownLabel(s, "/TabTimeText");
    EXPECT_GE(SecondsOf(age), 0) << age;
    EXPECT_EQ(ShownLabel(s, "/TabArmourText"), age);
    EXPECT_EQ(ShownLabel(s, "/TabWireText"), age);
    // A tab's press lands on the frame after the click; a slow frame may pass before the detail is
    // written, so each tab is given a few.
    const auto detailOf = [&](const std::string& tab, const std::string& expected) {
        s.Do("click " + tab);
        for (int tries = 0; tries < 30 && ShownLabel(s, "/CorpseDetail") != expected; ++tries)
            s.Do("wait 0.1");
        return ShownLabel(s, "/CorpseDetail");
    };
    EXPECT_EQ(detailOf("TabRole", "A member of the mafia"), "A member of the mafia");
    EXPECT_EQ(detailOf("TabArmour", "Wore armour"), "Wore armour");
    // Of the three wire texts, the wire tab gives the one of his last charge.
    const char* colours[] = {"red", "blue", "yellow"};
    const std::string wire = std::string("Planted a bomb: the ") + colours[last] + " wire defuses it";
    EXPECT_EQ(detailOf("TabWire", wire), wire);

    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

TEST_F(Play, ModesTheDetectivesScannerReadsACorpseAndMarksItsKiller) {
    Server server;
    std::vector<Player*> all;
    for (int i = 0; i < 4; ++i) {
        Player::Setup setup = OnTheQuay(server, "scanner", i);
        // The master may redraw many times below; the map stays for all of them.
        if (i == 0) {
            const std::string mode = setup.environment[0].second + "/session/Gamemode_Mafia.yaml";
            std::ifstream in(mode);
            std::stringstream text;
            text << in.rdbuf();
            in.close();
            const std::string yaml =
                std::regex_replace(text.str(), std::regex("RoundsOnMap: \\d+"), "RoundsOnMap: 40");
            ASSERT_NE(yaml, text.str());
            std::ofstream(mode, std::ios::trunc) << yaml;
        }
        all.push_back(&AddPlayer(kQuayNames[i], setup));
    }
    MafiaRound(all);
    if (HasFailure()) return;
    // The fourth came in after the draw; the master cuts the round short so that the next is drawn
    // among four, with a detective too. Only the mafia can hurt an innocent: the mafioso's victim is a
    // neighbour on the detective's side of him, so that the detective looks past the corpse at the
    // killer where he stood; the master redraws while there is none. (A killer who had to step off the
    // line would end up wherever the walk took him, at the edge of the view or beside it.)
    auto side = [](int from, int to) { return kQuayX[to] > kQuayX[from] ? 1.0f : -1.0f; };
    int id = -1, im = -1, iv = -1;
    for (int draws = 0; draws < 30 && iv < 0; ++draws) {
        all[0]->Do("call Gamemode_Mafia EndRound");
        WaitField(*all[0], "Gamemode_Mafia", "RoundInProgress", false);
        for (Player* p : all) WaitField(*p, "Gamemode_Mafia", "RoundInProgress", true);
        // No one is hurt during the preparation.
        WaitField(*all[0], "Gamemode_Mafia", "RoundPrepareEnded", false);
        WaitField(*all[0], "Gamemode_Mafia", "RoundPrepareEnded", true);
        std::vector<int> shops;
        WaitUntil(*all[0], "two shops", [&] {
            shops.clear();
            for (int i = 0; i < 4; ++i)
                if (AnyIs(*all[i], "InGameShopBase", "ActiveForMyRole", true)) shops.push_back(i);
            return shops.size() == 2;
        });
        if (HasFailure()) return;
        // The detective's shop has fewer offers than the mafia's.
        const std::size_t tiles[] = {Count(*all[shops[0]], "InGameShopItem"),
                                     Count(*all[shops[1]], "InGameShopItem")};
        ASSERT_NE(tiles[0], tiles[1]);
        id = tiles[0] < tiles[1] ? shops[0] : shops[1];
        im = tiles[0] < tiles[1] ? shops[1] : shops[0];
        for (int v : {im - 1, im + 1})
            if (v >= 0 && v < 4 && v != id && side(id, v) == side(v, im)) iv = v;
    }
    ASSERT_GE(iv, 0) << "a draw with a victim between the mafioso and the detective";
    const int is = im;
    Player& d = *all[id];
    // The detective buys the scanner, his third offer.
    d.Do("key B tap");
    d.Do("until text Buy");
    d.Do("call InGameShopBase Select 2");
    d.Do("until text Reads the trace on a corpse");
    d.Do("click Buy");
    WaitAny(d, "InGameShopBase", "CreditsReal", 1);
    d.Do("click Close");
    Player& s = *all[is];
    s.Do("wait 1.5");
    s.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    s.Do("wait 0.2");
    Turn(s, 90 * side(is, iv), 0);
    KillTheNeighbour(s, *all[iv], all);
    if (HasFailure()) return;
    // An innocent who still stands between the detective and the corpse steps back off the line.
    for (int b = 0; b < 4; ++b) {
        if (b == iv || b == id) continue;
        if ((kQuayX[b] - kQuayX[id]) * (kQuayX[b] - kQuayX[iv]) >= 0) continue;
        all[b]->Do("key S down");
        all[b]->Do("wait 0.8");
        all[b]->Do("key S up");
    }

    // The detective takes the scanner, turns to the corpse, looks down at it and scans it.
    for (int tries = 0; tries < 300 && KeyOfItem(d, "DNA_Scanner") == 0; ++tries) d.Do("wait 0.1");
    const int key = KeyOfItem(d, "DNA_Scanner");
    ASSERT_GT(key, 0) << "the scanner is in a slot";
    d.Do("key Alpha" + std::to_string(key) + " tap");
    WaitAny(d, "WeaponController", "currentWeaponName", "DNA_Scanner");
    for (int tries = 0; tries < 100 && AnyIs(d, "WeaponController", "WeaponChangeInProgress", true); ++tries)
        d.Do("wait 0.1");
    d.Do("wait 1");
    d.Do("look 2 0");
    d.Do("wait 0.2");
    Turn(d, 90 * side(id, iv), 0);
    auto following = [&] { return AnyIs(d, "WeaponDNAWorker", "hasDNA", true); };
    EXPECT_FALSE(following());
    const float down = static_cast<float>(std::atan2(1.5, std::abs(kQuayX[iv] - kQuayX[id])) * 180 / M_PI);
    float pitch = down, yaw = 0;
    Turn(d, 0, down);
    const float steps[][2] = {{0, 0}, {0, 5}, {0, -10}, {4, 5}, {-8, 0}, {4, 10}, {0, -20}};
    for (const auto& step : steps) {
        if (step[0] != 0 || step[1] != 0) Turn(d, step[0], step[1]);
        yaw += step[0];
        pitch += step[1];
        d.Do("button left tap");
        d.Do("wait 0.4");
        if (following()) break;
    }
    ASSERT_TRUE(following()) << "the scan read the corpse's trace";

    // Looking up along the quay the detective sees the marker over the shooter, and it follows the
    // view: a turn to the right moves it left; turned round, it is gone.
    // A click on a corpse this near also opens its panel, which holds the look until it is closed.
    if (AnyIs(d, "UI_DeadPlayerInfo", "MenuActive", true)) d.Do("click Close");
    d.Do("wait 1.5");
    d.Do("look 2 0");
    d.Do("wait 0.2");
    Turn(d, -yaw, -pitch);
    auto marker = [&]() -> std::optional<float> {
        const nlohmann::json reply = d.Do("get RectTransform Position");
        for (const auto& r : reply["instances"]) {
            const std::string path = r["path"].get<std::string>();
            if (r["active"] == true && path.find("/DnaRadar/") != std::string::npos &&
                !path.ends_with("Text"))
                return r["fields"]["Position"][0].get<float>();
        }
        return std::nullopt;
    };
    WaitUntil(d, "the marker", [&] { return marker().has_value(); });
    if (HasFailure()) return;
    EXPECT_EQ(ShownLabel(d, "/DnaMarkerText"), "DNA");
    const float ahead = *marker();
    Turn(d, 20, 0);
    d.Do("wait 0.3");
    ASSERT_TRUE(marker().has_value());
    EXPECT_LT(*marker(), ahead - 20) << "turned right, the marker moves left";
    Turn(d, 160, 0);
    d.Do("wait 0.3");
    EXPECT_FALSE(marker().has_value()) << "behind the detective the marker is hidden";

    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

/// Opens the chat with Return, types the line and sends it with Return, as a player does.
void Say(Player& p, const std::string& line) {
    p.Do("key Return tap");
    p.Do("wait 0.2");
    p.Do("type " + line);
    p.Do("wait 0.1");
    p.Do("key Return tap");
    p.Do("wait 0.2");
}

TEST_F(Play, ModesASurferRidesTheWavesDownAndOnlyAVoteEndsTheMap) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Surf", "Waves", "Surfing", "Surf_Waves");
    WaitField(a, "SurfGamemode", "RoundInProgress", true);
    WaitCount(a, "PlayerGameModeController", 1);
    a.Do("wait 1");
    // Forward from the launch tower: down the waves, across the crests, onto the beach's finish.
    a.Do("key W down");
    WaitField(a, "Surf_ShowVictory", "LastShowLines", 2);
    a.Do("key W up");
    EXPECT_EQ(Field(a, "SurfGamemode", "RoundInProgress"), true) << "a finish does not end the round";
    // No clock ends a surf round: "/rtv" opens the vote at once, and the room moves on.
    const int loads = a.Do("stats")["sceneLoads"].get<int>();
    Say(a, "/rtv");
    a.Do("until text Vote for the next map");
    for (int tries = 0; tries < 600 && a.Do("stats")["sceneLoads"].get<int>() == loads; ++tries)
        a.Do("wait 0.1");
    EXPECT_GT(a.Do("stats")["sceneLoads"].get<int>(), loads);
    a.Do("until scene Surf_Waves");
    WaitField(a, "SurfGamemode", "RoundInProgress", true);
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
}

/// How many bodies, as this player sees them, have the inventory slot filled.
int BodiesWithSlot(Player& p, std::size_t slot) {
    int filled = 0;
    for (const auto& slots : Fields(p, "InventoryMilitary", "_Items"))
        filled += slots.size() > slot && !slots[slot].value("Empty", true);
    return filled;
}

/// Replaces every line of the map in a content copy that matches the pattern by the given lines, put
/// where the first one stood.
void RewriteMap(const std::string& folder, const std::string& scene, const std::string& pattern,
                const std::string& lines) {
    const std::string map = folder + "/maps/" + scene + ".yaml";
    std::ifstream in(map);
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    const std::string yaml = text.str();
    const std::regex line("( *)" + pattern + ".*\n");
    std::string out;
    bool first = true;
    std::smatch m;
    auto from = yaml.cbegin();
    while (std::regex_search(from, yaml.cend(), m, line)) {
        out.append(from, m[0].first);
        if (first) {
            std::istringstream each(lines);
            for (std::string one; std::getline(each, one);) out += m[1].str() + one + "\n";
        }
        first = false;
        from = m[0].second;
    }
    out.append(from, yaml.cend());
    std::ofstream(map, std::ios::trunc) << out;
}

/// Whether a shown label whose path ends with the suffix reads the text.
bool ShowsExactly(Player& p, const std::string& suffix, const std::string& text) {
    const nlohmann::json reply = p.Do("get Label Text");
    for (const auto& label : reply["instances"])
        if (label["active"] == true && label["path"].get<std::string>().ends_with(suffix) &&
            label["fields"]["Text"] == text)
            return true;
    return false;
}

/// Each player's disguise, name and colour (empty while either is), by player id, as this player sees them.
std::map<uint64_t, std::string> Disguises(Player& p) {
    std::map<uint64_t, std::string> out;
    const auto ids = Fields(p, "PlayerOnServer_Murder", "PlayerID");
    const auto names = Fields(p, "PlayerOnServer_Murder", "playerGamemodeName");
    const auto colours = Fields(p, "PlayerOnServer_Murder", "playerGamemodeColor");
    for (std::size_t i = 0; i < ids.size() && i < names.size() && i < colours.size(); ++i) {
        const std::string name = names[i].get<std::string>(), colour = colours[i].get<std::string>();
        out[ids[i].get<uint64_t>()] = name.empty() || colour.empty() ? std::string() : name + " in " + colour;
    }
    return out;
}

// Three stand apart on the lawn south of the house. The murderer takes his blade, walks up to a
// bystander and strikes him down: his body falls on every screen and a corpse lies where he stood, and
// with the other bystander alive the round goes on.
TEST_F(Play, ModesTheMurdererStrikesABystanderDownAndTheRoundGoesOn) {
    Server server;
    const float spots[][2] = {{-24, -26}, {-20, -26}, {-16, -26}};
    const char* names[] = {"A", "B", "C"};
    const char* people[] = {"Ann", "Bob", "Cy"};
    std::vector<Player*> all;
    for (int i = 0; i < 3; ++i)
        all.push_back(&AddPlayer(
            names[i], StandingAt(server, std::string("knife-") + names[i], spots[i], "Murder_Manor")));
    for (int i = 0; i < 3; ++i) {
        IntoLobby(*all[i], people[i]);
        CreateRoom(*all[i], "Murder", "Manor", "Manor", "Murder_Manor");
    }
    for (Player* p : all) {
        WaitField(*p, "Gamemode_Murder", "RoundInProgress", true);
        WaitCount(*p, "PlayerGameModeController", 3);
    }
    // The murderer is the one whose own body has a blade in the melee slot: his loadout's.
    int im = -1;
    std::string blade;
    Until({all[0], all[1], all[2]}, "the murderer's blade", [&] {
        for (int i = 0; i < 3; ++i) {
            const nlohmann::json slots = OwnAt(*all[i], "InventoryMilitary", "/Body")["_Items"];
            if (slots.is_array() && slots.size() > 3 && slots[3].value("Empty", true) == false) {
                im = i;
                blade = slots[3].value("Name", "");
            }
        }
        return im >= 0;
    });
    if (HasFailure()) return;
    Player& m = *all[im];
    // The bystander beside him: the third never stands between them.
    const int victim = im == 1 ? 0 : 1, other = 3 - im - victim;
    const auto holds = [&] {
        const nlohmann::json held = OwnAt(m, "WeaponController", "/Body");
        return held.value("WeaponChangeInProgress", true) ? std::string()
                                                          : held.value("currentWeaponName", "");
    };
    for (const char* key : {"Alpha1", "Alpha2", "Alpha3", "Alpha4"}) {
        if (holds() == blade) break;
        m.Do(std::string("key ") + key + " tap");
        for (int tries = 0; tries < 30 && holds().empty(); ++tries) m.Do("wait 0.1");
        m.Do("wait 0.3");
    }
    ASSERT_EQ(holds(), blade) << "the murderer took his blade";
    m.Do("wait 1");
    m.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    m.Do("wait 0.2");

    ASSERT_TRUE(WalkUpTo(m, Eye(*all[victim]), -0.4, 1.4)) << "the murderer never reached " << people[victim];
    // Under his crosshair the bystander shows his disguise, never his name.
    for (int tries = 0; tries < 50 && ShownLabel(m, "/DisguiseName").empty(); ++tries) {
        AimAt(m, Eye(*all[victim]), -0.4);
        m.Do("wait 0.1");
    }
    EXPECT_FALSE(ShownLabel(m, "/DisguiseName").empty()) << "no disguise under the crosshair";
    EXPECT_EQ(ShownLabel(m, "/PlayerPanel/Name"), "") << "the plain panel gave the bystander's name away";
    StrikeDown(m, *all[victim], [&] { return OwnHealth(*all[victim]) <= 0; });
    Until({&m, all[victim]}, std::string(people[victim]) + "'s death",
          [&] { return OwnHealth(*all[victim]) <= 0; });
    for (Player* p : all) {
        WaitUntil(*p, "saw two bodies left", [&] { return Count(*p, "PlayerHealth") == 2; });
        WaitUntil(*p, "saw the corpse", [&] { return Count(*p, "DeadBodyHealth") == 1; });
    }
    EXPECT_GT(OwnHealth(*all[other]), 0) << people[other] << " was not struck";
    EXPECT_EQ(Field(m, "Gamemode_Murder", "RoundInProgress"), true) << "a bystander lives";
    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

TEST_F(Play, ModesMurderCluesAreTakenAndReplacedAndTheThirdGivesTheGun) {
    Server server;
    // Ann, who opens the room, stands in the garden facing an arc of six clue points a little over two
    // paces away: five get a clue, and a taken one is replaced on the sixth or on its own point.
    const std::string garden = ContentSpawningAt("clues-a", "[-22, 0.1, -24]", "Murder_Manor");
    std::string row;
    for (int i = 0; i < 6; ++i) {
        const double angle = (-50 + 20 * i) * M_PI / 180;
        row += "- {name: CluePoint" + std::to_string(i + 1) + ", tag: Clue, position: [" +
               std::to_string(-22 + 2.2 * std::sin(angle)) + ", 0.1, " +
               std::to_string(-24 + 2.2 * std::cos(angle)) + "], rotation: [0, 0, 0]}\n";
    }
    RewriteMap(garden, "Murder_Manor", R"(- \{name: CluePoint\d+, tag: Clue)", row);
    std::vector<Player*> all;
    all.push_back(
        &AddPlayer("A", {.server = &server, .speed = 2, .environment = {{"VANTREL_CONTENT", garden}}}));
    for (const char* name : {"B", "C"}) all.push_back(&AddPlayer(name, {.server = &server, .speed = 2}));
    const char* names[] = {"Ann", "Bob", "Cy", "Dee"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        IntoLobby(*all[i], names[i]);
        CreateRoom(*all[i], "Murder", "Manor", "Manor", "Murder_Manor");
    }
    for (Player* p : all) {
        WaitField(*p, "Gamemode_Murder", "RoundInProgress", true);
        WaitCount(*p, "PlayerGameModeController", 3);
        WaitCount(*p, "ClueController", 5);
    }
    Player& a = *all[0];
    // One of the three is the murderer, and only his body has the knife in its slot; nobody has a gun.
    for (Player* p : all) {
        for (int tries = 0; tries < 300 && !AnyIs(*p, "PlayerOnServer_Murder", "teamID", 1); ++tries)
            p->Do("wait 0.1");
        for (int tries = 0; tries < 100 && BodiesWithSlot(*p, 3) == 0; ++tries) p->Do("wait 0.1");
        EXPECT_EQ(BodiesWithSlot(*p, 3), 1) << p->Name() << ": the murderer alone holds the knife";
        EXPECT_EQ(BodiesWithSlot(*p, 1), 0) << p->Name() << ": no gun yet";
    }
    const auto disguises = Disguises(a);
    EXPECT_EQ(disguises.size(), 3u);
    for (Player* p : all) EXPECT_EQ(Disguises(*p), disguises) << p->Name() << ": the same disguises";

    // Ann looks down at the arc and sweeps along it, pressing E at every step.
    a.Do("wait 1.5");
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.2");
    Turn(a, -60, 36);
    int taken = 0;
    bool cluePanel = false;
    const bool bystander = Shows(a, "Bystander");
    for (int sweep = 0; sweep < 6 && taken < 3; ++sweep) {
        for (int step = 0; step < 30 && taken < 3; ++step) {
            Turn(a, sweep % 2 == 0 ? 4 : -4, 0);
            // A bystander's weapon panel names the clue under the cross.
            cluePanel = cluePanel || ShowsExactly(a, "/WeaponPanel/Name", "Clue");
            // E on nothing does nothing; on a clue it counts it at once.
            a.Do("key E tap");
            a.Do("wait 0.2");
            const int want = taken + 1;
            if (want == 3 ? AnyIs(a, "MurderClueController", "MagnumGeted", true)
                          : AnyIs(a, "MurderClueController", "ClueCount", want)) {
                ++taken;
                // The taken clue is gone for everyone and another lies in the row: still five.
                Until({all[0], all[1], all[2]}, "the clue replaced on every peer", [&] {
                    for (Player* p : all)
                        if (Count(*p, "ClueController") != 5 ||
                            AnyIs(*p, "ClueController", "alreadyTaken", true))
                            return false;
                    return true;
                });
                if (want < 3) a.Do("until text Clues: " + std::to_string(want) + " of 3");
            }
        }
    }
    ASSERT_EQ(taken, 3) << "three clues taken";
    if (bystander) {
        EXPECT_TRUE(cluePanel) << "the clue's panel showed";
    }
    // The third gives the gun.
    a.Do("until text Clues: 3 of 3");
    for (int tries = 0; tries < 50 && BodiesWithSlot(a, 1) == 0; ++tries) a.Do("wait 0.1");
    EXPECT_EQ(BodiesWithSlot(a, 1), 1) << "the gun is in Ann's slot";

    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

/// The player's own body's field (the body whose input is this player's), or null without a body.
nlohmann::json OwnBody(Player& p, const std::string& field) {
    const nlohmann::json health = p.Do("get PlayerHealth")["instances"];
    const nlohmann::json mobile = p.Do("get Mobile")["instances"];
    for (std::size_t i = 0; i < health.size() && i < mobile.size(); ++i)
        if (mobile[i]["fields"].value("Mine", false)) return health[i]["fields"][field];
    return nullptr;
}

TEST_F(Play, ModesAHumanKilledByTheZombieRisesAsAZombieAndTheLastHumansDeathEndsTheRound) {
    Server server;
    // Three stand at the corners of a triangle on the town's square, all facing north.
    const float spots[][2] = {{0, 16}, {-4, 22}, {4, 22}};
    std::vector<Player*> all;
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i)
        all.push_back(&AddPlayer(
            names[i], StandingAt(server, std::string("horde-") + names[i], spots[i], "Zombie_Town")));
    const char* people[] = {"Ann", "Bob", "Cy"};
    for (int i = 0; i < 3; ++i) {
        IntoLobby(*all[i], people[i]);
        CreateRoom(*all[i], "Zombies", "Town", "Horde", "Zombie_Town");
    }
    // The first two may have begun a round without the third: the master starts one for all three.
    WaitField(*all[0], "Gamemode_ZombieMode", "RoundInProgress", true);
    all[0]->Do("call Gamemode_ZombieMode EndRound");
    WaitField(*all[0], "Gamemode_ZombieMode", "RoundInProgress", false);
    for (Player* p : all) {
        WaitField(*p, "Gamemode_ZombieMode", "RoundInProgress", true);
        WaitCount(*p, "PlayerGameModeController", 3);
    }
    // After the preparation one is drawn; his body falls and a zombie's rises where he stood.
    WaitField(*all[0], "Gamemode_ZombieMode", "RoundPrepareEnded", true);
    int iz = -1;
    Until({all[0], all[1], all[2]}, "a risen zombie", [&] {
        for (int i = 0; i < 3; ++i)
            if (OwnBody(*all[i], "MaxHealth") == 200) iz = i;
        return iz >= 0;
    });
    if (HasFailure()) return;
    Player& z = *all[iz];
    std::vector<int> humans;
    for (int i = 0; i < 3; ++i)
        if (i != iz) humans.push_back(i);
    auto zombies = [&](Player& p) {
        const auto teams = Fields(p, "PlayerOnServer_ZombieMode", "teamID");
        return std::count(teams.begin(), teams.end(), nlohmann::json(1));
    };
    // A zombie has a zombie's figure, on every screen, and the crowbar alone.
    const auto figures = [](Player& p) {
        int zombie = 0;
        for (const auto& model : Fields(p, "ModelController", "LastModel"))
            zombie += model.is_object() && model.value("SaveName", "") == "Zombie";
        return zombie;
    };
    for (Player* p : all) {
        for (int tries = 0; tries < 100 && figures(*p) != 1; ++tries) p->Do("wait 0.1");
        EXPECT_EQ(figures(*p), 1) << p->Name() << ": " << p->Do("get ModelController LastModel").dump();
    }
    const auto holds = [&](Player& p) {
        const nlohmann::json held = OwnAt(p, "WeaponController", "/Body");
        return held.value("WeaponChangeInProgress", true) ? std::string()
                                                          : held.value("currentWeaponName", "");
    };
    for (int tries = 0; tries < 100 && holds(z).empty(); ++tries) z.Do("wait 0.1");
    EXPECT_EQ(holds(z), "Crowbar");
    const nlohmann::json slots = OwnAt(z, "InventoryMilitary", "/Body")["_Items"];
    int filled = 0;
    for (const auto& slot : slots) filled += slot["Empty"] == false;
    EXPECT_EQ(filled, 1) << slots.dump();
    for (const std::string& text : z.Texts())
        EXPECT_FALSE(std::regex_match(text, std::regex(R"(\d+/\d+)")))
            << text << ": a zombie has no rounds to count";
    z.Do("wait 1");
    z.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    z.Do("wait 0.2");

    // The zombie walks up to a human and strikes until he falls.
    auto strikeDown = [&](int human, int zombiesAfter) {
        StrikeDown(z, *all[human], [&] { return zombies(z) >= zombiesAfter; });
        Until({&z, all[human]}, std::string(people[human]) + "'s death",
              [&] { return zombies(z) == zombiesAfter; });
    };

    // The first human falls: he joins the zombies, the round goes on, and a few seconds later he rises
    // with a zombie's body.
    strikeDown(humans[0], 2);
    for (Player* p : all) {
        for (int tries = 0; tries < 100 && zombies(*p) != 2; ++tries) p->Do("wait 0.1");
        EXPECT_EQ(zombies(*p), 2) << p->Name();
        EXPECT_EQ(Field(*p, "Gamemode_ZombieMode", "RoundInProgress"), true)
            << p->Name() << ": a human lives";
    }
    Player& first = *all[humans[0]];
    Until({all[0], all[1], all[2]}, "the first human risen as a zombie",
          [&] { return OwnBody(first, "MaxHealth") == 200; });

    // The last human's death ends the round, won by the zombies, and the next round starts with
    // everyone human again.
    strikeDown(humans[1], 3);
    if (HasFailure())
        for (Player* p : all)
            ADD_FAILURE() << p->Name() << (p == &z ? " (zombie)" : "") << ": "
                          << p->Do("get PlayerHealth Health").dump() << " "
                          << p->Do("get PlayerOnServer_ZombieMode teamID").dump() << " "
                          << p->Do("texts").dump();
    for (Player* p : all) {
        for (int tries = 0; tries < 150 && Field(*p, "Gamemode_ZombieMode", "RoundInProgress") == true;
             ++tries)
            p->Do("wait 0.1");
        EXPECT_EQ(Field(*p, "Gamemode_ZombieMode", "RoundInProgress"), false)
            << p->Name() << ": no human is left";
    }
    for (Player* p : all) {
        WaitField(*p, "Gamemode_ZombieMode", "RoundInProgress", true);
        for (int tries = 0; tries < 100 && zombies(*p) != 0; ++tries) p->Do("wait 0.1");
        EXPECT_EQ(zombies(*p), 0) << p->Name() << ": the next round starts all human";
    }

    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
