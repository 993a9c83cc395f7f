#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/hud/HeadsUpReadouts.h"
#include "game/weapons/WeaponController.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

using WeaponIconScene = WithGameContent<SceneTest>;

// The weapon panel shows the held weapon's picture; empty hands and a weapon whose picture is missing
// show no panel at all rather than an empty frame.
TEST_F(WeaponIconScene, ThePanelShowsOnlyAWeaponThatHasAPicture) {
    SceneObject& body = SceneObject::Create("Body");
    body.SetActive(false);  // wakes once its parts are linked, as a body from a template does
    auto& controller = body.AddComponent<WeaponController>();
    SceneObject& panel = SceneObject::Create("Weapon", &body.GetTransform());
    SceneObject& image = SceneObject::Create("Icon", &panel.GetTransform());
    auto& icon = body.AddComponent<CurrentWeaponIcon>();
    icon.WeaponController = &controller;
    icon.Panel = &panel;
    icon.Image = &image.AddComponent<Panel>();
    body.SetActive(true);
    EXPECT_FALSE(panel.ActiveSelf()) << "nothing held yet";
    const struct {
        const char *name, *picture;
        bool shown;
    } cases[] = {
        {"None", "", false},
        {"AMM", "items/icons/AMM_Standard", true},
        {"NoneWeapon", "", false},
        {"Crowbar", "items/icons/Crowbar_Standard", true},
        {"1914", "items/icons/NoSuchPicture", false},
    };
    for (const auto& c : cases) {
        controller.CurrentWeapon.Weapon.Name = c.name;
        controller.CurrentWeapon.Weapon.Icon = c.picture;
        Step();
        EXPECT_EQ(panel.ActiveSelf(), c.shown) << c.name;
        EXPECT_EQ(icon.Image->GetTexture() != nullptr, c.shown) << c.name;
    }
}

}  // namespace
}  // namespace vantrel::test
