/*
 * Opens windows in several ways and checks what the engine sees through them: the error without a
 * display, the missing context when headless, mouse motion around a capture, and the stored screen
 * settings. The driver variable, Input and Preferences are shared by the whole process, so the
 * tests that change them clear up what they set.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace vantrel {
namespace {

TEST(WindowTest, NoDisplayGivesOneClearLineAndNoWindow) {
    const char* before = getenv("SDL_VIDEODRIVER");
    // Copied first, because setenv may invalidate the text that getenv returned.
    std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::string error;
    auto window = Window::Open({}, error);
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

TEST(WindowTest, HeadlessHasNoContextAndDrawsNothing) {
    WindowSettings settings;
    settings.headless = true;
    std::string error;
    auto window = Window::Open(settings, error);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Headless());
    EXPECT_EQ(Window::ContextId(), 0u);
    EXPECT_FALSE(Renderer::Get().Ready());
    EXPECT_TRUE(Renderer::Get().ReadPixels().Empty());
}

TEST(WindowTest, TakingTheMouseDropsTheWarpThatFollowsButNoMotionAfterIt) {
    std::string error;
    auto window = OpenOffscreenWindow(96, 64, error);
    ASSERT_TRUE(window) << error;
    Input& in = Input::Get();
    in.Reset();
    // One system motion through the window, and what the game reads of it that frame.
    auto moved = [&](int dx) {
        // The motion goes the whole way: SDL's queue, the window's pump, then Update, after which
        // the axis is read. The other event fields are zero.
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        SDL_PushEvent(&e);
        window->PumpEvents();
        in.Update();
        return in.GetAxis("Mouse X");
    };
    window->SetMouseCaptured(true);
    EXPECT_EQ(moved(40), 0) << "the warp to the centre";
    // The drop happens once: the same motion of 40 that just read 0 must count from here on.
    EXPECT_GT(moved(40), 0);
    EXPECT_GT(moved(40), 0);
    // Motion the game is given directly (the test driver's) is never taken for the warp.
    window->SetMouseCaptured(false);
    // Taking the mouse afresh sets up the state in which the first window motion read 0, so the
    // injected one is tested against that.
    window->SetMouseCaptured(true);
    in.Inject({.kind = InputEvent::Kind::MouseMove, .motion = {40, 0}});
    in.Update();
    EXPECT_GT(in.GetAxis("Mouse X"), 0);
    window->SetMouseCaptured(false);
    in.Reset();
}

TEST(WindowTest, NextStartTakesTheStoredScreenModeAndSaneResolution) {
    Preferences::Open(std::string(testing::TempDir()) + "/vantrel-window-prefs.json");
    WindowSettings untouched;
    untouched.ApplyStoredScreen();  // nothing stored: the defaults stay
    EXPECT_FALSE(untouched.fullscreen);
    EXPECT_EQ(untouched.width, 1280);
    Preferences::SetInt("Screen Is Fullscreen modeB", 1);
    Preferences::SetInt("Screen Resolution Width", 1920);
    Preferences::SetInt("Screen Resolution Height", 1080);
    WindowSettings stored;
    stored.ApplyStoredScreen();
    EXPECT_TRUE(stored.fullscreen);
    EXPECT_EQ(stored.width, 1920);
    EXPECT_EQ(stored.height, 1080);
    Preferences::SetInt("Screen Resolution Width", 100000);  // absurd: ignored
    WindowSettings absurd;
    absurd.ApplyStoredScreen();
    // Only the width is checked; the stored height is still 1080.
    EXPECT_EQ(absurd.width, 1280);
    // The first check above needs these keys absent, and the file may outlast this run.
    Preferences::DeleteKey("Screen Is Fullscreen modeB");
    Preferences::DeleteKey("Screen Resolution Width");
    Preferences::DeleteKey("Screen Resolution Height");
}

}  // namespace
}  // namespace vantrel
