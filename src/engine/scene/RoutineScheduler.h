#pragma once
// The runtime's table of routines and their waits.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/Routine.h"

namespace vantrel {

class Component;

class RoutineScheduler {
public:
    enum class Phase { Frame, EndOfFrame, Fixed };
    static RoutineScheduler& Get();

    /// Takes the routine and runs it at once up to its first wait.
    uint64_t Start(Component& host, Routine routine, MethodKey key);
    uint64_t Start(uint32_t hostSlot, uint32_t hostGeneration, Routine::Handle handle, MethodKey key);
    /// Runs an inner routine under the host of the routine that awaits it.
    uint64_t StartNested(uint64_t waiterId, Routine::Handle handle);
    bool Running(uint64_t id) const;
    void Stop(uint64_t id);
    /// Stops the host's routines: all of them, or those started from one method.
    void StopHost(const Component& host, MethodKey key, bool byKey);
    void StopAll();
    void Run(Phase phase);
    void Wait(Routine::Handle handle, RoutineWaits::Kind kind, double amount, std::function<bool()> condition,
              uint64_t other);
    std::size_t Count() const { return states_.size(); }
    int64_t FixedSteps() const { return fixedSteps_; }

private:
    struct State {
        uint64_t id = 0;
        Routine::Handle handle;
        uint32_t hostSlot = 0, hostGeneration = 0;
        MethodKey key;
        RoutineWaits::Kind wait = RoutineWaits::Kind::None;
        double until = 0;
        std::function<bool()> condition;
        uint64_t other = 0;
        int64_t waitFrame = 0;
        int64_t waitStep = 0;
        bool waitInEndPhase = false;
        bool running = false;
        bool stopped = false;
        bool done = false;
    };
    State* Find(uint64_t id);
    const State* Find(uint64_t id) const;
    void Resume(std::size_t index);
    void Finish(State& state);
    bool Due(const State& state, Phase phase) const;
    void Compact();

    std::vector<State> states_;
    uint64_t nextId_ = 1;
    int depth_ = 0;
    Phase phase_ = Phase::Frame;
    int64_t fixedSteps_ = 0;
};

}  // namespace vantrel
