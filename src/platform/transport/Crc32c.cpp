/*
 * Computes CRC-32C a byte at a time from a table built at compile time.
 */
#include "platform/transport/Crc32c.h"

#include <array>

namespace vantrel {
namespace {
constexpr std::array<uint32_t, 256> MakeTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? (c >> 1) ^ 0x82F63B78u : c >> 1;
        table[i] = c;
    }
    return table;
}
constexpr std::array<uint32_t, 256> kTable = MakeTable();
}  // namespace

uint32_t Crc32c(std::span<const uint8_t> bytes, uint32_t crc) {
    // Inverting on entry undoes the inversion of the previous result, so checksumming "ab" and
    // then "c" with that result equals checksumming "abc" at once.
    crc = ~crc;
    for (uint8_t b : bytes) crc = kTable[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace vantrel
