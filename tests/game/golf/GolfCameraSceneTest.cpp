// The orbit camera behind a ball with a wall in the way: it comes in by half-metre steps until the
// ball shows, and when no step clears the view it keeps the nearest point it tried.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RegisterTypes.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/golf/Golf_Camera_Controller.h"
#include "game/golf/RegisterTypes.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel::test {
namespace {

class GolfCamera : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        physics::RegisterTypes(TypeRegistry::Get());
        golf::RegisterTypes(TypeRegistry::Get());
        Input::Get().Reset();
    }
    void TearDown() override {
        Input::Get().Reset();
        SceneTest::TearDown();
    }
};

TEST_F(GolfCamera, AWallPullsTheCameraInStepByStep) {
    struct Case {
        const char* what;
        bool wall;
        float wallZ;
        float settled;  // the camera's distance behind the pivot once eased
    };
    const Case cases[] = {
        {"open view", false, 0, -3.2f},
        {"wall between -1.7 and -1.2", true, -1.45f, -1.2f},
        {"wall hard behind the ball", true, -0.1f, -0.2f},
    };
    for (const Case& c : cases) {
        SceneObject& ball = SceneObject::Create("Ball");
        ball.AddComponent<SphereCollider>().SetRadius(0.1f);
        if (c.wall) {
            SceneObject& wall = SceneObject::Create("Wall");
            wall.GetTransform().SetPosition({0, 1, c.wallZ});
            wall.AddComponent<BoxCollider>().SetSize({4, 6, 0.1f});
        }
        SceneObject& rig = SceneObject::Create("Camera");
        Golf_Camera_Controller& cam = rig.AddComponent<Golf_Camera_Controller>();
        cam.Pivot = &ball.GetTransform();
        cam.camOffset = {0, 0.7f, -3.2f};  // not a whole number of steps from the pivot
        Step(90, 1.0 / 30.0);
        EXPECT_NEAR(cam.smoothCamOffset.z, c.settled, 1e-3) << c.what;
        Runtime::Get().Reset();
    }
}

}  // namespace
}  // namespace vantrel::test
