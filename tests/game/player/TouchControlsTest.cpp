// The on-screen controls show only on a touch screen; without one their keys still press them.
#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiModule.h"
#include "game/hud/CurrentMenu.h"
#include "game/player/Mobile.h"
#include "game/player/TouchControls.h"

namespace vantrel::test {
namespace {

/// A jump button under a touch-only group, bound to an offline body's facade, on a 1280 x 720 screen.
class TouchControls : public SceneTest {
protected:
    // Screen size, touch flag and mouse capture live in the shared Input, so each is set outright
    // instead of relying on what an earlier test left.
    void SetUp() override {
        SceneTest::SetUp();
        if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
        Input::Get().Reset();
        Input::Get().SetTouchScreen(false);
        Input::Get().SetScreenSize(1280, 720);
        Input::Get().SetMouseCaptured(false);
        menu = &SceneObject::Create("Menu").AddComponent<CurrentMenu>();
        // The static instance is pointed at this test's menu before the first step, so code that
        // asks for the current menu finds it from the first frame on.
        CurrentMenu::instance = menu;
        mobile = &SceneObject::Create("Body").AddComponent<Mobile>();
        SceneObject& canvas = SceneObject::Create("Controls");
        canvas.AddComponent<Canvas>();
        SceneObject& keys = SceneObject::Create("AndroidKeys", &canvas.GetTransform());
        // The group is stretched over the whole canvas, so positions given to the button inside it
        // are also positions on the screen.
        keys.AddComponent<RectTransform>().Stretch(0);
        keys.AddComponent<CanvasGroup>();
        only = &keys.AddComponent<TouchScreenOnly>();
        SceneObject& jump = SceneObject::Create("Jump", &keys.GetTransform());
        jump.AddComponent<RectTransform>().Place({0, 0}, {1100, 100}, {96, 96});
        jump.AddComponent<Panel>();
        jump.AddComponent<Button>().SetHotKey("Space");
        jump.AddComponent<KeyButton>().Mobile = mobile;
        jump.GetComponent<KeyButton>()->Key = "Space";
        button = jump.GetComponent<KeyButton>();
        // One frame lets the new components start before the menu changes, and the second lets
        // them react to the "Game" menu.
        Step();
        menu->SetTheMenu("Game");
        Step();
    }
    void TearDown() override {
        Input::Get().Reset();
        Input::Get().SetTouchScreen(false);
        Input::Get().SetMouseCaptured(false);
        SceneTest::TearDown();
    }
    /// A free pointer's press on the button's place, held for a frame.
    void PressOnTheButton() {
        // The layout counts y upwards from the bottom edge and the pointer counts it downwards
        // from the top, so the button at height 100 is pressed at 720 - 100 = 620.
        const Vector2 top{1100, 720 - 100};
        Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = top});
        Input::Get().Inject({.kind = InputEvent::Kind::MouseDown, .button = 0, .position = top});
        Step();
    }
    // The release carries no position. The step after it is needed for the button to see it.
    void Lift() {
        Input::Get().Inject({.kind = InputEvent::Kind::MouseUp, .button = 0});
        Step();
    }

    // These point into components owned by the scene and are valid only while their objects live,
    // so each SetUp fills them anew.
    CurrentMenu* menu = nullptr;
    Mobile* mobile = nullptr;
    TouchScreenOnly* only = nullptr;
    KeyButton* button = nullptr;
};

TEST_F(TouchControls, WithoutATouchScreenTheyAreUnseenAndUntouchedButTheirKeysStillPressThem) {
    EXPECT_FALSE(only->Shown);
    // The group is hidden by its alpha while its object stays active, so the button inside can go
    // on following its key.
    EXPECT_EQ(only->Owner().GetComponent<CanvasGroup>()->Alpha(), 0);
    PressOnTheButton();
    EXPECT_FALSE(button->Held) << "an unseen control took the pointer";
    Lift();
    // Capturing the mouse rules out the pointer as the source of the press: what follows can come
    // only from the Space key.
    Input::Get().SetMouseCaptured(true);
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Space});
    // Two frames leave room for the press to travel from the input through the button to the
    // facade, whichever of them updates first.
    Step(2);
    EXPECT_TRUE(button->Held);
    EXPECT_TRUE(mobile->GetKey(Key::Space));
    Input::Get().Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::Space});
    Step(2);
    EXPECT_FALSE(button->Held);
}

TEST_F(TouchControls, ATouchScreenShowsThemAndAPressHoldsTheKey) {
    Input::Get().SetTouchScreen(true);
    // The touch flag was off during SetUp, so the group needs a frame to notice the change before
    // its state is read.
    Step();
    EXPECT_TRUE(only->Shown);
    EXPECT_EQ(only->Owner().GetComponent<CanvasGroup>()->Alpha(), 1);
    PressOnTheButton();
    EXPECT_TRUE(button->Held);
    EXPECT_TRUE(mobile->GetKey(Key::Space));
    Lift();
    EXPECT_FALSE(mobile->GetKey(Key::Space));
}

// The fire button of the body's own interface names no facade: it presses the body's.
TEST_F(TouchControls, AButtonInsideTheBodyPressesTheBodysFacadeUnlinked) {
    Input::Get().SetTouchScreen(true);
    // The interface is a child of the body that carries the facade. That parentage is the only
    // link between them, as the KeyButton's Mobile is left unset below.
    SceneObject& hud = SceneObject::Create("Hud", &mobile->Owner().GetTransform());
    hud.AddComponent<Canvas>();
    SceneObject& fire = SceneObject::Create("FireButton", &hud.GetTransform());
    fire.AddComponent<RectTransform>().Place({0, 0}, {300, 100}, {96, 96});
    fire.AddComponent<Panel>();
    fire.AddComponent<Button>();
    fire.AddComponent<KeyButton>().Key = "Mouse0";
    Step();
    const Vector2 top{300, 720 - 100};
    // A touch is followed by its finger number, so the TouchUp below must name the same finger 3
    // to end this press.
    Input::Get().Inject({.kind = InputEvent::Kind::TouchDown, .position = top, .finger = 3});
    Step();
    EXPECT_TRUE(mobile->GetKey(Key::Mouse0));
    Input::Get().Inject({.kind = InputEvent::Kind::TouchUp, .position = top, .finger = 3});
    Step(2);
    EXPECT_FALSE(mobile->GetKey(Key::Mouse0));
}

}  // namespace
}  // namespace vantrel::test
