#pragma once
// A 128-bit identity that travels as its 36-character text, lower-case hexadecimal in groups 8-4-4-4-12.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vantrel {

/// Bytes in the order of the text's digits.
struct Guid {
    std::array<uint8_t, 16> bytes{};

    bool operator==(const Guid&) const = default;
    bool IsEmpty() const { return *this == Guid{}; }
    std::string ToString() const;
    /// Takes the 36-character form, 32 bare digits, or either in braces or parentheses; any case.
    static bool Parse(std::string_view text, Guid& guid);
    /// Random, version 4.
    static Guid NewGuid();
};

}  // namespace vantrel
