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
    // The menu may come back on the home page or on the room list, which a player leaves by its Back.
    for (int tries = 0; tries < 300 && !ShowsText(p, "Create room"); ++tries) {
        if (ShowsText(p, "Play online"))
            p.Do("click Play online");
        else if (ShowsText(p, "Server list"))
            p.Do("click Back");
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

// A new player in Russian at 1024 x 768 makes a room on every map in turn, alone: each loads with its
// words in the player's language, and the pause page leads back to the lobby. Filmed, it leaves a
// picture of each map in Russian at the smaller size.
TEST_F(Play, EveryMapOpensForAPlayerInRussianInTheSmallerWindow) {
    Server server;
    Player& p = AddPlayer("ru", {.server = &server,
                                 .speed = 2,
                                 .extra = {"--size", "1024x768"},
                                 .environment = {{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}});
    RussianGuestFirstRun(p, "Аня");
    const auto toLobby = [&] {
        for (int tries = 0; tries < 300 && !ShowsText(p, "Создать комнату"); ++tries) {
            if (ShowsText(p, "Играть онлайн"))
                p.Do("click Играть онлайн");
            else if (ShowsText(p, "Список серверов"))
                p.Do("click Назад");
            p.Do("wait 0.2");
        }
        for (int tries = 0; tries < 300 && ShowsText(p, "Подключение к серверу"); ++tries) p.Do("wait 0.1");
    };
    toLobby();
    const MapOfMode maps[] = {
        {"Каждый за себя", "Площадь", "FFA_TownSquare"},
        {"Каждый за себя", "Склад", "FFA_Warehouse"},
        {"Каждый за себя", "Дом", "FFA_House"},
        {"Каждый за себя", "Остров", "FFA_Island"},
        {"Каждый за себя", "Крыши", "FFA_Rooftops"},
        {"Каждый за себя", "Руины", "FFA_Ruins"},
        {"Мафия", "Гавань", "Mafia_Harbor"},
        {"Убийца", "Усадьба", "Murder_Manor"},
        {"Зомби", "Городок", "Zombie_Town"},
        {"Распрыжка", "Ступени", "Bhop_Steps"},
        {"Сёрф", "Волны", "Surf_Waves"},
        {"Мини-игры", "Парк", "Minigames_Park"},
        {"Гольф", "Луг", "Golf_Meadow"},
        {"Гольф", "Каньон", "Golf_Canyon"},
        {"Песочница", "Равнина", "Sandbox_Flats"},
        {"Песочница", "Лунная база", "Sandbox_Moon"},
    };
    for (const MapOfMode& map : maps) {
        SCOPED_TRACE(map.scene);
        PressWhenShown(p, "Создать комнату");
        p.Do("until text Название комнаты");
        ChooseWhenShown(p, map.mode);
        ChooseWhenShown(p, map.shown);
        for (int tries = 0; tries < 12 && p.Scene() == "Menu"; ++tries) {
            p.Do("wait 0.2");
            p.Do("click Создать");
            for (int step = 0; step < 50 && p.Scene() == "Menu"; ++step) p.Do("wait 0.1");
        }
        p.Do("until scene " + map.scene, 120);
        ASSERT_EQ(p.Scene(), map.scene);
        WaitCount(p, "PlayerOnServer_Main", 1);
        p.Picture(map.scene);
        EXPECT_EQ(p.Do("stats")["exceptions"].get<int>(), 0) << map.scene;
        p.Do("key Escape tap");
        p.Do("until text Выйти из игры");
        p.Do("call CurrentMenu OpenMainMenu");
        p.Do("until scene Menu", 120);
        toLobby();
    }
    EXPECT_EQ(p.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
