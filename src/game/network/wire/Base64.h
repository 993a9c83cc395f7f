#pragma once
// Base64 text (RFC 4648, with padding) of bytes, for the logs of odd datagrams.
#include <cstdint>
#include <span>
#include <string>

namespace vantrel {

std::string Base64(std::span<const uint8_t> bytes);

}  // namespace vantrel
