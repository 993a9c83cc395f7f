#pragma once
// The frame of every datagram between a client and a server, and its cipher:
//   uint32 head 0xAAAAAAAB, byte packet type, bool compressed, int32 body length, body.
// An enciphered frame has every byte XORed with each byte of the shared key in turn.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel {

enum class ClientPacketType : uint8_t {
    JoinLoadBalancerPacket = 0,
    JoinGameServerPacket = 1,
    CreateRoomRequestPacket = 2,
    JoinOrCreateRoomPacket = 3,
    JoinRoomPacket = 4,
    PlayerJoinAcceptedPacket = 5,
    DisconnectPacket = 6,
    RoomCreatedPacket = 7,
    RoomFound = 8,
    RoomNotFoundPacket = 9,
    RoomIsFullPacket = 10,
    GameServersNotFoundPacket = 11,
    FriendListInfoRequestPacket = 12,
    FriendListInfoResponsePacket = 13,
    RequestRoomListPacket = 14,
    GameServerFoundPacket = 15,
    UpdateRoomsPacket = 16,
    MasterClientSwitchRequestPacket = 17,
    OnMasterClientSwitchedPacket = 18,
    OnPlayerConnectedPacket = 19,
    OnPlayerDisconnectedPacket = 20,
    LeaveingRoomRequestPacket = 21,
    RoomLeaveAcceptedPacket = 22,
    FriendIDChangedPacket = 23,
    PlayerNameChangedPacket = 24,
    UpdateRoomInfoPacket = 25,
    RoomDataUpdatedPacket = 26,
    GameDataPacket = 27,
    KeyPacket = 28,
};
/// The name, or the number for a value without one.
std::string ClientPacketTypeName(ClientPacketType type);

enum class GamePacketType : uint8_t;

/// One framed datagram waiting in a client's send queue.
struct SendDataContainer {
    enum class SendDataType : uint8_t { Bytes = 0, Writer = 1 };
    SendDataContainer(DataWriter writer, uint8_t deliveryMethod)
        : Writer(std::move(writer)), Method(deliveryMethod) {}
    DataWriter Writer;
    /// The transport's delivery method, as its number.
    uint8_t Method;
    SendDataType SendType = SendDataType::Writer;
};

namespace NetworkUtils {

inline constexpr uint32_t ClientHeadNumber = 0xAAAAAAAB;
inline constexpr uint16_t ProtocolVersion = 1;
/// A compressed body that inflates beyond this is treated as one that does not inflate.
inline constexpr std::size_t MaxDecompressedBytes = 16u << 20;

/// Head, type, compressed flag 0, then the body behind its length.
DataWriter WriteFrame(uint8_t type, const DataWriter& body);

/// Head, type and flag of a frame whose body follows in the same writer; EndFrame writes its length.
DataWriter BeginFrame(uint8_t type);
void EndFrame(DataWriter& frame);

template <class Packet>
DataWriter WriteData(ClientPacketType type, const Packet& packet) {
    DataWriter frame = BeginFrame(static_cast<uint8_t>(type));
    packet.Serialize(frame);
    EndFrame(frame);
    return frame;
}

/// A game packet: type 27, and the game packet type as the body's first byte.
template <class Packet>
DataWriter WriteData(GamePacketType type, const Packet& packet) {
    DataWriter frame = BeginFrame(static_cast<uint8_t>(ClientPacketType::GameDataPacket));
    frame.PutByte(static_cast<uint8_t>(type));
    packet.Serialize(frame);
    EndFrame(frame);
    return frame;
}

/// The XOR of all key bytes: enciphering with the key is one XOR of every byte with it.
uint8_t FoldKey(std::span<const uint8_t> key);
/// A copy of data up to the end of the range, with the range enciphered (protocol 1 only); a range
/// past the end is logged and clipped.
DataWriter EncryptData(std::span<const uint8_t> data, int32_t offset, int32_t length,
                       std::span<const uint8_t> key, int32_t protocol);
/// Deciphers the range in place (protocol 1 only); a range past the end is logged and clipped.
void DecryptData(std::span<uint8_t> data, int32_t offset, int32_t length, std::span<const uint8_t> key,
                 int32_t protocol);
/// The inflated bytes, or the range unchanged (with a log line) when it does not inflate.
std::vector<uint8_t> Decompress(std::span<const uint8_t> data, int32_t start, int32_t length);
/// Bodies go out uncompressed.
inline std::vector<uint8_t> Compress(std::span<const uint8_t> data, int32_t start, int32_t length) {
    return {data.begin() + start, data.begin() + start + length};
}
inline int32_t CalculateEncryptedLengthSizeInBytes(int32_t lengthBytes) {
    return (lengthBytes + 31) / 32 * 32;
}

/// A frame read from a (deciphered) datagram.
struct Frame {
    ClientPacketType type{};
    std::vector<uint8_t> body;
};
/// False when the head is missing or wrong. Throws WireError on a short or malformed frame; bytes after
/// the body are ignored; a compressed body is inflated.
bool ReadFrame(std::span<const uint8_t> datagram, Frame& frame);

}  // namespace NetworkUtils
}  // namespace vantrel
