// Friends, the queue, the list's search, and deleting the save.
#include <algorithm>
#include <regex>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game's content with a stand-in in place of the sandbox map: its session, its name and a way out.
std::string SandboxContent() {
    const std::string folder = CopyOfContent("friends-content");
    // The menu's flow is what this looks at; the map has its own play-throughs.
    WriteMapStandIn(folder, "Sandbox_Flats", false);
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

/// Lets frames run until the condition holds; fails after half a minute.
template <class Condition>
void UntilTrue(Player& p, Condition condition, const std::string& what) {
    for (int tries = 0; tries < 300 && !condition(); ++tries) p.Do("wait 0.1");
    EXPECT_TRUE(condition()) << p.Name() << ": " << what;
}

/// The player's own friend code, as the friends panel's dialog shows it.
std::string FriendCode(Player& p) {
    Press(p, "Friends");
    Press(p, "My friend code");
    p.Do("until text Your friend code");
    static const std::regex code("[0-9]+-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    const nlohmann::json fields = p.Do("get InputField Text");
    for (const auto& instance : fields["instances"]) {
        const std::string text = instance["fields"]["Text"];
        if (std::regex_match(text, code)) return text;
    }
    ADD_FAILURE() << p.Name() << " shows no friend code: " << fields.dump();
    return {};
}

TEST_F(Play, LobbyFriendsJoinEachOtherAndAFullRoomQueues) {
    Server server;
    const std::string content = SandboxContent();
    const Player::Setup setup{.server = &server, .environment = {{"VANTREL_CONTENT", content}}};

    // B shows its code and opens a room for two.
    Player& b = AddPlayer("B", setup);
    GuestFirstRun(b, "Bob");
    const std::string code = FriendCode(b);
    Press(b, "Done");
    b.Do("wait 0.3");
    b.Do("click Close");
    b.Do("wait 0.3");
    Press(b, "Play online");
    b.Do("until text Server list");
    CreateRoom(b, {.mode = "Sandbox", .name = "Bobs duel", .limit = 2, .scene = "Sandbox_Flats"});

    // A refuses a mistyped code, adds B's, sees B online in a room and joins by the row's button.
    Player& a = AddPlayer("A", setup);
    EnterLobby(a, "Alice");
    Press(a, "Back");
    Press(a, "Friends");
    Press(a, "Add a friend");
    TypeInto(a, "Token", code.substr(0, code.size() - 1) + "x");
    Press(a, "Add");
    a.Do("until text That code is not valid");
    TypeInto(a, "Token", code);
    Press(a, "Add");
    a.Do("until text Join");
    EXPECT_TRUE(Shows(a, "Online")) << "the friend is connected";
    EXPECT_FALSE(Shows(a, "Offline"));
    Press(a, "Join");
    a.Do("until scene Sandbox_Flats");

    // C finds the full room in the list, filtered by its name, queues, and gets in once A leaves.
    Player& c = AddPlayer("C", setup);
    EnterLobby(c, "Cid");
    Press(c, "Server list");
    c.Do("until text Bobs duel");
    EXPECT_TRUE(Shows(c, "2/2"));
    // The typed search applies at the list's next rebuild, which Refresh asks for.
    TypeInto(c, "Search", "nobody here");
    Press(c, "Refresh");
    c.Do("until text No rooms found");
    TypeInto(c, "Search", "duel");
    Press(c, "Refresh");
    c.Do("until text Bobs duel");
    Press(c, "Bobs duel");
    c.Do("until text The room is full");
    Press(c, "Queue");
    c.Do("until text You are in the queue…");
    LeaveMapStandIn(a);
    c.Do("until scene Sandbox_Flats");

    // A, back in the menu, removes B; the row goes.
    a.Do("until text Play online");
    EXPECT_FALSE(Shows(a, "Connection lost")) << "a leave of one's own is no lost connection";
    Press(a, "Friends");
    a.Do("until text Online");
    Press(a, "\uF1C0");
    UntilTrue(
        a, [&] { return !Shows(a, "Player") && !Shows(a, "Join"); }, "the removed friend's row went");

    // Deleting the save asks first and starts again at the name page.
    a.Do("click Close");
    Press(a, "Delete save");
    a.Do("until text Delete your save?");
    Press(a, "Delete");
    a.Do("until text What should we call you?");

    for (Player* p : {&a, &b, &c}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

}  // namespace
}  // namespace vantrel::play
