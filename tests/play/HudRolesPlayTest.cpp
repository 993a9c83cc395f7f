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

/// Three players in a room of the mode on the map, each with a body.
std::vector<Player*> ThreeInARoom(PlayTest& test, std::vector<Player*> all, const RoomOptions& room,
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
    (void)test;
    return all;
}

TEST_F(Play, HudTheRoleIsAnnouncedForFiveSecondsWhenThePreparationEnds) {
    Server server;
    const std::vector<Player*> all = ThreeInARoom(
        *this,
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

}  // namespace
}  // namespace vantrel::play
