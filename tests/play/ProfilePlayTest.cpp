#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

// The game's content with the policy gate as its first scene.
std::string ContentStartingAtTheGate() {
    return CopyOfContent("content", "Policy");
}

// How often the engine's and the mobile channel were told of the launch, from the new log lines.
std::pair<int, int> LaunchReports(Player& player) {
    std::pair<int, int> count;
    const nlohmann::json log = player.Do("log");
    for (const auto& line : log["lines"]) {
        const std::string text = line.get<std::string>();
        for (const char* event : {"GameOpened UTC_Time=", "Platform Platform="}) {
            if (text.find(std::string("[Analytics] ") + event) != std::string::npos) ++count.first;
            if (text.find(std::string("[MobileAnalytics] ") + event) != std::string::npos) ++count.second;
        }
    }
    return count;
}

TEST_F(Play, ProfileFirstLaunch) {
    const std::string content = ContentStartingAtTheGate();
    ASSERT_FALSE(content.empty());
    const std::string folder = FreshFolder("first-launch");
    Player::Setup setup{.dataDir = folder, .environment = {{"VANTREL_CONTENT", content}}};
    {
        Player& a = AddPlayer("A", setup);
        a.Do("until text Accept");
        EXPECT_EQ(a.Scene(), "Policy");
        a.Do("click Read the policy");
        a.Do("wait 0.5");
        EXPECT_EQ(a.Scene(), "Policy") << "reading the policy does not pass the gate";
        bool opened = false;
        const nlohmann::json log = a.Do("log");
        for (const auto& line : log["lines"])
            opened |=
                line.get<std::string>().find("Opening https://local.invalid/policy") != std::string::npos;
        EXPECT_TRUE(opened);
        a.Do("click Accept");
        a.Do("until scene Logo");
        a.Do("until scene LoginScreen");
        EXPECT_EQ(LaunchReports(a), std::make_pair(2, 2));
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    Player& again = AddPlayer("A2", setup);
    again.Do("until scene Logo");
    again.Do("until scene LoginScreen");
    EXPECT_EQ(LaunchReports(again), std::make_pair(2, 2));
    EXPECT_EQ(again.Quit(), 0);
}

/// The gold and silver coins in the stored profile together, or -1 when it has none.
int StoredCoins(const std::string& folder) {
    const nlohmann::json profile = StoredProfile(folder);
    if (!profile.is_object() || !profile.contains("Profile")) return -1;
    // The record keeps each kind shifted by its fixed offset.
    const nlohmann::json& p = profile["Profile"];
    return static_cast<int>(
        std::lround(p.value("_GoldCoins", -1e9) + 1987 + p.value("_SilverCoins", -1e9) + 3571));
}

/// Whether the daily gift's popup shows within three seconds of the menu.
bool GiftOffered(Player& p) {
    for (int tries = 0; tries < 30; ++tries) {
        const auto texts = p.Texts();
        if (std::find(texts.begin(), texts.end(), "Take the gift") != texts.end()) return true;
        p.Do("wait 0.1");
    }
    return false;
}

TEST_F(Play, ProfileAGuestsNameAndCoinsComeBackAndAnOlderSaveIsRewritten) {
    const std::string content = ContentStartingAtTheGate();
    ASSERT_FALSE(content.empty());
    const std::string folder = FreshFolder("guest-profile");
    const Player::Setup setup{.dataDir = folder, .environment = {{"VANTREL_CONTENT", content}}};
    int coins = -1;
    {
        // The guest is offered "Player" and five digits and starts with no coins; the gift brings some.
        Player& a = AddPlayer("A", setup);
        PressWhenShown(a, "Accept");
        PressWhenShown(a, "Play as guest");
        a.Do("until text To play, please accept how we look after your data.");
        PressWhenShown(a, "Accept");
        PressWhenShown(a, "Continue");
        a.Do("until text What should we call you?");
        const auto fields = a.Do("get InputField Text")["instances"];
        EXPECT_TRUE(std::any_of(fields.begin(), fields.end(), [](const nlohmann::json& f) {
            return std::regex_match(f["fields"]["Text"].get<std::string>(), std::regex("Player [0-9]{5}"));
        })) << fields.dump();
        // A save asked for while another is being written follows it a tenth of a second later.
        for (int tries = 0; tries < 20 && !std::filesystem::exists(folder + "/Saves"); ++tries)
            a.Do("wait 0.1");
        EXPECT_TRUE(std::filesystem::exists(folder + "/Saves")) << "the new profile is stored at once";
        EXPECT_EQ(StoredCoins(folder), 0);
        PressWhenShown(a, "Let's play");
        a.Do("until text Play online");
        ASSERT_TRUE(GiftOffered(a));
        TakeDailyGift(a);
        EXPECT_EQ(a.Quit(), 0);
        coins = StoredCoins(folder);
        EXPECT_GT(coins, 0) << "the gift's coins were saved at quit";
    }
    {
        // The next run keeps them, and the day's gift is not offered again.
        Player& again = AddPlayer("A2", setup);
        PressWhenShown(again, "Play as guest");
        again.Do("until text Play online");
        EXPECT_FALSE(GiftOffered(again));
        EXPECT_EQ(again.Quit(), 0);
        EXPECT_EQ(StoredCoins(folder), coins);
    }
    // A save in the older binary form loads, and the next save is JSON.
    const std::filesystem::path fixture = std::filesystem::path(std::getenv("VANTREL_CONTENT")) /
                                          "../tests/game/core/fixtures/binary-form-save.bin";
    std::filesystem::copy_file(fixture, folder + "/Saves", std::filesystem::copy_options::overwrite_existing);
    Player& old = AddPlayer("Old", setup);
    PressWhenShown(old, "Play as guest");
    old.Do("until text Play online");
    old.Do("until text Old Profile");
    EXPECT_EQ(old.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(old.Quit(), 0);
    const std::string rewritten = SaveText(folder);
    ASSERT_FALSE(rewritten.empty());
    EXPECT_EQ(rewritten.front(), '{');
    const nlohmann::json profile = StoredProfile(folder);
    ASSERT_TRUE(profile.is_object()) << rewritten.substr(0, 200);
    EXPECT_EQ(profile["Profile"].value("PlayerName", ""), "Old Profile");
}

/// The profile's coins of one kind, as the counter of the page on show (Shop or Weapon) shows them.
float ShownCoins(Player& p, const std::string& kind, const std::string& page) {
    const nlohmann::json reply = p.Do("get DrawCoins");
    for (const auto& instance : reply["instances"])
        if (instance["fields"]["Coin"] == kind &&
            instance["path"].get<std::string>().rfind("/Pages/" + page + "/", 0) == 0)
            return instance["fields"]["Count"].get<float>();
    ADD_FAILURE() << "no " << kind << " counter on " << page;
    return -1;
}

/// The player's own friend code, as the friends panel's dialog shows it; the dialog is closed again.
std::string OwnFriendCode(Player& p) {
    PressWhenShown(p, "Friends");
    PressWhenShown(p, "My friend code");
    p.Do("until text Your friend code");
    static const std::regex code("[0-9]+-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}");
    std::string found;
    const nlohmann::json fields = p.Do("get InputField Text");
    for (const auto& instance : fields["instances"]) {
        const std::string text = instance["fields"]["Text"];
        if (std::regex_match(text, code)) found = text;
    }
    EXPECT_FALSE(found.empty()) << p.Name() << " shows no friend code: " << fields.dump();
    PressWhenShown(p, "Done");
    p.Do("wait 0.3");
    p.Do("click Close");
    p.Do("wait 0.3");
    return found;
}

/// The friend codes that the stored profile keeps.
std::vector<std::string> StoredFriends(const std::string& folder) {
    std::vector<std::string> tokens;
    const nlohmann::json profile = StoredProfile(folder);
    if (!profile.is_object() || !profile.contains("FriendsHander")) return tokens;
    for (const auto& f : profile["FriendsHander"]["Friends"])
        tokens.push_back(f.value("GlobalUnicalToken", ""));
    return tokens;
}

TEST_F(Play, ProfileABoughtSkinAFriendAndTheCoinsOutliveARestart) {
    Server server;
    const std::string content = ContentStartingAtTheGate();
    ASSERT_FALSE(content.empty());
    // B is the friend to be; A adds B's code.
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    GuestFirstRun(b, "Bob");
    const std::string bobs = OwnFriendCode(b);
    ASSERT_FALSE(bobs.empty());

    const std::string folder = FreshFolder("profile-keeps");
    const Player::Setup setup{
        .server = &server, .dataDir = folder, .environment = {{"VANTREL_CONTENT", content}}};
    std::string code;
    float silver = -1;
    {
        Player& a = AddPlayer("A", setup);
        GuestFirstRun(a, "Alice");
        // An advert's 100 silver and the gift pay for the desert rifle.
        PressWhenShown(a, "Shop");
        PressWhenShown(a, "Watch for silver");
        a.Do("until text Advertisement");
        for (int tries = 0; tries < 300 && ShowsText(a, "Advertisement"); ++tries) a.Do("wait 0.1");
        for (int tries = 0; tries < 100 && ShownCoins(a, "Silver", "Shop") < 125; ++tries) a.Do("wait 0.1");
        ASSERT_GE(ShownCoins(a, "Silver", "Shop"), 125);
        PressWhenShown(a, "Appearance");
        PressWhenShown(a, "Main weapon");
        a.Do("until text AMM rifle");
        a.Do("click MainWeaponSkinNext");
        a.Do("until text Desert");
        PressWhenShown(a, "Buy");
        PressWhenShown(a, "Equip");
        a.Do("wait 0.3");
        EXPECT_FALSE(ShowsText(a, "Equip")) << "the skin is equipped";
        silver = ShownCoins(a, "Silver", "Weapon");
        PressWhenShown(a, "Home");
        a.Do("until text Play online");
        code = OwnFriendCode(a);
        PressWhenShown(a, "Friends");
        PressWhenShown(a, "Add a friend");
        TypeIntoField(a, "Token", bobs);
        PressWhenShown(a, "Add");
        a.Do("wait 0.3");
        a.Do("click Close");
        a.Do("wait 0.3");
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        // The quit comes at once: what changed since the last periodic save is written on the way out.
        EXPECT_EQ(a.Quit(), 0);
    }
    EXPECT_EQ(StoredFriends(folder), std::vector<std::string>{bobs});
    const int coins = StoredCoins(folder);

    Player& again = AddPlayer("A2", setup);
    PressWhenShown(again, "Play as guest");
    again.Do("until text Play online");
    EXPECT_FALSE(GiftOffered(again)) << "no second gift that day";
    EXPECT_EQ(OwnFriendCode(again), code);
    PressWhenShown(again, "Appearance");
    PressWhenShown(again, "Main weapon");
    again.Do("until text Desert");
    again.Do("wait 0.3");
    EXPECT_FALSE(ShowsText(again, "Equip")) << "the bought skin is still equipped";
    EXPECT_EQ(ShownCoins(again, "Silver", "Weapon"), silver);
    // The friend's row comes from the server, once the lobby is connected.
    PressWhenShown(again, "Home");
    PressWhenShown(again, "Play online");
    again.Do("until text Server list");
    for (int tries = 0; tries < 300 && ShowsText(again, "Connecting to the server…"); ++tries)
        again.Do("wait 0.1");
    PressWhenShown(again, "Back");
    PressWhenShown(again, "Friends");
    // The row shows the name the friend was added under, and B, in the menu, as online.
    const auto listed = [&again] {
        const std::vector<std::string> texts = again.Texts();
        return std::count(texts.begin(), texts.end(), "Player") == 1 &&
               std::count(texts.begin(), texts.end(), "Online") >= 2;
    };
    for (int tries = 0; tries < 300 && !listed(); ++tries) again.Do("wait 0.1");
    EXPECT_TRUE(listed()) << "B, the kept friend, is listed";
    EXPECT_EQ(again.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(again.Quit(), 0);
    EXPECT_EQ(StoredCoins(folder), coins);
    EXPECT_EQ(StoredFriends(folder), std::vector<std::string>{bobs});
}

/// The stored cloud saved game of the game account, as text; empty when never written.
std::string CloudText(const std::string& folder) {
    std::ifstream in(folder + "/Cloud/SavedGame", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

/// The profile record inside a stored container's text, as `StoredProfile` reads the guest's.
nlohmann::json ProfileIn(const std::string& text) {
    const nlohmann::json container = nlohmann::json::parse(text, nullptr, false);
    if (container.is_discarded() || !container.contains("SavedData")) return nullptr;
    for (const auto& entry : container["SavedData"])
        if (entry.value("Token", "") == "SaveController")
            return nlohmann::json::parse(FromBase64(entry.value("Data", "")), nullptr, false);
    return nullptr;
}

/// Whether a new log line holds the text, waiting up to half a minute for it.
bool LogShows(Player& p, const std::string& text) {
    for (int tries = 0; tries < 300; ++tries) {
        const nlohmann::json log = p.Do("log");
        for (const auto& line : log["lines"])
            if (line.get<std::string>().find(text) != std::string::npos) return true;
        p.Do("wait 0.1");
    }
    return false;
}

TEST_F(Play, ProfileTheGameAccountKeepsItsOwnProfileApartFromTheGuests) {
    const std::string content = ContentStartingAtTheGate();
    ASSERT_FALSE(content.empty());
    const std::string folder = FreshFolder("account-profile");
    const Player::Setup setup{.dataDir = folder, .environment = {{"VANTREL_CONTENT", content}}};
    {
        Player& a = AddPlayer("A", setup);
        GuestFirstRun(a, "Alice");
        EXPECT_EQ(a.Quit(), 0);
    }
    const int guestCoins = StoredCoins(folder);
    ASSERT_GT(guestCoins, 0);
    {
        // The guest signs out; the game account gets a profile of its own, named after the account.
        Player& a = AddPlayer("A2", setup);
        PressWhenShown(a, "Play as guest");
        a.Do("until text Play online");
        PressWhenShown(a, "Sign out");
        a.Do("until scene LoginScreen");
        // The iPhone's account is not offered on this device: its button only tells so.
        PressWhenShown(a, "Game Center");
        a.Do("until text Game Center is not available on this device.");
        PressWhenShown(a, "OK");
        a.Do("wait 0.5");
        EXPECT_EQ(a.Scene(), "LoginScreen");
        EXPECT_FALSE(ShowsText(a, "Game Center is not available on this device."));
        PressWhenShown(a, "Game account");
        a.Do("until scene Menu");
        a.Do("until text What should we call you?");
        const auto fields = a.Do("get InputField Text")["instances"];
        EXPECT_TRUE(
            std::any_of(fields.begin(), fields.end(),
                        [](const nlohmann::json& f) { return f["fields"]["Text"] == "Local Player"; }))
            << "the account's name is offered: " << fields.dump();
        PressWhenShown(a, "Let's play");
        a.Do("until text Play online");
        TakeDailyGift(a);
        EXPECT_TRUE(ShowsText(a, "Local Player"));
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    const std::string cloud = CloudText(folder);
    const nlohmann::json account = ProfileIn(cloud);
    ASSERT_TRUE(account.is_object()) << "the account's profile is in the cloud: " << cloud.substr(0, 200);
    EXPECT_EQ(account["Profile"].value("PlayerName", ""), "Local Player");
    EXPECT_EQ(StoredProfile(folder)["Profile"].value("PlayerName", ""), "Alice")
        << "the guest's is untouched";
    EXPECT_EQ(StoredCoins(folder), guestCoins);
    {
        // The account's profile comes back after a restart, without the name page.
        Player& a = AddPlayer("A3", setup);
        PressWhenShown(a, "Game account");
        a.Do("until text Play online");
        EXPECT_TRUE(ShowsText(a, "Local Player"));
        EXPECT_FALSE(ShowsText(a, "What should we call you?"));
        EXPECT_EQ(a.Quit(), 0);
    }
    // With the cloud refusing to read, the login stays put and the cloud's profile is kept.
    const std::string before = CloudText(folder);
    std::filesystem::create_directories(folder + "/GameAccount");
    std::ofstream(folder + "/GameAccount/Switches") << "cloud-read refuse\n";
    {
        Player& a = AddPlayer("A4", setup);
        PressWhenShown(a, "Game account");
        EXPECT_TRUE(LogShows(a, "The saved game could not be read"));
        a.Do("wait 1");
        EXPECT_EQ(a.Scene(), "LoginScreen");
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    EXPECT_EQ(CloudText(folder), before) << "the cloud's profile was not overwritten";
    EXPECT_EQ(ProfileIn(CloudText(folder))["Profile"].value("PlayerName", ""), "Local Player");
}

/// Whether the menu's rating prompt is showing, after the menu has had a moment to open it.
bool AsksForARating(Player& p) {
    p.Do("until text Play online");
    p.Do("wait 0.5");
    return ShowsText(p, "Enjoying Vantrel?");
}

/// Answers the rating prompt by one of its buttons and waits for it to close.
void AnswerRating(Player& p, const std::string& button) {
    PressWhenShown(p, button);
    for (int tries = 0; tries < 50 && ShowsText(p, "Enjoying Vantrel?"); ++tries) p.Do("wait 0.1");
    EXPECT_FALSE(ShowsText(p, "Enjoying Vantrel?")) << p.Name() << " answered " << button;
}

/// Puts the stored guest profile at a level, as a player who has played that far has it.
void SetStoredLevel(const std::string& folder, int level) {
    nlohmann::json container = nlohmann::json::parse(SaveText(folder));
    for (auto& entry : container["SavedData"])
        if (entry.value("Token", "") == "SaveController") {
            nlohmann::json profile = nlohmann::json::parse(FromBase64(entry["Data"].get<std::string>()));
            profile["Profile"]["_Level"] = level;
            entry["Data"] = ToBase64(profile.dump());
        }
    std::ofstream(folder + "/Saves", std::ios::binary | std::ios::trunc) << container.dump();
    ASSERT_EQ(StoredProfile(folder)["Profile"].value("_Level", -1), level);
}

TEST_F(Play, ProfileAGameAccountsWinAndAchievementReachItsScreens) {
    Server server;
    const std::string content = ContentStartingAtTheGate();
    ASSERT_FALSE(content.empty());
    Player& a =
        AddPlayer("A", {.server = &server, .speed = 2, .environment = {{"VANTREL_CONTENT", content}}});
    PressWhenShown(a, "Accept");
    PressWhenShown(a, "Game account");
    a.Do("until text To play, please accept how we look after your data.");
    PressWhenShown(a, "Accept");
    a.Do("until text What should we call you?");
    PressWhenShown(a, "Let's play");
    a.Do("until text Play online");
    TakeDailyGift(a);

    // The golf tutorial, finished, is an achievement.
    PressWhenShown(a, "Singleplayer");
    a.Do("until text Learn a mode");
    PressWhenShown(a, "Golf");
    PressWhenShown(a, "Start");
    a.Do("until scene Tutorial_Golf");
    for (const char* page : {"1. Aim and strike", "2. Look around", "3. Beat the par", "4. Play together"}) {
        a.Do("until text " + std::string(page));
        PressWhenShown(a, "Next");
    }
    a.Do("until scene Menu");
    // The store's popup follows a finished tutorial.
    PressWhenShown(a, "Later");
    for (int tries = 0; tries < 50 && ShowsText(a, "Vantrel is on the desktop too"); ++tries)
        a.Do("wait 0.1");

    // A won surf round counts a victory.
    PressWhenShown(a, "Play online");
    a.Do("until text Server list");
    for (int tries = 0; tries < 300 && ShowsText(a, "Connecting to the server…"); ++tries) a.Do("wait 0.1");
    CreateRoom(a, {.mode = "Surf", .map = "Waves", .name = "Account surf", .scene = "Surf_Waves"});
    const auto field = [&a](const std::string& type, const std::string& name) {
        const nlohmann::json reply = a.Do("get " + type + " " + name);
        return reply["instances"].empty() ? nlohmann::json() : reply["instances"][0]["fields"][name];
    };
    for (int tries = 0; tries < 600 && field("SurfGamemode", "RoundInProgress") != true; ++tries)
        a.Do("wait 0.1");
    for (int tries = 0; tries < 600 && a.Do("get PlayerGameModeController")["instances"].empty(); ++tries)
        a.Do("wait 0.1");
    a.Do("wait 1");
    a.Do("key W down");
    for (int tries = 0; tries < 600 && field("Surf_ShowVictory", "LastShowLines") != 2; ++tries)
        a.Do("wait 0.1");
    a.Do("key W up");
    ASSERT_EQ(field("Surf_ShowVictory", "LastShowLines"), 2) << "the round was won";
    a.Do("key Escape tap");
    PressWhenShown(a, "Leave the game");
    a.Do("until scene Menu");
    a.Do("until text Play online");

    // The platform's own screens show the victory count and the achievement.
    a.Do("log");
    PressWhenShown(a, "Leaderboard");
    EXPECT_TRUE(LogShows(a, "[GameAccount] leaderboard SurfWins: 1"));
    PressWhenShown(a, "Achievements");
    EXPECT_TRUE(LogShows(a, "[GameAccount] achievement achievement_golf_tutorial: 100%"));
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
    EXPECT_EQ(a.Quit(), 0);
}

TEST_F(Play, ProfileTheMenuAsksForARatingFromLevelOne) {
    const std::string content = ContentStartingAtTheGate();
    ASSERT_FALSE(content.empty());
    const std::string folder = FreshFolder("rating");
    const Player::Setup setup{.dataDir = folder, .environment = {{"VANTREL_CONTENT", content}}};
    {
        Player& b = AddPlayer("B", setup);
        GuestFirstRun(b, "Bob");
        EXPECT_FALSE(ShowsText(b, "Enjoying Vantrel?")) << "not before level 1";
        EXPECT_EQ(b.Quit(), 0);
    }
    SetStoredLevel(folder, 1);
    // Each answer is followed by a new start of the menu, where the prompt is asked or not.
    const struct {
        int level;
        bool asks;
        const char* answer;
    } runs[] = {{1, true, "Later"},   {1, true, "No thanks"}, {1, false, ""},
                {2, true, "Rate it"}, {2, false, ""},         {3, false, ""}};
    int run = 0;
    for (const auto& r : runs) {
        if (r.level != StoredProfile(folder)["Profile"].value("_Level", -1)) SetStoredLevel(folder, r.level);
        Player& b = AddPlayer("B" + std::to_string(++run), setup);
        PressWhenShown(b, "Play as guest");
        ASSERT_EQ(AsksForARating(b), r.asks) << "run " << run << " at level " << r.level;
        b.Do("log");
        if (r.asks) AnswerRating(b, r.answer);
        if (std::string(r.answer) == "Rate it") {
            EXPECT_TRUE(LogShows(b, "Opening https://local.invalid/store"));
        }
        EXPECT_EQ(b.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(b.Quit(), 0);
    }
}

TEST_F(Play, ProfileRussianStartsInRussianAndPolishInEnglish) {
    Server server;
    const std::string content = ContentStartingAtTheGate();
    ASSERT_FALSE(content.empty());
    // The labels a player presses or reads, in the language the game should pick.
    const struct {
        const char* lang;
        const char *accept, *guest, *proceed, *name, *play, *lobby, *create, *mode, *map;
    } cases[] = {
        {"ru_RU.UTF-8", "Принять", "Играть как гость", "Продолжить", "Как вас называть?", "Играть",
         "Играть онлайн", "Создать комнату", "Песочница", "Равнина"},
        {"pl_PL.UTF-8", "Accept", "Play as guest", "Continue", "What should we call you?", "Let's play",
         "Play online", "Create room", "Sandbox", "Flats"},
    };
    for (const auto& c : cases) {
        Player& p = AddPlayer(
            c.lang, {.server = &server,
                     .environment = {{"VANTREL_CONTENT", content}, {"LANG", c.lang}, {"LC_ALL", c.lang}}});
        PressWhenShown(p, c.accept);
        PressWhenShown(p, c.guest);
        p.Do("wait 0.5");
        PressWhenShown(p, c.accept);
        PressWhenShown(p, c.proceed);
        p.Do("until text " + std::string(c.name));
        PressWhenShown(p, c.play);
        p.Do("until text " + std::string(c.lobby));
        // The gift, in whatever words, is taken by its only button when it shows.
        p.Do("wait 1");
        for (const char* take : {"Забрать подарок", "Take the gift"})
            if (ShowsText(p, take)) {
                p.Do(std::string("click ") + take);
                p.Do("wait 3");
            }
        // Presses are not taken while the gift's coins fly; a player presses again.
        for (int tries = 0; tries < 20 && !ShowsText(p, c.create); ++tries) {
            p.Do(std::string("click ") + c.lobby);
            p.Do("wait 0.5");
        }
        PressWhenShown(p, c.create);
        PressWhenShown(p, c.mode);
        p.Do("until text " + std::string(c.map));
        EXPECT_EQ(p.Do("stats")["exceptions"].get<int>(), 0) << c.lang;
        EXPECT_EQ(p.Quit(), 0) << c.lang;
    }
}

}  // namespace
}  // namespace vantrel::play
