#pragma once
// The flamethrower: burns everything in a long capsule ahead while the trigger is held.
#include <string>

#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

class AudioClip;
class ParticleSystem;

/// Sweeps a capsule per shot and sets what it hits alight.
class WeaponFlamethrower : public WeaponGunBase {
public:
    static void Describe(Type<WeaponFlamethrower>& type);

    float Damage = 30;
    /// The flame reaches twice this far.
    float WeaponDistance = 100;
    float ReloadingTime = 2;
    uint32_t Mask = 0;
    Ref<ParticleSystem> muzzleFlash;
    bool hasMuzzle = false;
    Ref<AudioClip> FireClip;
    Ref<AudioClip> ReloadClip;
    bool LastDoFire = false;

    ParticleSystem* MuzzleFlash() const;
    void Fire(bool fireActive) override;
    void Reload() override;
    void StopFire();
    void DisableReloading();
    bool InvokeByName(const std::string& name, float delay) override;

private:
    void OnStart() override;
    void OnUpdate() override;
    void StopFlames();
};

}  // namespace vantrel
