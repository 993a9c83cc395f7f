#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiModule.h"
#include "game/core/CustomBehaviour.h"
#include "game/hud/CurrentMenu.h"
#include "game/player/SpectratorCamera.h"
#include "game/player/SpectratorInput.h"
#include "game/weapons/WeaponController.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {

/// Presses a spectator key once in its own update, as an on-screen button that follows its key does. Below
/// the rig, it updates after the camera.
class PressInUpdate : public Component {
public:
    static void Describe(Type<PressInUpdate>&) {}
    Ref<SpectratorInput> input;
    std::string key;
    void OnUpdate() override {
        if (key.empty()) return;
        input->SetKeyDown(key);
        key.clear();
    }
};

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

// After a death: the flying object wakes only now, after the first frame announced free flight, and the
// view key is pressed by a widget that updates after the camera. The camera still flies with the stick and
// the key still switches to the watched body's eyes, once; the key is gone the frame after.
TEST_F(Spectator, TheFirstDeathFliesAndAWidgetsKeySwitchesTheViewOnce) {
    TypeRegistry::Get().Add<PressInUpdate>();
    CustomBehaviour::SceneAwaked = true;
    Input::Get().Reset();
    SceneObject::Create("Watched").AddComponent<WeaponController>();  // joins the watched bodies
    SceneObject& rig = SceneObject::Create("Rig");
    SpectratorInput& input = rig.AddComponent<SpectratorInput>();
    SpectratorCamera& camera = rig.AddComponent<SpectratorCamera>();
    SceneObject& view = SceneObject::Create("View");
    view.GetTransform().SetParent(&rig.GetTransform());
    Rigidbody& body = view.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetKinematic(true);
    SpectratorMouse& flight = view.AddComponent<SpectratorMouse>();
    flight.tr = &view.GetTransform();
    flight.rg = &body;
    flight.input = &input;
    flight.Spectrator = &camera;
    view.SetActive(false);
    camera.MyObject = &view;
    camera.tr = &view.GetTransform();
    camera.input = &input;
    SceneObject& button = SceneObject::Create("ViewButton");
    button.GetTransform().SetParent(&rig.GetTransform());
    PressInUpdate& press = button.AddComponent<PressInUpdate>();
    press.input = &input;
    Step();
    Step();

    view.SetActive(true);  // the death
    for (int i = 0; i < 3; ++i) {
        input.SetWalkVector(0, 1);
        Step();
    }
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_NEAR(body.Velocity().z, 20, 0.01f);

    press.key = "V";
    Step();
    EXPECT_EQ(camera.CurrentPerson, Person::FirstPerson);
    Step();
    EXPECT_FALSE(input.GetKeyDown(Key::V));
    EXPECT_EQ(camera.CurrentPerson, Person::FirstPerson) << "one press, one switch";
    CustomBehaviour::SceneAwaked = false;
}

using SpectatorRig = WithGameContent<SceneTest>;

// A press in the frame the pause page opens over the spectator's view reaches the page: Escape opens it
// in the update of a menu that comes after the rig, and the rig frees the mouse in that same frame.
TEST_F(SpectatorRig, APageOpeningOverTheViewFreesTheMouseInItsFirstFrame) {
    if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
    Input::Get().Reset();
    Input::Get().SetMouseCaptured(false);
    SceneObject* proto = Resources::LoadTemplate("players/SpectatorRig");
    ASSERT_TRUE(proto);
    Runtime::Get().Instantiate(*proto);
    CurrentMenu& menu = SceneObject::Create("Menu").AddComponent<CurrentMenu>();
    CurrentMenu::instance = &menu;
    menu.SetTheMenu("Game");
    Step(2);
    ASSERT_TRUE(Input::Get().MouseCaptured()) << "the free flight looks with the mouse";
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Escape});
    Step();
    ASSERT_EQ(menu.theMenu(), "Menu");
    EXPECT_FALSE(Input::Get().MouseCaptured());
    CurrentMenu::instance.Reset();
    Input::Get().Reset();
    Input::Get().SetMouseCaptured(false);
}

}  // namespace
}  // namespace vantrel::test
