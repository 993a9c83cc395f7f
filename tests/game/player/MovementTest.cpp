/*
 * Drives a player body through walking, crouching, flying, swimming and standing on edges, and
 * checks its speed, posture and ground contact. The offline tests wire the controller by hand to a
 * rigidbody, capsule, rules, input facade and caster, then feed walk input and step the scene. The
 * room tests build networked bodies instead, and check that a posture reaches a figure that loads
 * late and a player who joins late. Heights follow from a floor top at -1 and a capsule of height
 * 2, so a body standing on the floor has its centre near 0.
 */
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/NetworkFixture.h"
#include "game/player/Controller.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerRules.h"
#include "game/world/WaterController.h"
#include "support/GameContentSuite.h"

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
        // The capsule reaches 1 below the centre, so its lower end starts at -0.98, 2 cm above the
        // floor top at -1.
        body.GetTransform().SetPosition({0, 0.02f, 0});
        rb = &body.AddComponent<Rigidbody>();
        // Without this, contacts could tip the capsule over, and the tests count on its lower end
        // being straight below the centre.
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
        // Lets the body drop the last 2 cm and come to rest, so each test starts from a standing
        // body.
        Step(30);
    }
    void Walk(Vector2 w, int frames) {
        for (int i = 0; i < frames; ++i) {
            // Written before every step, so a value the facade leaves behind in one frame cannot
            // carry into the next.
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
    // A walk input of 2 means running and raises 7 to 10. Crouching and swimming halve the walking
    // speed, and no posture gives no speed at all.
    for (const Case& c : {Case{PlayerState::Stay, {0, 1}, 7}, Case{PlayerState::Stay, {0, 2}, 10},
                          Case{PlayerState::Crouch, {0, 1}, 3.5f}, Case{PlayerState::Swim, {0, 1}, 3.5f},
                          Case{PlayerState::None, {0, 1}, 0}}) {
        // The fields are set directly and no step follows, so the speed formulas are read before
        // an update can replace the posture.
        controller->stateVirtual = c.state;
        controller->SpeedX = c.walk.x;
        controller->SpeedY = c.walk.y;
        EXPECT_FLOAT_EQ(controller->moveSpeed(), c.moveSpeed) << static_cast<int>(c.state);
        // The braking rate scales with the move speed: 7 gives 9.8, and 10 gives 14.
        EXPECT_FLOAT_EQ(controller->runDeacceleration(), c.moveSpeed * 2 * 0.7f);
    }
}

TEST_F(Movement, TheAirCommandScaleTruncatesForwardInputAndIgnoresSideInput) {
    controller->stateVirtual = PlayerState::Stay;
    controller->SpeedY = 1;
    struct Case {
        float forward, right, scale;
    };
    // The scale is the move speed times the whole part of the forward input, divided by the
    // input's length. A forward input of 0.99 truncates to 0, while (1, 1) gives 7 / 1.414, about
    // 4.95. An infinite input has to end at 0 as well.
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
    // No key is pressed here: the rule alone pushes a standing body back into a crouch.
    rules->CanStand = false;
    Step();
    EXPECT_EQ(controller->State(), PlayerState::Crouch);
}

TEST_F(Movement, FreeFlightKeepsNoSpeedAndDisablesTheCapsule) {
    Walk({0, 1}, 30);
    // Makes sure there is speed to lose; a body at rest would pass the checks below without
    // proving anything.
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
    // 60 frames are one second, so a flier at 7 covers about 7 units. The start can be taken from
    // before, as the idle frames left the body in place.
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
    // The volume spans z 7 to 13 and y -2 to 2, so the body at z 0 starts well outside it.
    volume.SetSize({6, 4, 6});
    volume.SetTrigger(true);
    water.AddComponent<WaterController>().FloatingPlayerMaxY = 1.5f;
    Step(5);
    EXPECT_EQ(controller->State(), PlayerState::Stay);

    // Walking at 7 reaches the pond in about a second. The remaining second and a half at the swim
    // speed of 3.5 leaves the body near z 12, short of the far side at 13.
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
    // The body's own rotation is frozen upright, so the pitch has to come from a separate head for
    // the swimmer to be steered upward.
    caster->CameraCenter = &head.GetTransform();
    controller->GetTransform().SetPosition({0, 0.5f, 5});  // afloat, clear of the bottom
    rb->SetVelocity({});

    Walk({0, 1}, 30);
    EXPECT_EQ(controller->State(), PlayerState::Swim);
    EXPECT_FALSE(controller->grounded) << "the water's surface is no ground";
    // A swim speed of 3.5 along a look raised 20 degrees has a vertical part of about 1.2, well
    // above this limit.
    EXPECT_GT(rb->Velocity().y, 0.5f) << "the look pitch steers the swimmer up";

    Walk({0, 1}, 240);
    const Vector3 p = controller->GetTransform().Position();
    EXPECT_GT(p.z, 10.5f) << "still in the pond";
    // The bank's top is at 0.7, and a standing body has its centre 1 above its ground.
    EXPECT_NEAR(p.y, 1.7f, 0.05f) << "not standing on the bank";
    EXPECT_TRUE(controller->grounded);
    EXPECT_EQ(controller->State(), PlayerState::Stay);
}

/// Places a still body whose capsule's lower end touches the point `edge` from behind (toward -z), its
/// contact normal tilted `degrees` from the vertical.
void RestAgainst(Controller& controller, Rigidbody& rb, Vector3 edge, float degrees) {
    const float a = degrees * 3.14159265f / 180;
    // The centre of the capsule's lower half-sphere, one radius of 0.4 away from the edge along
    // the contact normal.
    const Vector3 end = edge + Vector3{0, 0.4f * std::cos(a), -0.4f * std::sin(a)};
    // That centre lies 0.6 below the body's own: half the height, 1, less the radius 0.4.
    controller.GetTransform().SetPosition(end + Vector3{0, 0.6f, 0});
    rb.SetVelocity({});
}

TEST_F(Movement, ABodyCaughtOnALedgesEdgeStandsThereAndWalksOnUpOntoIt) {
    // A ledge 0.2 above the floor from z 1 on. The body's rounded end rests on its front edge, 7 cm above
    // the floor, where both ground rays pass the edge by; the edge's friction holds it against gravity
    // and the air's pull forward alike.
    SceneObject& ledge = SceneObject::Create("Ledge");
    ledge.GetTransform().SetPosition({0, -0.9f, 3.5f});
    ledge.AddComponent<BoxCollider>().SetSize({4, 0.2f, 5});
    Step();
    // At 47 degrees the lower sphere's centre is at y -0.53 and the capsule's lowest point at
    // -0.93, so the edge carries the body and not the floor.
    RestAgainst(*controller, *rb, {0, -0.8f, 1}, 47);
    Step();
    EXPECT_TRUE(controller->isGrounded()) << "resting on the edge is standing";
    Walk({0, 1}, 60);
    const Vector3 p = controller->GetTransform().Position();
    EXPECT_GT(p.z, 1.5f) << "hung on the edge";
    // The ledge's top at -0.8 plus half the body's height gives 0.2; a body still on the floor
    // would be near 0.
    EXPECT_NEAR(p.y, 0.2f, 0.05f) << "not standing on the ledge";
}

TEST_F(Movement, ABodyLeaningOnASlopeSteeperThanItCanStandOnIsNotGrounded) {
    // A block whose top face rises at 60 degrees toward +z through the point where the capsule's end
    // touches it: nothing there that it could stand on.
    const Vector3 touch{0, -0.6f, 1.23f};
    const Vector3 normal{0, 0.5f, -0.866f};
    SceneObject& slope = SceneObject::Create("Slope");
    // The block is 2 thick, so moving its centre one unit back along the normal puts its top face
    // through the touch point.
    slope.GetTransform().SetPosition(touch - normal);
    slope.GetTransform().SetRotation(Quaternion::Euler(-60, 0, 0));
    slope.AddComponent<BoxCollider>().SetSize({4, 2, 10});
    Step();
    RestAgainst(*controller, *rb, touch, 60);
    // Asked without a step in between, so the body has not slid yet. Its lowest point is at -0.8,
    // 0.2 above the floor, which leaves the slope as its only contact.
    EXPECT_FALSE(controller->isGrounded());
}

/// Bodies in a room of players 1 (here) and 2, each with the man's figure, which loads on request.
class MovementInRoom : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        WithGameContent<NetworkTest>::SetUp();
        UseTables();
        EnterRoom({1, 2});
    }
    // Builds a networked body. The owner decides its role: with 1 it is this player's own, with 2
    // it is the local copy of the other player's. The view is registered before the components
    // that refer to it are added, and view IDs must differ between bodies.
    Controller& Body(uint64_t owner, uint32_t viewID) {
        SceneObject& body = SceneObject::Create("Body" + std::to_string(viewID));
        VantrelSyncView& view = body.AddComponent<VantrelSyncView>();
        view.RegisterNow(true, SyncViewContainer{body.Name(), viewID, owner, false});
        Rigidbody& rigidbody = body.AddComponent<Rigidbody>();
        CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>();
        PlayerRules& rules = body.AddComponent<PlayerRules>();
        rules.MyInfo = &body.AddComponent<PlayerInfo>();
        ModelController& models = body.AddComponent<ModelController>();
        models.ModelParrent = &body.GetTransform();
        models.VView = &view;
        models.Models = {{"Man", "Default", "players/models/Man", "", Gender::Man, {0, -1, 0}}};
        Controller& controller = body.AddComponent<Controller>();
        controller.VView = &view;
        controller.MyRules = &rules;
        controller.Character = &capsule;
        controller.rigidbody = &rigidbody;
        controller.input = &body.AddComponent<Mobile>();
        controller.Caster = &body.AddComponent<PhysicsCaster>();
        controller.Caster->CameraCenter = &body.GetTransform();
        controller.Model = &models;
        return controller;
    }
};

TEST_F(MovementInRoom, APostureThatCameBeforeTheFigureHoldsOnItOnceItHasLoaded) {
    Controller& theirs = Body(2, 2000);
    Step();
    // Called directly, as if the owner's message had just arrived. With no animator to write to
    // yet, the posture has to be remembered and applied when the figure loads.
    theirs.SyncToCrouch();  // the figure has not loaded yet
    theirs.Model->changeModel("Default");
    Step(8);
    ASSERT_TRUE(theirs.hasAnimator());
    EXPECT_EQ(theirs.animator()->GetFloat("Crouch"), 1) << "the copy's figure stands on a low capsule";
    theirs.SyncToStand();
    Step();
    EXPECT_EQ(theirs.animator()->GetFloat("Crouch"), 0);
}

TEST_F(MovementInRoom, TheOwnerTellsAJoiningPlayerItsCrouchButNotAStand) {
    Controller& mine = Body(1, 1000);
    Step();
    // Passes the pending traffic on, then lists the posture calls among the packets the server
    // received, each with its target. The list is emptied afterwards, so each call reports only
    // what was sent since the one before.
    const auto postures = [&] {
        Pass();
        std::vector<std::string> out;
        for (std::size_t n = 0; n < server->sent.size(); ++n) {
            if (server->GamePacketTypes()[n] != GamePacketType::RPCPacket) continue;
            const RPCPacket packet = server->Read<RPCPacket>(n);
            DataReader reader(packet.Data);
            // The payload begins with the method number followed by the class number, and the
            // reads must keep that order. The tables turn both back into names.
            const int32_t method = reader.GetInt(), cls = reader.GetInt();
            std::string methodName, className;
            database.TryFindMethodInfo(methodName, className, method, cls);
            if (className == "Controller" && methodName.rfind("SyncTo", 0) == 0)
                out.push_back(methodName + " " + RpcTargetName(packet.Target));
        }
        server->sent.clear();
        return out;
    };
    // Discards whatever was sent while the body was set up.
    postures();
    VantrelNetwork::OnPlayerConnected.Raise(PlayerData{3, "P3", "F3"});
    EXPECT_EQ(postures(), std::vector<std::string>{}) << "a standing body is the new copy's default";
    mine.input->SetKeyDown("C");
    Step();
    ASSERT_EQ(mine.State(), PlayerState::Crouch);
    EXPECT_EQ(postures(), (std::vector<std::string>{"SyncToCrouch Other"}));
    VantrelNetwork::OnPlayerConnected.Raise(PlayerData{3, "P3", "F3"});
    // The crouch was already announced once, but the joining player was not there to hear it, so
    // the owner has to send it again.
    EXPECT_EQ(postures(), (std::vector<std::string>{"SyncToCrouch Other"}));
}

}  // namespace
}  // namespace vantrel::test
