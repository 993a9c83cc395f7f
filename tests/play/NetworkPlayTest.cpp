#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game's content with a first scene that holds the network probe.
std::string ProbeContent() {
    const char* real = std::getenv("VANTREL_CONTENT");
    const std::string folder = FreshFolder("network-content");
    std::filesystem::copy(
        real, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder + "/app/App.yaml")
        << "asset: AppSettings\nFirstScene: NetworkTest\nTargetFrameRate: 60\n";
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

}  // namespace
}  // namespace vantrel::play
