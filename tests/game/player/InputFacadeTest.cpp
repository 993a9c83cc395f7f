#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiModule.h"
#include "game/hud/CurrentMenu.h"
#include "game/player/LookInput.h"
#include "game/player/Mobile.h"

namespace vantrel::test {
namespace {

class BodyInput : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
        Input::Get().Reset();
        menu = &SceneObject::Create("Menu").AddComponent<CurrentMenu>();
        CurrentMenu::instance = menu;
        mobile = &SceneObject::Create("Body").AddComponent<Mobile>();
        Step();
        menu->SetTheMenu("Game");
    }
    void TearDown() override {
        Input::Get().Reset();
        SceneTest::TearDown();
    }
    static void Key(vantrel::Key key, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        Input::Get().Inject(e);
    }
    CurrentMenu* menu = nullptr;
    Mobile* mobile = nullptr;
};

TEST_F(BodyInput, AnOfflineBodyRegistersItsFacade) {
    EXPECT_EQ(Mobile::Registered.Get(), mobile);
}

TEST_F(BodyInput, ATapLastsForTheRestOfItsFrameAndTheInputLockHoldsTapsButNotHeldKeys) {
    mobile->SetKeyDown("V");
    EXPECT_TRUE(mobile->GetKeyDown(Key::V));
    Step();
    EXPECT_FALSE(mobile->GetKeyDown(Key::V));

    mobile->SetKey("Mouse0");
    menu->InputLocked = true;
    mobile->SetKeyDown("E");
    EXPECT_FALSE(mobile->GetKeyDown(Key::E));
    EXPECT_TRUE(mobile->GetKey(Key::Mouse0));  // held keys still read
    mobile->SetKey("Q");
    EXPECT_FALSE(mobile->GetKey(Key::Q));
    mobile->SetKeyUp("Mouse0");  // and are still released
    EXPECT_FALSE(mobile->GetKey(Key::Mouse0));
}

TEST_F(BodyInput, PhysicalMouseButtonsDoNotCountOnTheTouchPlatformButTheirVirtualTwinsDo) {
    InputEvent press;
    press.kind = InputEvent::Kind::MouseDown;
    press.button = 0;
    Input::Get().Inject(press);
    Step();
    EXPECT_FALSE(mobile->GetKey(Key::Mouse0));
    mobile->SetKey("Mouse0");
    EXPECT_TRUE(mobile->GetKey(Key::Mouse0));
}

TEST_F(BodyInput, ShiftRunsOnlyOnThePlainGamePage) {
    Key(Key::LeftShift, true);
    Step();
    EXPECT_EQ(mobile->Walk, (Vector2{0, 2}));
    mobile->SetMove(1, 0);  // the stick is ignored while running
    EXPECT_EQ(mobile->Walk, (Vector2{0, 2}));
    Key(Key::LeftShift, false);
    Step();
    EXPECT_EQ(mobile->Walk, (Vector2{0, 0}));

    // A menu, or the input lock, keeps the body from running off.
    for (int lockedBy = 0; lockedBy < 2; ++lockedBy) {
        if (lockedBy == 0) menu->SetTheMenu("Menu");
        if (lockedBy == 1) {
            menu->SetTheMenu("Game");
            menu->InputLocked = true;
        }
        Key(Key::LeftShift, true);
        Step(3);
        EXPECT_EQ(mobile->Walk, (Vector2{0, 0})) << lockedBy;
        EXPECT_FALSE(mobile->RunNaw) << lockedBy;
        Key(Key::LeftShift, false);
        Step();
    }
}

TEST_F(BodyInput, LeavingTheGamePageZeroesWalkAndLook) {
    mobile->SetMove(0.5f, 1);
    menu->SetTheMenu("Playerlist");
    Step();
    EXPECT_EQ(mobile->Walk, (Vector2{0, 0}));
    EXPECT_EQ(mobile->MouseRaw, (Vector2{0, 0}));
}

TEST(LookSmoothing, TheNewestSampleWeighsMostAndTheOldestIsNotCounted) {
    float frame = -1;
    Vector2 current, move;
    int steps = 10;
    float weight = 0.5f;
    std::vector<Vector2> buffer;
    LookSmoother s{frame, current, move, steps, weight, buffer};
    // One sample: nothing is summed yet.
    EXPECT_EQ(s.Smooth({7.5f, 0}, {1, 1}), (Vector2{0, 0}));
    // The same frame gives the same answer without taking another sample.
    EXPECT_EQ(s.Smooth({100, 0}, {1, 1}), (Vector2{0, 0}));
    EXPECT_EQ(buffer.size(), 1u);
}

// A flick of the mouse turns the view by all of its motion, spread over the next frames, however long
// those frames are.
TEST_F(BodyInput, TheSmoothedLookKeepsTheWholeMotionWhenFrameTimesVary) {
    float frame = -1;
    Vector2 current, move;
    int steps = 10;
    float weight = 0.5f;
    std::vector<Vector2> buffer;
    LookSmoother s{frame, current, move, steps, weight, buffer};
    const double lengths[] = {1.0 / 60, 1.0 / 240, 1.0 / 15, 1.0 / 60, 1.0 / 8, 1.0 / 144};
    float turned = 0;
    // Once the window is full of still frames, a flick comes in one frame.
    for (int i = 0; i < 50; ++i) {
        Step(1, lengths[i % 6]);
        turned += s.Smooth({i == 20 ? 80.0f : 0.0f, 0}, {1, 1}).x;
    }
    EXPECT_NEAR(turned, 80, 0.01);
}

}  // namespace
}  // namespace vantrel::test
