#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The text of the label whose object's path ends with the suffix, or empty.
std::string LabelAt(Player& p, const std::string& suffix) {
    const nlohmann::json reply = p.Do("get Label Text");
    for (const auto& label : reply["instances"])
        if (label["path"].get<std::string>().ends_with(suffix))
            return label["fields"]["Text"].get<std::string>();
    return {};
}

/// How many instances of the class are shown on objects whose path holds the part.
int Shown(Player& p, const std::string& cls, const std::string& part) {
    int n = 0;
    const nlohmann::json reply = p.Do("get " + cls);
    for (const auto& one : reply["instances"])
        n += one["active"] == true && one["path"].get<std::string>().find(part) != std::string::npos;
    return n;
}

TEST_F(Play, RoundsALoneStarterPlaysAndAJoinerIsSpawnedAndTakesOver) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Rounds");
    // Alone in the room: the mode object comes up, the handshake completes and the round starts.
    WaitField(a, "MainModeLoad", "GamemodeReady", true);
    WaitField(a, "MainModeLoad", "SyncAllWeAreReady", true);
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);
    WaitCount(a, "PlayerOnServer_Main", 1);
    EXPECT_EQ(Field(a, "PlayerOnServer_Main", "teamID"), 0);
    // A body whenever dead: Ann gets one, and the respawn button replaces it.
    WaitCount(a, "PlayerGameModeController", 1);
    a.Do("until text Respawn");
    a.Do("click Respawn");
    a.Do("wait 1");
    WaitCount(a, "PlayerGameModeController", 1);

    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Rounds");  // a room of that name exists: Bob joins it
    WaitCount(b, "PlayerOnServer_Main", 2);
    WaitCount(a, "PlayerOnServer_Main", 2);
    WaitField(b, "MainModeLoad", "GamemodeReady", true);
    WaitField(b, "MainModeLoad", "SyncAllWeAreReady", true);
    WaitField(b, "Gamemode_FFA", "RoundInProgress", true);
    // Both are spawned on both screens.
    WaitCount(a, "PlayerGameModeController", 2);
    WaitCount(b, "PlayerGameModeController", 2);
    EXPECT_LE(std::abs(Field(a, "TimeUpdater", "RoundEndTime").get<double>() -
                       Field(b, "TimeUpdater", "RoundEndTime").get<double>()),
              0.5)
        << "both show the master's clock";

    // The master leaves in mid-round: Bob's loader takes the session over and opens the vote at once.
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
    WaitField(b, "MapChanger", "MapChangeInProgress", true);
    WaitCount(b, "PlayerOnServer_Main", 1);
    b.Do("until text Vote for the next map");
    // The vote's winner is loaded, the same map perhaps, and Bob, alone and master now, plays a round.
    const int loads = b.Do("stats")["sceneLoads"].get<int>();
    for (int tries = 0; tries < 600 && b.Do("stats")["sceneLoads"].get<int>() == loads; ++tries)
        b.Do("wait 0.1");
    EXPECT_GT(b.Do("stats")["sceneLoads"].get<int>(), loads);
    WaitField(b, "MainModeLoad", "SyncAllWeAreReady", true);
    WaitField(b, "Gamemode_FFA", "RoundInProgress", true);
    EXPECT_EQ(b.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

TEST_F(Play, RoundsTwoOfThreeAskForANewMapAndTheRoomMovesOn) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    Player& c = AddPlayer("C", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Votes");
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Votes");
    IntoLobby(c, "Carl");
    CreateFreeForAll(c, "Votes");
    for (Player* p : {&a, &b, &c}) WaitCount(*p, "PlayerOnServer_Main", 3);

    // One request of three is not enough; the second opens the vote on every screen at once. Ann asks
    // by the pause page's vote button, which also closes the page; Bob types the command.
    a.Do("key Escape tap");
    a.Do("until text Vote for a new map");
    a.Do("click Vote for a new map");
    WaitField(a, "MapChanger", "thisPlayerVoted", true);
    for (int tries = 0; tries < 300 && Shows(a, "Resume"); ++tries) a.Do("wait 0.1");
    EXPECT_FALSE(Shows(a, "Resume")) << "the vote button closes the pause page";
    for (int tries = 0; tries < 300 && Field(b, "MapChanger", "PlayersVoted").size() != 1; ++tries)
        b.Do("wait 0.1");
    EXPECT_EQ(Field(b, "MapChanger", "PlayersVoted").size(), 1u);
    EXPECT_EQ(Field(c, "MapChanger", "MapChangeInProgress"), false);
    SayInChat(b, "/rtv");
    for (Player* p : {&a, &b, &c}) p->Do("until text Vote for the next map");

    // Of the mode's six maps exactly five are offered, each once, on every option of the panel.
    const std::vector<std::string> sixMaps{"Town square", "Warehouse", "House",
                                           "Rooftops",    "Ruins",     "Island"};
    std::vector<std::string> names;
    for (int tries = 0; tries < 100; ++tries) {
        if (tries > 0) b.Do("wait 0.1");
        names.clear();
        const nlohmann::json labels = b.Do("get Label Text");
        for (const auto& label : labels["instances"])
            if (label["active"] == true &&
                label["path"].get<std::string>().find("/MapName") != std::string::npos)
                names.push_back(label["fields"]["Text"].get<std::string>());
        if (names.size() == 5 && std::all_of(names.begin(), names.end(), [&](const std::string& n) {
                return std::find(sixMaps.begin(), sixMaps.end(), n) != sixMaps.end();
            }))
            break;
    }
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(names.size(), 5u) << b.Report();
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end()) << "a map offered twice";
    for (const std::string& name : names)
        EXPECT_NE(std::find(sixMaps.begin(), sixMaps.end(), name), sixMaps.end()) << name;
    EXPECT_EQ(Shown(b, "VoteMapController", "/Option"), 5);

    // The vote offers at most five of the mode's maps, drawn at random, so at least three of these
    // four (none of them the room's own) are on the screen.
    const std::vector<std::pair<std::string, std::string>> maps{{"House", "FFA_House"},
                                                                {"Warehouse", "FFA_Warehouse"},
                                                                {"Rooftops", "FFA_Rooftops"},
                                                                {"Ruins", "FFA_Ruins"}};
    std::vector<std::pair<std::string, std::string>> offered;
    for (int tries = 0; tries < 100 && offered.size() < 2; ++tries) {
        if (tries > 0) b.Do("wait 0.1");
        offered.clear();
        const std::vector<std::string> texts = b.Texts();
        for (const auto& map : maps)
            if (std::find(texts.begin(), texts.end(), map.first) != texts.end()) offered.push_back(map);
    }
    ASSERT_GE(offered.size(), 2u) << b.Report();
    const std::string withdrawn = offered[0].first, winner = offered[1].first, scene = offered[1].second;

    // The option of the map that will win, by the map name it shows.
    std::string option;
    const nlohmann::json labels = b.Do("get Label Text");
    for (const auto& label : labels["instances"]) {
        const std::string path = label["path"].get<std::string>();
        const std::size_t at = path.rfind("/MapName");
        if (at != std::string::npos && label["fields"]["Text"] == winner) option = path.substr(at + 8);
    }
    ASSERT_FALSE(option.empty());
    // The clock of the vote counts down from ten.
    // (On a sanitizer's slow frames some of its seconds have gone by before this look.)
    const std::string first = LabelAt(b, "/VoteSeconds");
    if (!kSanitizedBuild) {
        EXPECT_TRUE(first == "10" || first == "9") << first;
    }

    // Bob votes, and his avatar shows beside that map on Ann's screen; he withdraws it, and it goes.
    b.Do("click " + withdrawn);
    WaitField(b, "MapChanger", "HasMyVote", true);
    for (int tries = 0; tries < 300 && Shown(a, "MapChangeAvatar", "/Voters") != 1; ++tries) a.Do("wait 0.1");
    EXPECT_EQ(Shown(a, "MapChangeAvatar", "/Voters"), 1);
    b.Do("click " + withdrawn);
    WaitField(b, "MapChanger", "HasMyVote", false);
    for (int tries = 0; tries < 300 && Shown(a, "MapChangeAvatar", "/Voters") != 0; ++tries) a.Do("wait 0.1");
    EXPECT_EQ(Shown(a, "MapChangeAvatar", "/Voters"), 0);
    // Ann and Carl vote for another map: both avatars show beside it on Bob's screen.
    a.Do("click " + winner);
    c.Do("click " + winner);
    WaitField(a, "MapChanger", "HasMyVote", true);
    WaitField(c, "MapChanger", "HasMyVote", true);
    for (int tries = 0; tries < 300 && Shown(b, "MapChangeAvatar", "/Voters" + option + "/") != 2; ++tries)
        b.Do("wait 0.1");
    EXPECT_EQ(Shown(b, "MapChangeAvatar", "/Voters" + option + "/"), 2);
    // The clock runs down to nought, and the winner's mark blinks: on, off and on again.
    std::vector<std::string> counted;
    int changes = 0;
    bool last = false;
    for (int tries = 0; tries < 600 && changes < 3 && b.Scene() == "FFA_TownSquare"; ++tries) {
        const std::string now = LabelAt(b, "/VoteSeconds");
        if (now.empty() || now.find_first_not_of("0123456789") != std::string::npos)
            break;  // the vote closed
        if (counted.empty() || counted.back() != now) counted.push_back(now);
        const bool on = Shown(b, "Panel", "/Won" + option) > 0;
        changes += on != last;
        last = on;
        b.Do("wait 0.05");
    }
    // With a sanitizer's slow frames the few samples taken before the map loads miss the blinking.
    if (!kSanitizedBuild) {
        EXPECT_GE(changes, 3) << "the winner blinks";
    }
    ASSERT_FALSE(counted.empty());
    if (!kSanitizedBuild) {
        EXPECT_EQ(counted.back(), "0");
    }
    for (std::size_t i = 1; i < counted.size(); ++i)
        EXPECT_LT(std::stoi(counted[i]), std::stoi(counted[i - 1])) << "the clock only counts down";
    for (Player* p : {&a, &b, &c}) p->Do("until scene " + scene, 120);
    for (Player* p : {&a, &b, &c}) WaitCount(*p, "PlayerOnServer_Main", 3);
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);

    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(c.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

TEST_F(Play, RoundsTheFreeForAllRulesShowOnTheRoomPageAndTakeTheirValues) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    IntoLobby(a, "Ann");
    a.Do("click Create room");
    a.Do("until text Room name");
    EXPECT_FALSE(Shows(a, "Players can hurt each other"));
    a.Do("click Sandbox");
    a.Do("until text Friendly fire");
    EXPECT_FALSE(Shows(a, "Players can hurt each other"));
    // The sandbox's prop limit is a slider, pulled here past its right end: the limit is its largest,
    // and the label says so.
    EXPECT_TRUE(Shows(a, "Props per player"));
    a.Do("wait 0.2");
    const nlohmann::json at = a.Do("click PropLimit");
    const int x = at["x"].get<int>(), y = at["y"].get<int>();
    a.Do("wait 0.2");
    a.Do("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x + 400) + " " +
         std::to_string(y));
    const auto limitShown = [&a] {
        const std::vector<std::string> texts = a.Texts();
        return std::find(texts.begin(), texts.end(), "200") != texts.end();
    };
    for (int tries = 0; tries < 50 && !limitShown(); ++tries) a.Do("wait 0.1");
    EXPECT_TRUE(limitShown());
    // Free for all shows its own rule in place of the sandbox's: no props there.
    a.Do("click Free for all");
    a.Do("until text Players can hurt each other");
    EXPECT_FALSE(Shows(a, "Props per player"));
    EXPECT_FALSE(Shows(a, "Friendly fire"));
    a.Do("wait 0.2");
    a.Do("click Players can hurt each other");
    a.Do("wait 0.2");
    bool hurts = true;
    const nlohmann::json toggles = a.Do("get Toggle IsOn")["instances"];
    for (const auto& toggle : toggles)
        if (toggle["path"].get<std::string>().ends_with("/FFA/PVP")) hurts = toggle["fields"]["IsOn"];
    EXPECT_FALSE(hurts) << "a press on the rule's words turns it off";
    // The room is made with them.
    a.Do("click Town square");
    for (int tries = 0; tries < 30 && a.Scene() == "Menu"; ++tries) {
        a.Do("click Create");
        a.Do("wait 1");
    }
    a.Do("until scene FFA_TownSquare");
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
