// The formulas and state rules of the shop pages: the roulette's stop, the daily gift's day check and
// rewards, the workshop's paging and paths, the frame-rate meter and the small pure helpers.
#include <gtest/gtest.h>

#include <cmath>

#include "game/core/SaveData.h"
#include "game/menu/appearance/MenuInventoryPage.h"
#include "game/menu/appearance/MenuWeaponSelectBase.h"
#include "game/menu/appearance/decor/MenuDecorations.h"
#include "game/menu/appearance/settings/FPS_Draw.h"
#include "game/menu/appearance/settings/SettingsWidgets.h"
#include "game/menu/appearance/shop/Cases.h"
#include "game/menu/appearance/shop/DayGift.h"
#include "game/menu/appearance/workshop/Workshop.h"

namespace vantrel::test {
namespace {

// Every paid roll must come to rest on its target, whatever the steady frame rate.
TEST(ShopRules, TheRouletteAlwaysStopsOnItsTarget) {
    // Each of the four rates rolls to 25 targets, from -18450 up in steps of 37.3, so many stops
    // have a fractional part.
    for (const float fps : {30.0f, 60.0f, 130.0f, 240.0f})
        for (float t = -18450; t <= -17550; t += 37.3f) {
            // StepRoll moves p in place and returns true once the roll has ended. The frame limit
            // turns a roll that creeps forever into a failed assertion instead of a hung test.
            float p = 0;
            int frames = 0;
            while (!CaseOpenController::StepRoll(p, t, 1 / fps) && frames < 100000) ++frames;
            ASSERT_LT(frames, 100000) << "roll to " << t << " at " << fps << " fps never ends";
            // Only the whole parts must agree: for the target -18412.7 any resting place from
            // -18412 down to just above -18413 passes.
            EXPECT_EQ(std::trunc(p), std::trunc(t));
        }
    float p = -5;
    EXPECT_FALSE(CaseOpenController::StepRoll(p, -100, 0)) << "a frame of no time moves nothing";
    EXPECT_EQ(p, -5);
}

TEST(ShopRules, TheNearestCellWinsAndATieGoesToTheLowerIndex) {
    // The smallest value wins, here 50 at index 3. In the next row 100 stands at indices 1 and 2
    // and the first is kept, and an empty list gives -1 rather than an index.
    EXPECT_EQ(CaseOpenController::PickWinner({500, 300, 100, 50, 120, 400}), 3);
    EXPECT_EQ(CaseOpenController::PickWinner({300, 100, 100, 300}), 1);
    EXPECT_EQ(CaseOpenController::PickWinner({}), -1);
}

// Sets both fields that the day check goes by, so the tests do not lean on the defaults of
// SaveData.
SaveData NewProfile() {
    SaveData d;
    d.GiftDay = 0;
    d.LastTime = 0;
    return d;
}

TEST(ShopRules, TheGiftComesOnceADayAndTheStreakFollowsTheElapsedTime) {
    const DateTime start(2026, 12, 1, 12);
    SaveData d = NewProfile();
    int32_t pack = 0, slot = 0;
    // CheckDay changes the profile in place, so each call below depends on the gift given before
    // it, although every time is counted from start.
    ASSERT_TRUE(DayGift::CheckDay(d, start, 2, pack, slot)) << "a new profile gets day 1 at once";
    EXPECT_EQ(d.GiftDay, 1);
    EXPECT_EQ(slot, 0);
    EXPECT_FALSE(DayGift::CheckDay(d, start.AddSeconds(3600), 2, pack, slot)) << "the same day gives nothing";
    // Twelve hours after noon is midnight, already the next date, and still nothing is given: the
    // elapsed time decides, not the calendar.
    EXPECT_FALSE(DayGift::CheckDay(d, start.AddSeconds(12 * 3600), 2, pack, slot));
    EXPECT_EQ(d.GiftDay, 1);
    ASSERT_TRUE(DayGift::CheckDay(d, start.AddSeconds(30 * 3600), 2, pack, slot)) << "30 hours later: day 2";
    EXPECT_EQ(d.GiftDay, 2);
    // The slot counts from 0 while the day counts from 1, so day 2 fills slot 1.
    EXPECT_EQ(slot, 1);
    // The last gift came at hour 30, so hour 80 is 50 hours later, and the streak begins again at
    // day 1.
    ASSERT_TRUE(DayGift::CheckDay(d, start.AddSeconds(80 * 3600), 2, pack, slot))
        << "50 hours later: restart";
    EXPECT_EQ(d.GiftDay, 1);
    // The stored time is now 80 hours ahead of start, so the elapsed time is negative. This must
    // not lock the player out until the clock catches up.
    ASSERT_TRUE(DayGift::CheckDay(d, start, 2, pack, slot)) << "a clock that went back gives a gift";
    EXPECT_EQ(d.GiftDay, 1);
}

TEST(ShopRules, TwoPictureSetsGiveAFiveDayStreakThatWraps) {
    SaveData d = NewProfile();
    DateTime t(2026, 12, 1, 12);
    int32_t pack = 0, slot = 0;
    std::vector<int> days;
    // Steps of 30 hours are long enough for a new gift and short enough to keep the streak, so
    // every call has to succeed.
    for (int i = 0; i < 6; ++i, t = t.AddSeconds(30 * 3600)) {
        ASSERT_TRUE(DayGift::CheckDay(d, t, 2, pack, slot));
        days.push_back(d.GiftDay);
    }
    // With two sets the fifth gift is stored as day 0, and the day after it is 1 again.
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 0, 1}));
    SaveData one = NewProfile();
    t = DateTime(2026, 12, 1, 12);
    days.clear();
    for (int i = 0; i < 5; ++i, t = t.AddSeconds(30 * 3600)) {
        ASSERT_TRUE(DayGift::CheckDay(one, t, 1, pack, slot));
        days.push_back(one.GiftDay);
    }
    EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 1})) << "with one set the streak has four days";
}

TEST(ShopRules, GiftRewardRanges) {
    struct Case {
        int giftDay, lo, hi;
    } cases[] = {{1, 25, 150}, {2, 50, 150}, {3, 75, 150}, {4, 100, 150}, {0, 0, 150}};
    for (const Case& c : cases) {
        // Both bounds start at -1, which no row expects, so a bound left unwritten shows up even
        // where 0 is the right answer.
        int32_t lo = -1, hi = -1;
        // The lower bound grows by 25 a day, so day 3 gives 75 to 150, while day 0, the fifth of
        // the streak, starts from 0.
        DayGift::RewardRange(0, c.giftDay, lo, hi);
        EXPECT_EQ(lo, c.lo) << c.giftDay;
        EXPECT_EQ(hi, c.hi) << c.giftDay;
    }
}

TEST(ShopRules, WorkshopPagingReachesTheLastPartialPage) {
    struct Case {
        int32_t offset;
        int dir;
        uint32_t total;
        int32_t want;
    } cases[] = {
        {25, -1, 100, 25}, {75, 1, 100, 100}, {100, 1, 100, 100}, {50, 1, 60, 75},
        {75, 1, 60, 75},   {25, 1, 20, 25},   {25, 1, 26, 50},    {150, -1, 60, 75},
    };
    // The offset is the end of the page shown, in pages of 25. With 60 entries, going on from 50
    // gives 75, the page of the last ten; going on from 75 stays, and 150 falls back to 75. The
    // offset never drops below 25, even with 20 entries.
    for (const Case& c : cases)
        EXPECT_EQ(WorkshopUI::Page(c.offset, c.dir, c.total), c.want)
            << c.offset << " by " << c.dir << " of " << c.total;
}

TEST(ShopRules, WorkshopFilesAreJoinedWithASlash) {
    EXPECT_EQ(WorkshopImporter::JoinPath("maps/one", "MeshData.dat"), "maps/one/MeshData.dat");
    EXPECT_EQ(WorkshopImporter::JoinPath("maps/one/", "MeshData.dat"), "maps/one/MeshData.dat");
}

TEST(ShopRules, LikeAndDislikeLeaveExactlyOneVoteOn) {
    WorkshopUI_Helper row;
    row.Like();
    EXPECT_TRUE(row.VoteUp);
    EXPECT_FALSE(row.VoteDown);
    row.Like();
    EXPECT_FALSE(row.VoteUp);
    EXPECT_TRUE(row.VoteDown) << "pressing like twice turns dislike on";
    row.Like();
    EXPECT_TRUE(row.VoteUp);
}

TEST(ShopRules, TheMeterCapsAtTheTargetLessTenAndRoundsHalvesToEven) {
    // The cap is 60 - 10 = 50, so 75 is cut to 50 while 40 passes unchanged.
    EXPECT_EQ(FPS_Draw::ShownFramerate(75, 60), 50);
    EXPECT_EQ(FPS_Draw::ShownFramerate(40, 60), 40);
    EXPECT_EQ(FPS_Draw::ShownFramerate(500, 0), 500) << "no target, no cap";
    // Framerate reads the shared deltaTime, so it is set before each call. Both expected results
    // are one above the rounded rate: 60 gives 61 and 2 gives 3.
    FPS_Draw::deltaTime = 1.0f / 60;
    EXPECT_EQ(FPS_Draw::Framerate(), 61);
    FPS_Draw::deltaTime = 0.4f;  // 2.5 frames a second rounds to 2
    EXPECT_EQ(FPS_Draw::Framerate(), 3);
}

TEST(ShopRules, SmallHelpers) {
    EXPECT_EQ(ChangeShaderLOD::StepOf(300), 2);
    EXPECT_EQ(ChangeShaderLOD::StepOf(299), 1);
    // The fraction is dropped before scaling: 3.7 counts as step 3, stored as 3 * 150 = 450. The
    // same 150 puts 300 in step 2 and 299 in step 1.
    EXPECT_EQ(ChangeShaderLOD::StoredOf(3.7f), 450);
    struct Hour {
        int hour, greeting;
    } hours[] = {{4, 0}, {5, 1}, {11, 1}, {12, 2}, {13, 3}, {16, 3}, {17, 4}, {21, 4}, {22, 0}};
    // The hours stand at the edges of each band. Noon has a greeting of its own, and 22 and 4
    // share greeting 0 because that band runs across midnight.
    for (const Hour& h : hours) EXPECT_EQ(ShowTimeHelloPlayername::GreetingOf(h.hour), h.greeting) << h.hour;
    ViewState s = ViewState::frontView;
    std::vector<ViewState> seen;
    // Each turn starts from the view the last one gave, so four turns to the left must end at the
    // front again.
    for (int i = 0; i < 4; ++i) seen.push_back(s = UIManager::Left(s));
    EXPECT_EQ(seen, (std::vector<ViewState>{ViewState::rightView, ViewState::backView, ViewState::LeftView,
                                            ViewState::frontView}));
    EXPECT_TRUE(CaseShowcase::KeepsAspect("Silver1"));
    EXPECT_FALSE(CaseShowcase::KeepsAspect("Silver"));
    EXPECT_TRUE(CaseShowcase::KeepsAspect("Gold1"));
    EXPECT_FALSE(CaseShowcase::KeepsAspect("AMM_Standard"));
    EXPECT_EQ(GeneralNumber(1000), "1000");
    EXPECT_EQ(GeneralNumber(0.5), "0.5");
}

TEST(ShopRules, TheTurntableTiltStaysWithinItsClamp) {
    float x = 0, y = 0;
    Vector2 scaled;
    // Turn adds to x and y through references, so the 50 calls pile up. The tilt must stop at
    // exactly 10, the limit passed in, while x keeps growing.
    for (int i = 0; i < 50; ++i) MenuWeaponSelectBase::Turn({40, 90}, {1280, 720}, 3, 10, x, y, scaled);
    EXPECT_EQ(y, 10);
    EXPECT_GT(x, 10000) << "the turn itself has no bound";
    // A strong drag the other way must leave the upper limit and stop at the lower one, -10.
    for (int i = 0; i < 50; ++i) MenuWeaponSelectBase::Turn({0, -900}, {1280, 720}, 3, 10, x, y, scaled);
    EXPECT_EQ(y, -10);
}

}  // namespace
}  // namespace vantrel::test
