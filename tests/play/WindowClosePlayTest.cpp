// Closing the game's window as a desktop does (the window manager's delete request) quits cleanly.
#include <unistd.h>

#include "base/Files.h"
#include "play/DesktopWindow.h"
#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

TEST_F(Play, ClosingTheWindowQuitsCleanly) {
    const std::string folder = FreshFolder("window");
    const std::string display = ":" + std::to_string(90 + getpid() % 400);
    Process xvfb({"/usr/bin/Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                 folder + "/xvfb.log");
    ASSERT_TRUE(DisplayReady(display, 10)) << "Xvfb did not start on " << display;
    Process game({"/usr/bin/env", "-u", "SDL_VIDEODRIVER", "DISPLAY=" + display,
                  // The display and GL libraries keep memory until the process ends; leak checks of
                  // the game's own memory run in the headless play-throughs.
                  "ASAN_OPTIONS=detect_leaks=0", VANTREL_GAME, "--data-dir", folder + "/data"},
                 folder + "/game.log");
    ASSERT_TRUE(CloseWindowNamed(display, "Vantrel", 20)) << "the game's window did not appear";
    EXPECT_EQ(game.Wait(20), 0);
    EXPECT_NE(Files::ReadFile(folder + "/data/vantrel.log").value_or("").find("Vantrel stopped"),
              std::string::npos);
    xvfb.Stop();
}

}  // namespace
}  // namespace vantrel::play
