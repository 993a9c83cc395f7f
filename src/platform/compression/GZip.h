#pragma once
// GZip streams (RFC 1952).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vantrel::GZip {

/// Inflates every member of the stream. False, with a reason, on a broken stream or when the output
/// would exceed `limit` bytes.
bool Decompress(std::span<const uint8_t> stream, std::vector<uint8_t>& out, std::size_t limit,
                std::string& error);
std::vector<uint8_t> Compress(std::span<const uint8_t> bytes);

}  // namespace vantrel::GZip
