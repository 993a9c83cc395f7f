#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>

#include "game/network/LoadBalancerClient.h"
#include "game/network/ServerConnection.h"
#include "game/network/wire/LoadBalancerMessages.h"

namespace vantrel {
namespace {

/// The server program on a free loopback port, ended when the test ends.
struct ServerProcess {
    pid_t pid = -1;
    unsigned port = 0;
    explicit ServerProcess(const char* key) {
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "vantrel-server";
        if (!std::filesystem::exists(program)) return;
        int out[2];
        if (pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        const std::string path = program.string();
        std::vector<char*> argv = {const_cast<char*>(path.c_str()), const_cast<char*>("--port"),
                                   const_cast<char*>("0"),          const_cast<char*>("--key"),
                                   const_cast<char*>(key),          nullptr};
        posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        FILE* stream = fdopen(out[0], "r");
        char line[128] = {};
        if (fgets(line, sizeof line, stream)) std::sscanf(line, "listening on 127.0.0.1:%u", &port);
        fclose(stream);
    }
    ~ServerProcess() {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
};

/// A load-balancer connection reduced to its handshake, counting what it receives.
struct Lobby : ServerConnection {
    std::atomic<int> accepted{0}, lost{0}, roomLists{0};
    explicit Lobby(ServerConnectionSettings settings)
        : ServerConnection("LoadBalancerClient", false, settings) {}
    void OnTransportConnected() override {
        JoinLoadBalancerPacket join;
        join.PlayerName = PlayerName();
        join.ClientSidePublicKey = ClientSidePublicKey();
        SendData(ClientPacketType::JoinLoadBalancerPacket, join);
    }
    void OnAccepted() override { ++accepted; }
    void Dispatch(ClientPacketType type, DataReader& body, DeliveryMethod) override {
        if (type != ClientPacketType::UpdateRoomsPacket) return;
        UpdateRoomsPacket rooms;
        rooms.Deserialize(body);
        ++roomLists;
    }
    void OnConnectionLost(uint64_t, const Guid&) override { ++lost; }
};

bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(ServerConnection, JoinsEnciphersAndStartsEachConnectionAfresh) {
    ServerProcess server("k3");
    if (server.port == 0) GTEST_SKIP() << "vantrel-server is not built";
    Lobby lobby(ServerConnectionSettings{.gameKey = [] { return std::string("k3"); }});
    lobby.SetPlayerName("Eve");
    // The network thread sends and polls; the test plays the main thread.
    std::atomic<bool> stop{false};
    std::thread network([&] {
        while (!stop) {
            lobby.RunWork();
            lobby.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });

    ASSERT_TRUE(lobby.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    EXPECT_TRUE(lobby.IsConnected());
    ASSERT_TRUE(WaitFor([&] { return lobby.accepted == 1; }));
    const uint64_t firstID = lobby.PlayerID();
    EXPECT_NE(firstID, 0u);
    EXPECT_TRUE(lobby.HasSharedKey());
    lobby.SendData(ClientPacketType::RequestRoomListPacket, RequestRoomListPacket());
    lobby.SetPlayerName("Eva");
    ASSERT_TRUE(WaitFor([&] { return lobby.roomLists == 1; }));

    // A quick reconnect keeps neither the old id nor the old key.
    ASSERT_TRUE(lobby.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    EXPECT_EQ(lobby.PlayerID(), 0u);
    EXPECT_FALSE(lobby.HasSharedKey());
    ASSERT_TRUE(WaitFor([&] { return lobby.accepted == 2; }));
    EXPECT_NE(lobby.PlayerID(), firstID);

    lobby.Disconnect();
    EXPECT_FALSE(lobby.IsConnected());
    ASSERT_TRUE(WaitFor([&] { return lobby.lost == 1; }));
    EXPECT_EQ(lobby.PlayerID(), 0u);
    EXPECT_FALSE(lobby.HasSharedKey());
    stop = true;
    network.join();
    lobby.Stop();
}

TEST(ServerConnection, AWrongKeyEndsTheConnectionOnce) {
    ServerProcess server("right");
    if (server.port == 0) GTEST_SKIP() << "vantrel-server is not built";
    Lobby lobby(ServerConnectionSettings{.gameKey = [] { return std::string("wrong"); }});
    ASSERT_TRUE(lobby.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    ASSERT_TRUE(WaitFor([&] {
        lobby.Poll();
        return lobby.lost == 1;
    }));
    EXPECT_EQ(lobby.accepted, 0);
    EXPECT_FALSE(lobby.IsConnected());
}

TEST(LoadBalancerClient, ServesTheLobbyAndHandsTheRoomOver) {
    ServerProcess server("k4");
    if (server.port == 0) GTEST_SKIP() << "vantrel-server is not built";
    std::mutex lock;
    std::vector<std::string> seen;
    RoomData handed;
    const auto note = [&](std::string what) {
        std::lock_guard guard(lock);
        seen.push_back(std::move(what));
    };
    LoadBalancerEvents events;
    events.connected = [&] { note("connected"); };
    events.disconnected = [&] { note("disconnected"); };
    events.roomList = [&](const std::vector<RoomData>& rooms) {
        note("rooms " + std::to_string(rooms.size()));
    };
    events.gameServerFound = [&](const RoomData& room) {
        note("found " + room.Name);
        std::lock_guard guard(lock);
        handed = room;
    };
    LoadBalancerClient client(ServerConnectionSettings{.gameKey = [] { return std::string("k4"); }}, events);
    const auto saw = [&](std::vector<std::string> want) {
        return WaitFor([&] {
            client.RunWork();
            client.Poll();
            std::lock_guard guard(lock);
            return seen == want;
        });
    };
    ASSERT_TRUE(client.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    EXPECT_FALSE(client.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    ASSERT_TRUE(saw({"connected"}));
    RoomData wanted;
    wanted.Name = "Bay";
    wanted.MaxPlayers = 2;
    client.JoinOrCreateRoomRequest(wanted);
    ASSERT_TRUE(saw({"connected", "found Bay"}));
    EXPECT_EQ(handed.Port, static_cast<int32_t>(server.port));

    // A room that is gone brings exactly one new room list.
    client.JoinRoomRequest(RoomData{});
    ASSERT_TRUE(saw({"connected", "found Bay", "rooms 0"}));
    client.Disconnect();
    ASSERT_TRUE(saw({"connected", "found Bay", "rooms 0", "disconnected"}));
    EXPECT_TRUE(client.CachedRoomList().empty());
    EXPECT_EQ(client.PlayerID(), 0u);
}

}  // namespace
}  // namespace vantrel
