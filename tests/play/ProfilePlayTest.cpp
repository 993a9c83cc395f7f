#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <utility>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

// The game's content with the policy gate as its first scene.
std::string ContentStartingAtTheGate() {
    const char* source = std::getenv("VANTREL_CONTENT");
    if (!source) return {};
    const std::filesystem::path copy = FreshFolder("content");
    std::filesystem::copy(
        source, copy,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ifstream in(copy / "app/App.yaml");
    std::stringstream text;
    text << in.rdbuf();
    in.close();
    std::string app = text.str();
    const std::string::size_type at = app.find("FirstScene:");
    if (at == std::string::npos) return {};
    app.replace(at, app.find('\n', at) - at, "FirstScene: Policy");
    std::ofstream(copy / "app/App.yaml", std::ios::trunc) << app;
    return copy.string();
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

/// The whole stored save, as text.
std::string SaveText(const std::string& folder) {
    std::ifstream in(folder + "/Saves", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string FromBase64(const std::string& text) {
    static const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    unsigned value = 0;
    int bits = 0;
    for (char ch : text) {
        const auto at = digits.find(ch);
        if (at == std::string::npos) break;
        value = (value << 6) | static_cast<unsigned>(at);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((value >> bits) & 0xFF);
        }
    }
    return out;
}

/// The stored profile record, as the save controller's entry of the container holds it; null when none.
nlohmann::json StoredProfile(const std::string& folder) {
    const nlohmann::json container = nlohmann::json::parse(SaveText(folder), nullptr, false);
    if (container.is_discarded() || !container.contains("SavedData")) return nullptr;
    for (const auto& entry : container["SavedData"])
        if (entry.value("Token", "") == "SaveController")
            return nlohmann::json::parse(FromBase64(entry.value("Data", "")), nullptr, false);
    return nullptr;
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
