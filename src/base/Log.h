#pragma once
// The game's log: one line per entry, to standard error and to a size-limited file in the data folder.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

namespace vantrel::Log {

enum class Level { Debug, Info, Warning, Error };

void Write(Level level, std::string_view text);

template <class... A>
void Debug(fmt::format_string<A...> format, A&&... args) {
    Write(Level::Debug, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Info(fmt::format_string<A...> format, A&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Warning(fmt::format_string<A...> format, A&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<A>(args)...));
}
template <class... A>
void Error(fmt::format_string<A...> format, A&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<A>(args)...));
}

/// Also writes to this file, keeping it under about maxBytes (older lines move to "<path>.1").
/// False, and one clear line on standard error, when the file cannot be written.
bool OpenFile(const std::string& path, std::size_t maxBytes = 4 << 20);
void CloseFile();
/// Lowest level that is written; Debug lines are dropped by default outside debug builds.
void SetLevel(Level level);
/// Standard error gets only lines of this level and above.
void SetConsoleLevel(Level level);

/// Lines written since the last call, for the test driver; keeps at most the last 2,000.
std::vector<std::string> TakeNewLines();
/// The last lines written, newest last.
std::vector<std::string> LastLines(std::size_t count);

}  // namespace vantrel::Log
