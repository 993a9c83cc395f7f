/*
 * Fires a shell as a fan of rays and reloads either in one go or shell by shell. Fire plays the
 * shot on each copy of the body, but casting pellets, dealing damage and spending the shell happen
 * only on the copy that is mine. A shell-by-shell reload is a chain of timed calls on the owner:
 * ReloadingReadyToAmmo and EndReloadOneAmmo alternate until the magazine is full or the reserve is
 * empty, then PlayEndReloading is thrown to all copies by name. The reloading state is cleared
 * only at the end of either path.
 */
#include "game/weapons/WeaponShotgun.h"

#include "base/Random.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/weapons/AboutWeapon.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponImpacts.h"
#include "game/weapons/WeaponMotion.h"

namespace vantrel {

void WeaponShotgun::Describe(Type<WeaponShotgun>& type) {
    type.Base<WeaponGunBase>();
    type.Field("ReloadType", &WeaponShotgun::ReloadType);
    type.Field("ReloadingTime", &WeaponShotgun::ReloadingTime);
    type.Field("WeaponDistance", &WeaponShotgun::WeaponDistance);
    type.Field("Mask", &WeaponShotgun::Mask);
    type.Field("muzzleFlash", &WeaponShotgun::muzzleFlash);
    type.Field("Empty", &WeaponShotgun::Empty);
    type.Field("ReloadOneTimeClip", &WeaponShotgun::ReloadOneTimeClip);
    type.Field("ReloadStartClip", &WeaponShotgun::ReloadStartClip);
    type.Field("ReloadEndClip", &WeaponShotgun::ReloadEndClip);
    type.Field("FireClip", &WeaponShotgun::FireClip);
    type.Field("Impacts", &WeaponShotgun::Impacts);
    type.Field("DamagerParticleList", &WeaponShotgun::DamagerParticleList);
    type.Field("DamagerDefaultParticle", &WeaponShotgun::DamagerDefaultParticle);
    type.Field("Damage", &WeaponShotgun::Damage);
    type.Field("RandomAddative", &WeaponShotgun::RandomAddative);
    type.Field("Recoil", &WeaponShotgun::Recoil);
    type.Field("AnimationReloadingStart", &WeaponShotgun::AnimationReloadingStart);
    type.Field("AnimationReloadingAmmo", &WeaponShotgun::AnimationReloadingAmmo);
    type.Field("AnimationReloadingEnded", &WeaponShotgun::AnimationReloadingEnded);
    type.State("hasMuzzle", &WeaponShotgun::hasMuzzle);
}

// Outside first person the flash belongs to the held weapon's parts, and it is null when there is
// no weapon or no parts.
SceneObject* WeaponShotgun::MuzzleFlash() const {
    if (body::CurrentPerson(PersonController) == body::FirstPerson) return muzzleFlash.Get();
    AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr;
    return parts ? parts->Muzzle.Get() : nullptr;
}

// A missing clip counts as half a second, so the reload chain still advances without animations: a
// missing start clip leaves a wait of 0.4 s once the caller takes off its 0.1 s.
float WeaponShotgun::ClipLength(const Ref<AnimationClip>& clip) const {
    return clip ? clip->Length() : 0.5f;
}

void WeaponShotgun::OnStart() {
    BeforeStart();
    hasMuzzle = MuzzleFlash() != nullptr;
    HashImpacts(Impacts);
    SetMaxAllAmmoInventory(static_cast<int16_t>(MaxAllMagazines * MaxAmmoIn));
}

void WeaponShotgun::Fire(bool FireState) {
    Animator* first = animatorFirstPerson.Get();
    if (!FireState) {
        if (first) first->SetBool("Fire", false);
        return;
    }
    if (AmmoIN() <= 0) {
        if (AudioSource* source = Source.Get()) source->PlayOneShot(Empty.Get());
        if (first) first->SetBool("Fire", false);
        return;
    }
    if (AudioSource* source = Source.Get(); source && !FireClip.empty())
        source->PlayOneShot(
            FireClip[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(FireClip.size())))]
                .Get());
    if (first) first->SetBool("Fire", true);
    if (Animator* third = animatorThirdPerson.Get()) third->SetTrigger("Fire");
    if (::vantrel::WeaponRecoil* recoil = WeaponRecoil.Get()) recoil->AddRecoil(Recoil);
    // The hide is scheduled ahead of the owner check, so it covers both branches that light the
    // flash below. Cancelling first gives each shot its full 0.2 s.
    if (hasMuzzle) {
        CancelCall(&WeaponShotgun::DisableMuzzle);
        CallAfter(0.2f, &WeaponShotgun::DisableMuzzle);
    }
    // Other copies light the first-person flash and the weapon model's flash together and stop
    // here, so pellets are cast and damage is dealt once per shot.
    if (!isMine()) {
        if (hasMuzzle) {
            if (SceneObject* flash = muzzleFlash.Get()) flash->SetActive(true);
            if (AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr)
                if (SceneObject* muzzle = parts->Muzzle.Get()) muzzle->SetActive(true);
        }
        return;
    }
    if (hasMuzzle)
        if (SceneObject* flash = MuzzleFlash()) flash->SetActive(true);
    if (Transform* ray = Weapon ? Weapon->RayPosition.Get() : nullptr) {
        // Each pellet draws its own spread and is judged alone, so one target can be damaged
        // several times by a single shell: at 30 per pellet, eight hits add up to 240.
        for (int i = 0; i < Pellets; ++i) {
            const Vector3 random{Random::Range(-RandomAddative.x, RandomAddative.x),
                                 Random::Range(-RandomAddative.y, RandomAddative.y),
                                 Random::Range(-RandomAddative.z, RandomAddative.z)};
            const Vector3 direction = ray->Forward() + ray->InverseTransformDirection(random);
            auto hit = PhysicsModule::Get().Raycast(ray->Position(), direction, WeaponDistance, Mask);
            // A pellet that hits nothing ends here without holding back the rest.
            if (!hit) continue;
            InvokeOnHitedSomeone(*hit);
            Component* damager = body::DamagerOf(hit->collider);
            if (!damager) {
                SpawnTagImpact(Impacts, *hit);
                continue;
            }
            body::ApplyDamage(damager, body::FromMyPlayer(Damage, Weapon->CurrentWeapon.Weapon.Name, false));
            body::ShowHit(CrosshairController);
            SpawnDamagerImpact(DamagerParticleList, DamagerDefaultParticle, damager, *hit);
        }
    }
    // One shell pays for all the pellets, whether or not any of them hit.
    SetAmmoIN(static_cast<int16_t>(AmmoIN() - 1));
}

void WeaponShotgun::DisableMuzzle() {
    if (SceneObject* flash = muzzleFlash.Get()) flash->SetActive(false);
    if (AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr)
        if (SceneObject* muzzle = parts->Muzzle.Get()) muzzle->SetActive(false);
}

void WeaponShotgun::DisableReloading() {
    SetReloadingInProgress(false);
}

void WeaponShotgun::Reload() {
    Animator* first = animatorFirstPerson.Get();
    Animator* third = animatorThirdPerson.Get();
    AudioSource* source = Source.Get();
    if (first) first->SetTrigger("Reload");
    if (third) third->SetTrigger("Reload");
    if (ReloadType == ShotgunReloadType::Normal) {
        if (source) source->PlayOneShot(ReloadOneTimeClip.Get());
        if (isMine()) {
            const int16_t reserve = AmmoAll(), magazine = AmmoIN();
            // What is left in the magazine counts towards the new fill. With room for 8, a
            // magazine of 3 and a reserve of 2 become 5 and 0, while a reserve of 20 gives 8 and
            // 15.
            if (reserve + magazine < MaxAmmoIn) {
                SetAmmoIN(static_cast<int16_t>(reserve + magazine));
                SetAmmoAll(0);
            } else {
                SetAmmoIN(MaxAmmoIn);
                SetAmmoAll(static_cast<int16_t>(reserve + magazine - MaxAmmoIn));
            }
            // The reloading state ends 0.1 s ahead of the full time, so 2 s of reloading blocks
            // for 1.9 s.
            CallAfter(ReloadingTime - 0.1f, &WeaponShotgun::DisableReloading);
        }
    } else {
        if (source) source->PlayOneShot(ReloadStartClip.Get());
        // Only the owner starts the chain; the other copies follow through the animation triggers
        // and the method name it throws to them.
        if (isMine())
            CallAfter(ClipLength(AnimationReloadingStart) - 0.1f, &WeaponShotgun::ReloadingReadyToAmmo);
    }
    // In a shell-by-shell reload this runs before the first shell is moved, so the chain starts
    // from a full reserve and draws on it.
    if (Weapon && Weapon->UnlimitedAmmo) SetAmmoAll(MaxAllAmmoInventory());
}

void WeaponShotgun::ReloadingReadyToAmmo() {
    if (!Weapon) return;
    // Tested again before each shell. With room for 8, a magazine of 6 and a reserve of 1 load one
    // shell, reach 7 and 0, and go on to the ending.
    if (AmmoAll() != 0 && AmmoIN() != MaxAmmoIn) {
        Weapon->ThrowToAllFirstPersonAnimationTrigger("ReloadOneAmmo");
        CallAfter(ClipLength(AnimationReloadingAmmo), &WeaponShotgun::EndReloadOneAmmo);
    } else {
        // The name has to match the one InvokeByName accepts, or the ending would not play and the
        // reloading state would stay set.
        Weapon->ThrowToAllMethodToInvoke("PlayEndReloading", 0);
    }
}

// A shell is counted only after its animation has run. Both counts have to change before the next
// call, which reads them to decide whether to go on.
void WeaponShotgun::EndReloadOneAmmo() {
    SetAmmoIN(static_cast<int16_t>(AmmoIN() + 1));
    SetAmmoAll(static_cast<int16_t>(AmmoAll() - 1));
    ReloadingReadyToAmmo();
}

void WeaponShotgun::PlayEndReloading() {
    // Triggers still waiting on the third-person animator are dropped, so that a finished reload
    // does not start its animation again.
    if (Animator* third = animatorThirdPerson.Get()) {
        third->ResetTrigger("Reload");
        third->ResetTrigger("ReloadOneAmmo");
    }
    if (Animator* first = animatorFirstPerson.Get()) first->SetTrigger("ReloadEnded");
    if (AudioSource* source = Source.Get()) source->PlayOneShot(ReloadEndClip.Get());
    // Each copy plays the ending, but the owner alone clears the state that the whole chain has
    // kept set.
    if (isMine()) CallAfter(ClipLength(AnimationReloadingEnded) - 0.1f, &WeaponShotgun::DisableReloading);
}

// The true result tells the caller that the name was taken; the call itself comes after the given
// delay.
bool WeaponShotgun::InvokeByName(const std::string& name, float delay) {
    if (name != "PlayEndReloading") return false;
    CallAfter(delay, &WeaponShotgun::PlayEndReloading);
    return true;
}

}  // namespace vantrel
