#pragma once
// The fuzz entry point of the map record that players pass around in the map vote. The libFuzzer
// target beside this file calls it, and the game's tests run it over mutated seeds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <string>

#include "game/core/GamemodeDB.h"

namespace vantrel::fuzz {

/// Any text as a map record from the map vote; one that reads must write and read back.
inline void MapRecord(const uint8_t* data, std::size_t size) {
    GamemodeMapDB map;
    try {
        map = GamemodeMapDB::Deserialize(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const std::exception&) {
        return;
    }
    const GamemodeMapDB again = GamemodeMapDB::Deserialize(map.Serialize());
    if (again.GlobalName != map.GlobalName || again.LocalNames.size() != map.LocalNames.size()) std::abort();
}

}  // namespace vantrel::fuzz
