#pragma once
// A blocking client of the daytime service: connects, reads until the server closes, and gives the text.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vantrel::web {

/// The whole reply, or nothing when the host cannot be reached or the limit passes first; the limit
/// covers the name look-up too.
std::optional<std::string> ReadDaytime(const std::string& host, uint16_t port,
                                       std::chrono::milliseconds limit = std::chrono::milliseconds(2000));

}  // namespace vantrel::web
