#pragma once
// The byte reader of every frame, record and value. A read past the end throws WireError and never
// returns bytes from beyond the data.
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace vantrel {

/// A malformed or short body.
class WireError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Replaces each malformed UTF-8 sequence by U+FFFD.
std::string RepairUtf8(std::string_view bytes);

/// A read position over bytes that it either borrows or owns.
class DataReader {
public:
    explicit DataReader(std::span<const uint8_t> data) : data_(data) {}
    explicit DataReader(std::vector<uint8_t> owned)
        : owned_(std::make_shared<std::vector<uint8_t>>(std::move(owned))), data_(*owned_) {}

    uint8_t GetByte() { return GetRawValue<uint8_t>(); }
    int8_t GetSByte() { return GetRawValue<int8_t>(); }
    /// Any non-zero byte is true.
    bool GetBool() { return GetByte() != 0; }
    int16_t GetShort() { return GetRawValue<int16_t>(); }
    uint16_t GetUShort() { return GetRawValue<uint16_t>(); }
    int32_t GetInt() { return GetRawValue<int32_t>(); }
    uint32_t GetUInt() { return GetRawValue<uint32_t>(); }
    int64_t GetLong() { return GetRawValue<int64_t>(); }
    uint64_t GetULong() { return GetRawValue<uint64_t>(); }
    float GetFloat() { return GetRawValue<float>(); }
    double GetDouble() { return GetRawValue<double>(); }
    char16_t GetChar() { return GetRawValue<char16_t>(); }

    std::span<const uint8_t> GetRaw(std::size_t count);
    /// int32 length checked against the bytes left; a shortfall is logged with the whole data.
    std::vector<uint8_t> GetBytesWithLength();
    std::string GetString();
    std::string GetStringClamped();
    std::string GetStringClampedASCII();
    std::vector<std::string> GetStringArray();
    template <class T>
    std::vector<T> GetArray() {
        static_assert(std::is_arithmetic_v<T> || std::is_same_v<T, char16_t>);
        const std::size_t count = GetUShort();
        std::vector<T> values(count);
        auto bytes = GetRaw(count * sizeof(T));
        if (count) std::memcpy(values.data(), bytes.data(), bytes.size());
        return values;
    }
    std::vector<bool> GetBoolArray();

    /// Reads a uint32 when 4 bytes are left; with `setPositionBack` the position stays.
    bool TryGetUInt(uint32_t& result, bool setPositionBack);
    bool TryGetByte(uint8_t& result);
    bool TryGetBool(bool& result);

    std::size_t Position() const { return position_; }
    std::size_t AvailableBytes() const { return data_.size() - position_; }
    bool EndOfData() const { return position_ >= data_.size(); }
    std::span<const uint8_t> Data() const { return data_; }

private:
    template <class T>
    T GetRawValue() {
        T v;
        std::memcpy(&v, GetRaw(sizeof(T)).data(), sizeof(T));
        return v;
    }

    std::shared_ptr<std::vector<uint8_t>> owned_;
    std::span<const uint8_t> data_;
    std::size_t position_ = 0;
};

}  // namespace vantrel
