// The real game under a real X server, driven by the desktop's own input tools: a mouse click on the
// policy page's Accept button lets the player in, and key presses reach the game harmlessly.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "base/Files.h"
#include "play/DesktopWindow.h"
#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// Runs a shell command and gives back what it printed, trimmed; empty when it failed.
std::string Output(const std::string& command) {
    std::string out;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[256];
        while (size_t n = fread(chunk, 1, sizeof chunk, pipe)) out.append(chunk, n);
        if (pclose(pipe) != 0) out.clear();
    }
    while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
    return out;
}

/// The game's top-level window on that display, waiting up to `timeout` seconds; empty when none came.
std::string GameWindow(const std::string& display, double timeout) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < end) {
        std::string ids = Output("DISPLAY=" + display + " xdotool search --name '^Vantrel$' 2>/dev/null");
        if (!ids.empty()) return ids.substr(0, ids.find('\n'));
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    return {};
}

bool Accepted(const std::string& data) {
    return Files::ReadFile(data + "/preferences.json").value_or("").find("\"Policy\"") != std::string::npos;
}

TEST_F(Play, XdotoolClicksAndKeys) {
    const std::string folder = FreshFolder("xdotool");
    const std::string data = folder + "/data";
    const std::string display = ":" + std::to_string(500 + getpid() % 400);
    Process xvfb({"/usr/bin/Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"},
                 folder + "/xvfb.log");
    ASSERT_TRUE(DisplayReady(display, 10)) << "Xvfb did not start on " << display;
    Process game({"/usr/bin/env", "-u", "SDL_VIDEODRIVER", "DISPLAY=" + display,
                  // The display and GL libraries keep memory until the process ends.
                  "ASAN_OPTIONS=detect_leaks=0", VANTREL_GAME, "--data-dir", data},
                 folder + "/game.log");
    const std::string window = GameWindow(display, 20);
    ASSERT_FALSE(window.empty()) << "the game's window did not appear";
    const std::string xdotool = "DISPLAY=" + display + " xdotool ";

    // Keys first, while the policy page waits: they must not let the player past it or end the game.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    ASSERT_EQ(std::system((xdotool + "mousemove --window " + window + " 100 100 key Tab space x").c_str()),
              0);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_TRUE(game.Running());
    EXPECT_FALSE(Accepted(data)) << "a key press accepted the policy";

    // Accept sits at the bottom right of the 720 x 360 box in the middle of a 1280 x 720 window. The
    // button is held as long as a person holds it; the game reads the mouse once a frame.
    bool accepted = false;
    for (int attempt = 0; attempt < 20 && !accepted && game.Running(); ++attempt) {
        ASSERT_EQ(std::system((xdotool + "mousemove --window " + window +
                               " 832 480 sleep 0.1 mousedown 1 sleep 0.1 mouseup 1")
                                  .c_str()),
                  0);
        for (int wait = 0; wait < 10 && !(accepted = Accepted(data)); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(accepted) << "clicking Accept did not store the policy choice";
    EXPECT_TRUE(game.Running());

    ASSERT_TRUE(CloseWindowNamed(display, "Vantrel", 10));
    EXPECT_EQ(game.Wait(20), 0);
    xvfb.Stop();
}

}  // namespace
}  // namespace vantrel::play
