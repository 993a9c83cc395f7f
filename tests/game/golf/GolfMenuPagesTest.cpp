// The golf pages of the menu: the section's page switcher, the new course's rules and the tutorial's
// page stepper.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Virtual.h"
#include "game/golf/RegisterTypes.h"
#include "game/golf/menu/Golf_Singleplayer.h"
#include "game/golf/menu/Golf_Tutorial.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/RegisterTypes.h"
#include "game/menu/loading/SceneLoadingManager.h"

namespace vantrel {
namespace {

class GolfMenu : public test::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        menu::RegisterTypes(TypeRegistry::Get());
        golf::RegisterTypes(TypeRegistry::Get());
    }
    // Each page starts hidden, so an active page later in a test can only have been opened by the
    // code under test.
    static Ref<SceneObject> Page(const std::string& name) {
        SceneObject& page = SceneObject::Create(name);
        page.SetActive(false);
        return &page;
    }
};

/// Counts how often its page was opened.
class CountingScript : public MenuBaseScript {
public:
    static void Describe(Type<CountingScript>&) {}
    int opened = 0;
    // The count, unlike a flag, also shows a page that is announced twice: one OpenPage must give
    // exactly one call.
    void TheMenuOpened() override { ++opened; }
};

TEST_F(GolfMenu, TheSwitcherShowsOnePageAndASecondSelectLeavesForTheMainMenu) {
    // The main menu's switcher is only told to open pages; it never wakes here.
    SceneObject& menuHolder = SceneObject::Create("Menu");
    menuHolder.SetActive(false);
    MenuSwitcher& menu = menuHolder.AddComponent<MenuSwitcher>();
    const Ref<SceneObject> main = Page("Main");
    // This is the main menu's only page. Once it is active, the golf section has handed back to
    // the main menu.
    menu.Pages = {{MainMenuPage::Menu, {main}, {}, false}};
    const Ref<SceneObject> select = Page("Select"), newgame = Page("Newgame");
    SceneObject& holder = SceneObject::Create("Golf");
    // The holder stays inactive while its components are added and wired, because waking already
    // opens a page and needs Switcher and Pages in place.
    holder.SetActive(false);
    auto& script = holder.AddComponent<CountingScript>();
    auto& golf = holder.AddComponent<Golf_Singleplayer>();
    golf.Switcher = &menu;
    golf.Pages = {{GolfSingleplayerPage::Select, {select}, {}, true},
                  {GolfSingleplayerPage::Newgame, {newgame}, {&script}, false}};
    // CurrentPage starts on the other page on purpose: if waking merely kept the current page,
    // Newgame would show instead of Select.
    golf.CurrentPage = GolfSingleplayerPage::Newgame;
    holder.SetActive(true);  // wakes: the first page opens
    EXPECT_TRUE(select->ActiveSelf());
    EXPECT_FALSE(main->ActiveSelf());

    golf.OpenPage("Newgame");
    EXPECT_FALSE(select->ActiveSelf());
    EXPECT_TRUE(newgame->ActiveSelf());
    EXPECT_EQ(script.opened, 1);
    golf.OpenPage("Nowhere");  // logged and ignored
    EXPECT_EQ(golf.CurrentPage, GolfSingleplayerPage::Newgame);

    // Asked for while Newgame shows, Select is an ordinary page change. Asked for again while it
    // already shows, it opens the main menu's page through Switcher. The golf page itself stays
    // active after that, so leaving does not hide it.
    golf.OpenPage("Select");
    EXPECT_FALSE(main->ActiveSelf()) << "the first Select stays in the golf section";
    golf.OpenPage("Select");
    EXPECT_TRUE(main->ActiveSelf());
    EXPECT_TRUE(select->ActiveSelf());
}

TEST_F(GolfMenu, TheNewCourseKeepsOneValueForEachRule) {
    Golf_MenuNewField& page = SceneObject::Create("NewField").AddComponent<Golf_MenuNewField>();
    EXPECT_EQ(page.GetGameSetting("Collision", "False"), "False");
    // Reading a rule that has no value yet stores the default it was given, so a later read with
    // another default still gets the first one.
    EXPECT_EQ(page.GetGameSetting("Collision", "True"), "False") << "the first default is kept";
    page.ChangeGameSetting("Collision", "True");
    page.ChangeGameSetting("AllowJumping", "True");
    EXPECT_EQ(page.GetGameSetting("Collision", "False"), "True");
    // Collision was changed in place and AllowJumping was added without ever being read, which
    // makes two entries. A change that appended would give three.
    EXPECT_EQ(page.GameSettings.size(), 2u);
    // Entry 0 of the list stands for any map, so the map's id is the entry less one: entry 0 gives
    // -1 and entry 3 gives 2.
    page.MapIDChanged(0);
    EXPECT_EQ(page.CurrentMapID, -1) << "the first entry is any map";
    page.MapIDChanged(3);
    EXPECT_EQ(page.CurrentMapID, 2);
}

TEST_F(GolfMenu, TheTutorialStepsThroughThePagesOfItsPlatformAndThenReturnsToTheMenu) {
    struct Case {
        int platform;  // of the packet with two pages; the other packet has one page
        int expectedPages;
    };
    // The first case has a packet for the running platform, listed second, so the match must win
    // over list order. In the second case the packets are for 7 and 99, neither matches, and the
    // first packet with its single page is used.
    for (const Case c : {Case{static_cast<int>(Virtual::Platform), 2}, Case{99, 1}}) {
        Runtime::Get().Reset();
        // The name of the next scene is static and outlives the case. Without clearing it, the
        // "Menu" left by the first case would fail the check for an empty name in the second.
        SceneLoadingManager::NextLoadSceneName.clear();
        const Ref<SceneObject> one = Page("One"), two = Page("Two"), single = Page("Single");
        SceneObject& holder = SceneObject::Create("Tutorial");
        holder.SetActive(false);
        auto& tutorial = holder.AddComponent<Golf_Tutorial>();
        tutorial.AllTutorials = {{GamePlatform{7}, {single}},
                                 {static_cast<GamePlatform>(c.platform), {one, two}}};
        // Waking picks the packet and opens its first page, so AllTutorials must be filled before
        // this.
        holder.SetActive(true);
        if (c.expectedPages == 2) {
            EXPECT_TRUE(one->ActiveSelf());
            tutorial.OpenNextPage();
            EXPECT_FALSE(one->ActiveSelf());
            EXPECT_TRUE(two->ActiveSelf());
        } else {
            EXPECT_TRUE(single->ActiveSelf()) << "no packet of the platform: the first one";
        }
        EXPECT_TRUE(SceneLoadingManager::NextLoadSceneName.empty());
        // This steps past the last page: with two pages it is the second call, with one page the
        // first. There is nothing left to show, so the menu scene is asked for instead.
        tutorial.OpenNextPage();
        EXPECT_EQ(SceneLoadingManager::NextLoadSceneName, "Menu") << "platform " << c.platform;
    }
}

}  // namespace
}  // namespace vantrel
