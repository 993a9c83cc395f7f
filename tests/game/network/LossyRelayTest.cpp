#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <queue>
#include <random>
#include <thread>

#include "game/network/GameServerClient.h"
#include "game/network/LoadBalancerClient.h"
#include "game/network/ServerProgram.h"

namespace vantrel {
namespace {

using Clock = std::chrono::steady_clock;

/// A loopback relay in front of a UDP port that drops a tenth of the datagrams each way and holds the
/// others back by a random time, so that they also overtake one another.
class LossyRelay {
public:
    explicit LossyRelay(uint16_t target) : target_(Address(target)) {
        front_ = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in any = Address(0);
        bind(front_, reinterpret_cast<sockaddr*>(&any), sizeof any);
        socklen_t size = sizeof any;
        getsockname(front_, reinterpret_cast<sockaddr*>(&any), &size);
        port_ = ntohs(any.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~LossyRelay() {
        stop_ = true;
        thread_.join();
        close(front_);
        for (auto& [key, back] : backs_) close(back.socket);
    }
    uint16_t Port() const { return port_; }
    int Dropped() const { return dropped_; }
    int Passed() const { return passed_; }

private:
    struct Back {
        int socket;
        sockaddr_in client;
    };
    struct Held {
        Clock::time_point due;
        int socket;
        sockaddr_in to;
        std::vector<uint8_t> bytes;
        bool operator>(const Held& other) const { return due > other.due; }
    };

    static sockaddr_in Address(uint16_t port) {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(port);
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        return a;
    }

    void Hold(int socket, const sockaddr_in& to, const uint8_t* bytes, ssize_t size) {
        if (std::uniform_int_distribution(0, 9)(random_) == 0) {
            ++dropped_;
            return;
        }
        ++passed_;
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution(0, 40)(random_));
        held_.push({Clock::now() + delay, socket, to, std::vector<uint8_t>(bytes, bytes + size)});
    }

    void Run() {
        uint8_t buffer[65536];
        while (!stop_) {
            std::vector<pollfd> fds{{front_, POLLIN, 0}};
            for (auto& [key, back] : backs_) fds.push_back({back.socket, POLLIN, 0});
            poll(fds.data(), fds.size(), 1);
            sockaddr_in from{};
            socklen_t size = sizeof from;
            for (ssize_t n; (n = recvfrom(front_, buffer, sizeof buffer, MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&from), &size)) > 0;
                 size = sizeof from) {
                // Each client gets its own socket toward the server, which tells them apart by it.
                const uint64_t key = (uint64_t{from.sin_addr.s_addr} << 16) | from.sin_port;
                auto it = backs_.find(key);
                if (it == backs_.end()) {
                    const int back = socket(AF_INET, SOCK_DGRAM, 0);
                    sockaddr_in any = Address(0);
                    bind(back, reinterpret_cast<sockaddr*>(&any), sizeof any);
                    it = backs_.emplace(key, Back{back, from}).first;
                }
                Hold(it->second.socket, target_, buffer, n);
            }
            for (auto& [key, back] : backs_)
                for (ssize_t n; (n = recv(back.socket, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
                    Hold(front_, back.client, buffer, n);
            while (!held_.empty() && held_.top().due <= Clock::now()) {
                const Held& h = held_.top();
                sendto(h.socket, h.bytes.data(), h.bytes.size(), 0, reinterpret_cast<const sockaddr*>(&h.to),
                       sizeof h.to);
                held_.pop();
            }
        }
    }

    sockaddr_in target_;
    int front_ = -1;
    uint16_t port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> dropped_{0}, passed_{0};
    std::mt19937 random_{7};
    std::map<uint64_t, Back> backs_;
    std::priority_queue<Held, std::vector<Held>, std::greater<>> held_;
    std::thread thread_;
};

/// One player's game-server connection, keeping the calls it receives.
struct Peer {
    std::mutex lock;
    std::vector<RPCPacket> calls;
    bool joined = false;
    GameServerClient client;
    Peer()
        : client(ServerConnectionSettings{.gameKey = [] { return std::string("relay"); }},
                 GameServerEvents{
                     .joinedRoom = [this](const RoomMessage&, bool) { joined = true; },
                     .gamePacket =
                         [this](GamePacketContainer p) {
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
    LossyRelay relay(static_cast<uint16_t>(server.port));
    RoomData room;
    LoadBalancerClient lobby(ServerConnectionSettings{.gameKey = [] { return std::string("relay"); }},
                             LoadBalancerEvents{.gameServerFound = [&](const RoomData& r) { room = r; }});
    ASSERT_TRUE(lobby.CreateConnection("127.0.0.1", static_cast<int32_t>(relay.Port())));
    RoomData wanted;
    wanted.Name = "Lossy";
    wanted.MaxPlayers = 2;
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
    ASSERT_TRUE(Until({&ann, &ben}, [&] { return ben.joined; }));

    // Reliable calls interleaved with sequenced ones, each numbered in its own series.
    constexpr int Calls = 250;
    for (int i = 0; i < Calls; ++i) {
        const auto n = static_cast<uint8_t>(i);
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
    ASSERT_TRUE(Until(
        {&ann, &ben}, [&] { return reliable() >= Calls; }, 60))
        << reliable() << " arrived";
    Until(
        {&ann, &ben}, [] { return false; }, 1);  // a doubled call would have come by now

    std::lock_guard guard(ben.lock);
    int next = 0, lastLossy = -1, lossy = 0;
    for (const RPCPacket& call : ben.calls) {
        ASSERT_EQ(call.Data.size(), 2u);
        if (call.Data[0] == 0) {
            EXPECT_EQ(call.Data[1], next) << "reliable call " << next;
            ++next;
        } else {
            EXPECT_GT(call.Data[1], lastLossy) << "a sequenced call came after a newer one";
            EXPECT_LT(call.Data[1], next) << "a sequenced call overtook the reliable one before it";
            lastLossy = call.Data[1];
            ++lossy;
        }
    }
    EXPECT_EQ(next, Calls);
    EXPECT_GT(lossy, 0);
    EXPECT_GT(relay.Dropped(), 0);
    EXPECT_EQ(ben.calls.front().PlayerID, ann.client.PlayerID());
}

}  // namespace
}  // namespace vantrel
