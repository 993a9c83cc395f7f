/*
 * Advances the game by one frame at a time and keeps the containers that a frame works through:
 * sorted hook lists, the start queue and the timed calls. Frame moves the clocks in TimeState
 * before it runs any phase, so hooks and due times in one frame are judged against the same
 * moment. An enabled component first waits in the start queue, and after its start hook SetListed
 * places it in the lists that RunList walks. Hooks may change these containers during a walk, so
 * the loops go by index, entries are nulled or flagged, and erasing waits until the pass is over.
 */
#include "engine/scene/Runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "base/Log.h"
#include "engine/scene/Guard.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/Time.h"
#include "engine/scene/TimeState.h"

namespace vantrel {
namespace {
constexpr uint8_t UpdateBit = 1, LateBit = 2, FixedBit = 4;

// Packs priority and creation order into one sortable number: the top 16 bits hold the priority
// shifted to be non-negative, the low 48 the sequence. Priority -100 gives 32668 and priority 0
// gives 32768, so the former runs first whatever its sequence. Priorities must stay within -32768
// to 32767 and sequences below 2^48, or the two parts would mix.
uint64_t OrderKey(const Component& c, uint64_t sequence) {
    return (static_cast<uint64_t>(c.GetType().priority + 32768) << 48) | sequence;
}
}  // namespace

Runtime& Runtime::Get() {
    static Runtime runtime;
    return runtime;
}

Runtime::Runtime() = default;

void Runtime::AddModule(std::unique_ptr<EngineModule> module) {
    modules_.push_back(std::move(module));
}

// The frame ---------------------------------------------------------------------------------------------

void Runtime::Frame(double realDelta) {
    TimeState& t = TimeState::Get();
    const double frameStart = t.realtime;
    // Only realtime takes the full step; the other clocks take the clamped one. After a 2 s stall
    // with maximumDelta 0.25 and timeScale 0.5, realtime gains 2, unscaledNow 0.25 and now 0.125.
    t.realtime += realDelta;
    const double delta = std::min(realDelta, static_cast<double>(t.maximumDelta));
    t.unscaledDelta = delta;
    t.unscaledNow += delta;
    t.delta = delta * t.timeScale;
    t.now += t.delta;
    ++t.frame;

    // 1. Physics steps that are due, each: step hooks, simulation, contacts.
    const int maxSteps = static_cast<int>(std::ceil(t.maximumDelta / t.fixedDelta));
    int steps = 0;
    // The small tolerance keeps a step from slipping to the next frame through rounding in the
    // summed clocks. The cap bounds the work of one frame: maximumDelta 0.25 with fixedDelta 0.1
    // allows at most 3 steps.
    while (t.fixedNow + t.fixedDelta <= t.now + 1e-9 && steps < maxSteps) {
        t.fixedNow += t.fixedDelta;
        t.inFixed = true;
        RunList(fixedUpdate_, FixedBit);
        RoutineScheduler::Get().Run(RoutineScheduler::Phase::Fixed);
        EachModule([&](EngineModule& m) { m.Simulate(t.fixedDelta); });
        EachModule([&](EngineModule& m) { m.ReportContacts(); });
        t.inFixed = false;
        ++steps;
    }
    // When the cap is reached, the backlog beyond one step is dropped, so slow frames do not pile
    // up ever more physics. With now at 2.0, fixedNow at 1.5 and fixedDelta 0.1, fixedNow jumps to
    // 1.9; a clock already closer is left alone.
    if (steps == maxSteps) t.fixedNow = std::max(t.fixedNow, t.now - t.fixedDelta);

    // 2. Input, then widget events.
    EachModule([&](EngineModule& m) { m.ReadInput(); });

    // 3. Starts, per-frame hooks, timed calls and routines, animation, late hooks.
    RunStarts();
    RunList(update_, UpdateBit);
    RunTimedCalls();
    RoutineScheduler::Get().Run(RoutineScheduler::Phase::Frame);
    EachModule([&](EngineModule& m) { m.Animate(static_cast<float>(t.delta)); });
    RunList(lateUpdate_, LateBit);
    EachModule([&](EngineModule& m) { m.LateWork(); });

    // 4. Layout and drawing.
    EachModule([&](EngineModule& m) { m.Draw(); });

    // 5. End-of-frame routines.
    UpdateAsyncLoads();
    RoutineScheduler::Get().Run(RoutineScheduler::Phase::EndOfFrame);

    // 6. Deferred destruction, then a requested scene change.
    for (auto& d : delayedDestroys_)
        if (d.due <= t.now)
            if (Object* o = d.target.Get()) Destroy(*o);
    // Destroy above only queues, so no hook can touch this list while it is walked. Entries whose
    // target is already gone are dropped early, whatever their due time.
    std::erase_if(delayedDestroys_, [&](const DelayedDestroy& d) { return d.due <= t.now || !d.target; });
    RunDestruction();
    if (!requestedScene_.empty()) ChangeScene();
    // Killed objects are freed only here, after the last hooks of the frame, because a component
    // may be killed while its own hook is still on the stack.
    graveyard_.clear();

    (void)frameStart;
    stats_.frames++;
    stats_.lastFrameMs = realDelta * 1000.0;
    // A moving average that gives the newest frame a weight of 5%: an average of 10 ms followed by
    // a 30 ms frame becomes 11 ms.
    stats_.averageFrameMs += (stats_.lastFrameMs - stats_.averageFrameMs) * 0.05;
    stats_.worstFrameMs = std::max(stats_.worstFrameMs, stats_.lastFrameMs);
}

void Runtime::RunStarts() {
    // Goes by index because a start hook may create components that append to starts_; those are
    // started in this same pass.
    for (std::size_t i = 0; i < starts_.size(); ++i) {
        Component* c = starts_[i].Get();
        if (!c) continue;
        c->startQueued_ = false;
        if (c->started_ || c->destroyed_ || c->destroyQueued_ || c->owner_->destroyQueued_) continue;
        if (!c->enableHooked_) continue;  // queued again when it is next enabled
        // Set before the hook, so that disabling and enabling inside OnStart does not queue a
        // second start.
        c->started_ = true;
        Guard::Run(c, "OnStart", [c] { c->OnStart(); });
        // The hook may have disabled or destroyed its own component, so both are checked again.
        // Listing here, ahead of the update list, gives the component its first OnUpdate in the
        // same frame as its start.
        if (c->enableHooked_ && !c->destroyed_) SetListed(*c, true);
    }
    starts_.clear();
}

void Runtime::QueueStart(Component& c) {
    if (c.startQueued_ || c.started_) return;
    c.startQueued_ = true;
    starts_.emplace_back(&c);
}

// Adds the component to, or takes it from, the lists chosen by mask; bits in listed_ record where
// it is, so repeated calls change nothing. Lists stay sorted by order key, which the binary
// searches rely on.
void Runtime::SetListed(Component& c, bool listed, uint8_t mask) {
    struct Kind {
        std::vector<Listed>& list;
        bool& compact;
        uint8_t bit;
        bool skip;
    };
    const TypeInfo& type = c.GetType();
    Kind kinds[] = {{update_, compactUpdate_, UpdateBit, type.noUpdate},
                    {lateUpdate_, compactLate_, LateBit, type.noLateUpdate},
                    {fixedUpdate_, compactFixed_, FixedBit, type.noFixedUpdate}};
    const uint64_t key = OrderKey(c, c.sequence_);
    for (Kind& k : kinds) {
        if (!(mask & k.bit)) continue;
        const bool has = c.listed_ & k.bit;
        auto at = std::lower_bound(k.list.begin(), k.list.end(), key,
                                   [](const Listed& l, uint64_t v) { return l.order < v; });
        // A component taken out and put back before the list is compacted finds its nulled entry
        // under the same key and fills it again, so no key occurs twice.
        if (listed && !has && !k.skip) {
            c.listed_ |= k.bit;
            if (at != k.list.end() && at->order == key)
                at->component = &c;
            else
                k.list.insert(at, Listed{&c, key});
        } else if (!listed && has) {
            c.listed_ &= ~k.bit;
            // The entry is emptied but stays in place, so a RunList in progress keeps its
            // position; Compact removes it later.
            if (at != k.list.end() && at->order == key) at->component = nullptr;
            k.compact = true;
        }
    }
}

void Runtime::RunList(std::vector<Listed>& list, uint8_t bit) {
    // Indexing, not iterators: hooks may insert into the list; an entry inserted before the current
    // position shifts the rest, so the current component is found again by its order key.
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component* c = list[i].component;
        if (!c) continue;
        const uint64_t key = list[i].order;
        // Cleared first, so the test after the call sees only a bit set during this very call.
        c->baseHook_ &= static_cast<uint8_t>(~bit);
        if (bit == UpdateBit)
            Guard::Run(c, "OnUpdate", [c] { c->OnUpdate(); });
        else if (bit == LateBit)
            Guard::Run(c, "OnLateUpdate", [c] { c->OnLateUpdate(); });
        else
            Guard::Run(c, "OnFixedUpdate", [c] { c->OnFixedUpdate(); });
        if (c->baseHook_ & bit) {
            // The class has no hook of this kind: none of its objects need visiting again.
            TypeInfo& type = const_cast<TypeInfo&>(c->GetType());
            if (bit == UpdateBit)
                type.noUpdate = true;
            else if (bit == LateBit)
                type.noLateUpdate = true;
            else
                type.noFixedUpdate = true;
            // Takes out this component alone; others of its class leave as the walk reaches them,
            // and SetListed admits no new ones once the type flag is set.
            SetListed(*c, false, bit);
        }
        // If a hook inserts an entry before index 3, the current one moves to 4; without the
        // search the loop would run it a second time. The inserted entry is first visited in the
        // next pass.
        if (i >= list.size() || list[i].order != key) {
            auto at = std::lower_bound(list.begin(), list.end(), key,
                                       [](const Listed& l, uint64_t v) { return l.order < v; });
            i = static_cast<std::size_t>(at - list.begin());
        }
    }
    Compact(list);
}

void Runtime::Compact(std::vector<Listed>& list) {
    bool& flag = &list == &update_ ? compactUpdate_ : &list == &lateUpdate_ ? compactLate_ : compactFixed_;
    if (!flag) return;
    flag = false;
    std::erase_if(list, [](const Listed& l) { return l.component == nullptr; });
}

// Timed calls -------------------------------------------------------------------------------------------

void Component::Schedule(float delay, float rate, MethodKey key, std::function<void()> call) {
    Runtime& r = Runtime::Get();
    // The owner is stored as slot and generation, not as a pointer, so a call that outlives its
    // owner can be recognised. A negative delay counts as zero, and a negative rate means the call
    // runs once.
    r.timedCalls_.push_back({static_cast<double>(Time::Now()) + std::max(0.0f, delay), rate,
                             r.timedSequence_++, Slot(), Generation(), key, std::move(call)});
}

// Only marks the calls, since erasing here would shift the indexes that RunTimedCalls holds when a
// timed call cancels others. Without byKey the key is ignored and everything this component
// scheduled is cancelled.
void Component::Cancel(MethodKey key, bool byKey) {
    for (auto& call : Runtime::Get().timedCalls_)
        if (call.slot == Slot() && call.generation == Generation() && (!byKey || call.key == key))
            call.cancelled = true;
}

bool Component::Pending(MethodKey key, bool byKey) const {
    for (const auto& call : Runtime::Get().timedCalls_)
        if (!call.cancelled && call.slot == Slot() && call.generation == Generation() &&
            (!byKey || call.key == key))
            return true;
    return false;
}

void Runtime::RunTimedCalls() {
    if (timedCalls_.empty()) return;
    const double now = TimeState::Get().now;
    const uint64_t phaseStart = timedSequence_;
    // Due calls are gathered before any of them runs, so one scheduled with no delay from inside
    // another waits for the next frame.
    std::vector<std::size_t> due;
    for (std::size_t i = 0; i < timedCalls_.size(); ++i)
        if (!timedCalls_[i].cancelled && timedCalls_[i].due <= now && timedCalls_[i].sequence < phaseStart)
            due.push_back(i);
    // Equal due times fall back to the sequence number, which keeps the order of scheduling;
    // std::sort alone would not promise it.
    std::sort(due.begin(), due.end(), [&](std::size_t a, std::size_t b) {
        const TimedCall &x = timedCalls_[a], &y = timedCalls_[b];
        return x.due != y.due ? x.due < y.due : x.sequence < y.sequence;
    });
    for (std::size_t index : due) {
        // Calls made meanwhile may have grown the vector, so it is indexed afresh each time.
        if (timedCalls_[index].cancelled) continue;
        Object* owner = ObjectTable::Find(timedCalls_[index].slot, timedCalls_[index].generation);
        if (!owner) {
            timedCalls_[index].cancelled = true;
            continue;
        }
        // Copied out because the call may schedule more, and a growing vector would move the
        // function while it runs.
        std::function<void()> call = timedCalls_[index].call;
        if (timedCalls_[index].rate >= 0) {
            // The next due time counts from now, so missed intervals are not made up: a call due
            // at 1.0 with rate 0.5 that runs at 1.03 is next due at 1.53. Rescheduling comes
            // before the call, so a call that cancels itself stays cancelled.
            timedCalls_[index].due = now + std::max(timedCalls_[index].rate, 0.0001f);
            timedCalls_[index].sequence = timedSequence_++;
        } else {
            timedCalls_[index].cancelled = true;
        }
        Guard::Run(owner, "timed call", call);
    }
    std::erase_if(timedCalls_, [](const TimedCall& c) { return c.cancelled; });
}

// Routines ----------------------------------------------------------------------------------------------

RoutineHandle Component::Launch(Routine routine, MethodKey key) {
    return RoutineHandle(RoutineScheduler::Get().Start(*this, std::move(routine), key));
}

void Component::StopRoutine(RoutineHandle routine) {
    RoutineScheduler::Get().Stop(routine.Id());
}
void Component::StopRoutines(MethodKey key) {
    RoutineScheduler::Get().StopHost(*this, key, true);
}
void Component::StopAllRoutines() {
    RoutineScheduler::Get().StopHost(*this, {}, false);
}

}  // namespace vantrel
