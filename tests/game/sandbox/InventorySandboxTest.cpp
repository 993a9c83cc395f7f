// The sandbox inventory's counts refuse a slot it does not have and say which one was asked for, and
// its calls reach the peers under its own class, with the military inventory's remote names.
#include <algorithm>
#include <string>
#include <vector>

#include "base/Log.h"
#include "game/network/NetworkFixture.h"
#include "game/sandbox/RegisterTypes.h"
#include "game/sandbox/tools/InventorySandbox.h"
#include "game/weapons/InventoryMilitary.h"
#include "game/weapons/RegisterTypes.h"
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

    // A field that is none of the three is reported in the sandbox's own words, by each operation.
    const auto bad = static_cast<InventoryHowMuchField>(9);
    EXPECT_EQ(inventory.GetHowMuch(3, bad), 0);
    inventory.SetHowMuch(3, 1, bad);
    inventory.MinusHowMuch(3, 1, bad);
    const std::vector<std::string> badField = Log::TakeNewLines();
    EXPECT_EQ(std::count_if(badField.begin(), badField.end(),
                            [](const std::string& line) { return line.ends_with("Bad Inventory!"); }),
              2);
    EXPECT_FALSE(Logged(badField, "InventoryMilitary"));
    EXPECT_TRUE(Logged(badField, "BadInventory!"));
    EXPECT_EQ(inventory._Items[3].AmmoIN, 7);
}

class InventorySandboxInRoom : public NetworkTest {
protected:
    /// A sandbox inventory of ten tool slots on a body whose view belongs to `owner`; the local
    /// player is 1.
    static InventorySandbox& Body(uint64_t owner, uint32_t viewID) {
        SceneObject& body = SceneObject::Create("Body" + std::to_string(viewID));
        body.AddComponent<VantrelSyncView>().RegisterNow(
            true, SyncViewContainer{body.Name(), viewID, owner, false});
        auto& inventory = body.AddComponent<InventorySandbox>();
        MilitaryItem tool;
        tool.Empty = true;
        tool.ItemClass = "Tool";
        inventory._Items = std::vector<MilitaryItem>(10, tool);
        return inventory;
    }
    /// The method and class names of the n-th call sent.
    std::pair<std::string, std::string> Call(std::size_t n) const {
        DataReader reader(server->Read<RPCPacket>(n).Data);
        const int32_t method = reader.GetInt();
        const int32_t type = reader.GetInt();
        std::string methodName, className;
        database.TryFindMethodInfo(methodName, className, method, type);
        return {methodName, className};
    }
};

std::vector<std::pair<std::string, std::vector<const ValueKind*>>> RemoteMethods(const TypeInfo& type) {
    std::vector<std::pair<std::string, std::vector<const ValueKind*>>> methods;
    for (const MethodInfo& m : type.methods) methods.emplace_back(m.name, m.arguments);
    return methods;
}

// Peers number a class's remote methods by their order, so the sandbox must describe the military's in
// the same order with the same arguments, while its calls name its own class.
TEST_F(InventorySandboxInRoom, ItsCountsTravelUnderItsOwnClassAndThePeersCopyGuardsTheSlot) {
    weapons::RegisterTypes(TypeRegistry::Get());
    sandbox::RegisterTypes(TypeRegistry::Get());
    const TypeInfo& type = TypeRegistry::Of<InventorySandbox>();
    EXPECT_EQ(type.baseNames, std::vector<std::string>{"InventoryBase"});
    EXPECT_EQ(RemoteMethods(type), RemoteMethods(TypeRegistry::Of<InventoryMilitary>()));
    UseTables();
    EnterRoom({1, 2});
    InventorySandbox& mine = Body(1, 1000);
    InventorySandbox& theirs = Body(2, 2000);
    Pass();
    server->sent.clear();
    Log::TakeNewLines();

    mine.SetHowMuch(-1, 5, InventoryHowMuchField::AmmoIN);
    mine.SetHowMuch(3, 6, InventoryHowMuchField::AmmoHas);
    Pass();
    ASSERT_EQ(server->sent.size(), 2u);
    for (std::size_t n = 0; n < 2; ++n)
        EXPECT_EQ(Call(n),
                  std::make_pair(std::string("SyncSetHowChangeItem"), std::string("InventorySandbox")));
    VantrelSyncView& view = *theirs.Owner().GetComponent<VantrelSyncView>();
    for (std::size_t n = 0; n < 2; ++n) view.ReadRPCPacket(server->Read<RPCPacket>(n).Data);
    EXPECT_TRUE(
        Logged(Log::TakeNewLines(),
               "[InventorySandbox] SyncSetHowChangeItem Items is not synced 10 but need ID=-1 howmuch=5 "
               "AmmoIN"));
    EXPECT_EQ(theirs._Items[3].AmmoHas, 6);
    EXPECT_EQ(mine._Items[3].AmmoHas, 6);
}

}  // namespace
}  // namespace vantrel::test
