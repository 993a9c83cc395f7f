/*
 * Pins the frame that wraps a packet: a four-byte head, a type byte, a compression flag, a
 * four-byte body length and the body. WriteData builds it, EncryptData and DecryptData run over
 * the finished bytes, and ReadFrame takes it apart, inflating the body where the flag asks for it.
 * Log lines are part of the checked behaviour, so the log test drains older lines before it
 * starts.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "game/network/wire/GamePackets.h"
#include "game/network/wire/NetworkUtils.h"
#include "game/network/wire/RoomMessages.h"
#include "game/network/wire/WireTestUtil.h"
#include "platform/compression/GZip.h"

namespace vantrel {
namespace {
using test::Bytes;
using test::Hex;

TEST(Frame, WritesTheHeadTypeFlagAndLength) {
    const DataWriter frame =
        NetworkUtils::WriteData(GamePacketType::RequestSceneIDPacket, RequestSceneIDPacket{});
    // A game packet travels inside an outer frame of type 1B (27), and its own type 0B becomes the
    // first body byte. That is why the length is 1 although the packet has no fields.
    EXPECT_EQ(Hex(frame.Data()), "AB AA AA AA 1B 00 01 00 00 00 0B");
    const DataWriter bye =
        NetworkUtils::WriteData(ClientPacketType::DisconnectPacket, DisconnectPacket{"ab"});
    // A client packet puts its type, 06, in the frame itself, so the body holds just the text: two
    // length bytes and two characters.
    EXPECT_EQ(Hex(bye.Data()), "AB AA AA AA 06 00 04 00 00 00 02 00 61 62");
}

TEST(Frame, CipherIsOneXorWithTheFoldedKeyAndItsOwnInverse) {
    const std::vector<uint8_t> key = {0x01, 0x02, 0x04, 0x80};  // folds to 0x87
    EXPECT_EQ(NetworkUtils::FoldKey(key), 0x87);
    const auto frame = Bytes("AB AA AA AA 1B 00 01 00 00 00 0B");
    DataWriter sealed = NetworkUtils::EncryptData(frame, 0, 11, key, 1);
    // Each byte is XORed with 0x87, the head included: AB becomes 2C, 00 becomes 87 and 0B becomes
    // 8C.
    EXPECT_EQ(Hex(sealed.Data()), "2C 2D 2D 2D 9C 87 86 87 87 87 8C");
    // Decryption works in place, whereas EncryptData leaves its input alone and returns a new
    // writer.
    NetworkUtils::DecryptData(sealed.Data(), 0, 11, key, 1);
    EXPECT_EQ(sealed.Data(), frame);

    // 0x11 ^ 0x11 folds to 0, and XOR with 0 changes nothing.
    const std::vector<uint8_t> zeroKey = {0x11, 0x11};
    EXPECT_EQ(NetworkUtils::EncryptData(frame, 0, 11, zeroKey, 1).Data(), frame);
    // The cipher runs for a last argument of 1. With 2 here and 0 below, the bytes pass through
    // unchanged.
    EXPECT_EQ(NetworkUtils::EncryptData(frame, 0, 11, key, 2).Data(), frame);
    auto unchanged = frame;
    NetworkUtils::DecryptData(unchanged, 0, 11, key, 0);
    EXPECT_EQ(unchanged, frame);
}

TEST(Frame, ARangePastTheEndIsLoggedAndClipped) {
    // Drops lines logged earlier, otherwise the count of one below could include them.
    Log::TakeNewLines();
    const auto data = Bytes("00 00 00");
    // Seven bytes from offset 1 are asked of a three-byte buffer. Byte 0 lies before the range and
    // stays 00, and the two bytes that exist are flipped to FF.
    const DataWriter sealed = NetworkUtils::EncryptData(data, 1, 7, std::vector<uint8_t>{0xFF}, 1);
    EXPECT_EQ(Hex(sealed.Data()), "00 FF FF");
    auto lines = Log::TakeNewLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Length of packet for Encryption is wrong "), std::string::npos);
    auto open = Bytes("FF FF");
    NetworkUtils::DecryptData(open, 0, 9, std::vector<uint8_t>{0xFF}, 1);
    EXPECT_EQ(Hex(open), "00 00");
    EXPECT_NE(Log::TakeNewLines().at(0).find("Length of packet for Decryption is wrong "), std::string::npos);
}

TEST(Frame, RoundsEncryptedLengths) {
    // Lengths round up to the next multiple of 32, and 0 stays 0.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 32}, {32, 32}, {33, 64}};
    for (auto [in, out] : cases) EXPECT_EQ(NetworkUtils::CalculateEncryptedLengthSizeInBytes(in), out) << in;
}

TEST(Frame, ReadsPlainCompressedAndOddFrames) {
    NetworkUtils::Frame frame;
    // The declared length is 1, so the two 99 bytes behind the body must not end up in it.
    EXPECT_TRUE(NetworkUtils::ReadFrame(Bytes("AB AA AA AA 1B 00 01 00 00 00 0B  99 99"), frame));
    EXPECT_EQ(frame.type, ClientPacketType::GameDataPacket);
    EXPECT_EQ(Hex(frame.body), "0B");

    const std::vector<uint8_t> body = {0x0C, 0x03, 0x00, 0x00, 0x00};
    DataWriter packed;
    // Builds a compressed frame by hand in wire order. The length field counts the compressed
    // bytes, not the inflated ones.
    packed.PutUInt(NetworkUtils::ClientHeadNumber);
    packed.PutByte(27);
    packed.PutBool(true);
    packed.PutBytesWithLength(GZip::Compress(body));
    ASSERT_TRUE(NetworkUtils::ReadFrame(packed.Data(), frame));
    EXPECT_EQ(frame.body, body);

    // A body that does not inflate is read as it is.
    ASSERT_TRUE(NetworkUtils::ReadFrame(Bytes("AB AA AA AA 1B 01 02 00 00 00 0B 0C"), frame));
    EXPECT_EQ(Hex(frame.body), "0B 0C");
    // So is one that would inflate past the limit.
    const std::vector<uint8_t> huge(NetworkUtils::MaxDecompressedBytes + 1, 0);
    const auto bomb = GZip::Compress(huge);
    // The limit applies to the inflated size, which is one byte too large here. The compressed
    // input comes back unchanged.
    EXPECT_EQ(NetworkUtils::Decompress(bomb, 0, static_cast<int32_t>(bomb.size())), bomb);

    // A frame too short for its head, or with the head bytes reversed, is reported as false. A
    // valid head whose declared length, here 5, exceeds the bytes present throws instead, so
    // callers must handle both.
    EXPECT_FALSE(NetworkUtils::ReadFrame(Bytes("AB AA AA"), frame));
    EXPECT_FALSE(NetworkUtils::ReadFrame(Bytes("AA AA AA AB 1B 00 00 00 00 00"), frame));
    EXPECT_THROW(NetworkUtils::ReadFrame(Bytes("AB AA AA AA 1B 00 05 00 00 00 0B"), frame), WireError);
}

}  // namespace
}  // namespace vantrel
