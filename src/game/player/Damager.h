#pragma once
// Everything that can be hit and destroyed: health, the attackers, the death, and the owner's authority
// over both.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/SharedRecords.h"

namespace vantrel {

class VantrelSyncView;
class SceneObject;
class Collider;

/// A damageable networked object. Any peer may apply damage; the owner of the view carries it out and
/// mirrors the health to the others.
class Damager : public Component {
public:
    static void Describe(Type<Damager>& type);
    virtual const TypeInfo& thisType() const;

    float GetHealth() const { return Health; }
    void SetHealth(float health) { Health = health; }

    /// World damage; bypasses the player rules of a derived class.
    void ApplyDamage(float dmg);
    /// Damage with a source; any peer may call it.
    virtual void ApplyDamage(AttackerInfo info);
    virtual void SyncDamage(AttackerInfo& info);
    virtual void InvokeOnDie();
    virtual void Die();
    virtual void DestroyOrNot();
    /// Receiver of "SetActivate".
    virtual void SetActivate(bool b);
    /// Raised on every peer at each new round; acts only on the owner.
    virtual void RefreshState();

    /// Receiver of "ApplyDamageOwner".
    void ApplyDamageOwner(AttackerInfo info);
    /// Receiver of "SyncHealth".
    void SyncHealth(float newHealth);

    bool ReSpawneable = false;
    bool SpawnOnDestroy = false;
    std::vector<std::string> SpawnObjects;
    Ref<VantrelSyncView> View;
    bool NetworkHas = false;
    float Health = 100;
    float NormalHealth = 100;
    std::vector<AttackerInfo> LastAttackers;
    Ref<SceneObject> DestroyObject;
    bool dead = false;
    DamagerParticleType ParticleType = DamagerParticleType::Default;
    bool Agresive = false;
    Event<> OnDie;
    bool DeadInvoked = false;

protected:
    void OnStart() override;
    void OnDestroy() override;
    bool IsOwner() const;
    /// The base's three steps: local, to the owner, or carried out here and mirrored.
    void RouteDamage(AttackerInfo& info);
    void WaitGamemode();
    bool subscribed_ = false;
};

/// A dead body: flame hits set it alight, and it is removed some seconds later.
class DeadBodyHealth : public Damager {
public:
    static void Describe(Type<DeadBodyHealth>& type);
    const TypeInfo& thisType() const override;
    void SyncDamage(AttackerInfo& info) override;
    void SyncFireState(bool b);
    /// Receiver of "SyncFireActive".
    void SyncFireActive(bool a);

    std::vector<Ref<SceneObject>> FireObject;
    bool PlayerFire_Active = false;
    float FireTime = 10;

private:
    void OnAwake() override;
    void Delete();
};

/// A collider's pointer to the damageable object that its hits are for.
class ToDamager : public Component {
public:
    static void Describe(Type<ToDamager>& type);
    Ref<Damager> MainDamager;
    /// The collider's own Damager, else its ToDamager's; none when neither.
    static Damager* Resolve(const Collider& collider);
};

/// A trigger volume that deals 1000 world damage to what enters it.
class DeathTrigger : public Component {
public:
    static void Describe(Type<DeathTrigger>& type);

private:
    void OnTriggerEnter(Collider& other) override;
};

/// Removes a spawned object after a time, or at the next round.
class DestroyAfter : public Component {
public:
    static void Describe(Type<DestroyAfter>& type);
    bool ByNetwork = true;
    float Time = 10;
    bool DestroyInNewRound = true;
    Ref<VantrelSyncView> View;
    void DestroyNaw();

protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual float Delay() const { return Time; }
    void Delete();
    bool subscribed_ = false;
};

/// Removes a ragdoll after the game mode's ragdoll time, or at the next round.
class DestroyRagdollAfter : public DestroyAfter {
public:
    static void Describe(Type<DestroyRagdollAfter>& type);

protected:
    float Delay() const override;
};

}  // namespace vantrel
