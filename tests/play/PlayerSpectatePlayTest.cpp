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

void WaitUntil(Player& p, const std::string& what, const std::function<bool()>& check) {
    for (int tries = 0; tries < 600; ++tries) {
        if (check()) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": never " << what;
}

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

/// The own body's health (-1 while it has none).
float OwnHealth(Player& p) {
    const nlohmann::json health = p.Do("get PlayerHealth Health")["instances"];
    const nlohmann::json mobile = p.Do("get Mobile Mine")["instances"];
    for (std::size_t i = 0; i < health.size() && i < mobile.size(); ++i)
        if (mobile[i]["fields"]["Mine"] == true) return health[i]["fields"]["Health"].get<float>();
    return -1;
}

float Distance(const nlohmann::json& a, const nlohmann::json& b) {
    return std::hypot(a[0].get<float>() - b[0].get<float>(), a[1].get<float>() - b[1].get<float>(),
                      a[2].get<float>() - b[2].get<float>());
}

constexpr int kGame = 1, kSpectrate = 2;  // SpectratorCamera::CameraState

// B, shot dead by A, watches: the camera flies freely from a default point with W and the mouse, V looks
// through A's eyes with A's name shown, a second V orbits A, E and Q step through the living players
// (A alone, so the name stays), a third V flies freely again, and the next spawn gives B a body back.
TEST_F(Play, PlayerSpectatesAfterDeathThroughTheOtherPlayersEyesAndAnOrbit) {
    Server server;
    const std::string contentA = ContentSpawningAt("spectate-a", "[-4, 0.1, 8]");
    const std::string contentB = ContentSpawningAt("spectate-b", "[-4, 0.1, 16]");
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    if (kSanitizedBuild)
        GTEST_SKIP() << "with a sanitizer's slow frames B's respawn comes before the round of V, Q and E "
                        "is over, and the spectator is put away in the middle of it";
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Watch");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Watch");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    EXPECT_EQ(Field(b, "SpectratorCamera", "CurrentCameraState"), kGame);

    // A fires on B, straight ahead, until B's body is gone.
    a.Do("button left down");
    WaitUntil(b, "died", [&] { return Count(b, "PlayerHealth") == 1; });
    a.Do("button left up");
    WaitField(b, "SpectratorCamera", "CurrentCameraState", kSpectrate);
    // Both see B's body fall as a corpse.
    for (Player* p : {&a, &b})
        WaitUntil(*p, "saw B's corpse", [&] { return Count(*p, "DeadBodyHealth") == 1; });
    EXPECT_EQ(Field(b, "SpectratorCamera", "CurrentPerson"), "FreeFly");
    EXPECT_EQ(Field(b, "SpectratorCamera", "LastWeaponsCount"), 1) << "A's body alone is watched";

    // Free flight: W carries the camera forward, the mouse turns it.
    const nlohmann::json start = At(b, "Transform", "/SpectatorView")["position"];
    b.Do("key W down");
    WaitUntil(b, "flew",
              [&] { return Distance(At(b, "Transform", "/SpectatorView")["position"], start) > 3; });
    b.Do("key W up");
    const nlohmann::json turned = At(b, "Transform", "/SpectatorView")["rotation"];
    b.Do("look 2 0");  // the first motion after the capture is dropped
    b.Do("wait 0.2");
    b.Do("look 200 0");
    WaitUntil(b, "turned", [&] { return At(b, "Transform", "/SpectatorView")["rotation"] != turned; });

    // V: through A's eyes, with A's name above.
    auto name = [&] { return At(b, "Label", "/WatchedName")["Text"]; };
    b.Do("key V tap");
    WaitField(b, "SpectratorCamera", "CurrentPerson", "FirstPerson");
    EXPECT_EQ(name(), "Ann");
    // The spectator's camera leaves its flying rig for A's eyes, and stays the one that draws.
    WaitUntil(b, "looked from A's eyes", [&] {
        const nlohmann::json at = At(b, "Transform", "SpectatorView/SpectatorCamera")["position"];
        return Distance(at, nlohmann::json::array({0, 0, 0})) > 0.5;
    });
    const nlohmann::json cams = b.Do("get Camera");
    for (const auto& cam : cams["instances"]) {
        if (cam["path"].get<std::string>().find("SpectatorCamera") != std::string::npos) {
            EXPECT_EQ(cam["enabled"], true);
        }
    }

    // V again: an orbit round A that the mouse swings.
    b.Do("key V tap");
    WaitField(b, "SpectratorCamera", "CurrentPerson", "ThirdPerson");
    EXPECT_EQ(name(), "Ann");
    const float x0 = At(b, "SpectratorThirdPerson", "SpectatorCamera")["x"];
    b.Do("look 200 0");
    WaitUntil(b, "swung the orbit", [&] {
        return std::abs(At(b, "SpectratorThirdPerson", "SpectatorCamera")["x"].get<float>() - x0) > 5;
    });

    // E and Q step through the bodies: with A's alone, both come back to A, and the name stays.
    for (const char* key : {"E", "Q"}) {
        b.Do(std::string("key ") + key + " tap");
        b.Do("wait 0.2");
        EXPECT_EQ(Field(b, "SpectratorCamera", "ID"), 0) << key;
        EXPECT_EQ(name(), "Ann") << key;
    }

    // V a third time: free flight, the name gone.
    b.Do("key V tap");
    WaitField(b, "SpectratorCamera", "CurrentPerson", "FreeFly");
    EXPECT_EQ(name(), "");

    // The next spawn: a body again, and the spectator camera put away.
    WaitUntil(b, "got a new body", [&] {
        if (Shows(b, "Respawn")) b.Do("click Respawn");
        return OwnHealth(b) == 100;
    });
    WaitField(b, "SpectratorCamera", "CurrentCameraState", kGame);
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
