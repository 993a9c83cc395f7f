/*
 * Turns a shot of a sandbox tool gun into a networked device, or into an opened wire menu. The two
 * placing bases own the shared path: check the aim or the camera, ask the game mode for room under
 * the prop limit, instantiate the prefab, then call the subclass's Prepare, which hands over the
 * settings of that tool's menu page. Placing at a hit also checks edit rights and may weld the
 * device before Prepare runs. The wire tool spawns nothing: it selects an existing device and
 * opens its menu.
 */
#include "game/sandbox/tools/DeviceTools.h"

#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/player/ComponentHelper.h"
#include "game/player/PhysicsCaster.h"
#include "game/sandbox/devices/BalloonController.h"
#include "game/sandbox/devices/CameraDevices.h"
#include "game/sandbox/devices/LogicDevices.h"
#include "game/sandbox/devices/Wire_WireControl.h"
#include "game/sandbox/menu/QMenu_DevicePages.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/props/Sandbox_Message.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

// Passes the prop's owner id to the message, and does nothing when no message object exists. It
// returns void, so callers can end a shot with it in one statement.
static void EditNotAllowed(PropSynchronizer& prop) {
    if (Sandbox_Message* message = Sandbox_Message::Instance.Get())
        message->ShowEditNotAllowedMessage(prop.OwnerID());
}

/// Devices count as props: at the limit the notice comes instead.
static bool MaySpawn() {
    // Without a game mode the answer is no and no notice appears; the notice is kept for a reached
    // limit.
    Gamemode_Sandbox* mode = Gamemode_Sandbox::instance();
    if (!mode) return false;
    if (mode->CanSpawnProp()) return true;
    mode->ShowPropLimitEnded();
    return false;
}

// Null when the device has no part, so callers test it before welding or changing a trigger state.
static PropPart* FirstPart(SceneObject& device) {
    return device.GetComponentInChildren<PropPart>(true);
}

// ---- placing at the hit ----------------------------------------------------------------------------

void SpawnAtHitTool::Describe(Type<SpawnAtHitTool>& type) {
    type.Base<SandboxToolBase>();
}

// LookRotation points the forward axis along the normal, then the local quarter turn about X
// brings the up axis there instead. For a wall with normal (0,0,1) the first rotation is the
// identity, and the second turns up (0,1,0) into (0,0,1).
Quaternion SpawnAtHitTool::SurfaceRotation(Vector3 normal) {
    return Quaternion::LookRotation(normal) * Quaternion::Euler(90, 0, 0);
}

void SpawnAtHitTool::Shoot() {
    if (!PhysicsCaster) return;
    bool inRange = false;
    const PhysicsHit hit = PhysicsCaster->HitCenter();
    // PartOf reports through inRange whether the shot counts. A null part with inRange true is a
    // valid hit on something that is not a prop.
    PropPart* hitPart = PartOf(hit, inRange, PhysicsCaster->HitedCenter(), MaxRange);
    if (!inRange) return;
    // Rights are checked before the limit, so aiming at a prop that may not be changed gives the
    // edit notice and never the limit one.
    if (hitPart && hitPart->Synchronizer && !hitPart->Synchronizer->ChangeAllowed()) {
        canSpawn = false;
        return EditNotAllowed(*hitPart->Synchronizer);
    }
    // Set before the limit check: canSpawn reflects edit rights only, and stays true when the
    // limit then stops the shot.
    canSpawn = true;
    if (!MaySpawn()) return;
    const std::string prefab = PrefabName();
    SceneObject* device =
        prefab.empty() ? nullptr : Virtual::Instantiate(prefab, hit.point, SurfaceRotation(hit.normal));
    if (!device) return;
    PropPart* devicePart = FirstPart(*device);
    // The weld goes through the hit prop, with the new device's part as the first argument. Both
    // ends need a part, and the balloon tool opts out through Welds().
    if (Welds() && hitPart && hitPart->Synchronizer && devicePart)
        hitPart->Synchronizer->AddWeld(devicePart, hitPart);
    // A hit part without a synchronizer is passed as null, so Prepare treats it like bare ground.
    Prepare(*device, devicePart, hitPart && hitPart->Synchronizer ? hitPart : nullptr, hit.point);
}

void WeaponButton_Tool::Describe(Type<WeaponButton_Tool>& type) {
    type.Base<SpawnAtHitTool>();
}

// The button model is chosen on the menu page. With no page or no loadable entry the name is
// empty, and Shoot then spawns nothing.
std::string WeaponButton_Tool::PrefabName() {
    auto* page = FindPage<QMenu_Tool_Button>();
    QMenu_PropDB* entry = page ? Resources::Load<QMenu_PropDB>(page->SelectedButtonResource()) : nullptr;
    return entry ? entry->ObjectResourceName : std::string();
}

void WeaponButton_Tool::Prepare(SceneObject& device, PropPart*, PropPart* hitPart, Vector3) {
    PropSynchronizer* prop = device.GetComponent<PropSynchronizer>();
    // With no prop to be welded to, the button is frozen so that it stays where it was placed.
    if (!hitPart && prop) prop->SyncFroze(true);
    auto* page = FindPage<QMenu_Tool_Button>();
    if (auto* button = device.GetComponentInChildren<ButtonController>(true); button && page)
        button->Prepare(*page);
}

void WeaponTruster_Tool::Describe(Type<WeaponTruster_Tool>& type) {
    type.Base<SpawnAtHitTool>();
    type.Field("TrusterPrefabName", &WeaponTruster_Tool::TrusterPrefabName);
}

void WeaponTruster_Tool::Prepare(SceneObject& device, PropPart* devicePart, PropPart* hitPart, Vector3) {
    // On bare ground it becomes solid but stays loose, so it can fall and move.
    if (!hitPart && devicePart && devicePart->Synchronizer)
        devicePart->Synchronizer->SyncTriggerState(devicePart->UniqueID, false);
    auto* page = FindPage<QMenu_Tool_Truster>();
    if (auto* truster = device.GetComponentInChildren<TrusterController>(true); truster && page)
        truster->Prepare(*page);
}

void WeaponDynamite_Tool::Describe(Type<WeaponDynamite_Tool>& type) {
    type.Base<SpawnAtHitTool>();
    type.Field("DynamitePrefabName", &WeaponDynamite_Tool::DynamitePrefabName);
}

void WeaponDynamite_Tool::Prepare(SceneObject& device, PropPart* devicePart, PropPart* hitPart, Vector3) {
    // On bare ground dynamite is both frozen and made solid, whereas the truster is only made
    // solid. On a prop neither call is made, as the weld ties it there.
    if (!hitPart && devicePart && devicePart->Synchronizer) {
        devicePart->Synchronizer->SyncFroze(true);
        devicePart->Synchronizer->SyncTriggerState(devicePart->UniqueID, false);
    }
    auto* page = FindPage<QMenu_Tool_Dynamite>();
    if (auto* dynamite = device.GetComponentInChildren<DynamiteController>(true); dynamite && page)
        dynamite->Prepare(*page);
}

void WeaponBalloons_Tool::Describe(Type<WeaponBalloons_Tool>& type) {
    type.Base<SpawnAtHitTool>();
    type.Field("BalloonPrefabName", &WeaponBalloons_Tool::BalloonPrefabName);
}

void WeaponBalloons_Tool::Prepare(SceneObject& device, PropPart*, PropPart* hitPart, Vector3 hitPoint) {
    auto* page = FindPage<QMenu_Tool_Balloons>();
    // The balloon takes the place of the weld with its own tie: it gets the part, or null plus the
    // hit point for bare ground, along with the page's force and maximum distance.
    if (auto* balloon = device.GetComponentInChildren<BalloonController>(true); balloon && page)
        balloon->Prepare(page->Force, page->MaxDistance, hitPart != nullptr, hitPart, hitPoint);
}

// ---- placing ahead ---------------------------------------------------------------------------------

void SpawnAheadTool::Describe(Type<SpawnAheadTool>& type) {
    type.Base<SandboxToolBase>();
    type.Field("PrefabName", &SpawnAheadTool::PrefabName);
}

void SpawnAheadTool::Shoot() {
    // MaySpawn comes last, so the limit notice can only appear once there is a camera to place
    // from.
    if (!PhysicsCaster || !PhysicsCaster->CameraCenter || !MaySpawn()) return;
    const Transform& eye = *PhysicsCaster->CameraCenter;
    // The device takes the camera's full rotation, pitch included. With the eye at (0,2,0) looking
    // along (0,0,1), a trigger with Ahead() of 2 appears at (0,2,2).
    SceneObject* device =
        Virtual::Instantiate(PrefabName, eye.Position() + eye.Forward() * Ahead(), eye.Rotation());
    if (device) Prepare(*device);
}

void WeaponTrigger_Tool::Describe(Type<WeaponTrigger_Tool>& type) {
    type.Base<SpawnAheadTool>();
}
void WeaponTrigger_Tool::Prepare(SceneObject& device) {
    auto* page = FindPage<QMenu_Tool_Trigger>();
    // Without its page the device still exists, but keeps the settings its prefab gave it.
    if (auto* trigger = device.GetComponentInChildren<TriggerController>(true); trigger && page)
        trigger->Prepare(*page);
}

void WeaponCamera_Tool::Describe(Type<WeaponCamera_Tool>& type) {
    type.Base<SpawnAheadTool>();
}
void WeaponCamera_Tool::Prepare(SceneObject& device) {
    auto* page = FindPage<QMenu_Tool_Camera>();
    if (auto* camera = device.GetComponentInChildren<CameraController>(true); camera && page)
        camera->Prepare(*page);
}

void WeaponCameraMonitor_Tool::Describe(Type<WeaponCameraMonitor_Tool>& type) {
    type.Base<SpawnAheadTool>();
}
void WeaponCameraMonitor_Tool::Prepare(SceneObject& device) {
    auto* page = FindPage<QMenu_Tool_CameraMonitor>();
    if (auto* monitor = device.GetComponentInChildren<CameraMonitorController>(true); monitor && page)
        monitor->Prepare(*page);
}

void WeaponTextMonitor_Tool::Describe(Type<WeaponTextMonitor_Tool>& type) {
    type.Base<SpawnAheadTool>();
}
// Like the other tools that place ahead, this one requests no freeze or trigger change itself; it
// only hands over the page.
void WeaponTextMonitor_Tool::Prepare(SceneObject& device) {
    auto* page = FindPage<QMenu_Tool_TextMonitor>();
    if (auto* monitor = device.GetComponentInChildren<TextMonitorController>(true); monitor && page)
        monitor->Prepare(*page);
}

// ---- wire tool -------------------------------------------------------------------------------------

void WeaponWire_Tool::Describe(Type<WeaponWire_Tool>& type) {
    type.Base<SandboxToolBase>();
    type.Field("WireControl", &WeaponWire_Tool::WireControl);
}

void WeaponWire_Tool::OnStart() {
    SandboxToolBase::OnStart();
    if (!WireControl) {
        // The class name is qualified because the inherited member ComponentHelper hides it here.
        // A control already assigned wins, then the helper's, then one found under the root of the
        // weapon's hierarchy.
        if (::vantrel::ComponentHelper* helper = ComponentHelper.Get())
            WireControl = helper->Find<Wire_WireControl>();
        if (!WireControl && Weapon)
            WireControl =
                Weapon->Owner().GetTransform().Root().Owner().GetComponentInChildren<Wire_WireControl>(true);
    }
    // The switch is static, so it covers wires in general; OnDestroy turns it off again.
    Sandbox_WireController::SetShowWires(true);
    if (WireControl) {
        // Clears what an earlier use left behind, so the tool starts with no wire caught and none
        // in edit.
        WireControl->CatchedWireObject = nullptr;
        WireControl->SetCurrentWireInEdit(nullptr);
    }
}

void WeaponWire_Tool::OnDestroy() {
    SandboxToolBase::OnDestroy();
    Sandbox_WireController::SetShowWires(false);
}

void WeaponWire_Tool::Shoot() {
    if (!PhysicsCaster) return;
    const PhysicsHit hit = PhysicsCaster->HitCenter();
    // A hit at exactly MaxRange is already too far.
    if (!PhysicsCaster->HitedCenter() || hit.distance >= MaxRange) return;
    SceneObject* object = hit.gameObject ? hit.gameObject : (hit.collider ? &hit.collider->Owner() : nullptr);
    PropPart* part = object ? object->GetComponent<PropPart>() : nullptr;
    // The hit's object may differ from the collider's owner, so the owner is tried when the first
    // holds no part.
    if (!part && hit.collider) part = hit.collider->Owner().GetComponent<PropPart>();
    if (!part || !part->Synchronizer) return;
    PropSynchronizer& prop = *part->Synchronizer;
    Sandbox_Wire* device = prop.Owner().GetComponentInChildren<Sandbox_Wire>(true);
    if (!device || !prop.ChangeAllowed() || !WireControl) return EditNotAllowed(prop);
    // The device is selected before the menu opens, so it is already the current one when the menu
    // appears.
    WireControl->SetCurrentWireInEdit(device);
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->OpenWireMenu();
}

}  // namespace vantrel
