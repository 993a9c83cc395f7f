#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game's content, starting at the policy gate.
std::string GameContent() {
    const char* real = std::getenv("VANTREL_CONTENT");
    const std::filesystem::path folder = FreshFolder("hud-content");
    std::filesystem::copy(
        real, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "app/App.yaml") << "asset: AppSettings\nFirstScene: Policy\nTargetFrameRate: 60\n";
    return folder.string();
}

bool Shows(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

void UntilGone(Player& p, const std::string& text) {
    for (int tries = 0; tries < 300 && Shows(p, text); ++tries) p.Do("wait 0.1");
    EXPECT_FALSE(Shows(p, text)) << p.Name() << " still shows '" << text << "'";
}

/// Lets frames run until the active scene's name starts with the prefix; fails after a minute.
void UntilSceneStarts(Player& p, const std::string& prefix) {
    for (int tries = 0; tries < 600; ++tries) {
        if (p.Scene().rfind(prefix, 0) == 0) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << " never reached a scene " << prefix << "*; " << p.Report();
}

/// Focuses a text line with a press, lets the release land, then types into it.
void TypeInto(Player& p, const std::string& field, const std::string& text) {
    p.Do("click " + field);
    p.Do("wait 0.2");
    p.Do("type " + text);
    p.Do("wait 0.1");
}

void FirstRun(Player& p, const std::string& name) {
    p.Do("until text Accept");
    p.Do("click Accept");
    p.Do("until text Play as guest");
    p.Do("wait 0.3");
    p.Do("click Play as guest");
    p.Do("until text Privacy policy");
    p.Do("wait 0.3");
    p.Do("click Accept");
    p.Do("until text Playing as a guest");
    p.Do("wait 0.3");
    p.Do("click Continue");
    p.Do("until scene Menu");
    p.Do("until text What should we call you?");
    TypeInto(p, "Name", name);
    p.Do("click Let's play");
    p.Do("until text Play online");
    TakeDailyGift(p);
    p.Do("click Play online");
    p.Do("until text Server list");
    UntilGone(p, "Connecting to the server…");
}

/// Opens the chat with Return, types the line and sends it with Return, as a player does.
void Say(Player& p, const std::string& line) {
    p.Do("key Return tap");
    p.Do("wait 0.2");
    p.Do("type " + line);
    p.Do("wait 0.1");
    p.Do("key Return tap");
    p.Do("wait 0.2");
}

/// The shown texts of the chat's rows, top to bottom as the rows are made.
std::vector<std::string> ChatRows(Player& p) {
    std::vector<std::string> rows;
    const nlohmann::json reply = p.Do("get Label Text");
    for (const auto& label : reply["instances"]) {
        const std::string path = label["path"].get<std::string>();
        if (label["active"] == true && path.find("/Rows/") != std::string::npos && path.ends_with("/Text"))
            rows.push_back(label["fields"]["Text"].get<std::string>());
    }
    return rows;
}

/// How many shown chat rows carry a sender's avatar.
int ChatAvatars(Player& p) {
    int n = 0;
    const nlohmann::json reply = p.Do("get Panel");
    for (const auto& panel : reply["instances"]) {
        const std::string path = panel["path"].get<std::string>();
        n += panel["active"] == true && panel["enabled"] == true &&
             path.find("/Rows/") != std::string::npos && path.ends_with("/Avatar");
    }
    return n;
}

/// The names on the talker rows the player sees.
std::vector<std::string> Talkers(Player& p) {
    std::vector<std::string> names;
    const nlohmann::json reply = p.Do("get Label Text");
    for (const auto& label : reply["instances"]) {
        const std::string path = label["path"].get<std::string>();
        if (label["active"] == true && path.find("/Talkers/") != std::string::npos && path.ends_with("/Name"))
            names.push_back(label["fields"]["Text"].get<std::string>());
    }
    return names;
}

TEST_F(Play, HudChatPausePageAndScoreboardInARoom) {
    Server server;
    const std::string content = GameContent();
    const Player::Setup setup{.server = &server, .environment = {{"VANTREL_CONTENT", content}}};

    Player& a = AddPlayer("A", setup);
    FirstRun(a, "Alice");
    a.Do("click Create room");
    a.Do("until text Room name");
    a.Do("click Free for all");
    a.Do("wait 0.3");
    TypeInto(a, "RoomName", "Chat room");
    a.Do("click Create");
    UntilSceneStarts(a, "FFA_");

    // Return opens the chat with the line ready and a second Return sends it: "/help" lists the
    // commands that the chat and the session registered.
    Say(a, "/help");
    a.Do("until text /help lists the chat commands");
    a.Do("until text /rtv /rtv: ask for a new map");

    // Escape opens and closes the pause page; Tab holds the scoreboard with the room's name and count.
    a.Do("key Escape tap");
    a.Do("until text Resume");
    EXPECT_TRUE(Shows(a, "Leave the game"));
    EXPECT_FALSE(Shows(a, "Server commands")) << "only a sandbox has server commands";
    a.Do("key Escape tap");
    UntilGone(a, "Resume");
    a.Do("key Tab down");
    a.Do("until text Chat room");
    a.Do("until text 1/16");
    EXPECT_TRUE(Shows(a, "Free for all"));
    a.Do("key Tab up");
    UntilGone(a, "1/16");

    // The pause page's scoreboard button opens it too, and its close button ends it.
    a.Do("key Escape tap");
    a.Do("until text Scoreboard");
    a.Do("click Scoreboard");
    a.Do("until text 1/16");
    a.Do("click Close");
    UntilGone(a, "1/16");

    // Leaving by the pause page shows no connection notice in the menu.
    a.Do("key Escape tap");
    a.Do("until text Leave the game");
    a.Do("click Leave the game");
    a.Do("until scene Menu");
    a.Do("until text Play online");
    EXPECT_FALSE(Shows(a, "Connection lost"));

    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

/// The share of the test tone in what `listener` heard lately from its first speaker, or -1 when nothing
/// came. The listener measures at its own test-tone frequency.
double HeardTone(Player& listener) {
    const nlohmann::json reply = listener.Do("get VoiceComms Heard");
    for (const auto& instance : reply["instances"])
        for (const auto& line : instance["fields"]["Heard"]) {
            const std::string text = line.get<std::string>();
            const auto first = text.find(':'), last = text.rfind(':');
            if (first == std::string::npos || first == last) continue;
            if (std::stoul(text.substr(first + 1, last - first - 1)) > 0)
                return std::stod(text.substr(last + 1));
        }
    return -1;
}

TEST_F(Play, HudTwoPlayersChatAndTalkInARoom) {
    Server server;
    const std::string content = GameContent();
    const Player::Setup setup{.server = &server, .environment = {{"VANTREL_CONTENT", content}}};

    Player& a = AddPlayer("A", setup);
    FirstRun(a, "Alice");
    a.Do("click Create room");
    a.Do("until text Room name");
    a.Do("click Free for all");
    a.Do("wait 0.3");
    TypeInto(a, "RoomName", "Talk room");
    a.Do("click Create");
    UntilSceneStarts(a, "FFA_");

    // B joins from the list: A's chat names B with the joined line.
    Player& b = AddPlayer("B", setup);
    FirstRun(b, "Bob");
    b.Do("until text Server list");
    b.Do("click Server list");
    b.Do("until text Talk room");
    b.Do("wait 0.3");
    b.Do("click Talk room");
    UntilSceneStarts(b, "FFA_");
    a.Do("until text joined the game");
    a.Do("until text Bob");

    // B's line reaches both, with B's name, once B's chat offers itself.
    b.Do("until text Press Enter to chat");
    for (int tries = 0; tries < 600 && b.Do("get PlayerGameModeController")["instances"].size() < 2; ++tries)
        b.Do("wait 0.1");
    b.Do("wait 1");
    Say(b, "Hello Alice");
    a.Do("until text Bob: Hello Alice");
    b.Do("until text Bob: Hello Alice");
    EXPECT_EQ(ChatAvatars(a), 1) << "the player's row has the avatar, the joined line none";

    // A long line takes a name row with the avatar and rows of 40 characters.
    const std::string longLine =
        "The warehouse has two floors and the stairs are at the north wall, come up and find me there";
    Say(b, longLine);
    a.Do("until text Bob:");
    std::vector<std::string> rows;
    for (int tries = 0; tries < 50; ++tries) {
        rows = ChatRows(a);
        if (!rows.empty() && rows.back() == longLine.substr(80)) break;
        a.Do("wait 0.1");
    }
    ASSERT_GE(rows.size(), 4u);
    const std::vector<std::string> expected{"Bob:", longLine.substr(0, 40), longLine.substr(40, 40),
                                            longLine.substr(80)};
    EXPECT_EQ(std::vector<std::string>(rows.end() - 4, rows.end()), expected);
    EXPECT_EQ(ChatAvatars(a), 2) << "only the name row of the long line has an avatar";

    // With the chat closed the rows go after their 10 s; opening the chat shows them again.
    UntilGone(a, "Bob: Hello Alice");
    for (int tries = 0; tries < 100 && !ChatRows(a).empty(); ++tries) a.Do("wait 0.1");
    EXPECT_TRUE(ChatRows(a).empty()) << "every row goes after its 10 s";
    a.Do("key Return tap");
    a.Do("until text Bob: Hello Alice");
    EXPECT_EQ(ChatRows(a).size(), rows.size());
    a.Do("key Return tap");
    UntilGone(a, "Bob: Hello Alice");

    // A holds the global talk key (T) with a tone in place of the microphone: B hears the tone from A.
    a.Do("set VoiceComms TestToneHz 440");
    b.Do("set VoiceComms TestToneHz 440");
    for (int tries = 0; tries < 600 && !Shows(a, "\uF36C"); ++tries) a.Do("wait 0.1");
    a.Do("key T down");
    double share = -1;
    for (int tries = 0; tries < 600 && share < 0.5; ++tries) {
        b.Do("wait 0.1");
        share = HeardTone(b);
    }
    for (int tries = 0; tries < 50 && Talkers(b) != std::vector<std::string>{"Alice"}; ++tries)
        b.Do("wait 0.1");
    EXPECT_EQ(Talkers(b), std::vector<std::string>{"Alice"}) << "B sees A's talker row";
    EXPECT_EQ(Talkers(a), std::vector<std::string>{"Alice"}) << "A sees the own row";
    a.Do("key T up");
    for (int tries = 0; tries < 40 && !Talkers(b).empty(); ++tries) b.Do("wait 0.1");
    EXPECT_TRUE(Talkers(b).empty()) << "the row goes when the talk ends";
    EXPECT_GT(share, 0.5) << "B hears A's tone; " << b.Do("get VoiceComms Heard").dump() << b.Report();

    for (Player* p : {&a, &b}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

}  // namespace
}  // namespace vantrel::play
