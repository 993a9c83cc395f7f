/*
 * Turns records into hex text and hex text back into bytes or records, so the tests can state wire
 * forms as readable strings.
 */
#pragma once
// Hex text of bytes for the byte-form tables.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"

namespace vantrel::test {

/// "AB AA 01" form; blanks are ignored when parsing.
inline std::string Hex(std::span<const uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (uint8_t b : bytes) {
        // Blanks go between bytes only, so n bytes give 3n - 1 characters. Tests rely on this when
        // they cut the text by position.
        if (!text.empty()) text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 15];
    }
    return text;
}
inline std::vector<uint8_t> Bytes(const std::string& hex) {
    std::vector<uint8_t> out;
    std::string digits;
    for (char c : hex)
        if (c != ' ') digits += c;
    // Takes digits in pairs; a single digit left at the end is dropped without an error.
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(std::stoi(digits.substr(i, 2), nullptr, 16));
    return out;
}
template <class T>
std::string HexOf(const T& record) {
    DataWriter w;
    record.Serialize(w);
    return Hex(w.Data());
}
// Does not check that the input was used up, so a test that cares about leftover bytes must look
// for itself.
template <class T>
T ReadBack(const std::vector<uint8_t>& bytes) {
    DataReader r(bytes);
    T record;
    record.Deserialize(r);
    return record;
}

}  // namespace vantrel::test
