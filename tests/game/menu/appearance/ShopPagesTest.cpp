// The shop pages on the real catalogues and a live profile: advert credits, the case page's advert
// rule, ownership that follows the profile, the inventory's unknown items and the stored resolution.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Preferences.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/core/GoogleMobileAdsController.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/appearance/CosmeticSelectors.h"
#include "game/menu/appearance/MenuGolfBallColor.h"
#include "game/menu/appearance/MenuInventoryPage.h"
#include "game/menu/appearance/MenuWeaponHelperBase.h"
#include "game/menu/appearance/MenuWeaponSelectBase.h"
#include "game/menu/appearance/settings/VideoSettings.h"
#include "game/menu/appearance/shop/Cases.h"
#include "game/menu/appearance/shop/MoneySystem_Base.h"
#include "game/menu/appearance/shop/Shop.h"
#include "platform/phone/Ads.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

// Runs the shop code on the real catalogues with a new profile. The advert flags and the pending
// advert key are static members that would carry over from one test to the next, so SetUp puts
// them back to a known state.
class ShopPages : public WithGameContent<SceneTest> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Preferences::DeleteAll();
        phone::Ads::Get().Reset();
        GoogleMobileAdsController::infoAvailable = true;
        Shop::AdInProgress.clear();
        Shop::AddShowed = false;
        CaseShowcase::AddShowed = false;
        SceneObject& services = SceneObject::Create("Services");
        save = &services.AddComponent<SaveController>();
        SaveController::instance = save;
        save->Data = SaveData(0);
    }
    void TearDown() override {
        GoogleMobileAdsController::infoAvailable = false;
        phone::Ads::Get().Reset();
        Preferences::DeleteAll();
        // Cleared before the scene goes, as the controller it points to is destroyed with the
        // scene.
        SaveController::instance = nullptr;
        SceneTest::TearDown();
    }
    // Returns a reference into the controller's current data, so the coins a test sets here are
    // those the shop code spends.
    ProfileSave& Profile() { return save->Data.Profile; }
    SaveController* save = nullptr;
};

TEST_F(ShopPages, AdvertsPayTheirKeyOnceAndTheNoRewardVideoPaysNothing) {
    // The key names the reward: "Gold" pays one gold coin and "Gray" a hundred silver. AdShowed
    // takes the key away as it pays, so a second report finds nothing to credit.
    Shop::AdInProgress = "Gold";
    Shop::AdShowed();
    EXPECT_EQ(Profile().GoldCoins(), 1);
    Shop::AdShowed();
    EXPECT_EQ(Profile().GoldCoins(), 1) << "the key is spent by the first credit";
    Shop::AdInProgress = "Gray";
    Shop::AdShowed();
    EXPECT_EQ(Profile().SilverCoins(), 100);

    // A gold request whose video never showed, then a no-reward video: nothing is paid.
    phone::Ads::Get().Initialize("key", phone::Both);
    // A video has to be cached, or there would be none for ShowNoneAd to play.
    phone::Ads::Get().Cache(phone::RewardedVideo);
    Shop::AdInProgress = "Gold";
    Shop::ShowNoneAd();
    EXPECT_EQ(Shop::AdInProgress, "");
    // The old "Gold" request was dropped when the no-reward video started, so this report leaves
    // the balance at the one coin earned above.
    Shop::AdShowed();
    EXPECT_EQ(Profile().GoldCoins(), 1);
}

TEST_F(ShopPages, OnlyTheCasePagesOwnVideoRequestOpensACase) {
    SceneObject& page = SceneObject::Create("Showcase");
    SceneObject& rouletteObject = SceneObject::Create("Roulette", &page.GetTransform());
    // The showcase, its roulette and its case list are wired before anything wakes.
    Runtime::Get().BeginCreation();
    CaseOpenController& roulette = rouletteObject.AddComponent<CaseOpenController>();
    CaseShowcase& showcase = page.AddComponent<CaseShowcase>();
    showcase.CaseOpenController = &roulette;
    CaseInfo video;
    video.Name = "VideoCase";
    video.OpenType = CaseOpenType::Video;
    WeaponInCase coins;
    coins.ObjectType = ObjectInCaseType::Money;
    coins.MoneyCount = 150;
    coins.CountInCase = 100;
    video.WeaponsInCase = {coins};
    showcase.CaseDB = {video};
    Runtime::Get().EndCreation();
    Step();

    // An advert shown elsewhere, for the shop or a coin case, opens nothing.
    Shop::AddShowed = true;
    // The page has not asked for a video yet, so the report it finds on this frame is thrown away.
    Step();
    EXPECT_FALSE(roulette.caseActive);
    EXPECT_FALSE(Shop::AddShowed) << "the report is dropped, not kept for later";

    phone::Ads::Get().Initialize("key", phone::Both);
    phone::Ads::Get().Cache(phone::RewardedVideo);
    // A case of type Video is paid for by watching, so buying it starts the cached advert.
    // VideoRequested records that the next report belongs to this page.
    showcase.BuyCurrentCase();
    EXPECT_TRUE(showcase.VideoRequested);
    Step(2);
    EXPECT_TRUE(roulette.caseActive) << "the page's own video opens the case";
    // A second report during the roll is dropped.
    CaseShowcase::AddShowed = true;
    Step();
    EXPECT_FALSE(CaseShowcase::AddShowed);
    // The case holds one prize with a CountInCase of 100, which fills the reel's data with exactly
    // 100 entries.
    EXPECT_EQ(roulette.CaseData.size(), 100u);
}

TEST_F(ShopPages, OwnershipMarksFollowTheProfileThatIsLoaded) {
    SceneObject& object = SceneObject::Create("Main");
    Runtime::Get().BeginCreation();
    MenuWeaponHelperBase& helper = object.AddComponent<MenuWeaponHelperBase>();
    helper.Category = ItemCategory::PrimaryWeapon;
    MenuWeaponSelectBase& selector = object.AddComponent<MenuWeaponSelectBase>();
    selector.Helper = &helper;
    Runtime::Get().EndCreation();
    // The ownership marks live in this shared catalogue, not in the profile, so they go stale
    // whenever another profile is loaded and UpdateHasItems has to work them out again. The
    // pointer taken here sees each update directly.
    AppearanceDB* db = ObjectInPool::FindAppearance(AppearanceType::MainWeapon);
    ASSERT_TRUE(db);
    const MenuWeaponInfo* amm = db->Find("AMM");
    ASSERT_TRUE(amm && amm->FindSkin("Desert"));

    save->Data.Inventory.AddItemToInventory(ItemCategory::PrimaryWeapon, "AMM", "Desert", true);
    selector.UpdateHasItems();
    EXPECT_TRUE(amm->FindSkin("Desert")->IsHas);
    EXPECT_TRUE(amm->FindSkin("Standard")->IsHas) << "a skin the asset marks owned stays owned";

    // Replacing the data leaves the mark on Desert from before. The update must take it off again,
    // not just add marks for what the new profile owns.
    save->Data = SaveData(0);  // the save was deleted
    selector.UpdateHasItems();
    EXPECT_FALSE(amm->FindSkin("Desert")->IsHas) << "a replaced profile does not inherit the skin";
    EXPECT_TRUE(amm->FindSkin("Standard")->IsHas);
}

TEST_F(ShopPages, BuyingPaysOnceAndARefusedPurchaseChangesNothing) {
    SceneObject& object = SceneObject::Create("Main");
    Runtime::Get().BeginCreation();
    MenuWeaponHelperBase& helper = object.AddComponent<MenuWeaponHelperBase>();
    MenuWeaponSelectBase& selector = object.AddComponent<MenuWeaponSelectBase>();
    selector.Helper = &helper;
    Runtime::Get().EndCreation();
    const auto& list = selector.WeaponList();
    // The weapon and its skins are looked up by their save names, so the test does not depend on
    // their places in the catalogue.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].SaveName == "AMM") selector.currentItemID = static_cast<int32_t>(i);
    const MenuWeaponInfo* amm = selector.CurrentWeapon();
    ASSERT_TRUE(amm);
    int32_t desert = -1, royal = -1;
    for (std::size_t k = 0; k < amm->SkinPacks.size(); ++k) {
        if (amm->SkinPacks[k].SaveName == "Desert") desert = static_cast<int32_t>(k);
        if (amm->SkinPacks[k].SaveName == "Royal") royal = static_cast<int32_t>(k);
    }
    const float cheap = amm->SkinPacks[std::size_t(desert)].Cost;
    // The balance is exactly the price of Desert: too little for Royal, just enough for Desert,
    // with nothing left over. This checks the edge of the comparison between coins and cost.
    Profile().SetSilverCoins(cheap);
    selector.currentSkinID = royal;
    selector.BuyWeapon();
    EXPECT_EQ(Profile().SilverCoins(), cheap) << "a dear skin is refused";
    selector.currentSkinID = desert;
    // The second call finds the skin already owned. Only one entry may be in the inventory
    // afterwards, and the coins must stay at zero.
    selector.BuyWeapon();
    selector.BuyWeapon();
    EXPECT_EQ(Profile().SilverCoins(), 0)
        << "costing exactly the coins it is bought, and a second click pays nothing";
    EXPECT_EQ(save->Data.Inventory.FindItemsBySkin("Desert").size(), 1u);
    // Buying and wearing are separate steps: SetCurrent equips the selected skin, and the helper
    // then reads it back as the worn item.
    selector.SetCurrent();
    auto equipped = helper.GetMyItem();
    ASSERT_TRUE(equipped);
    EXPECT_EQ(equipped->ItemName, "AMM");
    EXPECT_EQ(equipped->SkinName(), "Desert");
}

TEST_F(ShopPages, TheEmptyHatTakesAwayTheWantOfCoinsOfTheHatBeforeIt) {
    SceneObject& object = SceneObject::Create("Hat");
    SceneObject& noMoney = SceneObject::Create("NoMoney");
    Runtime::Get().BeginCreation();
    MenuItemHelperBase& helper = object.AddComponent<MenuItemHelperBase>();
    helper.Category = ItemCategory::Hat;
    MenuHatSelect& selector = object.AddComponent<MenuHatSelect>();
    selector.Helper = &helper;
    // The table is keyed by platform, so the warning is entered under the one the test runs on;
    // under another key the selector would not switch it.
    selector.AllPlatformSettings = {{static_cast<int32_t>(Virtual::Platform), &noMoney}};
    Runtime::Get().EndCreation();
    // With no coins a hat that has a price cannot be afforded, so the warning depends only on
    // which hat is selected.
    Profile().SetSilverCoins(0);
    selector.TheMenuOpened();
    ASSERT_EQ(selector.CurrentWeapon()->SaveName, "None") << "a new profile wears no hat";
    // The moves add up from "None": one forward is "Cap", one back is "None" again, three forward
    // is "Crown" and three back returns to the start. Both ways back must clear the warning.
    const struct {
        int move;
        const char* hat;
        bool wantOfCoins;
    } steps[] = {{1, "Cap", true}, {-1, "None", false}, {3, "Crown", true}, {-3, "None", false}};
    for (const auto& step : steps) {
        for (int i = 0; i < std::abs(step.move); ++i) selector.MoveWeaponNumber(step.move > 0 ? 1 : -1);
        EXPECT_EQ(selector.CurrentWeapon()->SaveName, step.hat);
        EXPECT_EQ(noMoney.ActiveSelf(), step.wantOfCoins) << step.hat;
    }
}

TEST_F(ShopPages, DraggingTheBallColourPreviewTurnsItAndTiltsItNoFurtherThan45Degrees) {
    // The rotation is worked out from the share of the screen that was dragged, so the screen size
    // is fixed to keep the expected angles exact.
    Input::Get().SetScreenSize(1280, 720);
    SceneObject& area = SceneObject::Create("Preview");
    SceneObject& page = SceneObject::Create("GolfColor");
    Runtime::Get().BeginCreation();
    DragArea& drag = area.AddComponent<DragArea>();
    MenuGolfBallColor& colours = page.AddComponent<MenuGolfBallColor>();
    colours.DragZone = &drag;
    Runtime::Get().EndCreation();
    // The tilt changes by y / 720 * 12000 and is then held within 45 degrees. A drag of 36 gives
    // 600, held at 45; -3.6 gives -60, so 45 - 60 = -15; -72 gives -1200, held at -45. The second
    // drag starts from the held 45, not from 600, or it would still stand at the limit.
    const struct {
        Vector2 movement;
        float tilt;
    } drags[] = {{{64, 36}, 45}, {{0, -3.6f}, -15}, {{0, -72}, -45}};
    float turned = 0;
    for (const auto& d : drags) {
        drag.OnDrag.Raise({0, 0}, d.movement);
        // Turning has no limit: 64 / 1280 * 12000 = 600 degrees after the first drag, and the
        // other two have no sideways movement to add.
        turned += d.movement.x / 1280 * 12000;
        EXPECT_FLOAT_EQ(colours.WeaponRotationX, turned);
        EXPECT_FLOAT_EQ(colours.WeaponRotationY, d.tilt);
    }
    // Ending the drag must clear the stored movement, or the preview would keep an input that is
    // over.
    drag.OnEnd.Raise({0, 0});
    EXPECT_EQ(colours.Mouse, (Vector2{0, 0}));
}

TEST_F(ShopPages, TheInventoryLeavesOutWhatNoCatalogueHolds) {
    SceneObject& page = SceneObject::Create("Inventory");
    SceneObject& cell = SceneObject::Create("Cell", &page.GetTransform());
    Runtime::Get().BeginCreation();
    MenuInventoryHelper& preset = cell.AddComponent<MenuInventoryHelper>();
    MenuInventoryPage& inventory = page.AddComponent<MenuInventoryPage>();
    inventory.Preset = &preset;
    inventory.AppearanceDBs = {AppearanceType::MainWeapon, AppearanceType::SecondWeapon};
    Runtime::Get().EndCreation();
    PlayerInventory& items = save->Data.Inventory;
    // The list is emptied first, so the count at the end covers just the four items added here.
    items.AllPlayerItems.clear();
    items.AddItemToInventory(ItemCategory::PrimaryWeapon, "AMM", "Standard", true);
    items.AddItemToInventory(ItemCategory::PrimaryWeapon, "Bazooka", "Standard", true);
    items.AddItemToInventory(ItemCategory::SecondaryWeapon, "1914", "Ocean", true);
    // This item follows the unknown one, so drawing has to go on after leaving that out. It also
    // shares its weapon with the first item, and counts separately because the skin differs: four
    // added, one unknown, three shown.
    items.AddItemToInventory(ItemCategory::PrimaryWeapon, "AMM", "Desert", true);
    inventory.ReDraw();
    EXPECT_EQ(inventory.Shown, 3) << "the unknown weapon is left out and the rest is drawn";
}

TEST_F(ShopPages, ApplyingVideoSettingsKeepsTheStoredResolution) {
    // The stored 1600 x 900 is not among the two resolutions offered below, so falling back to a
    // listed one would show up in the checks.
    Preferences::SetInt("Screen Resolution Width", 1600);
    Preferences::SetInt("Screen Resolution Height", 900);
    Preferences::SetInt("ResolutionHz", 60);
    SceneObject& object = SceneObject::Create("Video");
    Runtime::Get().BeginCreation();
    Settings_Video_ScreenResolution& resolution = object.AddComponent<Settings_Video_ScreenResolution>();
    resolution.ResolutionList = {{1280, 720, 60}, {1920, 1080, 60}};
    Settings_Video_Main& main = object.AddComponent<Settings_Video_Main>();
    // The page and its setting refer to each other, and both links are made before they wake.
    main.AllSettings = {Ref<Settings_Video_WorkBase>(&resolution)};
    resolution.Main = &main;
    Runtime::Get().EndCreation();
    main.DoSaveSettings();
    EXPECT_EQ(Preferences::GetInt("Screen Resolution Width"), 1600) << "nothing chosen, nothing overwritten";
    // Index 1 is 1920 x 1080. Choosing it does not store it yet, so the revert can still go back
    // to the saved width of 1600.
    resolution.SetNewSetting(1);
    resolution.ReturnSetting();
    EXPECT_EQ(Preferences::GetInt("Screen Resolution Width"), 1600) << "a revert returns to the stored one";
    EXPECT_EQ(resolution.width, 1600);
    // The choice is made again because the revert dropped it. This time saving follows, and the
    // height of 1080 reaches the preferences.
    resolution.SetNewSetting(1);
    main.DoSaveSettings();
    EXPECT_EQ(Preferences::GetInt("Screen Resolution Height"), 1080);
}

TEST_F(ShopPages, TheMenuStartWakesTheHiddenShopAndVideoPagesAndFillsTheWeaponTable) {
    // The pages are hidden at start, so only the switcher can wake them.
    SceneObject& pages = SceneObject::Create("Pages");
    // The parent is switched off before the components are added, which keeps all pages below it
    // asleep when their creation ends.
    pages.SetActive(false);
    SceneObject& shopObject = SceneObject::Create("Shop", &pages.GetTransform());
    SceneObject& videoObject = SceneObject::Create("Video", &pages.GetTransform());
    SceneObject& mainObject = SceneObject::Create("Main", &pages.GetTransform());
    SceneObject& gift = SceneObject::Create("PlayerName", &pages.GetTransform());
    Runtime::Get().BeginCreation();
    Shop& shop = shopObject.AddComponent<Shop>();
    Settings_Video_Main& video = videoObject.AddComponent<Settings_Video_Main>();
    MenuWeaponSelectBase& main = mainObject.AddComponent<MenuWeaponSelectBase>();
    // Two selectors share one object and differ in their Appearance: the first keeps the default,
    // this one reads the second weapon catalogue.
    MenuWeaponSelectBase& second = mainObject.AddComponent<MenuWeaponSelectBase>();
    second.Appearance = AppearanceType::SecondWeapon;
    Runtime::Get().EndCreation();
    ASSERT_FALSE(shop.Awaked || video.Awaked);

    SceneObject& root = SceneObject::Create("Switcher");
    Runtime::Get().BeginCreation();
    MenuSwitcher& switcher = root.AddComponent<MenuSwitcher>();
    switcher.Shop = &shop;
    switcher.Settings = {Ref<Settings_Video_Main>(&video)};
    switcher.WeaponControllers = {Ref<MenuWeaponSelectBase>(&main), Ref<MenuWeaponSelectBase>(&second)};
    switcher.Pages = {{MainMenuPage::PlayerName, {&gift}, {}, false}};
    // The switcher wakes here and wakes the shop in the same call. The video settings follow on
    // the next Step, so the two checks around that step must keep their order.
    Runtime::Get().EndCreation();
    EXPECT_TRUE(shop.Awaked) << "the shop wakes with the switcher";
    EXPECT_FALSE(video.Awaked) << "the video settings wake before the first frame, not earlier";
    Step();
    EXPECT_TRUE(video.Awaked);

    const std::vector<MenuWeaponInfo>& mains = main.WeaponList();
    const std::vector<MenuWeaponInfo>& seconds = second.WeaponList();
    ASSERT_FALSE(mains.empty() || seconds.empty());
    // The table is one list, with the main weapons first and the second weapons after them, each
    // in catalogue order. The loop below compares by position and relies on this.
    ASSERT_EQ(Virtual::Weapon.size(), mains.size() + seconds.size());
    std::vector<MenuWeaponInfo> both = mains;
    both.insert(both.end(), seconds.begin(), seconds.end());
    for (std::size_t i = 0; i < both.size(); ++i) {
        const MenuWeaponInfo& copy = Virtual::Weapon[i];
        EXPECT_EQ(copy.SaveName, both[i].SaveName);
        // A copy keeps at most the first skin: a weapon with five skins has one in the table, and
        // a weapon without skins has none.
        ASSERT_EQ(copy.SkinPacks.size(), std::min<std::size_t>(1, both[i].SkinPacks.size())) << copy.SaveName;
        if (!copy.SkinPacks.empty()) {
            EXPECT_EQ(copy.SkinPacks[0].SaveName, both[i].SkinPacks[0].SaveName);
        }
    }
    // The skins must be cut from the copies only. Cutting them from the catalogue itself would
    // leave the shop with a single skin for each weapon.
    EXPECT_GT(mains.front().SkinPacks.size(), 1u) << "the catalogue keeps its skins";
    // OpenPage is not called in this test, so the switcher has chosen this page on its own,
    // starting from empty preferences.
    EXPECT_EQ(switcher.CurrentPage, MainMenuPage::PlayerName);
    // The table is static and would otherwise stay filled for the tests that run later.
    Virtual::Weapon.clear();
}

TEST_F(ShopPages, TheRollsPrizePanelTakesThePicturesOwnSize) {
    SceneObject& rouletteObject = SceneObject::Create("Roulette");
    // Every part gets its RectTransform when it is made, because the roulette is wired to those of
    // the reel and the marker, and the test reads the picture's size from one.
    auto widget = [&](const char* name, Transform* parent) -> SceneObject& {
        SceneObject& made = SceneObject::Create(name, parent);
        made.AddComponent<RectTransform>();
        return made;
    };
    SceneObject& reel = widget("Reel", &rouletteObject.GetTransform());
    SceneObject& marker = widget("Marker", &rouletteObject.GetTransform());
    SceneObject& cell = widget("Cell", &reel.GetTransform());
    SceneObject& icon = widget("Icon", &cell.GetTransform());
    SceneObject& win = widget("Win", &rouletteObject.GetTransform());
    SceneObject& winImage = widget("WinImage", &win.GetTransform());
    // The cell serves as the preset for the reel, so it is hidden itself.
    cell.SetActive(false);
    Runtime::Get().BeginCreation();
    CaseHelper& helper = cell.AddComponent<CaseHelper>();
    helper.Icon = &icon.AddComponent<Panel>();
    Panel& picture = winImage.AddComponent<Panel>();
    // A first size of 256 x 256 that differs from the coin picture, so that a panel left unresized
    // fails the last check.
    winImage.GetComponent<RectTransform>()->SetSizeDelta({256, 256});
    CaseOpenController& roulette = rouletteObject.AddComponent<CaseOpenController>();
    roulette.CasePositier = reel.GetComponent<RectTransform>();
    roulette.CenterOfScreen = marker.GetComponent<RectTransform>();
    roulette.Parrent = &reel.GetTransform();
    roulette.SpritePreset = &helper;
    roulette.WinObject = &win;
    roulette.WinImage = &picture;
    Runtime::Get().EndCreation();

    CaseInfo coins;
    WeaponInCase silver;
    silver.ObjectType = ObjectInCaseType::Money;
    silver.MoneyCount = 150;
    // The case has this one prize, so wherever the roll stops it wins the silver and the expected
    // picture is certain.
    silver.CountInCase = 100;
    silver.Icon = "appearance/icons/Silver1.png";
    coins.WeaponsInCase = {silver};
    roulette.ShowCase(coins);
    // The roll takes an unknown number of frames, so the loop waits for its result but gives up
    // after 2000, and a roll that never ends fails instead of hanging the test.
    for (int i = 0; i < 2000 && !roulette.ObjectActive; ++i) Step();
    ASSERT_TRUE(roulette.ObjectActive) << "the roll never stopped";
    ASSERT_TRUE(picture.GetTexture());
    const Vector2 size = winImage.GetComponent<RectTransform>()->SizeDelta();
    EXPECT_EQ(size.x, static_cast<float>(picture.GetTexture()->Width()));
    EXPECT_EQ(size.y, static_cast<float>(picture.GetTexture()->Height()));
    EXPECT_NE(size.x, 256) << "the coin picture is smaller than the panel's first size";
}

// On slow frames a line's whole steps fall well short of it; the next line must not count back.
TEST_F(ShopPages, TheCoinTotalNeverCountsBackBetweenLines) {
    SceneObject& panel = SceneObject::Create("Coins");
    SceneObject& total = SceneObject::Create("Total", &panel.GetTransform());
    Runtime::Get().BeginCreation();
    MoneySystem_Base& show = panel.AddComponent<MoneySystem_Base>();
    show.Main_MoneyCount = &total.AddComponent<Label>();
    show.All = &total;
    Runtime::Get().EndCreation();
    Profile().SetSilverCoins(10);
    // Two lines are counted one after the other, 100 and then 7, so the total passes from one line
    // to the next while the frames are slow.
    show.ShowMoneyInfo({MoneySystem_Text{.MoneyCount = 100}, MoneySystem_Text{.MoneyCount = 7}});
    long long last = 0;
    for (int i = 0; i < 80; ++i) {
        // One frame of 0.3 seconds at a time; 80 of them make 24 seconds, in which both lines must
        // finish.
        Step(1, 0.3);
        const long long shown = std::stoll(show.Main_MoneyCount->Text());
        // Each shown total is compared with the one before it, so a drop of a single coin where
        // the second line begins is caught in the frame it happens.
        ASSERT_GE(shown, last) << "frame " << i;
        last = shown;
    }
    // The shown total ends on exactly 100 + 7, so what the steps of a line fell short by has been
    // made up. It leaves out the 10 coins already owned, which appear only in the balance: 10 +
    // 107 = 117.
    EXPECT_EQ(last, 107);
    EXPECT_EQ(Profile().SilverCoins(), 117);
}

}  // namespace
}  // namespace vantrel::test
