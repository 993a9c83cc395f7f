/*
 * Steps the scene runtime frame by frame and checks when component hooks run. Recorder appends a
 * line to the global journal for each hook it gets, so an expected order is simply a list of
 * texts, and the fixture empties the journal before each test. Creation, hiding, destruction,
 * scene changes and throwing hooks are checked this way or through Ref and the Guard count;
 * modules added in mid-frame are checked with a plain counter.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/scene/Guard.h"

namespace vantrel::test {
namespace {

// Kept outside the component, because the tests read it after the component that wrote to it has
// been destroyed.
std::vector<std::string> journal;

/// Writes every hook it gets into the journal.
class Recorder : public Component {
public:
    static void Describe(Type<Recorder>& type) { type.Field("tag", &Recorder::tag); }
    std::string tag = "r";
    bool destroySelfInUpdate = false;
    // Must be set before awake runs, so the component has to be added between BeginCreation and
    // EndCreation.
    bool destroySelfInAwake = false;

private:
    void OnAwake() override {
        journal.push_back(tag + ".awake");
        if (destroySelfInAwake) Runtime::Get().Destroy(Owner());
    }
    void OnEnable() override { journal.push_back(tag + ".enable"); }
    void OnStart() override { journal.push_back(tag + ".start"); }
    void OnUpdate() override {
        journal.push_back(tag + ".update");
        if (destroySelfInUpdate) Runtime::Get().Destroy(Owner());
    }
    void OnDisable() override { journal.push_back(tag + ".disable"); }
    void OnDestroy() override { journal.push_back(tag + ".destroy"); }
};

/// Has no per-frame hook at all.
class Idle : public Component {
public:
    static void Describe(Type<Idle>&) {}
};

class Lifecycle : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // Cleared last, so anything written during the base set-up is dropped too.
        journal.clear();
    }
};

TEST_F(Lifecycle, HooksRunInOrderAndStartPrecedesTheFirstUpdate) {
    SceneObject& o = SceneObject::Create("A");
    o.AddComponent<Recorder>();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
    Step();
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.update"}));
}

TEST_F(Lifecycle, InactiveObjectWakesWhenFirstShownAndHidingDisables) {
    SceneObject& parent = SceneObject::Create("P");
    parent.SetActive(false);
    SceneObject& child = SceneObject::Create("C", &parent.GetTransform());
    child.AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    // Showing the parent wakes the child inside the call, with no frame in between.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable"}));
    Step();
    parent.SetActive(false);
    EXPECT_EQ(journal.back(), "r.disable");
}

TEST_F(Lifecycle, DisabledComponentGetsNoStartUntilEnabled) {
    SceneObject& o = SceneObject::Create("A");
    // Hooks are held back until EndCreation, which leaves time to disable the component. Without
    // the pair, AddComponent would journal "r.enable" at once.
    Runtime::Get().BeginCreation();
    Recorder& r = o.AddComponent<Recorder>();
    r.SetEnabled(false);
    Runtime::Get().EndCreation();
    Step(2);
    // A disabled component on an active object still gets its awake; enable and start wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake"}));
    r.SetEnabled(true);
    Step();
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update"}));
}

TEST_F(Lifecycle, ObjectDestroyedInsideItsOwnHookGoesAtTheEndOfTheFrame) {
    SceneObject& o = SceneObject::Create("A");
    Recorder& r = o.AddComponent<Recorder>();
    r.destroySelfInUpdate = true;
    // The Ref does not keep the object alive. After the Step the plain references o and r dangle,
    // and only the Ref may still be asked.
    Ref<SceneObject> ref(o);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"r.awake", "r.enable", "r.start", "r.update", "r.disable",
                                                 "r.destroy"}));
    Step();
    // The six entries above are all there will be: no second destroy and no late update.
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(Lifecycle, ObjectDestroyedDuringCreationNeverStarts) {
    SceneObject& o = SceneObject::Create("A");
    Runtime::Get().BeginCreation();
    o.AddComponent<Recorder>().destroySelfInAwake = true;
    Runtime::Get().EndCreation();
    Step(2);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.start"), 0);
    EXPECT_EQ(journal.back(), "r.destroy");
}

TEST_F(Lifecycle, StaleRefWhoseSlotWasReusedTestsFalseAndThrows) {
    Ref<SceneObject> stale(SceneObject::Create("Old"));
    Runtime::Get().Destroy(*stale);
    Step();
    SceneObject& reused = SceneObject::Create("New");  // takes a freed slot
    EXPECT_FALSE(stale);
    // A Ref that went by the slot alone would hand out the new object here.
    EXPECT_NE(stale.Get(), &reused);
    EXPECT_THROW((void)stale->Name(), NullReference);
    List<int> list{1, 2};
    // Index 2 is one past the end of two items and raises the same exception as a dead reference.
    EXPECT_THROW((void)list[2], NullReference);
}

TEST_F(Lifecycle, ExceptionInAHookEndsOnlyThatCall) {
    struct Thrower : Component {
        static void Describe(Type<Thrower>&) {}
        int updates = 0;
        void OnUpdate() override {
            // Counted before the throw, so 3 after three frames shows that a component which threw
            // is still called in later frames.
            ++updates;
            throw std::runtime_error("boom");
        }
    };
    SceneObject::Create("A").AddComponent<Recorder>();
    Thrower& t = SceneObject::Create("B").AddComponent<Thrower>();
    // The count runs on across tests, so only the difference is compared.
    const uint64_t before = Guard::CaughtCount();
    Step(3);
    EXPECT_EQ(t.updates, 3);
    EXPECT_EQ(Guard::CaughtCount() - before, 3u);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "r.update"), 3);
}

TEST_F(Lifecycle, SceneChangeDestroysTheOldSceneFirstAndKeepsKeptRoots) {
    std::vector<std::string> built;
    Runtime::Get().SetSceneBuilder([&](const std::string& name) {
        built.push_back(name);
        // The tag is set after AddComponent, yet "Three.awake" below carries it: while a scene is
        // being built, awake waits, whereas in the first test it runs inside AddComponent.
        SceneObject::Create("In" + name).AddComponent<Recorder>().tag = name;
        return true;
    });
    SceneObject& kept = SceneObject::Create("Kept");
    kept.AddComponent<Recorder>().tag = "kept";
    Runtime::Get().KeepAcrossScenes(kept);
    // A request builds nothing by itself; the scene is made in the next Step, so "One" is never
    // built.
    Runtime::Get().LoadScene("One");
    Runtime::Get().LoadScene("Two");  // the last request wins
    Step();
    EXPECT_EQ(built, (std::vector<std::string>{"Two"}));
    journal.clear();
    Runtime::Get().LoadScene("Three");
    Step();
    // The frame runs first; at its end the old scene goes before the new one wakes.
    const std::vector<std::string> tail(journal.end() - 4, journal.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"Two.disable", "Two.destroy", "Three.awake", "Three.enable"}));
    EXPECT_NE(Runtime::Get().FindObject("Kept"), nullptr);
    EXPECT_EQ(Runtime::Get().FindObject("InTwo"), nullptr);
}

TEST_F(Lifecycle, IdleObjectsLeaveTheFrameLists) {
    for (int i = 0; i < 100; ++i) SceneObject::Create("I").AddComponent<Idle>();
    Step(2);
    // The flags belong to the type, so one answer serves all hundred objects. They are read after
    // two frames have run.
    EXPECT_TRUE(TypeRegistry::Of<Idle>().noUpdate);
    EXPECT_TRUE(TypeRegistry::Of<Idle>().noLateUpdate);
}

/// Adds a second module the first time it animates, as a component's first use of a module does.
class GrowingModule : public EngineModule {
public:
    // A module made with grows false counts as grown from the start, so the added ones add no more
    // and the chain ends.
    GrowingModule(int& animated, bool grows) : animated_(animated), grown_(!grows) {}
    void Animate(float) override {
        ++animated_;
        // The runtime's modules increase while it is going through them, so that walk must not
        // rely on iterators which growth can invalidate.
        for (int i = 0; i < 8 && !grown_; ++i)
            Runtime::Get().AddModule(std::make_unique<GrowingModule>(animated_, false));
        grown_ = true;
    }

private:
    // Refers to the test's own counter, shared by the first module and those it adds; it must
    // outlive the last Step that animates them.
    int& animated_;
    bool grown_ = false;
};

TEST_F(Lifecycle, AModuleAddedDuringTheFrameJoinsItSafely) {
    int animated = 0;
    Runtime::Get().AddModule(std::make_unique<GrowingModule>(animated, true));
    Step();
    EXPECT_EQ(animated, 9);  // the first, then the eight it added in the same step
    Step();
    EXPECT_EQ(animated, 18);
}

}  // namespace
}  // namespace vantrel::test
