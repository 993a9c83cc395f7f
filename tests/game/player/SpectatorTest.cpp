#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiModule.h"
#include "game/player/SpectratorCamera.h"
#include "game/player/SpectratorInput.h"

namespace vantrel::test {
namespace {

using Spectator = SceneTest;

TEST_F(Spectator, LeftControlHalvesTheFlightWithoutWearingDownTheHeldStick) {
    if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
    Input::Get().Reset();
    SceneObject& rig = SceneObject::Create("Rig");
    SpectratorInput& input = rig.AddComponent<SpectratorInput>();
    Rigidbody& body = rig.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    SpectratorMouse& flight = rig.AddComponent<SpectratorMouse>();
    flight.tr = &rig.GetTransform();
    flight.rg = &body;
    flight.input = &input;
    Step();
    InputEvent control;
    control.kind = InputEvent::Kind::KeyDown;
    control.key = Key::LeftControl;
    Input::Get().Inject(control);
    for (int i = 0; i < 30; ++i) {
        input.SetWalkVector(0, 1);
        Step();
    }
    EXPECT_EQ(input.Walk, (Vector2{0, 1}));
    EXPECT_NEAR(body.Velocity().z, 10, 0.01f);  // half of 20 units a second
    Input::Get().Reset();
}

}  // namespace
}  // namespace vantrel::test
