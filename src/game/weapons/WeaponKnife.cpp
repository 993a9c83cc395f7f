/*
 * Carries a melee strike from the key press to its effects. Fire plays the swing on the copy that
 * runs it, but only the owner's copy schedules Attack, which sweeps a sphere, applies damage,
 * calls the AfterHit hook and has the surface's sound played on all copies. Those sound requests
 * go out by name, and StartByName and InvokeByName accept the same names. The single-use knife
 * shares this path and changes only its damage, its need for reload and ammunition, and what
 * follows a hit.
 */
#include "game/weapons/WeaponKnife.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/InventoryBase.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponImpacts.h"

namespace vantrel {

void WeaponKnife::Describe(Type<WeaponKnife>& type) {
    type.Base<WeaponGunBase>();
    type.Field("AttackDelay", &WeaponKnife::AttackDelay);
    type.Field("WeaponDistance", &WeaponKnife::WeaponDistance);
    type.Field("Mask", &WeaponKnife::Mask);
    type.Field("KnifeDamage", &WeaponKnife::KnifeDamage);
    type.Field("ParticleList", &WeaponKnife::ParticleList);
    type.Field("DefaultParticle", &WeaponKnife::DefaultParticle);
}

void WeaponKnife::OnStart() {
    BeforeStart();
    // WeaponOneHitKnife inherits this start, so its limit is set to zero too, although its
    // NeedAmmo answers true.
    SetMaxAllAmmoInventory(0);
}

void WeaponKnife::OnUpdate() {
    if (!Weapon) return;
    // The reload key starts the showcase here instead of a reload. It is read before the
    // weapon-change check, so a change in progress holds back strikes and Animate but not this.
    if (InGameMenu() && ReloadKeyDown() && !Aiming()) ShowcaseStart();
    if (Weapon->WeaponChangeInProgress) return;
    if (InGameMenu() && FireKeyDown() && lastFire < Time::Now()) {
        // With RepeatFire at 0.4, a strike at 10.0 blocks the next until the clock has passed
        // 10.4.
        lastFire = Time::Now() + RepeatFire;
        FireStart(true);
    }
    if (hasAnimation) Animate();
}

void WeaponKnife::Animate() {
    BlendWalk(5);
}

void WeaponKnife::Fire(bool fireActive) {
    if (!fireActive) return;
    if (Animator* a = animatorFirstPerson.Get()) a->SetTrigger("Fire");
    if (Animator* a = animatorThirdPerson.Get()) a->SetTrigger("Fire");
    // The sweep runs AttackDelay seconds after the trigger, so it takes the view as it is then,
    // not as it was at the key press.
    if (isMine()) CallAfter(AttackDelay, &WeaponKnife::Attack);
}

void WeaponKnife::Attack() {
    Transform* ray = Weapon ? Weapon->RayPosition.Get() : nullptr;
    if (!ray) return;
    position = ray->Position();
    forward = ray->Forward();
    // Seen from the third-person camera behind the body, the reach counts from the body: the sweep starts
    // where the view's ray passes it.
    if (body::CurrentPerson(PersonController) == body::ThirdPerson) {
        // The distance from the camera to the body, measured along the view. With the camera 3
        // behind, the start moves 3 forward and the full WeaponDistance of 2 lies ahead of the
        // body; unmoved, the sweep would end 1 short of it. A body level with or behind the start
        // leaves it where it is.
        const float along = Vector3::Dot(Weapon->Owner().GetTransform().Position() - position, forward);
        if (along > 0) position = position + forward * along;
    }
    auto hit = PhysicsModule::Get().SphereCast(position, 0.1f, forward, WeaponDistance, Mask);
    if (!hit) return;
    Component* damager = body::DamagerOf(hit->collider);
    // A hit on something without a damageable ends here, with no effect, sound or hit mark.
    if (!damager) return;
    const std::string weapon = Weapon->CurrentWeapon.Weapon.Name;
    body::ApplyDamage(damager, body::FromMyPlayer(HitDamage(), weapon, false));
    AfterHit(*damager);
    const DamagerParticleType kind = body::ParticleKind(damager);
    for (std::size_t i = 0; i < ParticleList.size(); ++i)
        if (ParticleList[i].ParticleType == kind) {
            SpawnRandom(ParticleList[i].ImpactList, *hit);
            // Damage and AfterHit have run since Weapon was first tested, so it is tested again.
            // The copies receive only the index, so their ParticleList must have the same order as
            // the owner's.
            if (Weapon) Weapon->ThrowToAllCoroutine("PlayParticleSound", static_cast<int32_t>(i));
            body::ShowHit(CrosshairController);
            return;
        }
    SpawnRandom(DefaultParticle.ImpactList, *hit);
    if (Weapon) Weapon->ThrowToAllMethodToInvoke("PlayDefaultParticleSound", 0);
    body::ShowHit(CrosshairController);
}

Routine WeaponKnife::PlayParticleSound(int32_t i) {
    if (i >= 0 && i < static_cast<int32_t>(ParticleList.size()))
        if (AudioSource* source = Source.Get())
            source->PlayOneShot(RandomClip(ParticleList[static_cast<std::size_t>(i)].ClipList));
    // A co_await is what makes this function a coroutine, as its Routine return type needs;
    // nothing is left to do after it.
    co_await EndOfFrame();
}

void WeaponKnife::PlayDefaultParticleSound() {
    if (AudioSource* source = Source.Get()) source->PlayOneShot(RandomClip(DefaultParticle.ClipList));
}

bool WeaponKnife::InvokeByName(const std::string& name, float delay) {
    if (name != "PlayDefaultParticleSound") return false;
    CallAfter(delay, &WeaponKnife::PlayDefaultParticleSound);
    return true;
}

// The index comes from a peer: one outside the list is refused.
bool WeaponKnife::StartByName(const std::string& name, int32_t value) {
    if (name != "PlayParticleSound" || value < 0 || value >= static_cast<int32_t>(ParticleList.size()))
        return false;
    StartRoutine(&WeaponKnife::PlayParticleSound, value);
    return true;
}

// The single-use knife --------------------------------------------------------------------------------

void WeaponOneHitKnife::Describe(Type<WeaponOneHitKnife>& type) {
    type.Base<WeaponKnife>();
    // HitDamage returns this field for the single-use knife, so the inherited KnifeDamage has no
    // part in its hits.
    type.Field("Damage", &WeaponOneHitKnife::Damage);
}

void WeaponOneHitKnife::AfterHit(Component& target) {
    // Hits on other damageables still do damage but leave the knife in the inventory.
    if (!body::IsPlayerHealth(&target) || !Weapon) return;
    if (InventoryBase* inventory = Weapon->Inventory.Get())
        inventory->RemoveItem(Weapon->CurrentWeapon.Weapon.Name, true);
}

}  // namespace vantrel
