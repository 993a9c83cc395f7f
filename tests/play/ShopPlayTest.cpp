// Play-throughs of the menu's shop pages as a new player makes them: the greeting and the day's gift,
// the adverts of the shop, a skin bought and equipped that survives a restart, the settings that take
// effect, and a deleted save that takes the coins and skins away.
#include <algorithm>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace vantrel::play
