#pragma once
// The fuzz entry points of the two save-form readers. The libFuzzer targets beside this file call them,
// and the game's tests run them over a corpus of mutated saves, so CI exercises them without a fuzzer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string_view>

#include "game/core/BinaryFormReader.h"
#include "game/core/DataContainer.h"
#include "game/core/SaveData.h"

namespace vantrel::fuzz {

/// Any bytes as a stored container, in either form; whatever decodes must survive a round through JSON.
inline void StoredContainer(const uint8_t* data, std::size_t size) {
    const Decoded decoded = DecodeStoredContainer(std::span<const uint8_t>(data, size));
    if (decoded.result != DecodeResult::Container) return;
    const std::string json = decoded.container.ToJson();
    const DataContainer again = DataContainer::FromJson(json);
    if (again.ToJson() != json) std::abort();
}

/// Any bytes as profile text; a profile that reads must write and read back to the same text.
inline void ProfileText(const uint8_t* data, std::size_t size) {
    try {
        const SaveData profile =
            SaveData::FromJson(std::string_view(reinterpret_cast<const char*>(data), size));
        const std::string json = profile.ToJson();
        if (SaveData::FromJson(json).ToJson() != json) std::abort();
    } catch (const std::exception&) {
        // Refusing is the reader's right answer to most inputs.
    }
}

}  // namespace vantrel::fuzz
