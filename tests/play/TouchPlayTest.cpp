// A player on a touch screen, with fingers on the on-screen controls only: the weapon's buttons of the
// body and, while watching, the spectator's pause and scoreboard buttons.
#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// Whether the touch control whose object is named `name` is up: active and shown for a touch screen.
bool Offered(Player& p, const std::string& name) {
    const nlohmann::json reply = p.Do("get TouchScreenOnly Shown");
    for (const auto& i : reply["instances"])
        if (i["path"].get<std::string>().ends_with("/" + name))
            return i["active"].get<bool>() && i["fields"]["Shown"].get<bool>();
    return false;
}

int RoundsInHand(Player& p) {
    int sum = 0;
    const nlohmann::json reply = p.Do("get InventoryMilitary _Items");
    for (const auto& item : reply["instances"].at(0)["fields"]["_Items"]) sum += item["AmmoIN"].get<int>();
    return sum;
}

// Ann, alone in a free-for-all, plays with her fingers: the rifle's aim, fire and reload buttons come up
// with the rifle and do what the mouse and R do; felled by her own grenades, she watches, and the pause
// and scoreboard buttons open their pages.
TEST_F(Play, TouchTheWeaponsButtonsFireReloadAndAimAndTheSpectatorsOpenThePauseAndScoreboardPages) {
    Server server;
    // Bodies come at round starts only, so that she watches until the next round once she falls.
    const std::string content = ContentSpawningAt("touch", "[-4, 0.1, 8]");
    EditFile(content + "/session/Gamemode_FFA.yaml", [](std::string& yaml) {
        const std::string from = "SpawnType: Always";
        yaml.replace(yaml.find(from), from.size(), "SpawnType: OnRoundStarts");
    });
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Thumbs");
    WaitCount(a, "PlayerHealth", 1);
    const std::string held = Field(a, "WeaponController", "currentWeaponName");

    // The first touch tells the game it runs on a touch screen; the body's controls come up.
    a.DoAll({"touch tap MoveStick", "wait 0.3"});
    for (const char* button : {"FireButton", "AimButton", "ReloadButton", "AndroidKeys"})
        EXPECT_TRUE(Offered(a, button)) << button << " for the " << held;

    const int before = RoundsInHand(a);
    a.DoAll({"touch down FireButton", "wait 0.6", "touch up FireButton", "wait 0.2"});
    const int after = RoundsInHand(a);
    EXPECT_LT(after, before) << "the fire button fired the " << held;
    a.DoAll({"touch tap ReloadButton", "wait 0.1"});
    EXPECT_TRUE(Field(a, "WeaponController", "ReloadingNaw").get<bool>());
    WaitUntil(a, "reloaded", [&] { return !Field(a, "WeaponController", "ReloadingNaw").get<bool>(); });
    EXPECT_GT(RoundsInHand(a), after);
    a.DoAll({"touch down AimButton", "wait 0.5"});
    EXPECT_TRUE(Field(a, "AimController", "Aim").get<bool>()) << "the held aim button aimed";
    a.DoAll({"touch up AimButton", "wait 0.2"});
    EXPECT_FALSE(Field(a, "AimController", "Aim").get<bool>()) << "the lifted finger let the aim go";

    // Her own grenades at her feet fell her; watching, the spectator's buttons open the pause page and
    // the scoreboard.
    nlohmann::json items = Field(a, "InventoryMilitary", "_Items");
    int grenadeKey = 1;
    for (int slot = 0; slot < 2; ++slot) grenadeKey += items.at(slot)["Empty"].get<bool>() ? 0 : 1;
    items.at(2) = {{"Name", "GrenadeExplosive"}, {"ItemClass", "Grenade"}, {"AmmoHas", 2}, {"MaxAmmo", 2}};
    a.Do("set InventoryMilitary _Items " + items.dump());
    a.DoAll({"key Alpha" + std::to_string(grenadeKey) + " tap", "look 0 2000"});
    // The grenade's models load while the hand is lowered, however long that takes; each throw raises
    // the next grenade the same way, and the fire button is back once it is in hand.
    const auto inHand = [&] {
        WaitField(a, "WeaponController", "currentWeaponName", "GrenadeExplosive");
        WaitField(a, "WeaponController", "WeaponChangeInProgress", false);
        WaitUntil(a, "saw the fire button", [&] { return Offered(a, "FireButton"); });
    };
    for (int thrown = 0; thrown < 2 && Count(a, "PlayerHealth") > 0; ++thrown) {
        inHand();
        if (HasFailure()) return;
        a.DoAll({"touch tap FireButton", "wait 1.5"});
    }
    WaitField(a, "SpectratorCamera", "CurrentCameraState", 2);
    WaitUntil(a, "saw the spectator's buttons", [&] { return Offered(a, "MenuButton"); });
    a.DoAll({"touch tap MenuButton", "until text Leave the game"});
    a.DoAll({"touch tap Resume", "wait 0.5"});
    EXPECT_FALSE(Shows(a, "Leave the game")) << "the pause page closed again";
    a.DoAll({"touch tap PlayersButton", "wait 0.5"});
    EXPECT_EQ(Field(a, "CurrentMenu", "menu"), "Playerlist");
    EXPECT_EQ(a.Do("stats")["exceptions"], 0);
}

}  // namespace
}  // namespace vantrel::play
