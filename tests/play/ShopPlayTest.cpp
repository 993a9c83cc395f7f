// Play-throughs of the menu's shop pages as a new player makes them: the greeting and the day's gift,
// the adverts of the shop, a skin bought and equipped that survives a restart, the settings that take
// effect, and a deleted save that takes the coins and skins away.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "play/PlayHarness.h"

namespace vantrel::play {
namespace {

using Play = PlayTest;

/// The game's content starting at the policy gate.
std::string ShopContent() {
    const char* real = std::getenv("VANTREL_CONTENT");
    const std::filesystem::path folder = FreshFolder("shop-content");
    std::filesystem::copy(
        real, folder,
        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    std::ofstream(folder / "app/App.yaml") << "asset: AppSettings\nFirstScene: Policy\nTargetFrameRate: 60\n";
    return folder.string();
}

bool Shows(Player& p, const std::string& text) {
    const std::vector<std::string> texts = p.Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

bool ShowsStarting(Player& p, const std::string& start) {
    for (const std::string& t : p.Texts())
        if (t.rfind(start, 0) == 0) return true;
    return false;
}

void Press(Player& p, const std::string& label) {
    p.Do("until text " + label);
    p.Do("wait 0.2");
    p.Do("click " + label);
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

void FirstRun(Player& p, const std::string& name) {
    Press(p, "Accept");
    Press(p, "Play as guest");
    p.Do("until text To play, please accept how we look after your data.");
    Press(p, "Accept");
    p.Do("until text Playing as a guest");
    Press(p, "Continue");
    p.Do("until text What should we call you?");
    p.Do("wait 0.2");
    p.Do("click Name");
    p.Do("wait 0.2");
    p.Do("type " + name);
    Press(p, "Let's play");
}

TEST_F(Play, ShopNewPlayerGiftAdvertsSkinAndSettings) {
    const std::string content = ShopContent();
    const std::string data = FreshFolder("shop-player");
    const Player::Setup setup{.dataDir = data, .environment = {{"VANTREL_CONTENT", content}}};
    {
        Player& a = AddPlayer("A", setup);
        FirstRun(a, "Alice");

        // The menu greets the new player by name, at level 1, with the version, and offers day 1.
        a.Do("until text Take the gift");
        EXPECT_TRUE(ShowsStarting(a, "Good ")) << "a greeting by the time of day";
        bool named = false;
        for (const std::string& t : a.Texts()) named |= t.find("  Alice") != std::string::npos;
        EXPECT_TRUE(named);
        EXPECT_TRUE(Shows(a, "1")) << "level 1";
        EXPECT_TRUE(ShowsStarting(a, "0.1.0/")) << "the version label";
        EXPECT_TRUE(Shows(a, "Day 1"));
        const nlohmann::json backgrounds = a.Do("get BackgroundController Swaps");
        ASSERT_EQ(backgrounds["instances"].size(), 1u);
        Press(a, "Take the gift");
        a.Do("wait 5");  // the popup shows the amount, then the menu returns
        Press(a, "Shop");
        for (int tries = 0; tries < 100 && Coins(a, "Silver") == 0; ++tries) a.Do("wait 0.1");
        const float gift = Coins(a, "Silver");
        EXPECT_GE(gift, 25);
        EXPECT_LT(gift, 150);

        // Reopening the page gives nothing more.
        Press(a, "Home");
        a.Do("wait 0.5");
        EXPECT_FALSE(Shows(a, "Take the gift"));
        EXPECT_EQ(Coins(a, "Silver"), gift);

        // The shop's two adverts pay 1 gold and 100 silver.
        Press(a, "Shop");
        Press(a, "Watch for gold");
        UntilCoins(a, "Gold", 1);
        a.Do("wait 4");  // the advert plays out before the next one
        Press(a, "Watch for silver");
        UntilCoins(a, "Silver", gift + 100);
        a.Do("wait 4");

        // A weapon page: browse, see the stats, be refused a dear skin, buy a cheap one and equip it.
        Press(a, "Appearance");
        Press(a, "Main weapon");
        a.Do("until text AMM rifle");
        EXPECT_TRUE(Shows(a, "Damage"));
        EXPECT_TRUE(Shows(a, "30/90"));
        a.Do("click MainWeaponNext");
        a.Do("until text PDW");
        a.Do("click MainWeaponPrev");
        a.Do("until text AMM rifle");
        a.Do("click MainWeaponSkinNext");
        a.Do("until text Desert");
        Press(a, "Buy");
        a.Do("until text Equip");
        EXPECT_EQ(Coins(a, "Silver", "Weapon"), gift) << "the skin cost 100";
        Press(a, "Equip");
        a.Do("wait 0.3");
        EXPECT_FALSE(Shows(a, "Equip")) << "an equipped skin offers no Equip";
        for (int i = 0; i < 4 && !Shows(a, "Royal"); ++i) {
            a.Do("click MainWeaponSkinNext");
            a.Do("wait 0.2");
        }
        EXPECT_TRUE(Shows(a, "Royal"));
        EXPECT_TRUE(Shows(a, "Not enough coins")) << "the dear skin is refused";
        EXPECT_FALSE(Shows(a, "Buy"));

        // Settings: the frame meter shows when switched on.
        Press(a, "Settings");
        Press(a, "Video");
        a.Do("until text Show FPS");
        a.Do("wait 0.3");
        a.Do("click FPS counter");
        for (int tries = 0; tries < 50 && !ShowsStarting(a, "FPS: "); ++tries) a.Do("wait 0.1");
        EXPECT_TRUE(ShowsStarting(a, "FPS: "));
        a.Do("key Escape tap");
        a.Do("wait 0.2");
        EXPECT_EQ(a.Do("get SettingSwitcher CurrentPage")["instances"][0]["fields"]["CurrentPage"], "Select")
            << "Escape on a tab returns to the tab choice";
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    // After a restart the skin is still equipped, the coins and the meter are kept.
    Player& again = AddPlayer("A2", setup);
    Press(again, "Play as guest");
    again.Do("until scene Menu");
    Press(again, "Appearance");
    Press(again, "Main weapon");
    again.Do("until text Desert");
    again.Do("wait 0.3");
    EXPECT_FALSE(Shows(again, "Equip"));
    EXPECT_EQ(Coins(again, "Gold", "Weapon"), 1);
    EXPECT_TRUE(ShowsStarting(again, "FPS: "));

    // Deleting the save takes the coins and the bought skin away.
    Press(again, "Home");
    Press(again, "Delete save");
    Press(again, "Delete");
    // A new profile: the name again, and a new first day.
    again.Do("until text What should we call you?");
    again.Do("wait 0.2");
    again.Do("click Name");
    again.Do("wait 0.2");
    again.Do("type Alice");
    Press(again, "Let's play");
    Press(again, "Take the gift");
    again.Do("wait 5");
    Press(again, "Appearance");
    Press(again, "Main weapon");
    again.Do("until text AMM rifle");
    again.Do("click MainWeaponSkinNext");
    again.Do("until text Desert");
    EXPECT_FALSE(Shows(again, "Equip")) << "the bought skin is gone";
    EXPECT_EQ(Coins(again, "Gold", "Weapon"), 0);
    EXPECT_EQ(again.Do("stats")["exceptions"].get<int>(), 0);
}

/// Starts the tutorial of one mode from the singleplayer page and comes back to the menu by its button.
void PlayTutorial(Player& p, const std::string& mode, const std::string& scene) {
    Press(p, "Singleplayer");
    p.Do("until text Learn a mode");
    Press(p, mode);
    Press(p, "Start");
    p.Do("until scene " + scene);
    p.Do("until text How to play: " + mode);
    Press(p, "Back to the menu");
    p.Do("until scene Menu");
    p.Do("until text Play online");
}

TEST_F(Play, ShopTutorialsAndTheStorePopupOnceADay) {
    const std::string content = ShopContent();
    Player& a = AddPlayer("A", {.environment = {{"VANTREL_CONTENT", content}}});
    GuestFirstRun(a, "Alice");

    // The store popup waits for a finished tutorial; a tutorial scene loads outside a room and leads back.
    EXPECT_FALSE(Shows(a, "Vantrel is on the desktop too"));
    PlayTutorial(a, "Bhop", "Tutorial_Bhop");
    EXPECT_FALSE(Shows(a, "Vantrel is on the desktop too"));

    // The modes are listed in their own order, and each has its scene.
    Press(a, "Singleplayer");
    a.Do("until text Learn a mode");
    for (const char* mode : {"Mafia", "Surf", "Bhop", "Minigames", "Sandbox", "Murder", "Free for all"})
        EXPECT_TRUE(Shows(a, mode)) << mode;
    Press(a, "Close");
    a.Do("until text Play online");

    // With the tutorial closed, the next visit to the menu shows the popup once, and not again that day.
    PlayTutorial(a, "Surf", "Tutorial_Surf");
    a.Do("until text Vantrel is on the desktop too");
    Press(a, "Later");
    for (int tries = 0; tries < 50 && Shows(a, "Vantrel is on the desktop too"); ++tries) a.Do("wait 0.1");
    EXPECT_FALSE(Shows(a, "Vantrel is on the desktop too"));
    PlayTutorial(a, "Murder", "Tutorial_Murder");
    a.Do("wait 0.5");
    EXPECT_FALSE(Shows(a, "Vantrel is on the desktop too"));
    EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
}

/// Watches the advert behind a button to its end, as the player's placeholder advert plays it.
void WatchAdvert(Player& p, const std::string& button) {
    Press(p, button);
    p.Do("until text Advertisement");
    for (int tries = 0; tries < 300 && Shows(p, "Advertisement"); ++tries) p.Do("wait 0.1");
    EXPECT_FALSE(Shows(p, "Advertisement")) << "the advert ends";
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
        Press(a, "Shop");
        for (int gold = 1; gold <= 5; ++gold) {
            WatchAdvert(a, "Watch for gold");
            UntilCoins(a, "Gold", float(gold));
        }
        const float silver = Coins(a, "Silver");
        Press(a, "Appearance");
        Press(a, "Cases");
        Press(a, "Gold case");
        a.Do("until text Open");
        a.Do("wait 0.3");
        a.Do("click Open");
        // The strip runs, slows and stops on the prize; the gold is paid.
        const auto rolling = [&a] {
            return a.Do("get CaseOpenController caseActive")["instances"][0]["fields"]["caseActive"] == true;
        };
        for (int tries = 0; tries < 100 && !rolling(); ++tries) a.Do("wait 0.05");
        EXPECT_TRUE(rolling());
        EXPECT_FALSE(Shows(a, "Open")) << "no second payment while the strip runs";
        const std::string prize = UntilPrize(a);
        EXPECT_EQ(prize, "AMM rifle | Dragon");
        EXPECT_EQ(Coins(a, "Gold", "Weapon"), 0);
        Press(a, "Take");
        Press(a, "Open");
        a.Do("wait 0.5");
        EXPECT_EQ(a.Do("get CaseOpenController caseActive")["instances"][0]["fields"]["caseActive"], false)
            << "without gold the case does not open";

        // A video case opens after its advert, without payment, and adds its coins.
        Press(a, "Back");
        Press(a, "Video case");
        WatchAdvert(a, "Watch a video");
        EXPECT_EQ(UntilPrize(a), "150");
        Press(a, "Take");
        UntilCoins(a, "Silver", silver + 150, "Weapon");
        EXPECT_EQ(a.Do("stats")["exceptions"].get<int>(), 0);
        EXPECT_EQ(a.Quit(), 0);
    }
    // The prize was saved at once: after a restart the inventory lists the won skin.
    Player& again = AddPlayer("A2", setup);
    Press(again, "Play as guest");
    again.Do("until scene Menu");
    Press(again, "Appearance");
    Press(again, "Inventory");
    for (int tries = 0; tries < 50 && Shows(again, "The inventory is still being built"); ++tries) {
        again.Do("click OK");
        again.Do("wait 0.1");
    }
    again.Do("until text AMM rifle | Dragon");
    EXPECT_EQ(again.Do("stats")["exceptions"].get<int>(), 0);
}

}  // namespace
}  // namespace vantrel::play
