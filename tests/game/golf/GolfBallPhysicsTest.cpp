// The ball on the course kit at the golf step: it rolls over the seams between tiles without a hop
// and never passes through a rail, at the fastest stroke a player can give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

class GolfBall : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        physics::RegisterTypes(TypeRegistry::Get());
        Time::SetFixedDeltaTime(0.002f);
    }
    void TearDown() override {
        Time::SetFixedDeltaTime(0.02f);
        SceneTest::TearDown();
    }
    /// A box like the kit's: top of a floor tile at y = 0, 2 m wide, 4 m long from z0.
    static void Box(Vector3 center, Vector3 size) {
        SceneObject& o = SceneObject::Create("Tile");
        o.GetTransform().SetPosition(center);
        o.AddComponent<BoxCollider>().SetSize(size);
    }
    /// The ball template's body: radius 0.1, mass 3, the same drag and surface.
    static SceneObject& Ball(Vector3 at) {
        SceneObject& ball = SceneObject::Create("Ball");
        ball.GetTransform().SetPosition(at);
        Rigidbody& rb = ball.AddComponent<Rigidbody>();
        rb.SetMass(3);
        rb.SetDrag(0.6f);
        rb.SetAngularDrag(1);
        SphereCollider& sphere = ball.AddComponent<SphereCollider>();
        sphere.SetRadius(0.1f);
        sphere.SetMaterial({0.4f, 0.4f, 0.6f});
        return ball;
    }
};

TEST_F(GolfBall, RollsOverTheSeamsOfTenTilesWithoutAHop) {
    for (int i = 0; i < 10; ++i) Box({0, -0.1f, 2.0f + 4.0f * float(i)}, {2, 0.2f, 4});
    SceneObject& ball = Ball({0, 0.1f, 0.5f});
    Step(30, 0.02);  // settle
    ball.GetComponent<Rigidbody>()->SetVelocity({0, 0, 8});
    float hop = 0;
    for (int i = 0; i < 600 && ball.GetTransform().Position().z < 38; ++i) {
        Step(1, 1.0 / 120.0);
        hop = std::max(hop, std::fabs(ball.GetTransform().Position().y - 0.1f));
    }
    EXPECT_GT(ball.GetTransform().Position().z, 8.1f) << "the ball should cross two seams";
    EXPECT_LT(hop, 0.002f);
}

TEST_F(GolfBall, StaysInsideTheRailsAtFullSpeed) {
    Box({0, -0.1f, 2}, {2, 0.2f, 8});
    Box({1.1f, 0.125f, 2}, {0.2f, 0.25f, 8});     // right rail
    Box({-1.1f, 0.125f, 2}, {0.2f, 0.25f, 8});    // left rail
    Box({0, 0.125f, 6.1f}, {2.4f, 0.25f, 0.2f});  // back rail
    SceneObject& ball = Ball({0, 0.1f, 0});
    Step(30, 0.02);
    ball.GetComponent<Rigidbody>()->SetVelocity({8, 0, 6});  // faster than any stroke, at an angle
    for (int i = 0; i < 600; ++i) {
        Step(1, 1.0 / 120.0);
        const Vector3 p = ball.GetTransform().Position();
        ASSERT_LT(std::fabs(p.x), 1.0f) << "through a side rail at step " << i;
        ASSERT_LT(p.z, 6.0f) << "through the back rail at step " << i;
        ASSERT_GT(p.y, 0.05f) << "through the floor at step " << i;
    }
}

}  // namespace
}  // namespace vantrel
