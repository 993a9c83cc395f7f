/*
 * These tests pin the wire encoding byte by byte and check that the reader undoes it, repairs
 * damaged text and refuses data that ends early. Numbers are little-endian, and lengths count
 * bytes, not characters. Plain reads throw WireError when data runs out, while the Try forms
 * report failure through their result.
 */
#include <gtest/gtest.h>

#include <functional>

#include "base/Log.h"
#include "game/network/wire/WireTestUtil.h"

namespace vantrel {
namespace {
using test::Bytes;
using test::Hex;

TEST(DataWriter, WritesEachEncodingExactly) {
    struct Case {
        const char* what;
        std::function<void(DataWriter&)> put;
        const char* bytes;
    };
    // PutClamped and arrays use a two-byte length, PutString and byte arrays a four-byte one. A
    // two-byte e acute therefore has length 2, while the ASCII form replaces the whole character
    // with one question mark, 3F.
    const Case cases[] = {
        {"empty short string", [](DataWriter& w) { w.PutClamped(""); }, "00 00"},
        {"abc", [](DataWriter& w) { w.PutClamped("abc"); }, "03 00 61 62 63"},
        {"e acute", [](DataWriter& w) { w.PutClamped("\xC3\xA9"); }, "02 00 C3 A9"},
        {"ASCII e acute", [](DataWriter& w) { w.PutClampedASCII("\xC3\xA9"); }, "01 00 3F"},
        {"string array with an empty item",
         [](DataWriter& w) {
             w.PutArray(std::vector<std::string>{"a", ""});
         },
         "02 00 01 00 61 00 00"},
        {"empty string array", [](DataWriter& w) { w.PutArray(std::vector<std::string>{}); }, "00 00"},
        {"ulong array", [](DataWriter& w) { w.PutArray(std::vector<uint64_t>{1}); },
         "01 00 01 00 00 00 00 00 00 00"},
        {"long string", [](DataWriter& w) { w.PutString("ab"); }, "02 00 00 00 61 62"},
        {"bytes with length", [](DataWriter& w) { w.PutBytesWithLength(std::vector<uint8_t>{7}); },
         "01 00 00 00 07"},
        {"numbers", [](DataWriter& w) { w.PutShort(-2), w.PutUInt(0xAAAAAAAB), w.PutBool(true); },
         "FE FF AB AA AA AA 01"},
        {"float and char", [](DataWriter& w) { w.PutFloat(1.0f), w.PutChar(u'\u044F'); },
         "00 00 80 3F 4F 04"},
    };
    for (const Case& c : cases) {
        DataWriter w;
        c.put(w);
        EXPECT_EQ(Hex(w.Data()), c.bytes) << c.what;
    }
    const std::string guid = "01234567-89ab-cdef-0123-456789abcdef";
    DataWriter w = DataWriter::FromString(guid);
    // The 36 characters follow a two-byte length, 36 + 2 = 38, and 0x24 is 36.
    EXPECT_EQ(w.Length(), 38u);
    EXPECT_EQ(w.Data()[0], 0x24);
}

TEST(DataWriter, CutsAnOverlongStringAtACharacterBoundary) {
    // The text is 65,536 bytes, one more than a two-byte length can express. Cutting at 65,535
    // would split the last character, so it is dropped whole and 65,534 bytes remain.
    std::string text(65534, 'a');
    text += "\xC3\xA9";  // would end at byte 65,536
    DataWriter w;
    w.PutClamped(text);
    DataReader r(w.Data());
    EXPECT_EQ(r.GetStringClamped(), std::string(65534, 'a'));
    // Nothing may be left over: the written length has to match the shortened text.
    EXPECT_TRUE(r.EndOfData());
}

TEST(DataReader, ReadsBackAndRepairsText) {
    DataReader r(Bytes("02 00 01 00 61 00 00  01 00 C3  03 00 61 FF 62  00 00"));
    EXPECT_EQ(r.GetStringArray(), (std::vector<std::string>{"a", ""}));
    EXPECT_EQ(r.GetStringClampedASCII(), "?");
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape before it.
    EXPECT_EQ(r.GetStringClamped(),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(r.GetStringClamped(), "");
    EXPECT_THROW(r.GetByte(), WireError);
}

TEST(DataReader, TryReadsNeverFail) {
    DataReader three(Bytes("AB AA AA"));
    uint32_t value = 7;
    // Three bytes are too few for a uint32: the old 7 is overwritten with 0 and the position does
    // not move. With the flag set, a successful read leaves the position alone too.
    EXPECT_FALSE(three.TryGetUInt(value, true));
    EXPECT_EQ(value, 0u);
    EXPECT_EQ(three.Position(), 0u);
    DataReader head(Bytes("AB AA AA AA"));
    EXPECT_TRUE(head.TryGetUInt(value, true));
    EXPECT_EQ(value, 0xAAAAAAABu);
    EXPECT_EQ(head.Position(), 0u);
    DataReader empty(std::span<const uint8_t>{});
    bool flag = true;
    EXPECT_FALSE(empty.TryGetBool(flag));
    EXPECT_FALSE(flag);
}

TEST(DataReader, ByteArrayLongerThanTheDataIsLoggedAndFails) {
    Log::TakeNewLines();
    // The length says 10 but four bytes follow, which gives the two numbers in the log line.
    DataReader r(Bytes("0A 00 00 00 01 02 03 04"));
    EXPECT_THROW(r.GetBytesWithLength(), WireError);
    const auto lines = Log::TakeNewLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find("[DataReader] Not enough bytes readed 4 need 10\n"), std::string::npos);
    EXPECT_NE(lines.back().find("CgAAAAECAwQ="), std::string::npos);
    // These four bytes are the length -1; it is refused as well, but without a log line.
    DataReader negative(Bytes("FF FF FF FF"));
    EXPECT_THROW(negative.GetBytesWithLength(), WireError);
    EXPECT_TRUE(Log::TakeNewLines().empty());
}

}  // namespace
}  // namespace vantrel
