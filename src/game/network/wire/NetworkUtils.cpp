/*
 * Builds and reads the frame around a packet body and applies the XOR cipher to ranges of bytes. A
 * body is either finished first and wrapped by WriteFrame, or written straight into the frame
 * between BeginFrame and EndFrame. The cipher covers the head too, so a datagram goes through
 * DecryptData before ReadFrame checks it. No state is kept between calls. WriteFrame, BeginFrame
 * and ReadFrame share one layout, so a change to it has to be made in all three.
 */
#include "game/network/wire/NetworkUtils.h"

#include <algorithm>

#include "base/Log.h"
#include "platform/compression/GZip.h"

namespace vantrel {

std::string ClientPacketTypeName(ClientPacketType type) {
    // The enum value is the index, so the order here must match ClientPacketType exactly: an entry
    // out of place would mislabel the types after it.
    static const char* const kNames[] = {"JoinLoadBalancerPacket",
                                         "JoinGameServerPacket",
                                         "CreateRoomRequestPacket",
                                         "JoinOrCreateRoomPacket",
                                         "JoinRoomPacket",
                                         "PlayerJoinAcceptedPacket",
                                         "DisconnectPacket",
                                         "RoomCreatedPacket",
                                         "RoomFound",
                                         "RoomNotFoundPacket",
                                         "RoomIsFullPacket",
                                         "GameServersNotFoundPacket",
                                         "FriendListInfoRequestPacket",
                                         "FriendListInfoResponsePacket",
                                         "RequestRoomListPacket",
                                         "GameServerFoundPacket",
                                         "UpdateRoomsPacket",
                                         "MasterClientSwitchRequestPacket",
                                         "OnMasterClientSwitchedPacket",
                                         "OnPlayerConnectedPacket",
                                         "OnPlayerDisconnectedPacket",
                                         "LeaveingRoomRequestPacket",
                                         "RoomLeaveAcceptedPacket",
                                         "FriendIDChangedPacket",
                                         "PlayerNameChangedPacket",
                                         "UpdateRoomInfoPacket",
                                         "RoomDataUpdatedPacket",
                                         "GameDataPacket",
                                         "KeyPacket"};
    const auto index = static_cast<std::size_t>(type);
    // ReadFrame casts the type byte without a range check, so unnamed values do arrive here: 27
    // gives "GameDataPacket", 29 gives "29".
    return index < std::size(kNames) ? kNames[index] : std::to_string(index);
}

namespace NetworkUtils {
namespace {
/// Clips [offset, offset + length) to the data; false when nothing is left to work on.
bool Clip(std::size_t size, int32_t offset, int32_t& length, const char* message) {
    // An offset equal to the size passes and ends up with length 0; a negative value is refused
    // without a log line.
    if (offset < 0 || length < 0 || static_cast<std::size_t>(offset) > size) return false;
    if (static_cast<std::size_t>(offset) + static_cast<std::size_t>(length) > size) {
        Log::Info("{}", message);
        // With 10 bytes, offset 4 and length 20, the length becomes 6.
        length = static_cast<int32_t>(size - static_cast<std::size_t>(offset));
    }
    return true;
}
}  // namespace

DataWriter WriteFrame(uint8_t type, const DataWriter& body) {
    DataWriter frame;
    frame.PutUInt(ClientHeadNumber);
    frame.PutByte(type);
    frame.PutBool(false);
    frame.PutBytesWithLength(body.Data());
    return frame;
}

// The body's length sits at offset 6, behind the head, the type and the compressed flag.
constexpr std::size_t kLengthAt = 6;

DataWriter BeginFrame(uint8_t type) {
    DataWriter frame;
    frame.PutUInt(ClientHeadNumber);
    frame.PutByte(type);
    frame.PutBool(false);
    // Holds the place of the length, which is unknown until the body is written; EndFrame
    // overwrites it, so the body behind it need not move.
    frame.PutInt(0);
    return frame;
}

void EndFrame(DataWriter& frame) {
    // The 4 is the length field itself: a frame of 15 bytes has 15 - 6 - 4 = 5 bytes of body.
    frame.SetIntAt(kLengthAt, static_cast<int32_t>(frame.Size() - kLengthAt - 4));
}

uint8_t FoldKey(std::span<const uint8_t> key) {
    uint8_t k = 0;
    // XOR is associative, so one pass with the folded byte equals a pass for each key byte: 0x12
    // and 0x34 fold to 0x26. An empty key folds to 0, which changes nothing.
    for (uint8_t b : key) k ^= b;
    return k;
}

DataWriter EncryptData(std::span<const uint8_t> data, int32_t offset, int32_t length,
                       std::span<const uint8_t> key, int32_t protocol) {
    DataWriter out;
    if (!Clip(data.size(), offset, length, "Length of packet for Encryption is wrong ")) return out;
    // Bytes before the offset are copied too, so an index means the same in both buffers. For 10
    // bytes, offset 2 and length 5, the result has 7 bytes, of which 2 to 6 are enciphered.
    out.PutRaw(data.first(static_cast<std::size_t>(offset + length)));
    if (protocol != 1) return out;
    const uint8_t k = FoldKey(key);
    for (int32_t i = offset; i < offset + length; ++i) out.Data()[i] ^= k;
    return out;
}

void DecryptData(std::span<uint8_t> data, int32_t offset, int32_t length, std::span<const uint8_t> key,
                 int32_t protocol) {
    if (!Clip(data.size(), offset, length, "Length of packet for Decryption is wrong ") || protocol != 1)
        return;
    // XOR undoes itself, so the same key and range that EncryptData used restore the bytes.
    const uint8_t k = FoldKey(key);
    for (int32_t i = offset; i < offset + length; ++i) data[i] ^= k;
}

std::vector<uint8_t> Decompress(std::span<const uint8_t> data, int32_t start, int32_t length) {
    // Both bounds are clamped because subspan and first are undefined past the end of a span.
    auto range = data.subspan(std::min<std::size_t>(start, data.size()));
    range = range.first(std::min<std::size_t>(length, range.size()));
    std::vector<uint8_t> out;
    std::string error;
    if (GZip::Decompress(range, out, MaxDecompressedBytes, error)) return out;
    Log::Info("NetworkUtils.Decompress error: {}", error);
    // ReadFrame passes the whole body, so one that does not inflate reaches the packet's
    // Deserialize as it was received.
    return {data.begin(), data.end()};
}

bool ReadFrame(std::span<const uint8_t> datagram, Frame& frame) {
    DataReader reader(datagram);
    uint32_t head = 0;
    // On a wrong head the frame is left untouched. A datagram still enciphered with a nonzero
    // folded key fails here as well.
    if (!reader.TryGetUInt(head, false) || head != ClientHeadNumber) return false;
    frame.type = static_cast<ClientPacketType>(reader.GetByte());
    const bool compressed = reader.GetBool();
    frame.body = reader.GetBytesWithLength();
    // Decompress returns a new vector, so the span over the old body stays valid until the
    // assignment.
    if (compressed) frame.body = Decompress(frame.body, 0, static_cast<int32_t>(frame.body.size()));
    return true;
}

}  // namespace NetworkUtils
}  // namespace vantrel
