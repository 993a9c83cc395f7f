#pragma once
// The byte writer of every frame, record and value: little-endian numbers, counted strings and arrays.
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vantrel {

/// A growable buffer with a write position at its end.
class DataWriter {
public:
    /// Room for a typical call or record, so that small messages grow without reallocating.
    DataWriter() { data_.reserve(64); }
    void PutByte(uint8_t v) { data_.push_back(v); }
    void PutSByte(int8_t v) { data_.push_back(static_cast<uint8_t>(v)); }
    void PutBool(bool v) { data_.push_back(v ? 1 : 0); }
    void PutShort(int16_t v) { PutRawValue(v); }
    void PutUShort(uint16_t v) { PutRawValue(v); }
    void PutInt(int32_t v) { PutRawValue(v); }
    void PutUInt(uint32_t v) { PutRawValue(v); }
    void PutLong(int64_t v) { PutRawValue(v); }
    void PutULong(uint64_t v) { PutRawValue(v); }
    void PutFloat(float v) { PutRawValue(v); }
    void PutDouble(double v) { PutRawValue(v); }
    /// One UTF-16 code unit.
    void PutChar(char16_t v) { PutRawValue(v); }

    /// Overwrites four bytes already written, for a length known only after what follows it.
    void SetIntAt(std::size_t at, int32_t v) { std::memcpy(data_.data() + at, &v, sizeof v); }
    std::size_t Size() const { return data_.size(); }

    void PutRaw(std::span<const uint8_t> bytes) {
        if (bytes.empty()) return;
        const std::size_t at = data_.size();
        data_.resize(at + bytes.size());
        std::memcpy(data_.data() + at, bytes.data(), bytes.size());
    }
    /// int32 length, then the bytes.
    void PutBytesWithLength(std::span<const uint8_t> bytes);
    /// Long form: int32 UTF-8 byte count, then the bytes.
    void PutString(std::string_view value);
    /// Short form: uint16 UTF-8 byte count, then the bytes; cut at a character boundary to 65,535 bytes.
    void PutClamped(std::string_view value);
    /// uint16 count, then one byte per character; a character outside ASCII becomes '?'.
    void PutClampedASCII(std::string_view value);
    /// uint16 count, then each text in the short form.
    void PutArray(const std::vector<std::string>& values);
    /// uint16 count (its low 16 bits), then each item raw.
    template <class T>
    void PutArray(const std::vector<T>& values) {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, char16_t>);
        PutUShort(static_cast<uint16_t>(values.size()));
        PutRaw({reinterpret_cast<const uint8_t*>(values.data()), (values.size() & 0xFFFF) * sizeof(T)});
    }
    void PutArray(const std::vector<bool>& values);

    std::size_t Length() const { return data_.size(); }
    const std::vector<uint8_t>& Data() const { return data_; }
    std::vector<uint8_t>& Data() { return data_; }
    std::vector<uint8_t> CopyData() const { return data_; }

    /// A writer holding `value` in the short string form: the data of a connect.
    static DataWriter FromString(std::string_view value);

private:
    template <class T>
    void PutRawValue(T v) {
        static_assert(std::endian::native == std::endian::little, "the wire is little-endian");
        const std::size_t at = data_.size();
        data_.resize(at + sizeof(T));
        std::memcpy(data_.data() + at, &v, sizeof(T));
    }

    std::vector<uint8_t> data_;
};

}  // namespace vantrel
