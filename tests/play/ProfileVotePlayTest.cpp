#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game account's picture, which the web layer serves itself.
constexpr const char* kAccountPicture = "https://local.invalid/avatar.png";

/// The free-for-all's maps by scene, in English and in Russian.
struct MapNames {
    std::string english, russian;
};
const std::map<std::string, MapNames> kMaps = {{"FFA_TownSquare", {"Town square", "Площадь"}},
                                               {"FFA_Warehouse", {"Warehouse", "Склад"}},
                                               {"FFA_House", {"House", "Дом"}},
                                               {"FFA_Island", {"Island", "Остров"}},
                                               {"FFA_Rooftops", {"Rooftops", "Крыши"}},
                                               {"FFA_Ruins", {"Ruins", "Руины"}}};

void UntilGone(Player& p, const std::string& text) {
    for (int tries = 0; tries < 300 && ShowsText(p, text); ++tries) p.Do("wait 0.1");
    EXPECT_FALSE(ShowsText(p, text)) << p.Name() << " still shows '" << text << "'";
}

/// A first run signed in with the game account, ending in the lobby: the policy page, the account's
/// button with the privacy notice, a name of the player's own instead of the account's.
void AccountIntoLobby(Player& p, const std::string& name) {
    PressWhenShown(p, "Accept");
    PressWhenShown(p, "Game account");
    p.Do("until text To play, please accept how we look after your data.");
    PressWhenShown(p, "Accept");
    p.Do("until scene Menu");
    p.Do("until text What should we call you?");
    TypeIntoField(p, "Name", name);
    PressWhenShown(p, "Let's play");
    p.Do("until text Play online");
    TakeDailyGift(p);
}

void OpenLobby(Player& p, const std::string& play, const std::string& list) {
    PressWhenShown(p, play);
    p.Do("until text " + list);
    UntilGone(p, "Connecting to the server…");
    UntilGone(p, "Подключение к серверу…");
}

/// A Russian player's first run as a guest, into the room of that name on the town square.
void RussianGuestIntoRoom(Player& p, const std::string& name, const std::string& room) {
    RussianGuestFirstRun(p, name);
    // Presses are not taken while the gift's coins fly; a player presses again.
    for (int tries = 0; tries < 20 && !ShowsText(p, "Создать комнату"); ++tries) {
        p.Do("click Играть онлайн");
        p.Do("wait 0.5");
    }
    UntilGone(p, "Подключение к серверу…");
    PressWhenShown(p, "Создать комнату");
    p.Do("until text Название комнаты");
    PressWhenShown(p, "Каждый за себя");
    PressWhenShown(p, "Площадь");
    TypeIntoField(p, "RoomName", room);
    for (int tries = 0; tries < 12 && p.Scene() == "Menu"; ++tries) {
        p.Do("wait 0.2");
        p.Do("click Создать");
        for (int step = 0; step < 50 && p.Scene() == "Menu"; ++step) p.Do("wait 0.1");
    }
    p.Do("until scene FFA_TownSquare");
}

/// The addresses whose own picture the player's avatar cache holds.
std::vector<std::string> Received(Player& p) {
    const nlohmann::json value = Field(p, "SpriteDatabase", "ReceivedAvatars");
    return value.is_array() ? value.get<std::vector<std::string>>() : std::vector<std::string>{};
}

/// The map names that the vote's options show, in the order of the options.
std::vector<std::string> OfferedMaps(Player& p) {
    std::vector<std::string> names;
    for (const nlohmann::json reply = p.Do("get Label Text"); const auto& label : reply["instances"])
        if (label["active"] == true && label["path"].get<std::string>().find("/MapName") != std::string::npos)
            names.push_back(label["fields"]["Text"].get<std::string>());
    return names;
}

// Two game-account players meet on the town square; B has turned off other players' pictures in the
// menu's profile panel. C, a guest playing in Russian, joins late: C's scoreboard rows get the accounts'
// picture, B's keep the plain avatar. A, the master, leaves; B and C ask for a new map, and the vote
// offers each the maps in that player's own language; the map both choose loads for both.
TEST_F(Play, ProfileALateJoinerSeesTheAccountsPicturesAndTheVoteSpeaksEachPlayersLanguage) {
    Server server;
    Player& a = AddPlayer("A", {.server = &server});
    Player& b = AddPlayer("B", {.server = &server});
    Player& c = AddPlayer(
        "C", {.server = &server, .environment = {{"LANG", "ru_RU.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}});

    AccountIntoLobby(a, "Ann");
    OpenLobby(a, "Play online", "Server list");
    CreateRoom(a,
               {.mode = "Free for all", .map = "Town square", .name = "Pictures", .scene = "FFA_TownSquare"});

    AccountIntoLobby(b, "Bob");
    // The profile panel's switch is on for a new player; B turns it off.
    const auto downloads = [&b] {
        for (const nlohmann::json reply = b.Do("get Toggle IsOn"); const auto& toggle : reply["instances"])
            if (toggle["path"].get<std::string>().find("/Profile/LoadAvatars") != std::string::npos)
                return toggle["fields"]["IsOn"];
        return nlohmann::json();
    };
    EXPECT_EQ(downloads(), true) << b.Do("get Toggle IsOn").dump().substr(0, 3000);
    PressWhenShown(b, "Download players' pictures");
    b.Do("wait 0.3");
    EXPECT_EQ(downloads(), false);
    OpenLobby(b, "Play online", "Server list");
    CreateRoom(b,
               {.mode = "Free for all", .map = "Town square", .name = "Pictures", .scene = "FFA_TownSquare"});
    for (Player* p : {&a, &b}) WaitCount(*p, "PlayerOnServer_Main", 2);

    RussianGuestIntoRoom(c, "Cid", "Pictures");
    for (Player* p : {&a, &b, &c}) WaitCount(*p, "PlayerOnServer_Main", 3);
    // C's records of A and B carry the accounts' picture address; C's own, a guest's, none.
    int accounts = 0;
    for (const nlohmann::json reply = c.Do("get PlayerOnServer_Main avatarURL");
         const auto& one : reply["instances"])
        accounts += one["fields"]["avatarURL"] == kAccountPicture;
    EXPECT_EQ(accounts, 2) << c.Do("get PlayerOnServer_Main avatarURL").dump();
    // The scoreboard lists everyone with an avatar: C's hold the accounts' picture once it has come, B's
    // only the plain one.
    for (Player* p : {&b, &c}) {
        p->Do("key Tab down");
        p->Do("wait 0.5");
    }
    WaitUntil(c, "received the accounts' picture", [&] {
        const std::vector<std::string> got = Received(c);
        return std::find(got.begin(), got.end(), kAccountPicture) != got.end();
    });
    for (const char* name : {"Ann", "Bob", "Cid"})
        EXPECT_TRUE(ShowsText(c, name)) << "C's scoreboard: " << name;
    for (int tries = 0; tries < 20; ++tries) {
        ASSERT_TRUE(Received(b).empty())
            << "B downloads no pictures: " << Field(b, "SpriteDatabase", "ReceivedAvatars").dump();
        b.Do("wait 0.1");
    }
    EXPECT_TRUE(ShowsText(b, "Ann"));
    for (Player* p : {&b, &c}) p->Do("key Tab up");

    // The master leaves by the pause page; B and C stay in the room.
    a.Do("key Escape tap");
    a.Do("until text Leave the game");
    a.Do("click Leave the game");
    a.Do("until scene Menu");
    for (Player* p : {&b, &c}) WaitCount(*p, "PlayerOnServer_Main", 2);

    SayInChat(b, "/rtv");
    SayInChat(c, "/rtv");
    b.Do("until text Vote for the next map");
    c.Do("until text Выберите следующую карту");
    std::vector<std::string> english, russian;
    WaitUntil(b, "saw the offered maps", [&] {
        english = OfferedMaps(b);
        russian = OfferedMaps(c);
        return english.size() == 5 && russian.size() == 5;
    });
    for (const std::string& name : english)
        EXPECT_TRUE(
            std::any_of(kMaps.begin(), kMaps.end(), [&](const auto& m) { return m.second.english == name; }))
            << "B, in English, is offered '" << name << "'";
    for (const std::string& name : russian)
        EXPECT_TRUE(
            std::any_of(kMaps.begin(), kMaps.end(), [&](const auto& m) { return m.second.russian == name; }))
            << "C, in Russian, is offered '" << name << "'";
    // Both vote for a map that is not the room's own, by the name each reads.
    std::string scene;
    for (const auto& [map, names] : kMaps)
        if (map != "FFA_TownSquare" &&
            std::find(english.begin(), english.end(), names.english) != english.end() &&
            std::find(russian.begin(), russian.end(), names.russian) != russian.end()) {
            scene = map;
            break;
        }
    ASSERT_FALSE(scene.empty()) << "no map offered to both";
    b.Do("click " + kMaps.at(scene).english);
    c.Do("click " + kMaps.at(scene).russian);
    WaitField(b, "MapChanger", "HasMyVote", true);
    WaitField(c, "MapChanger", "HasMyVote", true);
    for (Player* p : {&b, &c}) p->Do("until scene " + scene, 120);
    for (Player* p : {&b, &c}) WaitCount(*p, "PlayerOnServer_Main", 2);

    for (Player* p : {&a, &b, &c}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    EXPECT_EQ(c.Quit(), 0);
    EXPECT_EQ(b.Quit(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

}  // namespace
}  // namespace vantrel::play
