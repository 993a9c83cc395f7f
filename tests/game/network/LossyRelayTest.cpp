/*
 * Sends two numbered series of calls from one player to another through a relay that loses
 * datagrams, and checks what each delivery method promises. The lobby and the game server are both
 * reached through the relay, so joining has to survive the losses too. Reliable calls must arrive
 * complete, once and in order; sequenced ones may be missing but must not arrive after a newer
 * one. The receiver stores calls under a lock, and the checks take the same lock before reading
 * them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <thread>

#include "game/network/GameServerClient.h"
#include "game/network/LoadBalancerClient.h"
#include "game/network/ServerProgram.h"
#include "support/LossyRelay.h"

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

/// One player's game-server connection, keeping the calls it receives.
struct Peer {
    // Guards calls, which the packet callback fills and the test reads.
    std::mutex lock;
    std::vector<RPCPacket> calls;
    bool joined = false;
    // Declared last, so that it is built after the members its callbacks write to and destroyed
    // before them.
    GameServerClient client;
    Peer()
        : client(ServerConnectionSettings{.gameKey = [] { return std::string("relay"); }},
                 GameServerEvents{
                     .joinedRoom = [this](const RoomMessage&, bool) { joined = true; },
                     .gamePacket =
                         [this](GamePacketContainer p) {
                             // Only calls are kept; any other packet is ignored, so the list holds
                             // nothing but the two numbered series.
                             if (auto* call = std::get_if<RPCPacket>(&p.packetObject)) {
                                 std::lock_guard guard(lock);
                                 calls.push_back(*call);
                             }
                         },
                 }) {}
    void Step() {
        client.RunWork();
        client.Poll();
    }
};

bool Until(std::initializer_list<Peer*> peers, const std::function<bool()>& done, int seconds = 30) {
    const auto until = Clock::now() + std::chrono::seconds(seconds);
    while (Clock::now() < until) {
        for (Peer* p : peers) p->Step();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

TEST(LossyRelay, EveryReliableCallArrivesOnceAndInOrderAndNoLossyOneComesLate) {
    test::ServerProgram server("relay");
    ASSERT_NE(server.port, 0u) << "vantrel-server did not start";
    test::LossyRelay relay(std::chrono::milliseconds(0), std::chrono::milliseconds(40), 7);
    relay.Start(static_cast<uint16_t>(server.port));
    RoomData room;
    LoadBalancerClient lobby(ServerConnectionSettings{.gameKey = [] { return std::string("relay"); }},
                             LoadBalancerEvents{.gameServerFound = [&](const RoomData& r) { room = r; }});
    // The lobby is given the relay's port instead of the server's, so its datagrams can be lost as
    // well.
    ASSERT_TRUE(lobby.CreateConnection("127.0.0.1", static_cast<int32_t>(relay.Port())));
    RoomData wanted;
    wanted.Name = "Lossy";
    wanted.MaxPlayers = 2;
    // At least 20 seconds of trying, with the request repeated every 200 rounds, since a request
    // or its answer may take several attempts.
    for (int i = 0; i < 10000 && room.Name.empty(); ++i) {
        lobby.RunWork();
        lobby.Poll();
        if (lobby.PlayerID() != 0 && i % 200 == 0) lobby.JoinOrCreateRoomRequest(wanted);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(room.Name, "Lossy");
    room.Port = relay.Port();  // the game server too is reached through the relay

    Peer ann, ben;
    ASSERT_TRUE(ann.client.CreateConnection(room));
    ASSERT_TRUE(Until({&ann}, [&] { return ann.joined; }));
    ASSERT_TRUE(ben.client.CreateConnection(room));
    // Both must be in the room before the first call, because the calls go to the other players
    // present and are not buffered.
    ASSERT_TRUE(Until({&ann, &ben}, [&] { return ben.joined; }));

    // Reliable calls interleaved with sequenced ones, each numbered in its own series.
    constexpr int Calls = 250;
    for (int i = 0; i < Calls; ++i) {
        // The number travels in one byte, so Calls may not exceed 256; with 250 the numbers run
        // from 0 to 249 without wrapping.
        const auto n = static_cast<uint8_t>(i);
        // The first data byte names the series, 0 for reliable and 1 for sequenced, and the second
        // is the number within it.
        ann.client.SendData(GamePacketType::RPCPacket,
                            RPCPacket{ann.client.PlayerID(), 1, false, RpcTarget::Other, {}, {0, n}});
        ann.client.SendData(
            GamePacketType::RPCPacket,
            RPCPacket{ann.client.PlayerID(), 1, false, RpcTarget::OtherUnreliable, {}, {1, n}},
            DeliveryMethod::Sequenced);
        if (i % 20 == 19)
            Until(
                {&ann, &ben}, [] { return false; }, 0);
    }
    const auto reliable = [&] {
        std::lock_guard guard(ben.lock);
        return std::count_if(ben.calls.begin(), ben.calls.end(), [](auto& c) { return c.Data[0] == 0; });
    };
    // Waits for the reliable count only, since nobody can say how many of the sequenced calls will
    // get through.
    ASSERT_TRUE(Until(
        {&ann, &ben}, [&] { return reliable() >= Calls; }, 60))
        << reliable() << " arrived";
    Until(
        {&ann, &ben}, [] { return false; }, 1);  // a doubled call would have come by now

    // Held to the end of the test. The reliable lambda takes the same lock, which is not
    // recursive, so it may not be called from here on.
    std::lock_guard guard(ben.lock);
    int next = 0, lastLossy = -1, lossy = 0;
    for (const RPCPacket& call : ben.calls) {
        ASSERT_EQ(call.Data.size(), 2u);
        if (call.Data[0] == 0) {
            // One equality catches a loss, a repeat and a swap: if call 4 came twice, the second
            // would meet next at 5.
            EXPECT_EQ(call.Data[1], next) << "reliable call " << next;
            ++next;
        } else {
            // Starting lastLossy at -1 lets number 0 pass as the first.
            EXPECT_GT(call.Data[1], lastLossy) << "a sequenced call came after a newer one";
            // Sequenced call 4 was sent right after reliable call 4, so by its arrival next must
            // be at least 5.
            EXPECT_LT(call.Data[1], next) << "a sequenced call overtook the reliable one before it";
            lastLossy = call.Data[1];
            ++lossy;
        }
    }
    EXPECT_EQ(next, Calls);
    // Without a sequenced call received and a datagram dropped, the checks above would pass
    // without proving anything.
    EXPECT_GT(lossy, 0);
    EXPECT_GT(relay.Dropped(), 0);
    EXPECT_EQ(ben.calls.front().PlayerID, ann.client.PlayerID());
}

}  // namespace
}  // namespace vantrel
