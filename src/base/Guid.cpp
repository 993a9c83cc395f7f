#include "base/Guid.h"

#include <mutex>
#include <random>

namespace vantrel {

namespace {
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsHyphenAt(std::size_t i) {
    return i == 8 || i == 13 || i == 18 || i == 23;
}
}  // namespace

Guid Guid::New() {
    static std::mutex lock;
    static std::random_device device;
    Guid guid;
    {
        std::lock_guard guard(lock);
        for (std::size_t i = 0; i < guid.bytes.size(); i += 4) {
            uint32_t word = device();
            for (std::size_t k = 0; k < 4; ++k) guid.bytes[i + k] = uint8_t(word >> (8 * k));
        }
    }
    guid.bytes[6] = uint8_t((guid.bytes[6] & 0x0F) | 0x40);  // version 4
    guid.bytes[8] = uint8_t((guid.bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
    return guid;
}

std::string Guid::ToText() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) out += '-';
        out += kHex[bytes[i] >> 4];
        out += kHex[bytes[i] & 15];
    }
    return out;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    bool hyphens = text.size() == 36;
    if (!hyphens && text.size() != 32) return std::nullopt;
    Guid guid;
    std::size_t nibble = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (hyphens && IsHyphenAt(i)) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        int value = HexValue(text[i]);
        if (value < 0) return std::nullopt;
        guid.bytes[nibble / 2] = uint8_t(guid.bytes[nibble / 2] | (nibble % 2 ? value : value << 4));
        ++nibble;
    }
    return guid;
}

}  // namespace vantrel
