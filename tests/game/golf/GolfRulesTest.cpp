// The golf rules that are plain numbers: rest test, countdown text and start, zoom bounds, result
// entries, aim length, impact sounds, and the checks on what peers send.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/RegisterTypes.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/golf/RegisterTypes.h"
#include "game/network/VantrelSyncView.h"

#include "game/golf/Golf_Ball_Controller.h"
#include "game/golf/Golf_Ball_Direction.h"
#include "game/golf/Golf_Ball_HitController.h"
#include "game/golf/Golf_Camera_Controller.h"
#include "game/golf/Golf_TimeController.h"
#include "game/golf/ui/Golf_UI_Victory.h"
#include "game/golf/ui/Sync_Ball.h"

namespace vantrel {
namespace {

// Only the aim test needs this fixture, as it puts a component into a scene. The other rules are
// static functions and run as plain tests without one.
class GolfScene : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        physics::RegisterTypes(TypeRegistry::Get());
        golf::RegisterTypes(TypeRegistry::Get());
    }
};

TEST(GolfRules, ABallRestsWhenItsSpeedRoundsToATenthOrLess) {
    // A speed of 0.149 rounds to 0.1 and counts as rest, while 0.16 rounds to 0.2 and does not.
    // The tie at 0.15 is left out, since a float cannot hold it exactly.
    for (float speed : {0.0f, 0.12f, 0.149f}) EXPECT_TRUE(Golf_Ball_Controller::IsAtRest(speed)) << speed;
    for (float speed : {0.16f, 0.2f, 5.0f}) EXPECT_FALSE(Golf_Ball_Controller::IsAtRest(speed)) << speed;
}

TEST(GolfRules, TheCountdownShowsTwoDigitsOfHundredths) {
    // The hundredths are padded, so 12.05 and 12.5 stay apart as "12.05" and "12.50". Seconds are
    // not split into minutes, and a time below zero shows as "0.00".
    const std::pair<float, const char*> cases[] = {{12.05f, "12.05"}, {12.5f, "12.50"}, {7.05f, "7.05"},
                                                   {60, "60.00"},     {0, "0.00"},      {-1, "0.00"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(Golf_TimeController::FormatTime(seconds), shown);
}

TEST(GolfRules, TheCountdownStartsForDawdlersAndForTheLastFewOfTenOrMore) {
    struct Case {
        int size, playing, idle;
        bool countdown;
    };
    // Either of two rules starts the countdown. Someone has finished and all who still play are
    // idle, or fewer still play than the share allows. That share is at least 1 and reaches 2 at
    // ten players, so one remaining player falls below it there but not among nine.
    const Case cases[] = {
        {2, 1, 1, true},    // one finished, the other idle for over 30 s
        {2, 1, 0, false},   // the other still strikes
        {2, 2, 2, false},   // everyone idle: no countdown
        {1, 1, 1, false},   // a single player never gets one
        {10, 2, 0, false},  // eight finished: 2 is not below max(1, 2)
        {10, 1, 0, true},   // nine finished
        {9, 1, 0, false},   // below 10 players the share never fires
    };
    for (const Case& c : cases)
        EXPECT_EQ(Golf_TimeController::NeedsCountdown(c.size, c.playing, c.idle), c.countdown)
            << c.size << " " << c.playing << " " << c.idle;
}

TEST(GolfRules, TheZoomStaysBetweenItsBoundsInEitherOrder) {
    // The same bounds are given in both orders. They have to be sorted before clamping, since a
    // clamp whose lower bound is above its upper one has no valid range.
    for (const auto& [min, max] : {std::pair{-1.0f, -10.0f}, std::pair{-10.0f, -1.0f}}) {
        EXPECT_FLOAT_EQ(Golf_Camera_Controller::ClampZoom(-5, min, max), -5);
        EXPECT_FLOAT_EQ(Golf_Camera_Controller::ClampZoom(-0.5f, min, max), -1);
        EXPECT_FLOAT_EQ(Golf_Camera_Controller::ClampZoom(-12, min, max), -10);
    }
}

TEST(GolfRules, AResultEntryIsZeroForAHoleInOneAndFiveForPar) {
    // The index is strokes less par plus 5, so 2 on 3 gives 4 and 6 on 2 gives 9. One stroke or
    // none gives 0 whatever the formula says: 1 on 3 would otherwise be 3. Nothing caps the top,
    // as 12 on 3 gives 14, so the index can lie beyond a short list.
    const std::tuple<int, int, int> cases[] = {{1, 3, 0}, {0, 3, 0},   {3, 3, 5},
                                               {2, 3, 4}, {12, 3, 14}, {6, 2, 9}};
    for (const auto& [strokes, par, index] : cases)
        EXPECT_EQ(Golf_UI_Victory::ResultIndex(strokes, par), index) << strokes << " on " << par;
}

TEST_F(GolfScene, TheAimGrowsWithTheSquareOfTheDrag) {
    Golf_Ball_Direction& aim = SceneObject::Create("Aim").AddComponent<Golf_Ball_Direction>();
    aim.MouseRadius = 375;  // a 1080-pixel-high screen
    EXPECT_FLOAT_EQ(aim.DistanceForDrag(375), 5);
    EXPECT_FLOAT_EQ(aim.DistanceForDrag(600), 5);
    // Half the radius gives a quarter of the full length: 5 x 0.5 x 0.5 = 1.25. Drags beyond the
    // radius stay at 5, and no drag at all still gives 0.1.
    EXPECT_FLOAT_EQ(aim.DistanceForDrag(187.5f), 1.25f);
    EXPECT_FLOAT_EQ(aim.DistanceForDrag(0), 0.1f);
    // Progress is already full at a length of 4.875, a little short of the longest aim of 5, and a
    // zero vector gives 0.
    aim.DirectionForceVector = {0, 0, 4.875f};
    EXPECT_FLOAT_EQ(aim.ForceProgress(), 1);
    aim.DirectionForceVector = {};
    EXPECT_FLOAT_EQ(aim.ForceProgress(), 0);
}

TEST(GolfRules, AnImpactSoundsOnlyWhenFastAndSquare) {
    EXPECT_TRUE(Golf_Ball_HitController::Audible({3, 0, 0}, {1, 0, 0}));
    EXPECT_TRUE(Golf_Ball_HitController::Audible({3, 0, 0}, {0, 0, 0}));  // no normal: angle 0
    // The direction is perfect here, so speed alone silences it. The next case moves at about 4.7,
    // fast enough, and fails by its angle alone.
    EXPECT_FALSE(Golf_Ball_HitController::Audible({2, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(Golf_Ball_HitController::Audible({3, 3.6f, 0}, {1, 0, 0}));  // about 50 degrees off
}

TEST(GolfRules, APeerNamesOnlyTheGamesOwnAppearanceObjects) {
    EXPECT_EQ(Sync_Attach::ResolveAppearance("golf/balls/", "GolfBall_Standard"),
              "golf/balls/GolfBall_Standard");
    EXPECT_EQ(Sync_Attach::ResolveAppearance("players/hats/", "Top-Hat_2"), "players/hats/Top-Hat_2");
    // The name is appended to a folder, so slashes, backslashes and dots are refused: they could
    // lead to another place or another kind of key. "None" is refused as a whole word, and the
    // last entry for its length alone.
    const std::vector<std::string> refused{
        "",     "None",     "../session/Gamemode_Golf", "/etc/passwd", "session/Gamemode_Golf",
        "a\\b", "Cap.yaml", std::string(65, 'a')};
    // A refusal is an empty string, not an error, so a caller has to test for it before loading.
    for (const std::string& name : refused)
        EXPECT_EQ(Sync_Attach::ResolveAppearance("players/hats/", name), "") << name;
}

TEST(GolfRules, ColoursAreSixHexDigitsWithOrWithoutAHash) {
    Color c;
    ASSERT_TRUE(Golf_Ball_Color::ParseColor("FF0000", c));
    EXPECT_FLOAT_EQ(c.r, 1);
    EXPECT_FLOAT_EQ(c.g, 0);
    ASSERT_TRUE(Golf_Ball_Color::ParseColor("#00ff80", c));
    EXPECT_FLOAT_EQ(c.g, 1);
    // Hex 80 is 128, and 128 / 255 is about 0.502, hence the tolerance. Lower-case digits are read
    // as well, although FormatColor writes upper case and a hash.
    EXPECT_NEAR(c.b, 0.502f, 0.001f);
    for (const char* bad : {"", "#", "12345", "GGGGGG", "#1234567"})
        EXPECT_FALSE(Golf_Ball_Color::ParseColor(bad, c));
    EXPECT_EQ(Golf_Ball_Color::FormatColor({1, 1, 1, 1}), "#FFFFFF");
}

}  // namespace
}  // namespace vantrel
