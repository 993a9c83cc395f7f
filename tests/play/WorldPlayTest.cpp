#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <regex>
#include <vector>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game's content from the policy gate, with the island's spawn points replaced by the given ones.
std::string IslandContent(const std::vector<std::string>& spawns) {
    const std::string folder = CopyOfContent("world-content");
    EditFile(folder + "/world/FFA_Island.yaml", [&](std::string& map) {
        const auto from = map.find("  - name: SpawnPoints");
        const auto to = map.find("  - name: Jetty");
        std::string points = "  - name: SpawnPoints\n    children:\n";
        for (size_t i = 0; i < spawns.size(); ++i)
            points += "      - {name: Spawn" + std::to_string(i + 1) + ", " + spawns[i] +
                      ", components: {SpawnPointIndificator: {ForAllPlayers: true}}}\n";
        map.replace(from, to - from, points);
    });
    return folder;
}

void Press(Player& p, const std::string& label) {
    p.Do("until text " + label);
    p.Do("wait 0.2");
    p.Do("click " + label);
}

void CreateIslandRoom(Player& p, const std::string& room) {
    Press(p, "Create room");
    p.Do("until text Room name");
    // Choosing the mode lays the map row out anew; the player picks the island from the new row.
    Press(p, "Free for all");
    p.Do("wait 0.5");
    Press(p, "Island");
    p.Do("wait 0.3");
    TypeIntoField(p, "RoomName", room);
    // The first press may only finish connecting; a player presses again.
    for (int tries = 0; tries < 30 && p.Scene() == "Menu"; ++tries) {
        p.Do("click Create");
        p.Do("wait 1");
    }
    p.Do("until scene FFA_Island", 120);
}

void JoinFromList(Player& p, const std::string& room) {
    Press(p, "Server list");
    p.Do("until text " + room);
    Press(p, room);
    p.Do("until scene FFA_Island", 120);
}

/// Every live instance of the class with its path and fields.
nlohmann::json Instances(Player& p, const std::string& type, const std::string& field = "") {
    return p.Do("get " + type + (field.empty() ? "" : " " + field))["instances"];
}

/// The fields of the first instance whose path ends with `path`, or null.
nlohmann::json At(Player& p, const std::string& type, const std::string& path,
                  const std::string& field = "") {
    for (const auto& i : Instances(p, type, field)) {
        const std::string at = i["path"];
        if (at.size() >= path.size() && at.compare(at.size() - path.size(), path.size(), path) == 0) {
            nlohmann::json out = i["fields"];
            out["enabled"] = i["enabled"];
            return out;
        }
    }
    return nullptr;
}

void WaitUntil(Player& p, const std::string& what, const std::function<bool()>& condition, int tries = 600) {
    for (int i = 0; i < tries; ++i) {
        if (condition()) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": " << what << " never came; " << p.Report();
}

float Y(const nlohmann::json& position) {
    return position.is_array() && position.size() == 3 ? position[1].get<float>() : NAN;
}

TEST_F(Play, WorldIslandMusicStepsTeleportersWaterAndMovers) {
    Server server;
    // A starts on the jetty's middle, facing north along it, and B on a spot of his own behind A: bodies
    // given one spawn point part by a step, and B could stand in A's way.
    const std::string content = IslandContent({"position: [0, 3.9, -66], rotation: [0, 0, 0]"});
    const Player::Setup setup{.server = &server, .environment = {{"VANTREL_CONTENT", content}}};
    const Player::Setup behind{
        .server = &server,
        .environment = {
            {"VANTREL_CONTENT", IslandContent({"position: [-0.9, 3.9, -70], rotation: [0, 0, 0]"})}}};

    // The menu plays its one piece; entering the island cross-fades to the map's pieces.
    Player& a = AddPlayer("A", setup);
    GuestFirstRun(a, "Alice", true);
    WaitUntil(a, "the menu's music",
              [&] { return Instances(a, "MusicController", "MusicPool").size() == 1; });
    EXPECT_EQ(Instances(a, "MusicController", "MusicPool")[0]["fields"]["MusicPool"].size(), 1u);
    CreateIslandRoom(a, "Island room");
    WaitUntil(a, "the map's music alone", [&] {
        const auto music = Instances(a, "MusicController", "MusicPool");
        return music.size() == 1 && music[0]["fields"]["MusicPool"].size() == 3;
    });

    // B joins from the room list; with two players the round starts and both bodies are placed anew.
    Player& b = AddPlayer("B", behind);
    GuestFirstRun(b, "Bob", true);
    JoinFromList(b, "Island room");
    WaitUntil(a, "the round", [&] {
        const auto mode = Instances(a, "Gamemode_Main");
        return !mode.empty() && mode[0]["fields"]["RoundInProgress"] == true &&
               mode[0]["fields"]["ReStartInProgress"] == false;
    });
    WaitUntil(b, "both bodies", [&] { return Instances(b, "PlayerGameModeController").size() == 2; });
    WaitUntil(a, "A's body", [&] { return At(a, "AdvFootstepSystem", "BodyFootsteps").is_object(); });
    a.Do("wait 1");

    // A walks north along the jetty: wooden steps, then sand, then the portal takes A to the lighthouse.
    a.Do("key W down");
    WaitUntil(a, "a step on the jetty", [&] {
        const auto steps = At(a, "AdvFootstepSystem", "BodyFootsteps");
        return steps.is_object() && steps["StepsPlayed"].get<int>() > 0;
    });
    EXPECT_EQ(At(a, "AdvFootstepSystem", "BodyFootsteps")["NameCurTexture"], "Jetty");
    WaitUntil(a, "a step on the beach",
              [&] { return At(a, "AdvFootstepSystem", "BodyFootsteps")["NameCurTexture"] == "Sand"; });
    WaitUntil(a, "the portal", [&] { return At(a, "TeleportOne", "Portal")["PlayerIn"] == true; });
    a.Do("key W up");
    // Up on the gallery the lamp is near enough to shine; its shadows stay off.
    WaitUntil(a, "the lamp", [&] { return At(a, "Light", "Lighthouse/Lamp")["enabled"] == true; });
    EXPECT_EQ(At(a, "Light", "Lighthouse/Lamp")["Shadows"], false);

    // The single-use portal is closed for B as well.
    WaitUntil(b, "the portal taken", [&] { return At(b, "TeleportOne", "Portal")["PlayerIn"] == true; });
    // A chat line of B's reaches A, with B's name.
    b.Do("key Return tap");
    b.Do("wait 0.2");
    b.Do("type Nice island");
    b.Do("wait 0.1");
    b.Do("key Return tap");
    a.Do("until text Bob: Nice island");

    // B steps off the jetty's side into the sea and swims.
    b.Do("wait 1");
    b.Do("key A down");
    WaitUntil(b, "swimming", [&] {
        for (const auto& c : Instances(b, "Controller", "State"))
            if (c["fields"]["State"] == "Swim") return true;
        return false;
    });
    b.Do("key A up");

    // The master's beach ball floats in the band, and B sees it there too.
    a.Do("wait 3");
    const float ballA = Y(At(a, "Transform", "Floaters/BeachBall1", "position")["position"]);
    EXPECT_GT(ballA, 1.0f) << "it does not sink to the floor";
    EXPECT_LT(ballA, 2.8f);
    WaitUntil(b, "the ball floating for B", [&] {
        return std::abs(Y(At(b, "Transform", "Floaters/BeachBall1", "position")["position"]) - ballA) < 0.6f;
    });
    // The master's boat shuttles, and B sees it move.
    const auto boat = At(b, "Transform", "Movers/Boat", "position")["position"];
    WaitUntil(b, "the boat moving",
              [&] { return At(b, "Transform", "Movers/Boat", "position")["position"] != boat; });

    // C comes later and finds the portal taken.
    Player& c = AddPlayer("C", setup);
    GuestFirstRun(c, "Cid", true);
    JoinFromList(c, "Island room");
    WaitUntil(c, "the portal taken for the late joiner",
              [&] { return At(c, "TeleportOne", "Portal")["PlayerIn"] == true; });

    // A's body is replaced: the portal opens again for everyone.
    // With the pointer held by the game, a player respawns by the button's key.
    a.Do("until text Respawn");
    a.Do("key F4 tap");
    for (Player* p : {&a, &b, &c})
        WaitUntil(*p, "the portal free",
                  [&] { return At(*p, "TeleportOne", "Portal")["PlayerIn"] == false; });

    // The music follows its own slider on the game's settings page at once: all the way left silences
    // it, all the way right gives it its full designed volume.
    a.Do("key Escape tap");
    PressWhenShown(a, "Settings");
    PressWhenShown(a, "Audio");
    a.Do("until text Music");
    a.Do("wait 0.3");
    const nlohmann::json at = a.Do("click MusicSlider");
    const int x = at["x"].get<int>(), y = at["y"].get<int>();
    const auto musicVolume = [&] {
        const auto music = Instances(a, "MusicController", "MusicPool");
        if (music.size() != 1) return -1.0f;
        const auto source = At(a, "AudioSource", music[0]["path"].get<std::string>(), "volume");
        return source.is_object() ? source["volume"].get<float>() : -1.0f;
    };
    for (const auto& [to, wanted] : {std::pair{x - 400, 0.0f}, std::pair{x + 400, 0.45f}}) {
        a.Do("wait 0.2");
        a.Do("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(to) + " " +
             std::to_string(y));
        WaitUntil(a, "the music at " + std::to_string(wanted),
                  [&] { return std::abs(musicVolume() - wanted) < 0.01f; });
    }

    for (Player* p : {&a, &b, &c}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

/// The buggy's position on the player's screen.
nlohmann::json CarPosition(Player& p) {
    return At(p, "Transform", "Car", "position")["position"];
}

/// How far the buggy has come from `start` on the ground, in metres.
float Driven(const nlohmann::json& start, const nlohmann::json& now) {
    if (!start.is_array() || !now.is_array() || start.size() != 3 || now.size() != 3) return 0;
    const float dx = now[0].get<float>() - start[0].get<float>();
    const float dz = now[2].get<float>() - start[2].get<float>();
    return std::sqrt(dx * dx + dz * dz);
}

/// The states of the bodies that this player sees, in no particular order.
std::vector<std::string> BodyStates(Player& p) {
    std::vector<std::string> states;
    for (const auto& body : Instances(p, "PlayerGameModeController", "State"))
        states.push_back(body["fields"]["State"]);
    return states;
}

TEST_F(Play, WorldTheMasterDrivesTheBuggyAndLeavesByTheDoor) {
    Server server;
    // On the beach, side by side a few steps south of the buggy, each on a spot of his own; a body always
    // spawns facing north.
    const auto on = [&](const char* spot) {
        return Player::Setup{.server = &server, .environment = {{"VANTREL_CONTENT", IslandContent({spot})}}};
    };
    Player& a = AddPlayer("A", on("position: [7.5, 8, -44.5], rotation: [0, 0, 0]"));
    GuestFirstRun(a, "Alice", true);
    CreateIslandRoom(a, "Buggy room");
    // B comes to watch.
    Player& b = AddPlayer("B", on("position: [8.5, 8, -44.5], rotation: [0, 0, 0]"));
    GuestFirstRun(b, "Bob", true);
    JoinFromList(b, "Buggy room");
    WaitUntil(a, "the round", [&] {
        const auto mode = Instances(a, "Gamemode_Main");
        return !mode.empty() && mode[0]["fields"]["RoundInProgress"] == true &&
               mode[0]["fields"]["ReStartInProgress"] == false;
    });
    for (Player* p : {&a, &b})
        WaitUntil(*p, "both bodies", [&] { return Instances(*p, "PlayerGameModeController").size() == 2; });
    WaitUntil(b, "the buggy", [&] { return CarPosition(b).is_array(); });

    // Looking down at the buggy offers the drive button (the mouse moved toward the player).
    a.Do("look 2 0");
    for (int i = 0; i < 40 && At(a, "ShowHitedVehicle", "Hud")["HasVehicle"] != true; ++i) {
        a.Do("look 0 30");
        a.Do("wait 0.2");
    }
    ASSERT_EQ(At(a, "ShowHitedVehicle", "Hud")["HasVehicle"], true) << a.Report();
    a.Do("key N tap");
    WaitUntil(a, "the seat", [&] { return At(a, "CarControl", "Car")["State"] == "LockedByMine"; });
    a.Do("wait 0.5");
    EXPECT_EQ(At(a, "CarControl", "Car")["State"], "LockedByMine") << "one press does one thing";
    EXPECT_EQ(At(a, "CurrentMenu", "MenuState")["menu"], "Game_Car");
    const auto mine = BodyStates(a);
    EXPECT_EQ(std::count(mine.begin(), mine.end(), "Hide"), 1) << "A's body sits in the buggy";
    // B sees the seat taken and A's body gone.
    WaitUntil(b, "the seat taken for B",
              [&] { return At(b, "CarControl", "Car")["State"] == "LockedByOther"; });
    WaitUntil(b, "A's body hidden for B", [&] {
        const auto states = BodyStates(b);
        return std::count(states.begin(), states.end(), "Hide") == 1;
    });

    // W drives the buggy away, and it moves on B's screen too. Slow frames only make it take longer.
    const auto start = CarPosition(a);
    const auto seenFrom = CarPosition(b);
    a.Do("key W down");
    WaitUntil(a, "the buggy driving", [&] { return Driven(start, CarPosition(a)) > 3; });
    WaitUntil(b, "the buggy driving for B", [&] { return Driven(seenFrom, CarPosition(b)) > 3; });
    a.Do("key W up");

    // N again: out by the door, the seat free for both, the plain game page back, A's body shown to B.
    a.Do("key N tap");
    WaitUntil(a, "the seat free", [&] { return At(a, "CarControl", "Car")["State"] == "Free"; });
    a.Do("wait 0.5");
    EXPECT_EQ(At(a, "CarControl", "Car")["State"], "Free");
    EXPECT_EQ(At(a, "CurrentMenu", "MenuState")["menu"], "Game");
    WaitUntil(b, "the seat free for B", [&] { return At(b, "CarControl", "Car")["State"] == "Free"; });
    for (Player* p : {&a, &b})
        WaitUntil(*p, "A's body back", [&] {
            const auto states = BodyStates(*p);
            return std::count(states.begin(), states.end(), "Show") == 2;
        });
    for (Player* p : {&a, &b}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

// A slow phone, held at 12 frames a second: the island coarsens its terrain grade by grade and steps
// the player's shader detail down to the lowest, and the setting keeps the lowered level.
TEST_F(Play, WorldASlowFrameRateCoarsensTheIslandsTerrainAndLowersTheShaderDetail) {
    Server server;
    const std::string content = IslandContent({"position: [7.5, 8, -44.5], rotation: [0, 0, 0]"});
    // A phone that draws only 12 frames a second, whose player chose the middle step of the shader
    // detail on the settings page.
    const std::string data = FreshFolder("slow-phone");
    std::ofstream(data + "/preferences.json")
        << R"({"int": {"ShaderLOD": 300, "MaxFPS": 12}, "float": {}, "text": {}})";
    Player& a =
        AddPlayer("A", {.server = &server, .dataDir = data, .environment = {{"VANTREL_CONTENT", content}}});
    GuestFirstRun(a, "Alice", true);
    CreateIslandRoom(a, "Slow phone");

    auto lod = [&] { return At(a, "LodController", "")["LodValue"]; };
    auto grade = [&] {
        const nlohmann::json terrain = At(a, "TerrainOptimization", "");
        return terrain.is_null() ? nlohmann::json() : terrain["Settings"][0]["ActiveGrade"];
    };
    WaitUntil(a, "the island's shader level", [&] { return lod().is_number(); });
    EXPECT_EQ(lod(), 300) << "the slider's middle step";
    EXPECT_EQ(grade(), 0);
    // Three low checks five seconds apart make one step: the next grade and half the shader detail.
    WaitUntil(
        a, "the first step down", [&] { return grade() == 1; }, 900);
    EXPECT_EQ(lod(), 150);
    WaitUntil(
        a, "the coarsest grade", [&] { return grade() == 2; }, 900);
    EXPECT_EQ(lod(), 0);
    EXPECT_EQ(At(a, "TerrainOptimization", "")["MaxOptimized"], true);
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
    // The lowered level is the setting now, for the next scene and the next start.
    std::ifstream stored(data + "/preferences.json");
    const nlohmann::json preferences = nlohmann::json::parse(stored, nullptr, false);
    EXPECT_EQ(preferences["int"]["ShaderLOD"], 0) << preferences.dump();
}

}  // namespace
}  // namespace vantrel::play
