#include <cmath>

#include "base/Random.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/player/Damager.h"
#include "game/player/PlayerHealth.h"

namespace vantrel::test {
namespace {

using Damage = SceneTest;

TEST_F(Damage, AnOfflineObjectLosesHealthWithNoFloorAndListsOnlyRealHits) {
    Damager& d = SceneObject::Create("Crate").AddComponent<Damager>();
    Step();
    d.ApplyDamage(30.0f);
    d.ApplyDamage(AttackerInfo("AMM", 0, 1000, false, 7, false, {}));
    d.ApplyDamage(AttackerInfo("AMM", 90, 1000, false, 7, false, {}));
    EXPECT_FLOAT_EQ(d.Health, -20);
    ASSERT_EQ(d.LastAttackers.size(), 2u);
    EXPECT_EQ(d.LastAttackers[0].Weapon, "World");
    EXPECT_EQ(d.LastAttackers[1].AttackerPlayerID, 7u);
}

TEST_F(Damage, AKilledObjectRaisesItsDeathOnceAndIsDestroyed) {
    SceneObject& crate = SceneObject::Create("Crate");
    Damager& d = crate.AddComponent<Damager>();
    int deaths = 0;
    d.OnDie.Add([&] { ++deaths; });
    Step();
    const Ref<SceneObject> object(crate);
    d.ApplyDamage(150.0f);
    d.ApplyDamage(10.0f);
    EXPECT_TRUE(d.dead);
    Step();
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(object) << "the broken crate is gone";
}

TEST_F(Damage, PlayerDamageIsAWholeNumberWithinTheRandomFactorAndHealthStopsAtZero) {
    Random::Seed(11);
    PlayerHealth& h = SceneObject::Create("Body").AddComponent<PlayerHealth>();
    Step();
    for (int i = 0; i < 3; ++i) {
        const float before = h.Health;
        h.ApplyDamage(AttackerInfo("AMM", 30, 1000, false, 7, false, {}));
        const float taken = before - h.Health;
        EXPECT_EQ(taken, std::floor(taken));
        EXPECT_GE(taken, 24);
        EXPECT_LE(taken, 30);
        EXPECT_EQ(h.LastAttackers.back().DMG, taken);  // the record keeps the rounded damage
    }
    h.ApplyDamage(AttackerInfo("AMM", 500, 1000, false, 7, false, {}));
    EXPECT_EQ(h.Health, 0);
    EXPECT_TRUE(h.dead);
}

TEST_F(Damage, AFlameHitBurnsForFourteenTicksAndGoesOutAtFifteenSeconds) {
    Random::Seed(3);
    SceneObject& body = SceneObject::Create("Body");
    SceneObject& flames = SceneObject::Create("Flames", &body.GetTransform());
    flames.SetActive(false);
    PlayerHealth& h = body.AddComponent<PlayerHealth>();
    h.FireObject = &flames;
    h.MaxHealth = h.Health = 10000;
    Step();
    h.ApplyDamage(AttackerInfo("Flamethrower", 2, 1000, true, 7, false, {}));
    EXPECT_TRUE(h.PlayerFire_Active);
    EXPECT_TRUE(flames.ActiveSelf());
    const std::size_t first = h.LastAttackers.size();
    const float start = Time::Now();
    while (h.PlayerFire_Active && Time::Now() - start < 20) Step(1, 0.05);
    EXPECT_NEAR(Time::Now() - start, 15, 0.5);
    EXPECT_EQ(h.LastAttackers.size(), first + 14);
    EXPECT_FALSE(flames.ActiveSelf());
    EXPECT_EQ(h.FireTime, 0);
}

TEST_F(Damage, HealingStopsAtTheMaximum) {
    PlayerHealth& h = SceneObject::Create("Body").AddComponent<PlayerHealth>();
    Step();
    h.Health = 80;
    h.AddHealth(50);
    EXPECT_EQ(h.Health, 100);
}

}  // namespace
}  // namespace vantrel::test
