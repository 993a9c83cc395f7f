/*
 * Drives a networked enemy: the view's owner picks a target, steers the navigation agent and sends
 * its local velocity, while other copies blend their animation towards the velocity received.
 * OnUpdate splits these roles at the top, then handles pursuit, standing still, choosing a target
 * and sending. Attacks go out as an RPC whose receiver plays the animation and applies damage to
 * its own CurrentTarget. The timer fields named Last hold the earliest time of the next action,
 * not the time of the previous one.
 */
#include "game/player/AI_Main.h"

#include <cmath>
#include <limits>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/animation/Animator.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"
#include "game/sandbox/Sandbox_GravityController.h"

namespace vantrel {

void AI_Main::Describe(Type<AI_Main>& type) {
    type.Base<Damager>();
    type.Field("rg", &AI_Main::rg);
    type.Field("Agent", &AI_Main::Agent).Required();
    type.Field("Animator", &AI_Main::Animator);
    type.Field("tr", &AI_Main::tr);
    type.Field("ModelTransform", &AI_Main::ModelTransform);
    type.Field("AttackDistance", &AI_Main::AttackDistance);
    type.Field("StopProtectDistance", &AI_Main::StopProtectDistance);
    type.Field("TimeBetweenAttacks", &AI_Main::TimeBetweenAttacks);
    type.Field("TimeBetweenTargetChange", &AI_Main::TimeBetweenTargetChange);
    type.Field("RecalcTargetTime", &AI_Main::RecalcTargetTime);
    type.Field("VelocitySyncTime", &AI_Main::VelocitySyncTime);
    type.Field("AttackDMG", &AI_Main::AttackDMG);
    type.Field("RagdollResource", &AI_Main::RagdollResource);
    type.State("CanWorkHere", &AI_Main::CanWorkHere);
    type.State("LocalVelocity", &AI_Main::LocalVelocity);
    type.State("CurrentDistanceToTarget", &AI_Main::CurrentDistanceToTarget);
    type.Rpc<&AI_Main::SyncAttackAnimation>("SyncAttackAnimation");
    type.Rpc<&AI_Main::SyncAnimationVelocity>("SyncAnimationVelocity");
}

const TypeInfo& AI_Main::thisType() const {
    return TypeRegistry::Of<AI_Main>();
}

// The null test must come first, because the second test dereferences the target.
bool AI_Main::ThereIsATarget() const {
    return CurrentTarget && CurrentTarget->Owner().ActiveInHierarchy();
}

static Transform& Self(const AI_Main& ai) {
    return ai.tr ? *ai.tr : ai.GetTransform();
}

void AI_Main::OnStart() {
    // Makes the first update without a target take the standing branch once, which sends a zero
    // velocity.
    AnyWalk = true;
    auto* gravity = Sandbox_GravityController::instance.Get();
    const float vertical = gravity ? gravity->GravityVector.y : -9.81f;
    // The limit is about 1.1e-44, so practically only a vertical gravity of zero turns pursuit
    // off. Without a gravity controller -9.81 is assumed and the test passes. It is evaluated
    // once, at start.
    CanWorkHere = std::abs(vertical) >= 8 * std::numeric_limits<float>::denorm_min();
    // Copies that do not own the view must not steer on their own.
    if (!IsOwner() && Agent) Agent->SetEnabled(false);
    Damager::OnStart();
}

void AI_Main::OnUpdate() {
    const float now = Time::Now();
    if (!IsOwner()) {
        // At a frame time of 0.02 s the blend moves 30% of the way. The clamp keeps frames longer
        // than 1/15 s from overshooting.
        LocalVelocity = Vector3::Lerp(LocalVelocity, SyncedVelocity, Mathf::Clamp01(Time::DeltaTime() * 15));
        if (Animator) {
            Animator->SetFloat("X", LocalVelocity.x);
            Animator->SetFloat("Y", LocalVelocity.z);
        }
        return;
    }
    // A kinematic body switches the agent off, which sends the update below into the standing
    // branch. Without a body the agent stays on.
    if (Agent) Agent->SetEnabled(!(rg && rg->IsKinematic()));
    const bool agentOn = Agent && Agent->Enabled();
    if (ThereIsATarget() && agentOn && CanWorkHere) {
        TargetPosition = CurrentTarget->Position();
        CurrentDistanceToTarget = Vector3::Distance(Self(*this).Position(), TargetPosition);
        // With the default distances, a target at 0.8 stops the agent without an attack, one at
        // 0.4 is attacked, and one at 3 is followed.
        if (CurrentDistanceToTarget < StopProtectDistance && !Agent->IsStopped()) Agent->Stop();
        if (CurrentDistanceToTarget < AttackDistance) {
            Attack();
        } else if (CurrentDistanceToTarget > StopProtectDistance && now >= LastRecalcTargetTime) {
            // The destination is renewed at most once per RecalcTargetTime. Resume is needed
            // because coming close has stopped the agent.
            Agent->SetDestination(TargetPosition);
            if (Agent->IsStopped()) Agent->Resume();
            LastRecalcTargetTime = now + RecalcTargetTime;
        }
        // World velocity becomes local, so the animator sees motion relative to the way the enemy
        // faces; local z feeds its "Y" parameter.
        LocalVelocity = Self(*this).InverseTransformDirection(Agent->Velocity());
        if (Animator) {
            Animator->SetFloat("X", LocalVelocity.x);
            Animator->SetFloat("Y", LocalVelocity.z);
        }
        AnyWalk = true;
    } else if (AnyWalk) {
        if (Animator) {
            Animator->SetFloat("X", 0);
            Animator->SetFloat("Y", 0);
        }
        // The others would otherwise see it walk on the spot.
        LocalVelocity = {};
        // Sent directly and not through SendVelocity, so it neither waits for the sync timer nor
        // restarts it. Clearing AnyWalk below keeps this from repeating every frame.
        SendRpc<&AI_Main::SyncAnimationVelocity>(View.Get(), thisType(), *this, RpcTarget::Other,
                                                 LocalVelocity);
        if (agentOn && !Agent->IsStopped()) Agent->Stop();
        AnyWalk = false;
    }
    if (now >= LastTargetChangeTime) ChooseTarget();
    DeltaVelocity = LocalVelocity - SyncedVelocity;
    const bool changed = std::abs(DeltaVelocity.x) > 0.1f || std::abs(DeltaVelocity.y) > 0.1f ||
                         std::abs(DeltaVelocity.z) > 0.1f;
    const bool zero = DeltaVelocity.SqrLength() < 8 * std::numeric_limits<float>::denorm_min();
    if (now >= LastVelocitySyncTime && (changed || zero)) SendVelocity();
}

void AI_Main::SendVelocity() {
    SendRpc<&AI_Main::SyncAnimationVelocity>(View.Get(), thisType(), *this, RpcTarget::Other, LocalVelocity);
    LastVelocitySyncTime = Time::Now() + VelocitySyncTime;
}

// Only starts the attack and its cooldown; the damage is applied in SyncAttackAnimation.
void AI_Main::Attack() {
    if (Time::Now() < LastAttackTime) return;
    SendRpc<&AI_Main::SyncAttackAnimation>(View.Get(), thisType(), *this, RpcTarget::All);
    LastAttackTime = Time::Now() + TimeBetweenAttacks;
}

void AI_Main::SyncAttackAnimation() {
    // Runs before the target checks, so the animation plays even where no target is set.
    if (Animator) Animator->SetTrigger("Attack");
    if (!CurrentTarget) {
        Log::Error("AI_Main CurrentTarget is null!");
        return;
    }
    Damager* d = CurrentTarget->Owner().GetComponent<Damager>();
    if (!d) {
        Log::Error("AI_Main SyncAttackAnimation d is null!");
        return;
    }
    d->ApplyDamage(AttackDMG);
}

void AI_Main::SyncAnimationVelocity(Vector3 velocity) {
    SyncedVelocity = velocity;
}

// With no living bodies the former target is kept. The timer restarts in either case, so the next
// try comes TimeBetweenTargetChange later.
void AI_Main::ChooseTarget() {
    AllPlayers.clear();
    for (Transform* body : PlayerServices::LivingBodies()) AllPlayers.emplace_back(body);
    if (!AllPlayers.empty()) {
        CurrentTarget =
            AllPlayers[static_cast<std::size_t>(Random::Range(0, static_cast<int>(AllPlayers.size())))];
        if (CurrentTarget)
            CurrentTargetObj = &CurrentTarget->Owner();
        else
            Log::Error("AI_Main UpdateTarget CurrentTarget is null!");
    }
    LastTargetChangeTime = Time::Now() + TimeBetweenTargetChange;
}

void AI_Main::Die() {
    const Transform& model = ModelTransform ? *ModelTransform : Self(*this);
    // The ragdoll takes the model's pose, so it must be spawned before the enemy is destroyed.
    VantrelNetwork::Instantiate(RagdollResource, model.Position(), model.Rotation());
    DeadInvoked = true;
    // DestroyObject, when set, is removed in place of the component's own object.
    SceneObject* target = DestroyObject ? DestroyObject.Get() : &Owner();
    if (VantrelNetwork::InRoom())
        VantrelNetwork::Destroy(target);
    else
        Runtime::Get().Destroy(*target);
}

}  // namespace vantrel
