// Weapons in a room, where copies differ: the owner's shot goes out ahead of the magazine count it
// lowers, and a switch that reaches a busy copy waits there but is refused on the owner.
#include "engine/physics/Collider.h"
#include "engine/scene/Transform.h"
#include "game/network/NetworkFixture.h"
#include "game/weapons/InventoryMilitary.h"
#include "game/weapons/RegisterTypes.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGrenade.h"
#include "game/weapons/WeaponRifle.h"
#include "game/weapons/WeaponShotgun.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

class InRoom : public NetworkTest {
protected:
    /// A bare body whose view belongs to `owner`; the local player is 1.
    WeaponController& Body(uint64_t owner, uint32_t viewID) {
        SceneObject& body = SceneObject::Create("Body" + std::to_string(viewID));
        body.AddComponent<VantrelSyncView>().RegisterNow(
            true, SyncViewContainer{body.Name(), viewID, owner, false});
        return body.AddComponent<WeaponController>();
    }
};

/// The same with the game's content, whose effects a shot network-instantiates.
class InRoomWithContent : public WithGameContent<InRoom> {};

/// The number of arguments of the n-th remote call sent: it follows the method and class ids.
int Arguments(const FakeGameServer& server, std::size_t n) {
    return server.Read<RPCPacket>(n).Data.at(8);
}

TEST_F(InRoom, TheShotLeavesAheadOfTheMagazineCountItLowers) {
    weapons::RegisterTypes(TypeRegistry::Get());
    UseTables();
    EnterRoom({1, 2});
    WeaponController& controller = Body(1, 1000);
    SceneObject& body = controller.Owner();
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

TEST_F(InRoom, ABusyCopyKeepsTheLatestSwitchAndTheOwnerRefusesIt) {
    weapons::RegisterTypes(TypeRegistry::Get());
    UseTables();
    EnterRoom({1, 2});
    WeaponController& theirs = Body(2, 2000);
    WeaponController& mine = Body(1, 1000);
    for (WeaponController* c : {&theirs, &mine}) {
        c->WeaponCanBeLoaded = {WeaponInfo{}, WeaponInfo{}};
        c->WeaponCanBeLoaded[0].Name = "AMM";
        c->WeaponCanBeLoaded[1].Name = "1914";
        c->WeaponChangeInProgress = true;
    }
    theirs.SyncChangeWeapon("AMM", 0, "Standard");
    theirs.SyncChangeWeapon("1914", 1, "Standard");
    mine.SyncChangeWeapon("1914", 1, "Standard");
    EXPECT_TRUE(theirs.HasQueuedSwitch());
    EXPECT_FALSE(mine.HasQueuedSwitch());
    // An unknown weapon from a peer changes nothing, not even the queue.
    WeaponController& other = Body(2, 2001);
    other.WeaponChangeInProgress = true;
    other.SyncChangeWeapon("Laser", 0, "Standard");
    EXPECT_FALSE(other.HasQueuedSwitch());
}

// Each removal re-sends the whole slot array into the room's buffer, so the empty grenade slot is given
// up once, not in every frame that the grenade stays in hand.
TEST_F(InRoom, AnEmptyGrenadeSlotIsGivenUpOnce) {
    weapons::RegisterTypes(TypeRegistry::Get());
    UseTables();
    EnterRoom({1, 2});
    WeaponController& controller = Body(1, 1000);
    auto& inventory = controller.Owner().AddComponent<InventoryMilitary>();
    controller.Inventory = &inventory;
    MilitaryItem grenade;
    grenade.Name = "GrenadeExplosive";
    grenade.ItemClass = "Grenade";
    grenade.MaxAmmo = 2;
    inventory._Items = {grenade};
    SceneObject& held = SceneObject::Create("Grenade", &controller.GetTransform());
    auto& weapon = held.AddComponent<WeaponGrenade>();
    controller.CurrentWeapon.Weapon.Name = "GrenadeExplosive";
    controller.CurrentWeapon.WeaponBase = &weapon;
    controller.WeaponChangeInProgress = true;  // the grenade stays in hand
    Pass();
    server->sent.clear();
    Step(10);
    Pass();
    int resends = 0;
    for (std::size_t n = 0; n < server->sent.size(); ++n)
        if (server->GamePacketTypes()[n] == GamePacketType::RPCPacket && Arguments(*server, n) == 1)
            ++resends;
    EXPECT_TRUE(inventory._Items[0].Empty);
    EXPECT_EQ(resends, 1);
}

// Every pellet that hits leaves its own mark: a wall of a surface with no impact listed gets none; a
// rock wall that fills the spread gets the rock impact from each of the eight, held by the wall.
TEST_F(InRoomWithContent, EachShotgunPelletLeavesItsOwnImpactOnTheSurfaceItHits) {
    UseTables();
    EnterRoom({1, 2});
    WeaponController& controller = Body(1, 1000);
    SceneObject& body = controller.Owner();
    auto& inventory = body.AddComponent<InventoryMilitary>();
    controller.Inventory = &inventory;
    MilitaryItem shells;
    shells.Name = "PumpShotgun";
    shells.ItemClass = "Primary";
    shells.AmmoIN = 8;
    shells.AmmoHas = shells.MaxAmmo = 32;
    inventory._Items = {shells};
    SceneObject& ray = SceneObject::Create("Ray", &body.GetTransform());
    ray.GetTransform().SetLocalPosition({0, 1.6f, 0});
    controller.RayPosition = &ray.GetTransform();
    SceneObject& gun = SceneObject::Create("Gun", &body.GetTransform());
    auto& weapon = gun.AddComponent<WeaponShotgun>();
    weapon.MaxAmmoIn = 8;
    weapon.WeaponDistance = 100;
    weapon.Mask = 0xFFFFFFFFu;
    weapon.RandomAddative = {0.05f, 0.05f, 0.05f};
    TagImpact rockImpact;
    rockImpact.TagName = "Rock";
    rockImpact.ResourceName = {"weapons/impacts/Rock"};
    weapon.Impacts = {rockImpact};
    controller.CurrentWeapon.Weapon.Name = "PumpShotgun";
    controller.CurrentWeapon.WeaponBase = &weapon;
    auto wall = [](const char* tag) -> SceneObject& {
        SceneObject& w = SceneObject::Create("Wall");
        w.SetTag(tag);
        w.GetTransform().SetPosition({0, 1.6f, 4});
        w.GetTransform().SetLocalScale({3, 3, 0.2f});
        w.AddComponent<BoxCollider>();
        return w;
    };
    SceneObject& glass = wall("Glass");
    Step(2);

    weapon.Fire(true);
    Step();
    EXPECT_EQ(inventory._Items[0].AmmoIN, 7);
    EXPECT_EQ(glass.GetTransform().ChildCount(), 0) << "no impact is listed for that surface";
    glass.SetActive(false);
    SceneObject& rock = wall("Rock");
    Step(2);
    weapon.Fire(true);
    Step();
    EXPECT_EQ(inventory._Items[0].AmmoIN, 6) << "eight pellets, one shell";
    EXPECT_EQ(rock.GetTransform().ChildCount(), 8) << "one impact per pellet";
    for (const Transform* impact : rock.GetTransform().Children())
        EXPECT_EQ(impact->Owner().Name(), "ImpactRock(Clone)");
}

}  // namespace
}  // namespace vantrel::test
