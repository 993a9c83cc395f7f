/*
 * Checks the gzip wrapper against a known stream, its own output and input it must refuse.
 * Decompress takes an output limit in bytes and reports failure through its result, so the same
 * `out` and `error` serve several calls.
 */
#include <gtest/gtest.h>

#include "platform/compression/GZip.h"

namespace vantrel {
namespace {

TEST(GZip, ReadsAStreamOfTheGzipProgramAndRoundTrips) {
    // printf 'hello gzip' | gzip -9
    const std::vector<uint8_t> stream = {0x1f, 0x8b, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x02, 0x03,
                                         0xcb, 0x48, 0xcd, 0xc9, 0xc9, 0x57, 0x48, 0xaf, 0xca, 0x2c,
                                         0x00, 0x00, 0x19, 0x6a, 0xd2, 0xdf, 0x0a, 0x00, 0x00, 0x00};
    std::vector<uint8_t> out;
    std::string error;
    ASSERT_TRUE(GZip::Decompress(stream, out, 1 << 20, error)) << error;
    EXPECT_EQ(std::string(out.begin(), out.end()), "hello gzip");

    std::vector<uint8_t> big(100000);
    // Values run from 0 to 250 and repeat after 251 bytes, so a shifted block would show.
    for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<uint8_t>(i * 7 % 251);
    ASSERT_TRUE(GZip::Decompress(GZip::Compress(big), out, 1 << 20, error));
    EXPECT_EQ(out, big);
}

TEST(GZip, RefusesBrokenTruncatedAndOversizedStreams) {
    const std::vector<uint8_t> zeros(1 << 20, 0);
    const auto packed = GZip::Compress(zeros);
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(GZip::Decompress(packed, out, 1000, error));
    EXPECT_TRUE(out.empty());
    // The limit is twice the real size, which leaves the cut as the reason to refuse.
    EXPECT_FALSE(GZip::Decompress(std::span(packed).first(packed.size() / 2), out, 1 << 21, error));
    const std::vector<uint8_t> notGzip = {1, 2, 3, 4, 5};
    EXPECT_FALSE(GZip::Decompress(notGzip, out, 1 << 21, error));
    EXPECT_FALSE(GZip::Decompress({}, out, 1 << 21, error));
}

}  // namespace
}  // namespace vantrel
