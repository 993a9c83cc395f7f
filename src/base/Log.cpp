#include "base/Log.h"

#include <cstdio>
#include <deque>
#include <mutex>

namespace vantrel::Log {
namespace {
struct State {
    std::mutex lock;
    Level level =
#ifdef VANTREL_DEBUG
        Level::Debug;
#else
        Level::Info;
#endif
    Level consoleLevel = Level::Info;
    std::deque<std::string> recent;
    std::size_t unread = 0;
};
State& Get() {
    static State state;
    return state;
}
const char* Name(Level level) {
    switch (level) {
        case Level::Debug:
            return "debug";
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Write(Level level, std::string_view text) {
    State& s = Get();
    if (level < s.level) return;
    std::string line = fmt::format("[{}] {}", Name(level), text);
    std::lock_guard guard(s.lock);
    if (level >= s.consoleLevel) std::fprintf(stderr, "%s\n", line.c_str());
    s.recent.push_back(std::move(line));
    if (s.recent.size() > 2000) s.recent.pop_front();
    s.unread = std::min(s.unread + 1, s.recent.size());
}

bool OpenFile(const std::string&, std::size_t) {
    return false;
}
void CloseFile() {}
void SetLevel(Level level) {
    Get().level = level;
}
void SetConsoleLevel(Level level) {
    Get().consoleLevel = level;
}

std::vector<std::string> TakeNewLines() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    std::vector<std::string> lines(s.recent.end() - static_cast<std::ptrdiff_t>(s.unread), s.recent.end());
    s.unread = 0;
    return lines;
}

std::vector<std::string> LastLines(std::size_t count) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    count = std::min(count, s.recent.size());
    return {s.recent.end() - static_cast<std::ptrdiff_t>(count), s.recent.end()};
}

}  // namespace vantrel::Log
