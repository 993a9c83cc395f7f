/*
 * Feeds made-up events to Input and checks what the game and the widgets would read. Inject queues
 * an event, Update takes the queue in as one frame, and the getters answer for that frame, so
 * nothing shows before the next Update. Events carry positions with y down from the top, while
 * Input answers with y up from the bottom. PointerTouches is the widgets' view; GetTouch and
 * TouchCount are the game's.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/input/Input.h"

namespace vantrel {
namespace {

using K = InputEvent::Kind;

class InputTest : public ::testing::Test {
protected:
    // Input is one shared object, so keys, capture and focus left by one test would reach the
    // next. At a height of 1080 an event at y 1000 reads as 80.
    void SetUp() override {
        in.Reset();
        in.SetMouseCaptured(false);
        in.SetTextFocus(false);
        in.SetScreenSize(1920, 1080);
    }
    Input& in = Input::Get();
};

TEST_F(InputTest, KeysByNameReportDownHeldAndUpOnce) {
    EXPECT_EQ(KeyFromName("LeftControl"), Key::LeftControl);
    EXPECT_EQ(KeyFromName("Mouse0"), Key::Mouse0);
    EXPECT_EQ(KeyFromName("leftcontrol"), Key::None);  // names are exact
    EXPECT_EQ(KeyName(Key::Space), "Space");

    in.Inject({.kind = K::KeyDown, .key = Key::Space});
    in.Update();
    EXPECT_TRUE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.Inject({.kind = K::KeyDown, .key = Key::Space});  // a repeat is no new press
    in.Update();
    EXPECT_FALSE(in.GetKeyDown(Key::Space));
    EXPECT_TRUE(in.GetKey(Key::Space));
    in.Inject({.kind = K::KeyUp, .key = Key::Space});
    in.Update();
    EXPECT_TRUE(in.GetKeyUp(Key::Space));
    EXPECT_FALSE(in.GetKey(Key::Space));
    // Up lasts for a single frame: an Update without events clears it.
    in.Update();
    EXPECT_FALSE(in.GetKeyUp(Key::Space));

    // A tap inside one frame still shows as down and up.
    in.Inject({.kind = K::KeyDown, .key = Key::E});
    in.Inject({.kind = K::KeyUp, .key = Key::E});
    in.Update();
    EXPECT_TRUE(in.GetKeyDown(Key::E));
    EXPECT_TRUE(in.GetKeyUp(Key::E));
}

TEST_F(InputTest, FreePointerHeldLeftButtonIsOneTouchOfferedToWidgets) {
    in.Inject({.kind = K::MouseMove, .position = {100, 1000}});
    in.Update();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_EQ(in.MousePosition(), (Vector2{100, 80}));  // origin bottom left
    in.Inject({.kind = K::MouseDown, .button = 0, .position = {100, 1000}});
    in.Update();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.PointerTouches().size(), 1u);
    in.Inject({.kind = K::MouseMove, .position = {130, 990}, .motion = {30, -10}});
    in.Update();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    // The pointer went from y 1000 to 990, which is up, so the injected motion of -10 reads as
    // +10.
    EXPECT_EQ(in.GetTouch(0).deltaPosition, (Vector2{30, 10}));
    // A held button without motion stays a touch, now Stationary; it ends only with the release.
    in.Update();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.Inject({.kind = K::MouseUp, .button = 0, .position = {130, 990}});
    in.Update();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.Update();
    EXPECT_EQ(in.TouchCount(), 0);
    in.Inject({.kind = K::MouseDown, .button = 1, .position = {130, 990}});  // the right button is no touch
    in.Update();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_TRUE(in.GetKey(Key::Mouse1));
}

TEST_F(InputTest, ACaptureThatTakesAHeldPointerCancelsItsPress) {
    in.Inject({.kind = K::MouseDown, .button = 0, .position = {100, 1000}});
    in.Update();
    ASSERT_EQ(in.PointerTouches().size(), 1u);
    EXPECT_EQ(in.PointerTouches()[0].phase, TouchPhase::Began);
    // The game captures the mouse before the button comes up (the key that freed it was let go).
    in.SetMouseCaptured(true);
    // The release comes after the capture, yet the touch reads Canceled and not Ended, so a widget
    // does not take it for a click. It is reported once, at the place of the press, and is gone a
    // frame later.
    in.Inject({.kind = K::MouseUp, .button = 0, .position = {100, 1000}});
    in.Update();
    ASSERT_EQ(in.PointerTouches().size(), 1u);
    EXPECT_EQ(in.PointerTouches()[0].phase, TouchPhase::Canceled);
    EXPECT_EQ(in.PointerTouches()[0].position, (Vector2{100, 80}));
    in.Update();
    EXPECT_TRUE(in.PointerTouches().empty());
    // A capture with no press held cancels nothing.
    in.SetMouseCaptured(false);
    in.SetMouseCaptured(true);
    in.Update();
    EXPECT_TRUE(in.PointerTouches().empty());
}

TEST_F(InputTest, APressRightAfterAReleaseWaitsSoBothClicksEndWhereTheyWereMade) {
    // Two clicks a frame apart, each a press now and a release a frame later: on a slow frame the
    // second press arrives together with the first release.
    const auto click = [&](Vector2 at) {
        in.Inject({.kind = K::MouseMove, .position = at});
        in.Inject({.kind = K::MouseDown, .button = 0, .position = at});
        // InjectAfter holds the release back by one frame, so a click always spans two.
        in.InjectAfter(1, {.kind = K::MouseUp, .button = 0, .position = at});
    };
    std::vector<std::pair<TouchPhase, Vector2>> seen;
    const auto frame = [&] {
        // Stationary frames are left out, so the list holds only the moments where something
        // changed.
        in.Update();
        for (const Touch& t : in.PointerTouches())
            if (t.phase != TouchPhase::Stationary) seen.push_back({t.phase, t.position});
    };
    click({100, 1000});
    frame();
    click({500, 600});
    // The first of these frames gets the first release together with the second press. The press
    // has to wait for a later frame; taken at once, it would move the first click's end to the
    // second one's place. Four frames leave room for the held-back press and its release.
    for (int i = 0; i < 4; ++i) frame();
    const std::vector<std::pair<TouchPhase, Vector2>> expected{{TouchPhase::Began, {100, 80}},
                                                               {TouchPhase::Ended, {100, 80}},
                                                               {TouchPhase::Began, {500, 480}},
                                                               {TouchPhase::Ended, {500, 480}}};
    EXPECT_EQ(seen, expected);
}

TEST_F(InputTest, CapturedMouseMotionIsALookTouchThatWidgetsNeverSee) {
    in.SetScreenSize(1280, 720);
    in.SetMouseCaptured(true);
    // Captured motion is scaled to the screen: 1920 * 1280 / 1920 is 1280, and -1080 * 720 / 1080
    // is -720, turned to +720 because y points up.
    in.Inject({.kind = K::MouseMove, .motion = {1920, -1080}});
    in.Update();
    ASSERT_EQ(in.TouchCount(), 1);
    const Touch& t = in.GetTouch(0);
    EXPECT_EQ(t.phase, TouchPhase::Began);
    EXPECT_EQ(t.deltaPosition, (Vector2{1280, 720}));  // scaled by W / 1920 and H / 1080, y up
    // Where it began, inside the look half, however far the mouse went: a flick is not dropped.
    EXPECT_EQ(t.position, (Vector2{0.75f * 1280, 0.5f * 720}));
    EXPECT_TRUE(in.PointerTouches().empty());
    // While captured, the pointer reads as the middle of the screen.
    EXPECT_EQ(in.MousePosition(), (Vector2{640, 360}));
    in.Update();  // no motion, no touch
    EXPECT_EQ(in.TouchCount(), 0);
    in.Inject({.kind = K::MouseDown, .button = 0});
    in.Update();
    EXPECT_TRUE(in.GetMouseButton(0));  // still button 0 for shooting
    EXPECT_TRUE(in.PointerTouches().empty());
}

TEST_F(InputTest, FocusedTextLineWithholdsCharacterKeysButNotOthers) {
    in.SetTextFocus(true);
    in.Inject({.kind = K::KeyDown, .key = Key::W});
    in.Inject({.kind = K::KeyDown, .key = Key::Escape});
    in.Inject({.kind = K::Text, .text = "w"});
    in.Update();
    // The key is hidden from the getters, not thrown away: W is still held underneath.
    EXPECT_FALSE(in.GetKey(Key::W));
    EXPECT_FALSE(in.GetKeyDown(Key::W));
    EXPECT_TRUE(in.GetKeyDown(Key::Escape));
    EXPECT_EQ(in.TypedText(), "w");
    // Axes built from keys follow the same rule, so typing a w does not walk the player.
    EXPECT_EQ(in.GetAxis("Vertical"), 0);
    in.SetTextFocus(false);
    // With the focus gone, the held W shows at once, without a new event or an Update.
    EXPECT_TRUE(in.GetKey(Key::W));
    EXPECT_EQ(in.GetAxis("Vertical"), 1);
}

TEST_F(InputTest, AxesTouchesAndFocusLoss) {
    in.Inject({.kind = K::Wheel, .wheel = 2});
    in.Inject({.kind = K::GamepadAxis, .text = "RightStickX", .value = 0.5f});
    in.Inject({.kind = K::GamepadAxis, .text = "NoSuchAxis", .value = 1});
    in.Inject({.kind = K::TouchDown, .position = {10, 1070}, .finger = 7});
    in.Inject({.kind = K::KeyDown, .key = Key::A});
    in.Update();
    // One wheel step counts 0.1, so two give 0.2.
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse ScrollWheel"), 0.2f);
    EXPECT_FLOAT_EQ(in.GetAxis("Mouse XJoy"), 0.5f);
    // An unknown axis name is ignored when injected and reads as 0 when asked for.
    EXPECT_EQ(in.GetAxis("NoSuchAxis"), 0);
    EXPECT_EQ(in.GetAxis("Horizontal"), -1);
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).fingerId, 7);
    EXPECT_EQ(in.GetTouch(0).position, (Vector2{10, 10}));
    // Takes effect within the current frame, so a widget that used the wheel can keep it from
    // whoever asks later.
    in.WithholdWheel();
    EXPECT_EQ(in.GetAxis("Mouse ScrollWheel"), 0);

    // No key-up or touch-up may arrive once the window has lost focus. Held keys are therefore
    // released here, with a normal up, and a touch ends as Canceled, so nothing stays stuck.
    in.Inject({.kind = K::FocusLost});
    in.Update();
    EXPECT_TRUE(in.GetKeyUp(Key::A));
    EXPECT_FALSE(in.GetKey(Key::A));
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Canceled);
}

}  // namespace
}  // namespace vantrel
