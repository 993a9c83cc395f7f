/*
 * Reads length-prefixed strings, byte blocks and arrays from received data, moving a cursor
 * forward. Blocks of variable length are taken through GetRaw, which throws WireError before
 * moving when too little is left. The TryGet methods report short data with false and a zero
 * result instead.
 */
#include "game/network/wire/DataReader.h"

#include <algorithm>

#include "base/Base64.h"
#include "base/Log.h"
#include "game/network/wire/Utf8.h"

namespace vantrel {

std::string RepairUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        std::size_t bad = 0;
        // A length of 0 marks malformed input, and bad then says how many bytes to skip. That run
        // becomes one three-byte U+FFFD, so the result can be longer than the input.
        const std::size_t length = Utf8::CharLength(bytes, i, bad);
        if (length) {
            out.append(bytes.substr(i, length));
            i += length;
        } else {
            out += "\xEF\xBF\xBD";
            i += bad;
        }
    }
    return out;
}

std::span<const uint8_t> DataReader::GetRaw(std::size_t count) {
    if (count > AvailableBytes())
        throw WireError("read of " + std::to_string(count) + " bytes with " +
                        std::to_string(AvailableBytes()) + " left");
    // This is a view into the reader's data, not a copy; the callers copy what they keep.
    auto bytes = data_.subspan(position_, count);
    position_ += count;
    return bytes;
}

std::vector<uint8_t> DataReader::GetBytesWithLength() {
    const int32_t length = GetInt();
    // Checked before the cast, which would turn -1 into a huge size.
    if (length < 0) throw WireError("negative byte array length " + std::to_string(length));
    const std::size_t available = AvailableBytes();
    if (static_cast<std::size_t>(length) > available) {
        Log::Error("[DataReader] Not enough bytes readed {} need {}\nat DataReader::GetBytesWithLength\n{}",
                   available, length, Base64Encode(data_));
        throw WireError("byte array longer than the data");
    }
    auto bytes = GetRaw(static_cast<std::size_t>(length));
    return {bytes.begin(), bytes.end()};
}

std::string DataReader::GetString() {
    const int32_t length = GetInt();
    if (length < 0) throw WireError("negative string length");
    auto bytes = GetRaw(static_cast<std::size_t>(length));
    return RepairUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string DataReader::GetStringClamped() {
    auto bytes = GetRaw(GetUShort());
    return RepairUtf8({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

std::string DataReader::GetStringClampedASCII() {
    auto bytes = GetRaw(GetUShort());
    std::string text(bytes.begin(), bytes.end());
    for (char& c : text)
        if (static_cast<uint8_t>(c) > 0x7F) c = '?';
    return text;
}

std::vector<std::string> DataReader::GetStringArray() {
    const std::size_t count = GetUShort();
    std::vector<std::string> values;
    // Each string needs at least its two length bytes, so a count of 65,535 with 10 bytes left
    // reserves only 5 entries.
    values.reserve(std::min(count, AvailableBytes() / 2));
    for (std::size_t i = 0; i < count; ++i) values.push_back(GetStringClamped());
    return values;
}

std::vector<bool> DataReader::GetBoolArray() {
    auto bytes = GetRaw(GetUShort());
    std::vector<bool> values(bytes.size());
    for (std::size_t i = 0; i < bytes.size(); ++i) values[i] = bytes[i] != 0;
    return values;
}

bool DataReader::TryGetUInt(uint32_t& result, bool setPositionBack) {
    if (AvailableBytes() < 4) {
        result = 0;
        return false;
    }
    result = GetUInt();
    // Steps back over the four bytes, so the next read sees the same value.
    if (setPositionBack) position_ -= 4;
    return true;
}

bool DataReader::TryGetByte(uint8_t& result) {
    if (EndOfData()) {
        result = 0;
        return false;
    }
    result = GetByte();
    return true;
}

bool DataReader::TryGetBool(bool& result) {
    uint8_t byte = 0;
    const bool ok = TryGetByte(byte);
    // A failed read leaves byte at 0, so result is false then too.
    result = byte != 0;
    return ok;
}

}  // namespace vantrel
