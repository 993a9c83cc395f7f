#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/Controller.h"
#include "game/player/Mobile.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerRules.h"
#include "game/world/WaterController.h"

namespace vantrel::test {
namespace {

/// A body standing on a floor, offline, driven by its facade's walk input.
class Movement : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SceneObject& floor = SceneObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -1.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});

        SceneObject& body = SceneObject::Create("Body");
        body.GetTransform().SetPosition({0, 0.02f, 0});
        rb = &body.AddComponent<Rigidbody>();
        rb->SetFreezeRotation(true);
        capsule = &body.AddComponent<CapsuleCollider>();
        capsule->SetHeight(2);
        capsule->SetRadius(0.4f);
        info = &body.AddComponent<PlayerInfo>();
        rules = &body.AddComponent<PlayerRules>();
        rules->MyInfo = info;
        input = &body.AddComponent<Mobile>();
        caster = &body.AddComponent<PhysicsCaster>();
        caster->CameraCenter = &body.GetTransform();
        controller = &body.AddComponent<Controller>();
        controller->MyRules = rules;
        controller->Character = capsule;
        controller->rigidbody = rb;
        controller->input = input;
        controller->Caster = caster;
        Step(30);
    }
    void Walk(Vector2 w, int frames) {
        for (int i = 0; i < frames; ++i) {
            input->Walk = w;
            Step();
        }
    }
    Rigidbody* rb = nullptr;
    CapsuleCollider* capsule = nullptr;
    PlayerInfo* info = nullptr;
    PlayerRules* rules = nullptr;
    Mobile* input = nullptr;
    PhysicsCaster* caster = nullptr;
    Controller* controller = nullptr;
};

TEST_F(Movement, TheBodyStandsWalksToItsMoveSpeedAndStopsDeadOnRelease) {
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_EQ(controller->State(), PlayerState::Stay);
    Walk({0, 1}, 60);
    EXPECT_NEAR(rb->Velocity().z, 7, 0.2f);
    EXPECT_NEAR(rb->Velocity().x, 0, 1e-3f);
    // From the second step after the release the forward motion is gone.
    Walk({0, 0}, 3);
    EXPECT_NEAR(rb->Velocity().z, 0, 1e-4f);
}

TEST_F(Movement, AccelerationFollowsPostureAndRunning) {
    struct Case {
        PlayerState state;
        Vector2 walk;
        float moveSpeed;
    };
    for (const Case& c : {Case{PlayerState::Stay, {0, 1}, 7}, Case{PlayerState::Stay, {0, 2}, 10},
                          Case{PlayerState::Crouch, {0, 1}, 3.5f}, Case{PlayerState::Swim, {0, 1}, 3.5f},
                          Case{PlayerState::None, {0, 1}, 0}}) {
        controller->stateVirtual = c.state;
        controller->SpeedX = c.walk.x;
        controller->SpeedY = c.walk.y;
        EXPECT_FLOAT_EQ(controller->moveSpeed(), c.moveSpeed) << static_cast<int>(c.state);
        EXPECT_FLOAT_EQ(controller->runDeacceleration(), c.moveSpeed * 2 * 0.7f);
    }
}

TEST_F(Movement, TheAirCommandScaleTruncatesForwardInputAndIgnoresSideInput) {
    controller->stateVirtual = PlayerState::Stay;
    controller->SpeedY = 1;
    struct Case {
        float forward, right, scale;
    };
    for (const Case& c : {Case{0.99f, 0, 0}, Case{1, 0, 7}, Case{0, 1, 0}, Case{1, 1, 7 / std::sqrt(2.0f)},
                          Case{INFINITY, 0, 0}}) {
        controller->_cmd = {c.forward, c.right, 0};
        EXPECT_NEAR(controller->CmdScale(), c.scale, 1e-4f) << c.forward << " " << c.right;
    }
    controller->SpeedY = 2;  // running: moveSpeed 10, and m = 2 over |w| = 2
    controller->_cmd = {2, 0, 0};
    EXPECT_NEAR(controller->CmdScale(), 10, 1e-4f);
}

TEST_F(Movement, CrouchTogglesWithCAndTheBodyCannotStandWhenTheRulesSaySo) {
    input->SetKeyDown("C");
    Step();
    EXPECT_EQ(controller->State(), PlayerState::Crouch);
    input->SetKeyDown("C");
    Step();
    EXPECT_EQ(controller->State(), PlayerState::Stay);
    rules->CanStand = false;
    Step();
    EXPECT_EQ(controller->State(), PlayerState::Crouch);
}

TEST_F(Movement, FreeFlightKeepsNoSpeedAndDisablesTheCapsule) {
    Walk({0, 1}, 30);
    ASSERT_GT(rb->Velocity().z, 5);
    input->SetKeyDown("M");
    Step();
    EXPECT_EQ(controller->MoveState, PlayerMoveState::Fly);
    const Vector3 before = controller->GetTransform().Position();
    Walk({0, 0}, 30);
    // A flier neither drifts nor falls.
    EXPECT_EQ(rb->Velocity(), Vector3::Zero());
    EXPECT_FALSE(capsule->Enabled());
    EXPECT_NEAR((controller->GetTransform().Position() - before).Length(), 0, 0.01f);
    // Flying moves along the look direction at the move speed.
    Walk({0, 1}, 60);
    EXPECT_NEAR(controller->GetTransform().Position().z - before.z, 7, 0.5f);
    input->SetKeyDown("M");
    Step(4);  // the first physics step after the flight enables it again
    EXPECT_TRUE(capsule->Enabled());
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST_F(Movement, ABodyThatWadesInBelowTheSwimSurfaceSwims) {
    SceneObject& water = SceneObject::Create("Pond");
    water.SetTag("Water");
    water.GetTransform().SetPosition({0, 0, 10});
    BoxCollider& volume = water.AddComponent<BoxCollider>();
    volume.SetSize({6, 4, 6});
    volume.SetTrigger(true);
    water.AddComponent<WaterController>().FloatingPlayerMaxY = 1.5f;
    Step(5);
    EXPECT_EQ(controller->State(), PlayerState::Stay);

    Walk({0, 1}, 150);  // into the pond, below its surface
    EXPECT_TRUE(controller->inWater);
    EXPECT_EQ(controller->State(), PlayerState::Swim);
}

TEST_F(Movement, ASwimmerRisesToTheSurfaceAndClimbsOutOntoTheBank) {
    // A pond deeper than the body, whose trigger reaches above the swim surface, and a bank beyond it
    // from z 10 whose top lies 0.85 below that surface.
    SceneObject& water = SceneObject::Create("Pond");
    water.SetTag("Water");
    water.GetTransform().SetPosition({0, 0.5f, 0});
    BoxCollider& volume = water.AddComponent<BoxCollider>();
    volume.SetSize({40, 3, 40});
    volume.SetTrigger(true);
    water.AddComponent<WaterController>().FloatingPlayerMaxY = 1.55f;
    SceneObject& bank = SceneObject::Create("Bank");
    bank.GetTransform().SetPosition({0, -0.15f, 30});
    bank.AddComponent<BoxCollider>().SetSize({40, 1.7f, 40});
    SceneObject& head = SceneObject::Create("Head");
    head.GetTransform().SetParent(&controller->GetTransform(), false);
    head.GetTransform().SetLocalPosition({0, 0.7f, 0});
    head.GetTransform().SetLocalRotation(Quaternion::Euler(-20, 0, 0));  // looking a little up
    caster->CameraCenter = &head.GetTransform();
    controller->GetTransform().SetPosition({0, 0.5f, 5});  // afloat, clear of the bottom
    rb->SetVelocity({});

    Walk({0, 1}, 30);
    EXPECT_EQ(controller->State(), PlayerState::Swim);
    EXPECT_FALSE(controller->grounded) << "the water's surface is no ground";
    EXPECT_GT(rb->Velocity().y, 0.5f) << "the look pitch steers the swimmer up";

    Walk({0, 1}, 240);
    const Vector3 p = controller->GetTransform().Position();
    EXPECT_GT(p.z, 10.5f) << "still in the pond";
    EXPECT_NEAR(p.y, 1.7f, 0.05f) << "not standing on the bank";
    EXPECT_TRUE(controller->grounded);
    EXPECT_EQ(controller->State(), PlayerState::Stay);
}

}  // namespace
}  // namespace vantrel::test
