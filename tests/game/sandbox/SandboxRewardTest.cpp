// The play-time reward: coins and progress once the wait is over, and not before.
#include <gtest/gtest.h>

#include "base/Clock.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SaveController.h"
#include "game/sandbox/props/Sandbox_Message.h"

namespace vantrel::test {
namespace {

// Pays the play-time reward against a manual clock, so waits pass at once and at exact lengths.
// The save controller is published through its static instance, which TearDown clears so that no
// later test finds a destroyed one.
class SandboxReward : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Clock::SetManual(true);
        save = &SceneObject::Create("Services").AddComponent<SaveController>();
        SaveController::instance = save;
        save->Data = SaveData(0);
    }
    void TearDown() override {
        SaveController::instance = nullptr;
        Clock::SetManual(false);
        SceneTest::TearDown();
    }
    SaveController* save = nullptr;
};

TEST_F(SandboxReward, PaysFiftySilverAndThirtyProgressOnceTheFirstWaitIsOverThenWaitsTenMinutes) {
    ProfileSave& profile = save->Data.Profile;
    // Starting from 7 and 1 shows that the reward is added to what is there: 57 and 31, not 50 and
    // 30.
    profile.SetSilverCoins(7);
    profile.Progress = 1;
    auto& reward = SceneObject::Create("Reward").AddComponent<Sandbox_PrograssSystem>();
    // 119 s is too early and 121 s is enough, counted from the reward's creation.
    Clock::Advance(119);
    reward.WorkProgress();
    EXPECT_EQ(profile.SilverCoins(), 7) << "paid before its time";
    Clock::Advance(2);
    reward.WorkProgress();
    EXPECT_EQ(profile.SilverCoins(), 57);
    EXPECT_FLOAT_EQ(profile.Progress, 31);
    EXPECT_NEAR(reward.NextTime, Clock::Seconds() + 600, 1e-6);
    reward.WorkProgress();
    EXPECT_EQ(profile.SilverCoins(), 57) << "paid twice in a row";
}

}  // namespace
}  // namespace vantrel::test
