#pragma once
// Base64 with the standard alphabet and "=" padding.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel {

std::string Base64Encode(std::span<const uint8_t> bytes);
std::string Base64Encode(std::string_view bytes);
/// Nothing for a character outside the alphabet, a length that is not a multiple of four or misplaced
/// padding; ASCII white space (line breaks of wrapped text) is skipped.
std::optional<std::vector<uint8_t>> Base64Decode(std::string_view text);

}  // namespace vantrel
