#pragma once
// The hitscan firearms: rifles and pistols, the hidden-role gun that an innocent loses for killing an
// innocent, and the sniper rifle whose owner sees the effects of the view in use.
#include <string>
#include <vector>

#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

class AudioClip;
class ParticleSystem;
class Translator;

/// The ordinary firearm: one ray per shot, spread by moving the origin while not aiming.
class WeaponRifle : public WeaponGunBase {
public:
    static void Describe(Type<WeaponRifle>& type);

    float ReloadingTime = 2;
    float WeaponDistance = 100;
    uint32_t Mask = 0;
    Ref<SceneObject> muzzleFlash;
    bool hasMuzzle = false;
    Ref<ParticleSystem> muzzleShells;
    bool hasShells = false;
    Ref<AudioClip> Empty;
    Ref<AudioClip> ReloadClip;
    std::vector<Ref<AudioClip>> FireClip;
    std::vector<TagImpact> Impacts;
    std::vector<SourceList> DamagerParticleList;
    SourceList DamagerDefaultParticle;
    float Damage = 30;
    /// Largest random offset of the ray origin, sideways and upward, while not aiming.
    Vector2 RandomAddative{0.2f, 0.2f};
    bool FireOnHit = false;
    float Recoil = 0.01f;
    float AddCrosshair = 0.1f;

    void Fire(bool FireState) override;
    void Reload() override;
    /// The first entry of Impacts for the hit collider's tag, or none.
    const TagImpact* GetImpact(const PhysicsHit& hit, bool& finded) const;
    void DisableMuzzle();
    void DisableReloading();
    bool InvokeByName(const std::string& name, float delay) override;

protected:
    void OnStart() override;
    void OnUpdate() override { BaseUpdate(); }
    /// Shows the muzzle and shell effects of a shot on the owner's copy.
    virtual void OwnerMuzzle();
    void RemoteMuzzle();
    /// Called after damage was applied to a damageable that had `healthBefore`, before the hit marker.
    virtual void AfterDamage(Component&, float) {}
    /// A shot pushes the rigid body it hits.
    virtual bool PushesBodies() const { return true; }
    void Shoot();
};

/// The hidden-role modes' gun: an innocent who kills an innocent with it loses it.
class WeaponMurderGun : public WeaponRifle {
public:
    static void Describe(Type<WeaponMurderGun>& type);

    Ref<Translator> YouLostGun;

protected:
    void AfterDamage(Component& target, float healthBefore) override;
    /// The hidden-role gun leaves loose props where they are.
    bool PushesBodies() const override { return false; }
};

/// A rifle whose owner sees the muzzle and shells of the view in use.
class WeaponSniperRifle : public WeaponRifle {
public:
    static void Describe(Type<WeaponSniperRifle>& type);

    SceneObject* MuzzleFlash() const;
    ParticleSystem* MuzzleShells() const;

protected:
    void OnStart() override;
    void OwnerMuzzle() override;
};

}  // namespace vantrel
