/*
 * Drains main-thread work queues, raises listener events and picks localised texts in a test
 * scene, then compares counters, log lines and labels. The dispatch tests push closures into a
 * static queue or a task component, and either run the queue by hand with a chosen frame time or
 * let Step() drive the component that runs it. The static queue outlives a scene, so its fixture
 * empties it after a test. The translation tests set the device language first and build their
 * components under an inactive parent, so that reading the text is what makes the choice.
 */
#include <thread>

#include "base/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/core/GlobalInGame.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Translator.h"

namespace vantrel::test {
namespace {

class Dispatch : public SceneTest {
protected:
    void TearDown() override {
        // Closures left in the static queue hold references to locals of the finished test, so a
        // later drain would write through dead references.
        ThreadHelper::InvokeList().Clear();
        SceneTest::TearDown();
    }
    // The closures keep a reference to ran, which therefore has to stay alive until the queue is
    // drained.
    static int Queue(int count, int& ran) {
        for (int i = 0; i < count; ++i) ThreadHelper::DoInvoke([&ran] { ++ran; });
        return count;
    }
};

TEST_F(Dispatch, BatchIsTheBudgetOrHalfTheBacklogAndASlowFrameRaisesTheBudgetForGood) {
    int ran = 0;
    Queue(100, ran);
    ThreadHelper::RunQueues(1 / 60.0f);
    // Half the backlog is 50, below the budget of 60, so 60 run; the remaining 40 fit into the
    // next frame.
    EXPECT_EQ(ran, 60);
    ThreadHelper::RunQueues(1 / 60.0f);
    EXPECT_EQ(ran, 100);

    ran = 0;
    Queue(300, ran);
    std::vector<int> perFrame;
    for (int last = 0; ran < 300; last = ran) {
        ThreadHelper::RunQueues(1 / 60.0f);
        perFrame.push_back(ran - last);
    }
    // Half of 300 is 150 and half of 150 is 75, both above the budget of 60. Half of the 75 left
    // is below it, so 60 run, and the last frame takes the remaining 15.
    EXPECT_EQ(perFrame, (std::vector<int>{150, 75, 60, 15}));

    // The budget is reckoned only when something is queued.
    Queue(1, ran);
    ThreadHelper::RunQueues(1 / 20.0f);
    // A frame three times as long as 1/60 s triples the budget of 60 to 180, and 1/10 s below
    // gives six times as much, 360. The fast frame in between must not lower it again.
    EXPECT_EQ(ThreadHelper::InvokeList().MaximumDo(), 180);
    Queue(1, ran);
    ThreadHelper::RunQueues(1 / 60.0f);
    EXPECT_EQ(ThreadHelper::InvokeList().MaximumDo(), 180);
    Queue(1, ran);
    ThreadHelper::RunQueues(1 / 10.0f);
    EXPECT_EQ(ThreadHelper::InvokeList().MaximumDo(), 360);
}

TEST_F(Dispatch, CallbacksFromOtherThreadsRunOnTheMainThreadAndAFailureSkipsOnlyItself) {
    const auto mainThread = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    std::vector<uint8_t> bytes;
    std::thread producer([&] {
        ThreadHelper::DoInvoke([&] { seen.push_back(std::this_thread::get_id()); });
        // Throws between two good callbacks: the bytes set by the third one show that the rest of
        // the queue still runs.
        ThreadHelper::DoInvoke([](const std::vector<uint8_t>&) { throw std::runtime_error("boom"); },
                               std::vector<uint8_t>{1});
        ThreadHelper::DoInvoke([&](const std::vector<uint8_t>& b) { bytes = b; }, std::vector<uint8_t>{7, 8});
    });
    // Joining first means all three callbacks are queued before the step, and nothing else touches
    // seen or bytes while the main thread uses them.
    producer.join();
    // Created after the callbacks were queued, so work handed in before a helper exists has to be
    // kept.
    SceneObject::Create("Helper").AddComponent<ThreadHelper>();
    // Drops earlier lines, so the count below covers the step alone.
    Log::TakeNewLines();
    Step();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], mainThread);
    EXPECT_EQ(bytes, (std::vector<uint8_t>{7, 8}));
    int errors = 0;
    for (const std::string& line : Log::TakeNewLines()) errors += line.find("boom") != std::string::npos;
    EXPECT_EQ(errors, 1);
    EXPECT_GT(ThreadHelper::SessionTimePlayed, 0.0f);
}

// A tenth is rounded down and held between 1 and 10: 5 queued give 0, raised to 1; 45 give 4; 150
// give 15, cut to 10.
TEST_F(Dispatch, TaskOnFrameRunsATenthOfItsQueueWithinItsBounds) {
    TaskOnFrame& tasks = SceneObject::Create("Tasks").AddComponent<TaskOnFrame>();
    for (auto [queued, perFrame] : {std::pair{5, 1}, {45, 4}, {150, 10}}) {
        int ran = 0;
        for (int i = 0; i < queued; ++i) tasks.AddTask([&ran] { ++ran; });
        Step();
        EXPECT_EQ(ran, perFrame) << queued;
        while (tasks.Count()) Step();
    }
    int ran = 0;
    for (int i = 0; i < 20; ++i) tasks.AddTask([&ran] { ++ran; });
    // Put ahead of the twenty waiting tasks. Its failure uses up one of the frame's two places,
    // which is why ran ends at 1 and not 2.
    tasks.AddTaskFirst([] { throw std::runtime_error("dropped"); });
    Step();  // 21 queued: two this frame, the failing one and the next
    EXPECT_EQ(ran, 1);
}

TEST_F(Dispatch, ALaterHelperRemovesItsObjectAndALaterTaskQueueOnlyItself) {
    SceneObject::Create("First").AddComponent<ThreadHelper>();
    SceneObject::Create("FirstTasks").AddComponent<TaskOnFrame>();
    SceneObject& second = SceneObject::Create("Second");
    second.AddComponent<ThreadHelper>();
    SceneObject& secondTasks = SceneObject::Create("SecondTasks");
    secondTasks.AddComponent<TaskOnFrame>();
    // The leftovers are looked for after a step, once the frame has had the chance to carry out
    // the removals.
    Step();
    EXPECT_EQ(Runtime::Get().FindObject("Second"), nullptr);
    // The object must survive although its component is gone, so other components on it would be
    // kept; the count of one below belongs to FirstTasks.
    ASSERT_NE(Runtime::Get().FindObject("SecondTasks"), nullptr);
    EXPECT_EQ(Runtime::Get().FindAll<TaskOnFrame>().size(), 1u);
}

TEST_F(Dispatch, AFailingListenerEndsThatRaiseOnly) {
    GlobalInGame hub;
    std::string calls;
    hub.OnMyPlayerDie.Add([&] { calls += "A"; });
    hub.OnMyPlayerDie.Add([&] {
        calls += "B";
        throw std::runtime_error("listener");
    });
    hub.OnMyPlayerDie.Add([&] { calls += "C"; });
    hub.InvokeOnMyPlayerDie();
    hub.InvokeOnMyPlayerDie();
    // B's exception keeps C from running but neither leaves the raise nor unsubscribes anyone, so
    // the second raise starts at A again.
    EXPECT_EQ(calls, "ABAB");
    // An event without listeners must be harmless to raise.
    hub.InvokeOnGameModeSpawned();
}

class Translation : public SceneTest {
protected:
    void TearDown() override {
        // The language is a process-wide setting and would otherwise carry over into later tests.
        Application::SetSystemLanguage("en");
        SceneTest::TearDown();
    }
};

TEST_F(Translation, TheDeviceLanguagePicksTheEntryAndShortListsFallBackToEnglish) {
    // Forty entries are the shortest list that reaches index 39, where the German text sits. With
    // two entries that index is past the end, and the first entry is shown instead.
    std::vector<std::string> forty(40);
    forty[0] = "Play";
    forty[1] = "Играть";
    forty[39] = "Spielen";
    struct Case {
        const char* system;
        std::vector<std::string> texts;
        const char* shown;
    };
    const Case cases[] = {{"ru", {"Play", "Играть"}, "Играть"},
                          {"pl", {"Play", "Graj"}, "Play"},
                          {"de", forty, "Spielen"},
                          {"de", {"Play", "Играть"}, "Play"},
                          {"fr", std::vector<std::string>(23, "x"), "x"}};
    for (const Case& c : cases) {
        Application::SetSystemLanguage(c.system);
        // Under a hidden parent the creation step waits, as for a component built from content.
        SceneObject& hidden = SceneObject::Create("Hidden");
        hidden.SetActive(false);
        SceneObject& o = SceneObject::Create("Text", &hidden.GetTransform());
        Label& label = o.AddComponent<Label>();
        Translator& t = o.AddComponent<Translator>();
        t.Text = c.texts;
        // LastText() has to be read before the label: with the creation step waiting, this read
        // chooses the entry and writes it to the label.
        EXPECT_EQ(t.LastText(), c.shown) << c.system;
        EXPECT_EQ(label.Text(), c.shown) << c.system;
    }
}

TEST_F(Translation, FirstReadChoosesUpperCasesAndNeedsNoLabel) {
    Application::SetSystemLanguage("ru");
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetActive(false);
    SceneObject& o = SceneObject::Create("Text", &hidden.GetTransform());
    Translator& t = o.AddComponent<Translator>();
    t.Text = {"win", "победа"};
    t.AutoBig = true;
    // The upper-casing must handle Cyrillic letters, not just ASCII ones.
    EXPECT_EQ(t.LastText(), "ПОБЕДА");
    EXPECT_FALSE(t.Enabled());
}

TEST_F(Translation, ALineOfTypedTextWithoutALabelOfItsOwnGetsTheTextAsItsHint) {
    Application::SetSystemLanguage("ru");
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetActive(false);
    SceneObject& o = SceneObject::Create("Search", &hidden.GetTransform());
    InputField& field = o.AddComponent<InputField>();
    SceneObject& shown = SceneObject::Create("Text", &o.GetTransform());
    shown.AddComponent<Label>();
    // The translator's object holds the input field but no label, so the text goes to the field's
    // placeholder. The label sits on a child and has to stay empty.
    Translator& t = o.AddComponent<Translator>();
    t.Text = {"Search by name", "Поиск по названию"};
    EXPECT_EQ(t.LastText(), "Поиск по названию");
    EXPECT_EQ(field.Placeholder(), "Поиск по названию");
    EXPECT_EQ(shown.GetComponent<Label>()->Text(), "") << "the line's own label is not the translator's";
}

}  // namespace
}  // namespace vantrel::test
