#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game's content starting in the practice yard, where the network probe spawns bodies.
std::string PracticeContent() {
    const std::string folder = FreshFolder("player-content");
    std::filesystem::copy(
        std::getenv("VANTREL_CONTENT"), folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder + "/app/App.yaml")
        << "asset: AppSettings\nFirstScene: PlayerPractice\nTargetFrameRate: 60\n";
    return folder;
}

/// The fields of the instance of CLASS whose object path ends with `path`.
nlohmann::json Fields(Player& p, const std::string& cls, const std::string& path) {
    const nlohmann::json reply = p.Do("get " + cls);
    for (const auto& instance : reply["instances"]) {
        const std::string at = instance["path"];
        if (at.size() >= path.size() && at.compare(at.size() - path.size(), path.size(), path) == 0)
            return instance["fields"];
    }
    return nlohmann::json();
}

/// Lets frames run until the probe's field has the value.
void WaitForProbe(Player& p, const std::string& field, const nlohmann::json& value) {
    for (int tries = 0; tries < 100; ++tries) {
        const nlohmann::json reply = p.Do("get NetworkProbe " + field);
        for (const auto& instance : reply["instances"])
            if (instance["fields"][field] == value) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": the probe never reached " << field << " = " << value.dump();
}

/// A makes a room in the yard and B joins it.
void Join(Player& a, Player& b) {
    a.Do("until scene PlayerPractice");
    b.Do("until scene PlayerPractice");
    a.Do("call NetworkProbe Connect");
    b.Do("call NetworkProbe Connect");
    WaitForProbe(a, "Connected", true);
    WaitForProbe(b, "Connected", true);
    a.Do("call NetworkProbe CreateRoom Yard");
    WaitForProbe(a, "InRoom", true);
    WaitForProbe(b, "Rooms", 1);
    b.Do("call NetworkProbe JoinFirstRoom");
    WaitForProbe(b, "InRoom", true);
    WaitForProbe(a, "Players", 2);
}

float Axis(const nlohmann::json& v, int i) {
    return v.is_array() && v.size() > static_cast<std::size_t>(i) ? v[i].get<float>() : NAN;
}

TEST_F(Play, PlayerWalksLooksRunsJumpsAndCrouchesAndTheOtherPlayerSeesIt) {
    Server server;
    const std::string content = PracticeContent();
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Join(a, b);
    a.Do("call NetworkProbe Spawn players/PlayerBody");
    WaitUntil(a, "own model", [&] { return Fields(a, "ModelController", "Body")["ModelIsLoaded"] == true; });
    WaitUntil(b, "A's model", [&] { return Fields(b, "ModelController", "Body")["ModelIsLoaded"] == true; });
    EXPECT_EQ(Fields(a, "Controller", "Body")["State"], "Stay");
    EXPECT_EQ(Fields(a, "Mobile", "Body")["Mine"], true);
    EXPECT_EQ(Fields(b, "Mobile", "Body")["Mine"], false);
    a.Do("wait 1");  // settles on the floor
    const float startZ = Axis(Fields(b, "SyncTransformListed", "PlayerBody(Clone)/Body")["lPosition"], 2);

    // W walks forward: the walk input reaches B, and B's copy moves.
    a.Do("key W down");
    WaitUntil(b, "A's walk input", [&] { return Fields(b, "Controller", "Body")["SpeedY"] == 1; });
    a.Do("wait 1");
    a.Do("key W up");
    WaitUntil(b, "A's copy walking forward", [&] {
        return Axis(Fields(b, "SyncTransformListed", "PlayerBody(Clone)/Body")["lPosition"], 2) > startZ + 2;
    });
    WaitUntil(b, "A stopping", [&] { return Fields(b, "Controller", "Body")["SpeedY"] == 0; });

    // The mouse turns the body and pitches the head; B's copy turns with it.
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.2");
    a.Do("look 300 0");
    a.Do("wait 0.5");
    const float yaw = Fields(a, "MouseLock", "PlayerBody(Clone)/Body")["Yaw"];
    EXPECT_GT(std::abs(yaw), 5);
    a.Do("look 0 -200");  // the mouse moves up: the head looks up
    a.Do("wait 0.5");
    const float pitch = Fields(a, "MouseLock", "Body/Pitch")["Pitch"];
    EXPECT_GT(pitch, 3);
    WaitUntil(b, "A's copy turning", [&] {
        const auto q = Fields(b, "SyncTransformListed", "PlayerBody(Clone)/Body")["lRotation"];
        return std::abs(Axis(q, 1)) > 0.03;
    });

    // Shift runs: (0, 2) on both peers.
    a.Do("key LeftShift down");
    WaitUntil(b, "A running", [&] { return Fields(b, "Controller", "Body")["SpeedY"] == 2; });
    EXPECT_EQ(Fields(a, "Mobile", "Body")["RunNaw"], true);
    a.Do("key LeftShift up");
    WaitUntil(a, "the run ending", [&] { return Fields(a, "Mobile", "Body")["RunNaw"] == false; });

    // Space jumps: the body leaves the floor.
    a.Do("wait 0.5");
    const float restY = Axis(Fields(a, "SyncTransformListed", "PlayerBody(Clone)/Body")["SyncedPosition"], 1);
    a.Do("key Space tap");
    float highest = restY;
    for (int i = 0; i < 20; ++i) {
        a.Do("wait 0.05");
        highest = std::max(
            highest, Axis(Fields(a, "SyncTransformListed", "PlayerBody(Clone)/Body")["SyncedPosition"], 1));
    }
    EXPECT_GT(highest, restY + 0.5);

    // C toggles the crouch: the capsule is low on both peers, and high again after a second C.
    a.Do("wait 1");
    a.Do("key C tap");
    WaitUntil(a, "A crouching", [&] { return Fields(a, "Controller", "Body")["State"] == "Crouch"; });
    auto height = [&] { return Fields(b, "CapsuleCollider", "Body")["height"].get<float>(); };
    WaitUntil(b, "A's low capsule", [&] { return std::abs(height() - 1.4f) < 0.01f; });
    a.Do("key C tap");
    WaitUntil(b, "A's standing capsule", [&] { return std::abs(height() - 2) < 0.01f; });
    // Holding Control crouches while held.
    a.Do("key LeftControl down");
    WaitUntil(a, "A crouching by Control",
              [&] { return Fields(a, "Controller", "Body")["State"] == "Crouch"; });
    a.Do("key LeftControl up");
    WaitUntil(a, "A standing up", [&] { return Fields(a, "Controller", "Body")["State"] == "Stay"; });

    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(b.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

// A walks backwards into the pool behind the start and swims; B sees A's body go in and move on there,
// and A comes out standing once back on the floor, for B as well.
TEST_F(Play, PlayerSwimsInThePoolAndTheOtherPlayerSeesIt) {
    Server server;
    const std::string content = PracticeContent();
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Join(a, b);
    a.Do("call NetworkProbe Spawn players/PlayerBody");
    WaitUntil(b, "A's model", [&] { return Fields(b, "ModelController", "Body")["ModelIsLoaded"] == true; });
    a.Do("wait 1");  // settles on the floor
    auto state = [&](Player& p) { return Fields(p, "Controller", "Body")["State"]; };
    auto z = [&](Player& p) {
        return Axis(Fields(p, "SyncTransformListed", "PlayerBody(Clone)/Body")["lPosition"], 2);
    };
    a.Do("key S down");
    WaitUntil(a, "A swimming", [&] { return state(a) == "Swim"; });
    // B sees A's body go into the pool, whose near edge is at z -2.5, and swim on there.
    WaitUntil(b, "A's copy in the pool", [&] { return z(b) < -3; });
    const float inPool = z(b);
    WaitUntil(b, "A's copy swimming on", [&] { return z(b) < inPool - 0.5; });
    EXPECT_EQ(state(a), "Swim");
    a.Do("key S up");
    a.Do("key W down");
    WaitUntil(a, "A out of the water", [&] { return state(a) == "Stay"; });
    WaitUntil(b, "A's copy out of the pool", [&] { return z(b) > -1.5; });
    a.Do("key W up");
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(b.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

/// The instance of CLASS on the player's own body (each body holds one), as the driver lists it.
nlohmann::json Own(Player& p, const std::string& cls) {
    const nlohmann::json mobiles = p.Do("get Mobile Mine")["instances"];
    const nlohmann::json instances = p.Do("get " + cls)["instances"];
    for (std::size_t i = 0; i < mobiles.size() && i < instances.size(); ++i)
        if (mobiles[i]["fields"]["Mine"] == true) return instances[i];
    return nlohmann::json();
}

// In a room, V puts each player in third person: the orbit camera stays on, the mouse swings it round,
// and the body turns with it for the other player too. A second V brings the first-person view back.
TEST_F(Play, PlayerOrbitsTheCameraInThirdPersonInARoom) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    Player& b = AddPlayer("B", {.server = &server});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Orbit");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Orbit");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    // The joiner first, then the room's maker.
    for (auto [me, other] : {std::pair{&b, &a}, std::pair{&a, &b}}) {
        Player& p = *me;
        auto person = [&] { return Own(p, "PersonController")["fields"]["CurrentPerson"]; };
        auto orbit = [&] { return Own(p, "MouseOrbit"); };
        EXPECT_EQ(person(), "FirstPerson") << p.Name();
        p.Do("key V tap");
        WaitUntil(p, "the third-person view", [&] { return person() == "ThirdPerson"; });
        p.Do("wait 0.5");
        EXPECT_EQ(orbit()["enabled"], true) << p.Name() << ": the orbit switched itself off";
        const float x0 = orbit()["fields"]["x"];
        // The other player's copy of this body, by its turn as that player sees it.
        auto seenTurn = [&] {
            const nlohmann::json mobiles = other->Do("get Mobile Mine")["instances"];
            const nlohmann::json poses = other->Do("get SyncTransformListed lRotation")["instances"];
            std::vector<float> turns;
            for (const auto& pose : poses)
                if (pose["path"] == "/PlayerBody(Clone)/Body")
                    turns.push_back(Axis(pose["fields"]["lRotation"], 1));
            for (std::size_t i = 0; i < mobiles.size() && i < turns.size(); ++i)
                if (mobiles[i]["fields"]["Mine"] == false) return turns[i];
            return NAN;
        };
        const float seen0 = seenTurn();
        p.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
        p.Do("wait 0.2");
        p.Do("look 300 0");
        WaitUntil(p, "the orbit swinging round",
                  [&] { return std::abs(orbit()["fields"]["x"].get<float>() - x0) > 5; });
        WaitUntil(*other, "the body turning with the camera",
                  [&] { return std::abs(seenTurn() - seen0) > 0.03; });
        p.Do("key V tap");
        WaitUntil(p, "the first-person view again", [&] { return person() == "FirstPerson"; });
        EXPECT_EQ(orbit()["enabled"], false) << p.Name();
    }
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(b.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

float AngleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return std::abs(d);
}

// Alone in a sandbox room, A walks and the first-person view sways, then glides back to rest on stopping.
// With the rifle that can aim, the right button aims: the view zooms in and the look turns half as fast,
// running ends the aim, and so does a reload. In third person the aim takes the camera's heading and
// moves it over the shoulder, and letting go brings the orbit back out.
TEST_F(Play, PlayerSwaysWhileWalkingAndAimsInBothViews) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Sandbox", "Flats", "Aim", "Sandbox_Flats");
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    WaitCount(a, "PlayerHealth", 1);
    // The number keys until the rifle is in hand.
    auto held = [&] { return Field(a, "WeaponController", "currentWeaponName"); };
    WaitUntil(a, "a weapon in hand", [&] { return held().is_string() && held() != ""; });
    for (int slot = 1; slot <= 8 && held() != "Scout"; ++slot) {
        a.Do("key Alpha" + std::to_string(slot) + " tap");
        a.Do("wait 0.8");
    }
    ASSERT_EQ(held(), "Scout");
    WaitUntil(a, "the rifle ready",
              [&] { return Field(a, "WeaponController", "WeaponChangeInProgress") == false; });
    a.Do("wait 1");
    auto bob = [&] { return Fields(a, "Transform", "/Bob")["position"]; };
    auto ended = [&] { return Field(a, "BobCreator", "ended"); };
    const nlohmann::json rest = bob();

    // The sway: off its rest while walking, back on it shortly after stopping.
    a.Do("key W down");
    bool swayed = false;
    for (int i = 0; i < 40 && !swayed; ++i) {
        a.Do("wait 0.05");
        swayed = ended() == false && bob() != rest;
    }
    EXPECT_TRUE(swayed) << "the view never swayed";
    a.Do("key W up");
    WaitUntil(a, "the sway settling", [&] { return ended() == true; });
    EXPECT_EQ(bob(), rest);

    auto aiming = [&] { return Field(a, "AimController", "Aim") == true; };
    auto yaw = [&] { return Field(a, "MouseLock", "Yaw").get<float>(); };
    auto turn = [&] {
        const float before = yaw();
        a.Do("look 40 0");
        float last = before;
        WaitUntil(a, "the turn settling", [&] {
            a.Do("wait 0.2");
            const float now = yaw();
            const bool settled = now != before && now == last;
            last = now;
            return settled;
        });
        return AngleBetween(last, before);
    };
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.2");
    const float free = turn();

    // Aiming in first person: zoomed in, and the same move turns half as far.
    a.Do("button right down");
    WaitUntil(a, "the aim", aiming);
    WaitUntil(a, "the zoom", [&] { return Field(a, "LerpCamera", "AimLerp") == 1; });
    EXPECT_NEAR(Fields(a, "Camera", "/ViewCamera")["FieldOfView"].get<float>(), 20, 0.5);
    const float aimed = turn();
    EXPECT_NEAR(aimed, free / 2, free * 0.15f) << "free " << free << ", aimed " << aimed;
    // Running ends it although the button is still held.
    a.Do("key LeftShift down");
    a.Do("key W down");
    WaitUntil(a, "the run ending the aim", [&] { return !aiming(); });
    a.Do("key W up");
    a.Do("key LeftShift up");
    a.Do("button right up");
    WaitUntil(a, "the zoom back out", [&] { return Field(a, "LerpCamera", "AimLerp") == 0; });
    EXPECT_NEAR(Fields(a, "Camera", "/ViewCamera")["FieldOfView"].get<float>(), 60, 0.5);

    // A reload ends it too: a few shots, aim, and R.
    for (int i = 0; i < 3; ++i) {
        a.Do("button left tap");
        a.Do("wait 0.3");
    }
    a.Do("button right down");
    WaitUntil(a, "the aim again", aiming);
    a.Do("key R tap");
    WaitUntil(a, "the reload ending the aim", [&] { return !aiming(); });
    a.Do("button right up");
    a.Do("wait 3");  // the reload runs out

    // Third person: the camera swung away from the body's heading, then the aim.
    a.Do("key V tap");
    WaitUntil(a, "the third-person view",
              [&] { return Field(a, "PersonController", "CurrentPerson") == "ThirdPerson"; });
    auto orbit = [&] { return Field(a, "MouseOrbit", "x").get<float>(); };
    const float x0 = orbit();
    a.Do("look 300 0");
    WaitUntil(a, "the orbit swinging round", [&] { return AngleBetween(orbit(), x0) > 20; });
    a.Do("wait 0.5");
    const float heading = orbit();
    a.Do("button right down");
    WaitUntil(a, "the aim in third person", aiming);
    a.Do("wait 0.3");
    EXPECT_LT(AngleBetween(Field(a, "MouseOrbit", "XAim").get<float>(), heading), 3)
        << "the aim takes the camera's heading";
    EXPECT_EQ(Field(a, "MouseOrbit", "distance"), 0) << "over the shoulder";
    a.Do("button right up");
    WaitUntil(a, "the aim ending", [&] { return !aiming(); });
    WaitUntil(a, "the orbit back out", [&] { return Field(a, "MouseOrbit", "distance").get<float>() > 1; });

    // The first slot's rifle aims as well; in third person it fires only while aimed.
    a.Do("key Alpha1 tap");
    WaitUntil(a, "the rifle in hand", [&] { return held() == "PDW"; });
    WaitUntil(a, "the rifle ready",
              [&] { return Field(a, "WeaponController", "WeaponChangeInProgress") == false; });
    auto loaded = [&] { return Field(a, "InventorySandbox", "_Items").at(0)["AmmoIN"].get<int>(); };
    const int full = loaded();
    a.Do("button left tap");
    a.Do("wait 0.5");
    EXPECT_EQ(loaded(), full) << "no shot from the hip in third person";
    a.Do("button right down");
    WaitUntil(a, "the rifle aimed in third person", aiming);
    a.Do("button left tap");
    WaitUntil(a, "the aimed shot", [&] { return loaded() < full; });
    a.Do("button right up");
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

/// The first instance of CLASS on a top-level object whose name starts with `name`, inactive ones
/// included, or null.
nlohmann::json InstanceAt(Player& p, const std::string& cls, const std::string& name) {
    const nlohmann::json reply = p.Do("get " + cls);
    for (const auto& instance : reply["instances"]) {
        const std::string path = instance["path"];
        if (path.rfind("/" + name, 0) == 0 && path.find('/', 1) == std::string::npos) return instance;
    }
    return nlohmann::json();
}

// On the town square A stands behind the barrel and the crate and fires low: the crate breaks and is put
// away, the barrel bursts into staves that vanish after their eight seconds, and B sees the same. When the
// next round starts the crate stands again with its full health for both, while the barrel stays gone.
// Then A, the room's master, leaves: B sees A's body go and the crate still whole.
TEST_F(Play, PlayerBreaksTheCrateAndTheBarrelAndTheCrateIsBackNextRound) {
    Server server;
    const std::string content = ContentSpawningAt("crates-a", "[-6, 0.1, -16]");
    const std::string contentB = ContentSpawningAt("crates-b", "[8, 0.1, -16]");
    for (const std::string& folder : {content, contentB}) {
        bool found = false;
        EditFile(folder + "/session/Session.yaml", [&](std::string& yaml) {
            const std::string clock = "TimeUpdater: {RoundTime: 300}";
            found = yaml.find(clock) != std::string::npos;
            if (found)
                yaml.replace(yaml.find(clock), clock.size(),
                             "TimeUpdater: {RoundTime: " + std::string(kSanitizedBuild ? "150" : "60") + "}");
        });
        ASSERT_TRUE(found) << "the session's round clock";
    }
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Crates");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Crates");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    auto crateOf = [&](Player& p) { return InstanceAt(p, "Damager", "Crate"); };
    auto barrelOf = [&](Player& p) { return InstanceAt(p, "Damager", "Barrel"); };
    auto stavesOf = [&](Player& p) { return InstanceAt(p, "DestroyAfter", "BarrelStaves"); };
    auto crate = [&] { return crateOf(a); };
    auto barrel = [&] { return barrelOf(a); };
    auto staves = [&] { return stavesOf(a); };
    ASSERT_FALSE(crate().is_null()) << a.Do("get Damager").dump();
    ASSERT_FALSE(barrel().is_null());
    EXPECT_EQ(crate()["active"], true);
    EXPECT_EQ(crate()["fields"]["Health"], 60);
    EXPECT_EQ(crate()["fields"]["NormalHealth"], 60);
    const int firstRound = Field(a, "Gamemode_FFA", "RoundsOnMap").get<int>();

    // The look goes down to about 9 degrees, where the shots meet the crate and, past it, the barrel.
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.2");
    auto pitch = [&] { return Fields(a, "MouseLock", "Body/Pitch")["Pitch"].get<float>(); };
    for (int i = 0; i < 80 && (pitch() > -8 || pitch() < -10); ++i) {
        a.Do(pitch() > -8 ? "look 0 3" : "look 0 -1");
        a.Do("wait 0.15");
    }
    ASSERT_LE(pitch(), -8);
    ASSERT_GE(pitch(), -10);

    // Fires until the condition holds, reloading whenever the target's health stops falling.
    auto fireUntil = [&](const std::string& what, const std::function<nlohmann::json()>& target,
                         const std::function<bool()>& done) {
        nlohmann::json last = target();
        int still = 0;
        a.Do("button left down");
        WaitUntil(
            a, what,
            [&] {
                if (done()) return true;
                const nlohmann::json now = target();
                still = now == last ? still + 1 : 0;
                last = now;
                if (still > 25) {
                    a.Do("button left up");
                    a.Do("key R tap");
                    a.Do("wait 3");
                    a.Do("button left down");
                    still = 0;
                }
                return false;
            },
            90);
        a.Do("button left up");
    };
    fireUntil(
        "the crate breaking", [&] { return crate()["fields"]["Health"]; },
        [&] { return crate()["active"] == false; });
    fireUntil(
        "the barrel bursting", [&] { return barrel()["fields"]["Health"]; },
        [&] { return barrel().is_null(); });
    EXPECT_EQ(crate()["fields"]["dead"], true);
    ASSERT_FALSE(staves().is_null()) << "the barrel left no staves";
    WaitUntil(b, "B seeing the crate broken", [&] { return crateOf(b)["active"] == false; });
    WaitUntil(b, "B seeing the barrel burst", [&] { return barrelOf(b).is_null(); });
    EXPECT_FALSE(stavesOf(b).is_null()) << "B sees no staves";
    // The staves go after their time, not before.
    a.Do("wait 5");
    EXPECT_FALSE(staves().is_null()) << "the staves went early";
    WaitUntil(
        a, "the staves vanishing", [&] { return staves().is_null(); }, 10);

    // The clock runs out: in the next round the crate is back, whole; the barrel is not.
    WaitUntil(
        a, "the next round",
        [&] {
            return Field(a, "Gamemode_FFA", "RoundsOnMap").get<int>() < firstRound &&
                   Field(a, "Gamemode_FFA", "RoundInProgress") == true;
        },
        kSanitizedBuild ? 300 : 150);
    WaitUntil(a, "the crate standing again", [&] { return crate()["active"] == true; });
    EXPECT_EQ(crate()["fields"]["Health"], 60);
    EXPECT_EQ(crate()["fields"]["dead"], false);
    EXPECT_TRUE(barrel().is_null());
    WaitUntil(b, "B seeing the crate again", [&] { return crateOf(b)["active"] == true; });
    WaitUntil(b, "B's copy whole again", [&] { return crateOf(b)["fields"]["Health"] == 60; });
    EXPECT_TRUE(stavesOf(b).is_null());

    // The master leaves: A's body goes for B, and the crate B now keeps is still whole.
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
    WaitUntil(
        b, "A's body going", [&] { return Count(b, "PlayerHealth") == 1; }, 30);
    b.Do("wait 3");
    EXPECT_EQ(crateOf(b)["active"], true);
    EXPECT_EQ(crateOf(b)["fields"]["Health"], 60);
    EXPECT_EQ(b.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

// A surfer who walks backwards off the launch tower sails over the rail and off the map; the volume far
// below kills him, the death is counted, and a new body stands on the tower again.
TEST_F(Play, PlayerWhoFallsOffTheMapDiesAndStartsAgainOnTheTower) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Surf", "Waves", "Falling", "Surf_Waves");
    WaitField(a, "SurfGamemode", "RoundInProgress", true);
    WaitCount(a, "PlayerGameModeController", 1);
    // The body's height in the world: its root's place plus the capsule's own, which moves under it.
    auto height = [&] {
        const nlohmann::json transforms = a.Do("get Transform position")["instances"];
        float root = NAN, body = NAN;
        for (const auto& t : transforms) {
            if (t["path"] == "/PlayerBody(Clone)") root = Axis(t["fields"]["position"], 1);
            if (t["path"] == "/PlayerBody(Clone)/Body") body = Axis(t["fields"]["position"], 1);
        }
        return root + body;
    };
    WaitUntil(a, "standing on the tower", [&] { return height() > 29; });
    a.Do("key S down");
    WaitUntil(
        a, "the fall below the map", [&] { return !(height() > -25); }, 60);
    a.Do("key S up");
    WaitUntil(
        a, "a new body on the tower", [&] { return height() > 29; }, 60);
    EXPECT_EQ(Field(a, "PlayerOnServer_Main", "deaths"), 1);
    EXPECT_EQ(Field(a, "PlayerHealth", "Health"), 100);
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

// Alone on the surf map, A turns by a mouse move, then drags the look sensitivity all the way up on the
// pause page's settings: back in the game, within a second, the same move turns A much further. Then A
// switches on "Invert X" and "Invert Y" there, and within a second the same moves turn the other way.
TEST_F(Play, PlayerFeelsTheChangedLookSensitivityAndInversionWithinASecond) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    IntoLobby(a, "Ann");
    CreateRoom(a, "Surf", "Waves", "Feel", "Surf_Waves");
    WaitField(a, "SurfGamemode", "RoundInProgress", true);
    WaitCount(a, "PlayerGameModeController", 1);
    auto yaw = [&] { return Own(a, "MouseLock")["fields"]["Yaw"].get<float>(); };
    // The turn of one move, once the turn has settled.
    auto turn = [&] {
        float before = yaw();
        a.Do("look 60 0");
        float last = before;
        WaitUntil(a, "the turn settling", [&] {
            a.Do("wait 0.2");
            const float now = yaw();
            const bool settled = now != before && now == last;
            last = now;
            return settled;
        });
        return last - before;
    };
    WaitUntil(a, "a body", [&] { return !Own(a, "MouseLock").is_null(); });
    a.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    a.Do("wait 0.2");
    const float slow = turn();
    ASSERT_NE(slow, 0);

    a.Do("key Escape tap");
    PressWhenShown(a, "Settings");
    PressWhenShown(a, "Controls");
    a.Do("until text Look sensitivity X");
    a.Do("wait 0.3");
    const nlohmann::json at = a.Do("click SensXSlider");
    const int x = at["x"].get<int>(), y = at["y"].get<int>();
    a.Do("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 600) + " " +
         std::to_string(y));
    a.Do("wait 0.2");
    // Escape steps back out of the settings and the pause page, into the game.
    for (int i = 0; i < 5 && Field(a, "CurrentMenu", "menu") != "Game"; ++i) {
        a.Do("key Escape tap");
        a.Do("wait 0.3");
    }
    EXPECT_EQ(Field(a, "CurrentMenu", "menu"), "Game");
    a.Do("wait 1.1");  // the look reads its settings once a second
    a.Do("look 2 0");
    a.Do("wait 0.2");
    const float fast = turn();
    EXPECT_GT(std::abs(fast), std::abs(slow) * 2.5f) << "slow " << slow << ", fast " << fast;
    EXPECT_GT(fast * slow, 0) << "the same way round";

    // The pitch of an upward move, read on the head's lock, settled as the turn is.
    auto pitch = [&] {
        const nlohmann::json locks = a.Do("get MouseLock Pitch")["instances"];
        for (const auto& lock : locks)
            if (lock["path"].get<std::string>().ends_with("/Pitch"))
                return lock["fields"]["Pitch"].get<float>();
        return 0.0f;
    };
    auto tilt = [&] {
        const float before = pitch();
        a.Do("look 0 -40");
        float last = before;
        WaitUntil(a, "the tilt settling", [&] {
            a.Do("wait 0.2");
            const float now = pitch();
            const bool settled = now != before && now == last;
            last = now;
            return settled;
        });
        const float tilted = last - before;
        a.Do("look 0 40");  // back to level, so the next tilt has room
        a.Do("wait 0.5");
        return tilted;
    };
    const float upright = tilt();

    a.Do("key Escape tap");
    PressWhenShown(a, "Settings");
    PressWhenShown(a, "Controls");
    a.Do("until text Invert X");
    a.Do("wait 0.3");
    // One click after the other: a click lets go a frame after it presses, and a second pressed before
    // then would take the first one's release away from its switch.
    a.Do("click InvertX");
    a.Do("wait 0.2");
    a.Do("click InvertY");
    a.Do("wait 0.2");
    for (int i = 0; i < 5 && Field(a, "CurrentMenu", "menu") != "Game"; ++i) {
        a.Do("key Escape tap");
        a.Do("wait 0.3");
    }
    ASSERT_EQ(Field(a, "CurrentMenu", "menu"), "Game");
    a.Do("wait 1.1");
    a.Do("look 2 0");
    a.Do("wait 0.2");
    const float inverted = turn();
    EXPECT_LT(inverted * fast, 0) << "the turn goes the other way: " << fast << " then " << inverted;
    EXPECT_NEAR(std::abs(inverted), std::abs(fast), std::abs(fast) * 0.3f);
    const float upturned = tilt();
    EXPECT_LT(upturned * upright, 0) << "the tilt goes the other way: " << upright << " then " << upturned;
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

// On the settings page a player rebinds the jump from Space to G and reads the new key's name.
TEST_F(Play, PlayerRebindsAnActionOnTheKeyPage) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    GuestFirstRun(a, "Ann");
    TakeDailyGift(a);
    a.Do("click Settings");
    a.Do("until text Controls");
    a.Do("click Controls");  // the settings' controls tab holds the key page
    a.Do("until text Keys");
    auto jump = [&] {
        const nlohmann::json page = Fields(a, "InputChanger", "KeyPage");
        for (const auto& row : page["Keys"])
            if (row["NameLocal"] == "Jump") return row["UseKey"].get<std::string>();
        return std::string();
    };
    EXPECT_EQ(jump(), "Space");
    // The key rows lie below the look settings, out of the page's view: the row's own button action.
    a.Do("call InputChanger StartChange 3");
    a.Do("wait 0.2");
    EXPECT_EQ(Fields(a, "InputChanger", "KeyPage")["KeyChangeNow"], true);
    a.Do("key G tap");
    a.Do("wait 0.2");
    EXPECT_EQ(jump(), "G");
    const std::vector<std::string> texts = a.Texts();
    EXPECT_NE(std::find(texts.begin(), texts.end(), "G"), texts.end()) << "the row shows the new key";
    EXPECT_EQ(Fields(a, "InputChanger", "KeyPage")["KeyChangeNow"], false);
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

TEST_F(Play, PlayerSeesTheChosenTrailCircleOnTheTrailPage) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    GuestFirstRun(a, "Ann");
    TakeDailyGift(a);
    PressWhenShown(a, "Appearance");
    PressWhenShown(a, "Trails");
    a.Do("until text No trail");
    a.Do("click TrailNext");
    a.Do("until text Rainbow");
    auto where = [&] {
        const nlohmann::json p = Fields(a, "Transform", "TrailOrbit")["position"];
        return std::vector<float>{Axis(p, 0), Axis(p, 1), Axis(p, 2)};
    };
    const std::vector<float> first = where();
    a.Do("wait 0.5");
    const std::vector<float> second = where();
    for (const auto& p : {first, second})
        EXPECT_NEAR(std::hypot(p[0], p[2]), 0.245f, 0.01f) << "the trail keeps to its circle";
    EXPECT_GT(std::hypot(second[0] - first[0], second[2] - first[2]), 0.1f) << "the trail stood still";
    EXPECT_EQ(Fields(a, "Transform", "TrailOrbit/Preview_Trail_Rainbow(Clone)").is_null(), false)
        << "the chosen trail is shown on the circling mount";

    // Away from the page the mount rests.
    PressWhenShown(a, "Back");
    a.Do("wait 0.2");
    const std::vector<float> resting = where();
    a.Do("wait 0.5");
    EXPECT_EQ(where(), resting);
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
