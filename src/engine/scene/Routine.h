#pragma once
// Routines: member coroutines that wait for frames, times, other routines or loads.
//   Routine MainModeLoad::WaitBeforeStart() { co_await Seconds(5); ... }
// A routine runs at once up to its first wait. Stopped while running, it is destroyed at its next wait.
#include <array>
#include <coroutine>
#include <cstdint>
#include <cstring>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>

namespace vantrel {

class Component;
struct RoutineState;

/// The return type of a routine.
class Routine {
public:
    struct promise_type {
        uint64_t id = 0;  // set when the runtime takes the routine
        std::exception_ptr error;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle Release() { return std::exchange(handle_, {}); }

    /// `co_await Other()` runs the other routine under the same host and waits for its end.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<promise_type> waiter);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

/// Names a running routine; stays safe to use after the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(uint64_t id) : id_(id) {}
    uint64_t Id() const { return id_; }
    bool Running() const;
    explicit operator bool() const { return Running(); }
    bool operator==(const RoutineHandle&) const = default;

    /// `co_await handle` waits for that routine to end.
    bool await_ready() const noexcept { return !Running(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> waiter) const;
    void await_resume() const noexcept {}

private:
    uint64_t id_ = 0;
};

namespace RoutineWaits {
enum class Kind : uint8_t {
    None,
    NextFrame,
    EndOfFrame,
    FixedStep,
    Seconds,
    RealSeconds,
    Condition,
    Routine
};
void Wait(std::coroutine_handle<Routine::promise_type> routine, Kind kind, double amount = 0,
          std::function<bool()> condition = {}, uint64_t other = 0);
}  // namespace RoutineWaits

template <RoutineWaits::Kind K>
struct SimpleWait {
    double amount = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineWaits::Wait(h, K, amount);
    }
    void await_resume() const noexcept {}
};

/// Resumes in the next frame, before the late hooks.
inline SimpleWait<RoutineWaits::Kind::NextFrame> NextFrame() {
    return {};
}
/// Resumes after drawing; a wait made there resumes at the end of the next frame.
inline SimpleWait<RoutineWaits::Kind::EndOfFrame> EndOfFrame() {
    return {};
}
/// Resumes after the step hooks of the next physics step.
inline SimpleWait<RoutineWaits::Kind::FixedStep> FixedStep() {
    return {};
}
/// Game seconds, scaled by the time scale.
inline SimpleWait<RoutineWaits::Kind::Seconds> Seconds(double seconds) {
    return {seconds};
}
/// Real seconds.
inline SimpleWait<RoutineWaits::Kind::RealSeconds> RealSeconds(double seconds) {
    return {seconds};
}

/// Resumes in the first frame in which the condition holds.
// g++ 12 destroys some temporaries of a co_await expression twice: an aggregate awaiter with a
// non-trivial member, and a closure with non-trivially destructible captures. The constructor keeps
// the awaiter itself safe, and a closure written in place may capture only trivially destructible
// values (this, pointers, numbers, Refs); name any other condition first and pass it as an lvalue.
struct Until {
    template <class F>
    requires std::is_invocable_r_v<bool, F&> Until(F&& condition)
        : condition(std::forward<F>(condition)) {  // NOLINT: converting on purpose
        static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                      "capture only trivially destructible values in a condition written inside co_await");
    }
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
        RoutineWaits::Wait(h, RoutineWaits::Kind::Condition, 0, condition);
    }
    void await_resume() const noexcept {}
};

/// Compares member-function pointers of any class, for cancelling by method.
struct MethodKey {
    std::array<unsigned char, 2 * sizeof(void*)> bytes{};
    template <class M>
    static MethodKey Of(M method) {
        static_assert(sizeof(M) <= sizeof(bytes));
        MethodKey key;
        std::memcpy(key.bytes.data(), &method, sizeof(M));
        return key;
    }
    bool operator==(const MethodKey&) const = default;
};

}  // namespace vantrel
