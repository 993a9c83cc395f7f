#pragma once
// A networked enemy that walks toward a random living player on the navigation mesh and hits it.
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/player/Damager.h"

namespace vantrel {

class Rigidbody;
class NavMeshAgent;
class Animator;
class Transform;

/// The enemy actor; only the owner of its view thinks, the others animate what it sends.
class AI_Main : public Damager {
public:
    static void Describe(Type<AI_Main>& type);
    const TypeInfo& thisType() const override;
    void Die() override;

    /// Receivers.
    void SyncAttackAnimation();
    void SyncAnimationVelocity(Vector3 velocity);

    Ref<Rigidbody> rg;
    Ref<NavMeshAgent> Agent;
    Ref<vantrel::Animator> Animator;
    Ref<Transform> tr, ModelTransform;
    Ref<Transform> CurrentTarget;
    Ref<SceneObject> CurrentTargetObj;
    Vector3 TargetPosition;
    float CurrentDistanceToTarget = 0;
    float AttackDistance = 0.5f;
    float StopProtectDistance = 1;
    float TimeBetweenAttacks = 1, LastAttackTime = 0;
    float TimeBetweenTargetChange = 4, LastTargetChangeTime = 0;
    float RecalcTargetTime = 0.5f, LastRecalcTargetTime = 0;
    float VelocitySyncTime = 0.1f, LastVelocitySyncTime = 0;
    Vector3 LocalVelocity, SyncedVelocity, DeltaVelocity;
    float AttackDMG = 20;
    std::string RagdollResource;
    bool CanWorkHere = true;
    bool AnyWalk = false;
    std::vector<Ref<Transform>> AllPlayers;

    bool ThereIsATarget() const;

private:
    void OnStart() override;
    void OnUpdate() override;
    void Attack();
    void ChooseTarget();
    void SendVelocity();
};

}  // namespace vantrel
