#include "base/Log.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <mutex>

namespace vantrel::Log {
namespace {
constexpr std::size_t kRecentLines = 2000;

struct State {
    std::mutex lock;
    std::atomic<Level> level =
#ifdef VANTREL_DEBUG
        Level::Debug;
#else
        Level::Info;
#endif
    std::atomic<Level> consoleLevel = Level::Info;
    std::deque<std::string> recent;
    std::size_t unread = 0;

    std::FILE* file = nullptr;
    std::string path;
    std::size_t maxBytes = 0;
    std::size_t fileBytes = 0;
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

// Real UTC time, whatever the game clock's speed, so that the file lines up with other logs.
std::string Timestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", utc.tm_year + 1900,
                  utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(millis));
    return buffer;
}

void Remember(State& s, std::string line) {
    s.recent.push_back(std::move(line));
    if (s.recent.size() > kRecentLines) s.recent.pop_front();
    s.unread = std::min(s.unread + 1, s.recent.size());
}

// The one line that says the file is gone; the game runs on with standard error and the recent lines.
void GiveUpFile(State& s, const char* what, int error) {
    std::string line = fmt::format("[warning] The log file {} {}: {}; logging goes on without it", s.path,
                                   what, std::strerror(error));
    std::fprintf(stderr, "%s\n", line.c_str());
    Remember(s, std::move(line));
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

// Moves the full file to "<path>.1", replacing an older one, and starts afresh.
void Rotate(State& s) {
    std::fclose(s.file);
    s.file = nullptr;
    std::string old = s.path + ".1";
    if (std::rename(s.path.c_str(), old.c_str()) != 0) {
        GiveUpFile(s, "could not be rotated", errno);
        return;
    }
    s.file = std::fopen(s.path.c_str(), "w");
    s.fileBytes = 0;
    if (!s.file) GiveUpFile(s, "could not be reopened", errno);
}

void WriteToFile(State& s, const std::string& line) {
    std::string entry = Timestamp() + " " + line + "\n";
    if (s.fileBytes > 0 && s.fileBytes + entry.size() > s.maxBytes) Rotate(s);
    if (!s.file) return;
    if (std::fwrite(entry.data(), 1, entry.size(), s.file) != entry.size() || std::fflush(s.file) != 0) {
        GiveUpFile(s, "could not be written", errno);
        return;
    }
    s.fileBytes += entry.size();
}
}  // namespace

void Write(Level level, std::string_view text) {
    State& s = Get();
    if (level < s.level.load()) return;
    std::string line = fmt::format("[{}] {}", Name(level), text);
    std::lock_guard guard(s.lock);
    if (level >= s.consoleLevel.load()) std::fprintf(stderr, "%s\n", line.c_str());
    if (s.file) WriteToFile(s, line);
    Remember(s, std::move(line));
}

bool OpenFile(const std::string& path, std::size_t maxBytes) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    if (s.file) std::fclose(s.file);
    s.path = path;
    s.maxBytes = maxBytes;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        GiveUpFile(s, "cannot be written", errno);
        return false;
    }
    long size = std::ftell(s.file);
    s.fileBytes = size > 0 ? std::size_t(size) : 0;
    if (s.fileBytes >= maxBytes) Rotate(s);
    return s.file != nullptr;
}

void CloseFile() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
}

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
