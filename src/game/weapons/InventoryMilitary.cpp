#include "game/weapons/InventoryMilitary.h"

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

bool IsNone(const std::string& name) {
    return name.empty() || name == "None";
}

}  // namespace

void InventoryMilitary::Describe(Type<InventoryMilitary>& type) {
    type.Base<InventoryBase>();
    type.Field("_Items", &InventoryMilitary::_Items);
    type.Field("Health", &InventoryMilitary::Health);
    type.Field("Weapon", &InventoryMilitary::Weapon);
    type.Field("LoadWeapon0", &InventoryMilitary::LoadWeapon0);
    type.Field("LoadWeapon1", &InventoryMilitary::LoadWeapon1);
    type.Field("LoadWeapon2", &InventoryMilitary::LoadWeapon2);
    type.Field("LoadWeapon3", &InventoryMilitary::LoadWeapon3);
    type.State("Ready", &InventoryMilitary::Ready);
    type.Rpc<&InventoryMilitary::SyncWeaponList>("SyncWeaponList");
    type.Rpc<&InventoryMilitary::SyncHowChangeItem>("SyncHowChangeItem");
    type.Rpc<&InventoryMilitary::SyncSetHowChangeItem>("SyncSetHowChangeItem");
    type.Rpc<&InventoryMilitary::DoSyncInventory>("DoSyncInventory");
}

const TypeInfo& InventoryMilitary::thisType() const {
    return TypeRegistry::Of<InventoryMilitary>();
}

std::vector<ItemBase*> InventoryMilitary::Items() {
    std::vector<ItemBase*> items;
    items.reserve(_Items.size());
    for (MilitaryItem& item : _Items) items.push_back(&item);
    return items;
}

std::vector<LastWeapon> InventoryMilitary::WeaponHas() {
    std::vector<LastWeapon> out;
    for (const MilitaryItem& item : _Items)
        if (!item.Empty) out.push_back({item.Name, item.SkinName, item.NotDropable});
    if (out.empty()) out.push_back({"None", "", true});
    return out;
}

// Creation and the loadout ----------------------------------------------------------------------------

void InventoryMilitary::OnAwake() {
    InventoryBase::OnAwake();
    if (!Weapon) Weapon = WeaponController;
    if (!WeaponController) WeaponController = Weapon;
    if (IsMine()) Prepare();
}

void InventoryMilitary::OnStart() {
    if (IsMine()) {
        Prepare();
        if (!Health.Empty()) body::JoinDeath(Health, this, [this] { OnBodyDied(); });
        if (::vantrel::WeaponController* c = Weapon.Get(); c && !c->WeaponLastFrame.empty())
            c->StartChangeWeaponLocal(c->WeaponLastFrame[0], 0);
    }
    BaseStartUp();
}

void InventoryMilitary::OnDestroy() {}

bool InventoryMilitary::LoadSwitch(int k) const {
    const bool switches[4] = {LoadWeapon0, LoadWeapon1, LoadWeapon2, LoadWeapon3};
    return k >= 0 && k < 4 && switches[k];
}

void InventoryMilitary::Prepare() {
    if (Ready) return;
    for (int16_t k = 0; k < 4; ++k)
        if (LoadSwitch(k)) PrepareWeapon(k, k, false);
    SyncInventory();
    if (Weapon) Weapon->WeaponLastFrame = WeaponHas();
    Ready = true;
}

void InventoryMilitary::PrepareWeapon(int16_t toItemID, int16_t FromSaveID, bool enableAgain) {
    if (!ValidSlot(toItemID)) return Log::Error("InventoryMilitary PrepareWeapon: no slot {}", toItemID);
    const auto loadout = body::Loadout();
    // A slot beyond the mode's loadout keeps its template content and the saved loadout stays as it is.
    if (FromSaveID < 0 || FromSaveID >= static_cast<int16_t>(loadout.size()))
        return Log::Error("InventoryMilitary PrepareWeapon: the loadout has no item {}", FromSaveID);
    const auto& [name, skin] = loadout[FromSaveID];
    MilitaryItem& slot = _Items[toItemID];
    if (IsNone(name)) {
        slot.Empty = true;
        return;
    }
    try {
        WeaponInfo info;
        if (Weapon && Weapon->FindWeapon(name, info)) {
            slot.Name = name;
            slot.Empty = false;
            slot.SkinName = skin;
            slot.AmmoIN = info.AmmoInMax;
            slot.MaxAmmo = slot.AmmoHas = info.AmmoMax;
            DoSyncWeaponList(toItemID, slot.Name, slot.SkinName);
            return;
        }
        body::ResetLoadout();
        Log::Error("Not Found Weapon SKIN for {}", name);
        if (enableAgain) PrepareWeapon(toItemID, FromSaveID, false);
    } catch (const std::exception& e) {
        Log::Error("Weapon skin set ERROR ItemID {} SaveID {} {}", toItemID, FromSaveID, e.what());
    }
}

void InventoryMilitary::PrepareWeapon(int16_t toItemID, const std::string& Name,
                                      const std::string& SkinName) {
    if (!ValidSlot(toItemID)) return Log::Error("InventoryMilitary PrepareWeapon: no slot {}", toItemID);
    MilitaryItem& slot = _Items[toItemID];
    if (IsNone(Name)) {
        slot.Empty = true;
        return;
    }
    try {
        WeaponInfo info;
        // An unknown weapon from a peer changes nothing.
        if (!Weapon || !Weapon->FindWeapon(Name, info))
            return Log::Error("InventoryMilitary PrepareWeapon weapon is null! {}", Name);
        slot.Name = Name;
        slot.Empty = false;
        slot.SkinName = SkinName;
        slot.AmmoIN = info.AmmoInMax;
        slot.MaxAmmo = slot.AmmoHas = info.AmmoMax;
    } catch (const std::exception& e) {
        Log::Error("Weapon skin set ERROR ItemID {} SaveID {} {} {}", toItemID, Name, SkinName, e.what());
    }
}

void InventoryMilitary::DoSyncWeaponList(int16_t id, const std::string& Name, const std::string& SkinName) {
    body::Send<&InventoryMilitary::SyncWeaponList>(*this, View(), thisType(), RpcTarget::OtherBuffered, id,
                                                   Name, SkinName);
}

void InventoryMilitary::SyncWeaponList(int16_t id, std::string Name, std::string SkinName) {
    PrepareWeapon(id, Name, SkinName);
}

void InventoryMilitary::SyncInventory() {
    if (!IsMine()) return;
    for (MilitaryItem& item : _Items) item.ClearIfEmpty();
    body::Send<&InventoryMilitary::DoSyncInventory>(*this, View(), thisType(), RpcTarget::OtherBuffered,
                                                    _Items);
}

void InventoryMilitary::DoSyncInventory(std::vector<MilitaryItem> item) {
    for (const MilitaryItem& slot : item)
        if (!slot.Empty && Weapon && !Weapon->FindWeapon(slot.Name))
            return Log::Error("InventoryMilitary DoSyncInventory: unknown weapon {}; the slots stay",
                              slot.Name);
    _Items = std::move(item);
}

// Counts ----------------------------------------------------------------------------------------------

int16_t InventoryMilitary::GetHowMuch(int16_t id, InventoryHowMuchField field) {
    if (id == -1 || !ValidSlot(id)) return 0;
    const int16_t* count = CountOf(_Items[id], static_cast<uint8_t>(field));
    if (!count) {
        Log::Error("Bad Inventory!");
        return 0;
    }
    return *count;
}

void InventoryMilitary::SetHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) {
    if (ValidSlot(id)) {
        if (int16_t* count = CountOf(_Items[id], static_cast<uint8_t>(field)))
            *count = how;
        else
            Log::Error("InventoryMilitary Bad Inventory!");
    }
    body::Send<&InventoryMilitary::SyncSetHowChangeItem>(*this, View(), thisType(), RpcTarget::OtherBuffered,
                                                         id, how, static_cast<uint8_t>(field));
}

void InventoryMilitary::PlusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) {
    if (ValidSlot(id)) {
        if (int16_t* count = CountOf(_Items[id], static_cast<uint8_t>(field)))
            *count = static_cast<int16_t>(*count + how);
        else
            Log::Error("BadInventory!");
    }
    body::Send<&InventoryMilitary::SyncHowChangeItem>(*this, View(), thisType(), RpcTarget::OtherBuffered, id,
                                                      how, static_cast<uint8_t>(field));
}

void InventoryMilitary::MinusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) {
    if (ValidSlot(id)) {
        if (int16_t* count = CountOf(_Items[id], static_cast<uint8_t>(field)))
            *count = static_cast<int16_t>(*count - how);
        else
            Log::Error("BadInventory!");
    }
    body::Send<&InventoryMilitary::SyncHowChangeItem>(*this, View(), thisType(), RpcTarget::OtherBuffered, id,
                                                      static_cast<int16_t>(-how),
                                                      static_cast<uint8_t>(field));
}

void InventoryMilitary::SyncSetHowChangeItem(int16_t id, int16_t how, uint8_t Field) {
    if (IsMine() && body::InRoom()) return;
    if (id == -1) return;
    if (!ValidSlot(id)) return Log::Error("InventoryMilitary SyncSetHowChangeItem: no slot {}", id);
    int16_t* count = CountOf(_Items[id], Field);
    if (!count) return Log::Error("BadInventory!");
    *count = how;
}

void InventoryMilitary::SyncHowChangeItem(int16_t id, int16_t how, uint8_t Field) {
    if (IsMine() && body::InRoom()) return;
    if (id == -1) return;
    if (!ValidSlot(id)) return Log::Error("InventoryMilitary SyncHowChangeItem: no slot {}", id);
    int16_t* count = CountOf(_Items[id], Field);
    if (!count) return Log::Error("BadInventory!");
    *count = static_cast<int16_t>(*count + how);
}

// Queries ---------------------------------------------------------------------------------------------

bool InventoryMilitary::InventoryContains(const std::string& Name) {
    return HasItem(Name);
}

bool InventoryMilitary::HasItem(const std::string& Name) {
    return std::any_of(_Items.begin(), _Items.end(),
                       [&](const MilitaryItem& item) { return !item.Empty && item.Name == Name; });
}

bool InventoryMilitary::HasEmptySlot(const MilitaryItem& item) {
    return std::any_of(_Items.begin(), _Items.end(), [&](const MilitaryItem& slot) {
        return slot.Empty && slot.ItemClass == item.ItemClass;
    });
}

int16_t InventoryMilitary::AmmoHas(const std::string& WeaponName) {
    for (const MilitaryItem& item : _Items)
        if (!item.Empty && item.Name == WeaponName) return item.AmmoHas;
    return 0;
}

// A weapon held twice and dropped once reads the slot it still has, not the emptied one.
int16_t InventoryMilitary::GetRealyID(const std::string& WeaponName) {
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

bool InventoryMilitary::AddItem(ItemDataBase* item) {
    if (!item || item->MyType != ItemDataType::MilitaryItem) return false;
    auto* world = dynamic_cast<ItemDataWeapon*>(item);
    if (!world) return false;
    MilitaryItem& p = world->OverrideItem;
    for (MilitaryItem& slot : _Items) {
        if (slot.ItemClass != p.ItemClass) continue;
        if (slot.Empty) {
            if (Weapon && !Weapon->FindWeapon(p.Name))
                return Log::Error("InventoryMilitary AddItem: unknown weapon {}", p.Name), false;
            slot = p.Clone();
            slot.Empty = false;
            world->SyncDestroy();
            SyncInventory();
            return true;
        }
        const int16_t room = static_cast<int16_t>(slot.MaxAmmo - slot.AmmoHas);
        if (slot.Name == p.Name && room > 0 && p.AmmoHas > 0) {
            const int16_t t = std::min(room, p.AmmoHas);
            slot.AmmoHas = static_cast<int16_t>(slot.AmmoHas + t);
            p.AmmoHas = static_cast<int16_t>(p.AmmoHas - t);
            // The picker rarely owns a map's box, so its owner is asked to remove it for everybody.
            if (world->JustAmmo) world->SyncDestroy();
            SyncInventory();
            return true;
        }
    }
    return false;
}

bool InventoryMilitary::AddItem(MilitaryItem& item) {
    for (MilitaryItem& slot : _Items) {
        if (slot.ItemClass != item.ItemClass) continue;
        if (slot.Empty) {
            slot = item.Clone();
            slot.Empty = false;
            SyncInventory();
            return true;
        }
        const int16_t room = static_cast<int16_t>(slot.MaxAmmo - slot.AmmoHas);
        if (slot.Name == item.Name && room > 0 && item.AmmoHas > 0) {
            const int16_t t = std::min(room, item.AmmoHas);
            slot.AmmoHas = static_cast<int16_t>(slot.AmmoHas + t);
            item.AmmoHas = static_cast<int16_t>(item.AmmoHas - t);
            SyncInventory();
            return true;
        }
    }
    return false;
}

void InventoryMilitary::RemoveItem(const std::string& Name, bool ChangeWeapon) {
    for (MilitaryItem& slot : _Items)
        if (!slot.Empty && slot.Name == Name) {
            slot.Empty = true;
            if (ChangeWeapon && Weapon && Weapon->CurrentWeapon.Weapon.Name == Name)
                Weapon->ChangeWeaponDirection(-1);
            break;
        }
    SyncInventory();
}

void InventoryMilitary::GetItemUpdate() {
    const Transform* at = tr ? tr.Get() : &GetTransform();
    for (Collider* collider : PhysicsModule::Get().OverlapSphere(at->Position(), CanGetRadius, Mask)) {
        if (!collider || !collider->Owner().CompareTag("Item")) continue;
        auto* box = collider->Owner().GetComponent<ItemDataWeapon>();
        if (!box || box->MyType != ItemDataType::MilitaryItem || box->Token != "Ammo" || !box->JustAmmo)
            continue;
        if (AddItem(box)) return;
    }
}

// Drops -----------------------------------------------------------------------------------------------

bool InventoryMilitary::MayDrop() const {
    return body::RoundInProgress() && !body::ReStartInProgress();
}

bool InventoryMilitary::DropItem(int16_t dropID) {
    if (!MayDrop()) return false;
    if (!ValidSlot(dropID)) return Log::Error("InventoryMilitary DropItem: no slot {}", dropID), false;
    MilitaryItem& slot = _Items[dropID];
    if (slot.Empty || slot.NotDropable) return false;
    std::string resource;
    try {
        SceneObject* dropped = SpawnDrop(slot.Name, resource);
        if (!dropped) return false;
        if (auto* world = dropped->GetComponent<ItemDataWeapon>())
            body::Send<&ItemDataBase::SyncDATA>(*world, world->View(), TypeRegistry::Of<ItemDataWeapon>(),
                                                RpcTarget::AllBuffered, slot.ToBytes());
        body::MarkDNA(dropped);
        body::ClearOnRoundEnd(dropped, true, body::WeaponTimeLimited(), body::WeaponDestroyTime());
        slot.Empty = true;
        if (Weapon && slot.Name == Weapon->CurrentWeapon.Weapon.Name) Weapon->ChangeWeaponDirection(-1);
        return true;
    } catch (const std::exception& e) {
        Log::Error("Error with {} {}", resource, e.what());
        return false;
    }
}

void InventoryMilitary::OnBodyDied() {
    DropAllItems();
}

void InventoryMilitary::DropAllItems() {
    if (!body::InRoom() || !body::MapChangeAllowsDrops()) return;
    for (std::size_t i = 0; i < _Items.size(); ++i)
        if (!_Items[i].Empty && !_Items[i].NotDropable) DropItem(static_cast<int16_t>(i));
}

// Zombie mode -----------------------------------------------------------------------------------------

void InventoryZombieMode::Describe(Type<InventoryZombieMode>& type) {
    type.Base<InventoryMilitary>();
    type.Field("LoadWeapon0_Zombie", &InventoryZombieMode::LoadWeapon0_Zombie);
    type.Field("LoadWeapon1_Zombie", &InventoryZombieMode::LoadWeapon1_Zombie);
    type.Field("LoadWeapon2_Zombie", &InventoryZombieMode::LoadWeapon2_Zombie);
    type.Field("LoadWeapon3_Zombie", &InventoryZombieMode::LoadWeapon3_Zombie);
}

const TypeInfo& InventoryZombieMode::thisType() const {
    return TypeRegistry::Of<InventoryZombieMode>();
}

bool InventoryZombieMode::isZombie() const {
    return body::MyRoleName() == "Zombie";
}

bool InventoryZombieMode::LoadSwitch(int k) const {
    if (!isZombie()) return InventoryMilitary::LoadSwitch(k);
    const bool switches[4] = {LoadWeapon0_Zombie, LoadWeapon1_Zombie, LoadWeapon2_Zombie, LoadWeapon3_Zombie};
    return k >= 0 && k < 4 && switches[k];
}

}  // namespace vantrel
