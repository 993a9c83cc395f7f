#pragma once
// Walking UTF-8 text one character at a time, for the string forms of the wire.
#include <cstddef>
#include <string_view>

namespace vantrel::Utf8 {

/// The byte length of the well-formed character at `at`, or 0 when it is malformed; `bad` is then the
/// length of the malformed part that one replacement character stands for.
std::size_t CharLength(std::string_view text, std::size_t at, std::size_t& bad);

}  // namespace vantrel::Utf8
