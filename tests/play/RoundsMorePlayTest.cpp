#include <string>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

TEST_F(Play, RoundsTwoOfThreeKickTheThirdByChatAndThePage) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server, .speed = 2});
    Player& b = AddPlayer("B", {.server = &server, .speed = 2});
    Player& c = AddPlayer("C", {.server = &server, .speed = 2});
    IntoLobby(a, "Ann");
    CreateFreeForAll(a, "Kicks");
    IntoLobby(b, "Bob");
    CreateFreeForAll(b, "Kicks");
    IntoLobby(c, "Carl");
    CreateFreeForAll(c, "Kicks");
    for (Player* p : {&a, &b, &c}) WaitCount(*p, "PlayerOnServer_Main", 3);

    // A bare command names nobody: the master is answered and nobody is kicked, not even the master.
    SayInChat(a, "/votekick");
    a.Do("until text No such player");
    // Bob votes from the pause page's vote-kick page, where Carl's row comes last.
    b.Do("key Escape tap");
    b.Do("until text Vote to kick");
    b.Do("click Vote to kick");
    b.Do("until text Carl");
    // Carl's name shows elsewhere too (his joining line): the rows are there once their buttons are.
    b.Do("until text Kick");
    b.Do("wait 0.2");
    b.Do("click Kick");
    a.Do("until text Bob votes to kick Carl");
    EXPECT_EQ(c.Scene(), "FFA_TownSquare");
    // The master's word settles it, by a name typed with capitals: Carl lands in the menu with the
    // kick notice.
    SayInChat(a, "/votekick CARL");
    c.Do("until scene Menu");
    c.Do("until text Removed from the room");
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerOnServer_Main", 2);
    EXPECT_EQ(a.Scene(), "FFA_TownSquare");
    EXPECT_EQ(b.Scene(), "FFA_TownSquare");

    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(c.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
