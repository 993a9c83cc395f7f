// In a room, the owner's shot goes out ahead of the magazine count it lowers, so that the other
// copies still have the round to fire when the shot reaches them.
#include "game/network/NetworkFixture.h"
#include "game/weapons/InventoryMilitary.h"
#include "game/weapons/RegisterTypes.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponRifle.h"

namespace vantrel::test {
namespace {

class FireOrder : public NetworkTest {};

/// The number of arguments of the n-th remote call sent: it follows the method and class ids.
int Arguments(const FakeGameServer& server, std::size_t n) {
    return server.Read<RPCPacket>(n).Data.at(8);
}

TEST_F(FireOrder, TheShotLeavesAheadOfTheMagazineCountItLowers) {
    weapons::RegisterTypes(TypeRegistry::Get());
    UseTables();
    EnterRoom({1, 2});
    SceneObject& body = SceneObject::Create("Body");
    body.AddComponent<VantrelSyncView>().RegisterNow(true, SyncViewContainer{"Body", 1000, 1, false});
    auto& controller = body.AddComponent<WeaponController>();
    auto& inventory = body.AddComponent<InventoryMilitary>();
    controller.Inventory = &inventory;
    MilitaryItem rifle;
    rifle.Name = "AMM";
    rifle.ItemClass = "Primary";
    rifle.AmmoIN = 5;
    rifle.AmmoHas = rifle.MaxAmmo = 90;
    inventory._Items = {rifle};
    SceneObject& gun = SceneObject::Create("Gun", &body.GetTransform());
    auto& weapon = gun.AddComponent<WeaponRifle>();
    controller.CurrentWeapon.Weapon.Name = "AMM";
    controller.CurrentWeapon.WeaponBase = &weapon;
    Step();
    Pass();
    server->sent.clear();

    controller.ThrowToAllFire(true);
    Pass();
    EXPECT_EQ(inventory._Items[0].AmmoIN, 4);
    ASSERT_EQ(server->GamePacketTypes(),
              (std::vector<GamePacketType>{GamePacketType::RPCPacket, GamePacketType::RPCPacket}));
    EXPECT_EQ(Arguments(*server, 0), 1) << "the shot first";
    EXPECT_EQ(Arguments(*server, 1), 3) << "then the slot, count and field";
    EXPECT_EQ(server->Read<RPCPacket>(0).Target, RpcTarget::OtherBuffered);
}

}  // namespace
}  // namespace vantrel::test
