/*
 * Turns the command line into Options and passes server, key and size on as Application arguments.
 * CLI11 fills the fields directly while parsing, and the checks it cannot express run afterwards
 * in the same try block, so that their errors end in the same usage line and exit code 2. The
 * arguments are set only once everything has been accepted.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <regex>

#include "engine/scene/Application.h"

namespace vantrel {

std::optional<int> ParseOptions(int argc, char** argv, Options& options, bool driver) {
    options.driven = driver;
    CLI::App cli{driver ? "vantrel-driver: the game with a remote control on standard input"
                        : "Vantrel: rooms, rounds and friends in a bright toy world"};
    cli.set_version_flag("--version", std::string("vantrel ") + VANTREL_VERSION);
    cli.add_option("--data-dir", options.dataDir, "Folder for the profile, settings and log");
    cli.add_option("--server", options.server, "Server to play on, as HOST[:PORT]");
    cli.add_option("--key", options.key, "Connection key of that server");
    std::string size;
    cli.add_option("--size", size, "Window size as WxH, for example 1280x720");
    // The game itself does not know these two, so there they fail as unknown options.
    if (driver) {
        cli.add_flag("--headless", options.headless, "Draw nothing and open no window");
        cli.add_option("--speed", options.speed, "Game seconds per real second")->check(CLI::PositiveNumber);
    }
    try {
        cli.parse(argc, argv);
        if (!size.empty()) {
            std::smatch m;
            // The whole text must match: 1280x720 passes, 1280x7 does not. Five digits at most
            // also keep std::stoi within the range of int.
            if (!std::regex_match(size, m, std::regex(R"((\d{2,5})x(\d{2,5}))")))
                throw CLI::ValidationError("--size", "expected WxH, for example 1280x720");
            options.width = std::stoi(m[1]);
            options.height = std::stoi(m[2]);
            options.sizeGiven = true;
        }
        // An IPv6 address needs brackets, as in [::1]:7777, to tell its colons from the one before
        // the port.
        if (!options.server.empty() &&
            !std::regex_match(options.server,
                              std::regex(R"([A-Za-z0-9.\-]+(:\d{1,5})?|\[[0-9A-Fa-f:]+\](:\d{1,5})?)")))
            throw CLI::ValidationError("--server", "expected HOST or HOST:PORT");
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", cli.help().c_str());
        return 0;
    } catch (const CLI::CallForVersion&) {
        std::printf("%s\n", cli.version().c_str());
        return 0;
    } catch (const CLI::ParseError& e) {
        // Help and version requests derive from ParseError too, so this handler must stay after
        // theirs.
        std::fprintf(stderr,
                     "%s\nUsage: %s [--data-dir DIR] [--server HOST[:PORT]] [--key TEXT] [--size WxH]%s\n",
                     e.what(), argv[0], driver ? " [--headless] [--speed N]" : "");
        return 2;
    }
    if (!options.server.empty()) Application::SetArgument("server", options.server);
    if (!options.key.empty()) Application::SetArgument("key", options.key);
    // Set even without --size, then as 1280x720, whereas server and key are left unset when empty.
    Application::SetArgument("size", std::to_string(options.width) + "x" + std::to_string(options.height));
    return std::nullopt;
}

}  // namespace vantrel
