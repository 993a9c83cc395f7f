#pragma once
// The two ends of a voice session over any transport: the host relays each speaker's frames to the
// clients that hear the frame's room, and each client encodes what it says and decodes what it hears.
// Packets travel through the callbacks; nothing here touches a socket or a sound device.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "platform/voice/JitterBuffer.h"
#include "platform/voice/VoiceCodec.h"

namespace vantrel::voice {

/// The host's relay. Connections are the transport's ids of the clients.
class VoiceServer {
public:
    std::function<void(uint64_t connection, const std::vector<uint8_t>& packet, bool reliable)> SendToClient;

    /// A packet from a client; one that does not parse is dropped.
    void ProcessPacket(uint64_t connection, std::span<const uint8_t> packet);
    void ClientDisconnected(uint64_t connection);
    std::size_t ClientCount() const { return clients_.size(); }
    /// The rooms a connection hears, for tests.
    std::set<std::string> RoomsOf(uint64_t connection) const;

private:
    struct Client {
        std::string name;
        uint32_t session = 0;
        std::set<std::string> rooms;
    };
    std::map<uint64_t, Client> clients_;
    uint32_t nextSession_ = 1;
};

/// One player's end: sends its speech, hears the rooms it listens to.
class VoiceClient {
public:
    VoiceClient();
    ~VoiceClient();

    std::function<void(const std::vector<uint8_t>& packet, bool reliable)> SendToServer;
    /// Asked for each received frame: a muted speaker is neither decoded nor played.
    std::function<bool(const std::string& speaker)> IsMuted;

    /// A connected client tells the host at once: the host relays only voice sent under the name it knows.
    void SetPlayerName(std::string name);
    const std::string& PlayerName() const { return playerName_; }
    void Connect();
    void Disconnect();
    bool Connected() const { return session_ != 0; }
    /// Returns the session number when the packet was the host's handshake reply, else 0.
    uint32_t ProcessPacket(std::span<const uint8_t> packet);
    /// Remembers the host's transport id after the handshake.
    void PeerHandshake(uint32_t session, uint64_t host);

    /// The rooms heard; sent to the host whenever they change.
    void SetRooms(std::vector<std::string> rooms);
    const std::vector<std::string>& Rooms() const { return rooms_; }

    /// Captured samples (SampleRate, mono) for the room; sent in 20 ms frames as they fill.
    void Transmit(const std::string& room, std::span<const int16_t> samples);
    /// Drops a part-filled frame when the speaker lets go.
    void StopTransmit();
    uint64_t FramesSent() const { return framesSent_; }

    /// Moves `frames` frames (20 ms each) of every speaker from its jitter buffer into its output.
    void Play(int frames);
    /// The decoded speech of a speaker since the last take.
    std::vector<int16_t> TakeDecoded(const std::string& speaker);
    std::vector<std::string> Speakers() const;
    /// Drops what a speaker had queued (a mute).
    void ForgetSpeaker(const std::string& speaker) { speakers_.erase(speaker); }

private:
    struct Speaker {
        VoiceDecoder decoder;
        JitterBuffer buffer;
        std::vector<int16_t> output;
    };
    void SendState();

    std::string playerName_;
    uint32_t session_ = 0;
    uint64_t host_ = 0;
    std::vector<std::string> rooms_;
    VoiceEncoder encoder_;
    std::vector<int16_t> pending_;
    uint16_t sequence_ = 0;
    uint64_t framesSent_ = 0;
    std::map<std::string, std::unique_ptr<Speaker>> speakers_;
};

}  // namespace vantrel::voice
