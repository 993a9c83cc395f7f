#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

// The game's content with the weapons range as its first scene.
std::string ContentStartingAtTheRange() {
    const char* source = std::getenv("VANTREL_CONTENT");
    if (!source) return {};
    const std::filesystem::path copy = FreshFolder("content");
    std::filesystem::copy(
        source, copy,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(copy / "app/App.yaml");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string app = text.str();
    const std::string::size_type at = app.find("FirstScene:");
    if (at == std::string::npos) return {};
    app.replace(at, app.find('\n', at) - at, "FirstScene: WeaponsRange");
    std::ofstream(copy / "app/App.yaml", std::ios::trunc) << app;
    return copy.string();
}

nlohmann::json Field(Player& p, const std::string& cls, const std::string& field) {
    return p.Do("get " + cls + " " + field)["instances"].at(0)["fields"][field];
}

std::string Held(Player& p) {
    return Field(p, "WeaponController", "currentWeaponName").get<std::string>();
}

int Count(Player& p, int slot, const char* count) {
    return Field(p, "InventoryMilitary", "_Items").at(slot)[count].get<int>();
}

void WaitForSwitch(Player& p) {
    for (int i = 0; i < 40 && Field(p, "WeaponController", "WeaponChangeInProgress").get<bool>(); ++i)
        p.Do("wait 0.1");
}

// One player alone on the range, with the keys a player uses: fire held and clicked, reload, the
// number keys, the ammo box at hand, a dry click, and the grenades thrown until the slot is gone.
TEST_F(Play, WeaponsOnTheRange) {
    const std::string content = ContentStartingAtTheRange();
    ASSERT_FALSE(content.empty());
    Player& a = AddPlayer("A", {.environment = {{"VANTREL_CONTENT", content}}});
    a.Do("until scene WeaponsRange");
    a.Do("wait 1");
    ASSERT_EQ(Held(a), "AMM");

    a.Do("button left down");
    a.Do("wait 0.5");
    a.Do("button left up");
    a.Do("wait 0.2");
    const int left = Count(a, 0, "AmmoIN");
    EXPECT_LT(left, 30);
    EXPECT_GE(left, 23);
    EXPECT_LT(Field(a, "Damager", "Health").get<float>(), 1000) << "the post ahead took hits";
    a.Do("key R tap");
    a.Do("wait 0.1");
    EXPECT_TRUE(Field(a, "WeaponController", "ReloadingNaw").get<bool>());
    EXPECT_EQ(Count(a, 0, "AmmoIN"), 30);
    // The ammo box beside the player tops the reserve up again and is gone.
    auto boxes = [&] {
        int n = 0;
        for (const auto& item : a.Do("get ItemDataWeapon Token")["instances"])
            n += item["fields"]["Token"] == "Ammo";
        return n;
    };
    for (int i = 0; i < 20 && boxes() > 0; ++i) a.Do("wait 0.1");
    EXPECT_EQ(boxes(), 0);
    EXPECT_EQ(Count(a, 0, "AmmoHas"), 120);
    a.Do("key Alpha2 tap");
    a.Do("wait 0.2");
    EXPECT_EQ(Held(a), "AMM") << "no switch during a reload";
    a.Do("wait 2.2");

    a.Do("key Alpha2 tap");
    a.Do("wait 0.1");
    WaitForSwitch(a);
    EXPECT_EQ(Held(a), "1914");
    a.Do("button left tap");
    a.Do("wait 0.5");
    EXPECT_EQ(Count(a, 1, "AmmoIN"), 11);
    a.Do(
        "set InventoryMilitary _Items [{Name: AMM, ItemClass: Primary, AmmoIN: 30, AmmoHas: 120, MaxAmmo: "
        "120},"
        " {Name: \"1914\", ItemClass: Secondary, AmmoIN: 0, AmmoHas: 0, MaxAmmo: 48},"
        " {Name: GrenadeExplosive, ItemClass: Grenade, AmmoHas: 2, MaxAmmo: 2}, {Name: Crowbar, ItemClass: "
        "Melee}]");
    a.Do("button left tap");
    a.Do("wait 0.5");
    EXPECT_EQ(Count(a, 1, "AmmoIN"), 0) << "an empty pistol only clicks";

    a.Do("key Alpha3 tap");
    a.Do("wait 0.1");
    WaitForSwitch(a);
    ASSERT_EQ(Held(a), "GrenadeExplosive");
    for (int throwNumber = 0; throwNumber < 2; ++throwNumber) {
        a.Do("button left tap");
        a.Do("wait 1.2");
    }
    WaitForSwitch(a);
    EXPECT_TRUE(Field(a, "InventoryMilitary", "_Items").at(2)["Empty"].get<bool>());
    EXPECT_NE(Held(a), "GrenadeExplosive") << "the empty grenade slot is given up";
    EXPECT_EQ(a.Do("stats")["exceptions"], 0);
}

}  // namespace
}  // namespace vantrel::play
