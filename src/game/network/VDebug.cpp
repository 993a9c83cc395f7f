/*
 * Writes messages to the game's log at a level fixed by each function, turning exceptions into
 * text first.
 */
#include "game/network/VDebug.h"

#include "base/Log.h"

namespace vantrel::VDebug {

void LogException(const std::exception& error) {
    Log::Write(Log::Level::Error, std::string("Exception: ") + error.what());
}

void LogException(std::exception_ptr error) {
    Log::Write(Log::Level::Error, "Exception: " + ExceptionText(error));
}

void LogError(std::string_view text) {
    Log::Write(Log::Level::Error, text);
}

void LogWarning(std::string_view text) {
    Log::Write(Log::Level::Warning, text);
}

void Log(std::string_view text) {
    if (!text.empty()) Log::Write(Log::Level::Info, text);
}

void Log() {
    Log::Write(Log::Level::Info, "");
}

std::string ExceptionText(std::exception_ptr error) {
    // std::rethrow_exception must not be given null.
    if (!error) return "unknown error";
    // A stored exception can be read only by rethrowing it; its type decides which catch gives the
    // text.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

}  // namespace vantrel::VDebug
