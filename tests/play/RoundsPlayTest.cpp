#include <algorithm>
#include <string>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

bool Shows(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(text) != std::string::npos; });
}

/// The value of a described field on the first live instance of the class, or null.
nlohmann::json Field(Player& p, const std::string& type, const std::string& field) {
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& instance : reply["instances"])
        if (instance["fields"].contains(field)) return instance["fields"][field];
    return nullptr;
}

/// Lets frames run until the field holds the value; fails after a minute of real time.
void WaitField(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    for (int tries = 0; tries < 600; ++tries) {
        if (Field(p, type, field) == value) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": " << type << "." << field << " never became " << value.dump();
}

/// How many live instances of the class the player has.
std::size_t Count(Player& p, const std::string& type) {
    return p.Do("get " + type)["instances"].size();
}

void WaitCount(Player& p, const std::string& type, std::size_t n) {
    for (int tries = 0; tries < 600 && Count(p, type) != n; ++tries) p.Do("wait 0.1");
    EXPECT_EQ(Count(p, type), n) << p.Name() << ": " << type;
}

/// A first run as a new player makes it, then the lobby once the local server has answered.
void IntoLobby(Player& p, const std::string& name) {
    p.Do("until text Accept");
    p.Do("click Accept");
    p.Do("until text Play as guest");
    p.Do("click Play as guest");
    p.Do("until text Privacy policy");
    p.Do("click Accept");
    p.Do("until text Playing as a guest");
    p.Do("click Continue");
    p.Do("until scene Menu");
    p.Do("until text What should we call you?");
    p.Do("click Name");
    p.Do("type " + name);
    p.Do("click Let's play");
    p.Do("until text Play online");
    p.Do("click Play online");
    p.Do("until text Server list");
    for (int tries = 0; tries < 300 && Shows(p, "Connecting to the server"); ++tries) p.Do("wait 0.1");
}

/// Creates a free-for-all room on the town square and waits to be in it.
void CreateFreeForAll(Player& p, const std::string& room) {
    p.Do("click Create room");
    p.Do("until text Room name");
    p.Do("click Free for all");
    p.Do("until text Town square");
    p.Do("click Town square");
    // The field offers a made-up name; the player clears it and types the room's.
    for (const std::string& text : p.Texts())
        if (text.rfind("Server ", 0) == 0) {
            p.Do("click " + text);
            break;
        }
    p.Do("wait 0.2");
    for (int i = 0; i < 16; ++i) {
        p.Do("key Backspace tap");
        p.Do("wait 0.05");
    }
    p.Do("type " + room);
    p.Do("wait 0.2");
    // The first press may only finish connecting; a player presses again.
    for (int tries = 0; tries < 30 && p.Scene() == "Menu"; ++tries) {
        p.Do("click Create");
        p.Do("wait 1");
    }
    p.Do("until scene FFA_TownSquare");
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

    // One request of three is not enough; the second opens the vote on every screen at once. The
    // request is the in-game menu's vote entry.
    a.Do("call MapChanger RockTheVote");
    for (int tries = 0; tries < 300 && Field(b, "MapChanger", "PlayersVoted").size() != 1; ++tries)
        b.Do("wait 0.1");
    EXPECT_EQ(Field(b, "MapChanger", "PlayersVoted").size(), 1u);
    EXPECT_EQ(Field(c, "MapChanger", "MapChangeInProgress"), false);
    b.Do("call MapChanger RockTheVote");
    for (Player* p : {&a, &b, &c}) p->Do("until text Vote for the next map");

    // Bob votes and withdraws; Ann and Carl vote for the warehouse, which wins.
    b.Do("click House");
    WaitField(b, "MapChanger", "HasMyVote", true);
    b.Do("click House");
    WaitField(b, "MapChanger", "HasMyVote", false);
    a.Do("click Warehouse");
    c.Do("click Warehouse");
    WaitField(a, "MapChanger", "HasMyVote", true);
    WaitField(c, "MapChanger", "HasMyVote", true);
    for (Player* p : {&a, &b, &c}) p->Do("until scene FFA_Warehouse", 120);
    for (Player* p : {&a, &b, &c}) WaitCount(*p, "PlayerOnServer_Main", 3);
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);

    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(c.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
