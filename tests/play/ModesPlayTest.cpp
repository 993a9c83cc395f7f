#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "base/Math.h"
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

TEST_F(Play, ModesABunnyHopperFinishesTheCourseAndTheClockEndsTheRound) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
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
    WaitField(a, "Bhop_ShowVictory", "LastShowLines", 2);
    a.Do("key W up");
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
    const char* names[] = {"Ann", "Bob", "Cy"};
    for (int i = 0; i < 3; ++i) {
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
    for (Player* p : all) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

TEST_F(Play, ModesMafiaDrawsOneMafiosoAndHoldsTheRoundThroughThePreparation) {
    Server server;
    std::vector<Player*> all;
    for (const char* name : {"A", "B", "C"}) all.push_back(&AddPlayer(name, {.server = &server, .speed = 2}));
    const char* names[] = {"Ann", "Bob", "Cy"};
    for (int i = 0; i < 3; ++i) {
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

/// Takes the three players into a mafia round past its preparation; returns the mafioso, the one with a
/// shop.
Player& MafiaRound(const std::vector<Player*>& all) {
    const char* names[] = {"Ann", "Bob", "Cy"};
    for (int i = 0; i < 3; ++i) {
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
    m.Do("key Alpha" + std::to_string(key) + " tap");
    WaitAny(m, "WeaponController", "currentWeaponName", "Bomb");
    for (int tries = 0; tries < 100 && AnyIs(m, "WeaponController", "WeaponChangeInProgress", true); ++tries)
        m.Do("wait 0.1");
    m.Do("until text 1:0");
    // The look stays locked for a second after a menu closes.
    m.Do("wait 1.5");
    m.Do("look 2 0");  // the first motion after the capture is dropped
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

TEST_F(Play, ModesAMafiosoPlantsABombThatEveryoneSeesAndOnlyTheRightWireDefuses) {
    Server server;
    std::vector<Player*> all;
    for (const char* name : {"A", "B", "C"}) all.push_back(&AddPlayer(name, {.server = &server, .speed = 2}));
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
    // Everyone's map marks it with its time.
    for (Player* p : all) WaitAny(*p, "UI_BombOnMap", "Marked", 1);
    for (Player* p : all) {
        for (int tries = 0; tries < 300 && Fields(*p, "BombController", "myWire").empty(); ++tries)
            p->Do("wait 0.1");
    }
    const int wire = Fields(m, "BombController", "myWire").front().get<int>();
    for (Player* p : all)
        EXPECT_EQ(Fields(*p, "BombController", "myWire").front().get<int>(), wire) << p->Name();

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
    m.Do("key E tap");
    PlantAtFeet(m);
    if (HasFailure()) return;
    Until({&m}, "the second charge", [&] { return Count(m, "BombController") == 1; });
    m.Do("button left tap");
    m.Do("until text Cut one wire");
    const int again = Fields(m, "BombController", "myWire").front().get<int>();
    m.Do(std::string("click ") + wires[(again + 1) % 3]);
    Until({all[0], all[1], all[2]}, "the explosion ending the round",
          [&] { return Field(*all[0], "Gamemode_Mafia", "RoundInProgress") == false; });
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

}  // namespace
}  // namespace vantrel::play
