#pragma once
// The inventory of the combat modes: the shared slot rules, four loadout slots, the first of them
// equipped at start-up, and every droppable weapon dropped at death.
#include <cstdint>

#include "game/weapons/SlotInventory.h"

namespace vantrel {

/// The slot inventory of the combat modes.
class InventoryMilitary : public SlotInventory {
public:
    static void Describe(Type<InventoryMilitary>& type);

    const TypeInfo& thisType() const override;
    void Prepare() override;
    /// Drops every droppable weapon at death, unless the map is changing.
    void DropAllItems();

protected:
    void OnStart() override;
    void OnDestroy() override;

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
