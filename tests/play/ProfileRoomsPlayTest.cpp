#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The free-for-all's maps by scene, with the names the menu shows for them.
const std::map<std::string, std::string> kFreeForAllMaps = {
    {"FFA_TownSquare", "Town square"}, {"FFA_Warehouse", "Warehouse"}, {"FFA_House", "House"},
    {"FFA_Island", "Island"},          {"FFA_Rooftops", "Rooftops"},   {"FFA_Ruins", "Ruins"}};

/// Lets frames run until the text is gone; fails after half a minute.
void UntilGone(Player& p, const std::string& text) {
    for (int tries = 0; tries < 300 && ShowsText(p, text); ++tries) p.Do("wait 0.1");
    EXPECT_FALSE(ShowsText(p, text)) << p.Name() << " still shows '" << text << "'";
}

/// Whether one of the log lines holds `text`.
bool AnyHolds(const nlohmann::json& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const nlohmann::json& line) {
        return line.get<std::string>().find(text) != std::string::npos;
    });
}

/// The items of every body's inventory that the player sees, with their skins.
std::multiset<std::string> Loadouts(Player& p) {
    std::multiset<std::string> items;
    for (const nlohmann::json reply = p.Do("get InventoryMilitary _Items");
         const auto& inventory : reply["instances"])
        for (const auto& item : inventory["fields"]["_Items"])
            items.insert(item.value("Name", "") + "/" + item.value("SkinName", ""));
    return items;
}

// A makes a password room of the free-for-all on a map left to chance. B finds it in the list with its
// mode, map and lock, is turned away without the password and joins with it; B's loading page names the
// room, the mode and the map over the map's blurred picture, and the round starts with both bodies
// carrying the loadout a new profile has.
TEST_F(Play, ProfileAPasswordRoomOnARandomMapLoadsOverItsBlurredPictureWithTheDefaultLoadout) {
    Server server;
    // B's copy of the content lacks the blurred pictures of the mode's maps, so that the loading page's
    // request for one shows in B's log by its path; A's is whole.
    const std::string contentB = CopyOfContent("random-room-b");
    ASSERT_FALSE(contentB.empty());
    for (const auto& [scene, name] : kFreeForAllMaps)
        for (const char* folder : {"/maps/icons/", "/world/icons/"})
            std::filesystem::remove(contentB + folder + scene + "_2x1_Blured.png");
    Player& a = AddPlayer("A", {.server = &server});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});

    EnterLobby(a, "Ann");
    CreateRoom(a, {.mode = "Free for all", .map = "Random", .name = "Lucky draw", .password = "s3cret"});
    for (int tries = 0; tries < 300 && a.Scene().rfind("FFA_", 0) != 0; ++tries) a.Do("wait 0.1");
    const std::string scene = a.Scene();
    ASSERT_TRUE(kFreeForAllMaps.contains(scene)) << "A is in " << scene;
    const std::string mapName = kFreeForAllMaps.at(scene);
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);

    EnterLobby(b, "Bob");
    PressWhenShown(b, "Server list");
    b.Do("until text Lucky draw");
    for (const std::string& text : {std::string("Free for all"), mapName, std::string("\uF33E")})
        EXPECT_TRUE(ShowsText(b, text)) << "the row shows " << text;
    EXPECT_TRUE(ShowsText(b, "1/16"));
    PressWhenShown(b, "Lucky draw");
    b.Do("until text This room has a password");
    TypeIntoField(b, "Password", "guess");
    PressWhenShown(b, "Join");
    b.Do("until text Wrong password");
    UntilGone(b, "Wrong password");
    EXPECT_EQ(b.Scene(), "Menu");
    TypeIntoField(b, "Password", "s3cret");
    b.Do("log");  // what the menu asked for so far is not the loading page's
    b.Do("wait 0.2");
    b.Do("click Join");
    // The loading page shows for a few frames only, so what it shows is read in its first frame.
    const std::vector<nlohmann::json> loading =
        b.DoAll({"until scene Connection", "wait 0.01", "scene", "texts"});
    EXPECT_EQ(loading[2]["scene"], "Connection");
    const auto shown = loading[3]["texts"].get<std::vector<std::string>>();
    for (const std::string& text : {std::string("Lucky draw"), std::string("Free for all"), mapName})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end())
            << "the loading page shows " << text << ": " << loading[3].dump();
    b.Do("until scene " + scene);
    const nlohmann::json lines = b.Do("log")["lines"];
    const std::string folder = scene == "FFA_Island" ? "world/icons/" : "maps/icons/";
    EXPECT_TRUE(AnyHolds(lines, folder + scene + "_2x1_Blured")) << "the page asked for the blurred picture";
    EXPECT_FALSE(AnyHolds(lines, folder + scene + "_2x1: ")) << "nor for the sharp one";

    // Both bodies carry the new profile's loadout on both screens: the rifle in hand, the pistol and
    // the crowbar, each in its standard skin.
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
        std::multiset<std::string> items;
        for (int tries = 0; tries < 100; ++tries) {
            items = Loadouts(*p);
            if (items.count("AMM/Standard") == 2 && items.count("1914/Standard") == 2 &&
                items.count("Crowbar/Standard") == 2)
                break;
            p->Do("wait 0.1");
        }
        for (const char* item : {"AMM/Standard", "1914/Standard", "Crowbar/Standard"})
            EXPECT_EQ(items.count(item), 2u)
                << p->Name() << " sees " << item << " on both bodies, in " << scene << ": "
                << p->Do("get InventoryMilitary _Items").dump().substr(0, 1500);
        // The held models load after the loadout has come, over a few frames.
        int inHand = 0;
        for (int tries = 0; tries < 100 && inHand != 2; ++tries) {
            if (tries > 0) p->Do("wait 0.1");
            inHand = 0;
            for (const nlohmann::json reply = p->Do("get AboutWeapon"); const auto& gun : reply["instances"])
                inHand += gun["path"].get<std::string>().find("GripR/AMM_Third") != std::string::npos;
        }
        EXPECT_EQ(inHand, 2) << p->Name() << ": the rifle in both figures' hands: "
                             << p->Do("get AboutWeapon").dump().substr(0, 1500);
    }
    for (Player* p : {&a, &b}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

/// The described fields of every live instance of the class.
std::vector<nlohmann::json> All(Player& p, const std::string& cls) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json reply = p.Do("get " + cls); const auto& instance : reply["instances"])
        out.push_back(instance["fields"]);
    return out;
}

// A fires the rifle at B on the town square until B falls. On both screens B's corpse names A, by A's
// player id, and the rifle as what killed B; B's camera turns to watching, and every player's karma stays
// within its bounds of 100 to 1100.
TEST_F(Play, ProfileADeathNamesTheKillerAndTheWeaponAndKarmaStaysWithinItsBounds) {
    Server server;
    // A stands 8 m south of B on the square's open west lane, both facing north.
    const std::string contentA = ContentSpawningAt("death-a", "[-4, 0.1, 8]");
    const std::string contentB = ContentSpawningAt("death-b", "[-4, 0.1, 16]");
    // Bodies come with the round, so that Bob watches for as long as the test looks.
    for (const std::string& folder : {contentA, contentB}) BodiesAtRoundStarts(folder, 300, 2);
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", contentA}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", contentB}}});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Last words");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Last words");
    for (Player* p : {&a, &b}) {
        WaitField(*p, "Gamemode_FFA", "RoundInProgress", true);
        WaitCount(*p, "PlayerHealth", 2);
    }
    constexpr int kGame = 1, kSpectrate = 2;
    EXPECT_EQ(Field(b, "SpectratorCamera", "CurrentCameraState"), kGame);

    ShootUntil(a, b, "died", [&] { return Deaths(b) > 0; });
    if (HasFailure()) return;
    WaitField(b, "SpectratorCamera", "CurrentCameraState", kSpectrate);

    for (Player* p : {&a, &b}) {
        // The killer's own record, by its kill.
        uint64_t killer = 0;
        nlohmann::json corpse;
        for (int tries = 0; tries < 300; ++tries) {
            for (const nlohmann::json& one : All(*p, "PlayerOnServer_Main"))
                if (one["kills"] == 1) killer = one["PlayerID"].get<uint64_t>();
            const std::vector<nlohmann::json> corpses = All(*p, "DeadPlayer_Info");
            corpse = corpses.empty() ? nlohmann::json() : corpses.front();
            // The trace itself may have run out by now; the record of who left it stays.
            if (killer != 0 && corpse.is_object() && corpse.contains("LastUser") &&
                !corpse["LastUser"].value("Weapon", "").empty())
                break;
            p->Do("wait 0.1");
        }
        ASSERT_NE(killer, 0u) << p->Name() << " counted no kill";
        ASSERT_TRUE(corpse.is_object()) << p->Name() << " sees no corpse";
        EXPECT_EQ(corpse["ThisPlayerName"], "Bob") << p->Name();
        EXPECT_EQ(corpse["LastUser"]["AttackerPlayerID"].get<uint64_t>(), killer)
            << p->Name() << ": " << corpse.dump();
        EXPECT_EQ(corpse["LastUser"]["Weapon"], "AMM") << p->Name() << ": " << corpse.dump();
        for (const nlohmann::json& one : All(*p, "PlayerOnServer_Main")) {
            EXPECT_GE(one["Karma"].get<int>(), 100) << p->Name() << ": " << one.dump();
            EXPECT_LE(one["Karma"].get<int>(), 1100) << p->Name() << ": " << one.dump();
        }
    }
    for (Player* p : {&a, &b}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

}  // namespace
}  // namespace vantrel::play
