/*
 * Runs the tool guns: each update refreshes the swatch, then turns a press of the left mouse
 * button into Fire, which calls the tool's own Shoot. Most tools take their values from a settings
 * page through FindPage and their target from EditablePart, then pass the change to the part or
 * its synchronizer. The weld tool calls PartOf itself, because it must tell a shot into the sky
 * from a hit on something that is no prop, and it keeps its first part between shots.
 */
#include "game/sandbox/tools/SandboxTools.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/player/ComponentHelper.h"
#include "game/player/Mobile.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerRules.h"
#include "game/sandbox/menu/QMenu_DevicePages.h"
#include "game/sandbox/menu/QMenu_ToolPages.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/props/Sandbox_Message.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

void SandboxToolBase::Describe(Type<SandboxToolBase>& type) {
    type.Base<WeaponGunBase>();
    type.Field("MaxRange", &SandboxToolBase::MaxRange);
    type.State("hasProp", &SandboxToolBase::hasProp);
    type.State("canSpawn", &SandboxToolBase::canSpawn);
    type.Action("Fire", &SandboxToolBase::Fire);
}

// A tool with its own OnStart has to call this one, as the gravity gun does, or its inventory
// ammunition limit is not set to 0.
void SandboxToolBase::OnStart() {
    BeforeStart();
    SetMaxAllAmmoInventory(0);
}

// Looks in the cache, then in the component helper, then through the whole body. page_ holds a
// single page, so a tool that asks for two classes in turn would search again each time. A failed
// search is not remembered either: the next call repeats it, which lets a page that appears later
// be found.
template <class Page>
Page* SandboxToolBase::FindPage() {
    if (auto* cached = dynamic_cast<Page*>(page_.Get())) return cached;
    Page* found = nullptr;
    if (::vantrel::ComponentHelper* helper = ComponentHelper.Get()) found = helper->Find<Page>();
    // Else the page of exactly that class among the body's own objects, shown or not.
    if (!found && Weapon)
        for (Page* page : Weapon->Owner().GetTransform().Root().Owner().GetComponentsInChildren<Page>(true))
            if (typeid(*page) == typeid(Page)) {
                found = page;
                break;
            }
    page_ = Ref<QMenu_Base>(found);
    return found;
}

// The swatch is refreshed even during a weapon change, but no shot or animation gets past that
// point. A body without a menu controller counts as being in the game, so it can still shoot.
// GetKeyDown gives one shot per press, and Fire is virtual, so a tool can put its own action
// there.
void SandboxToolBase::OnUpdate() {
    UpdateSwatch();
    if (Weapon && Weapon->WeaponChangeInProgress) return;
    PlayerMenuController* menu = Weapon ? Weapon->Owner().GetComponent<PlayerMenuController>() : nullptr;
    const bool inGame = menu ? menu->isGameMenu() : true;
    if (inGame && mobile && mobile->GetKeyDown(Key::Mouse0)) Fire(true);
    if (hasAnimation) Animate();
}

// Each update closes a part of the gap between the animator's value and the walk input. At 0.02 s
// the blend is 0.1, so WalkX goes from 0 towards 1 as 0.1, then 0.19. The clamp stops a frame
// longer than 0.2 s from overshooting the input.
void SandboxToolBase::Animate() {
    Animator* animator = animatorFirstPerson.Get();
    if (!animator || !mobile) return;
    // The hand follows the walk input softly.
    const float blend = std::clamp(Time::DeltaTime() * 5.f, 0.f, 1.f);
    const float x = animator->GetFloat("WalkX"), y = animator->GetFloat("WalkY");
    animator->SetFloat("WalkX", x + (mobile->Walk.x - x) * blend);
    animator->SetFloat("WalkY", y + (mobile->Walk.y - y) * blend);
}

// Null with inRange true means that something without a PropPart was hit; null with inRange false
// means nothing was near enough. The limit itself is out: at a range of 150 a hit at 150 does not
// count. Only the collider's own object is asked for the part.
PropPart* SandboxToolBase::PartOf(const PhysicsHit& hit, bool& inRange, bool hited, float maxRange) {
    inRange = hited && hit.distance < maxRange;
    if (!inRange || !hit.collider) return nullptr;
    return hit.collider->Owner().GetComponent<PropPart>();
}

PropPart* SandboxToolBase::EditablePart() {
    if (!PhysicsCaster) return nullptr;
    bool inRange = false;
    PropPart* part = PartOf(PhysicsCaster->HitCenter(), inRange, PhysicsCaster->HitedCenter(), MaxRange);
    // Set before the permission check, so it is also true for a part the player may not change. It
    // is renewed only when this method runs, not on every frame.
    hasProp = part != nullptr;
    if (!part || !part->Synchronizer) return nullptr;
    if (!part->Synchronizer->ChangeAllowed()) {
        if (Sandbox_Message* message = Sandbox_Message::Instance.Get())
            message->ShowEditNotAllowedMessage(part->Synchronizer->OwnerID());
        return nullptr;
    }
    // A returned part has a Synchronizer, which is why the remover and unweld tools use it without
    // a test.
    return part;
}

void SandboxToolBase::Fire(bool) {
    Shoot();
}

void WeaponColor_Tool::Describe(Type<WeaponColor_Tool>& type) {
    type.Base<SandboxToolBase>();
    type.Field("ShowColor", &WeaponColor_Tool::ShowColor);
}
void WeaponColor_Tool::UpdateSwatch() {
    // Without a page the swatch keeps its last colour.
    if (auto* page = FindPage<QMenu_Tool_Color>(); page && ShowColor) ShowColor->SetColor(page->CurrentColor);
}
void WeaponColor_Tool::Shoot() {
    auto* page = FindPage<QMenu_Tool_Color>();
    // The target is looked up even when no page was found, so the notice about somebody else's
    // prop still appears.
    if (PropPart* part = EditablePart(); part && page) part->ChangeColor(page->CurrentColor);
}

void WeaponMaterial_Tool::Describe(Type<WeaponMaterial_Tool>& type) {
    type.Base<SandboxToolBase>();
    type.Field("ShowColor", &WeaponMaterial_Tool::ShowColor);
}
void WeaponMaterial_Tool::UpdateSwatch() {
    auto* page = FindPage<QMenu_Tool_Material>();
    Sandbox_Material* material = page ? page->CurrentMaterial() : nullptr;
    // Tint colours only the swatch; the shot itself passes the resource names of the page and the
    // material.
    if (material && ShowColor) ShowColor->SetColor(material->Tint);
}
void WeaponMaterial_Tool::Shoot() {
    auto* page = FindPage<QMenu_Tool_Material>();
    Sandbox_Material* material = page ? page->CurrentMaterial() : nullptr;
    if (PropPart* part = EditablePart(); part && material)
        part->ChangeMaterial(page->MaterialDB_Resource, material->ResourceName);
}

void WeaponPhysicalMaterial_Tool::Describe(Type<WeaponPhysicalMaterial_Tool>& type) {
    type.Base<SandboxToolBase>();
}
void WeaponPhysicalMaterial_Tool::Shoot() {
    auto* page = FindPage<QMenu_Tool_PhysicalMaterial>();
    if (PropPart* part = EditablePart(); part && page)
        part->ChangePhysics(page->DynamicFriction, page->StaticFriction, page->Bounciness);
}

void WeaponScale_Tool::Describe(Type<WeaponScale_Tool>& type) {
    type.Base<SandboxToolBase>();
}
void WeaponScale_Tool::Shoot() {
    auto* page = FindPage<QMenu_Tool_Scale>();
    // The three axes are copied at the moment of the shot, so moving the page's values later does
    // not reach this call.
    if (PropPart* part = EditablePart(); part && page)
        part->ChangeScale(Vector3{page->ScaleXValue, page->ScaleYValue, page->ScaleZValue});
}

void WeaponWeight_Tool::Describe(Type<WeaponWeight_Tool>& type) {
    type.Base<SandboxToolBase>();
}
void WeaponWeight_Tool::Shoot() {
    auto* page = FindPage<QMenu_Tool_Weight>();
    if (PropPart* part = EditablePart(); part && page) part->ChangeWeight(page->Weight);
}

void WeaponRemover_Tool::Describe(Type<WeaponRemover_Tool>& type) {
    type.Base<SandboxToolBase>();
}
void WeaponRemover_Tool::Shoot() {
    // The call goes to the synchronizer, so the whole prop is removed and not just the part that
    // was hit.
    if (PropPart* part = EditablePart()) part->Synchronizer->DestroyProp();
}

void WeaponUnweld_Tool::Describe(Type<WeaponUnweld_Tool>& type) {
    type.Base<SandboxToolBase>();
}
void WeaponUnweld_Tool::Shoot() {
    if (PropPart* part = EditablePart()) part->Synchronizer->RemoveAllWeld();
}

void WeaponWeld_Tool::Describe(Type<WeaponWeld_Tool>& type) {
    type.Base<SandboxToolBase>();
    type.State("State", &WeaponWeld_Tool::State);
    type.State("CatchedProp", &WeaponWeld_Tool::CatchedProp);
}
// A shot at A catches it and a shot at B welds A to B. After that nothing is caught, so a chain
// A-B-C takes four shots: A, B, B, C.
void WeaponWeld_Tool::Shoot() {
    if (!PhysicsCaster) return;
    bool inRange = false;
    PropPart* hit = PartOf(PhysicsCaster->HitCenter(), inRange, PhysicsCaster->HitedCenter(), MaxRange);
    if (!inRange) return;  // a shot into the sky keeps what is caught
    // Hitting a wall or any other non-prop within range drops the caught part.
    if (!hit || !hit->Synchronizer) {
        CatchedProp = Ref<PropPart>();
        State = WeldState::Ready;
        return;
    }
    // The answer is kept instead of returning at once, because a forbidden second target must
    // still fall through to the reset at the end.
    const bool editable = hit->Synchronizer->ChangeAllowed();
    if (!editable)
        if (Sandbox_Message* message = Sandbox_Message::Instance.Get())
            message->ShowEditNotAllowedMessage(hit->Synchronizer->OwnerID());
    if (State == WeldState::Ready) {
        if (editable) {
            CatchedProp = hit;
            State = WeldState::Catched;
        }
        return;
    }
    // A second shot at the caught part itself only lets it go: a part is never welded to itself.
    if (editable && CatchedProp && CatchedProp.Get() != hit && CatchedProp->Synchronizer)
        CatchedProp->Synchronizer->AddWeld(CatchedProp.Get(), hit);
    // Reached after every second shot at a part, welded or not, so a refused target or a caught
    // part that has since gone cannot leave the tool stuck in Catched.
    CatchedProp = Ref<PropPart>();
    State = WeldState::Ready;
}

// The device tools find their pages through the same look-up.
template QMenu_Tool_Button* SandboxToolBase::FindPage<QMenu_Tool_Button>();
// FindPage has its body in this source file, so a page class used only from other files needs an
// instantiation here or the program does not link.
template QMenu_Tool_Truster* SandboxToolBase::FindPage<QMenu_Tool_Truster>();
template QMenu_Tool_Trigger* SandboxToolBase::FindPage<QMenu_Tool_Trigger>();
template QMenu_Tool_Dynamite* SandboxToolBase::FindPage<QMenu_Tool_Dynamite>();
template QMenu_Tool_Balloons* SandboxToolBase::FindPage<QMenu_Tool_Balloons>();
template QMenu_Tool_Camera* SandboxToolBase::FindPage<QMenu_Tool_Camera>();
template QMenu_Tool_CameraMonitor* SandboxToolBase::FindPage<QMenu_Tool_CameraMonitor>();
template QMenu_Tool_TextMonitor* SandboxToolBase::FindPage<QMenu_Tool_TextMonitor>();

}  // namespace vantrel
