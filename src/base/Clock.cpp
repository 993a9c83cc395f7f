#include "base/Clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "base/Log.h"

namespace vantrel::Clock {
namespace {
using Steady = std::chrono::steady_clock;

struct State {
    std::mutex lock;
    Steady::time_point start = Steady::now();
    double unixAtStart =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    double speed = 1.0;
    // Game time is anchorGame + (real - anchorReal) * speed; a speed or mode change moves the anchor.
    double anchorReal = 0.0;
    double anchorGame = 0.0;
    bool manual = false;

    double Real() const { return std::chrono::duration<double>(Steady::now() - start).count(); }
    double GameAt(double real) const {
        return manual ? anchorGame : anchorGame + (real - anchorReal) * speed;
    }
    void Reanchor() {
        double real = Real();
        anchorGame = GameAt(real);
        anchorReal = real;
    }
};

State& Get() {
    static State state;
    return state;
}

// Starts the clock as the program loads rather than at its first reading.
[[maybe_unused]] const bool kStarted = (Get(), true);
}  // namespace

double Seconds() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.GameAt(s.Real());
}

double RealSeconds() {
    return Get().Real();
}

void SetSpeed(double speed) {
    if (!(speed > 0.0) || !std::isfinite(speed)) {
        Log::Warning("Clock speed {} refused: it must be positive and finite", speed);
        return;
    }
    State& s = Get();
    std::lock_guard guard(s.lock);
    s.Reanchor();
    s.speed = speed;
}

double Speed() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.speed;
}

void Sleep(double seconds) {
    if (!(seconds > 0.0)) return;
    double real = seconds / Speed();
    if (!std::isfinite(real)) return;
    real = std::min(real, 1e9);  // keeps the conversion to the system's ticks from overflowing
    std::this_thread::sleep_for(std::chrono::duration<double>(real));
}

double UnixSeconds() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.unixAtStart + s.GameAt(s.Real());
}

void SetManual(bool manual) {
    State& s = Get();
    std::lock_guard guard(s.lock);
    if (s.manual == manual) return;
    s.Reanchor();
    s.manual = manual;
}

bool IsManual() {
    State& s = Get();
    std::lock_guard guard(s.lock);
    return s.manual;
}

void Advance(double seconds) {
    if (!(seconds >= 0.0) || !std::isfinite(seconds)) return;
    State& s = Get();
    std::lock_guard guard(s.lock);
    if (s.manual) s.anchorGame += seconds;
}

}  // namespace vantrel::Clock
