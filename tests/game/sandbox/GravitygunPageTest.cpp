// The gravity gun's page in the sandbox spawn menu: the loadout carries the gun from the start, so its
// take button only switches to it and hands nothing over.
#include <vector>

#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/NetworkFixture.h"
#include "game/sandbox/menu/QMenu_ToolPages.h"
#include "game/sandbox/tools/InventorySandbox.h"
#include "game/weapons/WeaponController.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

class GravitygunPage : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        // The tables are set up before the room is entered, and the body is created only once the
        // room exists.
        UseTables();
        EnterRoom({1});
    }
};

TEST_F(GravitygunPage, TheSpawnMenuListsThePageAndItsButtonSwitchesToTheGunWithoutAHandOver) {
    SceneObject* proto = Resources::LoadTemplate("sandbox/Body_Sandbox");
    ASSERT_TRUE(proto);
    SceneObject& body = Runtime::Get().Instantiate(*proto);
    // The view is registered to player 1, the only one in the room, so the body counts as the
    // local player's own.
    body.GetTransform().Find("Body")->Owner().GetComponent<VantrelSyncView>()->RegisterNow(
        true, SyncViewContainer{"Body", 1001, 1, false});
    // The argument true includes inactive children, so the page is found although the menu is not
    // open.
    const std::vector<QMenu_Tool_Gravitygun*> pages =
        body.GetComponentsInChildren<QMenu_Tool_Gravitygun>(true);
    ASSERT_EQ(pages.size(), 1u);
    QMenu_Tool_Gravitygun& page = *pages[0];
    ASSERT_TRUE(page.WeaponController && page.Inventory);
    bool listed = false;
    for (QMenu_ToolsPage* tools : body.GetComponentsInChildren<QMenu_ToolsPage>(true))
        for (const QMenuToolSection& section : tools->Containers)
            listed = listed || (section.BaseScript.Get() == &page && section.All.Get() == &page.Owner());
    EXPECT_TRUE(listed) << "no tool section opens the page";

    WeaponController& weapons = *page.WeaponController;
    InventorySandbox& inventory = *page.Inventory;
    // The gun is written straight into slot 6, standing for a loadout that already holds it. The
    // copy below is taken after this, so any later difference comes from the button.
    inventory._Items[6].Name = "Gravity_Gun";
    inventory._Items[6].Empty = false;
    const std::vector<MilitaryItem> before = inventory._Items;
    // The current weapon ID is an index into this list: 0 is the tool gun in hand and 1 the
    // gravity gun, the entry the button must reach.
    weapons.WeaponLastFrame = {LastWeapon{"Tool_Gun", "Standard"}, LastWeapon{"Gravity_Gun", "Standard"}};
    weapons.currentWeaponID = 0;
    weapons.CurrentWeapon.Weapon.Name = "Tool_Gun";
    page.SelectThisTool();
    // A switch may take several frames and no step is run, so one that has merely begun counts as
    // well.
    EXPECT_TRUE(weapons.WeaponChangeInProgress || weapons.currentWeaponID == 1);
    // The loop below indexes the inventory by the old size, so a changed count has to stop the
    // test first.
    ASSERT_EQ(inventory._Items.size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) EXPECT_EQ(inventory._Items[i].Name, before[i].Name) << i;
    Runtime::Get().DestroyImmediate(body);
}

}  // namespace
}  // namespace vantrel::test
