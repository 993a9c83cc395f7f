/*
 * Registers a weapon model's part references as described fields and switches the muzzle object
 * off at creation; a model without a muzzle is accepted.
 */
#include "game/weapons/AboutWeapon.h"

#include "engine/render/Effects.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {

void AboutWeapon::Describe(Type<AboutWeapon>& type) {
    type.Field("Shell", &AboutWeapon::Shell);
    type.Field("MuzzleParticle", &AboutWeapon::MuzzleParticle);
    type.Field("Muzzle", &AboutWeapon::Muzzle);
    type.Field("WeaponRenderer", &AboutWeapon::WeaponRenderer);
}

void AboutWeapon::OnAwake() {
    if (SceneObject* muzzle = Muzzle.Get()) muzzle->SetActive(false);
}

}  // namespace vantrel
