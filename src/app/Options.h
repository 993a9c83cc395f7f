#pragma once
// The command line of the game and of its test driver.
#include <optional>
#include <string>

namespace vantrel {

struct Options {
    std::string dataDir;  // empty: $XDG_DATA_HOME/vantrel
    std::string server;   // HOST or HOST:PORT; empty: the content's network settings
    std::string key;      // connection key; empty: the content's network settings
    int width = 1280;
    int height = 720;
    bool sizeGiven = false;  // --size wins over the stored resolution
    bool headless = false;   // driver only
    double speed = 1;        // driver only
    bool driven = false;     // the driver: its commands are the only input
};

/// Fills `options`. Returns an exit code when the program should stop at once: 0 after --help or
/// --version, 2 after a wrong option (with a usage line on standard error).
std::optional<int> ParseOptions(int argc, char** argv, Options& options, bool driver);

}  // namespace vantrel
