/*
 * Runs two transport managers in one process over real loopback sockets and compares what they
 * report with exact event lists. Nothing is reported until Poll runs, so the tests drive both
 * sides in a loop with a deadline, and the Recorder listeners gather events, messages and peers.
 * The Pair tests connect the managers directly, while the last test puts a relay between them to
 * drop datagrams.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "platform/transport/Transport.h"
#include "support/LossyRelay.h"

namespace vantrel {
namespace {

std::span<const uint8_t> Bytes(const std::string& text) {
    // The span does not own its bytes. With a temporary, as in Bytes("early"), they last until the
    // end of the full statement, so the result must not be stored.
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}
std::string Text(std::span<const uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

/// Records what a manager reports, in order.
struct Recorder : TransportListener {
    std::vector<std::string> events;
    std::vector<std::pair<std::string, DeliveryMethod>> messages;
    std::vector<std::shared_ptr<TransportPeer>> peers;
    // Accepts by default; a test replaces it before connecting to refuse or to look at the data.
    std::function<void(ConnectionRequest&)> decide = [](ConnectionRequest& r) { r.Accept(); };
    int latencies = 0;
    // Counted apart from `events`, so a test may clear the list and still wait for a running
    // total.
    int disconnects = 0;

    void OnPeerConnected(const std::shared_ptr<TransportPeer>& peer) override {
        events.push_back("connected");
        peers.push_back(peer);
    }
    void OnPeerDisconnected(const std::shared_ptr<TransportPeer>&, const DisconnectInfo& info) override {
        ++disconnects;
        // The text ends in a space when the other side sent no data, which is why expected strings
        // such as "disconnected Timeout " have one.
        events.push_back("disconnected " + std::string(DisconnectReasonName(info.reason)) + " " +
                         Text(info.data));
    }
    void OnNetworkError(std::string_view, NetworkError error) override {
        events.push_back("error " + std::string(NetworkErrorName(error)));
    }
    void OnReceive(const std::shared_ptr<TransportPeer>&, std::span<uint8_t> message,
                   DeliveryMethod method) override {
        messages.emplace_back(Text(message), method);
    }
    void OnLatencyUpdate(const std::shared_ptr<TransportPeer>&, int latency) override {
        EXPECT_GE(latency, 0);
        ++latencies;
    }
    void OnConnectionRequest(ConnectionRequest& request) override {
        // Recorded before the decision, so a refused request leaves its trace too.
        events.push_back("request " + Text(request.Data()));
        decide(request);
    }
};

/// A server manager on a free loopback port and one client manager.
struct Pair : ::testing::Test {
    // The recorders are declared before the managers that refer to them, so they are destroyed
    // after them.
    Recorder serverEvents, clientEvents;
    TransportManager server{serverEvents, TransportSettings{.maxPeers = 8}};
    TransportManager client{clientEvents, TransportSettings{.connectTimeoutSeconds = 1}};

    void SetUp() override {
        // Port 0 lets the system choose a free port, which LocalPort then tells.
        ASSERT_TRUE(server.Start(0, "127.0.0.1"));
        ASSERT_TRUE(client.Start());
        ASSERT_NE(server.LocalPort(), 0);
    }
    // Polls both managers until `done` holds or the time is up, and returns whether it held. A
    // predicate that is always false turns it into a plain wait that keeps both sides running,
    // used to catch events that come too often or too late.
    bool PollUntil(const std::function<bool()>& done, double seconds = 5) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until) {
            server.Poll();
            client.Poll();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return false;
    }
    // Connects and waits until both sides know of it: the server has a peer and the client's state
    // is Connected. The checks are EXPECT, so the peer is returned even when one fails.
    std::shared_ptr<TransportPeer> ConnectAccepted(const std::string& key = "key") {
        auto peer = client.Connect("localhost", server.LocalPort(), Bytes(key));
        EXPECT_EQ(peer->State(), PeerState::Outgoing);
        EXPECT_TRUE(
            PollUntil([&] { return !serverEvents.peers.empty() && peer->State() == PeerState::Connected; }));
        return peer;
    }
};

TEST_F(Pair, ConnectsWithLongDataKeepsEarlySendsAndEstimatesTheClock) {
    const std::string key(300, 'k');
    serverEvents.decide = [&](ConnectionRequest& r) {
        if (Text(r.Data()) == key) r.Accept();
    };
    auto peer = client.Connect("127.0.0.1", server.LocalPort(), Bytes(key));
    // Sent while the connection is still being made. The message must be kept and delivered once
    // the server has accepted.
    peer->Send(Bytes("early"), DeliveryMethod::ReliableOrdered);
    // Waits for both sides, since the message can reach the server's listener before or after the
    // client has reported its own connection.
    ASSERT_TRUE(PollUntil([&] { return serverEvents.messages.size() == 1 && !clientEvents.events.empty(); }));
    EXPECT_EQ(serverEvents.events, (std::vector<std::string>{"request " + key, "connected"}));
    EXPECT_EQ(clientEvents.events, std::vector<std::string>{"connected"});
    EXPECT_EQ(serverEvents.messages[0].first, "early");
    EXPECT_EQ(peer->EndPoint(), "127.0.0.1:" + std::to_string(server.LocalPort()));

    serverEvents.peers[0]->Send(Bytes("reply"), DeliveryMethod::ReliableOrdered);
    // Waits for a latency update as well, because the clock and ping checks below rest on measured
    // exchanges.
    ASSERT_TRUE(PollUntil([&] { return clientEvents.messages.size() == 1 && clientEvents.latencies > 0; }));
    EXPECT_EQ(clientEvents.messages[0].first, "reply");
    double remote = 0;
    ASSERT_TRUE(peer->RemoteUtcTime(remote));
    // Both managers read the same machine's clock, so the estimate of the remote time must come
    // close to the local time.
    EXPECT_NEAR(remote, UtcNowSeconds(), 0.5);
    EXPECT_GE(peer->Ping(), 0);
    EXPECT_LT(peer->Ping(), 100);
}

TEST_F(Pair, RejectedAndFailedConnectsEndOnceWithTheirReason) {
    serverEvents.decide = [](ConnectionRequest& r) { r.Reject(Bytes("wrong key")); };
    auto rejected = client.Connect("127.0.0.1", server.LocalPort(), Bytes("nope"));
    ASSERT_TRUE(PollUntil([&] { return clientEvents.disconnects > 0; }));
    // The whole list is compared: a refused client never reports "connected", and the server's
    // data arrives with the reason.
    EXPECT_EQ(clientEvents.events, std::vector<std::string>{"disconnected ConnectionRejected wrong key"});
    EXPECT_EQ(rejected->State(), PeerState::Disconnected);
    EXPECT_TRUE(serverEvents.peers.empty());

    // Nobody listens on the port of a stopped manager.
    TransportManager gone(serverEvents);
    ASSERT_TRUE(gone.Start(0, "127.0.0.1"));
    const uint16_t port = gone.LocalPort();
    gone.Stop();
    clientEvents.events.clear();
    auto failed = client.Connect("127.0.0.1", port, Bytes("key"));
    // `disconnects` is not reset with `events`, so the second failure brings it to 2 and the one
    // below to 3.
    ASSERT_TRUE(PollUntil([&] { return clientEvents.disconnects == 2; }));
    // Polls on for 0.2 seconds so that a second report of the same failure would show up in the
    // list.
    PollUntil([] { return false; }, 0.2);
    EXPECT_EQ(clientEvents.events, std::vector<std::string>{"disconnected ConnectionFailed "});

    clientEvents.events.clear();
    // Names under .invalid are reserved and never resolve, so the lookup fails. The error is
    // reported first and the peer's end after it.
    client.Connect("no.such.host.invalid", 1, Bytes("key"));
    ASSERT_TRUE(PollUntil([&] { return clientEvents.disconnects == 3; }));
    EXPECT_EQ(clientEvents.events,
              (std::vector<std::string>{"error HostNotFound", "disconnected HostUnreachable "}));
}

TEST_F(Pair, ALocalDisconnectEndsAtOnceAndTheOtherSideGetsItsDataAfterTheMessages) {
    auto peer = ConnectAccepted();
    const std::string goodbye(39, 'g');
    peer->Send(Bytes("last"), DeliveryMethod::ReliableOrdered);
    peer->Disconnect(Bytes(goodbye));
    // The repeated call must change nothing: both sides count one disconnect at the end.
    peer->Disconnect(Bytes(goodbye));
    EXPECT_EQ(peer->State(), PeerState::ShutdownRequested);
    // Comes after the disconnect request, so it must not reach the server, whose message list
    // below holds "last" alone.
    peer->Send(Bytes("after"), DeliveryMethod::ReliableOrdered);
    // One poll is enough to end the local side; it does not wait for the server's answer.
    client.Poll();
    EXPECT_EQ(clientEvents.events.back(), "disconnected DisconnectPeerCalled ");
    EXPECT_EQ(peer->State(), PeerState::Disconnected);
    ASSERT_TRUE(PollUntil([&] { return serverEvents.disconnects > 0; }));
    PollUntil([] { return false; }, 0.2);
    EXPECT_EQ(
        serverEvents.messages,
        (std::vector<std::pair<std::string, DeliveryMethod>>{{"last", DeliveryMethod::ReliableOrdered}}));
    EXPECT_EQ(serverEvents.events.back(), "disconnected RemoteConnectionClose " + goodbye);
    EXPECT_EQ(clientEvents.disconnects, 1);
    EXPECT_EQ(serverEvents.disconnects, 1);
}

TEST_F(Pair, SequencedNeverOvertakesReliableAndLargeMessagesArriveWhole) {
    auto peer = ConnectAccepted();
    std::string big(100 * 1024, 0);
    // The letters repeat after 26 bytes, so pieces joined in the wrong order would normally not
    // compare equal.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>('a' + i % 26);
    for (int i = 0; i < 50; ++i) {
        peer->Send(Bytes("r" + std::to_string(i)), DeliveryMethod::ReliableOrdered);
        peer->Send(Bytes("s" + std::to_string(i)), DeliveryMethod::Sequenced);
        // Goes out after r0 to r25, so exactly 26 small reliable messages must arrive before it.
        if (i == 25) peer->Send(Bytes(big), DeliveryMethod::ReliableOrdered);
    }
    peer->Send(Bytes("end"), DeliveryMethod::ReliableOrdered);
    ASSERT_TRUE(PollUntil(
        [&] { return !serverEvents.messages.empty() && serverEvents.messages.back().first == "end"; }));
    int reliable = 0, lastSequenced = -1;
    bool sawBig = false;
    for (const auto& [text, method] : serverEvents.messages) {
        // Tested by content first, since the big message has the same delivery method as the
        // numbered ones.
        if (text == big) {
            EXPECT_EQ(reliable, 26);
            sawBig = true;
        } else if (method == DeliveryMethod::ReliableOrdered && text != "end") {
            // The counter is both the number expected next and the count received so far.
            EXPECT_EQ(text, "r" + std::to_string(reliable++));
        } else if (method == DeliveryMethod::Sequenced) {
            const int n = std::stoi(text.substr(1));
            // Numbers may be missing, as sequenced messages can be dropped, but they must rise.
            EXPECT_GT(n, lastSequenced);
            // s7 was sent after r7, so when it arrives r0 to r7 must be in and `reliable` is at
            // least 8.
            EXPECT_LT(n, reliable) << "a sequenced message came before the reliable one sent ahead of it";
            lastSequenced = n;
        }
    }
    EXPECT_EQ(reliable, 50);
    EXPECT_TRUE(sawBig);
}

TEST_F(Pair, StoppingTheServerEndsTheClientsConnection) {
    auto peer = ConnectAccepted();
    server.Stop();
    EXPECT_FALSE(server.IsRunning());
    // The loop goes on polling the stopped server too, which must be harmless.
    ASSERT_TRUE(PollUntil([&] { return clientEvents.disconnects == 1; }));
    EXPECT_EQ(clientEvents.events.back(), "disconnected RemoteConnectionClose ");
    EXPECT_EQ(peer->State(), PeerState::Disconnected);
}

TEST(TransportLink, StaysUpWhileAnythingGetsThroughAndTimesOutWhenTheOtherSideFallsSilent) {
    // One second of silence ends a link here, far shorter than the six seconds of lossy sending
    // below.
    const TransportSettings settings{.maxPeers = 4, .connectTimeoutSeconds = 5, .silenceTimeoutSeconds = 1};
    Recorder serverEvents, clientEvents;
    TransportManager server{serverEvents, settings};
    TransportManager client{clientEvents, settings};
    ASSERT_TRUE(server.Start(0, "127.0.0.1"));
    ASSERT_TRUE(client.Start());
    test::LossyRelay relay(std::chrono::milliseconds(1), std::chrono::milliseconds(5), 3);
    // The connection is made without loss, so the test measures the established link and not the
    // handshake.
    relay.SetLoss(0);
    relay.Start(server.LocalPort());
    // Unlike PollUntil it tests `done` before polling and once more at the end, so a condition met
    // by the last poll still counts.
    const auto pollFor = [&](double seconds, const std::function<bool()>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < until && !done()) {
            server.Poll();
            client.Poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    };
    auto peer = client.Connect("127.0.0.1", relay.Port(), Bytes("key"));
    ASSERT_TRUE(
        pollFor(5, [&] { return !serverEvents.peers.empty() && peer->State() == PeerState::Connected; }));

    // Three datagrams in ten lost: some reliable message misses many tries in a row, each wait twice the
    // last, yet the link lives as long as the other side is heard at all, and nothing arrives twice or
    // out of order.
    relay.SetLoss(30);
    std::vector<std::string> sent;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    for (int i = 0; std::chrono::steady_clock::now() < until; ++i) {
        sent.push_back(std::to_string(i));
        peer->Send(Bytes(sent.back()), DeliveryMethod::ReliableOrdered);
        // Waits 20 ms between messages, so the six seconds give at most about 300 of them.
        pollFor(0.02, [] { return false; });
    }
    // Ends the loss so that messages still on their way can be repeated and arrive.
    relay.SetLoss(0);
    ASSERT_TRUE(pollFor(10, [&] { return serverEvents.messages.size() >= sent.size(); }))
        << serverEvents.messages.size() << " of " << sent.size() << "; last: " << clientEvents.events.back()
        << " / " << serverEvents.events.back();
    EXPECT_EQ(clientEvents.disconnects + serverEvents.disconnects, 0);
    // Compares by position, so a repeated, missing or swapped message shows at the first index it
    // shifts.
    for (std::size_t i = 0; i < sent.size(); ++i) ASSERT_EQ(serverEvents.messages[i].first, sent[i]);

    relay.SetLoss(100);
    const auto silenced = std::chrono::steady_clock::now();
    ASSERT_TRUE(pollFor(6, [&] { return clientEvents.disconnects == 1 && serverEvents.disconnects == 1; }));
    const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - silenced).count();
    // Slightly under the one-second limit, as the last datagram may have been heard shortly before
    // the relay went silent.
    EXPECT_GT(took, 0.9);
    EXPECT_LT(took, 3);
    EXPECT_EQ(clientEvents.events.back(), "disconnected Timeout ");
    EXPECT_EQ(serverEvents.events.back(), "disconnected Timeout ");
    EXPECT_EQ(peer->State(), PeerState::Disconnected);
}

}  // namespace
}  // namespace vantrel
