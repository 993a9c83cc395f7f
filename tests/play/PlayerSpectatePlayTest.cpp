#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The fields of the first instance of CLASS whose object path ends with `path`.
nlohmann::json At(Player& p, const std::string& cls, const std::string& path) {
    const nlohmann::json reply = p.Do("get " + cls);
    for (const auto& instance : reply["instances"]) {
        const std::string at = instance["path"];
        if (at.size() >= path.size() && at.compare(at.size() - path.size(), path.size(), path) == 0)
            return instance["fields"];
    }
    return nlohmann::json();
}

float Distance(const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[1].get<float>() - b[1].get<float>(),
                      a[2].get<float>() - b[2].get<float>());
}

constexpr int kGame = 1, kSpectrate = 2;  // SpectratorCamera::CameraState

// B, shot dead by A, watches: the camera flies freely from a default point with W and the mouse, V looks
// through a living player's eyes with his name shown, a second V orbits him, E and Q step between A's and
// C's bodies with the name following, a third V flies freely again, and the next round gives B a body.
TEST_F(Play, PlayerSpectatesAfterDeathThroughTheOtherPlayersEyesAndAnOrbit) {
    Server server;
    const std::string contentA = ContentSpawningAt("spectate-a", "[-4, 0.1, 8]");
    const std::string contentB = ContentSpawningAt("spectate-b", "[-4, 0.1, 16]");
    const std::string contentC = ContentSpawningAt("spectate-c", "[4, 0.1, 8]");
    const int roundSeconds = kSanitizedBuild ? 150 : 60;
    for (const std::string& folder : {contentA, contentB, contentC})
        BodiesAtRoundStarts(folder, roundSeconds, 3);
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    Player& c = AddPlayer("C", {.server = &server, .environment = {{"VANTREL_CONTENT", contentC}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Watch");
    // Alone before the first round Ann has no body yet: she flies freely from a default point.
    const auto viewShown = [](Player& p) {
        const nlohmann::json reply = p.Do("get Transform");
        for (const auto& i : reply["instances"])
            if (i["path"].get<std::string>().ends_with("/SpectatorView")) return i["active"].get<bool>();
        return false;
    };
    WaitUntil(a, "watched before her first body", [&] { return viewShown(a); });
    EXPECT_EQ(Field(a, "SpectratorCamera", "CurrentPerson"), "FreeFly");
    const nlohmann::json waiting = At(a, "Transform", "/SpectatorView")["position"];
    a.Do("key W down");
    WaitUntil(a, "flew before her first body",
              [&] { return Distance(At(a, "Transform", "/SpectatorView")["position"], waiting) > 3; });
    a.Do("key W up");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Watch");
    IntoLobby(c, "Cid");
    CreateFreeForAll(c, "Watch");
    for (Player* p : {&a, &b, &c}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 3);
    }
    EXPECT_EQ(Field(b, "SpectratorCamera", "CurrentCameraState"), kGame);
    EXPECT_FALSE(viewShown(a)) << "her body's camera took over from the spectator's";

    // A fires on B, straight ahead, until B's body is gone.
    ShootUntil(a, b, "died", [&] { return Count(b, "PlayerHealth") == 2; });
    WaitField(b, "SpectratorCamera", "CurrentCameraState", kSpectrate);
    // Both see B's body fall as a corpse.
    for (Player* p : {&a, &b})
        WaitUntil(*p, "saw B's corpse", [&] { return Count(*p, "DeadBodyHealth") == 1; });
    EXPECT_EQ(Field(b, "SpectratorCamera", "CurrentPerson"), "FreeFly");
    EXPECT_EQ(Field(b, "SpectratorCamera", "LastWeaponsCount"), 2) << "A's and C's bodies are watched";

    // Free flight: W carries the camera forward, the mouse turns it.
    const nlohmann::json start = At(b, "Transform", "/SpectatorView")["position"];
    b.Do("key W down");
    WaitUntil(b, "flew",
              [&] { return Distance(At(b, "Transform", "/SpectatorView")["position"], start) > 3; });
    b.Do("key W up");
    const nlohmann::json turned = At(b, "Transform", "/SpectatorView")["rotation"];
    b.Do("look 2 0");  // a small motion first, by whose frame the game has taken the mouse
    b.Do("wait 0.2");
    b.Do("look 200 0");
    WaitUntil(b, "turned", [&] { return At(b, "Transform", "/SpectatorView")["rotation"] != turned; });

    // V: through A's eyes, with A's name above.
    auto name = [&] { return At(b, "Label", "/WatchedName")["Text"]; };
    b.Do("key V tap");
    WaitField(b, "SpectratorCamera", "CurrentPerson", "FirstPerson");
    const std::string first = name();
    EXPECT_TRUE(first == "Ann" || first == "Cid") << first;
    const std::string second = first == "Ann" ? "Cid" : "Ann";
    // The spectator's camera leaves its flying rig for the watched eyes, and stays the one that draws.
    WaitUntil(b, "looked from the watched eyes", [&] {
        const nlohmann::json at = At(b, "Transform", "SpectatorView/SpectatorCamera")["position"];
        return Distance(at, nlohmann::json::array({0, 0, 0})) > 0.5;
    });
    const nlohmann::json cams = b.Do("get Camera");
    for (const auto& cam : cams["instances"]) {
        if (cam["path"].get<std::string>().find("SpectatorCamera") != std::string::npos) {
            EXPECT_EQ(cam["enabled"], true);
        }
    }

    // E and Q step between the two bodies, wrapping round, and the name follows.
    const std::pair<const char*, const std::string*> steps[] = {
        {"E", &second}, {"E", &first}, {"Q", &second}, {"Q", &first}};
    for (const auto& [key, expected] : steps) {
        b.Do(std::string("key ") + key + " tap");
        WaitUntil(b, std::string("stepped with ") + key, [&] { return name() == *expected; });
        EXPECT_EQ(Field(b, "SpectratorCamera", "ID"), *expected == first ? 0 : 1) << key;
    }

    // V again: an orbit round the watched body that the mouse swings; E steps to the other body there
    // too.
    b.Do("key V tap");
    WaitField(b, "SpectratorCamera", "CurrentPerson", "ThirdPerson");
    EXPECT_EQ(name(), first);
    const float x0 = At(b, "SpectratorThirdPerson", "SpectatorCamera")["x"];
    b.Do("look 200 0");
    WaitUntil(b, "swung the orbit", [&] {
        return std::abs(At(b, "SpectratorThirdPerson", "SpectatorCamera")["x"].get<float>() - x0) > 5;
    });
    b.Do("key E tap");
    WaitUntil(b, "stepped in the orbit", [&] { return name() == second; });
    EXPECT_EQ(Field(b, "SpectratorCamera", "CurrentPerson"), "ThirdPerson");

    // V a third time: free flight, the name gone.
    b.Do("key V tap");
    WaitField(b, "SpectratorCamera", "CurrentPerson", "FreeFly");
    EXPECT_EQ(name(), "");

    // Still watching, whatever the time taken: the body comes back with the next round only.
    EXPECT_EQ(Field(b, "SpectratorCamera", "CurrentCameraState"), kSpectrate);
    EXPECT_EQ(OwnHealth(b), -1);
    // The clock runs out, the round ends, and the next one gives B a body again and puts the
    // spectator camera away.
    for (int tries = 0; tries < 4 * (roundSeconds + 60) && OwnHealth(b) != 100; ++tries) b.Do("wait 0.25");
    EXPECT_EQ(OwnHealth(b), 100) << "no body in the next round";
    WaitField(b, "SpectratorCamera", "CurrentCameraState", kGame);
    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Quit(), 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
