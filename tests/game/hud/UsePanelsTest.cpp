/*
 * Checks the panels for things the player can use: the texts for a healing station's charge and a
 * corpse's name, then the button for entering a vehicle. The texts need no scene; the vehicle test
 * feeds hits to the panel by hand through OnHitedUpdate.
 */
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/hud/UsePanels.h"
#include "game/weapons/ItemDataBase.h"
#include "game/world/VehicleControllerBase.h"

namespace vantrel::test {
namespace {

TEST(UsePanels, TheChargeAndTheCorpseNameReadAsWritten) {
    EXPECT_EQ(ShowHitedHealstationInfo::ChargeText(37.5f), "37.5%");
    // A whole number is written without a decimal part.
    EXPECT_EQ(ShowHitedHealstationInfo::ChargeText(100), "100%");
    ShowHitedDeadPlayer corpse;
    corpse.UnknownColor = {0.5f, 0.5f, 0.5f, 1};
    Color color;
    EXPECT_EQ(corpse.SetBodyInfo("Bob", false, color), "");  // the unknown name, none set here
    EXPECT_EQ(color.r, 0.5f);
    // With the flag true the name appears, and the colour is no longer UnknownColor: red goes from
    // 0.5 to 1.
    EXPECT_EQ(corpse.SetBodyInfo("Bob", true, color), "Bob");
    EXPECT_EQ(color.r, 1.0f);
    // When identification is not needed, the name shows even with the flag false.
    corpse.NeedIndifiedBody = false;
    EXPECT_EQ(corpse.SetBodyInfo("Bob", false, color), "Bob");
}

class UsePanelScene : public SceneTest {};

TEST_F(UsePanelScene, TheEnterButtonShowsForAFreeVehicleAndHidesForAnythingElse) {
    SceneObject& hud = SceneObject::Create("Hud");
    SceneObject& button = SceneObject::Create("Enter", &hud.GetTransform());
    // Inactive while it is put together, so the panel has its button before its start-up runs. The
    // car below is built the same way.
    hud.SetActive(false);
    auto& panel = hud.AddComponent<ShowHitedVehicle>();
    panel.EnterButton = &button;
    hud.SetActive(true);
    SceneObject& car = SceneObject::Create("Car");
    car.SetActive(false);
    auto& seat = car.AddComponent<CarControl>();
    auto& entry = car.AddComponent<ToVehicleScript>();
    entry.Token = "Vehicle";
    entry.MyType = ItemDataType::InvokeMe;
    entry.Vehicle = &seat;
    car.SetActive(true);
    Step();
    EXPECT_FALSE(button.ActiveSelf());
    panel.OnHitedUpdate(true, &entry);
    EXPECT_TRUE(button.ActiveSelf());
    EXPECT_TRUE(panel.HasVehicle);
    // The button stays as the last vehicle hit left it; only the hit on nothing further down takes
    // it away.
    entry.MyType = ItemDataType::ItemBase;  // another kind changes nothing
    panel.OnHitedUpdate(true, &entry);
    EXPECT_TRUE(button.ActiveSelf());
    panel.OnHitedUpdate(false, nullptr);
    EXPECT_FALSE(button.ActiveSelf());
    EXPECT_FALSE(panel.HasVehicle);
    // A seat held by someone whose body is gone may be taken.
    entry.MyType = ItemDataType::InvokeMe;
    seat.State = VehicleState::LockedByOther;
    // No player 7 exists in this scene, so the lock has no living holder and the seat counts as
    // free.
    seat.PlayerLockID = 7;
    panel.OnHitedUpdate(true, &entry);
    EXPECT_TRUE(panel.HasVehicle);
}

}  // namespace
}  // namespace vantrel::test
