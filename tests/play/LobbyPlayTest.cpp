#include <algorithm>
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
    const std::string folder = CopyOfContent("menu-content");
    // The menu's flows are played against stand-ins, whatever maps the modes have by now.
    for (const char* map : kMaps) WriteMapStandIn(folder, map, true);
    if (!checkPage.empty())
        EditFile(folder + "/core/Services.yaml", [&](std::string& services) {
            ReplaceLine(services, "CheckPageURL:", "CheckPageURL: " + checkPage);
        });
    return folder;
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

TEST_F(Play, LobbyPlayersMeetInAPasswordRoomAndByQuickJoin) {
    Server server;
    const std::string content = MenuContent();
    const Player::Setup setup{.server = &server, .environment = {{"VANTREL_CONTENT", content}}};

    // A's first run ends in a sandbox room of A's own, with a password and a rule changed.
    Player& a = AddPlayer("A", setup);
    GuestFirstRun(a, "Alice");
    EXPECT_TRUE(Shows(a, "Alice"));
    OpenLobby(a);
    Press(a, "Create room");
    a.Do("until text Room name");
    Press(a, "Sandbox");
    Press(a, "Flats");
    TypeInto(a, "RoomName", "Alices den");
    TypeInto(a, "Password", "s3cret");
    Press(a, "Friendly fire");
    // The loading page shows for a few frames only, so what it shows is read in its first frame.
    a.Do("wait 0.2");
    a.Do("click Create");
    const std::vector<nlohmann::json> loading =
        a.DoAll({"until scene Connection", "wait 0.01", "scene", "texts", "get Panel FillAmount"});
    EXPECT_EQ(loading[2]["scene"], "Connection") << "the page was drawn before the map took over";
    const auto shown = loading[3]["texts"].get<std::vector<std::string>>();
    for (const char* text : {"Alices den", "Sandbox", "Flats"})
        EXPECT_NE(std::find(shown.begin(), shown.end(), text), shown.end())
            << "the loading page shows " << text << ": " << loading[3].dump();
    EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [](const std::string& t) {
        return t.find("friend") != std::string::npos || t.find("room") != std::string::npos;
    })) << "a tip shows";
    // The picture is a texture of the map's, which only a screenshot shows; the bar is there to fill.
    bool bar = false;
    for (const auto& panel : loading[4]["instances"]) bar = bar || panel["path"] == "/Screen/Bar/Fill";
    EXPECT_TRUE(bar) << "the loading bar shows";
    a.Do("until scene Sandbox_Flats");
    a.Do("until text In Sandbox_Flats");

    // B finds it in the list, locked and with one of sixteen places taken, and needs the password.
    Player& b = AddPlayer("B", setup);
    EnterLobby(b, "Bob");
    Press(b, "Server list");
    b.Do("until text Alices den");
    EXPECT_TRUE(Shows(b, "1/16"));
    EXPECT_TRUE(Shows(b, "\uF33E")) << "the lock shows";
    EXPECT_TRUE(Shows(b, "Sandbox"));
    // The mode filter keeps only that mode's rooms; the map filter, offered once a mode is chosen, only
    // that map's.
    const auto filter = [&b](const std::string& list, const std::string& option, const std::string& expect) {
        b.Do("wait 0.2");
        b.Do("click " + list);
        Press(b, option);
        b.Do("until text " + expect);
    };
    filter("ModeFilter", "Golf", "No rooms found");
    EXPECT_FALSE(Shows(b, "Alices den"));
    filter("ModeFilter", "Sandbox", "Alices den");
    filter("MapList", "Moon base", "No rooms found");
    filter("MapList", "Flats", "Alices den");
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
    // Pressed again while D's room is not yet listed; once the search has found it, the page gives way to
    // the loading screen before the scene changes.
    for (int tries = 0; tries < 30 && c.Scene() == "Menu"; ++tries) {
        if (Shows(c, "Find a room")) c.Do("click Find a room");
        for (int waits = 0; waits < 30 && c.Scene() == "Menu"; ++waits) c.Do("wait 0.1");
    }
    c.Do("until scene Golf_Meadow");

    // The master leaves without a notice; the room stays B's, and a later joiner still loads its map.
    LeaveMapStandIn(a);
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

TEST_F(Play, LobbyLoginGatesAskOnceAndTheSecondRunNeedsOnePress) {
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
        // Every other sign-in button asks the same gate.
        for (const char* button : {"Game account", "Game Center", "Play on this device"}) {
            Press(offline, button);
            offline.Do("until text No connection");
            Press(offline, "OK");
            UntilGone(offline, "No connection");
        }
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

/// Says a line in the room's chat: Return opens it with the line ready and sends it.
void Say(Player& p, const std::string& line) {
    p.Do("key Return tap");
    p.Do("wait 0.2");
    p.Do("type " + line);
    p.Do("wait 0.1");
    p.Do("key Return tap");
    p.Do("wait 0.2");
}

/// Leaves the stand-in map by its button, into the menu's home page.
void LeaveRoom(Player& p) {
    LeaveMapStandIn(p);
    p.Do("until text Play online");
}

TEST_F(Play, LobbyAKickAndAStoppedServerEachGiveTheirNoticeOnce) {
    auto server = std::make_unique<Server>();
    const int port = server->Port();
    const std::string content = MenuContent();
    const RoomOptions room{.mode = "Sandbox", .name = "Vote room", .scene = "Sandbox_Flats"};
    const auto join = [&](const std::string& name, const std::string& who) -> Player& {
        Player& p = AddPlayer(name, {.server = server.get(), .environment = {{"VANTREL_CONTENT", content}}});
        EnterLobby(p, who);
        CreateRoom(p, room);
        return p;
    };
    Player& a = join("A", "Alice");
    Player& b = join("B", "Bob");
    Player& c = join("C", "Cid");

    // Two of three vote C out: C is back in the menu with the kick notice and no other.
    for (Player* p : {&a, &b}) {
        const auto players = [p] {
            const auto reply = p->Do("get MainModeLoad PlayersOnServer");
            return reply["instances"].empty() ? 0u
                                              : reply["instances"][0]["fields"]["PlayersOnServer"].size();
        };
        for (int tries = 0; tries < 300 && players() < 3; ++tries) p->Do("wait 0.1");
        ASSERT_EQ(players(), 3u) << p->Name() << " sees all three";
    }
    Say(a, "/votekick Cid");
    Say(b, "/votekick Cid");
    c.Do("until scene Menu");
    c.Do("until text Removed from the room");
    EXPECT_FALSE(Shows(c, "Connection lost"));
    Press(c, "OK");
    UntilGone(c, "Removed from the room");

    // Back in the room and out again by choice: no notice comes a second time.
    OpenLobby(c);
    CreateRoom(c, room);
    LeaveRoom(c);
    EXPECT_FALSE(Shows(c, "Removed from the room"));
    EXPECT_FALSE(Shows(c, "Connection lost"));

    // The server stops under A and B: each is in the menu with the lost-connection notice.
    EXPECT_EQ(server->Stop(), 0);
    for (Player* p : {&a, &b}) {
        p->Do("until scene Menu");
        p->Do("until text Connection lost");
        EXPECT_FALSE(Shows(*p, "Removed from the room")) << p->Name();
        Press(*p, "OK");
        UntilGone(*p, "Connection lost");
    }

    // It comes back on the same port; A's next visit ends by choice, without the notice again.
    server = std::make_unique<Server>("play-test-key", port);
    OpenLobby(a);
    CreateRoom(a, room);
    LeaveRoom(a);
    EXPECT_FALSE(Shows(a, "Connection lost"));

    for (Player* p : {&a, &b, &c}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

}  // namespace
}  // namespace vantrel::play
