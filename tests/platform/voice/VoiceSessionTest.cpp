/*
 * Tests voice chat end to end in memory, without sockets or sound devices, and then its packet
 * format and jitter buffer alone. A tone goes from a speaking client through the server to the
 * others, and the decoded samples are judged by frequency, since the codec does not give back the
 * exact input. Room carries packets through two queues; packets move when Pump runs, and sound is
 * decoded as Play advances.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>

#include "platform/voice/JitterBuffer.h"
#include "platform/voice/VoicePacket.h"
#include "platform/voice/VoiceSession.h"

namespace vantrel::voice {
namespace {

/// Strength of one frequency in the samples (Goertzel), relative to the signal's own power.
double ToneShare(const std::vector<int16_t>& s, double hz) {
    if (s.empty()) return 0;
    const double w = 2 * M_PI * hz / SampleRate;
    double q1 = 0, q2 = 0, power = 0;
    for (int16_t v : s) {
        // Two running values are enough to measure one frequency, with no full transform.
        const double q0 = 2 * std::cos(w) * q1 - q2 + v;
        q2 = q1;
        q1 = q0;
        power += double(v) * v;
    }
    const double mag = q1 * q1 + q2 * q2 - 2 * std::cos(w) * q1 * q2;
    // A pure sine of amplitude A over N samples gives a strength near (A * N / 2)^2 and a power of
    // A^2 * N / 2, so the ratio is about 1. Other frequencies come out near 0, and silence is 0
    // instead of a division by zero.
    return power > 0 ? mag / (power * double(s.size()) / 2) : 0;
}

// `start` is the position of the first sample in a longer tone. Passing f * FrameSamples for frame
// f keeps the phase running on, without a click at the frame borders.
std::vector<int16_t> Tone(int samples, double hz, int start = 0) {
    std::vector<int16_t> out(static_cast<std::size_t>(samples));
    for (int i = 0; i < samples; ++i)
        out[std::size_t(i)] = int16_t(8000 * std::sin(2 * M_PI * hz * (start + i) / SampleRate));
    return out;
}

/// A host and its clients, joined by queues as a transport would be.
struct Room {
    VoiceServer server;
    std::map<uint64_t, std::unique_ptr<VoiceClient>> clients;
    // Queues keep a packet from being handled inside the call that sent it, as a direct call
    // between client and server would do.
    std::deque<std::pair<uint64_t, std::vector<uint8_t>>> toServer, toClients;
    std::size_t largest = 0;

    VoiceClient& Add(uint64_t id, const std::string& name, std::vector<std::string> rooms) {
        auto c = std::make_unique<VoiceClient>();
        c->SetPlayerName(name);
        // Set before Connect so that what the client sends from there on lands in the queue. It
        // captures the Room's address, so a Room must stay where it is.
        c->SendToServer = [this, id](const std::vector<uint8_t>& p, bool) {
            largest = std::max(largest, p.size());
            toServer.emplace_back(id, p);
        };
        c->Connect();
        c->SetRooms(std::move(rooms));
        // The client lives on the heap, so this reference stays valid when the pointer moves into
        // the map.
        VoiceClient& ref = *c;
        // Stored before pumping, because Pump finds the receiver of a reply in this map.
        clients[id] = std::move(c);
        Pump();
        return ref;
    }
    // Delivers until both queues are empty, as handling a packet can queue more on the other side.
    // After it returns, no packet is under way.
    void Pump() {
        server.SendToClient = [this](uint64_t id, const std::vector<uint8_t>& p, bool) {
            largest = std::max(largest, p.size());
            toClients.emplace_back(id, p);
        };
        while (!toServer.empty() || !toClients.empty()) {
            while (!toServer.empty()) {
                // Copied out and removed first, since processing may add to the queues.
                auto [id, p] = toServer.front();
                toServer.pop_front();
                server.ProcessPacket(id, p);
            }
            while (!toClients.empty()) {
                auto [id, p] = toClients.front();
                toClients.pop_front();
                // Packets for an id that has no client here are dropped.
                if (auto it = clients.find(id); it != clients.end()) it->second->ProcessPacket(p);
            }
        }
    }
    /// `frames` of 20 ms of a tone from the speaker, played out on every client.
    void Speak(VoiceClient& speaker, const std::string& room, int frames, double hz) {
        for (int f = 0; f < frames; ++f) {
            speaker.Transmit(room, Tone(FrameSamples, hz, f * FrameSamples));
            Pump();
            // Playing one frame for each one spoken keeps the receivers in step with the speaker.
            for (auto& [id, c] : clients) c->Play(1);
        }
        // Plays out the frames the jitter buffers still hold back after the last one was sent.
        for (auto& [id, c] : clients) c->Play(10);
    }
};

TEST(VoiceSession, ATeamTalksToneReachesTheTeamMateAndNotTheEnemy) {
    Room room;
    VoiceClient& a = room.Add(1, "1", {"0", "3"});
    VoiceClient& b = room.Add(2, "2", {"0", "3"});
    VoiceClient& c = room.Add(3, "3", {"0", "5"});
    ASSERT_TRUE(a.Connected() && b.Connected() && c.Connected());

    room.Speak(a, "3", 50, 440);
    const std::vector<int16_t> heard = b.TakeDecoded("1");
    // 50 frames were spoken; the margin of ten leaves room for start-up and codec delay.
    ASSERT_GT(heard.size(), std::size_t(40 * FrameSamples));
    EXPECT_GT(ToneShare(heard, 440), 0.5);
    EXPECT_LT(ToneShare(heard, 1000), 0.05);
    // The third client joined rooms 0 and 5 but not 3, so the server must not pass it team talk.
    EXPECT_TRUE(c.TakeDecoded("1").empty());
    EXPECT_TRUE(a.TakeDecoded("1").empty());  // nobody hears himself
    EXPECT_LE(room.largest, MaxPacket);

    room.Speak(a, "0", 20, 440);  // global talk reaches everybody
    EXPECT_GT(ToneShare(c.TakeDecoded("1"), 440), 0.5);
}

TEST(VoiceSession, ASpeakerNamedAfterConnectingIsHeard) {
    // The game learns its player's id only after the voice session has shaken hands.
    Room room;
    // The empty name goes out with the connection; the later SetPlayerName has to reach the others
    // before the talk starts.
    VoiceClient& a = room.Add(1, "", {"0"});
    VoiceClient& b = room.Add(2, "2", {"0"});
    a.SetPlayerName("1");
    room.Pump();
    room.Speak(a, "0", 20, 440);
    EXPECT_GT(ToneShare(b.TakeDecoded("1"), 440), 0.5);
}

TEST(VoiceSession, AMutedSpeakerIsNeitherDecodedNorPlayed) {
    Room room;
    VoiceClient& a = room.Add(1, "1", {"0"});
    VoiceClient& b = room.Add(2, "2", {"0"});
    bool muted = true;
    // Captures `muted` by reference, so changing the variable later takes effect without setting
    // the callback again.
    b.IsMuted = [&](const std::string& s) { return muted && s == "1"; };
    room.Speak(a, "0", 20, 440);
    EXPECT_TRUE(b.TakeDecoded("1").empty());
    muted = false;
    room.Speak(a, "0", 20, 440);
    EXPECT_FALSE(b.TakeDecoded("1").empty());
}

TEST(VoiceSession, GarbledAndForgedPacketsHarmNothing) {
    Room room;
    VoiceClient& a = room.Add(1, "1", {"0"});
    VoiceClient& b = room.Add(2, "2", {"0"});
    // The fixed seed gives the same packets on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (int i = 0; i < 2000; ++i) {
        std::vector<uint8_t> junk(std::size_t(random() % 1100));
        for (uint8_t& x : junk) x = uint8_t(random());
        // Keeps the first byte between 1 and 4 and leaves the rest random. Lengths run from 0 to
        // 1099, so empty packets occur as well.
        if (!junk.empty()) junk[0] = uint8_t(1 + random() % 4);
        room.server.ProcessPacket(1, junk);
        b.ProcessPacket(junk);
    }
    // A client cannot speak under another's name.
    VoicePacket forged{1, "2", "0", 0, {1, 2, 3}};
    // Comes from id 3, which never joined, but carries the name of client 2.
    room.server.ProcessPacket(3, Write(forged));
    room.Pump();
    b.Play(20);
    EXPECT_TRUE(b.TakeDecoded("2").empty());
    // Real talk after the garbage shows that neither the server nor the receiver was left in a bad
    // state.
    room.Speak(a, "0", 20, 440);
    EXPECT_GT(ToneShare(b.TakeDecoded("1"), 440), 0.5);
}

TEST(VoiceSession, TheHostForgetsAClientThatLeaves) {
    Room room;
    room.Add(1, "1", {"0"});
    room.Add(2, "2", {"0", "7"});
    EXPECT_EQ(room.server.RoomsOf(2), (std::set<std::string>{"0", "7"}));
    room.server.ClientDisconnected(2);
    EXPECT_EQ(room.server.ClientCount(), 1u);
}

TEST(VoicePackets, RoundTripAndRefuseTruncation) {
    // 65535 is the highest 16-bit sequence number, and the 300-byte frame has a length that does
    // not fit in one byte.
    VoicePacket p{9, "player", "room", 65535, std::vector<uint8_t>(300, 0xAB)};
    const auto bytes = Write(p);
    const auto back = ReadVoice(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sequence, 65535);
    EXPECT_EQ(back->frame, p.frame);
    // Cuts the packet at each shorter length, from 0 to one byte less than the whole; a partial
    // packet must never be read as a valid one.
    for (std::size_t n = 0; n < bytes.size(); ++n) EXPECT_FALSE(ReadVoice(std::span(bytes).first(n))) << n;
    // A frame too big for a packet gives an empty result, so callers must check for it.
    EXPECT_TRUE(Write(VoicePacket{1, "a", "b", 0, std::vector<uint8_t>(1100)}).empty());
}

TEST(JitterBuffer, ReordersConcealsGapsAndDropsLateAndRepeatedFrames) {
    JitterBuffer buffer(3);
    auto frame = [](uint8_t v) { return std::vector<uint8_t>{v}; };
    buffer.Push(65534, frame(1));
    EXPECT_FALSE(buffer.Pop());    // waits for the start-up delay
    buffer.Push(0, frame(3));      // wraps; 65535 is missing so far
    buffer.Push(65534, frame(9));  // a repeat keeps the first copy
    std::vector<std::vector<uint8_t>> out;
    while (auto f = buffer.Pop()) out.push_back(*f);
    // The empty frame stands for the missing 65535 and tells the player to conceal a gap. It
    // differs from the empty optional, which means nothing is ready and ends the loop.
    EXPECT_EQ(out, (std::vector<std::vector<uint8_t>>{{1}, {}, {3}}));
    // Its place was already played as a gap and 0 after it, so taking it now would send the sound
    // backwards.
    buffer.Push(65535, frame(2));  // too late now
    EXPECT_FALSE(buffer.Pop());
}

}  // namespace
}  // namespace vantrel::voice
