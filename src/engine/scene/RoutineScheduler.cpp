/*
 * Keeps each started coroutine as an entry in states_ and resumes it when its wait is over. Start
 * runs a routine at once; a co_await that suspends it lands in Wait, which records the wait, and
 * each Run pass asks Due which entries Resume may continue. Finish destroys the coroutine frame
 * when the routine returns, throws, is stopped or loses its host. Finished entries stay until
 * Compact, because Run and Resume address entries by index while routine code may append more.
 */
#include "engine/scene/RoutineScheduler.h"

#include <algorithm>

#include "engine/scene/Component.h"
#include "engine/scene/Guard.h"
#include "engine/scene/TimeState.h"

namespace vantrel {

RoutineScheduler& RoutineScheduler::Get() {
    static RoutineScheduler scheduler;
    return scheduler;
}

RoutineScheduler::State* RoutineScheduler::Find(uint64_t id) {
    for (State& s : states_)
        if (s.id == id) return &s;
    return nullptr;
}

const RoutineScheduler::State* RoutineScheduler::Find(uint64_t id) const {
    for (const State& s : states_)
        if (s.id == id) return &s;
    return nullptr;
}

uint64_t RoutineScheduler::Start(Component& host, Routine routine, MethodKey key) {
    return Start(host.Slot(), host.Generation(), routine.Release(), key);
}

uint64_t RoutineScheduler::Start(uint32_t hostSlot, uint32_t hostGeneration, Routine::Handle handle,
                                 MethodKey key) {
    if (!handle) return 0;
    State state;
    state.id = nextId_++;
    state.handle = handle;
    state.hostSlot = hostSlot;
    state.hostGeneration = hostGeneration;
    state.key = key;
    // Set before the first Resume, since Wait finds the entry through this id.
    handle.promise().id = state.id;
    states_.push_back(std::move(state));
    const uint64_t id = states_.back().id;
    Resume(states_.size() - 1);
    return id;
}

uint64_t RoutineScheduler::StartNested(uint64_t waiterId, Routine::Handle handle) {
    const State* waiter = Find(waiterId);
    if (!waiter) {
        // The caller has already released the frame, so nothing else would free it.
        if (handle) handle.destroy();
        return 0;
    }
    return Start(waiter->hostSlot, waiter->hostGeneration, handle, {});
}

bool RoutineScheduler::Running(uint64_t id) const {
    const State* s = Find(id);
    return s && !s->done && !s->stopped;
}

void RoutineScheduler::Stop(uint64_t id) {
    State* s = Find(id);
    if (!s || s->done) return;
    s->stopped = true;
    // A coroutine must be suspended to be destroyed; if it is running, Resume finishes it once it
    // suspends.
    if (!s->running) Finish(*s);
}

void RoutineScheduler::StopHost(const Component& host, MethodKey key, bool byKey) {
    for (State& s : states_) {
        if (s.done || s.hostSlot != host.Slot() || s.hostGeneration != host.Generation()) continue;
        if (byKey && !(s.key == key)) continue;
        s.stopped = true;
        if (!s.running) Finish(s);
    }
}

void RoutineScheduler::StopAll() {
    for (State& s : states_) {
        s.stopped = true;
        if (!s.running) Finish(s);
    }
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Finish(State& state) {
    if (state.done) return;
    // Set before destroy(), so that a destructor in the frame that calls Stop on this routine
    // returns early.
    state.done = true;
    if (state.handle) {
        state.handle.destroy();
        state.handle = {};
    }
    state.condition = nullptr;
}

void RoutineScheduler::Resume(std::size_t index) {
    {
        State& s = states_[index];
        if (s.done) return;
        if (s.stopped || !ObjectTable::Find(s.hostSlot, s.hostGeneration)) {
            Finish(s);
            return;
        }
        s.running = true;
        s.wait = RoutineWaits::Kind::None;
    }
    // Copied out because the routine may start others and reallocate states_. The index stays
    // valid: depth_ above zero holds off Compact.
    Routine::Handle handle = states_[index].handle;
    ++depth_;
    handle.resume();
    --depth_;
    // The vector may have grown while the routine ran.
    State& s = states_[index];
    s.running = false;
    if (handle.done()) {
        // The promise lives in the frame, so the error is read before Finish destroys it. A nested
        // routine's exception is reported here and does not reach its waiter.
        if (std::exception_ptr error = handle.promise().error)
            Guard::Report(ObjectTable::Find(s.hostSlot, s.hostGeneration), "routine", error);
        Finish(s);
    } else if (s.stopped) {
        Finish(s);
    }
}

void RoutineScheduler::Wait(Routine::Handle handle, RoutineWaits::Kind kind, double amount,
                            std::function<bool()> condition, uint64_t other) {
    State* s = Find(handle.promise().id);
    if (!s) return;
    const TimeState& t = TimeState::Get();
    s->wait = kind;
    s->waitFrame = t.frame;
    s->waitStep = fixedSteps_;
    s->waitInEndPhase = phase_ == Phase::EndOfFrame;
    s->condition = std::move(condition);
    s->other = other;
    switch (kind) {
        case RoutineWaits::Kind::Seconds:
            // With now at 2.0, Seconds(0.5) is due in the first Frame pass where now has reached
            // 2.5.
            s->until = t.now + amount;
            break;
        case RoutineWaits::Kind::RealSeconds:
            s->until = TimeState::Get().realtime + amount;
            break;
        default:
            s->until = 0;
            break;
    }
}

bool RoutineScheduler::Due(const State& s, Phase phase) const {
    using K = RoutineWaits::Kind;
    if (s.done || s.running) return false;
    const TimeState& t = TimeState::Get();
    switch (phase) {
        case Phase::Fixed:
            // Run has already raised fixedSteps_: a wait made during step 7 stores 7, is not due
            // in that pass, and is due in step 8.
            return s.wait == K::FixedStep && s.waitStep < fixedSteps_;
        case Phase::EndOfFrame:
            // A wait made in frame 10 before the end phase is due at the end of frame 10; one made
            // in the end phase waits for frame 11.
            return s.wait == K::EndOfFrame && (s.waitFrame < t.frame || !s.waitInEndPhase);
        case Phase::Frame:
            break;
    }
    // Even Seconds(0) lasts until the next frame. Waits on a routine are exempt and end in the
    // first Frame pass that finds the other one ended.
    if (s.waitFrame >= t.frame && s.wait != K::Routine) return false;
    switch (s.wait) {
        case K::NextFrame:
            return true;
        case K::Seconds:
            return t.now >= s.until;
        case K::RealSeconds:
            return TimeState::Get().realtime >= s.until;
        case K::Condition: {
            bool ready = false;
            // A condition that throws is reported and counts as not ready, so it is asked again in
            // the next frame.
            Guard::Run(ObjectTable::Find(s.hostSlot, s.hostGeneration), "routine condition",
                       [&] { ready = s.condition && s.condition(); });
            return ready;
        }
        case K::Routine:
            return !Running(s.other);
        default:
            return false;
    }
}

void RoutineScheduler::Run(Phase phase) {
    if (phase == Phase::Fixed) ++fixedSteps_;
    const Phase outer = phase_;
    phase_ = phase;
    // Routines started during the pass land past this count; Start has already run them to their
    // first wait.
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        State& s = states_[i];
        if (!s.done && (s.stopped || !ObjectTable::Find(s.hostSlot, s.hostGeneration))) {
            Finish(s);
            continue;
        }
        if (Due(s, phase)) Resume(i);
    }
    phase_ = outer;
    if (depth_ == 0) Compact();
}

void RoutineScheduler::Compact() {
    std::erase_if(states_, [](const State& s) { return s.done; });
}

// The awaitables' side --------------------------------------------------------------------------------

namespace RoutineWaits {
void Wait(std::coroutine_handle<Routine::promise_type> routine, Kind kind, double amount,
          std::function<bool()> condition, uint64_t other) {
    RoutineScheduler::Get().Wait(routine, kind, amount, std::move(condition), other);
}
}  // namespace RoutineWaits

bool Routine::await_suspend(std::coroutine_handle<promise_type> waiter) {
    RoutineScheduler& scheduler = RoutineScheduler::Get();
    // Release empties this Routine, so its destructor leaves the frame to the scheduler.
    const uint64_t child = scheduler.StartNested(waiter.promise().id, Release());
    if (!scheduler.Running(child)) return false;  // it ended at once: go on without waiting
    RoutineWaits::Wait(waiter, RoutineWaits::Kind::Routine, 0, {}, child);
    return true;
}

bool RoutineHandle::Running() const {
    return RoutineScheduler::Get().Running(id_);
}

void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> waiter) const {
    RoutineWaits::Wait(waiter, RoutineWaits::Kind::Routine, 0, {}, id_);
}

}  // namespace vantrel
