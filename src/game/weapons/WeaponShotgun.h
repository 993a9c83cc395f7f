#pragma once
// The shotgun: eight pellets per shell, and either a whole reload or one shell at a time.
#include <string>
#include <vector>

#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

class AnimationClip;
class AudioClip;

enum class ShotgunReloadType : int32_t { Normal = 0, ByAmmo = 1 };

/// Eight pellets with a random change of direction; no shells, no crosshair growth, no push.
class WeaponShotgun : public WeaponGunBase {
public:
    static void Describe(Type<WeaponShotgun>& type);

    ShotgunReloadType ReloadType = ShotgunReloadType::Normal;
    float ReloadingTime = 2;
    float WeaponDistance = 100;
    uint32_t Mask = 0;
    Ref<SceneObject> muzzleFlash;
    bool hasMuzzle = false;
    Ref<AudioClip> Empty;
    Ref<AudioClip> ReloadOneTimeClip;
    Ref<AudioClip> ReloadStartClip;
    Ref<AudioClip> ReloadEndClip;
    std::vector<Ref<AudioClip>> FireClip;
    std::vector<TagImpact> Impacts;
    std::vector<SourceList> DamagerParticleList;
    SourceList DamagerDefaultParticle;
    float Damage = 30;
    Vector3 RandomAddative{0.2f, 0.2f, 0.2f};
    float Recoil = 0.03f;
    Ref<AnimationClip> AnimationReloadingStart;
    Ref<AnimationClip> AnimationReloadingAmmo;
    Ref<AnimationClip> AnimationReloadingEnded;

    static constexpr int Pellets = 8;

    SceneObject* MuzzleFlash() const;
    void Fire(bool FireState) override;
    void Reload() override;
    void DisableMuzzle();
    void DisableReloading();
    void ReloadingReadyToAmmo();
    void EndReloadOneAmmo();
    void PlayEndReloading();
    bool InvokeByName(const std::string& name, float delay) override;

private:
    void OnStart() override;
    void OnUpdate() override { BaseUpdate(); }
    float ClipLength(const Ref<AnimationClip>& clip) const;
};

}  // namespace vantrel
