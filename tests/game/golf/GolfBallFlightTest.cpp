// A ball launched off the ground flies the same way however long the frames are: its pause in gravity
// after a contact ends is counted on the physics clock.
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/golf/Golf_Ball_Controller.h"
#include "game/golf/Golf_Ball_HitController.h"
#include "game/golf/RegisterTypes.h"
#include "game/network/NetworkFixture.h"

namespace vantrel::test {
namespace {

class BallFlight : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        physics::RegisterTypes(TypeRegistry::Get());
        golf::RegisterTypes(TypeRegistry::Get());
        UseTables();
        EnterRoom({1});
        Time::SetFixedDeltaTime(0.002f);
    }
    void TearDown() override {
        Time::SetFixedDeltaTime(0.02f);
        NetworkTest::TearDown();
    }

    /// The own ball resting on a floor, launched as the booster does; where it is after `seconds` of
    /// game time played in frames of `frame` seconds.
    static Vector3 LaunchedBall(double frame, double seconds) {
        SceneObject& floor = SceneObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -0.1f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 0.2f, 20});
        SceneObject& ball = SceneObject::Create("Ball");
        ball.GetTransform().SetPosition({0, 0.1f, 0});
        ball.AddComponent<VantrelSyncView>().RegisterNow(true, SyncViewContainer{"Ball", 1000, 1, false});
        Rigidbody& rb = ball.AddComponent<Rigidbody>();
        rb.SetMass(3);
        ball.AddComponent<SphereCollider>().SetRadius(0.1f);
        ball.AddComponent<Golf_Ball_HitController>();
        ball.AddComponent<Golf_Ball_Controller>();
        for (int i = 0; i < 30; ++i) Runtime::Get().Frame(1.0 / 60.0);  // settle on the floor
        const float start = Time::Now();
        rb.SetVelocity({0, 4, 3});
        while (Time::Now() - start < seconds - 1e-6) Runtime::Get().Frame(frame);
        const Vector3 at = ball.GetTransform().Position();
        Runtime::Get().Reset();
        return at;
    }
};

TEST_F(BallFlight, SlowFramesChangeNeitherTheArcNorTheLanding) {
    // Mid-flight and after landing: frames of 1/120 s against frames of a quarter second.
    for (double seconds : {0.5, 1.5}) {
        const Vector3 smooth = LaunchedBall(1.0 / 120.0, seconds);
        EnterRoom({1});
        const Vector3 slow = LaunchedBall(0.25, seconds);
        EnterRoom({1});
        EXPECT_NEAR(slow.y, smooth.y, 0.01) << "after " << seconds << " s";
        EXPECT_NEAR(slow.z, smooth.z, 0.02) << "after " << seconds << " s";
    }
}

}  // namespace
}  // namespace vantrel::test
