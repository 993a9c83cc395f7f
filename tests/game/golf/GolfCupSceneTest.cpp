// The cup of the game's kit, placed away from the origin as a course places it: its flag lifts while
// any registered player's ball is near it on the current hole, and rests on every other hole.
#include "engine/content/Resources.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/session/SessionFixture.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

using GolfCup = WithGameContent<SessionTest>;

TEST_F(GolfCup, TheFlagLiftsWhileAnyBallIsNearTheCurrentCup) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    PlayerOnServer_Main& ann = Player(1, 1001);
    PlayerOnServer_Main& bob = Player(2, 2001);
    SceneObject& course = SceneObject::Create("Course");
    Golf_Main_Controller& main = course.AddComponent<Golf_Main_Controller>();
    main.CurrentHoleNumber = 0;
    // The cup 8 m down a hole that lies 6 m to the side, turned a quarter.
    SceneObject& hole = SceneObject::Create("Hole");
    hole.GetTransform().SetPosition({6, 0, 0});
    SceneObject& cup = Runtime::Get().Instantiate(*Resources::LoadTemplate("golf/kit/Cup"), {0, 0, 8},
                                                  Quaternion::Euler(0, 90, 0), &hole.GetTransform());
    Transform* flag = cup.GetTransform().Find("Flag");
    ASSERT_NE(flag, nullptr);
    const Vector3 foot = cup.GetTransform().Find("FlagDown")->Position();
    SceneObject& ballA = SceneObject::Create("BallA");
    SceneObject& ballB = SceneObject::Create("BallB");
    ann.SpawnedPlayerTransform = &ballA.GetTransform();
    bob.SpawnedPlayerTransform = &ballB.GetTransform();
    const auto place = [&](Vector3 a, Vector3 b) {
        ballA.GetTransform().SetPosition(a);
        ballB.GetTransform().SetPosition(b);
        Run(1.6);  // a check every second, then the half-second move
        return flag->LocalPosition().y;
    };
    const Vector3 tee{6, 0.1f, 0.6f};
    EXPECT_NEAR(place(tee, tee), 0, 1e-3);
    EXPECT_NEAR(place(foot + Vector3{0, -0.3f, 0}, tee), 0.7f, 1e-3) << "Ann's ball in the cup";
    EXPECT_NEAR(place(tee, foot + Vector3{1, 0, 0}), 0.7f, 1e-3) << "Bob's ball a metre off";
    EXPECT_NEAR(place(tee, tee), 0, 1e-3) << "both gone again";
    main.CurrentHoleNumber = 1;
    EXPECT_NEAR(place(foot, foot), 0, 1e-3) << "on another hole the flag rests";
}

}  // namespace
}  // namespace vantrel::test
