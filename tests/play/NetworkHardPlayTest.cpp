// The network engine under the real game when things go wrong: a lossy, slow link, a hostile player,
// the master or the server killed outright, and a late joiner facing a long buffer.
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <thread>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"
#include "support/LossyRelay.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;
using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The game's content with the developer's probe placed in each free-for-all map, for a player who sends
/// from it what the game itself would not.
std::string ContentWithProbe() {
    const std::string folder = CopyOfContent("probe-content");
    // In every free-for-all map, since a round's vote can move the room to any of them.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename().string().starts_with("FFA_") && entry.path().extension() == ".yaml")
            std::ofstream(entry.path(), std::ios::app)
                << "  - name: Probe\n    components:\n      NetworkProbe: {}\n";
    return folder;
}

/// The highest value of an integer field over the live instances of a class.
int64_t Highest(Player& p, const std::string& type, const std::string& field) {
    int64_t best = 0;
    const nlohmann::json reply = p.Do("get " + type + " " + field);  // kept: the loop reads into it
    for (const auto& instance : reply["instances"])
        if (instance["fields"][field].is_number())
            best = std::max(best, instance["fields"][field].get<int64_t>());
    return best;
}

void NoExceptions(std::initializer_list<Player*> players) {
    for (Player* p : players) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

bool ShowsExactly(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

/// Leaves the room by the pause page's own action, and sees the menu answer. The page opens as a player
/// opens it: the scorecard of a round's end holds it shut and a press while the next map loads opens
/// nothing, so while it stays shut he presses again every two seconds. Its button's press is not yet
/// steady with very slow frames, so the action it names is called directly. One thrown out meanwhile is
/// in the menu already.
void LeaveToMenu(Player& p) {
    bool open = false;
    for (int tries = 0; tries < 1200 && !open && p.Scene() != "Menu"; ++tries) {
        open = ShowsExactly(p, "Leave the game");
        if (!open && tries % 20 == 0 && Field(p, "CurrentMenu", "menu") != "Menu") p.Do("key Escape tap");
        if (!open) p.Do("wait 0.1");
    }
    if (p.Scene() != "Menu") {
        EXPECT_TRUE(open) << p.Name() << ": the pause page never opened";
        p.Do("call CurrentMenu OpenMainMenu");
    }
    p.Do("until scene Menu", 120);
    p.Do("until text Play online");
}

/// Joins the free-for-all room of that name on whichever map it is, or creates it on the town square.
/// The name is typed again until the field shows it, as a player would on a slow machine.
void JoinFreeForAll(Player& p, const std::string& room) {
    p.Do("click Create room");
    p.Do("until text Room name");
    p.Do("click Free for all");
    p.Do("until text Town square");
    p.Do("click Town square");
    // The field shows its caret after the text while it has the focus.
    const auto named = [&] { return ShowsExactly(p, room) || ShowsExactly(p, room + "|"); };
    for (int attempt = 0; attempt < 5 && !named(); ++attempt) {
        p.Do("wait 0.2");
        p.Do("click RoomName");
        p.Do("wait 0.2");
        for (int i = 0; i < 34; ++i) p.Do("key Backspace tap");
        p.Do("type " + room);
        // Typed keys reach the field over the next frames.
        for (int tries = 0; tries < 30 && !named(); ++tries) p.Do("wait 0.1");
    }
    ASSERT_TRUE(named()) << p.Name() << " could not name the room";
    // Pressed again while the page still offers it; once pressed, the page gives way to the joining,
    // which can come between a look at the page and the press: a press that finds no button ends it.
    for (int tries = 0; tries < 30 && p.Scene() == "Menu" && p.Tries("click Create"); ++tries)
        for (int step = 0; step < 20 && p.Scene() == "Menu"; ++step) p.Do("wait 0.05");
    // In the map, or back on the main page: a room whose master names a map nobody has sends every
    // joiner straight back to the menu.
    for (int tries = 0; tries < 1200 && !p.Scene().starts_with("FFA_"); ++tries) {
        if (p.Scene() == "Menu" && ShowsExactly(p, "Play online")) return;
        p.Do("wait 0.1");
    }
}

/// From wherever the menu stands, through any notice, back to the server list and into the room.
void BackIntoRoom(Player& p, const std::string& room) {
    for (int tries = 0; tries < 300 && !ShowsExactly(p, "Create room"); ++tries) {
        if (ShowsExactly(p, "OK"))
            p.Do("click OK");
        else if (ShowsExactly(p, "Play online"))
            p.Do("click Play online");
        p.Do("wait 0.2");
    }
    for (int tries = 0; tries < 300 && Shows(p, "Connecting to the server"); ++tries) p.Do("wait 0.1");
    JoinFreeForAll(p, room);
}

/// In a room and playing: the map is loaded, the handshake done and a round on.
void UntilPlaying(Player& p) {
    for (int tries = 0; tries < 1200; ++tries) {
        if (p.Scene().starts_with("FFA_") && Field(p, "MainModeLoad", "SyncAllWeAreReady") == true &&
            Field(p, "Gamemode_FFA", "RoundInProgress") == true)
            return;
        p.Do("wait 0.1");
    }
    FAIL() << p.Name() << " is not playing; scene " << p.Scene();
}

TEST_F(Play, NetworkAMatchIsPlayedThroughALossySlowLink) {
    // A tenth of the datagrams lost each way, the others 150 to 180 ms late, so that some overtake.
    test::LossyRelay relay(std::chrono::milliseconds(150), std::chrono::milliseconds(180), 17);
    Server server("play-test-key", 0, {"--game-port", std::to_string(relay.Port())});
    relay.Start(static_cast<uint16_t>(server.Port()));
    // Both reach the load balancer and the game server through the relay only.
    const std::vector<std::string> viaRelay{"--server", "127.0.0.1:" + std::to_string(relay.Port()), "--key",
                                            server.Key()};
    Player& a = AddPlayer("A", {.extra = viaRelay});
    Player& b = AddPlayer("B", {.extra = viaRelay});
    IntoLobby(a, "Ann");
    JoinFreeForAll(a, "Lossy");
    UntilPlaying(a);
    IntoLobby(b, "Bob");
    JoinFreeForAll(b, "Lossy");
    UntilPlaying(b);
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerOnServer_Main", 2);
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerGameModeController", 2);

    // Bob runs about and fires; the master ends the round, and both play the next one.
    b.Do("key W down");
    b.Do("button left tap");
    b.Do("wait 1");
    b.Do("key W up");
    a.Do("call Gamemode_FFA EndRound");
    WaitField(b, "Gamemode_FFA", "RoundInProgress", false);
    for (Player* p : {&a, &b}) UntilPlaying(*p);
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerOnServer_Main", 2);
    EXPECT_GT(relay.Dropped(), 0);
    NoExceptions({&a, &b});

    LeaveToMenu(b);
    WaitCount(a, "PlayerOnServer_Main", 1);
    LeaveToMenu(a);
    std::printf("relay passed %d datagrams and dropped %d\n", relay.Passed(), relay.Dropped());
    NoExceptions({&a, &b});
    for (Player* p : {&b, &a}) EXPECT_EQ(p->Quit(), 0);
}

TEST_F(Play, NetworkAHostilePlayerBreaksNoOtherClient) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    Player& h = AddPlayer(
        "H", {.server = &server, .speed = 2, .environment = {{"VANTREL_CONTENT", ContentWithProbe()}}});
    IntoLobby(a, "Ann");
    JoinFreeForAll(a, "Storm");
    UntilPlaying(a);
    IntoLobby(b, "Bob");
    JoinFreeForAll(b, "Storm");
    UntilPlaying(b);
    IntoLobby(h, "Hal");
    JoinFreeForAll(h, "Storm");
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerOnServer_Main", 3);

    // Every remote method of every view the hostile player sees, with random arguments of the declared
    // kinds to random targets, random custom data, and objects made and destroyed at random, some of
    // them from names that are no template of the game. The room's vote kick is a remote call like any
    // other, so anyone may be thrown out to the menu: he comes back, as a player would, and the storm
    // goes on meeting the others. (Once the hostile player is master, the level he names is the room's:
    // a name of no map sends whoever comes back straight out again, and the storm goes on meanwhile.)
    // A sanitizer's slow frames leave time for fewer calls in the same bursts.
    const int64_t wanted = kSanitizedBuild ? 80 : 250;
    int64_t calls = 0;
    int rejoins = 0;
    for (int burst = 0; burst < 200 && calls < wanted; ++burst) {
        for (Player* p : {&a, &b, &h}) {
            if (p->Scene() == "Menu") {
                BackIntoRoom(*p, "Storm");
                ++rejoins;
            }
            // One who was just thrown out, or is joining again, is let finish his load.
            for (int tries = 0; tries < 600 && !p->Scene().starts_with("FFA_") && p->Scene() != "Menu";
                 ++tries)
                p->Do("wait 0.1");
        }
        if (h.Scene().starts_with("FFA_")) {
            h.Do("set NetworkProbe StormSeed " + std::to_string(burst + 1));
            h.Do(
                "set NetworkProbe StormTemplates [network/NetworkProbe, session/Gamemode_FFA, "
                "session/PlayerOnServer_FFA, session/Body_FFA, session/ClearEndRoundNetworked, "
                "../content/app/App, /etc/passwd, no/such]");
            const int64_t before = Highest(h, "NetworkProbe", "StormCalls");
            h.Do("call NetworkProbe Storm 50");
            // A storm that moved him to another scene left a new probe, counting from nothing.
            const int64_t after = Highest(h, "NetworkProbe", "StormCalls");
            calls += after >= before ? after - before : after;
        }
        h.Do("wait 0.1");
        // The others keep answering while it goes on.
        for (Player* p : {&a, &b}) p->Do("wait 0.05", 30);
    }
    EXPECT_GE(calls, wanted);
    std::printf("the hostile player made %lld remote calls; players came back %d times\n",
                static_cast<long long>(calls), rejoins);
    for (Player* p : {&a, &b}) {
        p->Do("wait 2");
        std::printf("%s caught %d exceptions from the storm\n", p->Name().c_str(),
                    p->Do("stats")["exceptions"].get<int>());
    }
    // Both can still leave to a menu that works, and play in a room again.
    for (Player* p : {&b, &a})
        if (p->Scene() != "Menu") LeaveToMenu(*p);
    BackIntoRoom(b, "After the storm");
    UntilPlaying(b);
    BackIntoRoom(a, "After the storm");
    UntilPlaying(a);
    for (Player* p : {&b, &a}) EXPECT_EQ(p->Quit(), 0);
}

/// Waits until the player has seen the master go, then until he is playing again or is back in the
/// menu with a notice.
void CarriesOnOrReachesTheMenu(Player& p, std::size_t playersLeft) {
    for (int tries = 0; tries < 1200; ++tries) {
        if (p.Scene() == "Menu") {
            EXPECT_TRUE(Shows(p, "Connection lost")) << p.Name() << " reached the menu without a notice";
            return;
        }
        if (p.Scene().starts_with("FFA_") && Count(p, "PlayerOnServer_Main") == playersLeft) break;
        p.Do("wait 0.1");
    }
    UntilPlaying(p);
}

TEST_F(Play, NetworkTheMasterKilledAtEachStageOfARound) {
    Server server;
    // Each stage: the master is killed outright, the other player carries on and becomes master, and
    // a new player joins him for the next stage.
    const std::vector<std::pair<std::string, std::function<void(Player&, Player&)>>> stages{
        {"in the round", [](Player&, Player&) {}},
        {"at the round's end",
         [](Player& master, Player& other) {
             master.Do("call Gamemode_FFA EndRound");
             WaitField(other, "Gamemode_FFA", "RoundInProgress", false);
         }},
        {"in the map vote",
         [](Player& master, Player& other) {
             master.Do("call MapChanger RockTheVote");
             other.Do("call MapChanger RockTheVote");
             other.Do("until text Vote for the next map");
         }},
        {"while the others load the next map",
         [](Player& master, Player& other) {
             master.Do("call MapChanger RockTheVote");
             other.Do("call MapChanger RockTheVote");
             other.Do("until text Vote for the next map");
             const int loads = other.Do("stats")["sceneLoads"].get<int>();
             for (int i = 0; i < 1200 && other.Do("stats")["sceneLoads"].get<int>() == loads; ++i)
                 other.Do("wait 0.05");
         }},
    };
    Player* master = &AddPlayer("P0", {.server = &server, .speed = 2});
    IntoLobby(*master, "Player0");
    JoinFreeForAll(*master, "Stages");
    UntilPlaying(*master);
    int n = 1;
    for (const auto& [stage, reach] : stages) {
        SCOPED_TRACE(stage);
        Player& other = AddPlayer("P" + std::to_string(n), {.server = &server, .speed = 2});
        IntoLobby(other, "Player" + std::to_string(n));
        ++n;
        JoinFreeForAll(other, "Stages");
        UntilPlaying(other);
        WaitCount(other, "PlayerOnServer_Main", 2);
        ASSERT_EQ(Count(other, "PlayerOnServer_Main"), 2u) << other.Name() << " is not in the master's room";
        reach(*master, other);
        kill(master->Pid(), SIGKILL);
        CarriesOnOrReachesTheMenu(other, 1);
        // A vote the master left open goes on under the new one and ends in the next map's load; the
        // next stage starts once that map is played.
        if (other.Scene().starts_with("FFA_")) {
            WaitField(other, "MapChanger", "MapChangeInProgress", false);
            UntilPlaying(other);
        }
        std::printf("master killed %s: %s is in %s\n", stage.c_str(), other.Name().c_str(),
                    other.Scene().c_str());
        if (other.Scene() == "Menu") {
            // Back in the menu: the room is gone, so the next stage starts a new one.
            other.Do("click OK");
            // The notice goes when the press is let go, a frame on, and covers the page until then: a press
            // on the page behind it in the meantime lands on the notice.
            for (int tries = 0; tries < 300 && Shows(other, "Connection lost"); ++tries) other.Do("wait 0.1");
            for (int tries = 0; tries < 300 && !Shows(other, "Play online"); ++tries) other.Do("wait 0.1");
            other.Do("click Play online");
            other.Do("until text Server list");
            JoinFreeForAll(other, "Stages");
            UntilPlaying(other);
        }
        master = &other;
    }
    EXPECT_EQ(master->Quit(), 0);
}

TEST_F(Play, NetworkTheServerKilledSendsEveryoneToTheMenuWithANotice) {
    auto server = std::make_unique<Server>();
    Player& a = AddPlayer("A", {.server = server.get(), .speed = 2});
    Player& b = AddPlayer("B", {.server = server.get(), .speed = 2});
    IntoLobby(a, "Ann");
    JoinFreeForAll(a, "Doomed");
    UntilPlaying(a);
    IntoLobby(b, "Bob");
    JoinFreeForAll(b, "Doomed");
    UntilPlaying(b);
    kill(server->Pid(), SIGKILL);
    for (Player* p : {&a, &b}) p->Do("until scene Menu", 120);
    for (Player* p : {&a, &b}) p->Do("until text Connection lost");
    NoExceptions({&a, &b});
    for (Player* p : {&b, &a}) EXPECT_EQ(p->Quit(), 0);
}

TEST_F(Play, NetworkALateJoinerWithAHundredThousandBufferedCallsIsSoonPlaying) {
    constexpr int Calls = 100000;
    Server server;
    const std::string content = ContentWithProbe();
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& c = AddPlayer("C", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    IntoLobby(a, "Ann");
    JoinFreeForAll(a, "Buffered");
    UntilPlaying(a);
    IntoLobby(b, "Bob");
    JoinFreeForAll(b, "Buffered");
    UntilPlaying(b);
    a.Do("call NetworkProbe Spawn network/NetworkProbe");
    for (int i = 0; i < 600 && Count(b, "NetworkProbe") < 2; ++i) b.Do("wait 0.1");
    a.Do("call NetworkProbe Flood " + std::to_string(Calls));
    // Bob has heard them all, so the server holds them all.
    for (int i = 0; i < 1200 && Highest(b, "NetworkProbe", "HeardCount") < Calls; ++i) b.Do("wait 0.1");
    ASSERT_EQ(Highest(b, "NetworkProbe", "HeardCount"), Calls);

    IntoLobby(c, "Cid");
    JoinFreeForAll(c, "Buffered");  // returns once the map's scene is active
    const Clock::time_point loaded = Clock::now();
    double heard = -1, playing = -1;
    for (int i = 0; i < 6000 && (heard < 0 || playing < 0); ++i) {
        if (heard < 0 && Highest(c, "NetworkProbe", "HeardCount") == Calls) heard = SecondsSince(loaded);
        if (playing < 0 && Field(c, "MainModeLoad", "SyncAllWeAreReady") == true &&
            Field(c, "Gamemode_FFA", "RoundInProgress") == true)
            playing = SecondsSince(loaded);
        c.Do("wait 0.02");
    }
    std::printf(
        "after the map load: all %d buffered calls run in %.2f s, playing in %.2f s; worst frame %.0f ms\n",
        Calls, heard, playing, c.Do("stats")["worstFrameMs"].get<double>());
    EXPECT_GE(heard, 0);
    EXPECT_GE(playing, 0);
    if (!kSanitizedBuild) {
        EXPECT_LT(std::max(heard, playing), 2.0) << "measured on this machine; see docs/performance.md";
    }
    NoExceptions({&a, &b, &c});
    for (Player* p : {&c, &b, &a}) EXPECT_EQ(p->Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
