#pragma once
// Globally unique ids: random (version 4), written as 36 lower-case characters with hyphens.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vantrel {

/// A 128-bit id; its bytes are in the order of its text form.
struct Guid {
    std::array<uint8_t, 16> bytes{};

    /// Drawn from the system's entropy, not the game's seedable random source, so that processes seeded
    /// alike still make different ids.
    static Guid New();
    static constexpr Guid Empty() { return {}; }
    bool IsEmpty() const { return *this == Guid{}; }
    /// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower case.
    std::string ToText() const;
    /// The 36-character form, also in braces or as 32 bare hex digits, in either case.
    static std::optional<Guid> Parse(std::string_view text);

    auto operator<=>(const Guid&) const = default;
};

}  // namespace vantrel
