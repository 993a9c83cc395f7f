// The game's enemy template on a walled floor: it walks round the wall to its target, stops within
// reach, hits it for 20 about once a second, and falls into a ragdoll when killed.
#include <cmath>
#include <utility>

#include "engine/content/Resources.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/NetworkFixture.h"
#include "game/player/AI_Main.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

class Enemy : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        UseTables();
        EnterRoom({1});
        // A floor of 20 by 20 m and a wall across it with a gap at x > 6, as a scene of its own.
        Runtime::Get().SetSceneBuilder([](const std::string&) {
            for (auto [at, size] : {std::pair{Vector3(0, -0.5f, 0), Vector3(20, 1, 20)},
                                    std::pair{Vector3(-2, 1, 0), Vector3(16, 2, 0.5f)}}) {
                SceneObject& o = SceneObject::Create("Block");
                o.GetTransform().SetPosition(at);
                o.AddComponent<BoxCollider>().SetSize(size);
            }
            return true;
        });
        Runtime::Get().LoadScene("Walled");
        Runtime::Get().Frame(1.0 / 60);
    }
    void TearDown() override {
        Runtime::Get().SetSceneBuilder(nullptr);
        NetworkTest::TearDown();
    }
    static void Play(double seconds) {
        const float start = Time::Now();
        while (Time::Now() - start < seconds - 1e-6) Runtime::Get().Frame(1.0 / 60);
    }
};

TEST_F(Enemy, WalksRoundTheWallHitsItsTargetOnceASecondAndDiesIntoARagdoll) {
    SceneObject& target = SceneObject::Create("Target");
    target.GetTransform().SetPosition({0, 0, 5});
    Damager& victim = target.AddComponent<Damager>();
    victim.Health = 1000;

    SceneObject& enemy = Runtime::Get().Instantiate(*Resources::LoadTemplate("players/enemy/Enemy"));
    enemy.GetComponent<VantrelSyncView>()->RegisterNow(true, SyncViewContainer{"Enemy", 5, 1, false});
    enemy.GetTransform().SetPosition({0, 0, -5});
    AI_Main& ai = *enemy.GetComponent<AI_Main>();
    ASSERT_GT(ai.AttackDistance, ai.StopProtectDistance);
    ai.CurrentTarget = &target.GetTransform();

    bool around = false, walked = false;
    float hitAt = -1;
    const float start = Time::Now();
    while (Time::Now() - start < 15 && hitAt < 0) {
        Runtime::Get().Frame(1.0 / 60);
        const Vector3 p = enemy.GetTransform().Position();
        around = around || p.x > 6;
        walked = walked || ai.LocalVelocity.z > 1;  // the animator's forward speed
        ASSERT_FALSE(std::abs(p.z) < 0.25f && p.x < 5.5f) << "walked through the wall at x=" << p.x;
        if (victim.Health < 1000) hitAt = Time::Now();
    }
    ASSERT_GT(hitAt, 0) << "never reached its target";
    EXPECT_TRUE(around);
    EXPECT_TRUE(walked);
    EXPECT_FLOAT_EQ(victim.Health, 980);
    EXPECT_LT(Vector3::Distance(enemy.GetTransform().Position(), {0, 0, 5}), ai.AttackDistance);

    // Standing within reach it hits for 20 each second and does not walk on the spot.
    Play(3.05);
    EXPECT_FLOAT_EQ(victim.Health, 920);
    EXPECT_EQ(ai.LocalVelocity, Vector3());
    EXPECT_TRUE(enemy.GetComponent<NavMeshAgent>()->IsStopped());

    const Vector3 diedAt = enemy.GetTransform().Position();
    const Ref<SceneObject> alive(enemy);
    ai.ApplyDamage(500.0f);
    Play(0.1);
    EXPECT_FALSE(alive) << "the enemy is gone";
    SceneObject* ragdoll = Runtime::Get().FindObject("ZombieRagdoll(Clone)");
    ASSERT_TRUE(ragdoll) << "it falls into a ragdoll";
    EXPECT_LT(Vector3::Distance(ragdoll->GetTransform().Position(), diedAt), 1.5f);
}

}  // namespace
}  // namespace vantrel::test
