// The network engine under the real game: a level change, the master leaving, and the server going
// away while a player loads a map.
#include <algorithm>
#include <chrono>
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

nlohmann::json Field(Player& p, const std::string& type, const std::string& field) {
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& instance : reply["instances"])
        if (instance["fields"].contains(field)) return instance["fields"][field];
    return nullptr;
}

void WaitField(Player& p, const std::string& type, const std::string& field, const nlohmann::json& value) {
    for (int tries = 0; tries < 600; ++tries) {
        if (Field(p, type, field) == value) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": " << type << "." << field << " never became " << value.dump();
}

std::size_t Count(Player& p, const std::string& type) {
    return p.Do("get " + type)["instances"].size();
}

void WaitCount(Player& p, const std::string& type, std::size_t n) {
    for (int tries = 0; tries < 600 && Count(p, type) != n; ++tries) p.Do("wait 0.1");
    EXPECT_EQ(Count(p, type), n) << p.Name() << ": " << type;
}

/// A new player's first run, up to the server list.
void IntoLobby(Player& p, const std::string& name) {
    GuestFirstRun(p, name, true);
}

/// Opens the room dialog and creates, or joins by name, a free-for-all room on the town square; returns
/// once the menu is left.
void CreateOrJoin(Player& p, const std::string& room) {
    p.Do("click Create room");
    p.Do("until text Room name");
    p.Do("click Free for all");
    p.Do("until text Town square");
    p.Do("click Town square");
    // The shared step checks that the name arrived: a lost one would give this player a room of his
    // own instead of the named one.
    TypeIntoField(p, "RoomName", room);
    // The first press may only finish connecting; a player presses again. Returns as soon as the
    // menu is left, so that the caller sees the load that follows.
    for (int tries = 0; tries < 30 && p.Scene() == "Menu"; ++tries) {
        p.Do("click Create");
        for (int step = 0; step < 20 && p.Scene() == "Menu"; ++step) p.Do("wait 0.05");
    }
}

/// Adds the player's new log lines to `read` until it holds `text`, for up to `seconds` of real time;
/// whether it came. Reading the log changes nothing in the game.
bool WaitLogLine(Player& p, std::string& read, const std::string& text, double seconds) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (read.find(text) == std::string::npos && std::chrono::steady_clock::now() < limit) {
        const nlohmann::json reply = p.Do("log");
        for (const auto& line : reply["lines"]) read += line.get<std::string>() + "\n";
    }
    return read.find(text) != std::string::npos;
}

int Loads(Player& p) {
    return p.Do("stats")["sceneLoads"].get<int>();
}

void NoExceptions(std::initializer_list<Player*> players) {
    for (Player* p : players) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

TEST_F(Play, NetworkALevelChangeClearsTheOldBufferAndTheRoomOutlivesItsMaster) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateOrJoin(a, "Levels");
    a.Do("until scene FFA_TownSquare");
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);
    IntoLobby(b, "Bob");
    CreateOrJoin(b, "Levels");
    b.Do("until scene FFA_TownSquare");
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerOnServer_Main", 2);

    // Both ask for a new map and choose the warehouse: the master announces the level to all.
    a.Do("call MapChanger RockTheVote");
    b.Do("call MapChanger RockTheVote");
    for (Player* p : {&a, &b}) p->Do("until text Vote for the next map");
    // The vote offers five of the mode's maps, drawn at random; both choose the first other map shown.
    const std::vector<std::pair<std::string, std::string>> maps{{"House", "FFA_House"},
                                                                {"Warehouse", "FFA_Warehouse"},
                                                                {"Rooftops", "FFA_Rooftops"},
                                                                {"Ruins", "FFA_Ruins"}};
    std::string label, scene;
    for (int tries = 0; tries < 100 && label.empty(); ++tries) {
        if (tries > 0) a.Do("wait 0.1");
        const std::vector<std::string> texts = a.Texts();
        for (const auto& [shown, map] : maps)
            if (label.empty() && std::find(texts.begin(), texts.end(), shown) != texts.end())
                std::tie(label, scene) = std::pair{shown, map};
    }
    ASSERT_FALSE(label.empty()) << "none of the other maps is offered";
    a.Do("click " + label);
    b.Do("click " + label);
    for (Player* p : {&a, &b}) p->Do("until scene " + scene, 120);
    WaitField(a, "Gamemode_FFA", "RoundInProgress", true);

    // A late joiner loads only the new map: the old map's level, objects and calls are gone from the
    // server's buffer, so he never passes through the town square and holds no stale copies.
    Player& c = AddPlayer("C", {.server = &server, .speed = 2});
    IntoLobby(c, "Carl");
    const int before = Loads(c);
    CreateOrJoin(c, "Levels");
    c.Do("until scene " + scene, 120);
    for (Player* p : {&a, &b, &c}) WaitCount(*p, "PlayerOnServer_Main", 3);
    WaitField(c, "MainModeLoad", "SyncAllWeAreReady", true);
    EXPECT_EQ(Loads(c) - before, 2) << "the joiner loaded more than the loading scene and the map";
    EXPECT_EQ(Count(c, "Gamemode_FFA"), 1u);
    NoExceptions({&a, &b, &c});

    // The master leaves: the mode object and the map's own objects stay with the others, and Bob, who
    // has been in the room longest, takes over.
    EXPECT_EQ(a.Quit(), 0);
    for (Player* p : {&b, &c}) WaitCount(*p, "PlayerOnServer_Main", 2);
    for (Player* p : {&b, &c}) EXPECT_EQ(Count(*p, "Gamemode_FFA"), 1u) << p->Name();
    WaitField(b, "MapChanger", "MapChangeInProgress", true);

    // Whatever the room moves on to, a later joiner still gets the level that Bob now runs.
    for (int tries = 0; tries < 600 && !b.Scene().starts_with("FFA_"); ++tries) b.Do("wait 0.1");
    Player& d = AddPlayer("D", {.server = &server, .speed = 2});
    IntoLobby(d, "Dora");
    CreateOrJoin(d, "Levels");
    for (int tries = 0; tries < 1200 && !(d.Scene().starts_with("FFA_") && d.Scene() == b.Scene()); ++tries)
        d.Do("wait 0.1");
    EXPECT_EQ(d.Scene(), b.Scene());
    WaitCount(d, "PlayerOnServer_Main", 3);
    EXPECT_EQ(Count(d, "Gamemode_FFA"), 1u);
    NoExceptions({&b, &c, &d});
    for (Player* p : {&d, &c, &b}) EXPECT_EQ(p->Quit(), 0);
}

TEST_F(Play, NetworkTheServerStoppingWhileAPlayerLoadsAMapAndComingBack) {
    auto server = std::make_unique<Server>();
    const int port = server->Port();
    Player& a = AddPlayer("A", {.server = server.get(), .speed = 2});
    Player& b = AddPlayer("B", {.server = server.get(), .speed = 2});
    IntoLobby(a, "Ann");
    CreateOrJoin(a, "Loads");
    a.Do("until scene FFA_TownSquare");
    IntoLobby(b, "Bob");
    // Bob asks to join; his network thread joins the room and queues the buffered level, and his next
    // frame reads it, pauses the message flow and starts loading the map. The server goes as soon as
    // his log shows the level read, so that the connection is lost while the map loads. The server
    // going earlier would drop the queued level with the connection, and Bob would never load.
    b.Do("click Create room");
    b.Do("until text Room name");
    b.Do("click Free for all");
    b.Do("until text Town square");
    b.Do("click Town square");
    for (const std::string& text : b.Texts())
        if (text.rfind("Server ", 0) == 0) {
            b.Do("click " + text);
            break;
        }
    TypeIntoField(b, "RoomName", "Loads");
    // A name lost to a busy frame would give Bob a room of his own instead of joining Ann's.
    for (int tries = 0; tries < 100 && !Shows(b, "Loads"); ++tries) b.Do("wait 0.05");
    ASSERT_TRUE(Shows(b, "Loads")) << "Bob's room name never took";
    // A press made before the lobby's connection is ready only finishes connecting; he presses again.
    std::string bobsLog;
    for (int tries = 0; tries < 6 && bobsLog.find("Start Game") == std::string::npos; ++tries) {
        b.Do("click Create");
        WaitLogLine(b, bobsLog, "Start Game", 5);
    }
    ASSERT_TRUE(WaitLogLine(b, bobsLog, "Readed custom data LevelChange", 30))
        << "Bob never read the level within 30 s, so he never began the load";
    EXPECT_EQ(server->Stop(), 0);
    server.reset();

    // Both are told and land in the menu, which still answers.
    for (Player* p : {&a, &b}) p->Do("until scene Menu", 120);
    for (Player* p : {&a, &b}) p->Do("until text Connection lost");
    NoExceptions({&a, &b});

    // The server is back on its port: Bob connects again and plays.
    server = std::make_unique<Server>("play-test-key", port);
    b.Do("click OK");
    // The notice goes when the press is let go, a frame on, and covers the page until then: a press
    // on the page behind it in the meantime lands on the notice.
    for (int tries = 0; tries < 300 && Shows(b, "Connection lost"); ++tries) b.Do("wait 0.1");
    for (int tries = 0; tries < 300 && !Shows(b, "Play online"); ++tries) b.Do("wait 0.1");
    b.Do("click Play online");
    b.Do("until text Server list");
    for (int tries = 0; tries < 300 && Shows(b, "Connecting to the server"); ++tries) b.Do("wait 0.1");
    CreateOrJoin(b, "Again");
    b.Do("until scene FFA_TownSquare", 120);
    WaitField(b, "Gamemode_FFA", "RoundInProgress", true);
    NoExceptions({&a, &b});
    for (Player* p : {&b, &a}) EXPECT_EQ(p->Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
