/*
 * Checks the values and timings behind the in-game readouts: level, clock, team counts, crosshair,
 * hit marker and damage ring. The first tests call plain functions with fixed input; the later
 * ones build components in a scene and step it. A step without a time is a sixtieth of a second,
 * so Step(180) is 3 s, and the time limits are tested by stepping to just before and just after
 * them.
 */
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/hud/CrosshairController.h"
#include "game/hud/HeadsUpReadouts.h"
#include "game/hud/LookPanels.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/player/PhysicsCaster.h"

namespace vantrel::test {
namespace {

TEST(Readouts, TheLevelTitleCountsWithinBlocksOfFourteenThenKeepsCounting) {
    struct Case {
        int level, number, entry;
    };
    // Up to level 41 the number is the level modulo 14 plus one, and the entry is the level
    // itself: 14 gives number 1, entry 14. Beyond that the entry stays at 41 and the number runs
    // on past 14: 42 gives 15 and 60 gives 33.
    for (const Case& c : {Case{0, 1, 0}, Case{13, 14, 13}, Case{14, 1, 14}, Case{41, 14, 41},
                          Case{42, 15, 41}, Case{60, 33, 41}}) {
        const LevelTitle t = LevelTitleFor(c.level);
        EXPECT_EQ(t.number, c.number) << c.level;
        EXPECT_EQ(t.entry, c.entry) << c.level;
    }
}

TEST(Readouts, TheLevelBarGrowsInAndANewProfileGivesAnEmptyBar) {
    EXPECT_FLOAT_EQ(LevelBarFill(100, 0.15f), 0.5f);  // half full, reached 0.15 s after start
    // Half the time gives half the final fill, so the bar grows evenly; long after the end, as in
    // the next line, it stays at its final value.
    EXPECT_FLOAT_EQ(LevelBarFill(100, 0.075f), 0.25f);
    EXPECT_FLOAT_EQ(LevelBarFill(100, 1), 0.5f);
    for (float elapsed : {0.0f, 0.1f, 0.3f}) {
        const float fill = LevelBarFill(0, elapsed);
        // A NaN compares unequal to everything, so this check also fails on a zero divided by
        // zero.
        EXPECT_EQ(fill, 0.0f) << elapsed;  // never a fill that is not a number
    }
}

TEST(Readouts, TheClockIsNotPaddedAndTeamSharesRoundHalfToEven) {
    EXPECT_EQ(ClockText(59), "0:59");
    EXPECT_EQ(ClockText(600), "10:0");
    // Two minutes and five seconds; the seconds get no leading zero.
    EXPECT_EQ(ClockText(125), "2:5");
    // Half of 5 is 2.5 and becomes 2, while half of 7 is 3.5 and becomes 4. Rounding halves up
    // would give 3 in the first case.
    EXPECT_EQ(ShowPlayersInTeam::CountText(1, 0.5f, 5), "1/2");
    EXPECT_EQ(ShowPlayersInTeam::CountText(3, 0.5f, 7), "3/4");
}

TEST(Readouts, TeamBalanceMovesAChoiceTwoAheadOrIntoAnEmptyTeam) {
    struct Case {
        int chosen, a, b, team;
    };
    // The second and third numbers are the sizes of teams 0 and 1. Choosing 0 at 3 to 1 moves the
    // player to 1, but at 2 to 1 the choice stands. At 0 to 1 a choice of 1 goes to the empty team
    // 0, while with both empty it stands. Choice 2 is neither of the two teams and passes through
    // unchanged.
    for (const Case& c : {Case{0, 3, 1, 1}, Case{0, 2, 1, 0}, Case{1, 0, 1, 0}, Case{1, 0, 0, 1},
                          Case{0, 1, 0, 1}, Case{2, 5, 0, 2}}) {
        EXPECT_EQ(SetActiveByTeamSelect::BalancedTeam(c.chosen, c.a, c.b), c.team) << c.chosen << c.a << c.b;
    }
}

TEST(Crosshair, TheRingAngleGoesClockwiseFromAhead) {
    const Vector3 me{0, 0, 0}, forward{0, 0, 1}, right{1, 0, 0};
    struct Case {
        Vector3 target;
        float angle;
    };
    // A target to the right is at 90 and one to the left at 270, not -90. A target at the player's
    // own position has no direction and gives 0.
    for (const Case& c : {Case{{0, 0, 5}, 0}, Case{{5, 0, 0}, 90}, Case{{0, 0, -5}, 180},
                          Case{{-5, 0, 0}, 270}, Case{{0, 0, 0}, 0}})
        EXPECT_NEAR(CrosshairController::angle360(c.target, me, forward, right), c.angle, 0.01f);
}

using ClockScene = SceneTest;

TEST_F(ClockScene, EachTimeAddedNoticeEndsFiveSecondsAfterItsOwnAddition) {
    SceneObject& o = SceneObject::Create("Clock");
    ShowTime& clock = o.AddComponent<ShowTime>();
    clock.Text = &o.AddComponent<Label>();
    Step();
    clock.AddTime(true);  // a new round: no notice
    EXPECT_FALSE(clock.NoShow);
    clock.AddTime(false);
    Step(180);  // 3 s
    clock.AddTime(false);
    EXPECT_TRUE(clock.NoShow);
    // The first addition is now 5.17 s old and the second only 2.17 s. The end of the first still
    // clears NoShow, so a later addition does not prolong a notice that is already running.
    Step(130);  // 5.2 s after the first
    EXPECT_FALSE(clock.NoShow);
    EXPECT_EQ(clock.Text->Text(), "0:0");  // the timer's last value; there is no timer here
}

// A body with a crosshair, its image and a hit marker, wired up by hand before the first step.
class CrosshairScene : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SceneObject& body = SceneObject::Create("Body");
        cross = &body.AddComponent<CrosshairController>();
        SceneObject& image = SceneObject::Create("Cross", &body.GetTransform());
        cross->MainImageTR = &image.AddComponent<RectTransform>();
        hit = &SceneObject::Create("Hit", &body.GetTransform());
        cross->Hit = hit;
        tint = &image.AddComponent<Panel>();
        cross->AimImages = {tint};
        Step();
    }
    CrosshairController* cross = nullptr;
    SceneObject* hit = nullptr;
    Panel* tint = nullptr;
};

TEST_F(CrosshairScene, TheCrossSettlesAtFifteenGrowsWithShotsAndNeverPassesThirty) {
    // Two seconds are enough for the size to settle at its resting value.
    Step(120);
    EXPECT_NEAR(cross->lastScale.x, 15, 0.01f);
    cross->AddSize(4);
    // The size rises and falls again within the second, so the peak is collected frame by frame.
    // The lower bound of 25 shows that the shots really widened the cross, so the cap was put to
    // the test.
    float largest = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        largest = std::max(largest, cross->lastScale.x);
    }
    EXPECT_LE(largest, 30.0f);
    EXPECT_GT(largest, 25.0f);
    Step(240);
    EXPECT_NEAR(cross->lastScale.x, 15, 0.05f);
    // An exact comparison: the value has to reach zero and not just come close to it.
    EXPECT_EQ(cross->FireValue, 0.0f);
}

TEST_F(CrosshairScene, TheHitMarkerStaysUntilATenthOfASecondAfterTheLastHit) {
    cross->ShowHit();
    Step(3);  // 0.05 s
    cross->ShowHit();
    Step(4);  // 0.117 s after the first, 0.067 s after the second
    EXPECT_TRUE(hit->ActiveSelf());
    // Ten steps in all, with the second hit 0.117 s back. At the check before, the first hit's
    // tenth of a second was already over, so only the renewed time kept the marker up.
    Step(3);
    EXPECT_FALSE(hit->ActiveSelf());
}

TEST_F(CrosshairScene, TheColourChangesOnlyWithItsType) {
    cross->SetAimColor({1, 0, 0, 1}, CrosshairController::CrosshairColor::Aggresive);
    EXPECT_EQ(tint->GetColor().g, 0.0f);
    // Another colour under the same type is ignored, so green stays at 0.
    cross->SetAimColor({0, 1, 0, 1}, CrosshairController::CrosshairColor::Aggresive);
    EXPECT_EQ(tint->GetColor().g, 0.0f);
}

TEST_F(CrosshairScene, AHitSourceBehindTurnsTheRingAroundAndItFadesInHoldsAndFadesOut) {
    SceneObject& ring = SceneObject::Create("Ring");
    DamageFromPosition& d = cross->DamageFromPositionContainer;
    d.Ring = &ring;
    d.RingTransform = &ring.AddComponent<RectTransform>();
    d.RingGroup = &ring.AddComponent<CanvasGroup>();
    cross->PlayerTransform = &cross->GetTransform();
    // Straight behind a player who looks along z. The height of 3 does not enter into the angle.
    cross->UpdateDamagePosition({0, 3, -10});
    EXPECT_NEAR(cross->angle, 180, 0.01f);
    Step(6);  // 0.1 s: part way in
    EXPECT_GT(d.AlphaNow(), 0);
    EXPECT_LT(d.AlphaNow(), 255);
    Step(60);  // 1.1 s: fully shown
    EXPECT_NEAR(d.AlphaNow(), 255, 0.01f);
    Step(60 * 2);  // 3.1 s: fading or gone
    // Brings the time since the hit to 4.1 s, by which the ring is switched off and not just
    // transparent.
    Step(60);
    EXPECT_FALSE(ring.ActiveSelf());
}

TEST_F(CrosshairScene, APlayerPanelHidesInAFrameWithoutAHit) {
    SceneObject& casterObject = SceneObject::Create("Caster");
    PhysicsCaster& caster = casterObject.AddComponent<PhysicsCaster>();
    SceneObject& panel = SceneObject::Create("Panel");
    ShowHitedPlayer& look = SceneObject::Create("Look").AddComponent<ShowHitedPlayer>();
    look.Caster = &caster;
    look.All = &panel;
    // Gets the start code out of the way before the state of a previous look is set up.
    Step();
    panel.SetActive(true);
    // The panel and this memory of it have to agree; together they stand for a frame that ended
    // with a player in view.
    look.lastActive = true;  // as after looking at a player
    caster.hitedCenter = false;
    Step();
    EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace vantrel::test
