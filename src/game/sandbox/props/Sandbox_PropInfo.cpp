/*
 * Fills and places a panel about the prop at the centre of the local player's view. OnAwake hides
 * the panel and switches the component off unless its sync view belongs to the local player.
 * OnLateUpdate then decides on each run whether there is a prop to describe, writes the labels,
 * and shows or hides the panel as its last step. NewWeapon, called through the weapon controller's
 * event, remembers the gravity gun, whose state can keep the panel hidden.
 */
#include "game/sandbox/props/Sandbox_PropInfo.h"

#include <cstdio>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/Translator.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/PhysicsCaster.h"
#include "game/sandbox/menu/QMenu_Prop.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/tools/WeaponGravity_Gun.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

void Sandbox_PropInfo::Describe(Type<Sandbox_PropInfo>& type) {
    type.Field("All", &Sandbox_PropInfo::All).Required();
    type.Field("Caster", &Sandbox_PropInfo::Caster).Required();
    type.Field("PropInfoTransform", &Sandbox_PropInfo::PropInfoTransform);
    type.Field("PropName", &Sandbox_PropInfo::PropName);
    type.Field("OwnerName", &Sandbox_PropInfo::OwnerName);
    type.Field("ScaleX", &Sandbox_PropInfo::ScaleX);
    type.Field("ScaleY", &Sandbox_PropInfo::ScaleY);
    type.Field("ScaleZ", &Sandbox_PropInfo::ScaleZ);
    type.Field("MassKG", &Sandbox_PropInfo::MassKG);
    type.Field("OwnerTranslator", &Sandbox_PropInfo::OwnerTranslator);
    type.Field("GravityGunName", &Sandbox_PropInfo::GravityGunName);
    type.Field("weaponController", &Sandbox_PropInfo::weaponController);
    type.State("foundProp", &Sandbox_PropInfo::foundProp);
}

std::string Sandbox_PropInfo::OneDecimal(float v) {
    // The longest finite float prints as a sign, 39 digits, a point and one decimal, 43 characters
    // with the terminator, so 48 are enough. 1.26 gives "1.3".
    char text[48];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
    return text;
}

void Sandbox_PropInfo::OnAwake() {
    // Hidden before the component may be switched off below, because a disabled panel does not
    // reach OnLateUpdate to hide itself.
    SetShown(false);
    // Only the local player's own panel runs.
    VantrelSyncView* view = Caster ? Caster->Owner().GetComponentInParent<VantrelSyncView>() : nullptr;
    if (!view || !view->IsMine()) SetEnabled(false);
    if (weaponController.Empty() && Caster)
        weaponController = Caster->Owner().GetComponentInParent<::vantrel::WeaponController>();
    if (::vantrel::WeaponController* weapons = weaponController.Get())
        weapons->OnNewWeaponSpawned.Add(this, &Sandbox_PropInfo::NewWeapon);
}

void Sandbox_PropInfo::NewWeapon(TypeOfWeapon) {
    ::vantrel::WeaponController* weapons = weaponController.Get();
    // The event's argument is ignored: the controller's current weapon decides. Any other weapon
    // returns here and leaves gravityGun as it was, so OnLateUpdate goes on testing the last gun
    // found.
    if (!weapons || weapons->CurrentWeapon.Weapon.Name != GravityGunName) return;
    gravityGun = dynamic_cast<WeaponGravity_Gun*>(weapons->CurrentWeapon.WeaponBase.Get());
    hasGravityGun = static_cast<bool>(gravityGun);
}

void Sandbox_PropInfo::SetShown(bool shown) {
    if (All && All->ActiveSelf() != shown) All->SetActive(shown);
}

void Sandbox_PropInfo::OnLateUpdate() {
    CurrentMenu* menu = CurrentMenu::instance.Get();
    // With no menu instance the player counts as not being in a vehicle.
    const bool inVehicle = menu && !menu->GameMenuMode.empty();
    if (!Caster || !Caster->HitedCenter() || inVehicle) {
        SetShown(false);
        return;
    }
    const PhysicsHit& hit = Caster->HitCenter();
    PropPart* part = hit.collider ? hit.collider->Owner().GetComponent<PropPart>() : nullptr;
    foundProp = part && part->Synchronizer;
    // While the gravity gun holds a prop the panel keeps out of the way.
    if (auto* gun = dynamic_cast<WeaponGravity_Gun*>(gravityGun.Get()))
        foundProp = foundProp && gun->GravityGunState == GravityGun_State::Free;
    // foundProp can be true only if part and its Synchronizer were both set, so they are
    // dereferenced here without another test.
    if (foundProp) {
        PropSynchronizer& prop = *part->Synchronizer;
        if (PropInfoTransform && part->Rigidbody) {
            const Vector3 centre = part->Rigidbody->WorldCenterOfMass();
            // The position is set before the turn, since LookAt takes its direction from where the
            // panel stands.
            PropInfoTransform->SetPosition(centre);
            if (Caster->CameraCenter) PropInfoTransform->LookAt(Caster->CameraCenter->Position());
        }
        const std::string label = OwnerTranslator ? OwnerTranslator->LastText() : std::string();
        if (OwnerName) OwnerName->SetText(label + " " + prop.OwnerName());
        if (PropName) PropName->SetText(prop.MyPropData ? prop.MyPropData->Name : std::string());
        if (ScaleX) ScaleX->SetText(OneDecimal(prop.Scale.x));
        if (ScaleY) ScaleY->SetText(OneDecimal(prop.Scale.y));
        if (ScaleZ) ScaleZ->SetText(OneDecimal(prop.Scale.z));
        if (MassKG) MassKG->SetText(OneDecimal(prop.GetMass()));
    }
    SetShown(foundProp);
}

}  // namespace vantrel
