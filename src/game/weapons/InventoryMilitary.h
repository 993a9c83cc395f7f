#pragma once
// The inventory of the combat modes: the saved loadout, buffered mirroring of slots and counts,
// weapons and ammunition from world items, and drops on Q and at death.
#include <cstdint>
#include <string>
#include <vector>

#include "game/weapons/InventoryBase.h"
#include "game/weapons/MilitaryItem.h"

namespace vantrel {

class PlayerHealth;

/// The slot inventory of the combat modes.
class InventoryMilitary : public InventoryBase {
public:
    static void Describe(Type<InventoryMilitary>& type);

    std::vector<MilitaryItem> _Items;
    Ref<PlayerHealth> Health;
    Ref<::vantrel::WeaponController> Weapon;
    bool LoadWeapon0 = true;
    bool LoadWeapon1 = true;
    bool LoadWeapon2 = true;
    bool LoadWeapon3 = true;
    bool Ready = false;

    const TypeInfo& thisType() const override;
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
    virtual void Prepare();
    virtual void SyncHowChangeItem(int16_t id, int16_t how, uint8_t Field);
    virtual void SyncSetHowChangeItem(int16_t id, int16_t how, uint8_t Field);
    virtual void DoSyncInventory(std::vector<MilitaryItem> item);

    void DoSyncWeaponList(int16_t id, const std::string& Name, const std::string& SkinName);
    void SyncInventory();
    /// Drops every droppable weapon at death, unless the map is changing.
    void DropAllItems();
    bool HasItem(const std::string& Name);
    /// Items granted by code: into an empty slot of their class, else rounds into the same weapon.
    bool AddItem(MilitaryItem& item);
    bool HasEmptySlot(const MilitaryItem& item);

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnDestroy() override;
    /// The loadout switch of slot k.
    virtual bool LoadSwitch(int k) const;
    bool ValidSlot(int16_t id) const { return id >= 0 && id < static_cast<int16_t>(_Items.size()); }
    /// The round and the map permit a drop now.
    bool MayDrop() const;

private:
    void OnBodyDied();
};

/// The zombie mode's inventory: a second set of loadout switches for a zombie.
class InventoryZombieMode : public InventoryMilitary {
public:
    static void Describe(Type<InventoryZombieMode>& type);

    bool LoadWeapon0_Zombie = true;
    bool LoadWeapon1_Zombie = true;
    bool LoadWeapon2_Zombie = true;
    bool LoadWeapon3_Zombie = true;

    /// The local player's role is "Zombie".
    bool isZombie() const;
    const TypeInfo& thisType() const override;

protected:
    bool LoadSwitch(int k) const override;
};

}  // namespace vantrel
