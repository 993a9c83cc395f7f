/*
 * Runs the real server program and plays a short session against it on the local machine. A lobby
 * client first asks for a room; the room data it gets back is what the three players use to
 * connect to the game server. Nothing moves unless a client is stepped, so every wait runs the
 * listed players' work and polls them until its condition holds or the time is up. Each player
 * records its callbacks as event names and its packets and notices in one list, so the order of
 * arrival can be checked.
 */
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

#include "game/network/GameServerClient.h"
#include "game/network/LoadBalancerClient.h"

namespace vantrel {
namespace {

/// The server program with this test's key.
struct Server : test::ServerProgram {
    // The key must be the same as the one the clients return from gameKey.
    Server() : ServerProgram("k5") {}
};

/// One player's game-server connection with what it was told.
struct Player {
    // The lists and the room stand before the client because members are built in this order and
    // destroyed in reverse: the client's callbacks write to them, so they must exist before it and
    // outlive it.
    std::vector<std::string> events;
    /// Game packets and room notices, as they arrived.
    std::vector<InboundContainer> packets;
    RoomMessage room;
    GameServerClient client;
    // The callbacks capture this, so a Player has to stay at one address for as long as its client
    // lives.
    explicit Player(const std::string& name)
        : client(ServerConnectionSettings{.gameKey = [] { return std::string("k5"); }},
                 GameServerEvents{
                     .transportConnected = [this] { events.push_back("transport"); },
                     .connected = [this] { events.push_back("accepted"); },
                     .joinedRoom =
                         [this](const RoomMessage& m, bool created) {
                             // The room is stored before the event is pushed, so a test that has
                             // seen "created" or "found" can read it.
                             room = m;
                             events.push_back(created ? "created" : "found");
                         },
                     .roomNotFound = [this] { events.push_back("not found"); },
                     .disconnected = [this] { events.push_back("disconnected"); },
                     .gamePacket = [this](GamePacketContainer p) { packets.emplace_back(std::move(p)); },
                     .roomNotice = [this](RoomNoticeContainer n) { packets.emplace_back(std::move(n)); },
                 }) {
        client.SetPlayerName(name);
    }
    void Step() {
        client.RunWork();
        client.Poll();
    }
};

// Steps every listed player before testing the condition, about every 2 ms, and gives up with
// false after 5 seconds. A player who is not listed is not stepped during the wait.
bool Until(std::initializer_list<Player*> players, const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
        for (Player* p : players) p->Step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(GameServerClient, JoinsTheRoomAndQueuesPacketsAndNoticesInArrivalOrder) {
    Server server;
    ASSERT_NE(server.port, 0) << "vantrel-server did not start";
    RoomData room;
    LoadBalancerClient lobby(ServerConnectionSettings{.gameKey = [] { return std::string("k5"); }},
                             LoadBalancerEvents{.gameServerFound = [&](const RoomData& r) { room = r; }});
    ASSERT_TRUE(lobby.CreateConnection("127.0.0.1", static_cast<int32_t>(server.port)));
    RoomData wanted;
    wanted.Name = "Cove";
    wanted.MaxPlayers = 2;
    // At least 4 seconds of trying. The request needs a player ID, so it waits for one, and is
    // then repeated every 100 rounds until the callback fills in the room.
    for (int i = 0; i < 2000 && room.Name.empty(); ++i) {
        lobby.RunWork();
        lobby.Poll();
        if (lobby.PlayerID() != 0 && i % 100 == 0) lobby.JoinOrCreateRoomRequest(wanted);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(room.Name, "Cove");

    Player ann("Ann"), ben("Ben"), cid("Cid");
    ASSERT_TRUE(ann.client.CreateConnection(room));
    // A second connection is refused while the first is still under way.
    EXPECT_FALSE(ann.client.CreateConnection(room));
    ASSERT_TRUE(Until({&ann}, [&] { return ann.events.size() == 3; }));
    EXPECT_EQ(ann.events, (std::vector<std::string>{"transport", "accepted", "created"}));
    ASSERT_EQ(ann.room.MasterClient.PlayerID, ann.client.PlayerID());
    // The new object takes its view ID from the range the server gave Ann, and the call below
    // names the same ID, so it is addressed to that object.
    const uint32_t view = ann.room.PlayerViewIDPool->MinViewID;
    ann.client.SendData(
        GamePacketType::InstantiatePacket,
        InstantiatePacket{ann.client.PlayerID(), 0, {{"Body", view, ann.client.PlayerID(), false}}, {}});
    ann.client.SendData(GamePacketType::RPCPacket,
                        RPCPacket{ann.client.PlayerID(), view, false, RpcTarget::AllBuffered, {}, {7}});

    ASSERT_TRUE(ben.client.CreateConnection(room));
    // Ben joined after both packets were sent, so he gets them from the room's buffer. Ann's
    // single packet is the notice of his arrival; her own object and call do not come back to her.
    ASSERT_TRUE(Until({&ann, &ben}, [&] { return ben.packets.size() == 2 && ann.packets.size() == 1; }));
    EXPECT_EQ(ben.events.back(), "found");
    EXPECT_EQ(ben.room.PlayersInRoom.size(), 2u);
    EXPECT_EQ(std::get<GamePacketContainer>(ben.packets[0]).gamePacketType,
              GamePacketType::InstantiatePacket);
    // The call stands after the object it is meant for; the other way round it would find no view.
    EXPECT_EQ(std::get<RPCPacket>(std::get<GamePacketContainer>(ben.packets[1]).packetObject).Data,
              std::vector<uint8_t>{7});
    EXPECT_EQ(std::get<RoomNoticeContainer>(ann.packets[0]).kind, RoomNoticeContainer::Kind::PlayerConnected);

    // The room holds two: the third player is turned away and told only that he is disconnected.
    ASSERT_TRUE(cid.client.CreateConnection(room));
    // Only Cid is stepped here, and the check for an empty list must come before back().
    ASSERT_TRUE(Until({&cid}, [&] { return !cid.events.empty() && cid.events.back() == "disconnected"; }));
    EXPECT_EQ(cid.events, (std::vector<std::string>{"transport", "accepted", "disconnected"}));

    // Ben hears of his leaving as a disconnection, while Ann gets a notice queued behind the
    // earlier one, at index 1.
    ben.client.LeaveRoom();
    ASSERT_TRUE(Until({&ann, &ben}, [&] {
        return ann.packets.size() == 2 && !ben.events.empty() && ben.events.back() == "disconnected";
    }));
    EXPECT_EQ(std::get<RoomNoticeContainer>(ann.packets[1]).kind,
              RoomNoticeContainer::Kind::PlayerDisconnected);
}

}  // namespace
}  // namespace vantrel
