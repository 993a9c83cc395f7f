#pragma once
// The voice session's packets: a handshake, its reply, what a client listens to, and voice frames.
// Little-endian; every packet fits in 1,024 bytes, and a reader refuses anything that does not parse.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vantrel::voice {

constexpr std::size_t MaxPacket = 1024;
/// Names of players and rooms are cut to this many bytes (at a character boundary).
constexpr std::size_t MaxName = 64;
constexpr std::size_t MaxRooms = 16;

enum class PacketType : uint8_t { Handshake = 1, HandshakeReply = 2, ClientState = 3, Voice = 4 };

struct HandshakePacket {
    std::string playerName;
};
struct HandshakeReplyPacket {
    uint32_t session = 0;
};
/// The rooms a client hears.
struct ClientStatePacket {
    uint32_t session = 0;
    std::string playerName;
    std::vector<std::string> rooms;
};
/// One 20 ms frame of a speaker for a room.
struct VoicePacket {
    uint32_t session = 0;
    std::string sender;
    std::string room;
    uint16_t sequence = 0;
    std::vector<uint8_t> frame;
};

std::vector<uint8_t> Write(const HandshakePacket& p);
std::vector<uint8_t> Write(const HandshakeReplyPacket& p);
std::vector<uint8_t> Write(const ClientStatePacket& p);
/// Empty when the frame would not fit.
std::vector<uint8_t> Write(const VoicePacket& p);

std::optional<PacketType> PeekType(std::span<const uint8_t> bytes);
std::optional<HandshakePacket> ReadHandshake(std::span<const uint8_t> bytes);
std::optional<HandshakeReplyPacket> ReadHandshakeReply(std::span<const uint8_t> bytes);
std::optional<ClientStatePacket> ReadClientState(std::span<const uint8_t> bytes);
std::optional<VoicePacket> ReadVoice(std::span<const uint8_t> bytes);

}  // namespace vantrel::voice
