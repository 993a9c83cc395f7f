// The gravity gun's snapping and the rotation pad's drag scale.
#include <gtest/gtest.h>

#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/MonoExtensions.h"
#include "game/sandbox/tools/WeaponGravity_Gun.h"
#include "game/sandbox/tools/WeaponGravity_Gun_RotationPad.h"

namespace vantrel::test {
namespace {

TEST(GravityGun, AnglesSnapToTheNearestStepAndHalfWayToEven) {
    // 22.5 / 45 is 0.5 and goes to 0, while 67.5 / 45 is 1.5 and goes to 2, giving 90. Rounding
    // halves away from zero would turn 22.5 into 45 and 112.5 into 135. The result is not wrapped:
    // 359 gives 360, not 0.
    const std::pair<float, float> cases[] = {{20, 0},       {23, 45},    {22.5f, 0},
                                             {67.5f, 90},   {-22.5f, 0}, {112.5f, 90},
                                             {-67.5f, -90}, {359, 360},  {0, 0}};
    for (const auto& [angle, want] : cases) EXPECT_EQ(WeaponGravity_Gun::AngleSnap(angle, 45), want) << angle;
}

class RotationPad : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Stored settings outlive a scene, so they are wiped for the pad to start from its
        // defaults.
        Preferences::DeleteAll();
        Input::Get().Reset();
        Input::Get().SetScreenSize(1280, 720);
    }
    void TearDown() override {
        Preferences::DeleteAll();
        SceneTest::TearDown();
    }
};

TEST_F(RotationPad, TheDefaultsTurnAgainstTheDragAndWeakSettingsReadAsATenth) {
    auto& pad = SceneObject::Create("Pad").AddComponent<WeaponGravity_Gun_RotationPad>();
    Step();
    EXPECT_EQ(pad.MouseLookSensitivity, (Vector2{-1, -1}));
    // A drag is measured as on a 1920 x 1080 screen.
    pad.OnRotationChanged({64, 36});
    EXPECT_TRUE(pad.RotationChanged);
    // 64 x 1920 / 1280 = 96 and 36 x 1080 / 720 = 54, each then multiplied by the sensitivity of
    // -1.
    EXPECT_FLOAT_EQ(pad.RotationVector.x, -96);
    EXPECT_FLOAT_EQ(pad.RotationVector.y, -54);
    pad.OnRotationEnded();
    EXPECT_FALSE(pad.RotationChanged);
    EXPECT_EQ(pad.RotationVector, (Vector2{0, 0}));

    // Zero and a negative value both read as 0.1. The sign is applied afterwards: the inverted X
    // becomes +0.1 and the plain Y stays at -0.1.
    Preferences::SetFloat("Sensitivity X_SandboxRotation", 0);
    Preferences::SetFloat("Sensitivity Y_SandboxRotation", -3);
    MonoExtensions::SetBool("InvertX_SandboxRotation", true);
    pad.UpdateSensetivity();
    EXPECT_FLOAT_EQ(pad.MouseLookSensitivity.x, 0.1f);
    EXPECT_FLOAT_EQ(pad.MouseLookSensitivity.y, -0.1f);
    // Read again once a second while the pad is shown.
    Preferences::SetFloat("Sensitivity Y_SandboxRotation", 2);
    // Nothing calls UpdateSensetivity here, so the new value can arrive only through the pad's own
    // timed reading.
    Step(70);
    EXPECT_FLOAT_EQ(pad.MouseLookSensitivity.y, -2);
}

}  // namespace
}  // namespace vantrel::test
