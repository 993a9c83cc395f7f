#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The visible text that holds `part`, or empty.
std::string TextWith(Player& p, const std::string& part) {
    for (const std::string& text : p.Texts())
        if (text.find(part) != std::string::npos) return text;
    return {};
}

/// Samples of voice this player has heard so far, from everybody together.
long HeardSamples(Player& p) {
    long total = 0;
    // The reply is kept: a loop over a part of a temporary reply would read it after it is gone.
    const nlohmann::json reply = p.Do("get VoiceComms Heard");
    for (const auto& instance : reply["instances"])
        for (const auto& line : instance["fields"]["Heard"]) {
            const std::string text = line.get<std::string>();
            const auto first = text.find(':'), last = text.rfind(':');
            if (first != std::string::npos && first != last)
                total += std::stol(text.substr(first + 1, last - first - 1));
        }
    return total;
}

/// The best share of the test tone in what this player heard lately from any one speaker, or -1.
double BestToneShare(Player& p) {
    double best = -1;
    const nlohmann::json reply = p.Do("get VoiceComms Heard");
    for (const auto& instance : reply["instances"])
        for (const auto& line : instance["fields"]["Heard"]) {
            const std::string text = line.get<std::string>();
            const auto last = text.rfind(':');
            if (last != std::string::npos) best = std::max(best, std::stod(text.substr(last + 1)));
        }
    return best;
}

/// Three players in a room of the mode on the map, each with a body.
std::vector<Player*> ThreeInARoom(std::vector<Player*> all, const RoomOptions& room,
                                  const std::string& mode) {
    const std::vector<std::string> names{"Ann", "Bob", "Cy"};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EnterLobby(*all[i], names[i]);
        CreateRoom(*all[i], room);
    }
    for (Player* p : all) {
        WaitField(*p, mode, "RoundInProgress", true);
        WaitCount(*p, "PlayerGameModeController", 3);
    }
    return all;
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

bool Holds(const std::vector<std::string>& list, const std::string& one) {
    return std::find(list.begin(), list.end(), one) != list.end();
}

/// How many shown rows under the path part have a background of that colour (red, green, blue).
int RowsColoured(Player& p, const std::string& part, const std::string& rowPrefix, float r, float g,
                 float b) {
    int n = 0;
    const nlohmann::json reply = p.Do("get Panel Color");
    for (const auto& panel : reply["instances"]) {
        const std::string path = panel["path"].get<std::string>();
        if (panel["active"] != true || path.find(part) == std::string::npos) continue;
        if (path.substr(path.rfind('/') + 1).rfind(rowPrefix, 0) != 0) continue;
        const nlohmann::json& c = panel["fields"]["Color"];
        n += std::abs(c[0].get<float>() - r) < 0.02f && std::abs(c[1].get<float>() - g) < 0.02f &&
             std::abs(c[2].get<float>() - b) < 0.02f;
    }
    return n;
}

TEST_F(Play, HudTheRoleIsAnnouncedForFiveSecondsWhenThePreparationEnds) {
    Server server;
    const std::vector<Player*> all = ThreeInARoom(
        {&AddPlayer("A", {.server = &server}), &AddPlayer("B", {.server = &server}),
         &AddPlayer("C", {.server = &server})},
        {.mode = "Mafia", .map = "Harbor", .name = "Docks", .scene = "Mafia_Harbor"}, "Gamemode_Mafia");

    // When the preparation ends each player is told the own role, in words; one of the three is the
    // mafioso. The announcement goes after its 5 s.
    WaitField(*all[0], "Gamemode_Mafia", "RoundPrepareEnded", true);
    int mafia = 0;
    for (Player* p : all) {
        p->Do("until text Your role:");
        const std::string told = TextWith(*p, "Your role:");
        EXPECT_TRUE(told.find("Mafia") != std::string::npos || told.find("Innocent") != std::string::npos)
            << p->Name() << ": " << told;
        if (told.find("Mafia") != std::string::npos) ++mafia;
    }
    EXPECT_EQ(mafia, 1);
    for (Player* p : all) {
        for (int tries = 0; tries < 300 && !TextWith(*p, "Your role:").empty(); ++tries) p->Do("wait 0.1");
        EXPECT_TRUE(TextWith(*p, "Your role:").empty()) << p->Name() << ": the announcement stays";
    }
    for (Player* p : all) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

TEST_F(Play, HudAPlayerMutedOnTheScoreboardIsNotHeard) {
    Server server;
    const std::vector<Player*> all = ThreeInARoom(
        {&AddPlayer("A", {.server = &server}), &AddPlayer("B", {.server = &server}),
         &AddPlayer("C", {.server = &server})},
        {.mode = "Free for all", .map = "Town square", .name = "Talk square", .scene = "FFA_TownSquare"},
        "Gamemode_Main");
    Player& a = *all[0];

    // A mutes a player on the scoreboard, opened from the pause page.
    for (Player* p : all) p->Do("set VoiceComms TestToneHz 440");
    a.Do("key Escape tap");
    PressWhenShown(a, "Scoreboard");
    a.Do("until text 3/16");
    a.Do("wait 0.3");
    a.Do("click Mute");
    a.Do("wait 0.2");
    a.Do("click Close");
    a.Do("wait 0.3");
    a.Do("key Escape tap");
    for (int tries = 0; tries < 100 && ShowsText(a, "Resume"); ++tries) a.Do("wait 0.1");

    // B and C each talk in turn on the global channel: the other hears each of them, and A hears only
    // B. The rows tie at no score and keep the order of joining, so the mute A pressed is Cy's.
    std::vector<bool> heardByA(3, false);
    for (std::size_t talker : {1u, 2u}) {
        Player& speaker = *all[talker];
        Player& other = *all[3 - talker];
        const long before = HeardSamples(a);
        const long otherBefore = HeardSamples(other);
        for (int tries = 0; tries < 600 && !ShowsText(speaker, "\uF36C"); ++tries) speaker.Do("wait 0.1");
        speaker.Do("key T down");
        for (int tries = 0;
             tries < 600 && (HeardSamples(other) - otherBefore < 16000 || BestToneShare(other) < 0.5);
             ++tries)
            other.Do("wait 0.1");
        EXPECT_GE(HeardSamples(other) - otherBefore, 16000)
            << other.Name() << " hears " << speaker.Name() << "; " << speaker.Do("get VoiceController").dump()
            << speaker.Do("get VoiceBroadcastTrigger").dump();
        // What reached the other has had time to reach A too.
        a.Do("wait 0.5");
        heardByA[talker] = HeardSamples(a) - before > 0;
        speaker.Do("key T up");
        speaker.Do("wait 0.5");
    }
    EXPECT_TRUE(heardByA[1]) << "A hears B";
    EXPECT_FALSE(heardByA[2]) << "A has muted C";

    for (Player* p : all) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

/// Samples heard so far from the speaker with that voice name (the player id), or 0.
long HeardFrom(Player& p, const std::string& speaker) {
    const nlohmann::json reply = p.Do("get VoiceComms Heard");
    for (const auto& instance : reply["instances"])
        for (const auto& line : instance["fields"]["Heard"]) {
            const std::string text = line.get<std::string>();
            const auto first = text.find(':'), last = text.rfind(':');
            if (first != std::string::npos && first != last && text.substr(0, first) == speaker)
                return std::stol(text.substr(first + 1, last - first - 1));
        }
    return 0;
}

TEST_F(Play, HudTeamTalkChatAndColoursKeepToTheTeam) {
    Server server;
    const std::vector<Player*> all = ThreeInARoom(
        {&AddPlayer("A", {.server = &server}), &AddPlayer("B", {.server = &server}),
         &AddPlayer("C", {.server = &server})},
        {.mode = "Mafia", .map = "Harbor", .name = "Whispers", .scene = "Mafia_Harbor"}, "Gamemode_Mafia");
    for (Player* p : all) p->Do("set VoiceComms TestToneHz 440");

    // Once the roles are told, one innocent talks to the own team: the other innocent hears the tone,
    // the mafioso hears nothing of it.
    WaitField(*all[0], "Gamemode_Mafia", "RoundPrepareEnded", true);
    std::vector<Player*> innocents;
    Player* mafioso = nullptr;
    for (Player* p : all) {
        p->Do("until text Your role:");
        if (TextWith(*p, "Your role:").find("Mafia") != std::string::npos)
            mafioso = p;
        else
            innocents.push_back(p);
    }
    ASSERT_TRUE(mafioso && innocents.size() == 2);
    Player& speaker = *innocents[0];
    Player& mate = *innocents[1];
    const std::string voiceName =
        speaker.Do("get VoiceComms LocalPlayerName")["instances"][0]["fields"]["LocalPlayerName"];
    for (int tries = 0; tries < 600 && !ShowsText(speaker, "\uF00E"); ++tries) speaker.Do("wait 0.1");
    speaker.Do("key G down");
    for (int tries = 0; tries < 600 && (HeardFrom(mate, voiceName) < 16000 || BestToneShare(mate) < 0.5);
         ++tries)
        mate.Do("wait 0.1");
    EXPECT_GE(HeardFrom(mate, voiceName), 16000) << mate.Name() << " hears the team mate";
    EXPECT_GT(BestToneShare(mate), 0.5);
    // The relay reaches the mafioso no later than the mate, so by now it would have heard.
    mafioso->Do("wait 0.5");
    EXPECT_EQ(HeardFrom(*mafioso, voiceName), 0) << mafioso->Name() << " hears the other side's team talk";
    // The team mate sees who talks, on a talker row; the other side sees no row.
    const std::vector<std::string> names{"Ann", "Bob", "Cy"};
    const std::string speakerName = names[std::find(all.begin(), all.end(), &speaker) - all.begin()];
    for (int tries = 0; tries < 100 && !Holds(Talkers(mate), speakerName); ++tries) mate.Do("wait 0.1");
    EXPECT_TRUE(Holds(Talkers(mate), speakerName)) << mate.Name() << " sees the talker's row";
    EXPECT_TRUE(Talkers(*mafioso).empty()) << mafioso->Name() << " sees the other side's talker";
    speaker.Do("key G up");
    // The row goes when the talk ends.
    for (int tries = 0; tries < 40 && Holds(Talkers(mate), speakerName); ++tries) mate.Do("wait 0.1");
    EXPECT_FALSE(Holds(Talkers(mate), speakerName)) << "the talker's row stays after the talk";

    // A line that starts with "." goes to the team: the mate sees it with the name, on a row in the
    // innocents' colour; the mafioso never sees it.
    SayInChat(speaker, ".hi team");
    const std::string line = speakerName + ": hi team";
    mate.Do("until text " + line);
    EXPECT_GE(RowsColoured(mate, "/Rows/", "ChatRow", 0.3f, 0.8f, 0.4f), 1) << "the team line in its colour";
    mafioso->Do("wait 0.5");
    EXPECT_FALSE(ShowsText(*mafioso, "hi team")) << mafioso->Name() << " reads the other side's team line";

    // After the preparation the scoreboard colours a row by its role only for who may know it: the
    // mafioso sees the own row red, the innocents nobody's colour (theirs is not shown, and the mafia's
    // only to the mafia).
    for (Player* p : {&mate, mafioso}) {
        p->Do("key Tab down");
        p->Do("until text 3/16");
        p->Do("wait 1.2");
    }
    const float plain[] = {0x21 / 255.0f, 0x26 / 255.0f, 0x33 / 255.0f};
    EXPECT_EQ(RowsColoured(*mafioso, "/ScoreRows/", "ScoreRow", 0.9f, 0.25f, 0.25f), 1);
    EXPECT_EQ(RowsColoured(*mafioso, "/ScoreRows/", "ScoreRow", plain[0], plain[1], plain[2]), 2);
    EXPECT_EQ(RowsColoured(mate, "/ScoreRows/", "ScoreRow", plain[0], plain[1], plain[2]), 3);
    for (Player* p : {&mate, mafioso}) p->Do("key Tab up");

    for (Player* p : all) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

/// Whether some instance of the class has the field at that value.
bool AnyField(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& one : reply["instances"])
        if (one["fields"][field] == value) return true;
    return false;
}

TEST_F(Play, HudTheBoughtSilenceStopsChatAndTalkForThirtySeconds) {
    Server server;
    const std::vector<Player*> all = ThreeInARoom(
        {&AddPlayer("A", {.server = &server, .speed = 2}), &AddPlayer("B", {.server = &server, .speed = 2}),
         &AddPlayer("C", {.server = &server, .speed = 2})},
        {.mode = "Mafia", .map = "Harbor", .name = "Hush", .scene = "Mafia_Harbor"}, "Gamemode_Mafia");
    WaitField(*all[0], "Gamemode_Mafia", "RoundPrepareEnded", true);
    Player* mafioso = nullptr;
    std::vector<Player*> innocents;
    for (Player* p : all) {
        p->Do("until text Your role:");
        if (TextWith(*p, "Your role:").find("Mafia") != std::string::npos)
            mafioso = p;
        else
            innocents.push_back(p);
    }
    ASSERT_TRUE(mafioso && innocents.size() == 2);
    Player& m = *mafioso;
    Player& talker = *innocents[0];
    Player& other = *innocents[1];
    // A fourth waits in the lobby and comes in while the room is silent.
    Player& late = AddPlayer("D", {.server = &server, .speed = 2});
    EnterLobby(late, "Dee");

    // The mafioso opens the role shop, picks the silence (the fourth offer) and buys it.
    m.Do("key B tap");
    m.Do("until text Buy");
    m.Do("wait 0.3");
    // The tiles have pictures only, so the offer is chosen by its place in the list.
    m.Do("call InGameShopBase Select 3");
    m.Do("until text Mutes the room's chat for 30 s");
    m.Do("click Buy");
    for (int tries = 0; tries < 100 && !AnyField(m, "InGameShopBase", "CreditsReal", 0); ++tries)
        m.Do("wait 0.1");
    EXPECT_TRUE(AnyField(m, "InGameShopBase", "CreditsReal", 0)) << "the silence costs both credits";
    m.Do("click Close");
    for (Player* p : all) {
        WaitField(*p, "ChatControl", "MuteActive", true);
        p->Do("until text Chat and voice are muted");
    }
    const double mutedAt = m.Do("wait 0")["time"].get<double>();

    // The late joiner finds the room silent: the indicator shows and the line goes nowhere.
    CreateRoom(late, {.mode = "Mafia", .map = "Harbor", .name = "Hush", .scene = "Mafia_Harbor"});
    WaitField(late, "ChatControl", "MuteActive", true);
    late.Do("until text Chat and voice are muted");
    EXPECT_LT(m.Do("wait 0")["time"].get<double>() - mutedAt, 27) << "the late joiner came in during it";

    // A line typed now goes nowhere, and the talk keys do nothing.
    SayInChat(talker, "can anyone hear me");
    talker.Do("key T down");
    talker.Do("wait 1");
    for (Player* p : all) {
        EXPECT_FALSE(ShowsText(*p, "can anyone hear me")) << p->Name();
        EXPECT_TRUE(Talkers(*p).empty()) << p->Name() << " sees a talker while the room is silent";
    }
    talker.Do("key T up");

    // Thirty seconds on the silence lifts on every screen, and the chat works again.
    for (Player* p : all) {
        for (int tries = 0; tries < 400 && Field(*p, "ChatControl", "MuteActive") == true; ++tries)
            p->Do("wait 0.1");
        EXPECT_EQ(Field(*p, "ChatControl", "MuteActive"), false) << p->Name();
    }
    const double lasted = m.Do("wait 0")["time"].get<double>() - mutedAt;
    EXPECT_GE(lasted, 27);
    // A sanitizer's slow frames stretch the polling, not the silence.
    if (!kSanitizedBuild) {
        EXPECT_LE(lasted, 34);
    }
    for (Player* p : all) EXPECT_FALSE(ShowsText(*p, "Chat and voice are muted")) << p->Name();
    for (int tries = 0; tries < 100 && Field(late, "ChatControl", "MuteActive") == true; ++tries)
        late.Do("wait 0.1");
    EXPECT_FALSE(ShowsText(late, "Chat and voice are muted")) << "lifted for the late joiner too";
    SayInChat(talker, "now you hear me");
    other.Do("until text now you hear me");
    m.Do("until text now you hear me");
    late.Do("until text now you hear me");

    for (Player* p : all) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

}  // namespace
}  // namespace vantrel::play
