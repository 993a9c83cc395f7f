/*
 * Round trips for the byte, stream and text helpers, with sizes and positions chosen so that a
 * partial read or copy changes the result.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "game/core/Virtual.h"

namespace vantrel {
namespace {

TEST(VirtualData, BytesSurviveGZipAndStreamsAreReadWholeFromTheirStart) {
    std::vector<uint8_t> bytes(100'000);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = uint8_t(i * 7);
    EXPECT_EQ(Virtual::Decompress(Virtual::Compress(bytes)), bytes);
    EXPECT_TRUE(Virtual::Decompress(std::vector<uint8_t>{1, 2, 3}).empty())
        << "a broken stream gives nothing";

    std::stringstream stream(std::string(10'000, 'x') + "end");
    // Reading from here would give only 5,003 bytes; 10,003 proves that ReadFully goes back to the
    // start before restoring the position.
    stream.seekg(5000);
    const std::vector<uint8_t> all = Virtual::ReadFully(stream);
    EXPECT_EQ(all.size(), 10'003u);
    EXPECT_EQ(stream.tellg(), 5000) << "the position is kept";

    std::stringstream in(std::string(70'000, 'y')), out;
    Virtual::CopyStream(in, out);
    EXPECT_EQ(out.str().size(), 70'000u);
}

TEST(VirtualData, TextShiftsAndShiftsBack) {
    for (const char* text : {"", "Hello", "Привет, мир"}) {
        const std::string hidden = Virtual::EncryptText(text);
        // Empty text has nothing to shift, so only non-empty text must differ from its hidden
        // form.
        if (*text) {
            EXPECT_NE(hidden, text);
        }
        EXPECT_EQ(Virtual::DecryptText(hidden), text);
    }
}

}  // namespace
}  // namespace vantrel
