/*
 * Runs a combat inventory from start-up to death, and varies its loadout switches for zombies. On
 * the owner, OnStart applies the loadout, registers the death callback and requests the first
 * weapon; the callback later leads through OnBodyDied to DropAllItems. InventoryZombieMode
 * inherits that course and replaces only the switch query.
 */
#include "game/weapons/InventoryMilitary.h"

#include "game/player/PlayerHealth.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

void InventoryMilitary::Describe(Type<InventoryMilitary>& type) {
    type.Base<InventoryBase>();
    DescribeSlots(type.Info());
}

const TypeInfo& InventoryMilitary::thisType() const {
    return TypeRegistry::Of<InventoryMilitary>();
}

void InventoryMilitary::OnStart() {
    if (IsMine()) {
        // Comes before the weapon change below, so the loadout has been applied by the time slot 0
        // is requested.
        Prepare();
        if (!Health.Empty()) body::JoinDeath(Health, this, [this] { OnBodyDied(); });
        if (::vantrel::WeaponController* c = Weapon.Get(); c && !c->WeaponLastFrame.empty())
            c->StartChangeWeaponLocal(c->WeaponLastFrame[0], 0);
    }
    // Called for every copy of the body, since BaseStartUp does its own ownership check.
    BaseStartUp();
}

void InventoryMilitary::OnDestroy() {}

void InventoryMilitary::Prepare() {
    ApplyLoadout(4, false);
}

void InventoryMilitary::OnBodyDied() {
    DropAllItems();
}

void InventoryMilitary::DropAllItems() {
    if (!body::InRoom() || !body::MapChangeAllowsDrops()) return;
    // Free and undroppable slots are passed over: with Rifle, a free slot and an undroppable
    // Knife, only DropItem(0) is called.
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
    // Everyone but a zombie keeps the inherited switches. For a zombie, an index outside 0 to 3,
    // such as 4, reads as off and never reaches the array.
    if (!isZombie()) return InventoryMilitary::LoadSwitch(k);
    const bool switches[4] = {LoadWeapon0_Zombie, LoadWeapon1_Zombie, LoadWeapon2_Zombie, LoadWeapon3_Zombie};
    return k >= 0 && k < 4 && switches[k];
}

}  // namespace vantrel
