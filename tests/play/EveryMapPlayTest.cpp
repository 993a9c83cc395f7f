// Two players enter every map of every mode: each map loads for both, both are counted in its
// session, and both leave through the pause page to a lobby that still works. Filmed, each map leaves a
// picture of what its maker sees on entering.
#include <string>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

struct MapOfMode {
    std::string mode;   // the mode's name on the room page
    std::string shown;  // the map's name there
    std::string scene;
};

/// From a map, by the pause page's leave action, back to the lobby's "Create room".
void LeaveToLobby(Player& p) {
    p.Do("key Escape tap");
    p.Do("until text Leave the game");
    // The action that the page's leave button names: with slow frames a round's event (a spawn, the
    // end of the preparation) can close the page again between its showing and the press.
    p.Do("call CurrentMenu OpenMainMenu");
    p.Do("until scene Menu", 120);
    for (int tries = 0; tries < 300 && !ShowsText(p, "Create room"); ++tries) {
        if (ShowsText(p, "Play online")) p.Do("click Play online");
        p.Do("wait 0.2");
    }
    for (int tries = 0; tries < 300 && ShowsText(p, "Connecting to the server"); ++tries) p.Do("wait 0.1");
}

/// Two players enter each map in turn from the same lobby: Ann makes the room, Bob joins it by its
/// name; both are counted in the map's session and leave again.
void EnterEach(Player& a, Player& b, const std::vector<MapOfMode>& maps) {
    EnterLobby(a, "Ann");
    EnterLobby(b, "Bob");
    for (const MapOfMode& map : maps) {
        SCOPED_TRACE(map.mode + " on " + map.scene);
        const RoomOptions room{
            .mode = map.mode, .map = map.shown, .name = "Every " + map.scene, .scene = map.scene};
        CreateRoom(a, room);
        CreateRoom(b, room);
        for (Player* p : {&a, &b}) {
            ASSERT_EQ(p->Scene(), map.scene) << p->Name();
            WaitCount(*p, "PlayerOnServer_Main", 2);
            EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name() << " on " << map.scene;
        }
        a.Picture(map.scene);
        for (Player* p : {&b, &a}) LeaveToLobby(*p);
    }
    for (Player* p : {&a, &b}) {
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
        EXPECT_EQ(p->Quit(), 0) << p->Name();
    }
}

TEST_F(Play, EveryMapOfFreeForAll) {
    Server server;
    EnterEach(AddPlayer("A", {.server = &server, .speed = 2}),
              AddPlayer("B", {.server = &server, .speed = 2}),
              {{"Free for all", "Town square", "FFA_TownSquare"},
               {"Free for all", "Warehouse", "FFA_Warehouse"},
               {"Free for all", "House", "FFA_House"},
               {"Free for all", "Island", "FFA_Island"},
               {"Free for all", "Rooftops", "FFA_Rooftops"},
               {"Free for all", "Ruins", "FFA_Ruins"}});
}

TEST_F(Play, EveryMapOfTheHiddenRoleAndZombieModes) {
    Server server;
    EnterEach(AddPlayer("A", {.server = &server, .speed = 2}),
              AddPlayer("B", {.server = &server, .speed = 2}),
              {{"Mafia", "Harbor", "Mafia_Harbor"},
               {"Murder", "Manor", "Murder_Manor"},
               {"Zombies", "Town", "Zombie_Town"}});
}

TEST_F(Play, EveryMapOfTheCourseAndParkModes) {
    Server server;
    EnterEach(AddPlayer("A", {.server = &server, .speed = 2}),
              AddPlayer("B", {.server = &server, .speed = 2}),
              {{"Bhop", "Steps", "Bhop_Steps"},
               {"Surf", "Waves", "Surf_Waves"},
               {"Minigames", "Park", "Minigames_Park"}});
}

TEST_F(Play, EveryMapOfGolfAndSandbox) {
    Server server;
    EnterEach(AddPlayer("A", {.server = &server, .speed = 2}),
              AddPlayer("B", {.server = &server, .speed = 2}),
              {{"Golf", "Meadow", "Golf_Meadow"},
               {"Golf", "Canyon", "Golf_Canyon"},
               {"Sandbox", "Flats", "Sandbox_Flats"},
               {"Sandbox", "Moon base", "Sandbox_Moon"}});
}

}  // namespace
}  // namespace vantrel::play
