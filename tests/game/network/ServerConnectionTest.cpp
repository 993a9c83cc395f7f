/*
 * These tests start a server process on a port it picks itself and drive client connections
 * against it, so handshake, encipherment and loss are exercised over a real socket. Callbacks
 * raise counters or append to a list, and the test waits for an expected state with a five-second
 * limit. Progress depends on someone calling the connection's polling methods: a helper thread
 * does so in the first test, and the wait condition itself does so in the other two.
 */
#include <gtest/gtest.h>
#include "game/network/ServerProgram.h"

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

#include "base/Log.h"
#include "game/network/LoadBalancerClient.h"
#include "game/network/ServerConnection.h"
#include "game/network/wire/LoadBalancerMessages.h"

namespace vantrel {
namespace {

/// The server program with the key a test gives.
struct ServerProcess : test::ServerProgram {
    explicit ServerProcess(const char* key) : ServerProgram(key) {}
};

/// A load-balancer connection reduced to its handshake, counting what it receives.
struct Lobby : ServerConnection {
    // Atomic because the first test reads these on its own thread while another thread runs
    // RunWork and Poll.
    std::atomic<int> accepted{0}, lost{0}, roomLists{0};
    explicit Lobby(ServerConnectionSettings settings)
        : ServerConnection("LoadBalancerClient", false, settings) {}
    // The join carries the client's public key; once the server has accepted it, the test expects
    // the server's key and a shared key to be present.
    void OnTransportConnected() override {
        JoinLoadBalancerPacket join;
        join.PlayerName = PlayerName();
        join.ClientSidePublicKey = ClientSidePublicKey();
        SendData(ClientPacketType::JoinLoadBalancerPacket, join);
    }
    void OnAccepted() override { ++accepted; }
    // The count rises after Deserialize returns, so a list that cannot be read is not counted as
    // received.
    void Dispatch(ClientPacketType type, DataReader& body, DeliveryMethod) override {
        if (type != ClientPacketType::UpdateRoomsPacket) return;
        UpdateRoomsPacket rooms;
        rooms.Deserialize(body);
        ++roomLists;
    }
    void OnConnectionLost(uint64_t, const Guid&) override { ++lost; }
};

// Checks every 2 ms and gives up after five seconds. The condition may have side effects: several
// callers pump RunWork and Poll inside it, so it has to stay cheap enough to be called hundreds of
// times.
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
    // The port stays 0 when the program is not found or its first line does not parse, so this
    // check ends the test before a connection is tried.
    ASSERT_NE(server.port, 0) << "vantrel-server did not start";
    Lobby lobby(ServerConnectionSettings{.gameKey = [] { return std::string("k3"); }});
    lobby.SetPlayerName("Eve");
    // The network thread sends and polls; the test plays the main thread.
    std::atomic<bool> stop{false};
    // This loop captures the lobby by reference, so the thread must be joined before the lobby
    // goes out of scope.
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
    // Kept for comparison after the reconnect, which must yield a different id.
    const uint64_t firstID = lobby.PlayerID();
    EXPECT_NE(firstID, 0u);
    EXPECT_TRUE(lobby.HasSharedKey());
    EXPECT_TRUE(lobby.HasServersidePublicKey());
    EXPECT_TRUE(lobby.HasClientSidePrivateKey());
    lobby.SendData(ClientPacketType::RequestRoomListPacket, RequestRoomListPacket());
    // The name changes while the connection is up and a request is outstanding; the room list is
    // still expected to arrive.
    lobby.SetPlayerName("Eva");
    ASSERT_TRUE(WaitFor([&] { return lobby.roomLists == 1; }));

    // A quick reconnect keeps neither the old id nor the old key.
    ASSERT_TRUE(lobby.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    EXPECT_EQ(lobby.PlayerID(), 0u);
    EXPECT_FALSE(lobby.HasSharedKey());
    EXPECT_FALSE(lobby.HasServersidePublicKey());
    // The counter runs across both connections, so the second acceptance is seen as 2, not 1.
    ASSERT_TRUE(WaitFor([&] { return lobby.accepted == 2; }));
    EXPECT_NE(lobby.PlayerID(), firstID);

    lobby.Disconnect();
    EXPECT_FALSE(lobby.IsConnected());
    // Two connections have ended by now, yet one loss is expected: the one from Disconnect, not
    // the one replaced by the reconnect.
    ASSERT_TRUE(WaitFor([&] { return lobby.lost == 1; }));
    EXPECT_EQ(lobby.PlayerID(), 0u);
    EXPECT_FALSE(lobby.HasSharedKey());
    // The loop is stopped and joined first, so Stop runs with no other thread inside RunWork or
    // Poll.
    stop = true;
    network.join();
    lobby.Stop();
}

TEST(ServerConnection, AWrongKeyEndsTheConnectionOnce) {
    ServerProcess server("right");
    ASSERT_NE(server.port, 0) << "vantrel-server did not start";
    Lobby lobby(ServerConnectionSettings{.gameKey = [] { return std::string("wrong"); }});
    ASSERT_TRUE(lobby.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    // No helper thread exists here; each check of the condition polls the connection, and the loss
    // is reported through that.
    ASSERT_TRUE(WaitFor([&] {
        lobby.Poll();
        return lobby.lost == 1;
    }));
    EXPECT_EQ(lobby.accepted, 0);
    EXPECT_FALSE(lobby.IsConnected());

    // The lobby's own client says so, in its event and in the log.
    std::atomic<int> disconnected{0};
    LoadBalancerEvents events;
    events.disconnected = [&] { ++disconnected; };
    LoadBalancerClient client(ServerConnectionSettings{.gameKey = [] { return std::string("wrong"); }},
                              events);
    // Discards what the first half of the test logged, so the search below sees lines from this
    // client.
    Log::TakeNewLines();
    ASSERT_TRUE(client.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    ASSERT_TRUE(WaitFor([&] {
        client.RunWork();
        client.Poll();
        return disconnected > 0;
    }));
    // Twenty further polls give a repeated event the chance to show itself before the count is
    // compared with 1.
    for (int i = 0; i < 20; ++i) client.Poll();
    EXPECT_EQ(disconnected, 1);
    bool logged = false;
    for (const std::string& line : Log::TakeNewLines())
        logged |= line.find(
                      "[LoadBalancerClient] Connection ended before the server accepted it: "
                      "ConnectionRejected") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(LoadBalancerClient, ServesTheLobbyAndHandsTheRoomOver) {
    ServerProcess server("k4");
    ASSERT_NE(server.port, 0) << "vantrel-server did not start";
    std::mutex lock;
    std::vector<std::string> seen;
    RoomData handed;
    // Locks the same mutex that guards the list in the wait below, so it must not be called with
    // that mutex held.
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
        // note takes the lock itself and std::mutex is not recursive, so the guard for handed is
        // taken after it returns. Swapping the two lines would lock twice on one thread.
        note("found " + room.Name);
        std::lock_guard guard(lock);
        handed = room;
    };
    LoadBalancerClient client(ServerConnectionSettings{.gameKey = [] { return std::string("k4"); }}, events);
    // Compares the whole history, so an extra event or a different order makes the wait time out.
    // RunWork and Poll come before the guard because the callbacks they may run take the same
    // lock.
    const auto saw = [&](std::vector<std::string> want) {
        return WaitFor([&] {
            client.RunWork();
            client.Poll();
            std::lock_guard guard(lock);
            return seen == want;
        });
    };
    ASSERT_TRUE(client.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    // A second attempt while the first is still standing is refused, unlike the plain connection
    // above, whose second CreateConnection replaces the first.
    EXPECT_FALSE(client.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    ASSERT_TRUE(saw({"connected"}));
    RoomData wanted;
    wanted.Name = "Bay";
    wanted.MaxPlayers = 2;
    client.JoinOrCreateRoomRequest(wanted);
    ASSERT_TRUE(saw({"connected", "found Bay"}));
    // The room is served on the same port as the lobby, so the address handed over must point back
    // at this server.
    EXPECT_EQ(handed.Port, static_cast<int32_t>(server.port));

    // A room that is gone brings exactly one new room list.
    client.JoinRoomRequest(RoomData{});
    ASSERT_TRUE(saw({"connected", "found Bay", "rooms 0"}));
    client.Disconnect();
    ASSERT_TRUE(saw({"connected", "found Bay", "rooms 0", "disconnected"}));
    // Disconnecting must also clear what was learned from the server: the room list and the player
    // id.
    EXPECT_TRUE(client.CachedRoomList().empty());
    EXPECT_EQ(client.PlayerID(), 0u);
}

}  // namespace
}  // namespace vantrel
