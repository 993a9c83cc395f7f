// The panel that describes the prop under the local player's crosshair.
#include <gtest/gtest.h>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "game/core/RegisterTypes.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/PhysicsCaster.h"
#include "game/sandbox/RegisterTypes.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/sandbox/props/Sandbox_PropInfo.h"
#include "game/sandbox/tools/WeaponGravity_Gun.h"
#include "game/weapons/RegisterTypes.h"
#include "game/weapons/WeaponController.h"

namespace vantrel::test {
namespace {

// Runs the prop panel against a faked crosshair hit and checks when a locked gravity gun hides it.
// The player's body carries the caster and the weapon controller, both disabled so that the test
// sets their state by hand. Each case may announce a new weapon, then sets the gun's state and
// steps once before reading the panel.
class PropInfo : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        core::RegisterTypes(TypeRegistry::Get());
        weapons::RegisterTypes(TypeRegistry::Get());
        sandbox::RegisterTypes(TypeRegistry::Get());
        UseTables();
        EnterRoom({1, 2});
    }
};

TEST_F(PropInfo, ThePanelStaysHiddenWhileTheGravityGunHoldsAProp) {
    SceneObject& body = SceneObject::Create("Body");
    body.AddComponent<VantrelSyncView>().RegisterNow(true, SyncViewContainer{"Body", 1001, 1, false});
    auto& caster = body.AddComponent<PhysicsCaster>();
    caster.SetEnabled(false);  // the hit is set by hand
    auto& weapons = body.AddComponent<WeaponController>();
    weapons.SetEnabled(false);

    SceneObject& box = SceneObject::Create("Box");
    auto& rigidbody = box.AddComponent<Rigidbody>();
    auto& collider = box.AddComponent<BoxCollider>();
    auto& prop = box.AddComponent<PropSynchronizer>();
    auto& part = box.AddComponent<PropPart>();
    part.Synchronizer = &prop;
    part.Rigidbody = &rigidbody;
    // The hit stays on the box for the whole test, so any change in the panel comes from the
    // weapons.
    caster.hitedCenter = true;
    caster.hitCenter.collider = &collider;

    SceneObject& panel = SceneObject::Create("Panel");
    SceneObject& holder = SceneObject::Create("Info");
    holder.GetTransform().SetParent(&body.GetTransform());
    // Kept inactive until its fields are set, so the panel component never runs with a null panel
    // or caster.
    holder.SetActive(false);
    auto& info = holder.AddComponent<Sandbox_PropInfo>();
    info.All = &panel;
    info.Caster = &caster;
    holder.SetActive(true);

    SceneObject& gunObject = SceneObject::Create("Gun");
    gunObject.SetActive(false);
    auto& gun = gunObject.AddComponent<WeaponGravity_Gun>();
    // A second instance of the same class plays the other weapon. The loop never touches its
    // state, so the test can tell which of the two instances the panel is reading.
    auto& tool = gunObject.AddComponent<WeaponGravity_Gun>();

    struct Case {
        const char* taken;         // weapon now in hand, empty for none taken
        WeaponGunBase* component;  // its weapon component
        GravityGun_State state;    // the gravity gun's state
        bool shown;
    };
    // The rows build on each other and must keep their order. In the fourth, the tool is in hand
    // while the earlier gun is locked, and the panel stays hidden; the last frees that gun with no
    // weapon change and the panel returns.
    const Case cases[] = {{"", nullptr, GravityGun_State::Free, true},
                          {"Gravity_Gun", &gun, GravityGun_State::Free, true},
                          {"Gravity_Gun", &gun, GravityGun_State::Locked, false},
                          // another weapon leaves the remembered gun in place
                          {"Tool_Gun", &tool, GravityGun_State::Locked, false},
                          {"", nullptr, GravityGun_State::Free, true}};
    for (const Case& c : cases) {
        if (*c.taken) {
            weapons.CurrentWeapon.Weapon.Name = c.taken;
            weapons.CurrentWeapon.WeaponBase = c.component;
            // Raised after the name and component are in place, so a listener that reads the
            // current weapon finds the new one.
            weapons.OnNewWeaponSpawned.Raise(TypeOfWeapon::None);
        }
        gun.GravityGunState = c.state;
        Step();
        EXPECT_EQ(panel.ActiveSelf(), c.shown) << c.taken << " " << static_cast<int>(c.state);
    }
}

}  // namespace
}  // namespace vantrel::test
