/*
 * Drives damage through scene objects and checks health, the list of recorded hits and what
 * happens on death. Plain objects with a Damager take damage as given, while PlayerHealth varies
 * and rounds it, can burn over time and keeps health between zero and its maximum. Dead objects
 * are destroyed, so the tests watch them through Ref handles and copy what the death events
 * report. Random numbers are seeded where the test depends on a burn or on a range of damage.
 */
#include <cmath>

#include "base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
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
    // 100 - 30 - 90 = -20. The hit of 0 in between changes nothing and is not recorded, which
    // leaves two entries.
    EXPECT_FLOAT_EQ(d.Health, -20);
    ASSERT_EQ(d.LastAttackers.size(), 2u);
    // Damage given as a bare number is recorded under the weapon "World".
    EXPECT_EQ(d.LastAttackers[0].Weapon, "World");
    EXPECT_EQ(d.LastAttackers[1].AttackerPlayerID, 7u);
}

TEST_F(Damage, AKilledObjectRaisesItsDeathOnceAndIsDestroyed) {
    SceneObject& crate = SceneObject::Create("Crate");
    Damager& d = crate.AddComponent<Damager>();
    int deaths = 0;
    d.OnDie.Add([&] { ++deaths; });
    Step();
    // The handle turns false once the object is destroyed, where a plain reference would dangle.
    const Ref<SceneObject> object(crate);
    d.ApplyDamage(150.0f);
    // This hit arrives when the object is already dead but not yet destroyed; it must not raise
    // the death a second time.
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
    // The three hits take at most 90 together, so health does not reach zero and the difference is
    // the full damage. A hit of 30 lands between 80 and 100 percent of its size, from 24 to 30, in
    // whole numbers.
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
    // Starts inactive, so finding it active later shows that the hit itself lit it.
    flames.SetActive(false);
    PlayerHealth& h = body.AddComponent<PlayerHealth>();
    h.FireObject = &flames;
    // Enough health to outlast the burn, because a death would end the test early.
    h.MaxHealth = h.Health = 10000;
    Step();
    h.ApplyDamage(AttackerInfo("Flamethrower", 2, 1000, true, 7, false, {}));
    EXPECT_TRUE(h.PlayerFire_Active);
    EXPECT_TRUE(flames.ActiveSelf());
    // Counted after the lighting hit, so the 14 expected below are burn ticks alone.
    const std::size_t first = h.LastAttackers.size();
    // The loop that follows gives up after 20 seconds, so a fire that does not go out fails the
    // check on the duration instead of hanging.
    const float start = Time::Now();
    while (h.PlayerFire_Active && Time::Now() - start < 20) Step(1, 0.05);
    EXPECT_NEAR(Time::Now() - start, 15, 0.5);
    EXPECT_EQ(h.LastAttackers.size(), first + 14);
    EXPECT_FALSE(flames.ActiveSelf());
    EXPECT_EQ(h.FireTime, 0);
}

// Each tick scales the damage of the tick before it, so a burn dies down instead of biting as hard
// as the flame that lit it for all fourteen seconds.
TEST_F(Damage, EachBurnTickScalesThePreviousTicksDamage) {
    Random::Seed(5);
    PlayerHealth& h = SceneObject::Create("Body").AddComponent<PlayerHealth>();
    h.MaxHealth = h.Health = 10000;
    Step();
    h.ApplyDamage(AttackerInfo("Flamethrower", 20, 1000, true, 7, false, {}));
    const float start = Time::Now();
    while (h.FireTime > 0 && Time::Now() - start < 20) Step(1, 0.05);
    // Without this, a burn that left no ticks would pass the loop below with nothing compared.
    ASSERT_GE(h.LastAttackers.size(), 10u);
    for (std::size_t i = 1; i < h.LastAttackers.size(); ++i)
        EXPECT_LE(h.LastAttackers[i].DMG, h.LastAttackers[i - 1].DMG) << "tick " << i;
    EXPECT_LT(h.LastAttackers.back().DMG, h.LastAttackers.front().DMG * 0.5f);
}

TEST_F(Damage, HealingStopsAtTheMaximum) {
    PlayerHealth& h = SceneObject::Create("Body").AddComponent<PlayerHealth>();
    Step();
    h.Health = 80;
    // 80 + 50 would be 130; the maximum cuts it to 100.
    h.AddHealth(50);
    EXPECT_EQ(h.Health, 100);
}

// A body that falls into either kind of death volume dies: the tagged one at once, the other by a blow
// of 1000 that is recorded as the killing one.
TEST_F(Damage, BothKindsOfDeathVolumeKillAFallingBody) {
    // Builds a trigger box five metres below an upright body with the physics parts it needs to
    // fall. The x position keeps the two pairs 20 apart, so each body meets just its own volume.
    auto fallInto = [](float x, bool tagged) -> PlayerHealth& {
        SceneObject& volume = SceneObject::Create(tagged ? "Sea" : "Pit");
        volume.GetTransform().SetPosition({x, -5, 0});
        auto& box = volume.AddComponent<BoxCollider>();
        box.SetSize({4, 1, 4});
        box.SetTrigger(true);
        if (tagged)
            volume.SetTag("Death");
        else
            volume.AddComponent<DeathTrigger>();
        SceneObject& body = SceneObject::Create("Body");
        body.GetTransform().SetPosition({x, 0, 0});
        body.AddComponent<Rigidbody>().SetFreezeRotation(true);
        body.AddComponent<CapsuleCollider>().SetHeight(2);
        return body.AddComponent<PlayerHealth>();
    };
    // The dead bodies are destroyed, so what they report is kept as it is raised.
    std::vector<AttackerInfo> killedBy[2];
    const Ref<PlayerHealth> tagged(&fallInto(0, true)), struck(&fallInto(20, false));
    // Copies the record, since the argument may not outlive the body that raised the event.
    tagged->OnPlayerDead.Add([&](AttackerInfo& info) { killedBy[0].push_back(info); });
    struck->OnPlayerDead.Add([&](AttackerInfo& info) { killedBy[1].push_back(info); });
    // Ends when both bodies are gone, or after 180 steps, so a body that survives shows up in the
    // checks below.
    for (int i = 0; i < 180 && (tagged || struck); ++i) Step();
    EXPECT_FALSE(tagged);
    EXPECT_FALSE(struck);
    ASSERT_EQ(killedBy[0].size(), 1u);
    ASSERT_EQ(killedBy[1].size(), 1u);
    EXPECT_EQ(killedBy[0][0].Weapon, "World");
    EXPECT_FLOAT_EQ(killedBy[0][0].DMG, 1000) << "the tagged volume's death has no blow behind it";
    EXPECT_EQ(killedBy[1][0].Weapon, "World");
    // 800 is the lower end of the random factor for a blow of 1000, the same 80 percent that turns
    // 30 into 24.
    EXPECT_GE(killedBy[1][0].DMG, 800) << "the blow of 1000, as the body took it";
}

}  // namespace
}  // namespace vantrel::test
