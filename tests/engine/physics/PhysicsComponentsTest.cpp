// The physics components in running scenes: hooks, transforms, joints and the character controller.
#include <gtest/gtest.h>

#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joints.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/Time.h"

namespace vantrel {
namespace {

/// Counts the contact hooks its object receives.
class ContactLog : public Component {
public:
    static void Describe(Type<ContactLog>&) {}
    int enters = 0, stays = 0, exits = 0, triggerEnters = 0, triggerExits = 0;
    Collision last;
    // Lets a test change the body from inside the hook, while the step's contacts are still being
    // delivered.
    bool makeKinematicOnEnter = false;

private:
    void OnCollisionEnter(const Collision& c) override {
        ++enters;
        last = c;
        if (makeKinematicOnEnter) GetComponent<Rigidbody>()->SetKinematic(true);
    }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision&) override { ++exits; }
    void OnTriggerEnter(Collider&) override { ++triggerEnters; }
    void OnTriggerExit(Collider&) override { ++triggerExits; }
};

class PhysicsScene : public test::SceneTest {
protected:
    // Many checks below turn frames of 1/60 s into steps of 1/50 s: 120 frames are 2 s or 100
    // steps.
    void SetUp() override {
        SceneTest::SetUp();
        Time::SetFixedDeltaTime(0.02f);
    }
    // Top at y 0. It has no Rigidbody, so it stays put.
    static SceneObject& Floor() {
        SceneObject& floor = SceneObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({20, 1, 20});
        return floor;
    }
    // A unit cube at the default size, so its centre rests at y 0.5 on the floor.
    static SceneObject& Crate(Vector3 at, const char* name = "Crate") {
        SceneObject& crate = SceneObject::Create(name);
        crate.GetTransform().SetPosition(at);
        crate.AddComponent<Rigidbody>();
        crate.AddComponent<BoxCollider>();
        return crate;
    }
};

TEST_F(PhysicsScene, FallingBodyWritesItsPoseAndBothObjectsHearTheContact) {
    SceneObject& floor = Floor();
    auto& floorLog = floor.AddComponent<ContactLog>();
    SceneObject& crate = Crate({0, 3, 0});
    auto& crateLog = crate.AddComponent<ContactLog>();
    // The 2.5 m fall takes about 0.71 s of the 2 s, which leaves more than a second of resting
    // contact for the stay count.
    Step(120);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    EXPECT_EQ(crateLog.enters, 1);
    EXPECT_EQ(floorLog.enters, 1);
    EXPECT_GT(crateLog.stays, 10);
    EXPECT_EQ(crateLog.last.gameObject, &floor);
    // Seen from the crate: the normal points from the floor to it, and the velocity is the floor's
    // minus its own, hence positive while falling.
    EXPECT_NEAR(crateLog.last.normal.y, 1, 1e-3f);
    EXPECT_GT(crateLog.last.relativeVelocity.y, 5);  // fell 2.5 m: about 7 m/s

    crate.GetComponent<BoxCollider>()->SetEnabled(false);
    Step(2);
    EXPECT_EQ(crateLog.exits, 1);
    EXPECT_EQ(floorLog.exits, 1);

    // Hiding an object ends its contacts for the others; the hidden one hears nothing.
    SceneObject& other = Crate({3, 0.5f, 0}, "Other");
    auto& otherLog = other.AddComponent<ContactLog>();
    Step(10);
    ASSERT_EQ(otherLog.enters, 1);
    // The floor has already heard the first crate leave, so the check counts from here.
    int floorExits = floorLog.exits;
    other.SetActive(false);
    Step(2);
    EXPECT_EQ(floorLog.exits, floorExits + 1);
    EXPECT_EQ(otherLog.exits, 0);
}

TEST_F(PhysicsScene, TransformWrittenByGameCodeMovesTheBodyWithoutVelocity) {
    Floor();
    SceneObject& crate = Crate({0, 0.5f, 0});
    Step(10);
    crate.GetTransform().SetPosition({5, 3, 0});
    Step(2);  // at least one physics step, whatever the frame's share of it
    auto* rb = crate.GetComponent<Rigidbody>();
    EXPECT_NEAR(rb->Position().x, 5, 1e-3f);
    // 5 m within one 0.02 s step would read as 250 m/s if the jump were taken for motion.
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-3f);
    EXPECT_LT(rb->Velocity().y, 0);  // falls from where it was put
}

TEST_F(PhysicsScene, HiddenBodyWaitsWhereItWasAndCarriesOnWhenShown) {
    Floor();
    SceneObject& crate = Crate({0, 3, 0});
    Step(6);
    float hiddenAt = crate.GetTransform().Position().y;
    crate.SetActive(false);
    Step(60);
    // Compared exactly: a hidden body is not stepped, so nothing may write its transform.
    EXPECT_EQ(crate.GetTransform().Position().y, hiddenAt);
    crate.SetActive(true);
    Step(120);
    EXPECT_NEAR(crate.GetTransform().Position().y, 0.5f, 0.02f);
    // A rigid body switched off leaves its colliders out of the world until it is back.
    auto* rb = crate.GetComponent<Rigidbody>();
    rb->SetEnabled(false);
    // The probe spans y 0.4 to 0.6, clear of the floor, so it can find the crate alone. No step
    // runs in between: the colliders leave and return at once.
    EXPECT_TRUE(PhysicsModule::Get().OverlapSphere({0, 0.5f, 0}, 0.1f).empty());
    rb->SetEnabled(true);
    EXPECT_EQ(PhysicsModule::Get().OverlapSphere({0, 0.5f, 0}, 0.1f).size(), 1u);
}

TEST_F(PhysicsScene, KinematicBodyMovedByItsTransformPassesATriggerOnce) {
    SceneObject& gate = SceneObject::Create("Gate");
    auto& zone = gate.AddComponent<BoxCollider>();
    zone.SetSize({2, 2, 2});
    zone.SetTrigger(true);
    auto& gateLog = gate.AddComponent<ContactLog>();
    SceneObject& mover = SceneObject::Create("Mover");
    mover.GetTransform().SetPosition({-5, 0, 0});
    mover.AddComponent<Rigidbody>().SetKinematic(true);
    mover.AddComponent<SphereCollider>();
    auto& moverLog = mover.AddComponent<ContactLog>();
    for (int i = 0; i < 120; ++i) {
        // 0.1 m a frame from x -5 to 6.9, right through the zone at x -1 to 1. One enter and one
        // exit mean the overlap is kept from step to step.
        mover.GetTransform().SetPosition({-5 + 0.1f * i, 0, 0});
        Step();
    }
    EXPECT_EQ(gateLog.triggerEnters, 1);
    EXPECT_EQ(gateLog.triggerExits, 1);
    EXPECT_EQ(moverLog.triggerEnters, 1);
    EXPECT_EQ(moverLog.triggerExits, 1);
}

TEST_F(PhysicsScene, BodyMadeKinematicInAHookHearsNoMoreThatStep) {
    Floor();
    SceneObject& crate = Crate({0, 1, 0});
    auto& log = crate.AddComponent<ContactLog>();
    log.makeKinematicOnEnter = true;
    Step(60);
    EXPECT_EQ(log.enters, 1);
    // The crate comes down within a third of a second and lies there for the rest, so any stay
    // would have been counted.
    EXPECT_EQ(log.stays, 0);
    EXPECT_TRUE(crate.GetComponent<Rigidbody>()->IsKinematic());
}

TEST_F(PhysicsScene, WeldedBeamHoldsCarriesAndDropsItsOuterHalf) {
    std::vector<SceneObject*> boxes;
    for (int i = 0; i < 30; ++i) {
        SceneObject& box = Crate({static_cast<float>(i), 10, 0});
        if (i == 0) box.GetComponent<Rigidbody>()->SetKinematic(true);
        if (i % 2) box.GetComponent<Rigidbody>()->SetMass(100);
        boxes.push_back(&box);
    }
    // Runs once all boxes exist; each joint ties a box to the one before, so everything hangs from
    // the kinematic box 0.
    for (int i = 1; i < 30; ++i)
        boxes[i]->AddComponent<FixedJoint>().SetConnectedBody(boxes[i - 1]->GetComponent<Rigidbody>());
    Step(60);
    EXPECT_GT(boxes.back()->GetTransform().Position().y, 10 - 0.05f);

    // Moving the held end takes 29 joined boxes along; the far one may lag by no more than 5 cm
    // after two frames.
    boxes[0]->GetTransform().SetPosition({0, 12, 2});
    Step(2);
    EXPECT_NEAR(boxes.back()->GetTransform().Position().y, 12, 0.05f);
    EXPECT_NEAR(boxes.back()->GetTransform().Position().z, 2, 0.05f);

    // Box 15 takes its joints with it: 16 to 29 fall about 4.9 m in the next second while 0 to 14
    // still hang from box 0.
    Runtime::Get().Destroy(*boxes[15]);
    Step(60);
    EXPECT_LT(boxes.back()->GetTransform().Position().y, 12 - 1);
    EXPECT_NEAR(boxes[14]->GetTransform().Position().y, 12, 0.05f);
}

TEST_F(PhysicsScene, CharacterControllerStandsAndSlidesAlongAWall) {
    Floor();
    SceneObject& wall = SceneObject::Create("Wall");
    wall.GetTransform().SetPosition({0, 1, 3});
    wall.AddComponent<BoxCollider>().SetSize({20, 2, 1});
    SceneObject& player = SceneObject::Create("Player");
    player.GetTransform().SetPosition({0, 1.2f, 0});
    auto& controller = player.AddComponent<CharacterController>();
    for (int i = 0; i < 30; ++i) {
        controller.SimpleMove({0, 0, 0});
        Step();
    }
    EXPECT_TRUE(controller.IsGrounded());
    EXPECT_NEAR(player.GetTransform().Position().y, 1.0f, 0.05f);
    for (int i = 0; i < 60; ++i) {
        controller.SimpleMove({3, 0, 3});
        Step();
    }
    Vector3 p = player.GetTransform().Position();
    // The wall's face is at z 2.5 and the controller's radius 0.5, so its centre stops at 2. In x
    // it could cover 3 m in the second; 2.5 shows that the wall takes just the part into it.
    EXPECT_LT(p.z, 2.5f - 0.5f + 0.01f);
    EXPECT_GT(p.x, 2.5f);
}

TEST_F(PhysicsScene, DrawnPosesMoveSmoothlyBetweenSteps) {
    PhysicsModule::Get().World().SetGravity({});
    SceneObject& crate = Crate({0, 5, 0});
    Step(1);
    crate.GetComponent<Rigidbody>()->SetVelocity({6, 0, 0});
    Step(3);
    // Frames of 1/60 s against steps of 1/50 s: without blending some frames would repeat a pose.
    float last = crate.GetTransform().Position().x;
    for (int i = 0; i < 30; ++i) {
        Step();
        float x = crate.GetTransform().Position().x;
        // 6 m/s over 1/60 s is 0.1 m. Unblended, a frame with a step would move 0.12 m and one
        // without would move 0.
        EXPECT_GT(x - last, 0.05f) << "frame " << i;
        EXPECT_LT(x - last, 0.15f) << "frame " << i;
        last = x;
    }
    // The world belongs to the module and not to this test, so gravity is put back.
    PhysicsModule::Get().World().SetGravity({0, -9.81f, 0});
}

TEST(PhysicsTypes, FolderRegistersItsClassesWithTheirFields) {
    TypeRegistry& registry = TypeRegistry::Get();
    physics::RegisterTypes(registry);
    for (const char* name : {"Rigidbody", "BoxCollider", "SphereCollider", "CapsuleCollider", "MeshCollider",
                             "TerrainCollider", "CharacterController", "FixedJoint", "RopeJoint"})
        EXPECT_TRUE(registry.Find(name)) << name;
    const TypeInfo* box = registry.Find("BoxCollider");
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->FindField("size"));
    EXPECT_TRUE(box->FindField("trigger"));
}

}  // namespace
}  // namespace vantrel
