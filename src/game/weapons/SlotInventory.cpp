/*
 * Keeps a player's weapons as slots in _Items and mirrors them to the other copies of that player.
 * The owner fills the slots from the saved loadout, guarded by Ready; later pickups, removals and
 * count changes edit a slot locally and then go out, as the whole array through SyncInventory or
 * as a single count. The remote methods repeat the edit on the receiving side after checking slot
 * numbers or weapon names. Weapon supplies the weapon definitions, gets its list of carried
 * weapons from WeaponHas, and is asked to switch when the held weapon leaves its slot.
 */
#include "game/weapons/SlotInventory.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerHealth.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponRpc.h"

namespace vantrel {

namespace {

// The field comes as a raw byte because that is how it travels between peers. A value outside the
// three counts gives null, which CountAt logs. The pointer leads into the item itself, so writing
// through it changes the slot.
int16_t* CountOf(MilitaryItem& item, uint8_t field) {
    switch (static_cast<InventoryHowMuchField>(field)) {
        case InventoryHowMuchField::AmmoIN:
            return &item.AmmoIN;
        case InventoryHowMuchField::AmmoHas:
            return &item.AmmoHas;
        case InventoryHowMuchField::MaxAmmo:
            return &item.MaxAmmo;
    }
    return nullptr;
}

/// A missing name or "None" empties the slot.
bool EmptiedBy(const std::string& name, MilitaryItem& slot) {
    if (!name.empty() && name != "None") return false;
    slot.Empty = true;
    return true;
}

/// The slot holds that weapon with a full magazine and reserve.
void Fill(MilitaryItem& slot, const std::string& name, const std::string& skin, const WeaponInfo& info) {
    // ItemClass and NotDropable are not touched, so the slot keeps those from its template.
    slot.Name = name;
    slot.Empty = false;
    slot.SkinName = skin;
    slot.AmmoIN = info.AmmoInMax;
    // The reserve starts at its cap: with AmmoMax 90 both counts become 90, Room is 0, and the
    // slot takes no more rounds until some are spent.
    slot.MaxAmmo = slot.AmmoHas = info.AmmoMax;
}

// Rounds the reserve can still take: MaxAmmo 90 with AmmoHas 70 leaves 20. The magazine count
// AmmoIN plays no part.
int16_t Room(const MilitaryItem& slot) {
    return static_cast<int16_t>(slot.MaxAmmo - slot.AmmoHas);
}

/// The first slot of the item's class that takes it: an empty one, or one of the same weapon with room
/// for the item's rounds.
MilitaryItem* SlotTaking(std::vector<MilitaryItem>& slots, const MilitaryItem& item) {
    // The first match in slot order wins. With slot 0 empty and slot 1 holding the same weapon
    // short of rounds, the item goes whole into slot 0.
    for (MilitaryItem& slot : slots) {
        if (slot.ItemClass != item.ItemClass) continue;
        if (slot.Empty || (slot.Name == item.Name && Room(slot) > 0 && item.AmmoHas > 0)) return &slot;
    }
    return nullptr;
}

/// An empty slot takes a copy of the item; an occupied one takes the rounds that fit out of the item.
void Take(MilitaryItem& slot, MilitaryItem& item) {
    if (slot.Empty) {
        slot = item.Clone();
        // Cleared after the copy, so the slot counts as held whatever flag the item carried.
        slot.Empty = false;
        return;
    }
    // With 70 of 90 in the slot and 30 in the item, t is 20: the slot ends at 90 and the item
    // keeps 10.
    const int16_t t = std::min(Room(slot), item.AmmoHas);
    slot.AmmoHas = static_cast<int16_t>(slot.AmmoHas + t);
    item.AmmoHas = static_cast<int16_t>(item.AmmoHas - t);
}

}  // namespace

void SlotInventory::DescribeSlots(TypeInfo& info) {
    Type<SlotInventory> type(info);
    type.Field("_Items", &SlotInventory::_Items);
    type.Field("Health", &SlotInventory::Health);
    type.Field("Weapon", &SlotInventory::Weapon);
    type.Field("LoadWeapon0", &SlotInventory::LoadWeapon0);
    type.Field("LoadWeapon1", &SlotInventory::LoadWeapon1);
    type.Field("LoadWeapon2", &SlotInventory::LoadWeapon2);
    type.Field("LoadWeapon3", &SlotInventory::LoadWeapon3);
    type.State("Ready", &SlotInventory::Ready);
    // Inserting or reordering entries here shifts the numbers of those that follow, so peers have
    // to share the same list.
    type.Rpc<&SlotInventory::SyncWeaponList>("SyncWeaponList");
    type.Rpc<&SlotInventory::SyncHowChangeItem>("SyncHowChangeItem");
    type.Rpc<&SlotInventory::SyncSetHowChangeItem>("SyncSetHowChangeItem");
    type.Rpc<&SlotInventory::DoSyncInventory>("DoSyncInventory");
}

// The pointers lead into _Items and hold only until that array is replaced or resized, as
// DoSyncInventory does.
std::vector<ItemBase*> SlotInventory::Items() {
    std::vector<ItemBase*> items;
    items.reserve(_Items.size());
    for (MilitaryItem& item : _Items) items.push_back(&item);
    return items;
}

// Empty slots are skipped, so a position in this list is not a slot number: with slots 0 and 2
// held, entry 1 is slot 2.
std::vector<LastWeapon> SlotInventory::WeaponHas() {
    std::vector<LastWeapon> out;
    for (const MilitaryItem& item : _Items)
        if (!item.Empty) out.push_back({item.Name, item.SkinName, item.NotDropable});
    // The list is left with at least one entry, so the controller has an empty-handed choice to
    // switch to when the last weapon goes.
    if (out.empty()) out.push_back({"None", "", true});
    return out;
}

// Creation and the loadout ----------------------------------------------------------------------------

void SlotInventory::OnAwake() {
    InventoryBase::OnAwake();
    // Either link may be the one that is set, and the other is filled from it. This comes before
    // Prepare because PrepareWeapon looks definitions up through Weapon.
    if (!Weapon) Weapon = WeaponController;
    if (!WeaponController) WeaponController = Weapon;
    // Other copies do not read a loadout; the owner's buffered calls fill their slots.
    if (IsMine()) Prepare();
}

// The range test comes first so that the array is not read outside its four entries. From slot 4
// on the answer is false, and ApplyLoadout leaves such slots as they are.
bool SlotInventory::LoadSwitch(int k) const {
    const bool switches[4] = {LoadWeapon0, LoadWeapon1, LoadWeapon2, LoadWeapon3};
    return k >= 0 && k < 4 && switches[k];
}

void SlotInventory::ApplyLoadout(int16_t count, bool retry) {
    // A second call would refill magazines and reserves that have been spent since.
    if (Ready) return;
    for (int16_t k = 0; k < count; ++k)
        if (LoadSwitch(k)) PrepareWeapon(k, k, retry);
    // PrepareWeapon sends the slots it fills but not those it empties, so the whole array follows
    // to bring the others into line.
    SyncInventory();
    if (Weapon) Weapon->WeaponLastFrame = WeaponHas();
    Ready = true;
}

void SlotInventory::PrepareWeapon(int16_t toItemID, int16_t FromSaveID, bool enableAgain) {
    if (!ValidSlot(toItemID)) return Log::Error("InventoryMilitary PrepareWeapon: no slot {}", toItemID);
    // A local copy is taken because name and skin below refer into it and are still read after
    // ResetLoadout.
    const auto loadout = body::Loadout();
    // A slot beyond the mode's loadout keeps its template content and the saved loadout stays as it is.
    if (FromSaveID < 0 || FromSaveID >= static_cast<int16_t>(loadout.size()))
        return Log::Error("InventoryMilitary PrepareWeapon: the loadout has no item {}", FromSaveID);
    const auto& [name, skin] = loadout[FromSaveID];
    MilitaryItem& slot = _Items[toItemID];
    if (EmptiedBy(name, slot)) return;
    // An exception ends here, so one slot that fails does not stop ApplyLoadout from filling the
    // rest.
    try {
        WeaponInfo info;
        if (Weapon && Weapon->FindWeapon(name, info)) {
            Fill(slot, name, skin, info);
            DoSyncWeaponList(toItemID, slot.Name, slot.SkinName);
            return;
        }
        body::ResetLoadout();
        Log::Error("Not Found Weapon SKIN for {}", name);
        // The reset comes first, so the second attempt reads the new loadout. Passing false limits
        // this to one retry; if that fails too, the slot keeps its content.
        if (enableAgain) PrepareWeapon(toItemID, FromSaveID, false);
    } catch (const std::exception& e) {
        Log::Error("Weapon skin set ERROR ItemID {} SaveID {} {}", toItemID, FromSaveID, e.what());
    }
}

// The receiving half of the loadout: the names come from the caller, the saved loadout is not
// read, and nothing is sent on, so a received call does not echo.
void SlotInventory::PrepareWeapon(int16_t toItemID, const std::string& Name, const std::string& SkinName) {
    if (!ValidSlot(toItemID)) return Log::Error("InventoryMilitary PrepareWeapon: no slot {}", toItemID);
    MilitaryItem& slot = _Items[toItemID];
    if (EmptiedBy(Name, slot)) return;
    try {
        WeaponInfo info;
        // An unknown weapon from a peer changes nothing.
        if (!Weapon || !Weapon->FindWeapon(Name, info))
            return Log::Error("InventoryMilitary PrepareWeapon weapon is null! {}", Name);
        Fill(slot, Name, SkinName, info);
    } catch (const std::exception& e) {
        Log::Error("Weapon skin set ERROR ItemID {} SaveID {} {} {}", toItemID, Name, SkinName, e.what());
    }
}

void SlotInventory::DoSyncWeaponList(int16_t id, const std::string& Name, const std::string& SkinName) {
    // Buffered, so a player who joins later gets the slot as well.
    body::Send<&SlotInventory::SyncWeaponList>(*this, View(), thisType(), RpcTarget::OtherBuffered, id, Name,
                                               SkinName);
}

void SlotInventory::SyncWeaponList(int16_t id, std::string Name, std::string SkinName) {
    PrepareWeapon(id, Name, SkinName);
}

void SlotInventory::SyncInventory() {
    // On a copy that is not the owner's this does nothing, so AddItem and RemoveItem can call it
    // without testing ownership themselves.
    if (!IsMine()) return;
    for (MilitaryItem& item : _Items) item.ClearIfEmpty();
    body::Send<&SlotInventory::DoSyncInventory>(*this, View(), thisType(), RpcTarget::OtherBuffered, _Items);
}

void SlotInventory::DoSyncInventory(std::vector<MilitaryItem> item) {
    // The names are checked before anything is assigned, so the array is taken whole or not at
    // all.
    for (const MilitaryItem& slot : item)
        if (!slot.Empty && Weapon && !Weapon->FindWeapon(slot.Name))
            return Log::Error("InventoryMilitary DoSyncInventory: unknown weapon {}; the slots stay",
                              slot.Name);
    _Items = std::move(item);
}

// Counts ----------------------------------------------------------------------------------------------

int16_t* SlotInventory::CountAt(int16_t id, uint8_t field, const char* badField) {
    // A bad slot is refused silently here. The remote methods test ValidSlot themselves first
    // because they want it logged.
    if (!ValidSlot(id)) return nullptr;
    int16_t* count = CountOf(_Items[id], field);
    if (!count) Log::Error("{}", badField);
    return count;
}

int16_t SlotInventory::GetHowMuch(int16_t id, InventoryHowMuchField field) {
    const int16_t* count = CountAt(id, static_cast<uint8_t>(field), "Bad Inventory!");
    // A refused slot or field also reads as 0, so the caller cannot tell it from a count that has
    // run out.
    return count ? *count : 0;
}

// Sends the number itself, so a receiver ends at the same count whatever it had before.
// PlusHowMuch and MinusHowMuch send a difference instead.
void SlotInventory::SetHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) {
    if (int16_t* count = CountAt(id, static_cast<uint8_t>(field), BadSetFieldText())) *count = how;
    body::Send<&SlotInventory::SyncSetHowChangeItem>(*this, View(), thisType(), RpcTarget::OtherBuffered, id,
                                                     how, static_cast<uint8_t>(field));
}

// The sum is not limited to MaxAmmo, so the caller has to pass an amount that fits.
void SlotInventory::PlusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) {
    if (int16_t* count = CountAt(id, static_cast<uint8_t>(field), "BadInventory!"))
        *count = static_cast<int16_t>(*count + how);
    body::Send<&SlotInventory::SyncHowChangeItem>(*this, View(), thisType(), RpcTarget::OtherBuffered, id,
                                                  how, static_cast<uint8_t>(field));
}

void SlotInventory::MinusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) {
    if (int16_t* count = CountAt(id, static_cast<uint8_t>(field), "BadInventory!"))
        *count = static_cast<int16_t>(*count - how);
    // A subtraction travels as a negative addition: taking 5 sends -5, and one remote method
    // serves both directions.
    body::Send<&SlotInventory::SyncHowChangeItem>(*this, View(), thisType(), RpcTarget::OtherBuffered, id,
                                                  static_cast<int16_t>(-how), static_cast<uint8_t>(field));
}

void SlotInventory::SyncSetHowChangeItem(int16_t id, int16_t how, uint8_t Field) {
    // In a room the owner's copy is where the count comes from, so it takes no value from the
    // network.
    if (IsMine() && body::InRoom()) return;
    // -1 is what GetRealyID answers when no slot matches, so it is dropped without an error.
    if (id == -1) return;
    if (!ValidSlot(id)) return Log::Error("InventoryMilitary SyncSetHowChangeItem: no slot {}", id);
    if (int16_t* count = CountAt(id, Field, "BadInventory!")) *count = how;
}

void SlotInventory::SyncHowChangeItem(int16_t id, int16_t how, uint8_t Field) {
    // The owner has already changed its count before sending. Applying the call again would count
    // it twice: 30 less 5 would end at 20.
    if (IsMine() && body::InRoom()) return;
    if (id == -1) return;
    if (!ValidSlot(id)) return Log::Error("InventoryMilitary SyncHowChangeItem: no slot {}", id);
    if (int16_t* count = CountAt(id, Field, "BadInventory!")) *count = static_cast<int16_t>(*count + how);
}

// Queries ---------------------------------------------------------------------------------------------

bool SlotInventory::InventoryContains(const std::string& Name) {
    return HasItem(Name);
}

bool SlotInventory::HasItem(const std::string& Name) {
    // An emptied slot can still carry its old name, so the name alone does not prove that the
    // weapon is held.
    return std::any_of(_Items.begin(), _Items.end(),
                       [&](const MilitaryItem& item) { return !item.Empty && item.Name == Name; });
}

// Looks for a free slot of the class only. AddItem can still succeed when this is false, by moving
// rounds into the same weapon.
bool SlotInventory::HasEmptySlot(const MilitaryItem& item) {
    return std::any_of(_Items.begin(), _Items.end(), [&](const MilitaryItem& slot) {
        return slot.Empty && slot.ItemClass == item.ItemClass;
    });
}

int16_t SlotInventory::AmmoHas(const std::string& WeaponName) {
    for (const MilitaryItem& item : _Items)
        if (!item.Empty && item.Name == WeaponName) return item.AmmoHas;
    // 0 stands both for a weapon that is not held and for one with no reserve left.
    return 0;
}

// A weapon held twice and dropped once reads the slot it still has, not the emptied one.
int16_t SlotInventory::GetRealyID(const std::string& WeaponName) {
    // With the name in an emptied slot 0 and a held slot 2 the answer is 2; if both are emptied it
    // is 0, the first of them; with no match it stays -1.
    int16_t emptied = -1;
    for (std::size_t i = 0; i < _Items.size(); ++i) {
        if (_Items[i].Name != WeaponName) continue;
        if (!_Items[i].Empty) return static_cast<int16_t>(i);
        if (emptied == -1) emptied = static_cast<int16_t>(i);
    }
    if (emptied == -1) Log::Error("Waiting for inventory");
    return emptied;
}

// Taking and removing ---------------------------------------------------------------------------------

bool SlotInventory::AddItem(ItemDataBase* item) {
    if (!item || item->MyType != ItemDataType::MilitaryItem) return false;
    // MyType is just a value on the item, so the cast confirms the class before OverrideItem is
    // read.
    auto* world = dynamic_cast<ItemDataWeapon*>(item);
    if (!world) return false;
    // A reference, so the rounds that Take moves are subtracted from the world item itself.
    MilitaryItem& p = world->OverrideItem;
    MilitaryItem* slot = SlotTaking(_Items, p);
    if (!slot) return false;
    // Has to be read before Take, which clears the slot's Empty flag.
    const bool whole = slot->Empty;
    // Receivers refuse the whole array in DoSyncInventory if it names a weapon they do not know,
    // so such a name is kept out of the slots. Rounds need no check, as the slot already holds
    // that weapon.
    if (whole && Weapon && !Weapon->FindWeapon(p.Name))
        return Log::Error("InventoryMilitary AddItem: unknown weapon {}", p.Name), false;
    Take(*slot, p);
    // A weapon taken whole leaves the world, and so does an ammo box that gave rounds. The picker rarely
    // owns a map's box, so its owner is asked to remove it for everybody.
    if (whole || world->JustAmmo) world->SyncDestroy();
    SyncInventory();
    return true;
}

// Changes nothing and returns false when no slot takes the item. After a partial take the caller's
// item keeps the rounds that did not fit.
bool SlotInventory::AddItem(MilitaryItem& item) {
    MilitaryItem* slot = SlotTaking(_Items, item);
    if (!slot) return false;
    Take(*slot, item);
    SyncInventory();
    return true;
}

void SlotInventory::RemoveItem(const std::string& Name, bool ChangeWeapon) {
    for (MilitaryItem& slot : _Items)
        if (!slot.Empty && slot.Name == Name) {
            slot.Empty = true;
            if (ChangeWeapon && Weapon && Weapon->CurrentWeapon.Weapon.Name == Name)
                Weapon->ChangeWeaponDirection(-1);
            // One call removes one copy: a weapon held in two slots stays in the second.
            break;
        }
    SyncInventory();
}

void SlotInventory::GetItemUpdate() {
    const Transform* at = tr ? tr.Get() : &GetTransform();
    for (Collider* collider : PhysicsModule::Get().OverlapSphere(at->Position(), CanGetRadius, Mask)) {
        if (!collider || !collider->Owner().CompareTag("Item")) continue;
        auto* box = collider->Owner().GetComponent<ItemDataWeapon>();
        // Whole weapons lying nearby are passed over; this search picks up just the ammunition
        // boxes.
        if (!box || box->MyType != ItemDataType::MilitaryItem || box->Token != "Ammo" || !box->JustAmmo)
            continue;
        // A box that no slot can use is skipped and the search goes on. The first one that gives
        // rounds ends it, so a call takes at most one.
        if (AddItem(box)) return;
    }
}

// Drops -----------------------------------------------------------------------------------------------

bool SlotInventory::MayDrop() const {
    return body::RoundInProgress() && !body::ReStartInProgress();
}

bool SlotInventory::DropItem(int16_t dropID) {
    if (!MayDrop()) return false;
    if (!ValidSlot(dropID)) return Log::Error("InventoryMilitary DropItem: no slot {}", dropID), false;
    MilitaryItem& slot = _Items[dropID];
    if (slot.Empty || slot.NotDropable) return false;
    // Declared outside the try so that the handler can still log it.
    std::string resource;
    try {
        SceneObject* dropped = SpawnDrop(slot.Name, resource);
        if (!dropped) return false;
        // The bytes are taken while the slot still counts as held, so the world item gets the
        // current rounds and is not marked empty.
        if (auto* world = dropped->GetComponent<ItemDataWeapon>())
            body::Send<&ItemDataBase::SyncDATA>(*world, world->View(), TypeRegistry::Of<ItemDataWeapon>(),
                                                RpcTarget::AllBuffered, slot.ToBytes());
        body::MarkDNA(dropped);
        body::ClearOnRoundEnd(dropped, true, body::WeaponTimeLimited(), body::WeaponDestroyTime());
        slot.Empty = true;
        // Emptying the slot leaves its name in place, so the comparison with the weapon in hand
        // still works here.
        if (Weapon && slot.Name == Weapon->CurrentWeapon.Weapon.Name) Weapon->ChangeWeaponDirection(-1);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Error with {} {}", resource, e.what());
        return false;
    }
}

}  // namespace vantrel
