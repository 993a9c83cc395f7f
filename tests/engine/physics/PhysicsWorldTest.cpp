// The rigid-body world on its own: the cases golf and the sandbox depend on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/PhysicsWorld.h"

namespace vantrel {
namespace {

constexpr float GolfStep = 0.002f;

ColliderDesc Box(Vector3 size, PhysicsMaterial material = {}) {
    ColliderDesc d;
    d.shape = ColliderShape::Box;
    d.size = size;
    d.material = material;
    return d;
}

ColliderDesc Sphere(float radius, PhysicsMaterial material = {}) {
    ColliderDesc d;
    d.shape = ColliderShape::Sphere;
    d.radius = radius;
    d.material = material;
    return d;
}

BodyId StaticBox(PhysicsWorld& w, Vector3 position, Vector3 size, PhysicsMaterial material = {},
                 Quaternion rotation = Quaternion::Identity()) {
    BodyId b = w.CreateBody({.isStatic = true}, position, rotation);
    w.AddCollider(b, Box(size, material));
    return b;
}

/// Static tiles of 1 m along x, their tops at y 0.
std::vector<ColliderId> Tiles(PhysicsWorld& w, int count, PhysicsMaterial material = {}, float depth = 1) {
    // Tile i covers x from i to i + 1 and its id sits at place i, so a place in this list tells
    // where the tile is.
    std::vector<ColliderId> tiles;
    for (int i = 0; i < count; ++i) {
        BodyId b = w.CreateBody({.isStatic = true}, {i + 0.5f, -0.1f, 0}, Quaternion::Identity());
        tiles.push_back(w.AddCollider(b, Box({1, 0.2f, depth}, material)));
    }
    return tiles;
}

class BallOverSeams : public ::testing::TestWithParam<float> {};

// Rolls a ball over 40 seams. At none of them may it hop, drift sideways or lose the tile it is
// still on, though each tile is a separate body.
TEST_P(BallOverSeams, RollsFlatAndKeepsItsTileContacts) {
    PhysicsWorld w;
    auto tiles = Tiles(w, 42);
    const float r = 0.1f, speed = GetParam();
    BodyId ball = w.CreateBody({.mass = 0.05f}, {0.5f, r, 0}, Quaternion::Identity());
    ColliderId ballCollider = w.AddCollider(ball, Sphere(r));
    for (int i = 0; i < 100; ++i) w.Step(GolfStep);  // settle
    // Height after 0.2 s of settling. Hops are measured from here, so the depth at which the ball
    // rests doesn't count.
    float rest = w.Position(ball).y;
    w.SetVelocity(ball, {speed, 0, 0});
    // Rolling without slip: the spin is speed / r, for 2 m/s 20 rad/s, about -z for travel along
    // +x. Any other spin would let friction change the speed.
    w.SetAngularVelocity(ball, {0, 0, -speed / r});
    float hop = 0, drift = 0;
    int ends = 0;
    while (w.Position(ball).x < 40.5f) {
        w.Step(GolfStep);
        Vector3 p = w.Position(ball);
        hop = std::max(hop, std::fabs(p.y - rest));
        drift = std::max(drift, std::fabs(p.z));
        for (const ContactEvent& e : w.Events()) {
            if (e.phase != ContactEvent::Phase::End) continue;
            ColliderId tile = e.colliderA == ballCollider ? e.colliderB : e.colliderA;
            auto index = std::find(tiles.begin(), tiles.end(), tile) - tiles.begin();
            ++ends;
            // Tile 3 ends at x 4, so its contact may end only when the ball's centre is past 4. An
            // id that is not a tile gives index 42 and fails as well.
            EXPECT_GT(p.x, index + 1.0f) << "ended contact with tile " << index << " while on it";
        }
        ASSERT_LT(w.StepCount(), 200000u);
    }
    EXPECT_LT(hop, 0.001f);
    EXPECT_LT(drift, 0.001f);
    // At x 40.5 the ball has left tiles 0 to 39, which makes 40 ends; one may still be
    // outstanding.
    EXPECT_GE(ends, 39);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BallOverSeams, ::testing::Values(2.0f, 8.0f, 15.0f));

TEST(PhysicsWorld, BallReboundsFromAWallAtTheMirroredAngle) {
    PhysicsWorld w;
    // No friction and full bounce, so just the x part of the velocity turns round.
    PhysicsMaterial slick{0, 0, 1};
    Tiles(w, 8, slick, 20);
    StaticBox(w, {6.05f, 0.5f, 0}, {0.1f, 1, 20}, slick);
    BodyId ball = w.CreateBody({.mass = 0.05f}, {1, 0.1f, 0}, Quaternion::Identity());
    w.AddCollider(ball, Sphere(0.1f, slick));
    for (int i = 0; i < 20; ++i) w.Step(GolfStep);
    // A 3-4-5 triangle: speed 5, about 36.9 degrees off the wall's normal.
    w.SetVelocity(ball, {4, 0, 3});
    // The 4.9 m to the wall take about 1.2 s, some 610 of the 1000 steps; the ten steps after it
    // let the bounce finish.
    for (int i = 0; i < 1000 && w.Velocity(ball).x > 0; ++i) w.Step(GolfStep);
    for (int i = 0; i < 10; ++i) w.Step(GolfStep);
    Vector3 v = w.Velocity(ball);
    ASSERT_LT(v.x, 0);
    // Negating x folds the outgoing direction back onto the incoming one, so equal angles mean a
    // mirror bounce.
    float in = std::atan2(3.0f, 4.0f), out = std::atan2(v.z, -v.x);
    EXPECT_NEAR(out, in, 2 * Mathf::Deg2Rad);
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), 5.0f, 0.25f);
}

TEST(PhysicsWorld, FastBallDoesNotPassAThinWall) {
    // At 60 m/s the ball moves 0.12 m in the short step and 1.2 m in the long one. The wall is 0.1
    // m thick, so testing overlap at the ends of a step could miss it.
    for (float step : {GolfStep, 0.02f}) {
        PhysicsWorld w;
        w.SetGravity({});
        StaticBox(w, {5, 0, 0}, {0.1f, 4, 4});
        BodyId ball = w.CreateBody({.mass = 0.05f}, {0, 0, 0}, Quaternion::Identity());
        w.AddCollider(ball, Sphere(0.1f));
        w.SetVelocity(ball, {60, 0, 0});
        for (float t = 0; t < 0.5f; t += step) w.Step(step);
        EXPECT_LT(w.Position(ball).x, 5.0f) << "step " << step;
    }
}

TEST(PhysicsWorld, FrictionlessCapsuleCrossesSeamsClimbsAndSlides) {
    PhysicsWorld w;
    PhysicsMaterial slick{0, 0, 0};
    Tiles(w, 10, slick, 8);
    // A 15 degree ramp from x 10 on, and a wall along x at z 2.5 for the slide.
    StaticBox(w, {14.8f, -0.5f, 0}, {10, 1, 8}, slick, Quaternion::Euler(0, 0, 15));
    StaticBox(w, {5, 1, 2.55f}, {20, 2, 0.1f}, slick);
    ColliderDesc capsule;
    capsule.shape = ColliderShape::Capsule;
    capsule.radius = 0.4f;
    capsule.height = 1.8f;
    capsule.material = slick;
    // Height 1.8 includes the round ends, so a centre at 0.9 stands on the tiles. Rotation is
    // frozen to keep the capsule upright.
    BodyId body = w.CreateBody({.mass = 70, .freezeRotation = true}, {0.5f, 0.9f, 0}, Quaternion::Identity());
    w.AddCollider(body, capsule);
    for (int i = 0; i < 50; ++i) w.Step(0.02f);
    float rest = w.Position(body).y;
    float low = rest, high = rest;
    // Sets the horizontal velocity anew before each step, as a walking player would, and keeps the
    // vertical part the world worked out, so gravity and the ramp still act.
    auto drive = [&](Vector3 v, float seconds) {
        for (float t = 0; t < seconds; t += 0.02f) {
            w.SetVelocity(body, {v.x, w.Velocity(body).y, v.z});
            w.Step(0.02f);
            // Heights count just up to x 9.5, while the capsule is on the tiles, so the ramp stays
            // out of the seam check.
            if (w.Position(body).x < 9.5f) {
                low = std::min(low, w.Position(body).y);
                high = std::max(high, w.Position(body).y);
            }
        }
    };
    drive({4, 0, 0}, 2.0f);  // x 0.5 -> 8.5 over eight seams
    EXPECT_NEAR(w.Position(body).x, 8.5f, 0.1f);
    EXPECT_LT(high - low, 0.01f);
    drive({0, 0, 4}, 1.0f);  // into the wall at z 2.5, then slide along it
    drive({4, 0, 4}, 0.5f);
    // The wall's face less the capsule's radius. Along x the half second adds 2 m to 8.5, so
    // passing 10 shows that pressing on the wall does not brake the slide.
    EXPECT_NEAR(w.Position(body).z, 2.5f - 0.4f, 0.05f);
    EXPECT_GT(w.Position(body).x, 10.0f);
    drive({4, 0, 0}, 1.5f);
    EXPECT_GT(w.Position(body).y, rest + 0.5f) << "did not climb the ramp";
}

struct BeamCase {
    float evenMass, oddMass;
};

class WeldedBeam : public ::testing::TestWithParam<BeamCase> {};

// Box 0 is kinematic and holds a row of 29 more by fixed joints. The row must hang nearly
// straight, follow the held end at once and come apart where a box is removed.
TEST_P(WeldedBeam, SagsLittleCarriesAndBreaks) {
    PhysicsWorld w;
    std::vector<BodyId> boxes;
    for (int i = 0; i < 30; ++i) {
        BodyDesc d{.mass = i % 2 ? GetParam().oddMass : GetParam().evenMass, .kinematic = i == 0};
        BodyId b = w.CreateBody(d, {static_cast<float>(i), 10, 0}, Quaternion::Identity());
        w.AddCollider(b, Box({1, 1, 1}));
        // Joins to the previous box, so it has to run before this one is pushed.
        if (i > 0) w.AddFixedJoint(boxes.back(), b);
        boxes.push_back(b);
    }
    for (int i = 0; i < 100; ++i) w.Step(0.02f);
    EXPECT_GT(w.Position(boxes.back()).y, 10 - 0.05f);

    // Moves the held end 2 m up and 3 m sideways; a single step has to bring the far end along to
    // within 5 cm.
    w.SetPose(boxes[0], {0, 12, 3}, Quaternion::Identity());
    w.Step(0.02f);
    EXPECT_NEAR(w.Position(boxes.back()).y, 12, 0.05f);
    EXPECT_NEAR(w.Position(boxes.back()).z, 3, 0.05f);

    w.DestroyBody(boxes[15]);
    for (int i = 0; i < 50; ++i) w.Step(0.02f);
    EXPECT_LT(w.Position(boxes.back()).y, 12 - 1);
    EXPECT_GT(w.Position(boxes[14]).y, 12 - 0.05f);
}

// Equal masses, then heavy and light boxes in turn at 100 to 1. In the last case box 29 at the
// free end is a heavy one.
INSTANTIATE_TEST_SUITE_P(MassRatios, WeldedBeam,
                         ::testing::Values(BeamCase{1, 1}, BeamCase{100, 1}, BeamCase{1, 100}));

// Either joint keeps the weight 1 m below the anchor, the rope being taut from the start, and may
// give no more than 5 cm.
TEST(PhysicsWorld, JointsHoldFiftyTimesTheWeight) {
    for (bool rope : {false, true}) {
        PhysicsWorld w;
        BodyId anchor = w.CreateBody({.isStatic = true}, {0, 10, 0}, Quaternion::Identity());
        w.AddCollider(anchor, Box({0.2f, 0.2f, 0.2f}));
        BodyId weight = w.CreateBody({.mass = 2}, {0, 9, 0}, Quaternion::Identity());
        w.AddCollider(weight, Box({0.5f, 0.5f, 0.5f}));
        if (rope)
            w.AddRopeJoint(weight, {}, anchor, {}, 1.0f);
        else
            w.AddFixedJoint(weight, anchor);
        for (int i = 0; i < 200; ++i) {
            // 981 N on top of the weight's own 19.6 N. A force lasts one step, so it is added
            // again before each.
            w.AddForce(weight, {0, -50 * 2 * 9.81f, 0});
            w.Step(0.02f);
        }
        EXPECT_NEAR(w.Position(weight).y, 9, 0.05f) << (rope ? "rope" : "fixed");
    }
}

TEST(PhysicsWorld, RopeIsFreeWithinItsLength) {
    PhysicsWorld w;
    BodyId weight = w.CreateBody({}, {0, 9, 0}, Quaternion::Identity());
    w.AddCollider(weight, Sphere(0.2f));
    // Body 0 stands for the world, so the other end is the fixed point at y 10. The weight starts
    // 1 m below it and has 2 m of slack.
    w.AddRopeJoint(weight, {}, 0, {0, 10, 0}, 3.0f);
    for (int i = 0; i < 20; ++i) w.Step(0.02f);
    EXPECT_LT(w.Position(weight).y, 9 - 0.5f);  // falls freely at first
    for (int i = 0; i < 200; ++i) w.Step(0.02f);
    EXPECT_NEAR(w.Position(weight).y, 7, 0.05f);
}

TEST(PhysicsWorld, TriggerReportsOneBeginAndOneEndForAPassingBody) {
    for (bool kinematic : {false, true}) {
        PhysicsWorld w;
        w.SetGravity({});
        BodyId gate = w.CreateBody({.isStatic = true}, {0, 0, 0}, Quaternion::Identity());
        ColliderDesc zone = Box({2, 2, 2});
        zone.trigger = true;
        w.AddCollider(gate, zone);
        BodyId mover = w.CreateBody({.kinematic = kinematic}, {-5, 0, 0}, Quaternion::Identity());
        w.AddCollider(mover, Sphere(0.3f));
        w.SetVelocity(mover, {5, 0, 0});
        int begins = 0, ends = 0;
        for (int i = 0; i < 100; ++i) {
            // The same 5 m/s, made of poses: 0.1 m every 0.02 s. Both kinds of mover travel from x
            // -5 to about 5.
            if (kinematic) w.SetPose(mover, {-5 + 0.1f * i, 0, 0}, Quaternion::Identity());
            w.Step(0.02f);
            for (const ContactEvent& e : w.Events()) {
                EXPECT_TRUE(e.trigger);
                begins += e.phase == ContactEvent::Phase::Begin;
                ends += e.phase == ContactEvent::Phase::End;
            }
        }
        EXPECT_GT(w.Position(mover).x, 2);
        EXPECT_EQ(begins, 1) << (kinematic ? "kinematic" : "dynamic");
        EXPECT_EQ(ends, 1) << (kinematic ? "kinematic" : "dynamic");
    }
}

TEST(PhysicsWorld, ContactCarriesNormalTowardOwnBodyAndVelocityBeforeTheBounce) {
    PhysicsWorld w;
    BodyId ground = StaticBox(w, {0, -0.5f, 0}, {10, 1, 10}, {0.6f, 0.6f, 1});
    BodyId ball = w.CreateBody({}, {0, 1, 0}, Quaternion::Identity());
    w.AddCollider(ball, Sphere(0.25f, {0.6f, 0.6f, 1}));
    std::optional<ContactEvent> begin;
    // Stops at the first Begin, so the velocity read below is that of the step in which the ball
    // hit.
    for (int i = 0; i < 100 && !begin; ++i) {
        w.Step(0.02f);
        for (const ContactEvent& e : w.Events())
            if (e.phase == ContactEvent::Phase::Begin) begin = e;
    }
    ASSERT_TRUE(begin);
    // Which body is A is not fixed. The normal points toward A and the velocity is B's minus A's,
    // so both change sign when the ball is B.
    bool ballIsA = begin->bodyA == ball;
    EXPECT_EQ(ballIsA ? begin->bodyB : begin->bodyA, ground);
    Vector3 normal = ballIsA ? begin->normal : -begin->normal;
    Vector3 relative = ballIsA ? begin->relativeVelocity : -begin->relativeVelocity;
    EXPECT_NEAR(normal.y, 1, 1e-3f);
    EXPECT_GT(relative.y, 2.5f);  // ground minus ball: the ball was falling at about 3 m/s
    EXPECT_GT(w.Velocity(ball).y, 0) << "bounciness 1 should send it back up";
}

TEST(PhysicsWorld, DisablingOrTeleportingEndsAContact) {
    PhysicsWorld w;
    StaticBox(w, {0, -0.5f, 0}, {10, 1, 10});
    BodyId box = w.CreateBody({}, {0, 0.5f, 0}, Quaternion::Identity());
    ColliderId collider = w.AddCollider(box, Box({1, 1, 1}));
    // Events holds the latest step alone: the End and Begin counted after the first check are gone
    // by the next.
    auto count = [&](ContactEvent::Phase phase) {
        return std::count_if(w.Events().begin(), w.Events().end(), [&](auto& e) { return e.phase == phase; });
    };
    for (int i = 0; i < 5; ++i) w.Step(0.02f);
    // 1 cm aside the box still touches the ground, yet a set pose closes the old contact and opens
    // a new one in the same step.
    w.SetPose(box, {0, 0.5f, 0.01f}, Quaternion::Identity());
    w.Step(0.02f);
    EXPECT_EQ(count(ContactEvent::Phase::End), 1);
    EXPECT_EQ(count(ContactEvent::Phase::Begin), 1);
    w.RemoveCollider(collider);
    w.Step(0.02f);
    EXPECT_EQ(count(ContactEvent::Phase::End), 1);
    EXPECT_EQ(count(ContactEvent::Phase::Begin), 0);
}

TEST(PhysicsWorld, LayerTableKeepsLayersApart) {
    PhysicsWorld w;
    BodyId ground = w.CreateBody({.isStatic = true}, {0, -0.5f, 0}, Quaternion::Identity());
    ColliderDesc floor = Box({10, 1, 10});
    floor.layer = 3;
    w.AddCollider(ground, floor);
    BodyId ghost = w.CreateBody({}, {0, 1, 0}, Quaternion::Identity());
    ColliderDesc body = Sphere(0.3f);
    body.layer = 5;
    w.AddCollider(ghost, body);
    w.SetLayerCollision(3, 5, false);
    EXPECT_FALSE(w.LayersCollide(5, 3));
    for (int i = 0; i < 60; ++i) w.Step(0.02f);
    EXPECT_LT(w.Position(ghost).y, -1);
    EXPECT_TRUE(w.Events().empty());
}

TEST(PhysicsWorld, ForcesLastOneStepAndDragFollowsItsFormula) {
    PhysicsWorld w;
    w.SetGravity({});
    BodyId b = w.CreateBody({.mass = 2}, {}, Quaternion::Identity());
    w.AddCollider(b, Sphere(0.5f));
    w.AddForce(b, {10, 0, 0});
    w.Step(0.02f);
    // 10 N on 2 kg for 0.02 s gives 0.1 m/s. The second step adds nothing, as the force has been
    // used up.
    EXPECT_NEAR(w.Velocity(b).x, 10 / 2.0f * 0.02f, 1e-5f);
    w.Step(0.02f);
    EXPECT_NEAR(w.Velocity(b).x, 0.1f, 1e-5f);
    // These two modes act at once, without a step: VelocityChange ignores the mass, Impulse
    // divides by it, 4 / 2 = 2.
    w.AddForce(b, {0, 0, 3}, ForceMode::VelocityChange);
    EXPECT_NEAR(w.Velocity(b).z, 3, 1e-5f);
    w.AddForce(b, {0, 4, 0}, ForceMode::Impulse);
    EXPECT_NEAR(w.Velocity(b).y, 2, 1e-5f);
    w.SetDrag(b, 5, 0);
    w.Step(0.02f);
    // Drag takes away the part drag * step: 3 * 0.9 = 2.7.
    EXPECT_NEAR(w.Velocity(b).z, 3 * (1 - 5 * 0.02f), 1e-4f);
    w.SetKinematic(b, true);
    EXPECT_EQ(w.Velocity(b), Vector3());
    w.AddForce(b, {100, 0, 0}, ForceMode::VelocityChange);
    w.Step(0.02f);
    EXPECT_EQ(w.Velocity(b), Vector3());
}

TEST(PhysicsWorld, ValuesThatAreNotFiniteNeverReachTheSimulation) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    PhysicsWorld w;
    StaticBox(w, {0, -0.5f, 0}, {10, 1, 10});
    BodyId b = w.CreateBody({}, {0, 0.5f, 0}, Quaternion::Identity());
    w.AddCollider(b, Box({1, 1, 1}));
    w.Step(0.02f);
    // Each of these calls must be dropped whole, not patched up in part: keeping the finite y here
    // would sink the box halfway into the floor.
    w.SetPose(b, {nan, 0, 0}, Quaternion::Identity());
    w.SetPose(b, {0, 0, 0}, {nan, 0, 0, 1});
    w.SetVelocity(b, {inf, 0, 0});
    w.SetAngularVelocity(b, {0, nan, 0});
    w.AddForce(b, {0, inf, 0});
    w.AddForce(b, {0, nan, 0}, ForceMode::Impulse);
    w.AddTorque(b, {inf, 0, 0});
    w.SetMass(b, nan);
    w.SetDrag(b, inf, 0);
    w.SetCenterOfMass(b, Vector3{nan, 0, 0});
    EXPECT_EQ(w.AddCollider(b, Sphere(nan)), 0u);
    EXPECT_EQ(w.AddRopeJoint(b, {}, 0, {0, inf, 0}, 1), 0u);
    w.Step(nan);
    for (int i = 0; i < 50; ++i) w.Step(0.02f);
    Vector3 p = w.Position(b);
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 0.5f, 0.01f);
    EXPECT_EQ(w.Desc(b)->mass, 1.0f);

    // The zero quaternion is legal and means no rotation.
    w.SetPose(b, {0, 0.5f, 0}, {0, 0, 0, 0});
    EXPECT_EQ(w.Rotation(b), Quaternion::Identity());
}

TEST(PhysicsWorld, ScaleIsBakedIntoTheShape) {
    PhysicsWorld w;
    BodyId b = w.CreateBody({.isStatic = true}, {}, Quaternion::Identity());
    ColliderDesc box = Box({1, 1, 1});
    // Size 1 becomes 2 wide and 3 high, the sign turning the centre and not the size. Depth is
    // scaled by 0, and a ray at z 0 must still hit.
    box.scale = {2, -3, 0};
    box.center = {0, 1, 0};  // mirrored by the negative scale: the box sits at y -3
    w.AddCollider(b, box);
    auto down = w.Raycast({0, 10, 0}, {0, -1, 0}, 100);
    ASSERT_TRUE(down);
    // Centre 1 * -3 = -3, plus half the height of 3: the top is at -1.5.
    EXPECT_NEAR(down->point.y, -3 + 1.5f, 1e-3f);
    auto side = w.Raycast({10, -3, 0}, {-1, 0, 0}, 100);
    ASSERT_TRUE(side);
    EXPECT_NEAR(side->point.x, 1, 1e-3f);
    EXPECT_NEAR(side->distance, 9, 1e-3f);
}

// The nearest-hit ray stops looking past its first hit; whatever order the colliders are met in, it
// must still give the nearest one in the mask that it does not start in, as the full list does.
TEST(PhysicsWorld, TheNearestRayHitIsTheFirstOfAllHitsInAnyOrder) {
    PhysicsWorld w;
    // Spheres and boxes scattered round the origin, made in no order of distance; every third one on
    // layer 3, which the rays leave out.
    for (int i = 0; i < 60; ++i) {
        // 37 shares no factor with 60, so each of the 60 directions, about 6 degrees apart, comes
        // up once in mixed order. Distances run from 2 to 18 m, also mixed: i = 1 gives slot 37
        // and 15 m.
        const float angle = static_cast<float>((i * 37) % 60) * 0.1047f;
        const float radius = 2 + static_cast<float>((i * 13) % 17);
        BodyId b = w.CreateBody({.isStatic = true}, {std::cos(angle) * radius, 0, std::sin(angle) * radius},
                                Quaternion::Identity());
        ColliderDesc d = i % 2 ? Sphere(0.6f) : Box({1.2f, 1.2f, 1.2f});
        if (i % 3 == 0) d.layer = 3;
        w.AddCollider(b, d);
    }
    w.AddCollider(w.CreateBody({.isStatic = true}, {}, Quaternion::Identity()),
                  Box({1, 1, 1}));  // ray starts inside
    const uint32_t mask = AllLayers & ~(1u << 3);
    int hits = 0;
    for (int ray = 0; ray < 36; ++ray) {
        const float a = static_cast<float>(ray) * 0.1745f;
        const Vector3 direction{std::cos(a), 0.02f, std::sin(a)};
        const auto nearest = w.Raycast({0, 0, 0}, direction, 40, mask);
        const auto all = w.RaycastAll({0, 0, 0}, direction, 40, mask);
        // RaycastAll sorts by distance, so its first entry is the one the single ray has to
        // return.
        ASSERT_EQ(nearest.has_value(), !all.empty()) << ray;
        if (!nearest) continue;
        ++hits;
        EXPECT_EQ(nearest->collider, all.front().collider) << ray;
        EXPECT_NEAR(nearest->distance, all.front().distance, 1e-4f) << ray;
    }
    // Guards against a test that compares almost nothing: more than 20 of the 36 rays must hit.
    EXPECT_GT(hits, 20);
}

TEST(PhysicsWorld, QueriesHitTriggersSkipWhereTheyStartAndTakeAMask) {
    PhysicsWorld w;
    BodyId room = w.CreateBody({.isStatic = true}, {}, Quaternion::Identity());
    w.AddCollider(room, Box({2, 2, 2}));  // the ray starts inside this one
    BodyId zoneBody = w.CreateBody({.isStatic = true}, {5, 0, 0}, Quaternion::Identity());
    ColliderDesc zone = Box({1, 1, 1});
    zone.trigger = true;
    zone.layer = 2;
    ColliderId zoneCollider = w.AddCollider(zoneBody, zone);
    BodyId wallBody = StaticBox(w, {10, 0, 0}, {1, 4, 4});

    auto hit = w.Raycast({0, 0, 0}, {3, 0, 0}, 100);  // direction is normalised
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, zoneCollider);
    EXPECT_TRUE(hit->trigger);
    // The zone's face is at x 4.5. The distance is in metres, not in lengths of the direction
    // given.
    EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1, 1e-3f);

    hit = w.Raycast({0, 0, 0}, {1, 0, 0}, 100, AllLayers & ~(1u << 2));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->body, wallBody);
    EXPECT_FALSE(w.Raycast({0, 0, 0}, {1, 0, 0}, 4));  // length

    auto sphere = w.SphereCast({0, 0, 0}, 0.5f, {1, 0, 0}, 100);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->collider, zoneCollider);
    // How far the sphere's centre travels: 4.5 less its radius.
    EXPECT_NEAR(sphere->distance, 4.0f, 0.01f);

    auto all = w.CapsuleCastAll({0, -0.5f, 0}, {0, 0.5f, 0}, 0.3f, {1, 0, 0}, 100);
    ASSERT_EQ(all.size(), 3u);
    // Unlike the casts above, this list keeps the shape the capsule starts in, at distance 0, and
    // puts it first.
    EXPECT_EQ(all[0].body, room);
    EXPECT_EQ(all[0].distance, 0);
    EXPECT_EQ(all[1].collider, zoneCollider);
    EXPECT_EQ(all[2].body, wallBody);

    auto near = w.OverlapSphere({4.2f, 0, 0}, 0.5f);
    ASSERT_EQ(near.size(), 1u);
    EXPECT_EQ(near[0], zoneCollider);
    EXPECT_TRUE(w.OverlapSphere({4.2f, 0, 0}, 0.5f, 1u).empty());
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

TEST(PhysicsWorld, RemovingASupportWakesWhatLayOnItAndSleepEndsNoContact) {
    PhysicsWorld w;
    StaticBox(w, {0, -0.5f, 0}, {10, 1, 10});
    BodyId lower = w.CreateBody({}, {0, 0.5f, 0}, Quaternion::Identity());
    w.AddCollider(lower, Box({1, 1, 1}));
    BodyId upper = w.CreateBody({}, {0, 1.5f, 0}, Quaternion::Identity());
    w.AddCollider(upper, Box({1, 1, 1}));
    int ends = 0;
    // Six seconds, time for both boxes to come to rest and sleep. Neither settling nor falling
    // asleep may report an End.
    for (int i = 0; i < 300; ++i) {
        w.Step(0.02f);
        for (const ContactEvent& e : w.Events()) ends += e.phase == ContactEvent::Phase::End;
    }
    // Has to hold first: an upper box still awake would fall anyway and prove nothing about
    // waking.
    ASSERT_TRUE(w.IsSleeping(upper));
    EXPECT_EQ(ends, 0);
    w.DestroyBody(lower);
    for (int i = 0; i < 20; ++i) w.Step(0.02f);
    EXPECT_LT(w.Position(upper).y, 1.2f);
}

}  // namespace
}  // namespace vantrel

namespace vantrel {
namespace {

TEST(PhysicsWorld, BodyFallingForEverDoesNoHarm) {
    PhysicsWorld w;
    StaticBox(w, {0, -0.5f, 0}, {10, 1, 10});
    BodyId lost = w.CreateBody({}, {50, 0, 0}, Quaternion::Identity());
    w.AddCollider(lost, Sphere(0.5f));
    BodyId kept = w.CreateBody({}, {0, 0.5f, 0}, Quaternion::Identity());
    w.AddCollider(kept, Box({1, 1, 1}));
    // 2000 s of falling past the floor's edge at x 5. The lost body must not disturb the one at
    // rest or the queries.
    for (int i = 0; i < 20000; ++i) w.Step(0.1f);
    EXPECT_LT(w.Position(lost).y, -1e6f);
    EXPECT_NEAR(w.Position(kept).y, 0.5f, 0.01f);
    EXPECT_TRUE(w.Raycast({0, 5, 0}, {0, -1, 0}, 10));
}

// Two players spawned on one point, each machine moving its own body and holding the other's copy where
// that machine last said. Both worlds see the same coincident pair: a push out along a fixed axis would
// move both bodies the same way, and the copies, catching up, would keep them on one spot as they
// travelled on across the map.
TEST(PhysicsWorld, BodiesOnOneSpotPartInsteadOfTravellingTogether) {
    // One player's machine: own is moved by its world, copy just shows where the other machine put
    // its player.
    struct Machine {
        PhysicsWorld w;
        BodyId own = 0, copy = 0;
    } a, b;
    const Vector3 spawn{2, 1, 9.8f};
    ColliderDesc capsule;
    capsule.shape = ColliderShape::Capsule;
    capsule.radius = 0.4f;
    capsule.height = 2;
    for (Machine* m : {&a, &b}) {
        StaticBox(m->w, {0, -0.5f, 0}, {100, 1, 100});
        m->own = m->w.CreateBody({.mass = 70, .freezeRotation = true}, spawn, Quaternion::Identity());
        m->w.AddCollider(m->own, capsule);
        // Kinematic, so contact cannot push it; the own body has to do all the parting.
        m->copy = m->w.CreateBody({.mass = 70, .kinematic = true, .freezeRotation = true}, spawn,
                                  Quaternion::Identity());
        m->w.AddCollider(m->copy, capsule);
    }
    for (int i = 0; i < 150; ++i) {
        a.w.Step(0.02f);
        b.w.Step(0.02f);
        // Poses are exchanged after both worlds have stepped, so each sees the other from the same
        // step.
        a.w.SetPose(a.copy, b.w.Position(b.own), Quaternion::Identity());
        b.w.SetPose(b.copy, a.w.Position(a.own), Quaternion::Identity());
    }
    const Vector3 pa = a.w.Position(a.own), pb = b.w.Position(b.own);
    const float apart = std::hypot(pa.x - pb.x, pa.z - pb.z);
    // Two radii make 0.8 m, less 1 cm of tolerance.
    EXPECT_GE(apart, 0.79f) << "the two bodies still share a spot";
    for (Vector3 p : {pa, pb})
        EXPECT_LT(std::hypot(p.x - spawn.x, p.z - spawn.z), 1.0f) << "a body travelled from the spawn point";
}

}  // namespace
}  // namespace vantrel
