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

void WaitSwitchDone(Player& p) {
    for (int i = 0; i < 40 && Field(p, "WeaponController", "WeaponChangeInProgress").get<bool>(); ++i)
        p.Do("wait 0.1");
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
        const nlohmann::json reply = a.Do("get ItemDataWeapon Token");
        for (const auto& item : reply["instances"]) n += item["fields"]["Token"] == "Ammo";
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

// The game's content with a small networked weapons room as its first scene. Like a map, the room
// has sound and animation from the start: the engine makes those modules on first use, which must not
// happen while a frame walks its modules (a late joiner's first animated weapon would then crash it).
std::string WeaponsRoomContent(bool ammoBox = false) {
    const char* source = std::getenv("VANTREL_CONTENT");
    if (!source) return {};
    const std::string folder = FreshFolder("weapons-room");
    std::filesystem::copy(
        source, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder + "/app/App.yaml")
        << "asset: AppSettings\nFirstScene: WeaponsRoom\nTargetFrameRate: 60\n";
    std::ofstream(folder + "/weapons/WeaponsRoom.yaml")
        << "scene: WeaponsRoom\nobjects:\n  - use: network/Serializers\n  - name: Probe\n    components:\n   "
           "   NetworkProbe: {}\n"
           "  - {name: DropTable, use: weapons/DropTable}\n"
           "  - {name: Sound, components: {AudioSource: {}, Animator: {}}}\n"
        << (ammoBox ? "  - {name: AmmoBox, use: weapons/AmmoBox, position: [1.5, 0.25, 1], components: "
                      "{VantrelSyncView: {UniqueSceneViewID: 71}}}\n"
                    : "")
        << "  - {name: Floor, mesh: box, position: [0, -0.5, 0], scale: [40, 1, 40], components: "
           "{BoxCollider: {}}}\n";
    return folder;
}

/// Lets frames run until the check holds; fails after a minute.
template <class Check>
void WaitUntil(Player& p, const std::string& what, Check check) {
    for (int tries = 0; tries < 600; ++tries) {
        if (check()) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": never " << what;
}

nlohmann::json Instances(Player& p, const std::string& cls, const std::string& field) {
    return p.Do("get " + cls + " " + field)["instances"];
}

void JoinRoom(Player& p, bool create) {
    p.Do("until scene WeaponsRoom");
    p.Do("call NetworkProbe Connect");
    WaitUntil(p, "connected",
              [&] { return Instances(p, "NetworkProbe", "Connected").at(0)["fields"]["Connected"]; });
    if (create) {
        p.Do("call NetworkProbe CreateRoom Weapons");
    } else {
        WaitUntil(p, "saw the room",
                  [&] { return Instances(p, "NetworkProbe", "Rooms").at(0)["fields"]["Rooms"] == 1; });
        p.Do("call NetworkProbe JoinFirstRoom");
    }
    WaitUntil(p, "in the room",
              [&] { return Instances(p, "NetworkProbe", "InRoom").at(0)["fields"]["InRoom"]; });
}

/// The weapon that every copy of the one body holds.
std::string HeldThere(Player& p) {
    const nlohmann::json bodies = Instances(p, "WeaponController", "currentWeaponName");
    return bodies.empty() ? std::string() : bodies.at(0)["fields"]["currentWeaponName"].get<std::string>();
}

/// A's body on the network: B sees A's switches and counts, A drops a half-empty pistol that B sees
/// with its counts, C, who joins late, sees A's present weapon and the dropped one, and when A leaves
/// the pistol goes with A.
TEST_F(Play, WeaponsSeenByOthers) {
    Server server;
    const std::string content = WeaponsRoomContent();
    ASSERT_FALSE(content.empty());
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    JoinRoom(a, true);
    JoinRoom(b, false);
    a.Do("call NetworkProbe Spawn weapons/RangeBody");
    WaitUntil(a, "held the rifle", [&] { return HeldThere(a) == "AMM"; });
    WaitUntil(b, "saw the rifle in A's hand", [&] { return HeldThere(b) == "AMM"; });
    WaitSwitchDone(a);

    a.Do("button left down");
    a.Do("wait 0.5");
    a.Do("button left up");
    a.Do("wait 0.3");
    const int left = Field(a, "InventoryMilitary", "_Items").at(0)["AmmoIN"].get<int>();
    EXPECT_LT(left, 30);
    WaitUntil(b, "saw A's magazine",
              [&] { return Field(b, "InventoryMilitary", "_Items").at(0)["AmmoIN"] == left; });

    a.Do("key Alpha2 tap");
    WaitUntil(b, "saw the pistol in A's hand", [&] { return HeldThere(b) == "1914"; });
    WaitSwitchDone(a);
    a.Do("button left tap");
    a.Do("wait 0.4");
    a.Do("button left tap");
    a.Do("wait 0.4");
    ASSERT_EQ(Field(a, "InventoryMilitary", "_Items").at(1)["AmmoIN"], 10);
    a.Do("key Q tap");
    auto dropped = [](Player& p) {
        for (const auto& item : Instances(p, "ItemDataWeapon", "OverrideItem"))
            if (item["fields"]["OverrideItem"]["Name"] == "1914") return item["fields"]["OverrideItem"];
        return nlohmann::json();
    };
    WaitUntil(b, "saw the dropped pistol", [&] { return !dropped(b).is_null(); });
    WaitUntil(b, "read the pistol's counts", [&] { return dropped(b)["AmmoIN"] == 10; });
    EXPECT_EQ(dropped(b)["AmmoHas"], 48);
    EXPECT_TRUE(Field(a, "InventoryMilitary", "_Items").at(1)["Empty"].get<bool>());
    WaitUntil(a, "switched away from the dropped pistol", [&] { return HeldThere(a) != "1914"; });
    const std::string after = HeldThere(a);

    Player& c = AddPlayer("C", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    JoinRoom(c, false);
    WaitUntil(c, "saw A's present weapon", [&] { return HeldThere(c) == after; });
    WaitUntil(c, "saw the dropped pistol with its counts", [&] { return dropped(c)["AmmoIN"] == 10; });
    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();

    // The dropping player leaves: what they dropped goes with them.
    a.Quit();
    WaitUntil(b, "saw the pistol go with A", [&] { return dropped(b).is_null(); });
    EXPECT_TRUE(Instances(b, "WeaponController", "currentWeaponName").empty());
}

/// A throws both grenades: each flies as a networked object that B sees and that is gone after its
/// fuse, and the empty slot goes.
TEST_F(Play, WeaponsGrenadesThrown) {
    Server server;
    const std::string content = WeaponsRoomContent();
    ASSERT_FALSE(content.empty());
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    JoinRoom(a, true);
    JoinRoom(b, false);
    a.Do("call NetworkProbe Spawn weapons/RangeBody");
    WaitUntil(a, "held the rifle", [&] { return HeldThere(a) == "AMM"; });
    WaitSwitchDone(a);
    a.Do("key Alpha3 tap");
    WaitUntil(b, "saw the grenade in A's hand", [&] { return HeldThere(b) == "GrenadeExplosive"; });
    WaitSwitchDone(a);
    auto grenades = [](Player& p) { return Instances(p, "GrenadeEXPBase", "Radius").size(); };
    for (int left = 1; left >= 0; --left) {
        a.Do("button left tap");
        WaitUntil(b, "saw a grenade fly", [&] { return grenades(b) == 1; });
        WaitUntil(b, "saw it explode", [&] { return grenades(b) == 0; });
        EXPECT_EQ(Field(a, "InventoryMilitary", "_Items").at(2)["AmmoHas"], left);
        a.Do("wait 1.1");
    }
    WaitUntil(a, "gave up the empty slot", [&] { return HeldThere(a) != "GrenadeExplosive"; });
    EXPECT_TRUE(Field(a, "InventoryMilitary", "_Items").at(2)["Empty"].get<bool>());
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

/// B, who is not the master, walks up to the map's ammo box with room in the reserve: the reserve rises
/// and the box, which the master owns, vanishes for both.
TEST_F(Play, WeaponsAmmoBoxForANonMaster) {
    Server server;
    const std::string content = WeaponsRoomContent(true);
    ASSERT_FALSE(content.empty());
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    JoinRoom(a, true);
    JoinRoom(b, false);
    auto boxes = [](Player& p) {
        int n = 0;
        for (const auto& item : Instances(p, "ItemDataWeapon", "Token"))
            n += item["fields"]["Token"] == "Ammo";
        return n;
    };
    ASSERT_EQ(boxes(a), 1);
    ASSERT_EQ(boxes(b), 1);
    // The body arrives with its reserve below capacity, as after a reload.
    b.Do("call NetworkProbe Spawn weapons/RangeBodyLowReserve");
    WaitUntil(b, "took the rounds", [&] {
        const nlohmann::json bodies = Instances(b, "InventoryMilitary", "_Items");
        return !bodies.empty() && bodies.at(0)["fields"]["_Items"].at(0)["AmmoHas"] == 120;
    });
    WaitUntil(b, "saw the box go", [&] { return boxes(b) == 0; });
    WaitUntil(a, "saw the box go", [&] { return boxes(a) == 0; });
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"], 0) << p->Name();
}

}  // namespace
}  // namespace vantrel::play
