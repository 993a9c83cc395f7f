#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "engine/scene/Runtime.h"
#include "engine/scene/Type.h"
#include "game/network/NetworkLinks.h"
#include "game/network/RegisterTypes.h"
#include "game/network/ServerLinks.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"

namespace vantrel {
namespace {

using Engine = VantrelNetworkBackground;

/// The server program on a free loopback port, ended when the test ends.
struct ServerProgram {
    pid_t pid = -1;
    unsigned port = 0;
    ServerProgram() {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vantrel-server";
        int out[2];
        if (!std::filesystem::exists(program) || pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = program.string();
        std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>("--port"),
                                   const_cast<char*>("0"),          const_cast<char*>("--key"),
                                   const_cast<char*>("k6"),         nullptr};
        posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[128] = {};
        if (fgets(line, sizeof line, stream)) std::sscanf(line, "listening on 127.0.0.1:%u", &port);
        fclose(stream);
    }
    ~ServerProgram() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

bool Frames(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        Runtime::Get().Frame(1.0 / 60.0);
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST(NetworkLinks, TheEngineReachesARoomThroughTheRealConnections) {
    ServerProgram server;
    if (server.port == 0) GTEST_SKIP() << "vantrel-server is not built";
    Runtime::Get().Reset();
    Engine::ResetForTests();
    VantrelNetwork::ClearEvents();
    network::RegisterTypes(TypeRegistry::Get());
    Engine::SetLinks(MakeLoadBalancerLink(), MakeGameServerLink());
    Engine::SetGameKey("k6");
    Engine::SetPlayerName("Fay");

    Engine::ConnectToLB("127.0.0.1", static_cast<int>(server.port));
    ASSERT_TRUE(Frames([] { return Engine::IsConnectedToLBandReady(); }));
    RoomData room;
    room.Name = "Reef";
    room.MaxPlayers = 4;
    Engine::JoinOrCreateRoom(room);
    ASSERT_TRUE(Frames([] { return Engine::InRoom() && Engine::IsConnectedToGameServerAndReady(); }));
    EXPECT_TRUE(Engine::IsMasterClient());
    EXPECT_EQ(Engine::PlayerList().size(), 1u);
    ASSERT_TRUE(Frames([] { return !Engine::IsConnectedToLB(); }))
        << "the lobby connection closes in the room";
    EXPECT_GT(Engine::GetTime(), 63'000'000'000.0);

    // Quitting sends the disconnect and closes both connections.
    Engine::Stop();
    EXPECT_FALSE(Engine::IsConnectedToGameServer());
    Runtime::Get().Reset();
    Engine::ResetForTests();
    VantrelNetwork::ClearEvents();
}

}  // namespace
}  // namespace vantrel
