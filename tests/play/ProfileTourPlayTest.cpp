#include <string>
#include <vector>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

// One language's words for what a new player presses on the way in, and the page's own words to wait for.
struct Words {
    const char* lang;
    const char *accept, *guest, *proceed, *name, *play, *home, *gift;
};

// A page of the menu, reached by pressing the widget that shows `press` (a name, the same in every
// language, or a text, with its Russian), and a text that only the page shows, in English and Russian.
struct Stop {
    const char *press, *pressRu;
    const char *en, *ru;
    const char* picture;
};

const std::vector<Stop>& Tour() {
    static const std::vector<Stop> stops = [] {
        std::vector<Stop> tour = {
            {"Online", "Online", "Pick a room yourself", "Выберите комнату сами", "online"},
            {"Browse", "Browse", "Refresh", "Обновить", "server-list"},
            {"Home", "Home", "Ready for a round?", "Готовы к раунду?", ""},
            {"Online", "Online", "Pick a room yourself", "Выберите комнату сами", ""},
            {"Quick", "Quick", "Find a room", "Найти комнату", "quick-join"},
            {"Home", "Home", "Ready for a round?", "Готовы к раунду?", ""},
            {"Online", "Online", "Pick a room yourself", "Выберите комнату сами", ""},
            {"New", "New", "Player limit", "Лимит игроков", "create-room"},
            {"Home", "Home", "Ready for a round?", "Готовы к раунду?", ""},
            {"Looks", "Looks", "Main weapon", "Основное оружие", "appearance"},
        };
        // Every choice of the appearance page opens its own page, left by its Back.
        for (const char* choice :
             {"ChooseMainWeapon", "ChooseSecondWeapon", "ChooseGrenade", "ChooseMeleeWeapon", "ChooseHat",
              "ChoosePlayerModel", "ChooseTrail", "ChooseCustomization", "ChooseCase", "ChooseInventory",
              "ChooseSandbox", "ChooseMafia", "ChooseMurder"}) {
            tour.push_back({choice, choice, "Back", "Назад", choice});
            tour.push_back({"Back", "Назад", "Main weapon", "Основное оружие", ""});
        }
        const std::vector<Stop> rest = {
            {"Shop", "Shop", "Watch for silver", "Смотреть за серебро", "shop"},
            {"Options", "Options", "Choose a tab on the left", "Выберите раздел слева", "settings"},
            {"TabControls", "TabControls", "Look sensitivity X", "Чувствительность по X",
             "settings-controls"},
            {"TabAudio", "TabAudio", "Button clicks", "Звук кнопок", "settings-audio"},
            {"TabVideo", "TabVideo", "Quality preset", "Пресет качества", "settings-video"},
            {"TabGameplay", "TabGameplay", "Voice chat off", "Голосовой чат выключен", "settings-gameplay"},
            {"Home", "Home", "Ready for a round?", "Готовы к раунду?", ""},
            {"Singleplayer", "Singleplayer", "Learn a mode", "Обучение режиму", "singleplayer"},
            {"Home", "Home", "Ready for a round?", "Готовы к раунду?", ""},
            {"Workshop", "Workshop", "Player maps are not available yet", "Карты игроков пока недоступны",
             "workshop"},
            {"Home", "Home", "Ready for a round?", "Готовы к раунду?", ""},
            {"FriendsButton", "FriendsButton", "All friends", "Всего друзей", "friends"},
        };
        tour.insert(tour.end(), rest.begin(), rest.end());
        return tour;
    }();
    return stops;
}

// A new player in each language at each window size goes through every page of the menu that a button
// leads to, and each page shows its own words in the player's language. Filmed, it leaves a picture of
// every page to look at.
TEST_F(Play, ProfileEveryMenuPageOpensInEnglishAndRussianAtBothWindowSizes) {
    Server server;
    const Words languages[] = {
        {"en_GB.UTF-8", "Accept", "Play as guest", "Continue", "What should we call you?", "Let's play",
         "Ready for a round?", "Take the gift"},
        {"ru_RU.UTF-8", "Принять", "Играть как гость", "Продолжить", "Как вас называть?", "Играть",
         "Готовы к раунду?", "Забрать подарок"},
    };
    for (const char* size : {"1280x720", "1024x768"}) {
        for (const Words& w : languages) {
            const bool russian = std::string(w.lang).starts_with("ru");
            const std::string who = std::string(russian ? "ru-" : "en-") + size;
            Player& p = AddPlayer(who, {.server = &server,
                                        .extra = {"--size", size},
                                        .environment = {{"LANG", w.lang}, {"LC_ALL", w.lang}}});
            PressWhenShown(p, w.accept);
            PressWhenShown(p, w.guest);
            p.Do("wait 0.5");
            PressWhenShown(p, w.accept);
            PressWhenShown(p, w.proceed);
            p.Do(std::string("until text ") + w.name);
            p.Picture("name");
            TypeIntoField(p, "Name", russian ? "Аня" : "Ann");
            PressWhenShown(p, w.play);
            p.Do(std::string("until text ") + w.home);
            p.Do("wait 1");
            if (ShowsText(p, w.gift)) {
                p.Picture("gift");
                p.Do(std::string("click ") + w.gift);
                // Presses are not taken while the gift's coins fly.
                p.Do("wait 3");
            }
            p.Picture("home");
            for (const Stop& stop : Tour()) {
                const std::string shown = russian ? stop.ru : stop.en;
                const std::string press = russian ? stop.pressRu : stop.press;
                p.Do("click " + press);
                for (int tries = 0; tries < 100 && !ShowsText(p, shown); ++tries) p.Do("wait 0.05");
                EXPECT_TRUE(ShowsText(p, shown)) << who << ": after " << press << " no '" << shown << "'";
                if (*stop.picture) p.Picture(stop.picture);
            }
            EXPECT_EQ(p.Do("stats")["exceptions"].get<int>(), 0) << who;
            EXPECT_EQ(p.Quit(), 0) << who;
        }
    }
}

}  // namespace
}  // namespace vantrel::play
