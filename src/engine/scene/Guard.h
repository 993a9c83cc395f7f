#pragma once
// A failure ends one call, never the game: every hook, routine step, timed call and event raise runs
// inside a guard that logs the exception with the class and object path and goes on.
#include <cstdint>
#include <exception>
#include <string>

namespace vantrel {

class Object;

namespace Guard {
/// Logs the exception in flight as thrown by `what` of `who`, and counts it.
void Report(const Object* who, const char* what, std::exception_ptr error);
/// Caught exceptions since start; tests and the driver read it.
uint64_t CaughtCount();
/// "Class at /Root/Child" for messages.
std::string Describe(const Object* who);

template <class F>
bool Run(const Object* who, const char* what, F&& call) {
    try {
        call();
        return true;
    } catch (...) {
        Report(who, what, std::current_exception());
        return false;
    }
}
}  // namespace Guard

}  // namespace vantrel
