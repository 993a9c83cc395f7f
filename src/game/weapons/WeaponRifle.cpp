/*
 * Fires the hitscan guns in two halves: each copy of the body that gets Fire plays sound,
 * animation, recoil and muzzle effects, and the copy that is mine then casts the ray, applies
 * damage and spends a round. Shoot hands a damaged target to AfterDamage and asks PushesBodies
 * about force, which is where the hidden-role gun differs, while the sniper rifle replaces
 * OwnerMuzzle. Reload likewise animates on each copy but moves rounds on the owner's alone.
 * OnStart sets hasMuzzle and hasShells, so it has to run before a shot can show those effects.
 */
#include "game/weapons/WeaponRifle.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Effects.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Translator.h"
#include "game/weapons/AboutWeapon.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/SlotInventory.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponImpacts.h"
#include "game/weapons/WeaponMotion.h"

namespace vantrel {

void WeaponRifle::Describe(Type<WeaponRifle>& type) {
    type.Base<WeaponGunBase>();
    type.Field("ReloadingTime", &WeaponRifle::ReloadingTime);
    type.Field("WeaponDistance", &WeaponRifle::WeaponDistance);
    type.Field("Mask", &WeaponRifle::Mask);
    type.Field("muzzleFlash", &WeaponRifle::muzzleFlash);
    type.Field("muzzleShells", &WeaponRifle::muzzleShells);
    type.Field("Empty", &WeaponRifle::Empty);
    type.Field("ReloadClip", &WeaponRifle::ReloadClip);
    type.Field("FireClip", &WeaponRifle::FireClip);
    type.Field("Impacts", &WeaponRifle::Impacts);
    type.Field("DamagerParticleList", &WeaponRifle::DamagerParticleList);
    type.Field("DamagerDefaultParticle", &WeaponRifle::DamagerDefaultParticle);
    type.Field("Damage", &WeaponRifle::Damage);
    type.Field("RandomAddative", &WeaponRifle::RandomAddative);
    type.Field("FireOnHit", &WeaponRifle::FireOnHit);
    type.Field("Recoil", &WeaponRifle::Recoil);
    type.Field("AddCrosshair", &WeaponRifle::AddCrosshair);
    type.State("hasMuzzle", &WeaponRifle::hasMuzzle);
    type.State("hasShells", &WeaponRifle::hasShells);
}

void WeaponRifle::OnStart() {
    BeforeStart();
    hasShells = static_cast<bool>(muzzleShells);
    hasMuzzle = static_cast<bool>(muzzleFlash);
    HashImpacts(Impacts);
    // The reserve limit is counted in rounds, not magazines: 3 magazines of 30 give 90.
    SetMaxAllAmmoInventory(static_cast<int16_t>(MaxAllMagazines * MaxAmmoIn));
}

// The result points into Impacts, so it holds only while that list is unchanged; finded merely
// repeats whether it is non-null.
const TagImpact* WeaponRifle::GetImpact(const PhysicsHit& hit, bool& finded) const {
    const TagImpact* impact = FindTagImpact(Impacts, hit);
    finded = impact != nullptr;
    return impact;
}

void WeaponRifle::RemoteMuzzle() {
    if (hasMuzzle) {
        // A new shot restarts the 0.2 s wait. With shots at 0 and 0.1 s the flash goes out at 0.3
        // s; without the cancel, the first shot's call would hide the second flash at 0.2 s.
        CancelCall(&WeaponRifle::DisableMuzzle);
        CallAfter(0.2f, &WeaponRifle::DisableMuzzle);
        if (SceneObject* flash = muzzleFlash.Get()) flash->SetActive(true);
        if (AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr)
            if (SceneObject* muzzle = parts->Muzzle.Get()) muzzle->SetActive(true);
    }
    if (hasShells) {
        if (ParticleSystem* shells = muzzleShells.Get()) shells->Emit(1);
        if (AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr)
            if (ParticleSystem* shell = parts->Shell.Get()) shell->Emit(1);
    }
}

// By default the owner lights the same first-person and weapon-model effects as the other copies;
// an override can narrow this without touching what the others show.
void WeaponRifle::OwnerMuzzle() {
    RemoteMuzzle();
}

void WeaponRifle::Fire(bool FireState) {
    if (!FireState) {
        if (Animator* a = animatorFirstPerson.Get()) a->SetBool("Fire", false);
        return;
    }
    // An empty magazine clicks and also clears the animator flag, which an automatic gun may still
    // hold from its last round.
    if (AmmoIN() <= 0) {
        if (AudioSource* source = Source.Get()) source->PlayOneShot(Empty.Get());
        if (Animator* a = animatorFirstPerson.Get()) a->SetBool("Fire", false);
        return;
    }
    if (AudioSource* source = Source.Get(); source && !FireClip.empty())
        source->PlayOneShot(
            FireClip[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(FireClip.size())))]
                .Get());
    // A semi-automatic shot is a one-off trigger, while automatic fire holds the flag until
    // Fire(false) or an empty magazine clears it.
    if (Animator* a = animatorFirstPerson.Get()) {
        if (Semi)
            a->SetTrigger("Fire");
        else
            a->SetBool("Fire", true);
    }
    if (Animator* a = animatorThirdPerson.Get()) a->SetTrigger("Fire");
    if (::vantrel::WeaponRecoil* recoil = WeaponRecoil.Get()) recoil->AddRecoil(Recoil);
    body::AddCrosshairSize(CrosshairController, AddCrosshair);
    // Copies that are not mine stop at the effects. If they went on to Shoot, one shot would deal
    // its damage and spend its round once per copy.
    if (!isMine()) return RemoteMuzzle();
    OwnerMuzzle();
    Shoot();
}

void WeaponRifle::Shoot() {
    Transform* ray = Weapon ? Weapon->RayPosition.Get() : nullptr;
    if (ray) {
        // Spread shifts the ray's origin in the holder's own axes and leaves its direction alone,
        // so the rays run parallel: an offset of 0.2 misses the aim point by 0.2 at 5 units and at
        // 100 alike. Aiming keeps the offset at zero.
        Vector3 offset{};
        if (!Aiming())
            offset = {Random::Range(-RandomAddative.x, RandomAddative.x),
                      Random::Range(-RandomAddative.y, RandomAddative.y), 0};
        const Vector3 origin = ray->Position() + ray->Rotation() * offset;
        if (auto hit = PhysicsModule::Get().Raycast(origin, ray->Forward(), WeaponDistance, Mask)) {
            InvokeOnHitedSomeone(*hit);
            if (hit->rigidbody && PushesBodies()) hit->rigidbody->AddForce(ray->Forward() * Damage);
            if (Component* damager = body::DamagerOf(hit->collider)) {
                // Health has to be read before the damage goes in, because AfterDamage compares
                // the shot with what the victim had left.
                const float healthBefore = body::HealthOf(damager);
                body::ApplyDamage(damager,
                                  body::FromMyPlayer(Damage, Weapon->CurrentWeapon.Weapon.Name, FireOnHit));
                AfterDamage(*damager, healthBefore);
                body::ShowHit(CrosshairController);
                SpawnDamagerImpact(DamagerParticleList, DamagerDefaultParticle, damager, *hit);
            } else {
                SpawnTagImpact(Impacts, *hit);
            }
        }
    }
    // The round is spent on a miss too, and when there is no ray position to shoot from.
    SetAmmoIN(static_cast<int16_t>(AmmoIN() - 1));
}

void WeaponRifle::DisableMuzzle() {
    if (SceneObject* flash = muzzleFlash.Get()) flash->SetActive(false);
    if (AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr)
        if (SceneObject* muzzle = parts->Muzzle.Get()) muzzle->SetActive(false);
}

void WeaponRifle::DisableReloading() {
    SetReloadingInProgress(false);
}

void WeaponRifle::Reload() {
    if (Animator* a = animatorFirstPerson.Get()) a->SetTrigger("Reload");
    if (Animator* a = animatorThirdPerson.Get()) a->SetTrigger("Reload");
    if (AudioSource* source = Source.Get()) source->PlayOneShot(ReloadClip.Get());
    // The other copies only show the reload; the counts and the end of the reloading state are the
    // owner's work.
    if (!isMine()) return;
    const int16_t reserve = AmmoAll(), magazine = AmmoIN();
    // The rounds left in the magazine are pooled with the reserve, so none are lost. With room for
    // 30, a magazine of 10 and a reserve of 15 become 25 and 0, while a reserve of 50 gives 30 and
    // 30.
    if (reserve + magazine < MaxAmmoIn) {
        SetAmmoIN(static_cast<int16_t>(reserve + magazine));
        SetAmmoAll(0);
    } else {
        SetAmmoIN(MaxAmmoIn);
        SetAmmoAll(static_cast<int16_t>(reserve + magazine - MaxAmmoIn));
    }
    // The refill has to follow the split above, which would otherwise overwrite the full reserve.
    if (Weapon && Weapon->UnlimitedAmmo) SetAmmoAll(MaxAllAmmoInventory());
    CallAfter(ReloadingTime, &WeaponRifle::DisableReloading);
}

// A false result tells the caller that no method here can be started by name.
bool WeaponRifle::InvokeByName(const std::string&, float) {
    return false;
}

// The hidden-role gun ---------------------------------------------------------------------------------

void WeaponMurderGun::Describe(Type<WeaponMurderGun>& type) {
    type.Base<WeaponRifle>();
    type.Field("YouLostGun", &WeaponMurderGun::YouLostGun);
}

// The kill is judged by the unscaled damage against the victim's health before the hit, which a
// body of this copy's own may already have taken.
void WeaponMurderGun::AfterDamage(Component& victim, float healthBefore) {
    if (!(Damage > healthBefore) || !body::IsPlayerHealth(&victim)) return;
    // Both the victim and the local player have to be on team 0; any other pairing keeps the gun.
    if (body::TeamOfPlayer(&victim) != 0 || body::MyTeam() != 0) return;
    auto* inventory = dynamic_cast<SlotInventory*>(Weapon ? Weapon->Inventory.Get() : nullptr);
    if (!inventory) return;
    const int16_t dropID = inventory->findWeaponID();
    if (dropID == -1) return;
    // The copy is taken while the slot still holds the gun. It is then turned into an undroppable,
    // roundless NoneWeapon entry, which is added after the drop.
    MilitaryItem lost = inventory->_Items[static_cast<std::size_t>(dropID)].Clone();
    lost.NotDropable = true;
    lost.Name = "NoneWeapon";
    lost.MaxAmmo = lost.AmmoHas = lost.AmmoIN = 0;
    lost.Empty = false;
    inventory->DropItem(dropID);
    inventory->AddItem(lost);
    body::ShowSystemMessage(body::TextOf(YouLostGun.Get()));
}

// The sniper rifle ------------------------------------------------------------------------------------

void WeaponSniperRifle::Describe(Type<WeaponSniperRifle>& type) {
    type.Base<WeaponRifle>();
}

// First person uses the effect on the view model, any other view the one on the held weapon's own
// parts; the result is null when no such parts exist.
SceneObject* WeaponSniperRifle::MuzzleFlash() const {
    if (body::CurrentPerson(PersonController) == body::FirstPerson) return muzzleFlash.Get();
    AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr;
    return parts ? parts->Muzzle.Get() : nullptr;
}

ParticleSystem* WeaponSniperRifle::MuzzleShells() const {
    if (body::CurrentPerson(PersonController) == body::FirstPerson) return muzzleShells.Get();
    AboutWeapon* parts = Weapon ? Weapon->CurrentWeapon.WeaponInfo.Get() : nullptr;
    return parts ? parts->Shell.Get() : nullptr;
}

void WeaponSniperRifle::OnStart() {
    // The base start sets both flags from the first-person references alone, so it has to run
    // before they are set again for the view in use.
    WeaponRifle::OnStart();
    hasMuzzle = MuzzleFlash() != nullptr;
    hasShells = MuzzleShells() != nullptr;
}

void WeaponSniperRifle::OwnerMuzzle() {
    if (hasMuzzle) {
        // DisableMuzzle hides the flash of both views, so a change of view within the 0.2 s leaves
        // neither one lit.
        CancelCall(&WeaponRifle::DisableMuzzle);
        CallAfter(0.2f, &WeaponRifle::DisableMuzzle);
        if (SceneObject* flash = MuzzleFlash()) flash->SetActive(true);
    }
    if (hasShells)
        if (ParticleSystem* shells = MuzzleShells()) shells->Emit(1);
}

}  // namespace vantrel
