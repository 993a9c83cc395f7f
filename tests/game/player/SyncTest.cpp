/*
 * Checks the records that carry a player's pose between peers, the angle measure used to compare
 * rotations, and the lookup of a body's scripts by class. The record and angle tests work on plain
 * values, while the lookup test needs a scene to hold its components.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/network/wire/DataReader.h"
#include "game/network/wire/DataWriter.h"
#include "game/player/ComponentHelper.h"
#include "game/player/Damager.h"
#include "game/player/PlayerHealth.h"
#include "game/player/SyncRecords.h"
#include "game/player/SyncTransformBase.h"

namespace vantrel::test {
namespace {

TEST(PoseRecords, TheWireFormsHaveTheirSizesAndReadBack) {
    TransformContainer t{{1, 2, 3}, Quaternion::Euler(10, 20, 30)};
    AdditiveDataContainer a;
    a.MouseLockData = {1.1f, {0.5f, -0.25f}};
    a.PlayerControllerData = {-1, 2};
    DataWriter w;
    t.Serialize(w);
    // A position of three floats and a rotation of four make 7 x 4 = 28 bytes. The second record
    // adds five four-byte values, 20 bytes, for 48 in all.
    EXPECT_EQ(w.Length(), 28u);
    a.Serialize(w);
    EXPECT_EQ(w.Length(), 48u);
    DataReader r(w.Data());
    TransformContainer t2;
    AdditiveDataContainer a2;
    // Both records share one reader and carry no tags, so they must be read in the order they were
    // written.
    t2.Deserialize(r);
    a2.Deserialize(r);
    EXPECT_EQ(t2, t);
    EXPECT_EQ(a2.MouseLockData.VSynced, 1.1f);
    EXPECT_EQ(a2.MouseLockData.Mouse, (Vector2{0.5f, -0.25f}));
    EXPECT_EQ(a2.PlayerControllerData.SpeedY, 2);
}

TEST(PoseRecords, TheTurnTestMeasuresDegreesAndTheFirstTickAlwaysSends) {
    const Quaternion id = Quaternion::Identity();
    EXPECT_FLOAT_EQ(SyncAngle(id, id), 0);
    EXPECT_NEAR(SyncAngle(id, Quaternion::Euler(0, 90, 0)), 90, 0.01f);
    // At 0.2 degrees the dot product of the two rotations is only about 1.5e-6 below one, where a
    // float has few digits left, hence the wider tolerance.
    EXPECT_NEAR(SyncAngle(id, Quaternion::Euler(0, 0.2f, 0)), 0.2f, 0.05f);
    // The last-sent rotation starts as all zeros: any pose counts as turned by 180 degrees.
    EXPECT_NEAR(SyncAngle({0, 0, 0, 0}, id), 180, 0.01f);
}

using Registry = SceneTest;

TEST_F(Registry, OnlyTheExactClassIsFoundAndTheFirstOfTwoWins) {
    SceneObject& body = SceneObject::Create("Body");
    PlayerHealth& h = body.AddComponent<PlayerHealth>();
    Damager& d1 = body.AddComponent<Damager>();
    Damager& d2 = body.AddComponent<Damager>();
    (void)d2;
    SceneObject& holder = SceneObject::Create("Holder");
    // The holder sleeps while its list is filled, so the registry wakes with the list complete.
    holder.SetActive(false);
    ComponentHelper& registry = holder.AddComponent<ComponentHelper>();
    registry.ScriptList = {&h, &d1, &d2};
    holder.SetActive(true);
    EXPECT_EQ(registry.Find<Damager>(), &d1);
    EXPECT_EQ(registry.Find<PlayerHealth>(), &h);
    EXPECT_EQ(registry.Find<DeadBodyHealth>(), nullptr);
}

}  // namespace
}  // namespace vantrel::test
