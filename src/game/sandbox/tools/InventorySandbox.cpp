/*
 * Fills the sandbox slots on the owner's machine at start and puts a slot check in front of the
 * count methods. GoodSlot logs a bad index; a read then answers 0 and a change to somebody else's
 * copy is dropped, while SetHowMuch and MinusHowMuch still go on to the base. At start the loadout
 * comes first, then the default weapon, then the base start-up.
 */
#include "game/sandbox/tools/InventorySandbox.h"

#include <string>

#include "base/Log.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

void InventorySandbox::Describe(Type<InventorySandbox>& type) {
    type.Base<InventoryBase>();
    DescribeSlots(type.Info());
    type.Field("LoadWeapon4", &InventorySandbox::LoadWeapon4);
    type.Field("LoadWeapon5", &InventorySandbox::LoadWeapon5);
    type.Field("LoadWeapon6", &InventorySandbox::LoadWeapon6);
    type.Field("LoadWeapon7", &InventorySandbox::LoadWeapon7);
    type.Field("LoadWeapon8", &InventorySandbox::LoadWeapon8);
    type.Field("LoadWeapon9", &InventorySandbox::LoadWeapon9);
    type.Field("DefaultWeaponName", &InventorySandbox::DefaultWeaponName);
}

const TypeInfo& InventorySandbox::thisType() const {
    return TypeRegistry::Of<InventorySandbox>();
}

// The array is built on each call, so it follows the current flags, in slot order. The range test
// stands before the lookup: 7 reads LoadWeapon7, while -1 or 10 answers false without touching the
// array.
bool InventorySandbox::LoadSwitch(int k) const {
    const bool switches[10] = {LoadWeapon0, LoadWeapon1, LoadWeapon2, LoadWeapon3, LoadWeapon4,
                               LoadWeapon5, LoadWeapon6, LoadWeapon7, LoadWeapon8, LoadWeapon9};
    return k >= 0 && k < 10 && switches[k];
}

void InventorySandbox::Prepare() {
    ApplyLoadout(10, true);
}

int32_t InventorySandbox::SlotOf(const std::string& Name) const {
    for (std::size_t i = 0; i < _Items.size(); ++i)
        if (!_Items[i].Empty && _Items[i].Name == Name) return static_cast<int32_t>(i);
    return -1;
}

namespace {

/// A count field by its name, or by its number when it has none.
std::string FieldName(uint8_t field) {
    // A raw byte outside the enum falls out of the switch, so 7, if it names no field, is printed
    // as "7".
    switch (static_cast<InventoryHowMuchField>(field)) {
        case InventoryHowMuchField::AmmoIN:
            return "AmmoIN";
        case InventoryHowMuchField::AmmoHas:
            return "AmmoHas";
        case InventoryHowMuchField::MaxAmmo:
            return "MaxAmmo";
    }
    return std::to_string(field);
}

}  // namespace

bool InventorySandbox::GoodSlot(const char* operation, int16_t id, const int16_t* how, uint8_t field) const {
    if (ValidSlot(id)) return true;
    std::string text = std::string("[InventorySandbox] ") + operation + " Items is not synced " +
                       std::to_string(_Items.size()) + " but need ID=" + std::to_string(id);
    // Only a read passes no amount. With 10 slots, setting AmmoIN of slot 12 to 5 logs "SetHowMuch
    // Items is not synced 10 but need ID=12 howmuch=5 AmmoIN" after the tag.
    if (how) text += " howmuch=" + std::to_string(*how);
    Log::Error("{} {}", text, FieldName(field));
    return false;
}

int16_t InventorySandbox::GetHowMuch(int16_t id, InventoryHowMuchField field) {
    if (!GoodSlot("GetHowMuch", id, nullptr, static_cast<uint8_t>(field))) return 0;
    return SlotInventory::GetHowMuch(id, field);
}

void InventorySandbox::SetHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) {
    // A bad slot changes nothing, and the change is still sent for the receivers to refuse.
    GoodSlot("SetHowMuch", id, &how, static_cast<uint8_t>(field));
    SlotInventory::SetHowMuch(id, how, field);
}

void InventorySandbox::MinusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) {
    GoodSlot("MinusHowMuch", id, &how, static_cast<uint8_t>(field));
    SlotInventory::MinusHowMuch(id, how, field);
}

void InventorySandbox::SyncHowChangeItem(int16_t id, int16_t how, uint8_t Field) {
    // The owner's call goes straight on; on another copy a slot it does not have ends the call
    // below.
    if (IsMine()) return SlotInventory::SyncHowChangeItem(id, how, Field);
    if (!GoodSlot("SyncHowChangeItem", id, &how, Field)) return;
    SlotInventory::SyncHowChangeItem(id, how, Field);
}

void InventorySandbox::SyncSetHowChangeItem(int16_t id, int16_t how, uint8_t Field) {
    if (IsMine()) return SlotInventory::SyncSetHowChangeItem(id, how, Field);
    if (!GoodSlot("SyncSetHowChangeItem", id, &how, Field)) return;
    SlotInventory::SyncSetHowChangeItem(id, how, Field);
}

void InventorySandbox::OnStart() {
    // The sandbox keeps everything at death: no drop is subscribed.
    if (IsMine()) {
        Prepare();
        if (::vantrel::WeaponController* c = Weapon.Get(); c && !c->WeaponLastFrame.empty()) {
            // The found id is an index into WeaponLastFrame, so the list is refreshed after
            // Prepare and before the search. A negative id leaves the weapon in hand as it is.
            c->UpdateWeaponLastFrame();
            const int id = c->FindWeaponIDinHas(DefaultWeaponName);
            if (id >= 0) c->StartChangeWeaponLocal(c->WeaponLastFrame[id], static_cast<int16_t>(id));
        }
    }
    BaseStartUp();
}

}  // namespace vantrel
