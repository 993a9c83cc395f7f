/*
 * Runs coroutines, timed calls, event listeners and remote methods on components and checks what
 * each did and in which frame. Host carries the routines and a log they append to; a test starts
 * one, advances frames with Step and compares the log. A routine runs inside StartRoutine up to
 * its first unmet wait and is resumed from Step after that. The log goes when its host is
 * destroyed, so the test that destroys the host asks a Ref and a RoutineHandle instead. Remote
 * stands apart and checks that methods sharing a name are told apart by argument types.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Time.h"

namespace vantrel::test {
namespace {

/// Hosts the routines, timed calls and event listeners under test.
class Host : public Component {
public:
    static void Describe(Type<Host>&) {}
    std::vector<std::string> log;
    Event<int> changed;
    RoutineHandle self;

    // Waits after each tick, the last one included. With 2, tick0 comes at the start, tick1 in the
    // first Step and "done" in the second.
    Routine Counting(int times) {
        for (int i = 0; i < times; ++i) {
            log.push_back("tick" + std::to_string(i));
            co_await NextFrame();
        }
        log.push_back("done");
    }
    Routine StopsItself() {
        log.push_back("before");
        StopRoutine(&Host::StopsItself);
        co_await NextFrame();
        log.push_back("after");  // never reached: stopped while running, destroyed at its wait
    }
    Routine DestroysOwner() {
        co_await Seconds(0.05);
        Runtime::Get().Destroy(Owner());
        // Destruction waits for the end of the frame, so the host's log can still be written here.
        // The routine ends at the wait that follows.
        log.push_back("destroyed");
        co_await NextFrame();
        log.push_back("never");
    }
    Routine Outer() {
        log.push_back("outer");
        co_await Counting(2);
        log.push_back("outer done");
    }
    Routine AtEnd() {
        co_await EndOfFrame();
        log.push_back("end " + std::to_string(Time::FrameCount()));
        // This wait begins while the end-of-frame waits are being resumed. It has to be left for
        // the next frame, or both entries would show the same frame count.
        co_await EndOfFrame();
        log.push_back("end " + std::to_string(Time::FrameCount()));
    }
    // The captures are too large for std::function's own buffer, so a second destruction of the
    // awaiter would free its condition twice.
    Routine WaitsFor(const int* flag, int limit) {
        // Stays null, so it never changes the condition; it only adds a pointer to the capture.
        const int* unused = nullptr;
        co_await Until{
            [this, flag, limit, unused] { return unused == nullptr && *flag >= limit && !log.empty(); }};
        log.push_back("first " + std::to_string(*flag));
        // The first condition is handed over as a temporary, this one as a named object that lives
        // on in the coroutine across the wait.
        std::function<bool()> later = [this, flag, limit] { return *flag >= limit + 1 && !log.empty(); };
        co_await Until{later};
        log.push_back("second " + std::to_string(*flag));
    }
    void A() { log.push_back("A"); }
    void B() { log.push_back("B"); }
    void OnChanged(int v) { log.push_back("changed " + std::to_string(v)); }
    void DestroyOnChange(int) { Runtime::Get().Destroy(Owner()); }
};

using Routines = SceneTest;

TEST_F(Routines, RunAtOnceUpToTheFirstWaitThenOncePerFrame) {
    Host& h = SceneObject::Create("H").AddComponent<Host>();
    h.StartRoutine(&Host::Counting, 2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"tick0"}));
    Step();
    Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"tick0", "tick1", "done"}));
}

TEST_F(Routines, AConditionAlreadyHeldGoesOnAtOnceAndALaterOneInTheFrameItHolds) {
    Host& h = SceneObject::Create("H").AddComponent<Host>();
    // The conditions also ask for a log that is not empty, so without this entry the first wait
    // would never end.
    h.log.push_back("start");
    int flag = 1;
    h.StartRoutine(&Host::WaitsFor, &flag, 1);
    EXPECT_EQ(h.log, (std::vector<std::string>{"start", "first 1"}));
    // The second wait asks for limit + 1, here 2, and flag is still 1, so two frames pass without
    // a new entry.
    Step(2);
    EXPECT_EQ(h.log.size(), 2u);
    flag = 2;
    Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"start", "first 1", "second 2"}));

    // Not yet held at the first wait either.
    Host& late = SceneObject::Create("L").AddComponent<Host>();
    late.log.push_back("start");
    int other = 0;
    late.StartRoutine(&Host::WaitsFor, &other, 1);
    Step();
    // 2 satisfies both waits. The first ends in this Step, and the second, already met, goes on in
    // the same frame.
    other = 2;
    Step();
    EXPECT_EQ(late.log, (std::vector<std::string>{"start", "first 2", "second 2"}));
}

TEST_F(Routines, AwaitedRoutineRunsUnderTheSameHost) {
    Host& h = SceneObject::Create("H").AddComponent<Host>();
    h.StartRoutine(&Host::Outer);
    Step(4);
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer", "tick0", "tick1", "done", "outer done"}));
}

TEST_F(Routines, RoutineThatStopsItselfEndsAtItsNextWait) {
    Host& h = SceneObject::Create("H").AddComponent<Host>();
    h.self = h.StartRoutine(&Host::StopsItself);
    // The routine stopped itself before StartRoutine returned, so the handle is not running from
    // the outset.
    EXPECT_FALSE(h.self.Running());
    Step(2);
    EXPECT_EQ(h.log.back(), "before");
}

TEST_F(Routines, ObjectDestroyedInsideARoutineEndsIt) {
    Host& h = SceneObject::Create("H").AddComponent<Host>();
    Ref<Host> ref(h);
    RoutineHandle r = h.StartRoutine(&Host::DestroysOwner);
    // The ten frames must together outlast the 0.05 second wait, or the host would still exist.
    Step(10);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(r.Running());
}

TEST_F(Routines, HidingTheObjectEndsItsRoutines) {
    Host& h = SceneObject::Create("H").AddComponent<Host>();
    // A hundred ticks cannot finish in one Step, so only the hiding can have ended the routine.
    RoutineHandle r = h.StartRoutine(&Host::Counting, 100);
    Step();
    h.Owner().SetActive(false);
    EXPECT_FALSE(r.Running());
}

TEST_F(Routines, EndOfFrameWaitMadeThereResumesAtTheNextEnd) {
    Host& h = SceneObject::Create("H").AddComponent<Host>();
    // Read before the first Step, whose frame is therefore number frame + 1.
    const int64_t frame = Time::FrameCount();
    h.StartRoutine(&Host::AtEnd);
    Step(2);
    EXPECT_EQ(h.log, (std::vector<std::string>{"end " + std::to_string(frame + 1),
                                               "end " + std::to_string(frame + 2)}));
}

TEST_F(Routines, TimedCallsRunInSchedulingOrderAndDelayZeroIsLater) {
    Host& h = SceneObject::Create("H").AddComponent<Host>();
    // All three are due at once, so the log must show them as scheduled: B, A, B, with the
    // repeated B not merged.
    h.CallAfter(0.0f, &Host::B);
    h.CallAfter(0.0f, &Host::A);
    h.CallAfter(0.0f, &Host::B);
    EXPECT_TRUE(h.log.empty());
    Step();
    EXPECT_EQ(h.log, (std::vector<std::string>{"B", "A", "B"}));
    h.CallRepeating(0.0f, 0.01f, &Host::A);
    // Cancelled before a frame has run, so the count of A at the end is still the one from the
    // first Step.
    h.CancelCall(&Host::A);
    h.Owner().SetActive(false);  // timed calls go on while inactive
    h.CallAfter(0.0f, &Host::B);
    Step();
    EXPECT_EQ(h.log.back(), "B");
    EXPECT_EQ(std::count(h.log.begin(), h.log.end(), "A"), 1);
}

TEST_F(Routines, EventsKeepOrderAllowDuplicatesAndDropDeadListeners) {
    Host& a = SceneObject::Create("A").AddComponent<Host>();
    Host& b = SceneObject::Create("B").AddComponent<Host>();
    a.changed.Add(&a, &Host::OnChanged);
    a.changed.Add(&a, &Host::OnChanged);
    a.changed.Add(&b, &Host::DestroyOnChange);  // an object destroyed inside an event raise
    a.changed.Add(&b, &Host::OnChanged);
    a.changed.Raise(1);
    EXPECT_EQ(a.log, (std::vector<std::string>{"changed 1", "changed 1"}));
    EXPECT_EQ(b.log, (std::vector<std::string>{"changed 1"}));  // still alive until the frame ends
    Step();
    // The two entries of a remain; both of b's went with it. The reference b must not be used
    // after that Step.
    EXPECT_EQ(a.changed.Count(), 2);
    // Takes out one of the two equal entries, so the next raise adds a single line and the log
    // grows from 2 to 3.
    a.changed.Remove(&a, &Host::OnChanged);
    a.changed.Raise(2);
    EXPECT_EQ(a.log.back(), "changed 2");
    EXPECT_EQ(a.log.size(), 3u);
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

/// Remote methods told apart by their exact argument kinds.
class Remote : public Component {
public:
    static void Describe(Type<Remote>& type) {
        type.Rpc<&Remote::Hit>("Hit");
        // Registered under the same name as the method above, so "Hit" alone finds two candidates
        // and the argument types must decide.
        type.Rpc<&Remote::HitNamed>("Hit");
        type.Action("Reset", &Remote::Reset);
    }
    std::string last;
    void Hit(int32_t damage) { last = "int " + std::to_string(damage); }
    void HitNamed(const std::string& who) { last = "text " + who; }
    void Reset() { last.clear(); }
};

TEST_F(Routines, RemoteMethodsMatchArgumentKindsExactly) {
    Remote& r = SceneObject::Create("R").AddComponent<Remote>();
    const TypeInfo& type = r.GetType();
    auto call = [&](std::vector<Value> values) {
        for (const MethodInfo* m : type.FindMethods("Hit")) {
            // The counts are compared first, since the loop below uses positions in values to
            // index the method's arguments.
            if (m->arguments.size() != values.size()) continue;
            bool same = true;
            for (std::size_t i = 0; i < values.size(); ++i) same &= values[i].type() == *m->arguments[i];
            // The comma runs invoke first and then returns true; the first match ends the search.
            if (same) return m->invoke(r, values), true;
        }
        return false;
    };
    EXPECT_TRUE(call({int32_t{5}}));
    EXPECT_EQ(r.last, "int 5");
    EXPECT_TRUE(call({std::string("A")}));
    EXPECT_EQ(r.last, "text A");
    EXPECT_FALSE(call({int16_t{5}}));  // no conversion
    EXPECT_FALSE(call({Value{}}));     // a missing value matches no parameter
    // Looked up by its pointer, the method reports the name it was registered under and not its
    // C++ name.
    EXPECT_EQ(type.FindMethod(MethodKey::Of(&Remote::HitNamed))->name, "Hit");
}

}  // namespace
}  // namespace vantrel::test
