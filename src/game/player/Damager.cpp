/*
 * Keeps the health of damageable objects, with the view's owner deciding on damage and death while
 * other copies receive the resulting health. A hit is routed to the owner, subtracted there and,
 * at zero or below, raises OnDie before the object is destroyed or, if it can respawn, switched
 * off until RefreshState. Dead bodies reuse the routing but burn instead of losing health. The
 * small components at the end pass hits on, kill on touch or remove objects after a delay.
 */
#include "game/player/Damager.h"

#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"

namespace vantrel {

void Damager::Describe(Type<Damager>& type) {
    type.Field("ReSpawneable", &Damager::ReSpawneable);
    type.Field("SpawnOnDestroy", &Damager::SpawnOnDestroy);
    type.Field("SpawnObjects", &Damager::SpawnObjects);
    type.Field("View", &Damager::View);
    type.Field("Health", &Damager::Health);
    type.Field("DestroyObject", &Damager::DestroyObject);
    type.Field("ParticleType", &Damager::ParticleType);
    type.Field("Agresive", &Damager::Agresive);
    type.State("NetworkHas", &Damager::NetworkHas);
    type.State("NormalHealth", &Damager::NormalHealth);
    type.State("dead", &Damager::dead);
    type.State("DeadInvoked", &Damager::DeadInvoked);
    type.Rpc<&Damager::ApplyDamageOwner>("ApplyDamageOwner");
    type.Rpc<&Damager::SyncHealth>("SyncHealth");
    type.Rpc<&Damager::SetActivate>("SetActivate");
}

const TypeInfo& Damager::thisType() const {
    return TypeRegistry::Of<Damager>();
}

bool Damager::IsOwner() const {
    return ViewIsMine(View.Get());
}

// Without a view NetworkHas stays false and damage is handled locally. The starting health is
// saved before the first subscription attempt, as RefreshState restores it.
void Damager::OnStart() {
    if (!View) return;
    NetworkHas = true;
    if (ReSpawneable) {
        NormalHealth = Health;
        WaitGamemode();
    }
}

// Tries again every 0.1 s until the subscription succeeds; subscribed_ then tells OnDestroy to
// undo it.
void Damager::WaitGamemode() {
    subscribed_ = PlayerServices::SubscribeNewRound(*this);
    if (!subscribed_) CallAfter(0.1f, &Damager::WaitGamemode);
}

void Damager::ApplyDamage(float dmg) {
    AttackerInfo info = AttackerInfo::GenerateWorld(dmg);
    RouteDamage(info);
}

void Damager::ApplyDamage(AttackerInfo info) {
    RouteDamage(info);
}

// A copy that is not the owner only forwards the hit and leaves its own Health alone until
// SyncHealth arrives, so no hit is subtracted twice. The owner subtracts first and then sends the
// new total.
void Damager::RouteDamage(AttackerInfo& info) {
    if (!NetworkHas) {
        SyncDamage(info);
        return;
    }
    if (!IsOwner()) {
        SendRpc<&Damager::ApplyDamageOwner>(View.Get(), thisType(), *this, RpcTarget::Owner, info);
        return;
    }
    SyncDamage(info);
    SendRpc<&Damager::SyncHealth>(View.Get(), thisType(), *this, RpcTarget::OtherBuffered, Health);
}

void Damager::ApplyDamageOwner(AttackerInfo info) {
    SyncDamage(info);
    if (NetworkHas)
        SendRpc<&Damager::SyncHealth>(View.Get(), thisType(), *this, RpcTarget::OtherBuffered, Health);
}

// Sets the value without a death test, so a copy that receives zero does not run Die itself.
void Damager::SyncHealth(float newHealth) {
    Health = newHealth;
}

// With Health 50 a hit of 60 leaves -10 and starts Die; a further hit of 10 leaves -20, but the
// dead flag stops a second death. Hits of zero or less are not added to LastAttackers.
void Damager::SyncDamage(AttackerInfo& info) {
    Health -= info.DMG;
    if (info.DMG > 0) LastAttackers.push_back(info);
    Log::Info("Damager DMG {} {}", info.DMG, Health);
    if (Health <= 0 && IsOwner() && !dead) {
        dead = true;
        Die();
    }
}

// Listeners run first, while the object is still in place.
void Damager::Die() {
    InvokeOnDie();
    DestroyOrNot();
}

void Damager::InvokeOnDie() {
    if (OnDie.HasListeners()) OnDie.Raise();
}

void Damager::DestroyOrNot() {
    if (SpawnOnDestroy) {
        const Vector3 at = GetTransform().Position();
        for (const std::string& name : SpawnObjects)
            VantrelNetwork::Instantiate(name, at, Quaternion::Identity());
    }
    if (!ReSpawneable) {
        // Set before the destruction so that OnDestroy does not raise OnDie a second time.
        DeadInvoked = true;
        SceneObject* target = DestroyObject ? DestroyObject.Get() : &Owner();
        if (VantrelNetwork::InRoom() && View)
            VantrelNetwork::Destroy(target);
        else
            Runtime::Get().Destroy(*target);
    } else {
        // The object is only switched off. The call is buffered, so players who join later get it
        // too.
        SendRpc<&Damager::SetActivate>(View.Get(), thisType(), *this, RpcTarget::AllBuffered, false);
    }
}

void Damager::SetActivate(bool b) {
    if (DestroyObject) DestroyObject->SetActive(b);
}

void Damager::RefreshState() {
    if (!IsOwner()) return;
    // With the flag left set, the restored object could not die again.
    dead = false;
    Health = NormalHealth;
    SendRpc<&Damager::SetActivate>(View.Get(), thisType(), *this, RpcTarget::AllBuffered, true);
    // The others kept the value at or below zero; without it a restored object dies at its first hit
    // once the master has left.
    SendRpc<&Damager::SyncHealth>(View.Get(), thisType(), *this, RpcTarget::OtherBuffered, Health);
}

// For an object that cannot respawn, the owner drops its buffered calls and raises OnDie if the
// object vanished without going through DestroyOrNot.
void Damager::OnDestroy() {
    if (NetworkHas && IsOwner() && !ReSpawneable) {
        if (VantrelNetwork::InRoom() && View) VantrelNetwork::RemoveRPCs(*View);
        if (!DeadInvoked) {
            OnDie.Raise();
            DeadInvoked = true;
        }
    }
    if (ReSpawneable && subscribed_) PlayerServices::UnsubscribeNewRound(*this);
}

// Dead bodies ------------------------------------------------------------------------------------

void DeadBodyHealth::Describe(Type<DeadBodyHealth>& type) {
    type.Base<Damager>();
    type.Field("FireObject", &DeadBodyHealth::FireObject);
    type.Field("FireTime", &DeadBodyHealth::FireTime);
    type.State("PlayerFire_Active", &DeadBodyHealth::PlayerFire_Active);
    type.Rpc<&DeadBodyHealth::SyncFireActive>("SyncFireActive");
}

const TypeInfo& DeadBodyHealth::thisType() const {
    return TypeRegistry::Of<DeadBodyHealth>();
}

void DeadBodyHealth::OnAwake() {
    for (const Ref<SceneObject>& fire : FireObject)
        if (fire && fire->ActiveSelf()) fire->SetActive(false);
}

// Health is untouched here; only a flamethrower hit has an effect, and only on the owner, which
// then lights the fire on all copies.
void DeadBodyHealth::SyncDamage(AttackerInfo& info) {
    if (IsOwner() && info.Flamethrower) SyncFireState(true);
}

void DeadBodyHealth::SyncFireState(bool b) {
    SyncFireActive(b);
    SendRpc<&DeadBodyHealth::SyncFireActive>(View.Get(), thisType(), *this, RpcTarget::Other, b);
}

// Runs on each copy to show the flames, but the owner alone schedules the removal, so it is
// requested from one place.
void DeadBodyHealth::SyncFireActive(bool a) {
    PlayerFire_Active = a;
    for (const Ref<SceneObject>& fire : FireObject)
        if (fire) fire->SetActive(a);
    if (IsOwner()) CallAfter(FireTime, &DeadBodyHealth::Delete);
}

void DeadBodyHealth::Delete() {
    if (VantrelNetwork::InRoom() && View)
        VantrelNetwork::Destroy(View.Get());
    else
        Runtime::Get().Destroy(DestroyObject ? *DestroyObject : Owner());
}

// Small relatives -----------------------------------------------------------------------------------

void ToDamager::Describe(Type<ToDamager>& type) {
    type.Field("MainDamager", &ToDamager::MainDamager).Required();
}

// A Damager on the collider's own object wins over a ToDamager link. Callers must expect null when
// the object has neither.
Damager* ToDamager::Resolve(const Collider& collider) {
    if (auto* own = collider.Owner().GetComponent<Damager>()) return own;
    if (auto* to = collider.Owner().GetComponent<ToDamager>()) return to->MainDamager.Get();
    return nullptr;
}

void DeathTrigger::Describe(Type<DeathTrigger>&) {}

void DeathTrigger::OnTriggerEnter(Collider& other) {
    // Going through ApplyDamage keeps the owner routing intact. Health above 1000 survives the
    // touch.
    if (auto* damager = other.Owner().GetComponent<Damager>()) damager->ApplyDamage(1000.0f);
}

void DestroyAfter::Describe(Type<DestroyAfter>& type) {
    type.Field("ByNetwork", &DestroyAfter::ByNetwork);
    type.Field("Time", &DestroyAfter::Time);
    type.Field("DestroyInNewRound", &DestroyAfter::DestroyInNewRound);
    type.Field("View", &DestroyAfter::View);
}

void DestroyAfter::OnStart() {
    // In a room, copies of a networked object that are not the owner's set no timer and do not
    // subscribe; the owner's Delete removes the object for them.
    if (ByNetwork && VantrelNetwork::InRoom() && !(View && View->IsMine())) return;
    CallAfter(Delay(), &DestroyAfter::Delete);
    if (DestroyInNewRound) subscribed_ = PlayerServices::SubscribeNewRound(*this);
}

void DestroyAfter::Delete() {
    if (ByNetwork && VantrelNetwork::InRoom() && View) {
        // Buffered calls go first, while the view still exists.
        VantrelNetwork::RemoveRPCs(*View);
        VantrelNetwork::Destroy(View.Get());
    } else {
        Runtime::Get().Destroy(Owner());
    }
}

void DestroyAfter::DestroyNaw() {
    Delete();
}

void DestroyAfter::OnDestroy() {
    if (subscribed_) PlayerServices::UnsubscribeNewRound(*this);
}

void DestroyRagdollAfter::Describe(Type<DestroyRagdollAfter>& type) {
    type.Base<DestroyAfter>();
}

// Takes the wait from the player services.
float DestroyRagdollAfter::Delay() const {
    return PlayerServices::RagdollDestroyTime();
}

}  // namespace vantrel
