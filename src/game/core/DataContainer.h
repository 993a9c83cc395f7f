#pragma once
// What every account provider stores: named byte entries, one per token. Written as JSON; the older
// binary form is read too.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/Dates.h"

namespace vantrel {

/// One named entry of a container.
struct DataNamed {
    std::string Token;
    std::vector<uint8_t> Data;
    /// The stored form may hold null for either.
    bool TokenIsNull = false;
    bool DataIsNull = false;
};

/// Named byte entries; the profile is the entry "SaveController".
class DataContainer {
public:
    /// None until the first update or read, written as null.
    std::optional<std::vector<DataNamed>> SavedData;
    /// Milliseconds; only the older binary form stores it.
    int64_t PlayedTime = 0;
    static inline std::optional<DateTime> LastSaveTime;

    /// Replaces the first entry with the token, or appends one.
    void UpdateData(const std::string& Token, std::vector<uint8_t> data);
    /// The first entry's bytes and true; empty and false when no entry has the token.
    bool GetData(const std::string& Token, std::vector<uint8_t>& bytes);
    static void Init();
    /// Adds the milliseconds since the last call to PlayedTime and gives it.
    int64_t GetPlayedTime();

    /// {"SavedData":[{"Token":...,"Data":"<Base64>"}]} without white space.
    std::string ToJson() const;
    /// Throws on text that is not a container.
    static DataContainer FromJson(std::string_view text);
};

/// How stored bytes decoded.
enum class DecodeResult {
    Container,   ///< a container, in either form
    OtherRoot,   ///< a readable binary stream whose root is not a container: the provider holds none
    Unreadable,  ///< neither form: the provider starts an empty container
};

struct Decoded {
    DecodeResult result = DecodeResult::Unreadable;
    DataContainer container;
    std::string error;
};

/// The binary form first; only when that fails, JSON. Zero bytes are unreadable.
Decoded DecodeStoredContainer(std::span<const uint8_t> bytes);

}  // namespace vantrel
