// The combat inventory offline: the loadout, the slot list the controller numbers, counts, pick-ups,
// removal and what it refuses from a peer.
#include "engine/physics/Collider.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponsFixture.h"

namespace vantrel::test {
namespace {

// SetLoadout has to come before MakeBody, which fills the slots from the loadout as it builds the
// body. MakeBody(false) leaves the slots without weapons, for tests that fill them by hand.
class InventoryMilitaryTest : public WeaponsTest {};

TEST_F(InventoryMilitaryTest, TheLoadoutFillsItsSlotsAndNoneLeavesASlotEmpty) {
    SetLoadout({{"AMM", "Gold"}, {"1914", "Standard"}, {"None", "Standard"}, {"Crowbar", "Standard"}});
    InventoryMilitary& inventory = MakeBody();
    ASSERT_TRUE(inventory.Ready);
    EXPECT_EQ(inventory._Items[0].Name, "AMM");
    EXPECT_EQ(inventory._Items[0].SkinName, "Gold");
    EXPECT_EQ(inventory._Items[0].AmmoIN, 30);
    EXPECT_EQ(inventory._Items[0].AmmoHas, 120);
    EXPECT_EQ(inventory._Items[0].MaxAmmo, 120);
    EXPECT_TRUE(inventory._Items[2].Empty);
    const std::vector<LastWeapon> has = inventory.WeaponHas();
    // The list skips the empty slot 2, so the Crowbar from slot 3 is entry 2. An index into this
    // list is therefore not a slot index, and the controller's WeaponLastFrame follows the length
    // of the list.
    ASSERT_EQ(has.size(), 3u);
    EXPECT_EQ(has[0].Weapon, "AMM");
    EXPECT_EQ(has[1].Weapon, "1914");
    EXPECT_EQ(has[2].Weapon, "Crowbar");
    EXPECT_EQ(controller_->WeaponLastFrame.size(), 3u);
}

TEST_F(InventoryMilitaryTest, AnEmptyInventoryListsOnlyNone) {
    InventoryMilitary& inventory = MakeBody(false);
    const std::vector<LastWeapon> has = inventory.WeaponHas();
    // The placeholder keeps the list from being empty, so there is still an entry to select; it is
    // marked as not dropable.
    ASSERT_EQ(has.size(), 1u);
    EXPECT_EQ(has[0].Weapon, "None");
    EXPECT_EQ(has[0].Skin, "");
    EXPECT_TRUE(has[0].NotDropable);
}

TEST_F(InventoryMilitaryTest, AnUnknownWeaponResetsTheLoadoutAndKeepsTheTemplateSlot) {
    SetLoadout({{"Laser", "Standard"}, {"1914", "Standard"}});
    InventoryMilitary& inventory = MakeBody();
    EXPECT_TRUE(inventory._Items[0].Empty);
    // This asserts that the saved loadout was replaced, not what it was replaced with.
    EXPECT_NE(LoadoutNames(), (std::vector<std::string>{"Laser", "1914"}));
}

// A mode whose loadout is shorter than the slots: the extra slots stay as the template has them and
// the saved loadout is not reset.
TEST_F(InventoryMilitaryTest, ASlotBeyondTheLoadoutKeepsTheSlotAndTheLoadout) {
    // Two entries for at least four slots: slots 2 and 3 have no entry at all, which differs from
    // an entry naming an unknown weapon.
    SetLoadout({{"AMM", "Standard"}, {"1914", "Standard"}});
    InventoryMilitary& inventory = MakeBody();
    EXPECT_EQ(inventory._Items[1].Name, "1914");
    EXPECT_TRUE(inventory._Items[2].Empty);
    EXPECT_TRUE(inventory._Items[3].Empty);
    EXPECT_EQ(LoadoutNames(), (std::vector<std::string>{"AMM", "1914"}));
}

TEST_F(InventoryMilitaryTest, AWeaponHeldTwiceReadsItsOccupiedSlotAfterOneIsDropped) {
    InventoryMilitary& inventory = MakeBody(false);
    inventory._Items[0] = Slot("Secondary");
    inventory._Items[0].Name = "1914";  // emptied earlier, name kept
    inventory._Items[1].Name = "1914";
    inventory._Items[1].Empty = false;
    // An occupied slot wins over an earlier empty one of the same name. With both empty, the first
    // slot with the name is returned, and -1 means that no slot has it, so callers must check
    // before indexing.
    EXPECT_EQ(inventory.GetRealyID("1914"), 1);
    inventory._Items[1].Empty = true;
    EXPECT_EQ(inventory.GetRealyID("1914"), 0);
    EXPECT_EQ(inventory.GetRealyID("AMM"), -1);
}

TEST_F(InventoryMilitaryTest, CountsReadAndWriteOneSlotAndIgnoreBadIndexesAndFields) {
    SetLoadout({{"AMM", "Standard"}});
    InventoryMilitary& inventory = MakeBody();
    inventory.SetHowMuch(0, 7, InventoryHowMuchField::AmmoIN);
    EXPECT_EQ(inventory.GetHowMuch(0, InventoryHowMuchField::AmmoIN), 7);
    // A bad slot index or an unknown field reads as 0, so a caller cannot tell it from a real
    // count of 0.
    EXPECT_EQ(inventory.GetHowMuch(-1, InventoryHowMuchField::AmmoIN), 0);
    EXPECT_EQ(inventory.GetHowMuch(9, InventoryHowMuchField::AmmoIN), 0);
    EXPECT_EQ(inventory.GetHowMuch(0, static_cast<InventoryHowMuchField>(7)), 0);
    inventory.SetHowMuch(9, 5, InventoryHowMuchField::AmmoHas);
    // The order is slot, count, field. Here the slot is valid and the field unknown; in the next
    // call the slot is out of range. Both are receiving methods whose numbers come from a peer, so
    // neither may write or index out of bounds.
    inventory.SyncSetHowChangeItem(0, 3, 9);
    inventory.SyncHowChangeItem(42, 3, 0);
    EXPECT_EQ(inventory._Items[0].AmmoIN, 7);
    EXPECT_EQ(inventory._Items[0].AmmoHas, 120);
    // Starting from 7 and 120, the relative changes give 7 + 2 = 9 and 120 - 4 = 116.
    inventory.PlusHowMuch(0, 2, InventoryHowMuchField::AmmoIN);
    inventory.MinusHowMuch(0, 4, InventoryHowMuchField::AmmoHas);
    EXPECT_EQ(inventory._Items[0].AmmoIN, 9);
    EXPECT_EQ(inventory._Items[0].AmmoHas, 116);
}

TEST_F(InventoryMilitaryTest, APeersSlotsWithAnUnknownWeaponChangeNothing) {
    SetLoadout({{"AMM", "Standard"}});
    InventoryMilitary& inventory = MakeBody();
    // The list starts as a copy of the real slots, so the changed slot 1 is the one difference the
    // inventory has to judge.
    std::vector<MilitaryItem> slots = inventory._Items;
    slots[1].Name = "Laser";
    slots[1].Empty = false;
    inventory.DoSyncInventory(slots);
    EXPECT_TRUE(inventory._Items[1].Empty);
    // The single-slot call is a second way in for the same unknown name and has to refuse it too.
    // Further down, slot 7 tries it with a known weapon but a bad index.
    inventory.SyncWeaponList(1, "Laser", "Standard");
    EXPECT_TRUE(inventory._Items[1].Empty);
    inventory.SyncWeaponList(7, "1914", "Standard");
    slots[1].Name = "1914";
    // The same list goes through once the name is known, which shows that the name was the reason
    // for the refusal above.
    inventory.DoSyncInventory(slots);
    EXPECT_EQ(inventory._Items[1].Name, "1914");
}

/// A world item with a payload, lying about.
ItemDataWeapon& WorldItem(MilitaryItem payload, bool justAmmo) {
    // The flag chooses between an ammo box and a dropped weapon, and the token has to agree with
    // it. The returned reference is good until the object is destroyed, which happens in the step
    // after a pick-up.
    SceneObject& object = SceneObject::Create(justAmmo ? "AmmoBox" : "Dropped");
    auto& item = object.AddComponent<ItemDataWeapon>();
    item.MyType = ItemDataType::MilitaryItem;
    item.Token = justAmmo ? "Ammo" : "Weapon";
    item.JustAmmo = justAmmo;
    item.OverrideItem = std::move(payload);
    return item;
}

TEST_F(InventoryMilitaryTest, AWorldWeaponFillsAnEmptySlotWithItsCountsAndGoes) {
    InventoryMilitary& inventory = MakeBody(false);
    MilitaryItem payload = Slot("Primary");
    payload.Name = "AMM";
    payload.Empty = false;
    // These counts differ from the 30 and 120 of a fresh AMM, so the checks can tell that the
    // item's own counts were taken over.
    payload.AmmoIN = 11;
    payload.AmmoHas = 40;
    payload.MaxAmmo = 120;
    payload.SkinName = "Gold";
    ItemDataWeapon& item = WorldItem(payload, false);
    // The Ref is taken before the pick-up and turns false once the object is gone, so its end can
    // be checked without touching the destroyed item.
    Ref<SceneObject> object = &item.Owner();
    ASSERT_TRUE(inventory.AddItem(&item));
    EXPECT_EQ(inventory._Items[0].AmmoIN, 11);
    EXPECT_EQ(inventory._Items[0].AmmoHas, 40);
    EXPECT_EQ(inventory._Items[0].SkinName, "Gold");
    // The object is checked after a frame, since its removal need not be complete when AddItem
    // returns.
    Step();
    EXPECT_FALSE(object);
}

TEST_F(InventoryMilitaryTest, AmmoFillsTheSameWeaponUpToItsCapacityAndTheBoxGoes) {
    SetLoadout({{"AMM", "Standard"}});
    InventoryMilitary& inventory = MakeBody();
    // The reserve has room for 20 of its 120, and the box offers 60. The weapon takes 20 and 40
    // stay in the payload, yet the box goes all the same.
    inventory._Items[0].AmmoHas = 100;
    MilitaryItem payload = Slot("Primary");
    payload.Name = "AMM";
    payload.Empty = false;
    payload.AmmoHas = 60;
    ItemDataWeapon& box = WorldItem(payload, true);
    Ref<SceneObject> object = &box.Owner();
    ASSERT_TRUE(inventory.AddItem(&box));
    EXPECT_EQ(inventory._Items[0].AmmoHas, 120);
    // The remainder has to be read before the step, because `box` refers to a component of the
    // object that the step destroys.
    EXPECT_EQ(box.OverrideItem.AmmoHas, 40);
    Step();
    EXPECT_FALSE(object);
}

}  // namespace
}  // namespace vantrel::test
