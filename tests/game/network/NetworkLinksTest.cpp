#include <gtest/gtest.h>
#include "game/network/ServerProgram.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <thread>

#include "base/Guid.h"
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

/// The server program with this test's key.
struct LinksServer : test::ServerProgram {
    LinksServer() : ServerProgram("k6") {}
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
    LinksServer server;
    ASSERT_NE(server.port, 0) << "vantrel-server did not start";
    Runtime::Get().Reset();
    Engine::ResetForTests();
    VantrelNetwork::ClearEvents();
    network::RegisterTypes(TypeRegistry::Get());
    Engine::SetLinks(MakeLoadBalancerLink(), MakeGameServerLink());
    Engine::SetGameKey("k6");
    Engine::SetPlayerName("Fay");

    Engine::ConnectToLB("127.0.0.1", static_cast<int>(server.port));
    ASSERT_TRUE(Frames([] { return Engine::IsConnectedToLBandReady(); }));
    const std::string lobbyGuid = Engine::UniqueGUIDLB();
    EXPECT_NE(lobbyGuid, Guid{}.ToText());
    RoomData room;
    room.Name = "Reef";
    room.MaxPlayers = 4;
    Engine::JoinOrCreateRoom(room);
    ASSERT_TRUE(Frames([] { return Engine::InRoom() && Engine::IsConnectedToGameServerAndReady(); }));
    EXPECT_TRUE(Engine::IsMasterClient());
    EXPECT_EQ(Engine::PlayerList().size(), 1u);
    // The lobby's connection closes in the room, and its GUID goes once its close has been handled on the
    // network's thread, which comes a moment after the connection reads as closed.
    ASSERT_TRUE(Frames([] {
        return !Engine::IsConnectedToLB() && Engine::UniqueGUIDLB() == Guid{}.ToText();
    })) << "the lobby connection closes in the room and takes its GUID";
    EXPECT_GT(Engine::GetTime(), 63'000'000'000.0);
    // Each server gives its own GUID.
    EXPECT_NE(Engine::UniqueGUIDGS(), Guid{}.ToText());
    EXPECT_NE(Engine::UniqueGUIDGS(), lobbyGuid);

    // Quitting sends the disconnect and closes both connections.
    Engine::Stop();
    EXPECT_FALSE(Engine::IsConnectedToGameServer());
    Runtime::Get().Reset();
    Engine::ResetForTests();
    VantrelNetwork::ClearEvents();
}

}  // namespace
}  // namespace vantrel
