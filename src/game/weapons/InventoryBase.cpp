/*
 * Supplies the default behaviour of a body's inventory: the slot queries answer as if there were
 * no slots, while dropping, weapon lookup and input handling go through virtual calls that derived
 * inventories override. OnAwake completes missing links, and OnStart begins the repeating pick-up
 * where the view is the local player's. Each frame the owner's OnUpdate first handles Q, which
 * runs from findWeaponID through DropItem to SpawnDrop, then looks for an item in view, announces
 * the result and handles E. DropItem and findWeaponID read the slots through Items, so they find
 * nothing until a derived class overrides it.
 */
#include "game/weapons/InventoryBase.h"

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Mobile.h"
#include "game/player/PhysicsCaster.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

VantrelSyncView* InventoryBase::View() const {
    return VView.Get();
}

void InventoryBase::Describe(Type<InventoryBase>& type) {
    type.Field("tr", &InventoryBase::tr);
    type.Field("CanGetRadius", &InventoryBase::CanGetRadius);
    type.Field("Mask", &InventoryBase::Mask);
    type.Field("WeaponController", &InventoryBase::WeaponController);
    type.Field("DropPoint", &InventoryBase::DropPoint);
    type.Field("DropCollector", &InventoryBase::DropCollector);
    type.Field("Caster", &InventoryBase::Caster);
    type.Field("mobile", &InventoryBase::mobile);
    type.Field("VView", &InventoryBase::VView);
}

const TypeInfo& InventoryBase::thisType() const {
    return TypeRegistry::Of<InventoryBase>();
}

std::vector<ItemBase*> InventoryBase::Items() {
    return {};
}

std::vector<LastWeapon> InventoryBase::WeaponHas() {
    return {LastWeapon{"None", "None", true}};
}

bool InventoryBase::AddItem(ItemDataBase*) {
    return false;
}

void InventoryBase::RemoveItem(const std::string&, bool) {}

bool InventoryBase::InventoryContains(const std::string&) {
    return false;
}

int16_t InventoryBase::AmmoHas(const std::string&) {
    return 0;
}

int16_t InventoryBase::GetRealyID(const std::string&) {
    return 0;
}

void InventoryBase::MinusHowMuch(int16_t, int16_t, InventoryHowMuchField) {}
void InventoryBase::PlusHowMuch(int16_t, int16_t, InventoryHowMuchField) {}
void InventoryBase::SetHowMuch(int16_t, int16_t, InventoryHowMuchField) {}

int16_t InventoryBase::GetHowMuch(int16_t, InventoryHowMuchField) {
    return -1;
}

SceneObject* InventoryBase::SpawnDrop(const std::string& itemName, std::string& resource) {
    // The body's own link wins; without one, the table that stored itself in
    // DropItemCollector::instance when it awoke is used.
    DropItemCollector* collector = DropCollector ? DropCollector.Get() : DropItemCollector::instance.Get();
    if (!collector) {
        Log::Error("Item drop fail {}: the scene has no drop table", itemName);
        return nullptr;
    }
    resource = collector->FindResource(itemName);
    // A name absent from the table comes back as "BAD NAME", already logged by FindResource. In
    // that case resource keeps the marker text although nothing is spawned, so callers must go by
    // the returned pointer.
    if (resource.empty() || resource == "BAD NAME") return nullptr;
    const Transform* at = DropPoint ? DropPoint.Get() : &GetTransform();
    return body::Instantiate(resource, at->Position(), at->Rotation());
}

bool InventoryBase::DropItem(int16_t dropID) {
    std::vector<ItemBase*> items = Items();
    // With 4 slots, ids 0 to 3 pass. With the base's empty list 0 >= 0 already holds, so every id
    // is refused.
    if (dropID < 0 || dropID >= static_cast<int16_t>(items.size())) return false;
    std::string resource;
    SpawnDrop(items[dropID]->Name, resource);
    return true;
}

int16_t InventoryBase::findWeaponID() {
    const ::vantrel::WeaponController* controller = WeaponController.Get();
    if (!controller) return -1;
    const std::vector<ItemBase*> items = Items();
    // Empty is tested first, so a name left in a freed slot cannot match. With slots free, Knife,
    // Rifle, Rifle and a Rifle in hand, the result is 2.
    for (std::size_t i = 0; i < items.size(); ++i)
        if (!items[i]->Empty && items[i]->Name == controller->CurrentWeapon.Weapon.Name)
            return static_cast<int16_t>(i);
    return -1;
}

void InventoryBase::InvokeOnItemSelectChanged(ItemDataBase* item, bool has) {
    OnItemSelectChanged.Raise(has, item);
}

void InventoryBase::InvokeInventoryChanged() {
    OnInventoryChanged.Raise();
}

bool InventoryBase::IsMine() const {
    return body::IsMine(VView.Get());
}

void InventoryBase::OnAwake() {
    // Links left out name the body's own parts.
    if (tr.Empty()) tr = &GetTransform();
    if (VView.Empty()) VView = GetComponent<VantrelSyncView>();
    if (WeaponController.Empty()) WeaponController = GetComponent<::vantrel::WeaponController>();
    // E and Q are read through the body's input, which the touch buttons press and which a typing
    // player's chat locks.
    if (mobile.Empty()) mobile = GetComponent<Mobile>();
}

void InventoryBase::OnStart() {
    BaseStartUp();
}

// An OnStart override replaces the one above, so it has to call this itself to keep the pick-up
// running, as InventoryMilitary does.
void InventoryBase::BaseStartUp() {
    // The timer calls a private wrapper that forwards to the virtual GetItemUpdate, so a derived
    // inventory changes the pick-up by overriding that method.
    if (IsMine()) CallRepeating(0.2f, 0.2f, &InventoryBase::RepeatGetItemUpdate);
}

void InventoryBase::OnUpdate() {
    if (!IsMine()) return;
    const Ref<Mobile>& input = mobile;
    // Handled before the item look-up, whose early return would otherwise block dropping whenever
    // no item is in view.
    if (body::GetKeyDown(input, Key::Q) && WeaponController && WeaponController->HasLastWeapon) {
        const int16_t slot = findWeaponID();
        if (slot != -1) DropItem(slot);
    }
    Transform* ray = WeaponController ? WeaponController->RayPosition.Get() : nullptr;
    ItemDataBase* item = body::LookedAtItem(Caster, ray, 4);
    if (!item) {
        // Raised on frames without a target too, so listeners learn that the previous item is no
        // longer in view.
        InvokeOnItemSelectChanged(nullptr, false);
        return;
    }
    InvokeOnItemSelectChanged(item, true);
    switch (item->MyType) {
        case ItemDataType::ItemBase:
        case ItemDataType::MilitaryItem:
            if (body::GetKeyDown(input, Key::E)) AddItem(item);
            break;
        case ItemDataType::InvokeMe:
            if (body::GetKeyDown(input, Key::E)) item->InvokeMeDown();
            // The kind is read again because InvokeMeDown is virtual and may have changed it; the
            // held-key call is then skipped in the same frame.
            if (body::GetKey(input, Key::E) && item->MyType == ItemDataType::InvokeMe) item->InvokeMePress();
            break;
    }
}

}  // namespace vantrel
