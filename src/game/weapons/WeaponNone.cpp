/*
 * Empty hands run the common gun start, set their reserve limit to zero, and end the blend routine
 * after one frame.
 */
#include "game/weapons/WeaponNone.h"

namespace vantrel {

void WeaponNone::Describe(Type<WeaponNone>& type) {
    type.Base<WeaponGunBase>();
}

void WeaponNone::OnStart() {
    BeforeStart();
    SetMaxAllAmmoInventory(0);
}

Routine WeaponNone::UpdateSyncXY(float, float) {
    co_await NextFrame();
}

}  // namespace vantrel
