/*
 * Makes the weapon module known to the type system: first the names of its enum values, then its
 * component types. Each enum goes to DescribeEnum as pairs of text and value, and each component
 * is added to the registry passed in.
 */
#include "game/weapons/RegisterTypes.h"

#include "engine/scene/Type.h"
#include "game/weapons/AboutWeapon.h"
#include "game/weapons/InventoryMilitary.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/MilitaryItem.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponFlamethrower.h"
#include "game/weapons/WeaponGrenade.h"
#include "game/weapons/WeaponKnife.h"
#include "game/weapons/WeaponMotion.h"
#include "game/weapons/WeaponNone.h"
#include "game/weapons/WeaponRifle.h"
#include "game/weapons/WeaponShotgun.h"

namespace vantrel::weapons {

void RegisterTypes(TypeRegistry& types) {
    // Text and enumerator are paired by hand, so a new enumerator needs its own pair here to have
    // a name.
    DescribeEnum<TypeOfWeapon>({{"None", TypeOfWeapon::None},
                                {"Rifle", TypeOfWeapon::Rifle},
                                {"Pistol", TypeOfWeapon::Pistol},
                                {"Knife", TypeOfWeapon::Knife},
                                {"Grenade", TypeOfWeapon::Grenade},
                                {"SniperRifle", TypeOfWeapon::SniperRifle}});
    // ItemDataBase describes its MyType field with this enum, and InventoryBase::OnUpdate picks
    // the action for E by the same three values.
    DescribeEnum<ItemDataType>({{"ItemBase", ItemDataType::ItemBase},
                                {"MilitaryItem", ItemDataType::MilitaryItem},
                                {"InvokeMe", ItemDataType::InvokeMe}});
    // Selects which of a slot's three counts the HowMuch methods of an inventory address; the
    // texts match the member names in MilitaryItem.
    DescribeEnum<InventoryHowMuchField>({{"AmmoIN", InventoryHowMuchField::AmmoIN},
                                         {"AmmoHas", InventoryHowMuchField::AmmoHas},
                                         {"MaxAmmo", InventoryHowMuchField::MaxAmmo}});
    DescribeEnum<ShotgunReloadType>(
        {{"Normal", ShotgunReloadType::Normal}, {"ByAmmo", ShotgunReloadType::ByAmmo}});
    DescribeEnum<DamagerParticleType>({{"Default", DamagerParticleType::Default},
                                       {"Wood", DamagerParticleType::Wood},
                                       {"Rock", DamagerParticleType::Rock},
                                       {"Metal", DamagerParticleType::Metal},
                                       {"Blood", DamagerParticleType::Blood}});

    types.Add<WeaponController>();
    types.Add<WeaponGunBase>();
    types.Add<WeaponRifle>();
    types.Add<WeaponMurderGun>();
    types.Add<WeaponSniperRifle>();
    types.Add<WeaponShotgun>();
    types.Add<WeaponKnife>();
    types.Add<WeaponOneHitKnife>();
    types.Add<WeaponGrenade>();
    types.Add<GrenadeEXPBase>();
    types.Add<WeaponFlamethrower>();
    types.Add<WeaponNone>();
    types.Add<WeaponRecoil>();
    types.Add<WeaponPivotAnimation>();
    types.Add<WeaponUpDown>();
    types.Add<WeaponDragSelection>();
    types.Add<InventoryBase>();
    // Its Describe names InventoryBase as the base and adds the slot fields through DescribeSlots;
    // SlotInventory, the class it derives from directly, is not added here.
    types.Add<InventoryMilitary>();
    types.Add<InventoryZombieMode>();
    // MilitaryItem has no entry beside the world items because it is a plain record, not a
    // component; its fields are handled through FieldTraits and Members.
    types.Add<ItemDataBase>();
    types.Add<ItemDataWeapon>();
    types.Add<ItemObserverHelper>();
    types.Add<DropItemCollector>();
    types.Add<SetActiveByDropableWeapon>();
    types.Add<AboutWeapon>();
}

}  // namespace vantrel::weapons
