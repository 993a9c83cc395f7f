#pragma once
// CRC-32C (Castagnoli, reflected polynomial 0x82F63B78), the checksum on every transport datagram.
#include <cstddef>
#include <cstdint>
#include <span>

namespace vantrel {

/// Continues a running checksum; start with 0.
uint32_t Crc32c(std::span<const uint8_t> bytes, uint32_t crc = 0);

}  // namespace vantrel
