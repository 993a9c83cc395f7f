/*
 * Reads and replaces what one profile slot has equipped, so a selector can work on a loadout slot
 * or a misc slot through the same virtual calls. Reads go through the live save data and give null
 * or an empty list without a profile; equipping goes through the save controller, does nothing
 * without one, and ends in SaveAll. Loadout slots are indexed by MyContainerID within the preset
 * of Gamemode, while the misc helper maps the same number to three separate entries. Resets change
 * the data in memory and leave saving to a later call.
 */
#include "game/menu/appearance/MenuWeaponHelperBase.h"

#include "engine/scene/SceneObject.h"
#include "game/core/SaveController.h"
#include "game/menu/appearance/CosmeticSelectors.h"

namespace vantrel {

void MenuWeaponHelperBase::Describe(Type<MenuWeaponHelperBase>& type) {
    type.Field("MyContainerID", &MenuWeaponHelperBase::MyContainerID);
    type.Field("Category", &MenuWeaponHelperBase::Category);
    type.Field("ItemClass", &MenuWeaponHelperBase::ItemClass);
    type.Field("Gamemode", &MenuWeaponHelperBase::Gamemode);
}

// A missing or empty slot makes the whole preset of this mode fall back to its defaults, so a
// plain read can change the loadout. The range is tested again afterwards because the defaults may
// hold fewer slots than MyContainerID asks for.
std::shared_ptr<ItemInInventory> MenuWeaponHelperBase::GetMyItem() {
    SaveData* data = SaveData::Live();
    if (!data) return nullptr;
    GamemodeItemsInInventory& preset = data->Inventory.GetPlayerPreset(Gamemode);
    auto index = static_cast<std::size_t>(MyContainerID);
    if (MyContainerID < 0 || index >= preset.GameItems().size() || !preset.GameItems()[index]) {
        preset.ResetGameItems();
        if (MyContainerID < 0 || index >= preset.GameItems().size()) return nullptr;
    }
    return preset.GameItems()[index];
}

std::vector<std::shared_ptr<ItemInInventory>> MenuWeaponHelperBase::GetClassItems() {
    SaveData* data = SaveData::Live();
    if (!data) return {};
    return data->Inventory.GetPlayerItemsByCategory(Category);
}

// The list grows to reach the slot: with two entries and MyContainerID 2 it becomes three long. A
// negative slot leaves the profile untouched and unsaved.
void MenuWeaponHelperBase::SetCurrentItem(const std::string& ItemName, const std::string& SkinName) {
    SaveController* save = SaveController::instance.Get();
    if (!save) return;
    GamemodeItemsInInventory& preset = save->Data.Inventory.GetPlayerPreset(Gamemode);
    std::vector<Item>& items = preset.GameItems();
    if (MyContainerID < 0) return;
    if (static_cast<std::size_t>(MyContainerID) >= items.size()) items.resize(std::size_t(MyContainerID) + 1);
    items[std::size_t(MyContainerID)] = std::make_shared<ItemInInventory>(Category, ItemName, SkinName);
    // Ownership is judged by weapon and skin together, so a second skin of an owned weapon gets
    // its own inventory entry.
    if (!save->Data.Inventory.ContainsItem(ItemName, SkinName))
        save->Data.Inventory.AddItemToInventory(Category, ItemName, SkinName, true);
    save->SaveAll();
}

void MenuWeaponHelperBase::SetCurrentItem(const std::string& ItemName, const std::vector<std::string>& Data) {
    SaveController* save = SaveController::instance.Get();
    if (!save) return;
    GamemodeItemsInInventory& preset = save->Data.Inventory.GetPlayerPreset(Gamemode);
    std::vector<Item>& items = preset.GameItems();
    if (MyContainerID < 0) return;
    if (static_cast<std::size_t>(MyContainerID) >= items.size()) items.resize(std::size_t(MyContainerID) + 1);
    items[std::size_t(MyContainerID)] = std::make_shared<ItemInInventory>(Category, ItemName, Data);
    // Here the name alone decides: an item already owned under this name is not added again,
    // whatever Data holds.
    if (!save->Data.Inventory.ContainsItem(ItemName))
        save->Data.Inventory.AddItemToInventory(Category, ItemName, Data, true);
    save->SaveAll();
}

void MenuWeaponHelperBase::ResetItems() {
    if (SaveData* data = SaveData::Live()) data->Inventory.GetPlayerPreset(Gamemode).ResetGameItems();
}

void MenuItemHelperBase::Describe(Type<MenuItemHelperBase>& type) {
    type.Base<MenuWeaponHelperBase>();
}

std::shared_ptr<ItemInInventory> MenuItemHelperBase::GetMyItem() {
    SaveData* data = SaveData::Live();
    if (!data) return nullptr;
    switch (MyContainerID) {
        case 0:
            return data->Inventory.Misc_Hat();
        case 1:
            return data->Inventory.Misc_PlayerModel();
        case 2:
            return data->Inventory.Misc_Trail();
        default:
            return nullptr;
    }
}

// Slots outside 0 to 2 are refused before anything is built, so SaveAll runs just for a real
// change.
void MenuItemHelperBase::SetCurrentItem(const std::string& ItemName, const std::string& SkinName) {
    SaveController* save = SaveController::instance.Get();
    if (!save || MyContainerID < 0 || MyContainerID > 2) return;
    auto item = std::make_shared<ItemInInventory>(Category, ItemName, SkinName);
    if (MyContainerID == 0) save->Data.Inventory.SetMisc_Hat(item);
    if (MyContainerID == 1) save->Data.Inventory.SetMisc_PlayerModel(item);
    if (MyContainerID == 2) save->Data.Inventory.SetMisc_Trail(item);
    save->SaveAll();
}

void MenuItemHelperBase::SetCurrentItem(const std::string& ItemName, const std::string& SkinName,
                                        const std::vector<std::string>& Data) {
    // The two-string overload must run first, since it puts a new entry in the slot; Data then
    // goes onto the entry GetMyItem returns. That overload has already saved by then, hence the
    // second save for Data.
    SetCurrentItem(ItemName, SkinName);
    if (auto item = GetMyItem()) item->Data() = Data;
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
}

void MenuItemHelperBase::ResetItems() {
    if (SaveData* data = SaveData::Live()) data->Inventory.ResetMiscItems();
}

void MenuGolfBallHelper::Describe(Type<MenuGolfBallHelper>& type) {
    type.Base<MenuItemHelperBase>();
    type.Field("GolfBalls", &MenuGolfBallHelper::GolfBalls);
}

// The pointer refers to the selector's own list and is not owned by the caller; it is null when no
// selector is linked.
const std::vector<MenuWeaponInfo>* MenuGolfBallHelper::WeaponList() const {
    return GolfBalls ? &GolfBalls->WeaponList() : nullptr;
}

}  // namespace vantrel
