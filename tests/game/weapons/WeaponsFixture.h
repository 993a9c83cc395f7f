/*
 * Sets up a saved loadout and an armed body for the weapon tests to work on. SetUp provides the
 * save data, SetLoadout writes the preset into it, and MakeBody builds a body whose inventory
 * reads that preset as it wakes, so the loadout has to be set before the body is made.
 * LoadoutNames reads the same preset back, which lets a test tell a change of the slots from a
 * change of the save.
 */
#pragma once
// A player body without its player parts, offline, where the local copy decides: a weapon controller
// with a few definitions and a four-slot inventory filled from a loadout.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SaveController.h"
#include "game/weapons/InventoryMilitary.h"
#include "game/weapons/WeaponController.h"

namespace vantrel::test {

class WeaponsTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        SceneObject& saver = Runtime::Get().CreatePrototype("Saver");
        save_ = &saver.AddComponent<SaveController>();
        SaveController::instance = save_;
    }
    void TearDown() override {
        // The static instance would outlive the test, so it is cleared before the scene goes.
        SaveController::instance.Reset();
        SceneTest::TearDown();
    }

    static WeaponInfo Definition(std::string name, int16_t magazine, int16_t reserve,
                                 TypeOfWeapon kind = TypeOfWeapon::Rifle) {
        WeaponInfo info;
        info.Name = info.ShowName = std::move(name);
        info.AmmoInMax = magazine;
        info.AmmoMax = reserve;
        info.WeaponType = kind;
        return info;
    }
    // An unfilled slot still names its class, since that tells what kind of item belongs there.
    static MilitaryItem Slot(std::string itemClass) {
        MilitaryItem slot;
        slot.Name = "None";
        slot.Empty = true;
        slot.ItemClass = std::move(itemClass);
        return slot;
    }
    /// The mode's saved loadout: item names, each with its skin.
    void SetLoadout(const std::vector<std::pair<std::string, std::string>>& items) {
        // Writing and reading both use the preset of GamemodeType::None; a test in another mode
        // would not see these items.
        auto& preset = save_->Data.Inventory.GetPlayerPreset(GamemodeType::None);
        preset._GameItems.clear();
        // Each item gets the category PrimaryWeapon, a knife or grenade too, so no test can rely
        // on the saved category.
        for (const auto& [name, skin] : items)
            preset._GameItems.push_back(
                std::make_shared<ItemInInventory>(ItemCategory::PrimaryWeapon, name, skin));
    }
    std::vector<std::string> LoadoutNames() {
        std::vector<std::string> names;
        for (const Item& item : save_->Data.Inventory.GetPlayerPreset(GamemodeType::None)._GameItems)
            names.push_back(item->ItemName);
        return names;
    }

    /// A body made from a prototype, so that the inventory sees its slots when it wakes.
    InventoryMilitary& MakeBody(bool loadout = true) {
        SceneObject& proto = Runtime::Get().CreatePrototype("Body");
        auto& controller = proto.AddComponent<WeaponController>();
        controller.WeaponCanBeLoaded = {Definition("AMM", 30, 120),
                                        Definition("1914", 12, 48, TypeOfWeapon::Pistol),
                                        Definition("GrenadeExplosive", 0, 2, TypeOfWeapon::Grenade),
                                        Definition("Crowbar", 0, 0, TypeOfWeapon::Knife)};
        auto& inventory = proto.AddComponent<InventoryMilitary>();
        inventory._Items = {Slot("Primary"), Slot("Secondary"), Slot("Grenade"), Slot("Melee")};
        // One switch for all four slots: with false, none of them is marked for loading from the
        // preset.
        inventory.LoadWeapon0 = inventory.LoadWeapon1 = inventory.LoadWeapon2 = inventory.LoadWeapon3 =
            loadout;
        controller.Inventory = &inventory;
        inventory.Weapon = &controller;
        inventory.WeaponController = &controller;
        // All slots, flags and links must be in place by now, because the copy wakes here. The
        // results come from the copy, not the prototype, and a second call points controller_ at
        // the newer body.
        SceneObject& body = Runtime::Get().Instantiate(proto);
        controller_ = body.GetComponent<WeaponController>();
        return *body.GetComponent<InventoryMilitary>();
    }

    SaveController* save_ = nullptr;
    WeaponController* controller_ = nullptr;
};

}  // namespace vantrel::test
