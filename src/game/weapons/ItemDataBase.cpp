/*
 * Handles the life of world items across the network: removal by the owner, the item data a weapon
 * carries, and the replacement of map weapons at a new round. ItemDataWeapon::StartUp spawns an
 * observer and hands it four values; the observer's OnStart unpacks them, and CheckSpawn later
 * removes the old object, spawns the template and ends the observer. The drop table answers name
 * look-ups through a shared instance that it sets on awaking. The panel switch follows the
 * controller's current weapon each frame.
 */
#include "game/weapons/ItemDataBase.h"

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelSyncView.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

VantrelSyncView* ItemDataBase::View() const {
    return VView.Get();
}

VantrelSyncView* ItemObserverHelper::ViewChild() const {
    return VViewChild.Get();
}

// World item base -------------------------------------------------------------------------------------

void ItemDataBase::Describe(Type<ItemDataBase>& type) {
    type.Field("VView", &ItemDataBase::VView);
    type.Field("MyType", &ItemDataBase::MyType);
    type.Field("Token", &ItemDataBase::Token);
    // SyncDestroy sends this method as an RPC, so it has to stay registered here.
    type.Rpc<&ItemDataBase::DestroyAll>("DestroyAll");
    type.Rpc<&ItemDataBase::SyncDATA>("SyncDATA");
    type.Rpc<&ItemDataBase::SyncMinus>("SyncMinus");
}

const TypeInfo& ItemDataBase::thisType() const {
    return TypeRegistry::Of<ItemDataBase>();
}

void ItemDataBase::OnAwake() {
    if (VView.Empty()) VView = GetComponent<VantrelSyncView>();
}

void ItemDataBase::DestroyAll() {
    // The ownership test sits here, so it holds for the direct call from SyncDestroy as well as
    // for a received RPC.
    if (body::IsMine(View())) body::Destroy(&Owner());
}

void ItemDataBase::SyncDATA(std::vector<uint8_t>) {}

void ItemDataBase::SyncDestroy() {
    // Without a room or a view there is nobody to send to, so the removal is tried locally.
    if (!body::InRoom() || !View()) return DestroyAll();
    View()->RPC<&ItemDataBase::DestroyAll>(thisType(), RpcTarget::Owner);
}

// Weapons and ammo boxes ------------------------------------------------------------------------------

void ItemDataWeapon::Describe(Type<ItemDataWeapon>& type) {
    type.Base<ItemDataBase>();
    type.Field("OverrideItem", &ItemDataWeapon::OverrideItem);
    type.Field("ItemObserverName", &ItemDataWeapon::ItemObserverName);
    type.Field("TemplateName", &ItemDataWeapon::TemplateName);
    type.Field("JustAmmo", &ItemDataWeapon::JustAmmo);
}

const TypeInfo& ItemDataWeapon::thisType() const {
    return TypeRegistry::Of<ItemDataWeapon>();
}

// The bytes are read into a separate item, and OverrideItem is replaced only after a full read.
// Data cut short leaves the former weapon in place and logs its size.
void ItemDataWeapon::SyncDATA(std::vector<uint8_t> data) {
    MilitaryItem item;
    if (!item.FromBytes(data))
        return Log::Error("ItemDataWeapon SyncDATA: {} bytes are no item", data.size());
    OverrideItem = std::move(item);
}

void ItemDataWeapon::StartUp() {
    VantrelSyncView* view = View();
    // Only the owner of a scene-placed view goes on. Objects instantiated at run time, including
    // the observer's replacement, stop here and create no observer of their own.
    if (!view || !body::InRoom() || !view->IsMine() || !view->IsScene() || view->IsInstantiated()) return;
    const Transform& t = GetTransform();
    // The observer itself is placed at the origin; the weapon's real place travels in the data.
    // The order is a contract with ItemObserverHelper::OnStart: 0 view id, 1 template name, 2
    // position, 3 rotation.
    body::Instantiate(ItemObserverName, Vector3::Zero(), Quaternion::Identity(),
                      {Value(view->ViewID()), Value(TemplateName), Value(t.Position()), Value(t.Rotation())},
                      true);
}

// Round-start observer --------------------------------------------------------------------------------

void ItemObserverHelper::Describe(Type<ItemObserverHelper>& type) {
    type.Field("VView", &ItemObserverHelper::VView);
    type.Field("AllowDestroy", &ItemObserverHelper::AllowDestroy);
    type.Field("AllowSpawn", &ItemObserverHelper::AllowSpawn);
    type.State("VViewChild", &ItemObserverHelper::VViewChild);
    type.State("TemplateToSpawn", &ItemObserverHelper::TemplateToSpawn);
    type.State("DestroyChild", &ItemObserverHelper::DestroyChild);
    type.State("SpawnChild", &ItemObserverHelper::SpawnChild);
}

void ItemObserverHelper::OnStart() {
    if (VView.Empty()) VView = GetComponent<VantrelSyncView>();
    const std::vector<Value> data = VView ? VView->InstantiatedData : std::vector<Value>{};
    // Shorter data is ignored as a whole, leaving the template name as it was. Within full data
    // each value is type-checked, so one of the wrong type leaves just its own field unchanged.
    if (data.size() >= 4) {
        if (const auto* name = ValueAs<std::string>(data[1])) TemplateToSpawn = *name;
        if (const auto* p = ValueAs<Vector3>(data[2])) point = *p;
        if (const auto* r = ValueAs<Quaternion>(data[3])) rotation = *r;
        if (const auto* id = ValueAs<uint32_t>(data[0]))
            if (VantrelSyncView* child = VantrelSyncView::Find(*id)) {
                // DestroyChild is set only once the weapon's view is found; otherwise CheckSpawn
                // has nothing to remove but can still spawn.
                VViewChild = child;
                DestroyChild = AllowDestroy;
            }
    }
    SpawnChild = AllowSpawn;
    Subscribe();
}

// The round engine may not exist yet when the observer starts; it is asked again every 0.1 s.
void ItemObserverHelper::Subscribe() {
    if (subscribed_) return;
    subscribed_ = body::JoinNewRound(*this);
    if (!subscribed_) CallAfter(0.1f, &ItemObserverHelper::Subscribe);
}

void ItemObserverHelper::OnDestroy() {
    if (subscribed_) body::LeaveNewRound(*this);
}

void ItemObserverHelper::CheckSpawn() {
    // Replacing is left to the master client, so several clients do not each spawn a copy.
    if (!body::IsMasterClient()) return;
    if (DestroyChild)
        if (VantrelSyncView* child = ViewChild()) {
            // The view's RPCs are removed while the view still exists, then its object is
            // destroyed; the observer is treated in the same order below.
            body::RemoveRPCs(child);
            body::Destroy(&child->go());
        }
    if (SpawnChild && !TemplateToSpawn.empty()) body::Instantiate(TemplateToSpawn, point, rotation);
    body::RemoveRPCs(VView.Get());
    body::Destroy(&Owner());
    if (subscribed_) body::LeaveNewRound(*this);
    // With the flag cleared, an OnDestroy that runs afterwards does not leave the round event a
    // second time.
    subscribed_ = false;
}

// Drop table ------------------------------------------------------------------------------------------

void DropItemCollector::Describe(Type<DropItemCollector>& type) {
    type.Field("Data", &DropItemCollector::Data);
}

void DropItemCollector::OnAwake() {
    // A table that awakes later takes over as the one used by inventories without their own link.
    instance = this;
}

std::string DropItemCollector::FindResource(const std::string& Name) const {
    // The first match wins, so a later entry with the same name has no effect.
    for (const DropItemData& entry : Data)
        if (entry.ItemName == Name) return entry.DropResource;
    Log::Error("Item drop fail {}", Name);
    // InventoryBase::SpawnDrop compares against this exact text; change both together.
    return "BAD NAME";
}

// Drop panel switch -----------------------------------------------------------------------------------

void SetActiveByDropableWeapon::Describe(Type<SetActiveByDropableWeapon>& type) {
    type.Field("All", &SetActiveByDropableWeapon::All).Required();
    type.Field("WeaponController", &SetActiveByDropableWeapon::WeaponController);
}

void SetActiveByDropableWeapon::OnUpdate() {
    SceneObject* all = All.Get();
    ::vantrel::WeaponController* controller = WeaponController.Get();
    if (!all || !controller) return;
    const bool show = !controller->CurrentWeapon.NotDropable;
    // Compared first, so SetActive is called on a change and not every frame.
    if (all->ActiveSelf() != show) all->SetActive(show);
}

}  // namespace vantrel
