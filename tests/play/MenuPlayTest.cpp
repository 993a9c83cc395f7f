#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

const char* const kMaps[] = {"Bhop_Steps",   "FFA_Arena",     "Golf_Meadow", "Mafia_Harbor", "Minigames_Park",
                             "Murder_Manor", "Sandbox_Flats", "Surf_Waves",  "Zombie_Town"};

/// The game's content starting at the policy gate, with a plain stand-in scene for every map that the
/// modes list and that has no scene yet: the map session, the map's name and a button back to the menu.
/// `checkPage` replaces the connectivity page when given.
std::string MenuContent(const std::string& checkPage = {}) {
    const char* real = std::getenv("VANTREL_CONTENT");
    const std::filesystem::path folder = FreshFolder("menu-content");
    std::filesystem::copy(
        real, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "app/App.yaml") << "asset: AppSettings\nFirstScene: Policy\nTargetFrameRate: 60\n";
    std::filesystem::create_directories(folder / "standins");
    // The menu's flows are played against stand-ins, whatever maps the modes have by now.
    std::vector<std::filesystem::path> built;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        for (const char* map : kMaps)
            if (entry.path().filename() == std::string(map) + ".yaml") built.push_back(entry.path());
    for (const auto& path : built) std::filesystem::remove(path);
    for (const char* map : kMaps)
        std::ofstream(folder / "standins" / (std::string(map) + ".yaml"))
            << "scene: " << map << "\nobjects:\n  - use: session/Session\n  - use: hud/InGameInterface\n"
            << "  - name: Loader\n    components: {SceneLoadingManager: {}}\n"
            << "  - name: Screen\n    components: {Canvas: {SortOrder: 100}, RectTransform: {}}\n    "
               "children:\n"
            << "      - name: Where\n        components:\n          RectTransform: {Size: [400, 48]}\n"
            << "          Label: {Text: In " << map << "}\n"
            << "      - name: Leave\n        use: ui/Button\n        components:\n"
            << "          RectTransform: {Position: [0, -80]}\n"
            << "          Button: {Actions: [{object: /Loader, method: Disconnection}]}\n"
            << "        children: [{name: Text, components: {Label: {Text: Leave}}}]\n";
    if (!checkPage.empty()) {
        std::ifstream in(folder / "core/Services.yaml");
        std::stringstream text;
        text << in.rdbuf();
        in.close();
        std::string services = text.str();
        const auto at = services.find("CheckPageURL:");
        services.replace(at, services.find('\n', at) - at, "CheckPageURL: " + checkPage);
        std::ofstream(folder / "core/Services.yaml", std::ios::trunc) << services;
    }
    return folder.string();
}

void Press(Player& p, const std::string& label) {
    PressWhenShown(p, label);
}

void TypeInto(Player& p, const std::string& field, const std::string& text) {
    TypeIntoField(p, field, text);
}

bool Shows(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

/// Lets frames run until the text is gone; fails after half a minute.
void UntilGone(Player& p, const std::string& text) {
    for (int tries = 0; tries < 300 && Shows(p, text); ++tries) p.Do("wait 0.1");
    EXPECT_FALSE(Shows(p, text)) << p.Name() << " still shows '" << text << "'";
}

/// From the menu to the lobby, once the local server has answered.
void OpenLobby(Player& p) {
    Press(p, "Play online");
    p.Do("until text Server list");
    UntilGone(p, "Connecting to the server…");
}

TEST_F(Play, MenuPlayersMeetInAPasswordRoomAndByQuickJoin) {
    Server server;
    const std::string content = MenuContent();
    const Player::Setup setup{.server = &server, .environment = {{"VANTREL_CONTENT", content}}};

    // A's first run ends in a sandbox room of A's own, with a password and a rule changed.
    Player& a = AddPlayer("A", setup);
    GuestFirstRun(a, "Alice");
    EXPECT_TRUE(Shows(a, "Alice"));
    OpenLobby(a);
    CreateRoom(a, {.mode = "Sandbox",
                   .name = "Alices den",
                   .password = "s3cret",
                   .rules = {"Friendly fire"},
                   .scene = "Sandbox_Flats"});
    a.Do("until text In Sandbox_Flats");

    // B finds it in the list, locked and with one of sixteen places taken, and needs the password.
    Player& b = AddPlayer("B", setup);
    EnterLobby(b, "Bob");
    Press(b, "Server list");
    b.Do("until text Alices den");
    EXPECT_TRUE(Shows(b, "1/16"));
    EXPECT_TRUE(Shows(b, "\uF33E")) << "the lock shows";
    EXPECT_TRUE(Shows(b, "Sandbox"));
    Press(b, "Alices den");
    b.Do("until text This room has a password");
    TypeInto(b, "Password", "S3CRET");
    Press(b, "Join");
    b.Do("until text Wrong password");
    UntilGone(b, "Wrong password");
    EXPECT_EQ(b.Scene(), "Menu");
    TypeInto(b, "Password", "s3cret");
    Press(b, "Join");
    b.Do("until scene Sandbox_Flats");

    // C's quick join passes the password room by, and finds D's open room of the limit C asks for.
    Player& c = AddPlayer("C", setup);
    EnterLobby(c, "Cid");
    Press(c, "Quick join");
    c.Do("until text Find a room");
    Press(c, "Any");
    Press(c, "Find a room");
    c.Do("until text No open room fits. Try another choice");
    EXPECT_EQ(c.Scene(), "Menu");

    Player& d = AddPlayer("D", setup);
    EnterLobby(d, "Dana");
    CreateRoom(d, {.mode = "Golf", .name = "Open house", .limit = 24, .scene = "Golf_Meadow"});

    Press(c, "24");
    for (int tries = 0; tries < 100 && c.Scene() == "Menu"; ++tries) {
        Press(c, "Find a room");
        c.Do("wait 0.3");
    }
    c.Do("until scene Golf_Meadow");

    // The master leaves without a notice; the room stays B's, and a later joiner still loads its map.
    // Left Alt frees the pointer that the player's body holds, as on the desktop.
    a.Do("key LeftAlt down");
    Press(a, "Leave");
    a.Do("key LeftAlt up");
    a.Do("until scene Menu");
    a.Do("until text Play online");
    EXPECT_FALSE(Shows(a, "Connection lost"));
    OpenLobby(a);
    Press(a, "Server list");
    a.Do("until text Alices den");
    Press(a, "Alices den");
    a.Do("until text This room has a password");
    TypeInto(a, "Password", "s3cret");
    Press(a, "Join");
    a.Do("until scene Sandbox_Flats");

    for (Player* p : {&a, &b, &c, &d}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

TEST_F(Play, MenuLoginGatesAskOnceAndTheSecondRunNeedsOnePress) {
    const std::string folder = FreshFolder("returning");
    {
        // No answer from the check page: the notice, and nothing is stored.
        Player& offline = AddPlayer(
            "Offline",
            {.dataDir = folder, .environment = {{"VANTREL_CONTENT", MenuContent("http://127.0.0.1:1/")}}});
        offline.Do("until text Accept");
        Press(offline, "Accept");
        offline.Do("until text Play as guest");
        Press(offline, "Play as guest");
        offline.Do("until text No connection");
        Press(offline, "OK");
        UntilGone(offline, "No connection");
        EXPECT_EQ(offline.Scene(), "LoginScreen");
        EXPECT_EQ(offline.Quit(), 0);
    }
    const std::string content = MenuContent();
    {
        Player& first =
            AddPlayer("First", {.dataDir = folder, .environment = {{"VANTREL_CONTENT", content}}});
        first.Do("until scene LoginScreen");
        first.Do("until text Play as guest");
        Press(first, "Play as guest");
        first.Do("until text To play, please accept how we look after your data.");
        Press(first, "Accept");
        first.Do("until text Playing as a guest");
        Press(first, "Continue");
        first.Do("until text What should we call you?");
        TypeInto(first, "Name", "Erin");
        Press(first, "Let's play");
        first.Do("until text Play online");
        TakeDailyGift(first);
        // Escape leaves a page for the menu; Exit asks first.
        Press(first, "Singleplayer");
        first.Do("until text Back");
        first.Do("key Escape tap");
        first.Do("until text Play online");
        first.Do("click Exit");
        first.Do("until text Leave the game?");
        Press(first, "Stay");
        UntilGone(first, "Leave the game?");
        first.Do("click Exit");
        first.Do("until text Leave the game?");
        Press(first, "Quit");
        EXPECT_EQ(first.Quit(), 0);
    }
    Player& again = AddPlayer("Again", {.dataDir = folder, .environment = {{"VANTREL_CONTENT", content}}});
    again.Do("until text Play as guest");
    Press(again, "Play as guest");
    again.Do("until scene Menu");
    again.Do("until text Play online");
    EXPECT_TRUE(Shows(again, "Erin")) << "the name chosen before quitting was saved";
    // Sign-out returns to the login screen.
    Press(again, "Sign out");
    again.Do("until scene LoginScreen");
    EXPECT_EQ(again.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(again.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
