/*
 * Relays the owner's held trigger as single shots, at most one per RepeatFire, and lets Fire play
 * each on every copy. The owner's copy sweeps a capsule, deals the damage and spends the round;
 * the other copies only show the effect. No stop is relayed, so those copies end their flames by a
 * timer. Rounds sit in the inventory and the reload flag on the controller, both reached through
 * the base class once BeforeStart has found that controller.
 */
#include "game/weapons/WeaponFlamethrower.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Effects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/weapons/AboutWeapon.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

void WeaponFlamethrower::Describe(Type<WeaponFlamethrower>& type) {
    type.Base<WeaponGunBase>();
    type.Field("Damage", &WeaponFlamethrower::Damage);
    type.Field("WeaponDistance", &WeaponFlamethrower::WeaponDistance);
    type.Field("ReloadingTime", &WeaponFlamethrower::ReloadingTime);
    type.Field("Mask", &WeaponFlamethrower::Mask);
    type.Field("muzzleFlash", &WeaponFlamethrower::muzzleFlash);
    type.Field("FireClip", &WeaponFlamethrower::FireClip);
    type.Field("ReloadClip", &WeaponFlamethrower::ReloadClip);
    type.State("LastDoFire", &WeaponFlamethrower::LastDoFire);
}

// First person uses the weapon's own emitter, any other view the one on the third-person model.
// Null when that emitter is missing, so callers test it.
ParticleSystem* WeaponFlamethrower::MuzzleFlash() const {
    if (body::CurrentPerson(PersonController) == body::FirstPerson) return muzzleFlash.Get();
    AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr;
    return parts ? parts->MuzzleParticle.Get() : nullptr;
}

void WeaponFlamethrower::OnStart() {
    BeforeStart();
    hasMuzzle = MuzzleFlash() != nullptr;
    // Needs the controller that BeforeStart found. Three magazines of 100 give a reserve limit of
    // 300; the product must fit in 16 bits.
    SetMaxAllAmmoInventory(static_cast<int16_t>(MaxAllMagazines * MaxAmmoIn));
}

// Stops both emitters instead of asking MuzzleFlash, because the view may have changed since the
// flame started and the other copies play both.
void WeaponFlamethrower::StopFlames() {
    if (AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr)
        if (ParticleSystem* flame = parts->MuzzleParticle.Get()) flame->Stop();
    if (ParticleSystem* flame = muzzleFlash.Get()) flame->Stop();
}

void WeaponFlamethrower::OnUpdate() {
    if (!Weapon || Weapon->WeaponChangeInProgress) return;
    const float now = Time::Now();
    const bool menu = InGameMenu();
    if (menu && FireKey() && lastFire < now && ViewAllowsFire() && AmmoIN() > 0) {
        lastFire = now + RepeatFire;
        // LastDoFire marks a burst already under way, so the looping sound starts with the first
        // shot and later shots do not restart it.
        if (!LastDoFire)
            if (AudioSource* source = Source.Get()) {
                source->SetClip(FireClip.Get());
                source->SetLoop(true);
                source->Play();
            }
        LastDoFire = true;
        FireStart(true);
    } else if (menu && !FireKey() && LastDoFire) {
        if (Animator* a = animatorFirstPerson.Get()) a->SetBool("Fire", false);
        LastDoFire = false;
        if (AudioSource* source = Source.Get(); source && source->IsPlaying()) {
            source->SetLoop(false);
            source->Stop();
        }
        StopFlames();
    }
    if (menu && ReloadKeyDown() && !ReloadingInProgress() && AmmoAll() != 0 && AmmoIN() != MaxAmmoIn) {
        SetReloadingInProgress(true);
        ReloadingStart();
    }
    if (hasAnimation) WeaponGunBase::Animate();
}

void WeaponFlamethrower::Fire(bool fireActive) {
    if (!fireActive) return;
    if (Animator* a = animatorFirstPerson.Get()) a->SetBool("Fire", true);
    if (!isMine()) {
        if (AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr)
            if (ParticleSystem* flame = parts->MuzzleParticle.Get()) flame->Play();
        if (ParticleSystem* flame = muzzleFlash.Get()) flame->Play();
        // Each relayed shot pushes the stop back: the flame burns on while shots arrive less than
        // 1.5 seconds apart and ends 1.5 seconds after the last.
        CancelCall(&WeaponFlamethrower::StopFire);
        CallAfter(1.5f, &WeaponFlamethrower::StopFire);
        return;
    }
    if (ParticleSystem* flame = MuzzleFlash()) flame->Play();
    if (Transform* ray = Weapon ? Weapon->RayPosition.Get() : nullptr) {
        const Vector3 start = ray->Position();
        const Vector3 forward = ray->Forward();
        // The capsule already spans WeaponDistance and is then swept the same length again: with
        // 100 it starts over 0 to 100 and ends over 100 to 200.
        const auto hits = PhysicsModule::Get().CapsuleCastAll(start, start + forward * WeaponDistance, 1,
                                                              forward, WeaponDistance, Mask);
        for (const PhysicsHit& hit : hits) {
            InvokeOnHitedSomeone(hit);
            if (Component* damager = body::DamagerOf(hit.collider)) {
                body::ApplyDamage(damager,
                                  body::FromMyPlayer(Damage, Weapon->CurrentWeapon.Weapon.Name, true));
                body::ShowHit(CrosshairController);
            }
        }
    }
    SetAmmoIN(static_cast<int16_t>(AmmoIN() - 1));
}

void WeaponFlamethrower::StopFire() {
    if (Animator* a = animatorFirstPerson.Get()) a->SetBool("Fire", false);
    StopFlames();
}

void WeaponFlamethrower::Reload() {
    if (Animator* a = animatorFirstPerson.Get()) a->SetTrigger("Reload");
    if (Animator* a = animatorThirdPerson.Get()) a->SetTrigger("Reload");
    if (AudioSource* source = Source.Get()) source->PlayOneShot(ReloadClip.Get());
    if (!isMine()) return;
    // Loaded rounds are pooled with the reserve first. With MaxAmmoIn 100, 30 loaded and 50 in
    // reserve become 80 and 0; 30 and 200 become 100 and 130.
    const int16_t total = static_cast<int16_t>(AmmoAll() + AmmoIN());
    if (total < MaxAmmoIn) {
        SetAmmoIN(total);
        SetAmmoAll(0);
    } else {
        SetAmmoIN(MaxAmmoIn);
        SetAmmoAll(static_cast<int16_t>(total - MaxAmmoIn));
    }
    // The counts have changed by now; the flag stays up for ReloadingTime and holds off another
    // reload and a slot change.
    CallAfter(ReloadingTime, &WeaponFlamethrower::DisableReloading);
}

void WeaponFlamethrower::DisableReloading() {
    SetReloadingInProgress(false);
}

bool WeaponFlamethrower::InvokeByName(const std::string&, float) {
    return false;
}

}  // namespace vantrel
