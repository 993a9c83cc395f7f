/*
 * Runs the real programs to check the ground that the other play tests stand on: start, frames,
 * logs, preferences, options, signals and exit codes. Most cases drive players through PlayTest
 * with text commands and JSON replies, while the options case launches the game directly as a
 * Process. Files are written into a fresh folder before the player that must meet them is started,
 * and each player's exit code is checked as well.
 */
#include <filesystem>

#include "base/Files.h"
#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

TEST_F(Play, TwoPlayersStartRunFramesAndQuitCleanly) {
    Player& a = AddPlayer("A", {.speed = 4});
    Player& b = AddPlayer("B");
    a.Do("until scene Policy");
    b.Do("until scene Policy");
    a.Do("wait 2");
    const auto stats = a.Do("stats");
    EXPECT_GT(stats["frames"].get<int>(), 10);
    EXPECT_EQ(stats["exceptions"].get<int>(), 0);
    // A refused command must give an error text and leave the player running: the Quit below still
    // expects exit code 0.
    EXPECT_NE(a.Fails("bogus"), "");
    EXPECT_NE(a.Fails("get NoSuchClass"), "");
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_TRUE(std::filesystem::exists(a.DataDir() + "/vantrel.log"));
    EXPECT_TRUE(std::filesystem::exists(a.DataDir() + "/preferences.json"));
}

TEST_F(Play, DamagedPreferencesAreSetAsideAndAnUnwritableFolderIsReportedOnce) {
    const std::string folder = FreshFolder("prefs");
    ASSERT_TRUE(Files::WriteFileAtomic(folder + "/preferences.json", "\x01garbage"));
    Player& a = AddPlayer("A", {.dataDir = folder});
    a.Do("until scene Policy");
    bool setAside = false;
    const nlohmann::json log = a.Do("log");
    for (const auto& line : log["lines"])
        setAside |= line.get<std::string>().find("set aside") != std::string::npos;
    EXPECT_TRUE(setAside);
    EXPECT_EQ(a.Quit(), 0);
    int files = 0;
    // Counts by content, so the test does not depend on the name the damaged file was given.
    // ReadFile yields an optional, and an entry that cannot be read as the same bytes adds 0.
    for (auto& entry : std::filesystem::directory_iterator(folder))
        files += Files::ReadFile(entry.path().string()) == std::optional<std::string>("\x01garbage");
    EXPECT_EQ(files, 1);  // kept beside, not overwritten

    // A data folder below a plain file can never be made.
    ASSERT_TRUE(Files::WriteFileAtomic(folder + "/plain", "x"));
    Player& b = AddPlayer("B", {.dataDir = folder + "/plain/data"});
    b.Do("until scene Policy");
    // Leaves time for a repeated report to show up, since exactly one is expected below.
    b.Do("wait 0.5");
    const nlohmann::json lines = b.Do("log")["lines"];
    int reports = 0;
    for (const auto& line : lines)
        reports += line.get<std::string>().find("cannot be written") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(b.Quit(), 0);
}

// The players quit before the server is stopped, so its exit code 0 is for a stop after both have
// gone.
TEST_F(Play, ServerOnAFreeLoopbackPortServesPlayersAndStopsOnASignal) {
    Server server;
    EXPECT_GT(server.Port(), 0);
    Player& a = AddPlayer("A", {.server = &server});
    Player& b = AddPlayer("B", {.server = &server});
    a.Do("until scene Policy");
    b.Do("until scene Policy");
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(server.Stop(), 0);
}

TEST_F(Play, GameProgramAnswersItsOptions) {
    const std::string folder = FreshFolder("options");
    {
        Process help({VANTREL_GAME, "--help"}, folder + "/err");
        EXPECT_NE(help.ReadLine(10).find("Vantrel"), std::string::npos);
        EXPECT_EQ(help.Wait(10), 0);
    }
    {
        Process wrong({VANTREL_GAME, "--size", "huge"}, folder + "/err");
        // The exit codes tell the cases apart: 2 for a bad option value, 1 for a missing display,
        // 0 for help and for a clean quit.
        EXPECT_EQ(wrong.Wait(10), 2);
    }
    {
        // No display: one clear line and a failure.
        Process game({"/usr/bin/env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                      VANTREL_GAME, "--data-dir", folder + "/nodisplay"},
                     folder + "/nodisplay.err");
        // Waiting for the exit first means the error file is complete when it is read.
        EXPECT_EQ(game.Wait(20), 1);
        EXPECT_NE(Files::ReadFile(folder + "/nodisplay.err").value_or("").find("No display"),
                  std::string::npos);
    }
    {
        // SIGTERM quits cleanly, drawing off screen. The software renderer keeps what it allocates until
        // the process ends, out of the leak checker's sight of its library (as for the drawing-context
        // tests), so a sanitized build does not look for leaks here.
        Process game({"/usr/bin/env", "SDL_VIDEODRIVER=offscreen", "ASAN_OPTIONS=detect_leaks=0",
                      VANTREL_GAME, "--data-dir", folder + "/data"},
                     folder + "/err");
        // Polls up to 500 times at 10 ms, about 5 s, for the log file as the sign that the game is
        // up. A SIGTERM sent before the game handles it would end the process by the signal's
        // default action, and the exit code 0 below would not be met.
        for (int i = 0; i < 500 && !std::filesystem::exists(folder + "/data/vantrel.log"); ++i) usleep(10000);
        kill(game.Pid(), SIGTERM);
        EXPECT_EQ(game.Wait(20), 0);
    }
}

}  // namespace
}  // namespace vantrel::play
