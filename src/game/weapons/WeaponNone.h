#pragma once
// Empty hands: held when the inventory has nothing, and doing nothing.
#include "game/weapons/WeaponGunBase.h"

namespace vantrel {

/// The weapon of empty hands: no fire, no ammunition, no blends.
class WeaponNone : public WeaponGunBase {
public:
    static void Describe(Type<WeaponNone>& type);

    bool NeedReload() const override { return false; }
    bool NeedAmmo() const override { return false; }
    void SyncAim(bool) override {}
    void SyncWalkXY(float, float) override {}
    Routine UpdateSyncXY(float TargetX, float TargetY) override;
    void OnAimChanged(bool) override {}
    void Animate() override {}
    void Fire(bool) override {}

private:
    void OnStart() override;
    void OnUpdate() override {}
};

}  // namespace vantrel
