#include <algorithm>
#include <fstream>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game's content with a first scene that holds the network probe.
std::string ProbeContent() {
    const std::string folder = CopyOfContent("network-content", "NetworkTest");
    std::ofstream(folder + "/network/NetworkTest.yaml")
        << "scene: NetworkTest\nobjects:\n  - name: Probe\n    components:\n      NetworkProbe: {}\n";
    return folder;
}

/// Lets frames run until some live probe's field has the value; fails after a minute.
void WaitFor(Player& p, const std::string& field, const nlohmann::json& value) {
    for (int tries = 0; tries < 600; ++tries) {
        const nlohmann::json reply = p.Do("get NetworkProbe " + field);
        for (const auto& instance : reply["instances"])
            if (instance["fields"][field] == value) return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << ": no probe reached " << field << " = " << value.dump();
}

TEST_F(Play, NetworkPlayersShareARoomAnObjectAndABufferedCall) {
    Server server;
    const std::string content = ProbeContent();
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    a.Do("until scene NetworkTest");
    b.Do("until scene NetworkTest");

    a.Do("call NetworkProbe Connect");
    b.Do("call NetworkProbe Connect");
    WaitFor(a, "Connected", true);
    WaitFor(b, "Connected", true);
    a.Do("call NetworkProbe CreateRoom Probe room");
    WaitFor(a, "InRoom", true);
    WaitFor(b, "Rooms", 1);
    b.Do("call NetworkProbe JoinFirstRoom");
    WaitFor(b, "InRoom", true);
    WaitFor(a, "Players", 2);

    a.Do("call NetworkProbe Spawn network/NetworkProbe");
    a.Do("call NetworkProbe Say hello");
    WaitFor(b, "Heard", "hello");
    WaitFor(a, "Heard", "hello");  // buffered to all: the caller ran it too

    // A late joiner rebuilds the object and its call from the server's buffer.
    Player& c = AddPlayer("C", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    c.Do("until scene NetworkTest");
    c.Do("call NetworkProbe Connect");
    WaitFor(c, "Rooms", 1);
    c.Do("call NetworkProbe JoinFirstRoom");
    WaitFor(c, "Heard", "hello");
    WaitFor(a, "Players", 3);
    EXPECT_EQ(c.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(c.Quit(), 0);
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(b.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
}

TEST_F(Play, NetworkAPlayerInARoomNoticesTheServerStopping) {
    auto server = std::make_unique<Server>();
    const std::string content = ProbeContent();
    Player& a = AddPlayer("A", {.server = server.get(), .environment = {{"VANTREL_CONTENT", content}}});
    a.Do("until scene NetworkTest");
    a.Do("call NetworkProbe Connect");
    WaitFor(a, "Connected", true);
    a.Do("call NetworkProbe CreateRoom Lonely");
    WaitFor(a, "InRoom", true);
    a.Do("call NetworkProbe Spawn network/NetworkProbe");
    EXPECT_EQ(server->Stop(), 0);
    WaitFor(a, "InRoom", false);
    WaitFor(a, "Connected", false);
    // Leaving the room destroyed the networked copy.
    a.Do("wait 0.2");
    EXPECT_EQ(a.Do("get NetworkProbe")["instances"].size(), 1u);
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

/// Players connected to the lobby, each waiting for the probe.
void Connect(std::initializer_list<Player*> players) {
    for (Player* p : players) p->Do("until scene NetworkTest");
    for (Player* p : players) p->Do("call NetworkProbe Connect");
    for (Player* p : players) WaitFor(*p, "Connected", true);
}

/// The HeardLog of the copy that a player holds (the scene's own probe hears nothing).
std::string CopyLog(Player& p) {
    std::string log;
    const nlohmann::json reply = p.Do("get NetworkProbe HeardLog");  // kept: the loop reads into it
    for (const auto& instance : reply["instances"]) log += instance["fields"]["HeardLog"].get<std::string>();
    return log;
}

TEST_F(Play, NetworkEachCallTargetRunsOnThePlayersItNamesOnceAndInOrder) {
    Server server;
    const std::string content = ProbeContent();
    Player::Setup setup{.server = &server, .environment = {{"VANTREL_CONTENT", content}}};
    Player& a = AddPlayer("A", setup);
    Player& b = AddPlayer("B", setup);
    Player& c = AddPlayer("C", setup);
    Connect({&a, &b, &c});
    a.Do("call NetworkProbe CreateRoom Targets");
    WaitFor(a, "InRoom", true);
    for (Player* p : {&b, &c}) {
        WaitFor(*p, "Rooms", 1);
        p->Do("call NetworkProbe JoinFirstRoom");
        WaitFor(*p, "InRoom", true);
    }
    WaitFor(a, "Players", 3);
    a.Do("call NetworkProbe Spawn network/NetworkProbe");
    for (Player* p : {&b, &c})
        for (int i = 0; i < 300 && p->Do("get NetworkProbe")["instances"].size() < 2; ++i) p->Do("wait 0.05");
    uint64_t idOfC = 0;
    const nlohmann::json ids = c.Do("get NetworkProbe PlayerID");
    for (const auto& instance : ids["instances"])
        idOfC = std::max<uint64_t>(idOfC, instance["fields"]["PlayerID"].get<uint64_t>());
    ASSERT_NE(idOfC, 0u) << ids.dump();

    // A is master and owns the copy: the targets that name him run here, the rest on the others.
    for (const std::string& say :
         std::vector<std::string>{"All a", "Other o", "AllViaServer v", "MasterClient m", "Owner w",
                                  "AllBuffered b", "PlayerIDs:" + std::to_string(idOfC) + " p", "All end"})
        a.Do("call NetworkProbe SayTo " + say);
    for (Player* p : {&b, &c})
        for (int i = 0; i < 300 && !CopyLog(*p).ends_with("end;"); ++i) p->Do("wait 0.05");
    for (int i = 0; i < 300 && CopyLog(a).find("v;") == std::string::npos; ++i) a.Do("wait 0.05");
    a.Do("wait 0.3");  // anything doubled would have come by now
    EXPECT_EQ(CopyLog(b), "a;o;v;b;end;");
    EXPECT_EQ(CopyLog(c), "a;o;v;b;p;end;");
    std::string ran = CopyLog(a);
    std::vector<std::string> onA;
    for (std::size_t at; (at = ran.find(';')) != std::string::npos; ran.erase(0, at + 1))
        onA.push_back(ran.substr(0, at));
    std::sort(onA.begin(), onA.end());
    EXPECT_EQ(onA, (std::vector<std::string>{"a", "b", "end", "m", "v", "w"}));

    // Destroying the copy removes it everywhere.
    a.Do("call NetworkProbe Despawn");
    for (Player* p : {&a, &b, &c}) {
        for (int i = 0; i < 300 && p->Do("get NetworkProbe")["instances"].size() > 1; ++i) p->Do("wait 0.05");
        EXPECT_EQ(p->Do("get NetworkProbe")["instances"].size(), 1u) << p->Name();
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    }
    for (Player* p : {&c, &b, &a}) EXPECT_EQ(p->Quit(), 0);
}

TEST_F(Play, NetworkAWrongKeyIsRefusedAFullRoomWaitsAndTheMasterCanLeave) {
    Server server;
    const std::string content = ProbeContent();
    Player::Setup setup{.server = &server, .environment = {{"VANTREL_CONTENT", content}}};
    // A stranger with another key never gets in, while the others do.
    Player& stranger = AddPlayer("D", {.extra = {"--server", server.Address(), "--key", "not-the-key"},
                                       .environment = {{"VANTREL_CONTENT", content}}});
    stranger.Do("until scene NetworkTest");
    stranger.Do("call NetworkProbe Connect");
    Player& a = AddPlayer("A", setup);
    Player& b = AddPlayer("B", setup);
    Player& c = AddPlayer("C", setup);
    Connect({&a, &b, &c});
    a.Do("call NetworkProbe CreateRoomOfTwo Pair");
    WaitFor(a, "InRoom", true);
    WaitFor(b, "Rooms", 1);
    b.Do("call NetworkProbe JoinFirstRoom");
    WaitFor(b, "InRoom", true);
    WaitFor(a, "Players", 2);
    // The room is full: C stays in the lobby, and gets in once B has gone.
    WaitFor(c, "Rooms", 1);
    c.Do("call NetworkProbe JoinFirstRoom");
    c.Do("wait 1");
    WaitFor(c, "InRoom", false);
    EXPECT_EQ(a.Do("get NetworkProbe Players")["instances"][0]["fields"]["Players"], 2);
    b.Do("call NetworkProbe Leave");
    WaitFor(b, "InRoom", false);
    WaitFor(a, "Players", 1);
    c.Do("call NetworkProbe JoinFirstRoom");
    WaitFor(c, "InRoom", true);
    WaitFor(a, "Players", 2);
    WaitFor(c, "IsMaster", false);
    // The master leaves: the one left in the room takes over.
    a.Do("call NetworkProbe Leave");
    WaitFor(c, "Players", 1);
    WaitFor(c, "IsMaster", true);
    const nlohmann::json refused = stranger.Do("get NetworkProbe");
    EXPECT_EQ(refused["instances"][0]["fields"]["Connected"], false) << refused.dump();
    EXPECT_EQ(refused["instances"][0]["fields"]["PlayerID"], 0) << refused.dump();
    EXPECT_EQ(stranger.Quit(), 0);
    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    for (Player* p : {&c, &b, &a}) EXPECT_EQ(p->Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
