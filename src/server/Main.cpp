// vantrel-server: the local load balancer and game server to play and test on.
#include <CLI/CLI.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

#include "base/Log.h"
#include "server/LocalServer.h"

namespace {
// Set in the signal handler and read by the loop in main. Being atomic, it must be read afresh on
// each pass, where a plain bool could be read once and the loop never end.
std::atomic<bool> stopRequested{false};
// Few calls are allowed inside a signal handler, so it only sets the flag; logging and Stop run in
// main once the loop sees it.
void OnSignal(int) {
    stopRequested = true;
}
}  // namespace

int main(int argc, char** argv) {
    vantrel::ServerSettings settings;
    CLI::App app{"Local load balancer and game server"};
    app.add_option("--listen", settings.address, "Address to listen on")->capture_default_str();
    app.add_option("--port", settings.port, "Port to listen on; 0 picks a free one")->capture_default_str();
    app.add_option("--key", settings.gameKey,
                   "Game key that clients must send; the game's network settings carry the same default")
        ->default_str(vantrel::ServerSettings::DefaultGameKey);
    app.add_option("--game-address", settings.advertisedAddress,
                   "Address of the game server that rooms give to players; default the listening one");
    app.add_option("--game-port", settings.advertisedPort,
                   "Port of the game server that rooms give to players; default the listening one");
    // The macro returns from main on a bad option or --help, before a socket is opened.
    CLI11_PARSE(app, argc, argv);

    vantrel::LocalServer server(settings);
    if (!server.Start()) {
        std::fprintf(stderr, "cannot listen on %s:%u\n", settings.address.c_str(), settings.port);
        return 1;
    }
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    // With --port 0 the settings still hold 0, so the port really bound comes from the server. The
    // flush matters when stdout is a pipe, which would hold the line back.
    std::printf("listening on %s:%u\n", settings.address.c_str(), server.Port());
    std::fflush(stdout);
    while (!stopRequested) {
        server.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    vantrel::Log::Info("server: stopping");
    server.Stop();
    return 0;
}
