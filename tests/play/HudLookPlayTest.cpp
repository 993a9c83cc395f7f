// What the centre of the screen rests on, as the local player's look panels name it: a dropped weapon,
// a sandbox button and a vehicle; each panel goes again once the look leaves the thing, and N at a vehicle
// takes the seat of the own one only.
#include <algorithm>
#include <iterator>
#include <set>
#include <string>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The shown names of the items lying in the scene, one for each item (the square's counters and ammo
/// boxes among them).
std::multiset<std::string> LyingItemNames(Player& p) {
    // The weapons' display names where they differ from their own.
    const std::pair<const char*, const char*> shown[] = {
        {"GrenadeExplosive", "Grenade"}, {"PumpShotgun", "Pump shotgun"}, {"SawnOff", "Sawn-off"}};
    std::multiset<std::string> out;
    const nlohmann::json reply = p.Do("get ItemDataWeapon OverrideItem");
    for (const auto& instance : reply["instances"]) {
        std::string name = instance["fields"]["OverrideItem"].value("Name", "");
        for (const auto& [own, display] : shown)
            if (name == own) name = display;
        out.insert(name);
    }
    return out;
}

/// Turns the view by mouse pixels; a small one goes first, by whose frame the game has taken the mouse.
void Turn(Player& p, int dx, int dy) {
    p.Do("look 1 0");
    p.Do("look " + std::to_string(dx) + " " + std::to_string(dy));
    p.Do("wait 0.3");
}

// Bob stands three paces in front of Ann, facing her: his panel names him, her rifle fells him, and his
// weapons fall in front of him. Looking down at them once they lie still, the weapon panel names one of them;
// looking up from it, the panel goes; looking down again, it comes back.
TEST_F(Play, HudTheWeaponPanelNamesADroppedWeaponAndGoesWhenTheLookLeavesIt) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server,
                                .environment = {{"VANTREL_CONTENT", DuelContent("look-a", "[-4, 0.1, 8]")}}});
    Player& b = AddPlayer(
        "B",
        {.server = &server, .environment = {{"VANTREL_CONTENT", DuelContent("look-b", "[-4, 0.1, 11]")}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Looks");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Looks");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    // Bob turns round to face Ann, so that what he drops falls between them and not behind his body.
    b.Do("look 2 0");
    b.Do("wait 0.2");
    for (int i = 0; i < 8; ++i) {
        b.Do("look 300 0");
        b.Do("wait 0.1");
    }
    WaitUntil(a, "saw Bob's panel", [&] { return ShownLabel(a, "/PlayerPanel/Name") == "Bob"; });
    EXPECT_TRUE(ShownLabel(a, "/WeaponPanel/Name").empty()) << "no weapon under the cross yet";
    const std::multiset<std::string> before = LyingItemNames(a);

    a.Do("button left down");
    WaitUntil(a, "saw Bob's weapons fall", [&] { return LyingItemNames(a).size() > before.size(); });
    a.Do("button left up");
    if (HasFailure()) return;
    std::multiset<std::string> dropped;
    const std::multiset<std::string> after = LyingItemNames(a);
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(dropped, dropped.end()));
    a.Do("wait 4");  // the body and the weapons settle on the ground

    // Down at them in small moves of the mouse, until the panel names a weapon.
    a.Do("look 2 0");
    a.Do("wait 0.2");
    for (int tries = 0; tries < 40 && ShownLabel(a, "/WeaponPanel/Name").empty(); ++tries) {
        a.Do("look 0 25");
        a.Do("wait 0.2");
    }
    const std::string named = ShownLabel(a, "/WeaponPanel/Name");
    ASSERT_FALSE(named.empty()) << "the panel never named a weapon on the ground; " << a.Report();
    EXPECT_TRUE(dropped.count(named)) << named << " is none of the dropped weapons";
    EXPECT_TRUE(Shows(a, named)) << "the name is on the screen";

    // Up from them: nothing within reach, and the panel goes. Down again: it is back.
    Turn(a, 0, -450);
    WaitUntil(a, "hid the weapon panel", [&] { return ShownLabel(a, "/WeaponPanel/Name").empty(); });
    Turn(a, 0, 450);
    WaitUntil(a, "named the weapon again", [&] { return ShownLabel(a, "/WeaponPanel/Name") == named; });

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

/// Opens a sandbox room on the flats under the name the page offers.
void OpenFlats(Player& p) {
    PressWhenShown(p, "Create room");
    p.Do("until text Room name");
    PressWhenShown(p, "Sandbox");
    PressWhenShown(p, "Flats");
    for (int tries = 0; tries < 300 && Field(p, "ServerCreator", "MapID") == -1; ++tries) p.Do("wait 0.1");
    // A press made before the lobby's connection is ready only finishes connecting; pressed again then.
    for (int tries = 0; tries < 12 && p.Scene() == "Menu"; ++tries) {
        PressWhenShown(p, "Create");
        for (int step = 0; step < 50 && p.Scene() == "Menu"; ++step) p.Do("wait 0.1");
    }
    p.Do("until scene Sandbox_Flats");
}

/// A car from the spawn menu, dropped where the player looks.
void DropACar(Player& p) {
    p.Do("key U tap");
    WaitField(p, "CurrentMenu", "menu", "QMenu");
    p.Do("wait 0.3");  // as a player's hand does, after the menu shows
    p.Do("click Vehicles");
    p.Do("until text Car");
    p.Do("wait 0.3");  // the page settles before a player reaches for its buttons
    p.Do("click Car");
    WaitField(p, "CurrentMenu", "menu", "Game");
}

// A builder sets a car from the menu down on the ground ahead: looking at it offers the drive button,
// which goes when she looks up (N then does nothing) and comes back when she looks down again. A quarter
// turn away, a button of the button tool offers the use button the same way, and E presses it.
TEST_F(Play, HudTheUseAndDriveButtonsShowAtASandboxButtonAndACarAndGoWhenTheLookLeaves) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    EnterLobby(a, "Ann");
    OpenFlats(a);
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    a.Do("wait 1");
    Turn(a, 0, 400);  // down at the ground a few steps ahead, within reach
    EXPECT_TRUE(ShownLabel(a, "/EnterButton/Text").empty()) << "bare ground offers no drive button";

    // A car from the menu where she looks.
    DropACar(a);
    WaitCount(a, "CarControl", 1);
    WaitUntil(a, "offered the drive button", [&] { return ShownLabel(a, "/EnterButton/Text") == "Drive"; });
    EXPECT_TRUE(Shows(a, "Drive"));
    EXPECT_EQ(Field(a, "ShowHitedVehicle", "HasVehicle"), true);

    a.Do("wait 1");  // the look stays locked for a moment after a menu closes
    Turn(a, 0, -900);
    WaitUntil(a, "hid the drive button", [&] { return ShownLabel(a, "/EnterButton/Text").empty(); });
    EXPECT_EQ(Field(a, "ShowHitedVehicle", "HasVehicle"), false);
    // N while looking away does nothing.
    a.Do("key N tap");
    a.Do("wait 0.5");
    EXPECT_EQ(Field(a, "CarControl", "State"), "Free");
    Turn(a, 0, 900);
    WaitUntil(a, "offered the drive button again",
              [&] { return ShownLabel(a, "/EnterButton/Text") == "Drive"; });

    // A quarter turn to free ground, the button tool from the menu, and a button where she looks.
    Turn(a, 1200, 0);
    WaitUntil(a, "left the car", [&] { return ShownLabel(a, "/EnterButton/Text").empty(); });
    EXPECT_TRUE(ShownLabel(a, "/UseButton/Text").empty()) << "bare ground offers no use button";
    a.Do("key U tap");
    WaitField(a, "CurrentMenu", "menu", "QMenu");
    a.Do("click Tools");
    a.Do("until text Button");
    a.Do("click Button");
    a.Do("until text Take button tool");
    a.Do("wait 0.3");
    a.Do("click Take button tool");
    WaitField(a, "WeaponController", "currentWeaponName", "Button_Tool");
    a.Do("wait 0.5");
    a.Do("button left tap");
    WaitCount(a, "ButtonController", 1);
    WaitUntil(a, "offered the use button", [&] { return ShownLabel(a, "/UseButton/Text") == "Use"; });
    EXPECT_EQ(Field(a, "ShowHitedButton", "HasButton"), true);

    a.Do("wait 1");
    Turn(a, 0, -900);
    WaitUntil(a, "hid the use button", [&] { return ShownLabel(a, "/UseButton/Text").empty(); });
    EXPECT_EQ(Field(a, "ShowHitedButton", "HasButton"), false);
    Turn(a, 0, 900);
    WaitUntil(a, "offered the use button again", [&] { return ShownLabel(a, "/UseButton/Text") == "Use"; });
    a.Do("key E tap");
    WaitField(a, "ButtonController", "ButtonState", "Pressed");

    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

/// Whether the interface object whose path ends with the suffix is shown.
bool PageShown(Player& p, const std::string& suffix) {
    const nlohmann::json reply = p.Do("get RectTransform");
    for (const auto& object : reply["instances"])
        if (object["path"].get<std::string>().ends_with(suffix)) return object["active"] == true;
    return false;
}

/// How many bodies this player sees in that state ("Show" or "Hide").
std::size_t Bodies(Player& p, const std::string& state) {
    std::size_t n = 0;
    const nlohmann::json bodies = p.Do("get PlayerGameModeController State");
    for (const auto& body : bodies["instances"]) n += body["fields"]["State"] == state;
    return n;
}

/// Whether the player's own vehicle panel has a vehicle that can be entered under the cross; the other
/// bodies' copies of the panel are switched off and never have one.
bool LooksAtVehicle(Player& p) {
    const nlohmann::json reply = p.Do("get ShowHitedVehicle HasVehicle");
    for (const auto& panel : reply["instances"])
        if (panel["fields"]["HasVehicle"] == true) return true;
    return false;
}

void WaitBodies(Player& p, const std::string& state, std::size_t n) {
    for (int tries = 0; tries < 600 && Bodies(p, state) != n; ++tries) p.Do("wait 0.1");
    EXPECT_EQ(Bodies(p, state), n) << p.Name() << ": bodies in state " << state;
}

// Ann sets a car down ahead of her; Bob, who came in at her right, turns to it and is offered the drive
// button too, but N there only tells him in his chat that the car is Ann's: he stays on foot with his
// interface, and the car stays free for both. N from Ann takes her seat: her on-foot page gives way to
// the car's, and Bob sees the car taken and her body gone.
TEST_F(Play, HudNAtTheOwnCarTakesTheSeatAndAtAnotherPlayersCarNamesItsOwner) {
    Server server;
    Player& a = AddPlayer(
        "A",
        {.server = &server,
         .environment = {{"VANTREL_CONTENT", ContentSpawningAt("car-a", "[0, 0.3, 0]", "Sandbox_Flats")}}});
    Player& b = AddPlayer(
        "B",
        {.server = &server,
         .environment = {{"VANTREL_CONTENT", ContentSpawningAt("car-b", "[2.4, 0.3, 2]", "Sandbox_Flats")}}});
    const RoomOptions room{.mode = "Sandbox", .map = "Flats", .name = "Carpark", .scene = "Sandbox_Flats"};
    EnterLobby(a, "Ann");
    CreateRoom(a, room);
    WaitField(a, "Gamemode_Sandbox", "RoundInProgress", true);
    EnterLobby(b, "Bob");
    CreateRoom(b, room);
    for (Player* p : {&a, &b}) WaitBodies(*p, "Show", 2);
    if (HasFailure()) return;

    // Ann's car, on the ground a few steps ahead of her.
    a.Do("wait 1");
    Turn(a, 0, 400);
    DropACar(a);
    WaitUntil(a, "offered the drive button", [&] { return ShownLabel(a, "/EnterButton/Text") == "Drive"; });
    WaitCount(b, "CarControl", 1);
    if (HasFailure()) return;

    // Bob looks down and turns to his left in small moves until the car is under his cross.
    Turn(b, 0, 300);
    for (int step = 0; step < 60 && !LooksAtVehicle(b); ++step) {
        b.Do("look -80 0");
        b.Do("wait 0.2");
    }
    ASSERT_TRUE(LooksAtVehicle(b)) << "Bob never found the car; " << b.Report();
    EXPECT_EQ(ShownLabel(b, "/EnterButton/Text"), "Drive") << "a free car offers its seat to anyone";
    EXPECT_FALSE(Shows(b, "This belongs to"));

    // N at Ann's car: the notice names her, in Bob's chat only, and he stays where he is.
    b.Do("key N tap");
    WaitUntil(b, "named the car's owner", [&] { return Shows(b, "This belongs to Ann"); });
    b.Do("wait 1");
    EXPECT_EQ(Field(b, "CarControl", "State"), "Free");
    EXPECT_EQ(Field(a, "CarControl", "State"), "Free");
    EXPECT_EQ(Field(b, "CurrentMenu", "menu"), "Game");
    EXPECT_TRUE(PageShown(b, "/Canvas/GamePage")) << "Bob's on-foot interface stays";
    EXPECT_FALSE(PageShown(b, "/Canvas/CarPage"));
    for (Player* p : {&a, &b}) EXPECT_EQ(Bodies(*p, "Show"), 2u) << p->Name() << ": nobody left his body";
    EXPECT_FALSE(Shows(a, "This belongs to")) << "the notice is Bob's alone";

    // N from Ann at her own car: she takes the seat, and her on-foot interface gives way to the car's.
    EXPECT_TRUE(PageShown(a, "/Canvas/GamePage"));
    a.Do("key N tap");
    WaitField(a, "CarControl", "State", "LockedByMine");
    WaitField(a, "CurrentMenu", "menu", "Game_Car");
    EXPECT_FALSE(PageShown(a, "/Canvas/GamePage")) << "the on-foot interface hides in the car";
    EXPECT_TRUE(PageShown(a, "/Canvas/CarPage"));
    EXPECT_TRUE(ShownLabel(a, "/EnterButton/Text").empty()) << "no drive button from the driver's seat";
    WaitField(b, "CarControl", "State", "LockedByOther");
    WaitBodies(b, "Hide", 1);
    EXPECT_EQ(Field(b, "CurrentMenu", "menu"), "Game") << "Bob is still on foot";

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
