#include <algorithm>
#include <regex>
#include <string>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// Seconds the idle watch reads: the game's own clock, which the fast clock of these players shortens.
double IdleSeconds(Player& p) {
    const nlohmann::json delta = Field(p, "PlayerActiveController", "ActivityTimeDelta");
    return delta.is_number() ? delta.get<double>() : 0;
}

/// The first room row the lobby's list shows, by the name the room page made up.
std::string RoomRow(Player& p) {
    static const std::regex madeUp(R"(Server \d+)");
    for (int tries = 0; tries < 600; ++tries) {
        for (const std::string& text : p.Texts())
            if (std::regex_match(text, madeUp)) return text;
        p.Do("wait 0.1");
    }
    ADD_FAILURE() << p.Name() << " sees no room in the list";
    return "Server";
}

// A mafia round wants three players, so the two of this room have no body: the only players the idle
// watch sends away.
TEST_F(Play, RoundsAnIdleSpectatorIsSentToTheMenuWhileOneWhoWalksStays) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 20});
    Player& b = AddPlayer("B", {.server = &server, .speed = 20});
    // Nobody types a room name: typing wants more frames than a fast clock gives on slow machines. Bob
    // joins the room the page named by its row in the list.
    EnterLobby(a, "Ann");
    CreateRoom(a, {.mode = "Mafia", .map = "Harbor", .scene = "Mafia_Harbor"});
    EnterLobby(b, "Bob");
    PressWhenShown(b, "Server list");
    PressWhenShown(b, RoomRow(b));
    b.Do("until scene Mafia_Harbor");
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerOnServer_Main", 2);
    EXPECT_EQ(Count(b, "PlayerGameModeController"), 0u) << "nobody has a body before the round";
    b.Do("until text Waiting for more players");
    // The master repeats the notice every ten seconds while the third player is missing.
    const double notice = Field(a, "Gamemode_Mafia", "LastPlayesWaitTime").get<double>();
    for (int tries = 0; tries < 600 && Field(a, "Gamemode_Mafia", "LastPlayesWaitTime") == notice; ++tries)
        a.Do("wait 0.1");
    EXPECT_NEAR(Field(a, "Gamemode_Mafia", "LastPlayesWaitTime").get<double>() - notice, 10, 0.5);

    // Ann walks a step every half minute of game time; Bob touches nothing. Bob's idle time grows past the
    // kick's 480 s while Ann's walking keeps her in.
    // Ann watches as after a death, in the spectator camera whose stick follows W, A, S, D.
    a.Do("call SpectratorCamera ShowSpectratorCamera");
    WaitField(a, "SpectratorCamera", "CurrentCameraState", 2);
    double lastSeenInMap = 0;
    const double started = a.Do("wait 0")["time"].get<double>();
    for (double now = started; now - started < 900 && b.Scene() == "Mafia_Harbor";) {
        lastSeenInMap = std::max(lastSeenInMap, IdleSeconds(b));
        a.Do("key W down");
        a.Do("wait 1");
        a.Do("key W up");
        now = a.Do("wait 30")["time"].get<double>();
    }
    b.Do("until scene Menu");
    b.Do("until text Removed from the room");
    EXPECT_GT(lastSeenInMap, 400) << "Bob stayed in the room for most of the idle time";
    EXPECT_EQ(a.Scene(), "Mafia_Harbor");
    EXPECT_GT(IdleSeconds(a), 480) << "Ann's look and touch were idle as long, but she walked";
    WaitCount(a, "PlayerOnServer_Main", 1);

    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
