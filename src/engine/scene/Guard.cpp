/*
 * Turns a caught exception into one log line and a running count. The text comes after the
 * innermost Message prefix of the current thread or, without one, after `what` and Describe(who).
 * The count is shared by all threads.
 */
#include "engine/scene/Guard.h"

#include <atomic>

#include "base/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/GuardMessage.h"
#include "engine/scene/SceneObject.h"

namespace vantrel::Guard {
namespace {
std::atomic<uint64_t> caught{0};
thread_local const std::string* wording = nullptr;  // the innermost live Message's prefix
}  // namespace

Message::Message(std::string prefix) : prefix_(std::move(prefix)), outer_(wording) {
    // Points into this object, so Messages on a thread must end in reverse order of creation, as
    // scoped locals do.
    wording = &prefix_;
}

Message::~Message() {
    wording = outer_;
}

std::string Describe(const Object* who) {
    if (!who) return "event";
    if (auto* c = dynamic_cast<const Component*>(who)) return c->GetType().name + " at " + c->Owner().Path();
    if (auto* o = dynamic_cast<const SceneObject*>(who)) return "object " + o->Path();
    return who->Name();
}

void Report(const Object* who, const char* what, std::exception_ptr error) {
    ++caught;
    std::string reason = "unknown exception";
    try {
        // `error` must not be null. Anything not derived from std::exception keeps the default
        // text.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        reason = e.what();
    } catch (...) {
    }
    if (wording)
        Log::Error("{}{}", *wording, reason);
    else
        Log::Error("Exception in {} of {}: {}", what, Describe(who), reason);
}

uint64_t CaughtCount() {
    return caught.load();
}

}  // namespace vantrel::Guard
