#include <string>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The field on the ball this player owns: the only one whose controller runs.
nlohmann::json OwnBall(Player& p, const std::string& field) {
    const nlohmann::json reply = p.Do("get Golf_Ball_Controller " + field);
    for (const auto& ball : reply["instances"])
        if (ball["enabled"] == true) return ball["fields"][field];
    return nullptr;
}

// The rule switches chosen on the room page travel in the room's record: a player who finds the room in
// the list and joins plays by them, as its host does. Both switches here leave their defaults.
TEST_F(Play, RoundsTheRulesChosenOnTheRoomPageHoldForAPlayerWhoJoins) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    EnterLobby(a, "Ann");
    CreateRoom(a, {.mode = "Golf",
                   .map = "Meadow",
                   .name = "House rules",
                   .rules = {"Balls collide", "Jumping allowed"},
                   .scene = "Golf_Meadow"});
    EnterLobby(b, "Bob");
    PressWhenShown(b, "Server list");
    b.Do("until text House rules");
    EXPECT_TRUE(ShowsText(b, "1/16"));
    PressWhenShown(b, "House rules");
    b.Do("until scene Golf_Meadow");
    for (Player* p : {&a, &b}) {
        WaitCount(*p, "Golf_Ball_Controller", 2);
        for (int tries = 0; tries < 300 && OwnBall(*p, "JumpingAllowed") != true; ++tries) p->Do("wait 0.1");
        EXPECT_EQ(OwnBall(*p, "JumpingAllowed"), true) << p->Name() << " may jump";
        EXPECT_EQ(OwnBall(*p, "CollisionEnabled"), false) << p->Name() << "'s ball passes the others";
    }
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
