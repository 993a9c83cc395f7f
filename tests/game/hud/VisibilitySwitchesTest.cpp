// Switches that read the session or settings, in a scene without a room.
#include <gtest/gtest.h>

#include "engine/scene/Guard.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Virtual.h"
#include "game/golf/GolfSettings.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/player/PlayerHealth.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel::test {
namespace {

using Switches = SceneTest;

TEST_F(Switches, TheGolfLineSwitchShowsForListedSettingsOnlyAndAnEmptyListHides) {
    struct Case {
        std::vector<Golf_ForceLineEnableType> list;
        bool shown;
    };
    // The setting in force here is PressOnTheBall, so only a list that contains it shows the
    // target. The second row lists two other values.
    const Case cases[] = {
        {{Golf_ForceLineEnableType::PressOnTheBall}, true},
        {{Golf_ForceLineEnableType::PressMouse, Golf_ForceLineEnableType::Always}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        SceneObject& target = SceneObject::Create("Hint");
        // Starts in the opposite of the expected state, so a switch that did nothing would fail in
        // each row.
        target.SetActive(!c.shown);
        auto& golf = SceneObject::Create("Switch").AddComponent<SetActiveByGolfInput>();
        golf.All = &target;
        golf.EnabledOnThisTypes = c.list;
        Step();
        EXPECT_EQ(target.ActiveSelf(), c.shown) << c.list.size();
    }
}

TEST_F(Switches, WithoutAGameModeTheTeamChoiceWaitsAndTheTeamChangeStaysHidden) {
    SceneObject& panel = SceneObject::Create("TeamPanel");
    SceneObject& change = SceneObject::Create("ChangeTeam");
    // Taken before the components exist and compared at the end, so an error that the guard caught
    // and swallowed in a step or call still fails the test.
    const uint64_t caught = Guard::CaughtCount();
    auto& choice = SceneObject::Create("Choice").AddComponent<SetActiveByTeamSelect>();
    choice.go = &panel;
    auto& enabled = SceneObject::Create("Enabled").AddComponent<SetActiveByTeamSelectEnabled>();
    enabled.go = &change;
    // Two seconds, enough for a check made once a second to come round.
    Step(120, 1.0 / 60);  // the once-a-second check runs too
    EXPECT_FALSE(choice.GamemodeIsReady);
    EXPECT_TRUE(panel.ActiveSelf()) << "nothing is decided without a mode";
    // Called by hand with no mode in the scene: the call alone must not mark the choice as ready.
    choice.GamemodeReady();
    choice.SelectTeam(0);  // no local player: nothing to set
    EXPECT_FALSE(choice.GamemodeIsReady);
    // The object is active from its creation, and nothing has switched it off so far.
    EXPECT_TRUE(change.ActiveSelf()) << "the change control waits for the mode to be ready";
    enabled.RequestTeamSelect();
    EXPECT_EQ(Guard::CaughtCount(), caught);
}

TEST_F(Switches, ATeamChangeWhileAliveKillsTheBodyWhoseHealthSitsOnAPart) {
    SceneObject& body = SceneObject::Create("PlayerBody");
    // The health component sits on a child, so a lookup on the body's root alone would not find it
    // and the player would stay alive.
    PlayerHealth& health = SceneObject::Create("Body", &body.GetTransform()).AddComponent<PlayerHealth>();
    auto& controller = body.AddComponent<PlayerGameModeController>();
    controller.PlayerTransform = &body.GetTransform();
    auto& player = SceneObject::Create("Player").AddComponent<PlayerOnServer_Main>();
    player.Player = &controller;
    PlayerOnServer_Main::myPlayer = &player;
    Virtual& services = SceneObject::Create("Services").AddComponent<Virtual>();
    // Disabled, so it serves only as the holder of myPlayer and its per-frame work stays out of
    // this test.
    services.SetEnabled(false);
    services.myPlayer = &player;
    auto& enabled = SceneObject::Create("Enabled").AddComponent<SetActiveByTeamSelectEnabled>();
    enabled.go = &SceneObject::Create("ChangeTeam");
    Step();
    // From here on the player has a body, which makes the team request below a change while alive.
    player.SetSpawnedPlayer(&body);
    enabled.RequestTeamSelect();
    EXPECT_TRUE(health.dead);
    // These statics outlive the scene and would otherwise point to destroyed objects. The EXPECT
    // above does not leave the test when it fails, so the cleanup runs in that case too.
    PlayerOnServer_Main::myPlayer = nullptr;
    Virtual::v.Reset();
}

}  // namespace
}  // namespace vantrel::test
