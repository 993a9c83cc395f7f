// The first-person look keeps the heading a body was given: at its spawn point and after a teleport.
#include <cmath>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/player/Mobile.h"
#include "game/player/MouseLock.h"

namespace vantrel::test {
namespace {

/// A standing body, offline, placed facing east the way a spawn point would place it.
class Look : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SceneObject& floor = SceneObject::Create("Floor");
        floor.GetTransform().SetPosition({0, -1.5f, 0});
        floor.AddComponent<BoxCollider>().SetSize({100, 1, 100});
        body = &SceneObject::Create("Body");
        body->GetTransform().SetPositionAndRotation({0, 0.02f, 0}, Quaternion::Euler(0, 90, 0));
        auto& rb = body->AddComponent<Rigidbody>();
        rb.SetFreezeRotation(true);
        rb.SetInterpolate(true);
        body->AddComponent<CapsuleCollider>().SetHeight(2);
        mobile = &body->AddComponent<Mobile>();
        look = &body->AddComponent<MouseLock>();
        look->axes = RotationAxes::MouseX;
        look->mobile = mobile;
        look->tr = &body->GetTransform();
        look->rg = &rb;
    }
    float Heading() const { return body->GetTransform().EulerAngles().y; }

    SceneObject* body = nullptr;
    Mobile* mobile = nullptr;
    MouseLock* look = nullptr;
};

TEST_F(Look, TheBodyKeepsTheSpawnHeadingAndTheLookTurnsFromThere) {
    Step(30);
    EXPECT_NEAR(Heading(), 90, 0.01f);
    EXPECT_NEAR(look->Yaw, 90, 0.01f);
    // The look's own turn is not mistaken for one from outside.
    for (int i = 0; i < 30; ++i) {
        look->Yaw += 1;
        Step();
    }
    EXPECT_NEAR(Heading(), 120, 0.01f);
}

TEST_F(Look, ATeleportTurnsTheBodyAndTheLookGoesOnFromTheNewHeading) {
    Step(10);
    body->GetTransform().SetRotation(Quaternion::Euler(0, 200, 0));
    Step(10);
    EXPECT_NEAR(Heading(), 200, 0.01f);
    look->Yaw += 10;
    Step();
    EXPECT_NEAR(Heading(), 210, 0.01f);
}

}  // namespace
}  // namespace vantrel::test
