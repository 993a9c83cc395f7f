#pragma once
// The rules the military and the sandbox inventories share: the saved loadout, buffered mirroring of
// slots and counts, weapons and ammunition from world items, and drops on Q.
#include <cstdint>
#include <string>
#include <vector>

#include "game/weapons/InventoryBase.h"
#include "game/weapons/MilitaryItem.h"

namespace vantrel {

class PlayerHealth;

/// An array of military item slots; not a described class of its own, each concrete inventory
/// describes these fields and remote methods as its own through DescribeSlots.
class SlotInventory : public InventoryBase {
public:
    std::vector<MilitaryItem> _Items;
    Ref<PlayerHealth> Health;
    Ref<::vantrel::WeaponController> Weapon;
    bool LoadWeapon0 = true;
    bool LoadWeapon1 = true;
    bool LoadWeapon2 = true;
    bool LoadWeapon3 = true;
    bool Ready = false;

    std::vector<ItemBase*> Items() override;
    std::vector<LastWeapon> WeaponHas() override;
    void GetItemUpdate() override;
    bool AddItem(ItemDataBase* item) override;
    void RemoveItem(const std::string& Name, bool ChangeWeapon) override;
    bool InventoryContains(const std::string& Name) override;
    int16_t AmmoHas(const std::string& Weapon) override;
    int16_t GetRealyID(const std::string& Weapon) override;
    void MinusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) override;
    void PlusHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) override;
    void SetHowMuch(int16_t id, int16_t how, InventoryHowMuchField field) override;
    int16_t GetHowMuch(int16_t id, InventoryHowMuchField field) override;
    bool DropItem(int16_t dropID) override;

    // Remote methods and the loadout -----------------------------------------------------------------
    virtual void SyncWeaponList(int16_t id, std::string Name, std::string SkinName);
    virtual void PrepareWeapon(int16_t toItemID, int16_t FromSaveID, bool enableAgain);
    virtual void PrepareWeapon(int16_t toItemID, const std::string& Name, const std::string& SkinName);
    /// Applies the whole loadout once.
    virtual void Prepare() = 0;
    virtual void SyncHowChangeItem(int16_t id, int16_t how, uint8_t Field);
    virtual void SyncSetHowChangeItem(int16_t id, int16_t how, uint8_t Field);
    virtual void DoSyncInventory(std::vector<MilitaryItem> item);

    void DoSyncWeaponList(int16_t id, const std::string& Name, const std::string& SkinName);
    void SyncInventory();
    bool HasItem(const std::string& Name);
    /// Items granted by code: into an empty slot of their class, else rounds into the same weapon.
    bool AddItem(MilitaryItem& item);
    bool HasEmptySlot(const MilitaryItem& item);

protected:
    /// The shared fields, then the remote methods in the order that numbers them for the peers.
    static void DescribeSlots(TypeInfo& info);
    void OnAwake() override;
    /// Fills each of the first `count` slots whose switch is on from the loadout item of its index, then
    /// sends the slots and hands the list to the controller; `retry` tries an unknown weapon once more.
    void ApplyLoadout(int16_t count, bool retry);
    /// The loadout switch of slot k.
    virtual bool LoadSwitch(int k) const;
    bool ValidSlot(int16_t id) const { return id >= 0 && id < static_cast<int16_t>(_Items.size()); }
    /// One count of slot `id`; none for a bad slot, and none with `badField` logged for a bad field.
    int16_t* CountAt(int16_t id, uint8_t field, const char* badField);
    /// What a bad field given to SetHowMuch logs.
    virtual const char* BadSetFieldText() const { return "InventoryMilitary Bad Inventory!"; }
    /// The round and the map permit a drop now.
    bool MayDrop() const;
};

}  // namespace vantrel
