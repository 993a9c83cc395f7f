// The slots that the murder and zombie bodies of the content fill from the saved loadout: the murder
// body leaves the gun's and the knife's slot to the role, a zombie gets only the melee slot and a
// survivor of the same body the whole loadout.
#include <type_traits>

#include "engine/content/Resources.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/weapons/WeaponsFixture.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

class RoleSlots : public WithGameContent<WeaponsTest> {
protected:
    void SetUp() override {
        WeaponsTest::SetUp();
        SetLoadout({{"AMM", "Standard"},
                    {"1914", "Standard"},
                    {"GrenadeExplosive", "Standard"},
                    {"Crowbar", "Standard"}});
    }
    void TearDown() override {
        PlayerOnServer_Main::myPlayer.Reset();
        WeaponsTest::TearDown();
    }
    /// The local player, in the role of that name.
    static void LocalRole(const std::string& name) {
        SceneObject& o = SceneObject::Create("LocalPlayer");
        auto& player = o.AddComponent<PlayerOnServer_Main>();
        player.role.Name = name;
        player.hasRole = true;
        PlayerOnServer_Main::myPlayer = &player;
    }
    /// The inventory of that class on the body template, as the content sets it.
    template <class Inventory>
    static const Inventory* Template(const std::string& body) {
        SceneObject* proto = Resources::LoadTemplate(body);
        return proto ? proto->GetComponentInChildren<Inventory>(true) : nullptr;
    }
    /// A body whose inventory is a copy of the template's, filled as it wakes.
    template <class Inventory>
    Inventory& Body(const Inventory& from) {
        SceneObject& proto = Runtime::Get().CreatePrototype("Body");
        auto& controller = proto.AddComponent<WeaponController>();
        controller.WeaponCanBeLoaded = {Definition("AMM", 30, 120),
                                        Definition("1914", 12, 48, TypeOfWeapon::Pistol),
                                        Definition("GrenadeExplosive", 0, 2, TypeOfWeapon::Grenade),
                                        Definition("Crowbar", 0, 0, TypeOfWeapon::Knife)};
        auto& inventory = proto.AddComponent<Inventory>();
        inventory._Items = from._Items;
        inventory.LoadWeapon0 = from.LoadWeapon0;
        inventory.LoadWeapon1 = from.LoadWeapon1;
        inventory.LoadWeapon2 = from.LoadWeapon2;
        inventory.LoadWeapon3 = from.LoadWeapon3;
        if constexpr (std::is_same_v<Inventory, InventoryZombieMode>) {
            inventory.LoadWeapon0_Zombie = from.LoadWeapon0_Zombie;
            inventory.LoadWeapon1_Zombie = from.LoadWeapon1_Zombie;
            inventory.LoadWeapon2_Zombie = from.LoadWeapon2_Zombie;
            inventory.LoadWeapon3_Zombie = from.LoadWeapon3_Zombie;
        }
        controller.Inventory = &inventory;
        inventory.Weapon = &controller;
        inventory.WeaponController = &controller;
        SceneObject& body = Runtime::Get().Instantiate(proto);
        controller_ = body.GetComponent<WeaponController>();
        return *body.GetComponent<Inventory>();
    }
    static std::vector<std::string> Filled(const InventoryMilitary& inventory) {
        std::vector<std::string> names;
        for (const MilitaryItem& slot : inventory._Items) names.push_back(slot.Empty ? "-" : slot.Name);
        return names;
    }
};

TEST_F(RoleSlots, TheMurderBodyLeavesTheGunAndTheKnifeToTheRole) {
    LocalRole("Innocent");
    const InventoryMilitary* murder = Template<InventoryMilitary>("session/Body_Murder");
    ASSERT_TRUE(murder);
    InventoryMilitary& inventory = Body(*murder);
    EXPECT_EQ(Filled(inventory), (std::vector<std::string>{"AMM", "-", "GrenadeExplosive", "-"}));
    EXPECT_EQ(inventory._Items[1].ItemClass, "Secondary") << "an unused slot keeps its class";
    EXPECT_EQ(inventory._Items[3].ItemClass, "Melee");
    EXPECT_EQ(LoadoutNames(), (std::vector<std::string>{"AMM", "1914", "GrenadeExplosive", "Crowbar"}));
}

TEST_F(RoleSlots, AZombieGetsOnlyTheZombieSlotsAndASurvivorTheLoadout) {
    const InventoryZombieMode* zombie = Template<InventoryZombieMode>("session/Body_Zombie");
    ASSERT_TRUE(zombie);
    const std::vector<std::pair<std::string, std::vector<std::string>>> roles = {
        {"Zombie", {"-", "-", "-", "Crowbar"}}, {"Human", {"AMM", "1914", "GrenadeExplosive", "Crowbar"}}};
    for (const auto& [role, expected] : roles) {
        LocalRole(role);
        EXPECT_EQ(Filled(Body(*zombie)), expected) << role;
    }
}

}  // namespace
}  // namespace vantrel::test
