#pragma once
// The hand grenade and the thrown grenade that explodes after its fuse.
#include <string>

#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

class Transform;
class VantrelSyncView;

/// Throws a networked grenade; the slot's reserve is the number of grenades left.
class WeaponGrenade : public WeaponGunBase {
public:
    static void Describe(Type<WeaponGrenade>& type);

    /// Template of the thrown grenade.
    std::string ReadyGreande;
    float SpawnDelay = 0.21f;
    Ref<Transform> SpawnPoint;

    Transform* spawnPoint() const;
    void OnAimChanged(bool) override {}
    void Animate() override { BlendWalk(5); }
    void Fire(bool fireActive) override;
    void SpawnGrenade();

private:
    void OnStart() override;
    void OnUpdate() override;
    bool removeAsked_ = false;
};

/// A thrown grenade; only the thrower's copy explodes it.
class GrenadeEXPBase : public Component {
public:
    static void Describe(Type<GrenadeEXPBase>& type);

    std::string ExplosionTemplate;
    float DMGArround = 0;
    float Radius = 10;
    float TimeToExplosion = 2;
    bool ExplosionOnAwake = false;
    /// The weapon name written into the damage records.
    std::string GrenadeName;
    Ref<Transform> tr;
    Ref<SceneObject> go;
    Ref<VantrelSyncView> VView;
    VantrelSyncView* View() const;

    void DoExplosion();
    void DestroyMe();

private:
    void OnStart() override;
    bool IsMine() const;
};

}  // namespace vantrel
