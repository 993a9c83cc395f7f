// The sandbox inventory's counts refuse a slot it does not have and say which one was asked for.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "game/sandbox/tools/InventorySandbox.h"
#include "game/weapons/WeaponsFixture.h"

namespace vantrel::test {
namespace {

class InventorySandboxTest : public WeaponsTest {};

bool Logged(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

TEST_F(InventorySandboxTest, ABadSlotChangesNothingAndIsReportedWithTheSlotCount) {
    SceneObject& body = SceneObject::Create("Body");
    auto& inventory = body.AddComponent<InventorySandbox>();
    inventory._Items = std::vector<MilitaryItem>(10, Slot("Tool"));
    inventory._Items[3].Empty = false;
    inventory._Items[3].Name = "1914";
    inventory._Items[3].AmmoIN = 7;
    Log::TakeNewLines();

    EXPECT_EQ(inventory.GetHowMuch(-1, InventoryHowMuchField::AmmoIN), 0);
    EXPECT_EQ(inventory.GetHowMuch(3, InventoryHowMuchField::AmmoIN), 7);
    inventory.SetHowMuch(10, 5, InventoryHowMuchField::AmmoHas);
    inventory.MinusHowMuch(-1, 2, InventoryHowMuchField::MaxAmmo);
    const std::vector<std::string> lines = Log::TakeNewLines();
    EXPECT_TRUE(Logged(lines, "[InventorySandbox] GetHowMuch Items is not synced 10 but need ID=-1 AmmoIN"));
    EXPECT_TRUE(Logged(
        lines, "[InventorySandbox] SetHowMuch Items is not synced 10 but need ID=10 howmuch=5 AmmoHas"));
    EXPECT_TRUE(Logged(
        lines, "[InventorySandbox] MinusHowMuch Items is not synced 10 but need ID=-1 howmuch=2 MaxAmmo"));
    for (const MilitaryItem& item : inventory._Items) EXPECT_NE(item.AmmoHas, 5);
    EXPECT_EQ(inventory._Items[3].AmmoIN, 7);
}

}  // namespace
}  // namespace vantrel::test
