/*
 * Carries a prop in front of the camera by way of SyncPoint, a transform hung under the camera
 * centre. Fire catches or lets go; while the state is Locked, OnUpdate lets the keys and the
 * rotation pad move SyncPoint, and OnLateUpdate then puts the prop's pivot where SyncPoint stands.
 * CathedPropData holds the record of the prop, and GravityGunState has to change together with it.
 * Only the owner's copy does the steering.
 */
#include "game/sandbox/tools/WeaponGravity_Gun.h"

#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/Mobile.h"
#include "game/player/PhysicsCaster.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/props/Sandbox_Message.h"
#include "game/sandbox/tools/InventorySandbox.h"
#include "game/sandbox/tools/WeaponGravity_Gun_RotationPad.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/WeaponController.h"
#include "game/world/VehicleControllerBase.h"

namespace vantrel {

namespace {
/// Every part of a prop kinematic or not.
void SetKinematic(PropSynchronizer* prop, bool kinematic) {
    // Callers pass the synchronizer of a weld's end unchecked, and that may be null.
    if (!prop) return;
    for (const Ref<PropPart>& part : prop->PropParts)
        if (part && part->Rigidbody) part->Rigidbody->SetKinematic(kinematic);
}
}  // namespace

// ---- the held prop ---------------------------------------------------------------------------------

bool CathedPropData::Catch(PropPart* part) {
    PropSynchronizer* prop = part ? part->Synchronizer.Get() : nullptr;
    if (!prop) return false;
    // The vehicle test comes before TakeProp, so a refused vehicle has not been announced or
    // altered. A vehicle prop without a VehicleControllerBase passes.
    if (prop->PropType == PropType::Vehicle && prop->vehicleController) {
        auto* vehicle = prop->vehicleController->GetComponent<VehicleControllerBase>();
        if (vehicle && vehicle->State != VehicleState::Free) return false;
    }
    prop->TakeProp();
    Part = part;
    Synchronizer = prop;
    // Falls back to the prop's own transform, so after a successful catch Pivot is set and
    // TakeProp can read its rotation without a test.
    Pivot = prop->PivotTransform ? prop->PivotTransform : Ref<Transform>(&prop->Owner().GetTransform());
    Pivot->SetParent(nullptr, true);
    // Welded neighbours hang from the held prop by their joints.
    for (const auto* welds : {&prop->WeldedFrom, &prop->WeldedTo})
        for (const auto& weld : *welds) {
            if (!weld) continue;
            if (weld->From) SetKinematic(weld->From->Synchronizer.Get(), false);
            if (weld->To) SetKinematic(weld->To->Synchronizer.Get(), false);
        }
    // Has to come after the loop: a weld may name the held prop as one of its ends, and the loop
    // would then make it non-kinematic again.
    SetKinematic(prop, true);
    return true;
}

void CathedPropData::Release(bool Frozen) {
    // When the prop has gone in the meantime, nothing is announced and only the record is cleared.
    if (PropSynchronizer* prop = Synchronizer.Get()) {
        prop->SyncFroze(Frozen);
        prop->ReleaseProp();
    }
    Clear();
}

void CathedPropData::Clear() {
    Synchronizer = Ref<PropSynchronizer>();
    Part = Ref<PropPart>();
    Pivot = Ref<Transform>();
}

void CathedPropData::Delete() {
    if (PropSynchronizer* prop = Synchronizer.Get()) prop->DestroyProp();
    Clear();
}

// ---- the gun ---------------------------------------------------------------------------------------

void WeaponGravity_Gun::Describe(Type<WeaponGravity_Gun>& type) {
    type.Base<SandboxToolBase>();
    type.Field("SyncPoint", &WeaponGravity_Gun::SyncPoint).Required();
    type.Field("ZoomSpeed", &WeaponGravity_Gun::ZoomSpeed);
    type.Field("RotationPad", &WeaponGravity_Gun::RotationPad);
    type.State("GravityGunState", &WeaponGravity_Gun::GravityGunState);
    type.State("SnapAngle", &WeaponGravity_Gun::SnapAngle);
    type.State("SnapedRotation", &WeaponGravity_Gun::SnapedRotation);
    type.State("CatchedPropP", &WeaponGravity_Gun::CatchedPropP);
    type.Action("ReleaseProp", &WeaponGravity_Gun::ReleaseProp);
}

void WeaponGravity_Gun::OnStart() {
    SandboxToolBase::OnStart();
    if (!isMine()) return;
    // The skin chosen for the gravity gun in the sandbox loadout.
    SceneObject* root = Weapon ? &Weapon->Owner().GetTransform().Root().Owner() : nullptr;
    InventorySandbox* inventory = root ? root->GetComponentInChildren<InventorySandbox>(true) : nullptr;
    const auto loadout = body::Loadout();
    // Both lists are measured first, since either may be too short to have an entry 6.
    if (inventory && loadout.size() > 6 && inventory->_Items.size() > 6)
        inventory->_Items[6].SkinName = loadout[6].second;
    // Under the camera SyncPoint follows every look and step without further code. It also leaves
    // the gun's own objects, which is why OnDestroy removes it separately.
    if (SyncPoint && PhysicsCaster && PhysicsCaster->CameraCenter)
        SyncPoint->SetParent(PhysicsCaster->CameraCenter.Get(), true);
    if (!RotationPad && root) RotationPad = root->GetComponentInChildren<WeaponGravity_Gun_RotationPad>(true);
}

void WeaponGravity_Gun::OnDestroy() {
    if (SyncPoint) Runtime::Get().Destroy(SyncPoint->Owner());
    // A gun that goes away while holding a prop lets it go unfrozen; otherwise the prop would stay
    // taken with nobody steering it.
    if (GravityGunState == GravityGun_State::Locked) ReleaseProp(false);
    SandboxToolBase::OnDestroy();
}

void WeaponGravity_Gun::Fire(bool) {
    if (GravityGunState == GravityGun_State::Locked) {
        ReleaseProp(false);
        return;
    }
    if (PropPart* part = EditablePart()) TakeProp(part);
}

// Call it with nothing held, as Fire does: Catch overwrites the record without releasing the prop
// that was in it. The permission is tested here too because the method is public and a caller may
// not have come through EditablePart.
void WeaponGravity_Gun::TakeProp(PropPart* part) {
    if (!part || !part->Synchronizer) return;
    if (!part->Synchronizer->ChangeAllowed()) {
        if (Sandbox_Message* message = Sandbox_Message::Instance.Get())
            message->ShowEditNotAllowedMessage(part->Synchronizer->OwnerID());
        return;
    }
    if (!CatchedProp.Catch(part)) return;
    // SyncPoint starts at the prop's centre of mass with the pivot's rotation, so the prop is
    // carried from where it was caught and does not jump to the crosshair.
    if (SyncPoint)
        SyncPoint->SetPositionAndRotation(part->Synchronizer->WorldCenterOfMass(),
                                          CatchedProp.Pivot->Rotation());
    GravityGunState = GravityGun_State::Locked;
}

void WeaponGravity_Gun::ReleaseProp(bool Frozen) {
    if (GravityGunState == GravityGun_State::Locked && CatchedProp.Synchronizer)
        CatchedProp.Release(Frozen);
    else
        CatchedProp.Clear();
    GravityGunState = GravityGun_State::Free;
}

// With a Step of 45, 70 gives 1.56 steps, so 2 and 90; 22.5 gives 0.5, so 0; 67.5 gives 1.5, so 2
// and 90. Step must not be zero, because the quotient is cast to an integer.
float WeaponGravity_Gun::AngleSnap(float value, float Step) {
    const double steps = std::nearbyint(static_cast<double>(value) / static_cast<double>(Step));
    return static_cast<float>(static_cast<int32_t>(steps)) * Step;
}

void WeaponGravity_Gun::LockedKeys() {
    if (!mobile || !SyncPoint) return;
    Transform* centre = PhysicsCaster ? PhysicsCaster->CameraCenter.Get() : nullptr;
    if (mobile->GetKeyDown(Key::P)) SnapAngle = !SnapAngle;
    WeaponGravity_Gun_RotationPad* pad = RotationPad.Get();
    if (pad && pad->RotationChanged && centre) {
        const Quaternion turn = Quaternion::AngleAxis(pad->RotationVector.x, centre->Up()) *
                                Quaternion::AngleAxis(pad->RotationVector.y, centre->Right());
        // The turn is multiplied on the left, so it goes about the camera's axes and not the
        // prop's own; a drag looks the same whichever way the prop faces.
        SyncPoint->SetRotation(turn * SyncPoint->Rotation());
    }
    if (mobile->GetKeyDown(Key::Mouse1)) {
        ReleaseProp(true);
        return;
    }
    if (mobile->GetKeyDown(Key::Delete)) {
        CatchedProp.Delete();
        // Delete has already emptied the record, so this call announces nothing and only sets the
        // state to Free.
        ReleaseProp(false);
        return;
    }
    if (centre) {
        // At 30 units per second a frame of 0.02 s moves the prop 0.6 units. Holding both keys
        // cancels out.
        const Vector3 step = centre->Forward() * (Time::DeltaTime() * ZoomSpeed);
        if (mobile->GetKey(Key::Plus)) SyncPoint->SetPosition(SyncPoint->Position() + step);
        if (mobile->GetKey(Key::Minus)) SyncPoint->SetPosition(SyncPoint->Position() - step);
    }
}

void WeaponGravity_Gun::OnUpdate() {
    if (!isMine()) return;
    // Keys come before the base update, whose Mouse0 press lets the prop go through Fire.
    if (GravityGunState == GravityGun_State::Locked) LockedKeys();
    SandboxToolBase::OnUpdate();
}

void WeaponGravity_Gun::OnLateUpdate() {
    if (!isMine() || GravityGunState != GravityGun_State::Locked) return;
    Transform* pivot = CatchedProp.Pivot.Get();
    PropSynchronizer* prop = CatchedProp.Synchronizer.Get();
    if (!pivot || !prop) {
        // The prop was removed while held: no messages for a prop that no longer exists.
        CatchedProp.Clear();
        GravityGunState = GravityGun_State::Free;
        return;
    }
    if (!SyncPoint) return;
    if (SnapAngle) {
        // Only the pivot is snapped. SyncPoint keeps its exact rotation, so small turns of the pad
        // add up until the prop jumps to the next 45 degrees.
        const Vector3 e = SyncPoint->EulerAngles();
        SnapedRotation = {AngleSnap(e.x, 45), AngleSnap(e.y, 45), AngleSnap(e.z, 45)};
        pivot->SetEulerAngles(SnapedRotation);
        // Taking the centre-of-mass offset away puts the centre of mass, not the pivot, on
        // SyncPoint.
        CatchedPropP = SyncPoint->Position() - prop->LocalRotatedCenterOfMass();
        pivot->SetPosition(CatchedPropP);
    } else {
        CatchedPropP = SyncPoint->Position() - prop->LocalRotatedCenterOfMass();
        pivot->SetPositionAndRotation(CatchedPropP, SyncPoint->Rotation());
    }
}

}  // namespace vantrel
