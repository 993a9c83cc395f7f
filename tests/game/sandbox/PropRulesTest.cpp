// What a prop takes from a peer or a save file, and where the spawn menu drops a prop.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "engine/scene/SceneObject.h"
#include "game/sandbox/menu/QMenu_PropsPage.h"
#include "game/sandbox/menu/QMenu_ToolPages.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/save/QMenu_SaveLoad.h"

namespace vantrel::test {
namespace {

// Checks pure rules with tables of accepted and refused input; no room is needed. Paths must be
// relative, without a drive, and no whole segment may be "..", whichever slash is used; two dots
// inside a name, as in "a..b", are fine. The later tests cover numbers, spawn points, tool slots
// and save dates in the same way.
TEST(PropRules, MaterialPathsStayAmongTheGamesOwnResources) {
    const std::pair<const char*, bool> cases[] = {{"sandbox/data/materials/Wood", true},
                                                  {"sandbox\\data\\materials\\Wood", true},
                                                  {"a..b/c", true},
                                                  {"", false},
                                                  {"/etc/passwd", false},
                                                  {"\\server\\share", false},
                                                  {"C:/Windows", false},
                                                  {"../secret", false},
                                                  {"sandbox/../../x", false},
                                                  {"sandbox\\..\\x", false},
                                                  {"..", false}};
    for (const auto& [path, ok] : cases) EXPECT_EQ(PropSynchronizer::IsSafeResourcePath(path), ok) << path;
}

TEST(PropRules, OnlyFiniteNonZeroScalesAndPositiveMassesReachThePhysics) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(PropSynchronizer::IsUsableScale({2, 0.5f, 1}));
    // Negative scales mirror a prop and are allowed; what is refused is a zero, infinite or NaN
    // value on any single axis.
    EXPECT_TRUE(PropSynchronizer::IsUsableScale({-1, 1000, 1}));
    for (Vector3 bad : {Vector3{0, 1, 1}, Vector3{1, inf, 1}, Vector3{1, 1, nan}, Vector3{-inf, 1, 1}})
        EXPECT_FALSE(PropSynchronizer::IsUsableScale(bad));
    EXPECT_TRUE(PropSynchronizer::IsUsableMass(0.001f));
    EXPECT_TRUE(PropSynchronizer::IsUsableMass(1e30f));
    // NaN fails every comparison, so a check written as "refuse if not above zero" catches it, but
    // infinity passes that and needs its own test.
    for (float bad : {0.f, -1.f, inf, nan}) EXPECT_FALSE(PropSynchronizer::IsUsableMass(bad)) << bad;
}

TEST(PropRules, APropDropsAtTheCrosshairWhenCloseElseFiveAhead) {
    const Vector3 eye{0, 2, 0}, forward{0, 0, 1}, hit{0, 0, 19.9f};
    // The limit of 20 is exclusive: 19.9 gives the hit point, while 20 gives the eye plus five
    // times forward, (0, 2, 0) + 5 * (0, 0, 1) = (0, 2, 5).
    EXPECT_EQ(QMenu_PropsPage::ChooseSpawnPoint(true, 19.9f, hit, eye, forward), hit);
    EXPECT_EQ(QMenu_PropsPage::ChooseSpawnPoint(true, 20.f, hit, eye, forward), (Vector3{0, 2, 5}));
    // Without a hit the distance means nothing, so even 3 leads to the point ahead.
    EXPECT_EQ(QMenu_PropsPage::ChooseSpawnPoint(false, 3.f, hit, eye, forward), (Vector3{0, 2, 5}));
}

}  // namespace
}  // namespace vantrel::test

namespace vantrel::test {
namespace {

TEST(ToolPages, TheScaleFieldsTakeOnlyUsableNumbers) {
    // The 7 is the fallback handed to ParseAxis(), so a result of 7 means the text was refused.
    // "1e99" is too large for a float, and "2x" has characters left over after the number.
    const std::pair<const char*, float> cases[] = {
        {"2", 2.f}, {" 0.5", 0.5f}, {"-3", -3.f}, {"1e3", 1000.f}, {"abc", 7.f}, {"", 7.f},
        {"0", 7.f}, {"inf", 7.f},   {"nan", 7.f}, {"1e99", 7.f},   {"2x", 7.f}};
    for (const auto& [text, want] : cases) EXPECT_EQ(QMenu_Tool_Scale::ParseAxis(text, 7.f), want) << text;
}

TEST(ToolPages, ANewToolTakesTheToolSlotThatTheHeldWeaponIsNotIn) {
    // The arguments are the held slot and the two tool slots. The first tool slot wins unless it
    // is in use; -1 matches neither.
    EXPECT_EQ(QMenu_ToolHandOver::ChooseSlot(6, 8, 9), 8);  // the gravity gun in hand
    EXPECT_EQ(QMenu_ToolHandOver::ChooseSlot(8, 8, 9), 9);
    EXPECT_EQ(QMenu_ToolHandOver::ChooseSlot(9, 8, 9), 8);
    EXPECT_EQ(QMenu_ToolHandOver::ChooseSlot(-1, 8, 9), 8);
}

TEST(SaveRows, TheSaveTimeReadsAsALocalDate) {
    // The number counts days from 1899-12-30 and its fraction is the time of day, so 2.5 is noon
    // two days later.
    EXPECT_EQ(QMenu_SaveLoad_LoadHelper::DateText(25569.0), "1970-01-01 00:00");
    EXPECT_EQ(QMenu_SaveLoad_LoadHelper::DateText(46385.75), "2026-12-29 18:00");
    EXPECT_EQ(QMenu_SaveLoad_LoadHelper::DateText(2.5), "1900-01-01 12:00");
    EXPECT_EQ(QMenu_SaveLoad_LoadHelper::DateText(std::numeric_limits<double>::infinity()), "");
    // 0.99 of a day is 1425.6 minutes, which rounds to 1426, or 23:46.
    EXPECT_EQ(QMenu_SaveLoad_LoadHelper::DateText(2958465.99), "9999-12-31 23:46");
    EXPECT_EQ(QMenu_SaveLoad_LoadHelper::DateText(-657434.0), "0100-01-01 00:00");
    // Finite numbers outside the years 100 to 9999 give an empty text, just as infinity does.
    for (double out : {1e300, -1e300, 2958466.0, -657434.5})
        EXPECT_EQ(QMenu_SaveLoad_LoadHelper::DateText(out), "") << out;
}

}  // namespace
}  // namespace vantrel::test
