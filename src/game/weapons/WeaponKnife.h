#pragma once
// Melee weapons: the knife, and the knife that is gone after its first hit on a player.
#include <string>
#include <vector>

#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

/// Strikes with a short sphere cast a moment after the swing.
class WeaponKnife : public WeaponGunBase {
public:
    static void Describe(Type<WeaponKnife>& type);

    float AttackDelay = 0.21f;
    float WeaponDistance = 2;
    uint32_t Mask = 0;
    float KnifeDamage = 50;
    std::vector<SourceList> ParticleList;
    SourceList DefaultParticle;
    Vector3 position{};
    Vector3 forward{};

    bool NeedReload() const override { return false; }
    bool NeedAmmo() const override { return false; }
    void OnAimChanged(bool) override {}
    void Animate() override;
    void Fire(bool fireActive) override;
    void Attack();
    Routine PlayParticleSound(int32_t i);
    void PlayDefaultParticleSound();
    bool InvokeByName(const std::string& name, float delay) override;
    bool StartByName(const std::string& name, int32_t value) override;

protected:
    void OnStart() override;
    void OnUpdate() override;
    virtual float HitDamage() const { return KnifeDamage; }
    /// After damage to `target`: the single-use knife leaves the inventory on a player.
    virtual void AfterHit(Component&) {}
};

/// A knife that leaves the inventory after its first hit on a player.
class WeaponOneHitKnife : public WeaponKnife {
public:
    static void Describe(Type<WeaponOneHitKnife>& type);

    float Damage = 50;

    bool NeedReload() const override { return true; }
    bool NeedAmmo() const override { return true; }

protected:
    float HitDamage() const override { return Damage; }
    void AfterHit(Component& target) override;
};

}  // namespace vantrel
