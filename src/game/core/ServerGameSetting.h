#pragma once
// One rule of a room chosen on the creation page; written into the room data after the fixed keys.
#include <string>

namespace vantrel {

/// A per-mode room option: a key and its value, both texts.
struct ServerGameSetting {
    std::string Key;
    std::string Value;
    bool operator==(const ServerGameSetting&) const = default;
};

}  // namespace vantrel
