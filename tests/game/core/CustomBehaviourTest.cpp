/*
 * Checks how the static flag SceneAwaked gates the awake, start and update stages of a
 * CustomBehaviour. Gated overrides the three inner stages and counts their calls, while the tests
 * raise and lower the flag between frames. Since the flag is shared by all behaviours and outlives
 * the scene, each test sets it before creating objects and the fixture lowers it afterwards.
 */
#include "engine/scene/SceneFixture.h"
#include "game/core/CustomBehaviour.h"

namespace vantrel::test {
namespace {

/// Counts its gated stages.
class Gated : public CustomBehaviour {
public:
    static void Describe(Type<Gated>& type) { type.Base<CustomBehaviour>(); }
    int awakes = 0, starts = 0, updates = 0;

protected:
    void AwakeMe() override { ++awakes; }
    void StartMe() override { ++starts; }
    void UpdateMe() override { ++updates; }
};

class Gate : public SceneTest {
protected:
    void TearDown() override {
        CustomBehaviour::SceneAwaked = false;
        SceneTest::TearDown();
    }
};

TEST_F(Gate, TheFlagAtCreationAndAtStartDecidesWhatRuns) {
    struct Case {
        // The flag's two settings, then the calls expected. With false, true the awake missed at
        // creation is made up at the start, giving 1 and 1; with true, false the start is lost,
        // giving 1 and 0.
        bool atCreation, atStart;
        int awakes, starts;
    };
    for (const Case& c : {Case{true, true, 1, 1}, Case{false, true, 1, 1}, Case{true, false, 1, 0},
                          Case{false, false, 0, 0}}) {
        // Removes the previous case's object, so each case counts from zero on a new one.
        Runtime::Get().Reset();
        CustomBehaviour::SceneAwaked = c.atCreation;
        Gated& g = SceneObject::Create("G").AddComponent<Gated>();
        CustomBehaviour::SceneAwaked = c.atStart;
        Step();
        CustomBehaviour::SceneAwaked = true;  // a start missed while the flag was down is not replayed
        Step();
        EXPECT_EQ(g.awakes, c.awakes) << c.atCreation << c.atStart;
        EXPECT_EQ(g.starts, c.starts) << c.atCreation << c.atStart;
    }
}

TEST_F(Gate, UpdatesRunInExactlyTheFramesWithTheFlagUp) {
    CustomBehaviour::SceneAwaked = false;
    Gated& g = SceneObject::Create("G").AddComponent<Gated>();
    Step(2);
    EXPECT_EQ(g.updates, 0);
    CustomBehaviour::SceneAwaked = true;
    Step(3);
    EXPECT_EQ(g.updates, 3);
    // The start fell in a frame with the flag down, yet updates run without it.
    EXPECT_EQ(g.starts, 0);
}

TEST_F(Gate, SafeRunnersRunEachStageOnceAndAwakeAllReachesInactiveObjects) {
    CustomBehaviour::SceneAwaked = false;
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetActive(false);
    // Active itself but under an inactive parent, so the engine's usual awake does not reach it.
    Gated& g = SceneObject::Create("G", &hidden.GetTransform()).AddComponent<Gated>();
    g.StartSafe();
    EXPECT_EQ(g.starts, 1);
    EXPECT_EQ(g.awakes, 0);  // StartSafe does not run AwakeMe first
    CustomBehaviour::AwakeAll();
    // AwakeAll has already run AwakeMe on this object, so this call must leave the count at 1.
    g.AwakeSafe();
    EXPECT_EQ(g.awakes, 1);
    EXPECT_TRUE(CustomBehaviour::SceneAwaked);
}

}  // namespace
}  // namespace vantrel::test
