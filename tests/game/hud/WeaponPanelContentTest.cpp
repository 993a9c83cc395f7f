#include <string>
#include <typeinfo>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/hud/LookPanels.h"
#include "game/hud/UsePanels.h"
#include "game/network/NetworkFixture.h"
#include "game/weapons/InventoryBase.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

class WeaponPanelBodies : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        UseTables();
        EnterRoom({1});
    }
};

// Every body has one weapon panel that takes the inventory's looks: the shared one, or on the zombie
// and murder bodies the mode's own in its place, drawing into the same panel. A second enabled one
// would fight it over the panel, so the switched-off shared one takes no look at all.
TEST_F(WeaponPanelBodies, EachBodyHasOneEnabledWeaponPanelOfItsMode) {
    const struct {
        const char* body;
        const std::type_info& panel;
    } cases[] = {
        {"session/Body_Round", typeid(ShowHitedObject)},
        {"session/Body_Mafia", typeid(ShowHitedObject)},
        {"session/Body_Zombie", typeid(ShowHitedObject_ZombieMode)},
        {"session/Body_Murder", typeid(ShowHitedObjectMurder)},
    };
    for (const auto& c : cases) {
        SceneObject* proto = Resources::LoadTemplate(c.body);
        ASSERT_TRUE(proto) << c.body;
        SceneObject& body = Runtime::Get().Instantiate(*proto);
        std::vector<ShowHitedObject*> enabled, all = body.GetComponentsInChildren<ShowHitedObject>(true);
        for (ShowHitedObject* panel : all)
            if (panel->Enabled()) enabled.push_back(panel);
        ASSERT_EQ(enabled.size(), 1u) << c.body;
        EXPECT_EQ(typeid(*enabled[0]), c.panel) << c.body;
        EXPECT_TRUE(enabled[0]->All && enabled[0]->Name && enabled[0]->Icon) << c.body;
        // The switched-off shared panel, though it thinks the panel shown, leaves it be on a look away.
        for (ShowHitedObject* panel : all)
            if (!panel->Enabled()) {
                ASSERT_TRUE(panel->Inventory) << c.body;
                enabled[0]->All->SetActive(true);
                panel->lastActive = true;
                panel->Inventory->OnItemSelectChanged.Raise(false, nullptr);
                EXPECT_TRUE(enabled[0]->All->ActiveSelf()) << c.body;
            }
        Runtime::Get().DestroyImmediate(body);
    }
}

}  // namespace
}  // namespace vantrel::test
