#pragma once
// The network engine's logger: a thin layer over the game's log, callable from both threads. Each
// caller begins its message with its class in brackets and picks the level itself.
#include <exception>
#include <string>
#include <string_view>

namespace vantrel::VDebug {

void LogException(const std::exception& error);
void LogException(std::exception_ptr error);
void LogError(std::string_view text);
void LogWarning(std::string_view text);
/// Writes nothing for an empty text; Log() on its own writes an empty line.
void Log(std::string_view text);
void Log();

/// The text of an exception in flight, for messages that embed it.
std::string ExceptionText(std::exception_ptr error);

}  // namespace vantrel::VDebug
