// Play-throughs of the menu's shop pages as a new player makes them: the greeting and the day's gift,
// the adverts of the shop, a weapon preview turned by a drag, a skin bought and equipped that survives a
// restart, the settings that take effect, and a deleted save that takes the coins and skins away.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

#include "play/PlayHarness.h"
#include "play/SessionSteps.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game's content starting at the policy gate.
std::string ShopContent() {
    return CopyOfContent("shop-content");
}

bool ShowsExactly(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool ShowsStarting(Player& p, const std::string& start) {
    for (const std::string& t : p.Texts())
        if (t.rfind(start, 0) == 0) return true;
    return false;
}

/// The profile's coins of one kind, as the counter of the page on show (Shop or Weapon) shows them.
float Coins(Player& p, const std::string& kind, const std::string& page = "Shop") {
    const nlohmann::json reply = p.Do("get DrawCoins");
    for (const auto& instance : reply["instances"])
        if (instance["fields"]["Coin"] == kind &&
            instance["path"].get<std::string>().rfind("/Pages/" + page + "/", 0) == 0)
            return instance["fields"]["Count"].get<float>();
    ADD_FAILURE() << "no " << kind << " counter";
    return -1;
}

/// Lets frames run until the counter of `kind` reaches `value`; fails after half a minute.
void UntilCoins(Player& p, const std::string& kind, float value, const std::string& page = "Shop") {
    for (int tries = 0; tries < 300 && Coins(p, kind, page) != value; ++tries) p.Do("wait 0.1");
    EXPECT_EQ(Coins(p, kind, page), value) << p.Name() << "'s " << kind << " coins";
}

/// Watches the advert behind a button to its end, as the player's placeholder advert plays it.
void WatchAdvert(Player& p, const std::string& button) {
    PressWhenShown(p, button);
    p.Do("until text Advertisement");
    for (int tries = 0; tries < 300 && ShowsExactly(p, "Advertisement"); ++tries) p.Do("wait 0.1");
    EXPECT_FALSE(ShowsExactly(p, "Advertisement")) << "the advert ends";
}

/// The frame rate that the meter shows, or -1 while it shows none.
int MeterRate(Player& p) {
    for (const std::string& t : p.Texts())
        if (t.rfind("FPS: ", 0) == 0) return std::atoi(t.c_str() + 5);
    return -1;
}

/// Lets frames run until the meter shows a rate within the cap (it reads at most the cap less ten).
bool UntilMeterWithin(Player& p, int cap) {
    for (int tries = 0; tries < 100; ++tries) {
        const int rate = MeterRate(p);
        if (rate >= 0 && rate <= cap - 10) return true;
        p.Do("wait 0.1");
    }
    return false;
}

/// The value of the slider of that object name on show.
double SliderValue(Player& p, const std::string& name) {
    const nlohmann::json reply = p.Do("get Slider Value");
    for (const auto& slider : reply["instances"])
        if (slider["path"].get<std::string>().ends_with("/" + name))
            return slider["fields"]["Value"].get<double>();
    ADD_FAILURE() << "no slider " << name;
    return -1;
}

/// The colour of the label of that object name.
nlohmann::json LabelColor(Player& p, const std::string& name) {
    const nlohmann::json reply = p.Do("get Label Color");
    for (const auto& label : reply["instances"])
        if (label["path"].get<std::string>().ends_with("/" + name)) return label["fields"]["Color"];
    ADD_FAILURE() << "no label " << name;
    return {};
}

/// Lets the player's game run at least `frames` more frames, whatever time they take.
void WaitFrames(Player& p, int frames) {
    const int until = p.Do("stats")["frames"].get<int>() + frames;
    for (int tries = 0; tries < 600 && p.Do("stats")["frames"].get<int>() < until; ++tries) p.Do("wait 0.02");
}

/// A drag with the left button held from one point to another (window pixels, origin bottom left),
/// let go and settled: the driver moves it over five frames and lets go in the sixth.
void DragOver(Player& p, int x1, int y1, int x2, int y2) {
    p.Do("drag " + std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
         std::to_string(y2));
    WaitFrames(p, 8);
}

/// The yaw and tilt (degrees) that the selector of that appearance page keeps for the turntable.
std::pair<double, double> TurntableAngles(Player& p, const std::string& page) {
    const nlohmann::json reply = p.Do("get MenuWeaponSelectBase");
    for (const auto& selector : reply["instances"])
        if (selector["path"].get<std::string>().ends_with("/" + page))
            return {selector["fields"]["WeaponRotationX"].get<double>(),
                    selector["fields"]["WeaponRotationY"].get<double>()};
    ADD_FAILURE() << "no selector on the page " << page;
    return {NAN, NAN};
}

/// Whether the preview's turntable shows the rotation of that yaw about its upright and tilt about its
/// depth axis (degrees): the quaternion's parts, signs aside, as the two turns give them.
bool TurntableShows(Player& p, double yaw, double tilt) {
    const nlohmann::json reply = p.Do("get Transform rotation");
    for (const auto& instance : reply["instances"]) {
        if (!instance["path"].get<std::string>().ends_with("/Turntable")) continue;
        const nlohmann::json& q = instance["fields"]["rotation"];
        const double h = yaw * M_PI / 360, t = tilt * M_PI / 360;
        const double want[4] = {std::sin(h) * std::sin(t), std::sin(h) * std::cos(t),
                                std::cos(h) * std::sin(t), std::cos(h) * std::cos(t)};
        for (int i = 0; i < 4; ++i)
            if (std::fabs(std::fabs(q[i].get<double>()) - std::fabs(want[i])) > 0.01) return false;
        return true;
    }
    return false;
}

/// The gain that the player's sound output plays everything at.
double SoundGain(Player& p) {
    const nlohmann::json sound = p.Do("sound");
    EXPECT_EQ(sound["device"], true) << p.Name() << " plays through no sound device";
    return sound["gain"].get<double>();
}

TEST_F(Play, ShopNewPlayerGiftAdvertsSkinAndSettings) {
    const std::string content = ShopContent();
    const std::string data = FreshFolder("shop-player");
    // A sound device that plays into nothing, so that the gain is the device's own.
    const Player::Setup setup{.dataDir = data,
                              .environment = {{"VANTREL_CONTENT", content}, {"ALSOFT_DRIVERS", "null"}}};
    {
        Player& a = AddPlayer("A", setup);
        GuestFirstRun(a, "Alice");

        // The menu greets the new player by name, at level 1, with the version, and the day 1 gift was paid.
        EXPECT_TRUE(ShowsStarting(a, "Good ")) << "a greeting by the time of day";
        EXPECT_TRUE(ShowsText(a, "  Alice"));
        EXPECT_TRUE(ShowsExactly(a, "1")) << "level 1";
        EXPECT_TRUE(ShowsStarting(a, "0.1.0/")) << "the version label";
        const nlohmann::json backgrounds = a.Do("get BackgroundController Swaps");
        ASSERT_EQ(backgrounds["instances"].size(), 1u);
        PressWhenShown(a, "Shop");
        for (int tries = 0; tries < 100 && Coins(a, "Silver") == 0; ++tries) a.Do("wait 0.1");
        const float gift = Coins(a, "Silver");
        EXPECT_GE(gift, 25);
        EXPECT_LT(gift, 150);

        // Reopening the page gives nothing more.
        PressWhenShown(a, "Home");
        a.Do("wait 0.5");
        EXPECT_FALSE(ShowsExactly(a, "Take the gift"));
        EXPECT_EQ(Coins(a, "Silver"), gift);
        // The home page's backdrop grows its picture and then changes it for another.
        for (int tries = 0; tries < 250 && Field(a, "BackgroundController", "Swaps").get<int>() == 0; ++tries)
            a.Do("wait 0.1");
        EXPECT_GT(Field(a, "BackgroundController", "Swaps").get<int>(), 0) << "the backgrounds change";

        // The shop's two adverts pay 1 gold and 100 silver.
        PressWhenShown(a, "Shop");
        WatchAdvert(a, "Watch for gold");
        UntilCoins(a, "Gold", 1);
        WatchAdvert(a, "Watch for silver");
        UntilCoins(a, "Silver", gift + 100);

        // A weapon page: browse, see the stats, be refused a dear skin, buy a cheap one and equip it.
        PressWhenShown(a, "Appearance");
        PressWhenShown(a, "Main weapon");
        a.Do("until text AMM rifle");
        EXPECT_TRUE(ShowsExactly(a, "Damage"));
        EXPECT_TRUE(ShowsExactly(a, "30/90"));
        const nlohmann::json standardColor = LabelColor(a, "MainWeaponSkin");
        a.Do("click MainWeaponNext");
        a.Do("until text PDW");
        a.Do("click MainWeaponPrev");
        a.Do("until text AMM rifle");
        // A drag across the preview turns it: a pixel across the 1280-pixel window is 3 x 12000 / 1280
        // degrees of yaw, without bound; a drag up or down tilts it, but never beyond 10 degrees.
        const nlohmann::json preview = a.Do("click Preview");
        const int px = preview["x"].get<int>(), py = preview["y"].get<int>();
        WaitFrames(a, 3);
        const auto [yaw, tilt] = TurntableAngles(a, "MainWeapon");
        DragOver(a, px, py, px + 16, py);
        const auto [turned, level] = TurntableAngles(a, "MainWeapon");
        EXPECT_NEAR(turned - yaw, 16 * 28.125, 0.5) << "yaw after a drag of 16 pixels to the right";
        EXPECT_EQ(level, tilt) << "a level drag does not tilt";
        DragOver(a, px, py, px, py + 6);
        EXPECT_EQ(TurntableAngles(a, "MainWeapon"), std::make_pair(turned, 10.0)) << "tilted up to the stop";
        DragOver(a, px, py, px - 4, py - 12);
        const auto [back, down] = TurntableAngles(a, "MainWeapon");
        EXPECT_NEAR(back - turned, -4 * 28.125, 0.5);
        EXPECT_EQ(down, -10) << "tilted down to the stop";
        for (int tries = 0; tries < 50 && !TurntableShows(a, back, down); ++tries) a.Do("wait 0.05");
        EXPECT_TRUE(TurntableShows(a, back, down)) << a.Do("get Transform rotation").dump();
        a.Do("click MainWeaponSkinNext");
        a.Do("until text Desert");
        a.Do("wait 0.3");
        const nlohmann::json desertColor = LabelColor(a, "MainWeaponSkin");
        EXPECT_NE(desertColor, standardColor) << "each quality names its skin in its own colour";
        PressWhenShown(a, "Buy");
        a.Do("until text Equip");
        EXPECT_EQ(Coins(a, "Silver", "Weapon"), gift) << "the skin cost 100";
        PressWhenShown(a, "Equip");
        a.Do("wait 0.3");
        EXPECT_FALSE(ShowsExactly(a, "Equip")) << "an equipped skin offers no Equip";
        for (int i = 0; i < 4 && !ShowsExactly(a, "Royal"); ++i) {
            a.Do("click MainWeaponSkinNext");
            a.Do("wait 0.2");
        }
        EXPECT_TRUE(ShowsExactly(a, "Royal"));
        a.Do("wait 0.3");
        EXPECT_NE(LabelColor(a, "MainWeaponSkin"), desertColor);
        EXPECT_TRUE(ShowsExactly(a, "Not enough coins")) << "the dear skin is refused";
        EXPECT_FALSE(ShowsExactly(a, "Buy"));

        // Settings: a press on the middle of the volume and look sensitivity sliders sets them there.
        PressWhenShown(a, "Settings");
        PressWhenShown(a, "Audio");
        a.Do("wait 0.3");
        a.Do("click VolumeSlider");
        a.Do("wait 0.3");
        const double volume = SliderValue(a, "VolumeSlider");
        EXPECT_NEAR(volume, 0.5, 0.05);
        EXPECT_NEAR(SoundGain(a), volume, 1e-4) << "the sound plays at the slider's volume";
        a.Do("key Escape tap");
        PressWhenShown(a, "Controls");
        a.Do("wait 0.3");
        a.Do("click SensXSlider");
        a.Do("wait 0.3");
        EXPECT_NEAR(SliderValue(a, "SensXSlider"), 2.55, 0.2);
        a.Do("key Escape tap");
        // The frame meter shows when switched on.
        PressWhenShown(a, "Video");
        a.Do("until text Show FPS");
        a.Do("wait 0.3");
        a.Do("click FPS counter");
        for (int tries = 0; tries < 50 && !ShowsStarting(a, "FPS: "); ++tries) a.Do("wait 0.1");
        EXPECT_TRUE(ShowsStarting(a, "FPS: "));
        // A cap of 60 frames holds the game, and the meter with it.
        a.Do("click Cap60");
        EXPECT_TRUE(UntilMeterWithin(a, 60)) << MeterRate(a);
        a.Do("key Escape tap");
        a.Do("wait 0.2");
        EXPECT_EQ(a.Do("get SettingSwitcher CurrentPage")["instances"][0]["fields"]["CurrentPage"], "Select")
            << "Escape on a tab returns to the tab choice";
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    // After a restart the skin is still equipped, the coins and the meter are kept.
    Player& again = AddPlayer("A2", setup);
    PressWhenShown(again, "Play as guest");
    again.Do("until scene Menu");
    PressWhenShown(again, "Appearance");
    PressWhenShown(again, "Main weapon");
    again.Do("until text Desert");
    again.Do("wait 0.3");
    EXPECT_FALSE(ShowsExactly(again, "Equip"));
    EXPECT_EQ(Coins(again, "Gold", "Weapon"), 1);
    EXPECT_TRUE(ShowsStarting(again, "FPS: "));
    EXPECT_TRUE(UntilMeterWithin(again, 60)) << "the cap is kept: " << MeterRate(again);
    // The sound plays at the stored volume from the start, and its slider and the look sensitivity's
    // show what is stored.
    const double volume = SoundGain(again);
    EXPECT_NEAR(volume, 0.5, 0.05);
    PressWhenShown(again, "Settings");
    PressWhenShown(again, "Audio");
    again.Do("wait 0.3");
    EXPECT_NEAR(SliderValue(again, "VolumeSlider"), volume, 1e-4);
    again.Do("key Escape tap");
    PressWhenShown(again, "Controls");
    again.Do("wait 0.3");
    EXPECT_NEAR(SliderValue(again, "SensXSlider"), 2.55, 0.2);
    again.Do("key Escape tap");

    // Deleting the save takes the coins and the bought skin away.
    PressWhenShown(again, "Home");
    PressWhenShown(again, "Delete save");
    PressWhenShown(again, "Delete");
    // A new profile: the name again, and a new first day.
    again.Do("until text What should we call you?");
    TypeIntoField(again, "Name", "Alice");
    PressWhenShown(again, "Let's play");
    again.Do("until text Play online");
    TakeDailyGift(again);
    PressWhenShown(again, "Appearance");
    PressWhenShown(again, "Main weapon");
    again.Do("until text AMM rifle");
    again.Do("click MainWeaponSkinNext");
    again.Do("until text Desert");
    EXPECT_FALSE(ShowsExactly(again, "Equip")) << "the bought skin is gone";
    EXPECT_EQ(Coins(again, "Gold", "Weapon"), 0);
    EXPECT_EQ(again.Do("stats")["exceptions"].get<int>(), 0);
}

/// Starts the tutorial of one mode from the singleplayer page and comes back to the menu by its button.
void PlayTutorial(Player& p, const std::string& mode, const std::string& scene) {
    PressWhenShown(p, "Singleplayer");
    p.Do("until text Learn a mode");
    PressWhenShown(p, mode);
    PressWhenShown(p, "Start");
    p.Do("until scene " + scene);
    p.Do("until text How to play: " + mode);
    PressWhenShown(p, "Back to the menu");
    p.Do("until scene Menu");
    p.Do("until text Play online");
}

TEST_F(Play, ShopTutorialsAndTheStorePopupOnceADay) {
    const std::string content = ShopContent();
    Player& a = AddPlayer("A", {.environment = {{"VANTREL_CONTENT", content}}});
    GuestFirstRun(a, "Alice");

    // The store popup waits for a finished tutorial; a tutorial scene loads outside a room and leads back.
    EXPECT_FALSE(ShowsExactly(a, "Vantrel is on the desktop too"));
    PlayTutorial(a, "Bhop", "Tutorial_Bhop");
    EXPECT_FALSE(ShowsExactly(a, "Vantrel is on the desktop too"));

    // The modes are listed in their own order, and each has its scene.
    PressWhenShown(a, "Singleplayer");
    a.Do("until text Learn a mode");
    for (const char* mode : {"Mafia", "Surf", "Bhop", "Minigames", "Sandbox", "Murder", "Free for all"})
        EXPECT_TRUE(ShowsExactly(a, mode)) << mode;
    PressWhenShown(a, "Close");
    a.Do("until text Play online");

    // With the tutorial closed, the next visit to the menu shows the popup once, and not again that day.
    PlayTutorial(a, "Surf", "Tutorial_Surf");
    a.Do("until text Vantrel is on the desktop too");
    PressWhenShown(a, "Later");
    for (int tries = 0; tries < 50 && ShowsExactly(a, "Vantrel is on the desktop too"); ++tries)
        a.Do("wait 0.1");
    EXPECT_FALSE(ShowsExactly(a, "Vantrel is on the desktop too"));
    PlayTutorial(a, "Murder", "Tutorial_Murder");
    a.Do("wait 0.5");
    EXPECT_FALSE(ShowsExactly(a, "Vantrel is on the desktop too"));
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
}

/// The game's content with cases whose prize is certain: the gold case holds only a rifle skin, the video
/// case only 150 silver coins.
std::string CertainCasesContent() {
    const std::string folder = ShopContent();
    const std::filesystem::path page = std::filesystem::path(folder) / "appearance/WeaponPage.yaml";
    std::ifstream in(page);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto replacePrizes = [&text](const std::string& caseName, const std::string& prize) {
        const std::size_t at = text.find("- Name: " + caseName);
        const std::size_t from = text.find("WeaponsInCase:\n", at) + std::string("WeaponsInCase:\n").size();
        const std::size_t to = text.find("          - Name: ", from);
        const std::size_t end = to == std::string::npos ? text.find("    children:", from) : to;
        text.replace(from, end - from, "              - " + prize + "\n");
    };
    replacePrizes("VideoCase",
                  "{ObjectType: Money, CountInCase: 100, MoneyCount: 150, MoneyType: Silver, Icon: "
                  "appearance/icons/Silver1.png, LocalQuality: Standard}");
    replacePrizes("GoldCase",
                  "{ObjectType: Weapon, CountInCase: 100, WeaponName: \"AMM\", SkinName: Dragon, Icon: "
                  "items/icons/AMM_Standard.png}");
    std::ofstream(page) << text;
    return folder;
}

/// Lets the roulette run until its prize shows; gives the prize panel's text.
std::string UntilPrize(Player& p) {
    p.Do("until text You won");
    const auto roulette = [&p](const std::string& field) {
        return p.Do("get CaseOpenController " + field)["instances"][0]["fields"][field].get<double>();
    };
    EXPECT_EQ(std::trunc(roulette("position")), std::trunc(roulette("target")))
        << "the strip stops on its target";
    // The panel reads top to bottom: its title, the prize, the take button.
    const std::vector<std::string> texts = p.Texts();
    const auto title = std::find(texts.begin(), texts.end(), "You won");
    if (title != texts.end() && title + 1 != texts.end()) return *(title + 1);
    ADD_FAILURE() << "no prize text";
    return {};
}

TEST_F(Play, ShopCasesRollAndKeepTheirPrizeAndAVideoCaseOpensAfterItsAdvert) {
    const std::string content = CertainCasesContent();
    const std::string data = FreshFolder("shop-cases");
    const Player::Setup setup{.dataDir = data, .environment = {{"VANTREL_CONTENT", content}}};
    {
        Player& a = AddPlayer("A", setup);
        GuestFirstRun(a, "Alice");
        // Five gold adverts pay for the gold case.
        PressWhenShown(a, "Shop");
        for (int gold = 1; gold <= 5; ++gold) {
            WatchAdvert(a, "Watch for gold");
            UntilCoins(a, "Gold", float(gold));
        }
        const float silver = Coins(a, "Silver");
        PressWhenShown(a, "Appearance");
        PressWhenShown(a, "Cases");
        PressWhenShown(a, "Gold case");
        a.Do("until text Open");
        a.Do("wait 0.3");
        a.Do("click Open");
        // The strip runs, slows and stops on the prize; the gold is paid.
        const auto rolling = [&a] {
            return a.Do("get CaseOpenController caseActive")["instances"][0]["fields"]["caseActive"] == true;
        };
        for (int tries = 0; tries < 100 && !rolling(); ++tries) a.Do("wait 0.05");
        EXPECT_TRUE(rolling());
        EXPECT_FALSE(ShowsExactly(a, "Open")) << "no second payment while the strip runs";
        const std::string prize = UntilPrize(a);
        EXPECT_EQ(prize, "AMM rifle | Dragon");
        EXPECT_EQ(Coins(a, "Gold", "Weapon"), 0);
        PressWhenShown(a, "Take");
        PressWhenShown(a, "Open");
        a.Do("wait 0.5");
        EXPECT_EQ(a.Do("get CaseOpenController caseActive")["instances"][0]["fields"]["caseActive"], false)
            << "without gold the case does not open";

        // A video case opens after its advert, without payment, and adds its coins.
        PressWhenShown(a, "Back");
        PressWhenShown(a, "Video case");
        WatchAdvert(a, "Watch a video");
        EXPECT_EQ(UntilPrize(a), "150");
        PressWhenShown(a, "Take");
        UntilCoins(a, "Silver", silver + 150, "Weapon");
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    // The prize was saved at once: after a restart the inventory lists the won skin.
    Player& again = AddPlayer("A2", setup);
    PressWhenShown(again, "Play as guest");
    again.Do("until scene Menu");
    PressWhenShown(again, "Appearance");
    PressWhenShown(again, "Inventory");
    for (int tries = 0; tries < 50 && ShowsExactly(again, "The inventory is still being built"); ++tries) {
        again.Do("click OK");
        again.Do("wait 0.1");
    }
    again.Do("until text AMM rifle | Dragon");
    EXPECT_EQ(again.Do("stats")["exceptions"].get<int>(), 0);
}

TEST_F(Play, ShopAWonRoundCountsItsCoinLinesUpAndTheGamesSettingsStepBackToThePause) {
    Server server;
    const std::string content = ShopContent();
    // A sound device that plays into nothing, so that the gain is the device's own.
    Player& a = AddPlayer("A", {.server = &server,
                                .speed = 2,
                                .environment = {{"VANTREL_CONTENT", content}, {"ALSOFT_DRIVERS", "null"}}});
    GuestFirstRun(a, "Ann");
    PressWhenShown(a, "Shop");
    for (int tries = 0; tries < 100 && Coins(a, "Silver") == 0; ++tries) a.Do("wait 0.1");
    const float before = Coins(a, "Silver");
    PressWhenShown(a, "Home");
    PressWhenShown(a, "Play online");
    a.Do("until text Server list");
    for (int tries = 0; tries < 300 && ShowsExactly(a, "Connecting to the server…"); ++tries)
        a.Do("wait 0.1");
    CreateRoom(a, {.mode = "Surf", .map = "Waves", .name = "Surfing", .scene = "Surf_Waves"});
    WaitField(a, "SurfGamemode", "RoundInProgress", true);
    WaitCount(a, "PlayerGameModeController", 1);
    a.Do("wait 1");

    // A finish wins the round: its two coin lines count up one after the other to their sum.
    a.Do("key W down");
    WaitField(a, "Surf_ShowVictory", "LastShowLines", 2);
    a.Do("key W up");
    const double coins = Field(a, "Surf_ShowVictory", "LastShowCoins").get<double>();
    EXPECT_GT(coins, 0);
    const auto rows = [&a] {
        int active = 0;
        const nlohmann::json reply = a.Do("get MoneySystem_Pool_Base CurrentActive");
        for (const auto& row : reply["instances"]) active += row["fields"]["CurrentActive"] == true;
        return active;
    };
    std::vector<double> shown;
    int listed = 0;
    for (int tries = 0; tries < 600; ++tries) {
        const double now = Field(a, "MoneySystem_Base", "Shown").get<double>();
        if (shown.empty() || shown.back() != now) shown.push_back(now);
        listed = std::max(listed, rows());
        if (Field(a, "MoneySystem_Base", "Credited").get<double>() == coins && now == coins && listed == 1)
            break;
        a.Do("wait 0.05");
    }
    EXPECT_GT(shown.size(), 3u) << "the total counts up over several frames";
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "and never back";
    EXPECT_EQ(shown.back(), coins);
    EXPECT_EQ(listed, 1) << "the first line moved into the list; the last stays on top";

    // The game's settings: the frame meter switched on shows over the game, and Escape on a tab steps
    // back to the pause page in one press.
    a.Do("key Escape tap");
    a.Do("until text Resume");
    PressWhenShown(a, "Settings");
    PressWhenShown(a, "Video");
    a.Do("until text Show FPS");
    a.Do("wait 0.3");
    a.Do("click FPS counter");
    for (int tries = 0; tries < 50 && !ShowsStarting(a, "FPS: "); ++tries) a.Do("wait 0.1");
    EXPECT_TRUE(ShowsStarting(a, "FPS: "));
    a.Do("key Escape tap");
    a.Do("until text Resume");
    EXPECT_FALSE(ShowsExactly(a, "Show FPS"));

    // The master volume on the game's audio tab: the sound follows its slider at once, from a press on its
    // middle to full and down to silence.
    PressWhenShown(a, "Settings");
    PressWhenShown(a, "Audio");
    a.Do("until text Volume");
    a.Do("wait 0.3");
    const nlohmann::json slider = a.Do("click VolumeSlider");
    const int x = slider["x"].get<int>(), y = slider["y"].get<int>();
    WaitUntil(a, "the sound at half volume", [&] { return std::fabs(SoundGain(a) - 0.5) < 0.05; });
    for (const auto& [to, wanted] : {std::pair{x + 400, 1.0}, std::pair{x - 400, 0.0}}) {
        a.Do("wait 0.2");
        a.Do("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(to) + " " +
             std::to_string(y));
        WaitUntil(a, "the sound at " + std::to_string(wanted),
                  [&] { return std::fabs(SoundGain(a) - wanted) < 1e-4; });
        EXPECT_NEAR(SliderValue(a, "VolumeSlider"), wanted, 1e-4);
    }
    a.Do("key Escape tap");
    a.Do("until text Resume");

    // Back in the menu the silver total has risen by the lines' sum, and the meter still shows.
    PressWhenShown(a, "Leave the game");
    a.Do("until scene Menu");
    PressWhenShown(a, "Shop");
    UntilCoins(a, "Silver", before + float(coins));
    EXPECT_TRUE(ShowsStarting(a, "FPS: "));
    EXPECT_EQ(SoundGain(a), 0) << "the menu stays silent";
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
}

/// The stored choice of each list option of the video tab, by the option's object name.
std::map<std::string, int> VideoChoices(Player& p) {
    std::map<std::string, int> choices;
    const nlohmann::json reply = p.Do("get Settings_Video_ListOption SavedID");
    for (const auto& option : reply["instances"]) {
        const std::string path = option["path"];
        choices[path.substr(path.rfind('/') + 1)] = option["fields"]["SavedID"];
    }
    return choices;
}

/// Opens a dropdown by a press and picks its option `index` by a press on that row of the open list,
/// which lies below the control, one 48-unit row an option (the window is 1280 x 720 units).
void PickOption(Player& p, const std::string& dropdown, int index) {
    p.Do("wait 0.2");
    const nlohmann::json at = p.Do("click " + dropdown);
    p.Do("wait 0.2");
    const int x = at["x"].get<int>();
    const int y = at["y"].get<int>() - 24 - 48 * index - 24;
    p.Do("drag " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(x) + " " +
         std::to_string(y));
    p.Do("wait 0.2");
}

TEST_F(Play, ShopAVideoPresetSetsEveryOptionAndAGlobalOneRevertsWithoutAnAnswer) {
    const std::string content = ShopContent();
    Player& a = AddPlayer("A", {.environment = {{"VANTREL_CONTENT", content}}});
    GuestFirstRun(a, "Alice");
    PressWhenShown(a, "Settings");
    PressWhenShown(a, "Video");
    a.Do("until text Quality preset");

    // The high preset changes every option, and the low one brings them all down again. A preset is
    // applied an option a frame, so the test waits for the last of them.
    const auto settled = [&a](int value, const std::vector<std::string>& options) {
        for (int tries = 0; tries < 100; ++tries) {
            const std::map<std::string, int> choices = VideoChoices(a);
            if (std::ranges::all_of(options, [&](const std::string& o) {
                    return choices.contains(o) && choices.at(o) == value;
                }))
                break;
            a.Do("wait 0.1");
        }
        return VideoChoices(a);
    };
    PickOption(a, "PresetDrop", 2);
    const std::map<std::string, int> high = settled(2, {"AnisoDrop", "AADrop", "ShadowDrop"});
    for (const char* option : {"AnisoDrop", "AADrop", "ShadowDrop"}) EXPECT_EQ(high.at(option), 2) << option;
    PickOption(a, "PresetDrop", 0);
    std::vector<std::string> every;
    for (const auto& [option, choice] : VideoChoices(a)) every.push_back(option);
    for (const auto& [option, choice] : settled(0, every)) EXPECT_EQ(choice, 0) << option;

    // Antialiasing is a global option: applying it asks to keep it, counts down, and without an answer
    // goes back to what was kept before.
    PickOption(a, "AADrop", 2);
    // The apply button lies below the options: the player scrolls the tab up to it.
    a.Do("drag 800 150 800 600");
    a.Do("wait 0.3");
    a.Do("click Apply");
    a.Do("until text Keep these settings?");
    const auto left = [&a] { return Field(a, "Settings_Video_ResetTimer", "timeBeforeReset").get<double>(); };
    EXPECT_GT(left(), 10);
    EXPECT_LE(left(), 15);
    const auto shownChoice = [&a] {
        const nlohmann::json reply = a.Do("get Dropdown Value");
        for (const auto& drop : reply["instances"])
            if (drop["path"].get<std::string>().ends_with("/AADrop"))
                return drop["fields"]["Value"].get<int>();
        return -1;
    };
    EXPECT_EQ(shownChoice(), 2);
    EXPECT_EQ(VideoChoices(a)["AADrop"], 0) << "not kept until answered";
    for (int tries = 0; tries < 300 && ShowsExactly(a, "Keep these settings?"); ++tries) a.Do("wait 0.1");
    EXPECT_FALSE(ShowsExactly(a, "Keep these settings?"));
    EXPECT_EQ(VideoChoices(a)["AADrop"], 0);
    EXPECT_EQ(shownChoice(), 0) << "the dropdown shows the kept choice again";
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
}

/// Whether some live instance of the class holds every one of the field values.
bool AnyInstance(Player& p, const std::string& type, const std::map<std::string, std::string>& values) {
    const nlohmann::json reply = p.Do("get " + type);
    for (const auto& instance : reply["instances"]) {
        bool all = true;
        for (const auto& [field, value] : values)
            all = all && instance["fields"].contains(field) && instance["fields"][field] == value;
        if (all) return true;
    }
    return false;
}

TEST_F(Play, ShopASkinAndAHatBoughtInTheMenuShowOnTheBuyersBodyForTheOthers) {
    Server server;
    const std::string content = ShopContent();
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    GuestFirstRun(a, "Ann");
    PressWhenShown(a, "Shop");
    for (int i = 0; i < 4; ++i) WatchAdvert(a, "Watch for silver");
    for (int tries = 0; tries < 100 && Coins(a, "Silver") < 425; ++tries) a.Do("wait 0.1");

    // The desert rifle and the red cap, bought and put on.
    PressWhenShown(a, "Appearance");
    PressWhenShown(a, "Main weapon");
    a.Do("until text AMM rifle");
    a.Do("click MainWeaponSkinNext");
    a.Do("until text Desert");
    PressWhenShown(a, "Buy");
    PressWhenShown(a, "Equip");
    PressWhenShown(a, "Back");
    PressWhenShown(a, "Hats");
    a.Do("until text No hat");
    a.Do("click HatNext");
    a.Do("until text Red cap");
    PressWhenShown(a, "Buy");
    PressWhenShown(a, "Equip");
    a.Do("wait 0.3");
    EXPECT_FALSE(ShowsExactly(a, "Equip"));

    // In a room, Bob sees them on Ann's body.
    PressWhenShown(a, "Home");
    PressWhenShown(a, "Play online");
    a.Do("until text Server list");
    for (int tries = 0; tries < 300 && ShowsText(a, "Connecting to the server…"); ++tries) a.Do("wait 0.1");
    CreateRoom(
        a, {.mode = "Free for all", .map = "Town square", .name = "Looks again", .scene = "FFA_TownSquare"});
    EnterLobby(b, "Bob");
    CreateRoom(
        b, {.mode = "Free for all", .map = "Town square", .name = "Looks again", .scene = "FFA_TownSquare"});
    WaitCount(b, "PlayerGameModeController", 2);
    const auto seen = [&b] { return AnyInstance(b, "SyncItems", {{"Hat", "Cap"}}); };
    for (int tries = 0; tries < 300 && !seen(); ++tries) b.Do("wait 0.1");
    EXPECT_TRUE(seen()) << "Ann's cap on Bob's screen";
    const auto rifle = [&b] {
        return AnyInstance(b, "SkinHelper", {{"Weapon", "AMM"}, {"LastSkin", "Desert"}});
    };
    for (int tries = 0; tries < 300 && !rifle(); ++tries) b.Do("wait 0.1");
    EXPECT_TRUE(rifle()) << "Ann's desert rifle on Bob's screen" << b.Do("get SkinHelper").dump();
    for (Player* p : {&a, &b}) EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
}

/// Whether the player's scene holds an object of that name (a copy made from a template is "Name(Clone)").
bool HasObject(Player& p, const std::string& name) {
    const nlohmann::json reply = p.Do("get Transform");
    for (const auto& instance : reply["instances"]) {
        const std::string path = instance["path"];
        if (path.ends_with("/" + name)) return true;
    }
    return false;
}

/// Every live instance's value of a described field, sorted by its text.
std::vector<std::string> SortedFields(Player& p, const std::string& type, const std::string& field) {
    std::vector<std::string> out;
    const nlohmann::json reply = p.Do("get " + type + " " + field);
    for (const auto& instance : reply["instances"]) out.push_back(instance["fields"][field].dump());
    std::sort(out.begin(), out.end());
    return out;
}

bool NearColour(const nlohmann::json& a, const nlohmann::json& b) {
    if (!a.is_array() || !b.is_array() || a.size() < 3 || b.size() < 3) return false;
    for (std::size_t i = 0; i < 3; ++i)
        if (std::fabs(a[i].get<double>() - b[i].get<double>()) > 0.01) return false;
    return true;
}

/// From an appearance sub-page: the entry `steps` presses of its Next button on, bought and put on.
void BuyAndEquip(Player& p, const std::string& page, const std::string& first, int steps,
                 const std::string& shown) {
    PressWhenShown(p, page);
    const std::string next = page == "Hats"         ? "HatNext"
                             : page == "Trails"     ? "TrailNext"
                             : page == "Characters" ? "PlayerModelNext"
                                                    : "CustomizationNext";
    // The sub-page is open once its Next button shows: the golf ball's first entry has the name of
    // the button that opens its page, a text on the screen before the page is.
    const auto open = [&] {
        const nlohmann::json buttons = p.Do("get Button");
        for (const auto& button : buttons["instances"])
            if (button["active"] == true && button["path"].get<std::string>().ends_with("/" + next))
                return true;
        return false;
    };
    for (int tries = 0; tries < 300 && !open(); ++tries) p.Do("wait 0.1");
    p.Do("until text " + first);
    for (int i = 0; i < steps; ++i) {
        p.Do("click " + next);
        p.Do("wait 0.2");
    }
    p.Do("until text " + shown);
    PressWhenShown(p, "Buy");
    PressWhenShown(p, "Equip");
    p.Do("wait 0.3");
    EXPECT_FALSE(ShowsExactly(p, "Equip")) << p.Name() << " could not put on " << shown;
}

/// From the menu to a room of the mode on the map, by the lobby.
void IntoRoom(Player& p, const RoomOptions& room) {
    PressWhenShown(p, "Home");
    PressWhenShown(p, "Play online");
    p.Do("until text Server list");
    for (int tries = 0; tries < 300 && ShowsText(p, "Connecting to the server…"); ++tries) p.Do("wait 0.1");
    CreateRoom(p, room);
}

TEST_F(Play, ShopHatsTrailsBallsAndModelsBoughtShowOnBothScreensInAMatch) {
    Server server;
    const std::string content = ShopContent();
    Player& a = AddPlayer("A", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});
    Player& b = AddPlayer("B", {.server = &server, .environment = {{"VANTREL_CONTENT", content}}});

    // Ann: the red cap and the ringed planet for silver, its moons coloured; sparks and the zombie for gold.
    GuestFirstRun(a, "Ann");
    PressWhenShown(a, "Shop");
    for (int i = 0; i < 5; ++i) WatchAdvert(a, "Watch for silver");
    for (int tries = 0; tries < 100 && Coins(a, "Silver") < 525; ++tries) a.Do("wait 0.1");
    PressWhenShown(a, "Appearance");
    BuyAndEquip(a, "Hats", "No hat", 1, "Red cap");
    PressWhenShown(a, "Back");
    BuyAndEquip(a, "Golf ball", "Golf ball", 1, "Ringed planet");
    PressWhenShown(a, "Colours");
    a.Do("until text 3");  // one button a colour slot: globe, ring, moons
    a.Do("wait 0.2");
    a.Do("click 3");
    a.Do("wait 0.2");
    a.Do("click GolfPicker");
    a.Do("wait 0.3");
    nlohmann::json picked;
    const nlohmann::json pickers = a.Do("get ColorPicker Color");
    for (const auto& instance : pickers["instances"])
        if (instance["path"].get<std::string>().ends_with("/GolfPicker"))
            picked = instance["fields"]["Color"];
    ASSERT_TRUE(picked.is_array()) << "no colour picked: " << pickers.dump();
    PressWhenShown(a, "Back");
    PressWhenShown(a, "Back");
    PressWhenShown(a, "Shop");
    for (int i = 0; i < 9; ++i) WatchAdvert(a, "Watch for gold");
    for (int tries = 0; tries < 100 && Coins(a, "Gold") < 9; ++tries) a.Do("wait 0.1");
    PressWhenShown(a, "Appearance");
    BuyAndEquip(a, "Trails", "No trail", 2, "Sparks");
    PressWhenShown(a, "Back");
    BuyAndEquip(a, "Characters", "Runner", 2, "Zombie");
    PressWhenShown(a, "Back");

    // Bob: the crown, for gold.
    GuestFirstRun(b, "Bob");
    PressWhenShown(b, "Shop");
    for (int i = 0; i < 4; ++i) WatchAdvert(b, "Watch for gold");
    for (int tries = 0; tries < 100 && Coins(b, "Gold") < 4; ++tries) b.Do("wait 0.1");
    PressWhenShown(b, "Appearance");
    BuyAndEquip(b, "Hats", "No hat", 3, "Crown");

    // A golf match: each sees both balls with their hats, Ann's trail and her coloured planet.
    const RoomOptions golf{.mode = "Golf", .map = "Meadow", .name = "Looks", .scene = "Golf_Meadow"};
    IntoRoom(a, golf);
    IntoRoom(b, golf);
    for (Player* p : {&a, &b}) {
        WaitCount(*p, "Golf_Ball_Controller", 2);
        const auto loaded = [&] {
            return SortedFields(*p, "Sync_Ball", "Ready") == std::vector<std::string>{"true", "true"} &&
                   HasObject(*p, "Cap(Clone)") && HasObject(*p, "Crown(Clone)") &&
                   HasObject(*p, "Spark(Clone)") && HasObject(*p, "GolfBall_Planet(Clone)");
        };
        for (int tries = 0; tries < 300 && !loaded(); ++tries) p->Do("wait 0.1");
        EXPECT_TRUE(loaded()) << p->Name() << " does not see both balls dressed";
        EXPECT_EQ(SortedFields(*p, "Sync_Hat", "Resource"),
                  (std::vector<std::string>{"\"Cap\"", "\"Crown\""}))
            << p->Name();
        EXPECT_EQ(SortedFields(*p, "Sync_Ball", "Resource"),
                  (std::vector<std::string>{"\"GolfBall_Planet\"", "\"GolfBall_Standard\""}))
            << p->Name();
        // The last colour each ball received is its third slot's: the moons that Ann picked.
        const auto coloured = [&] {
            const nlohmann::json reply = p->Do("get Golf_Ball_Color SyncedColor");
            for (const auto& instance : reply["instances"])
                if (NearColour(instance["fields"]["SyncedColor"], picked)) return true;
            return false;
        };
        for (int tries = 0; tries < 100 && !coloured(); ++tries) p->Do("wait 0.1");
        EXPECT_TRUE(coloured()) << p->Name() << " does not see the picked colour " << picked.dump() << " in "
                                << p->Do("get Golf_Ball_Color SyncedColor").dump();
    }

    // A free-for-all round on the town square: Bob sees Ann as the zombie with her cap, Ann him with his
    // crown.
    // Bob leaves first, so that the room never changes its master and starts a vote.
    for (Player* p : {&b, &a}) {
        p->Do("key Escape tap");
        PressWhenShown(*p, "Leave the game");
        p->Do("until scene Menu");
    }
    const RoomOptions ffa{
        .mode = "Free for all", .map = "Town square", .name = "Looks again", .scene = "FFA_TownSquare"};
    IntoRoom(a, ffa);
    IntoRoom(b, ffa);
    for (Player* p : {&a, &b}) {
        WaitCount(*p, "PlayerGameModeController", 2);
        const auto seen = [&] {
            bool zombie = false, runner = false;
            const nlohmann::json reply = p->Do("get ModelController LastModel");
            for (const auto& instance : reply["instances"]) {
                const auto& model = instance["fields"]["LastModel"];
                if (!model.is_object()) continue;
                zombie = zombie || model["SaveName"] == "Zombie";
                runner = runner || model["SaveName"] == "Default";
            }
            return zombie && runner && AnyInstance(*p, "SyncItems", {{"Hat", "Cap"}}) &&
                   AnyInstance(*p, "SyncItems", {{"Hat", "Crown"}});
        };
        for (int tries = 0; tries < 300 && !seen(); ++tries) p->Do("wait 0.1");
        EXPECT_TRUE(seen()) << p->Name() << ": " << p->Do("get ModelController LastModel").dump();
        EXPECT_EQ(p->Do("stats")["exceptions"].get<int>(), 0) << p->Name();
    }
}

/// A network clock on a loopback port that answers each connection with one line of the daytime form
/// ("\nJJJJJ YY-MM-DD HH:MM:SS ..."), at a time the test moves on.
class DaytimeClock {
public:
    DaytimeClock() {
        socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(socket_, 8) != 0 ||
            ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            throw std::runtime_error("no port for the clock");
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~DaytimeClock() {
        stop_ = true;
        ::shutdown(socket_, SHUT_RDWR);
        ::close(socket_);
        thread_.join();
    }
    int Port() const { return port_; }
    /// Moves the clock on from the real time by so many hours.
    void Advance(double hours) { offset_ = offset_ + hours * 3600; }

private:
    void Serve() {
        while (!stop_) {
            const int client = ::accept(socket_, nullptr, nullptr);
            if (client < 0) continue;
            const std::time_t now = std::time(nullptr) + static_cast<std::time_t>(offset_.load());
            std::tm utc{};
            gmtime_r(&now, &utc);
            char line[64];
            const int n = std::snprintf(
                line, sizeof line, "\n61038 %02d-%02d-%02d %02d:%02d:%02d 00 0 0 50.0 UTC(NIST) *\n",
                utc.tm_year % 100, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
            if (n > 0) (void)!::write(client, line, std::size_t(n));
            ::close(client);
        }
    }
    int socket_ = -1;
    int port_ = 0;
    std::atomic<double> offset_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST_F(Play, ShopTheNextDaysGiftComesThirtyHoursLater) {
    DaytimeClock clock;
    const std::string content = ShopContent();
    const std::filesystem::path services = std::filesystem::path(content) / "core/Services.yaml";
    std::ifstream in(services);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    text.replace(text.find("DaytimeHost: \"\""), std::string("DaytimeHost: \"\"").size(),
                 "DaytimeHost: 127.0.0.1");
    text.replace(text.find("DaytimePort: 13"), std::string("DaytimePort: 13").size(),
                 "DaytimePort: " + std::to_string(clock.Port()));
    std::ofstream(services) << text;
    Player& a = AddPlayer("A", {.environment = {{"VANTREL_CONTENT", content}}});
    GuestFirstRun(a, "Alice");
    PressWhenShown(a, "Shop");
    for (int tries = 0; tries < 100 && Coins(a, "Silver") == 0; ++tries) a.Do("wait 0.1");
    const float first = Coins(a, "Silver");
    EXPECT_GE(first, 25);

    // Back on the menu page the same day: nothing.
    PressWhenShown(a, "Home");
    a.Do("until text Play online");
    a.Do("wait 0.5");
    EXPECT_FALSE(ShowsExactly(a, "Take the gift"));

    // Thirty hours on, the page offers the second day of the streak, worth 50 to 149.
    clock.Advance(30);
    PressWhenShown(a, "Shop");
    PressWhenShown(a, "Home");
    a.Do("until text Take the gift");
    TakeDailyGift(a);
    PressWhenShown(a, "Shop");
    for (int tries = 0; tries < 100 && Coins(a, "Silver") == first; ++tries) a.Do("wait 0.1");
    EXPECT_GE(Coins(a, "Silver") - first, 50);
    EXPECT_LT(Coins(a, "Silver") - first, 150);
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
}

}  // namespace
}  // namespace vantrel::play
