// What a prop takes from a peer or a save file, and where the spawn menu drops a prop.
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

#include "game/sandbox/menu/QMenu_PropsPage.h"
#include "game/sandbox/props/PropSynchronizer.h"

namespace vantrel::test {
namespace {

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
    EXPECT_TRUE(PropSynchronizer::IsUsableScale({-1, 1000, 1}));
    for (Vector3 bad : {Vector3{0, 1, 1}, Vector3{1, inf, 1}, Vector3{1, 1, nan}, Vector3{-inf, 1, 1}})
        EXPECT_FALSE(PropSynchronizer::IsUsableScale(bad));
    EXPECT_TRUE(PropSynchronizer::IsUsableMass(0.001f));
    EXPECT_TRUE(PropSynchronizer::IsUsableMass(1e30f));
    for (float bad : {0.f, -1.f, inf, nan}) EXPECT_FALSE(PropSynchronizer::IsUsableMass(bad)) << bad;
}

TEST(PropRules, APropDropsAtTheCrosshairWhenCloseElseFiveAhead) {
    const Vector3 eye{0, 2, 0}, forward{0, 0, 1}, hit{0, 0, 19.9f};
    EXPECT_EQ(QMenu_PropsPage::ChooseSpawnPoint(true, 19.9f, hit, eye, forward), hit);
    EXPECT_EQ(QMenu_PropsPage::ChooseSpawnPoint(true, 20.f, hit, eye, forward), (Vector3{0, 2, 5}));
    EXPECT_EQ(QMenu_PropsPage::ChooseSpawnPoint(false, 3.f, hit, eye, forward), (Vector3{0, 2, 5}));
}

}  // namespace
}  // namespace vantrel::test
