#include <cmath>

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"

namespace vantrel {
namespace {

// A ray from beside a standing capsule, within its height, hits it: only a ray that starts inside the
// capsule skips it. Players are capsules, and shots at them fly level.
TEST(PhysicsWorld, ARayFromBesideACapsuleHitsItAndOneFromInsideSkipsIt) {
    for (const bool kinematic : {false, true}) {
        PhysicsWorld w;
        ColliderDesc capsule;
        capsule.shape = ColliderShape::Capsule;
        capsule.radius = 0.4f;
        capsule.height = 2;
        const BodyId body = w.CreateBody({.mass = 70, .kinematic = kinematic, .freezeRotation = true},
                                         {-4, 1, 16}, Quaternion::Identity());
        w.AddCollider(body, capsule);
        w.Step(0.02f);
        const auto level = w.Raycast({-4.1f, 1.6f, 8}, {0, 0, 1}, 100);
        ASSERT_TRUE(level) << "kinematic " << kinematic;
        EXPECT_EQ(level->body, body);
        EXPECT_NEAR(level->point.z, 16 - std::sqrt(0.4f * 0.4f - 0.1f * 0.1f), 0.01f);
        EXPECT_TRUE(w.Raycast({-3, 0.5f, 16}, {-1, 0, 0}, 100)) << "from the side, at its middle";
        EXPECT_FALSE(w.Raycast({-4, 1.6f, 16}, {0, 0, 1}, 100)) << "from inside";
    }
}

}  // namespace
}  // namespace vantrel
