#include <algorithm>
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

TEST_F(Play, HudTeamTalkIsHeardByTheTeamAndNotByTheOtherSide) {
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
    speaker.Do("key G up");

    for (Player* p : all) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

}  // namespace
}  // namespace vantrel::play
