/*
 * Writes the counted forms of the wire: a length or count goes first and the payload after it, so
 * a reader knows how far to read. Byte blocks and long strings carry an int32 count, clamped
 * strings and arrays a uint16 one. All of them append to the one buffer through the header's
 * primitives.
 */
#include "game/network/wire/DataWriter.h"

#include <limits>

#include "game/network/wire/Utf8.h"

namespace vantrel {

void DataWriter::PutBytesWithLength(std::span<const uint8_t> bytes) {
    PutInt(static_cast<int32_t>(bytes.size()));
    PutRaw(bytes);
}

void DataWriter::PutString(std::string_view value) {
    PutInt(static_cast<int32_t>(value.size()));
    PutRaw({reinterpret_cast<const uint8_t*>(value.data()), value.size()});
}

void DataWriter::PutClamped(std::string_view value) {
    std::size_t length = value.size();
    // `value[length]` is the first byte left out. If a three-byte character starts at 65,534, the
    // cut at 65,535 lands on a continuation byte and moves back to 65,534.
    if (length > std::numeric_limits<uint16_t>::max()) {
        // Cut at the last character boundary that fits, so the text read back stays well formed.
        length = std::numeric_limits<uint16_t>::max();
        while (length > 0 && (static_cast<uint8_t>(value[length]) & 0xC0) == 0x80) --length;
    }
    PutUShort(static_cast<uint16_t>(length));
    PutRaw({reinterpret_cast<const uint8_t*>(value.data()), length});
}

void DataWriter::PutClampedASCII(std::string_view value) {
    std::string ascii;
    ascii.reserve(value.size());
    // Steps by character, not by byte, so a two-byte letter gives one '?'. A zero length advances
    // by `bad` instead.
    for (std::size_t i = 0; i < value.size() && ascii.size() < std::numeric_limits<uint16_t>::max();) {
        std::size_t bad = 0;
        const std::size_t length = Utf8::CharLength(value, i, bad);
        ascii += length == 1 ? value[i] : '?';
        i += length ? length : bad;
    }
    PutUShort(static_cast<uint16_t>(ascii.size()));
    PutRaw({reinterpret_cast<const uint8_t*>(ascii.data()), ascii.size()});
}

void DataWriter::PutArray(const std::vector<std::string>& values) {
    PutUShort(static_cast<uint16_t>(values.size()));
    // The loop uses the same low 16 bits as the count, so both agree: 65,537 texts write count 1
    // and one text.
    for (std::size_t i = 0; i < (values.size() & 0xFFFF); ++i) PutClamped(values[i]);
}

void DataWriter::PutArray(const std::vector<bool>& values) {
    PutUShort(static_cast<uint16_t>(values.size()));
    for (std::size_t i = 0; i < (values.size() & 0xFFFF); ++i) PutBool(values[i]);
}

DataWriter DataWriter::FromString(std::string_view value) {
    DataWriter writer;
    writer.PutClamped(value);
    return writer;
}

}  // namespace vantrel
