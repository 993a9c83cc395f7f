// The three stand-alone movers on a floor, driven by the raw keyboard: at rest without input, forward
// with W, and the rigid-body mover's surfing on a floor tagged "Surf".
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiModule.h"
#include "game/player/ControllerV2.h"
#include "game/player/ControllerV3.h"
#include "game/player/ControllerV4.h"

namespace vantrel::test {
namespace {

// The input state and the runtime are process-wide singletons, so the fixture clears held keys
// both before and after each test. A W left down by one test would otherwise push the next test's
// body.
class PracticeMover : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The module stays registered in the shared runtime, so it is added only when no earlier
        // test has done so.
        if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
        Input::Get().Reset();
    }
    void TearDown() override {
        Input::Get().Reset();
        SceneTest::TearDown();
    }
    static SceneObject& Floor(const std::string& tag = "Untagged") {
        SceneObject& floor = SceneObject::Create("Floor");
        floor.SetTag(tag);
        // The box is one unit thick and centred at -0.5, which puts its upper face at y = 0. The
        // starting heights of the bodies are chosen from that level.
        floor.GetTransform().SetPosition({0, -0.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        return floor;
    }
    static SceneObject& Capsule(const std::string& name) {
        SceneObject& body = SceneObject::Create(name);
        // Half of the height of 2 is 1, so a centre at 1.02 leaves a gap of 0.02 above the floor.
        // The capsule starts clear of the box and settles on it within the first steps.
        body.GetTransform().SetPosition({0, 1.02f, 0});
        body.AddComponent<Rigidbody>().SetFreezeRotation(true);
        CapsuleCollider& capsule = body.AddComponent<CapsuleCollider>();
        capsule.SetHeight(2);
        capsule.SetRadius(0.4f);
        return body;
    }
    // Only the change of state is injected, so the key counts as held over all following steps
    // until a KeyUp or a reset.
    static void HoldW(bool down) {
        Input::Get().Inject(
            {.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp, .key = Key::W});
    }
    static float Z(const SceneObject& o) { return o.GetTransform().Position().z; }
};

TEST_F(PracticeMover, TheCharacterMoverRestsWithoutInputAndWalksForwardWithW) {
    Floor();
    SceneObject& body = SceneObject::Create("Striped");
    body.GetTransform().SetPosition({0, 1.05f, 0});
    CharacterController& cc = body.AddComponent<CharacterController>();
    cc.SetHeight(2);
    cc.SetRadius(0.4f);
    ControllerV2& mover = body.AddComponent<ControllerV2>();
    // The body starts 0.05 above the floor and needs these steps to land before its grounded state
    // is read.
    Step(60);
    EXPECT_TRUE(mover.grounded);
    EXPECT_NEAR(Z(body), 0, 1e-3);
    HoldW(true);
    Step(60);
    EXPECT_GT(Z(body), 3);
    EXPECT_NEAR(mover.playerTopVelocity, mover.moveSpeed, 0.5f);
}

TEST_F(PracticeMover, TheVelocityMoverWalksOnlyWhileItTouchesSomething) {
    Floor();
    SceneObject& body = Capsule("Blue");
    body.AddComponent<ControllerV3>();
    Step(30);
    EXPECT_NEAR(Z(body), 0, 1e-3);
    HoldW(true);
    Step(60);
    EXPECT_GT(Z(body), 4);
    EXPECT_FALSE(body.GetComponent<Rigidbody>()->UseGravity()) << "it falls by its own gravity";
}

TEST_F(PracticeMover, TheSurfingMoverIsNotGroundedOnASurfFloorButStillPushesAtSurfSpeed) {
    for (const char* tag : {"Untagged", "Surf"}) {
        SCOPED_TRACE(tag);
        SceneObject& floor = Floor(tag);
        SceneObject& body = Capsule("Orange");
        ControllerV4& mover = body.AddComponent<ControllerV4>();
        // The unrotated body serves as its own camera, so forward is world +Z, the axis that Z()
        // measures.
        mover.CameraTransform = &body.GetTransform();
        mover.GravityVector = {0, -4, 0};
        // On the Surf floor the mover is not grounded yet must still be pushed, so air control is
        // on for both passes.
        mover.advancedSettings.airControl = true;
        mover.movementSettings.SurfSpeed = 3;
        Step(30);
        EXPECT_EQ(mover.Grounded(), std::string(tag) == "Untagged");
        EXPECT_EQ(mover.surfActive, std::string(tag) == "Surf");
        HoldW(true);
        Step(30);
        // The 3 is the SurfSpeed set above, while the 8 for the plain floor comes from the mover's
        // own settings, which this test leaves alone.
        EXPECT_EQ(mover.movementSettings.CurrentTargetSpeed, std::string(tag) == "Surf" ? 3.0f : 8.0f);
        EXPECT_GT(Z(body), 0.5f);
        // The step delivers the release while the mover still exists. Both objects are then
        // destroyed, so the second pass starts at rest and does not land on the first floor.
        HoldW(false);
        Step();
        Runtime::Get().DestroyImmediate(body);
        Runtime::Get().DestroyImmediate(floor);
    }
}

}  // namespace
}  // namespace vantrel::test
