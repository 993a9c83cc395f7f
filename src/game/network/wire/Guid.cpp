/*
 * Converts a 16-byte identity to and from its text and makes new random ones. Bytes and digit
 * pairs correspond in plain order, with no swapping of the first groups, so ToString and Parse
 * undo each other.
 */
#include "game/network/wire/Guid.h"

#include <algorithm>

#include "platform/crypto/KeyAgreement.h"

namespace vantrel {
namespace {
int Digit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
}  // namespace

std::string Guid::ToString() const {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
    }
    return text;
}

bool Guid::Parse(std::string_view text, Guid& guid) {
    // Brackets must match and enclose the dashed form; 36 characters remain.
    if (text.size() == 38 &&
        ((text.front() == '{' && text.back() == '}') || (text.front() == '(' && text.back() == ')')))
        text = text.substr(1, 36);
    const bool dashed = text.size() == 36;
    if (!dashed && text.size() != 32) return false;
    Guid out;
    std::size_t at = 0;
    for (int i = 0; i < 16; ++i) {
        // `at` moves past a dash only at the four group borders, because the increment sits behind
        // the other conditions.
        if (dashed && (i == 4 || i == 6 || i == 8 || i == 10) && text[at++] != '-') return false;
        const int high = Digit(text[at]), low = Digit(text[at + 1]);
        if (high < 0 || low < 0) return false;
        out.bytes[i] = static_cast<uint8_t>(high << 4 | low);
        at += 2;
    }
    // Assigned only after the whole text has parsed, so a failure leaves the caller's value alone.
    guid = out;
    return true;
}

Guid Guid::NewGuid() {
    Guid guid;
    const auto random = Crypto::RandomBytes(16);
    std::copy(random.begin(), random.end(), guid.bytes.begin());
    // Sets the version and variant bits: 0xAB becomes 0x4B here, and 0xFF becomes 0xBF below.
    guid.bytes[6] = static_cast<uint8_t>((guid.bytes[6] & 0x0F) | 0x40);
    guid.bytes[8] = static_cast<uint8_t>((guid.bytes[8] & 0x3F) | 0x80);
    return guid;
}

}  // namespace vantrel
