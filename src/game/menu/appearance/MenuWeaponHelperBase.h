#pragma once
// The bridges between an appearance selector and the profile slot it edits: a slot of one game mode's
// loadout, or one of the three misc slots (hat, player model, trail).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/ItemKinds.h"

namespace vantrel {

class ItemInInventory;
class MenuHatSelect;
struct MenuWeaponInfo;

/// One slot of one game mode's loadout.
class MenuWeaponHelperBase : public Component {
public:
    static void Describe(Type<MenuWeaponHelperBase>& type);

    int32_t MyContainerID = 0;
    ItemCategory Category = ItemCategory::PrimaryWeapon;
    std::string ItemClass;
    GamemodeType Gamemode = GamemodeType::FFA;

    /// The equipped item of the slot; none without a profile.
    virtual std::shared_ptr<ItemInInventory> GetMyItem();
    /// The owned items of Category, in inventory order.
    virtual std::vector<std::shared_ptr<ItemInInventory>> GetClassItems();
    /// Equips the item and makes sure it is owned; saves the profile.
    virtual void SetCurrentItem(const std::string& ItemName, const std::string& SkinName);
    virtual void SetCurrentItem(const std::string& ItemName, const std::vector<std::string>& Data);
    /// Back to the defaults: the mode's loadout here, the misc slots for the misc helper.
    virtual void ResetItems();
};

/// One of the misc slots: 0 hat, 1 player model, 2 trail.
class MenuItemHelperBase : public MenuWeaponHelperBase {
public:
    static void Describe(Type<MenuItemHelperBase>& type);
    MenuItemHelperBase() { Category = ItemCategory::Hat; }

    std::shared_ptr<ItemInInventory> GetMyItem() override;
    /// Replaces the misc entry; the owned items are not touched.
    void SetCurrentItem(const std::string& ItemName, const std::string& SkinName) override;
    void SetCurrentItem(const std::string& ItemName, const std::string& SkinName,
                        const std::vector<std::string>& Data);
    using MenuWeaponHelperBase::SetCurrentItem;
    void ResetItems() override;
};

/// A misc helper over the golf balls' selector; nothing calls it.
class MenuGolfBallHelper : public MenuItemHelperBase {
public:
    static void Describe(Type<MenuGolfBallHelper>& type);
    Ref<MenuHatSelect> GolfBalls;
    const std::vector<MenuWeaponInfo>* WeaponList() const;
};

}  // namespace vantrel
