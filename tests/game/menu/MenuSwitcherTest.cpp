/*
 * Drives the menu's page switching, stored notices, name check, selection grid, back button,
 * preloader, login and lobby popup on small scenes built by hand. The Menu fixture registers the
 * component types and empties the preferences before a test, and its helpers build a switcher with
 * its popups or a script that logs its hooks into one shared journal. Components that read their
 * fields on waking are wired between BeginCreation and EndCreation; wiring them later would be too
 * late. The tests then call the menu's methods directly or step frames, and compare the journal,
 * the active flags and the current page.
 */
#include "app/Game.h"
#include "engine/content/Preferences.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MonoExtensions.h"
#include "game/hud/CurrentMenu.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/loading/LoginScreenController.h"
#include "game/menu/lobby/ServerView.h"

namespace vantrel::test {
namespace {

/// Counts the hooks it gets, in order, into a shared journal.
class JournalScript : public MenuBaseScript {
public:
    static void Describe(Type<JournalScript>&) {}
    std::string name;
    std::vector<std::string>* journal = nullptr;
    void TheMenuOpened() override { journal->push_back(name + " opened"); }
    void TheMenuClosed() override { journal->push_back(name + " closed"); }
};

class Menu : public SceneTest {
protected:
    // The preferences are wiped here as well as in TearDown, because the switcher reads its
    // notices from them and a value left by an earlier run would change what it shows.
    void SetUp() override {
        SceneTest::SetUp();
        RegisterAllTypes();
        Preferences::DeleteAll();
    }
    void TearDown() override {
        Preferences::DeleteAll();
        SceneTest::TearDown();
    }
    // The hooks use the journal pointer without a check, so a script must get it here before a
    // page can open or close it. The journal is a member of the fixture and outlives the scene
    // that holds the scripts.
    JournalScript& Script(const std::string& name) {
        JournalScript& s = SceneObject::Create(name).AddComponent<JournalScript>();
        s.name = name;
        s.journal = &journal;
        return s;
    }
    /// A switcher with its popups; the flags are read when it wakes.
    MenuSwitcher& Switcher() {
        SceneObject& root = SceneObject::Create("Switcher");
        lost = &SceneObject::Create("Lost", &root.GetTransform());
        kicked = &SceneObject::Create("Kicked", &root.GetTransform());
        // Waking waits for EndCreation, so both popups are already assigned when the switcher
        // decides which of them to show.
        Runtime::Get().BeginCreation();
        MenuSwitcher& s = root.AddComponent<MenuSwitcher>();
        s.ConnectionLostMessage = lost;
        s.YouHaveBeenKicked = kicked;
        Runtime::Get().EndCreation();
        return s;
    }
    std::vector<std::string> journal;
    // Both are null until Switcher() has run, and a further call points them at the newest popups.
    SceneObject *lost = nullptr, *kicked = nullptr;
};

TEST_F(Menu, AScriptOnBothPagesIsOnlyOpenedAgainAndTheOpenPageIsNotReopened) {
    MenuSwitcher& s = Switcher();
    JournalScript &shared = Script("shared"), &menuOnly = Script("menu"), &shopOnly = Script("shop");
    SceneObject& shopObject = SceneObject::Create("ShopObject");
    // The new page's record comes first in the list.
    s.Pages = {{MainMenuPage::Shop, {&shopObject}, {&shared, &shopOnly}, false},
               {MainMenuPage::Menu, {}, {&menuOnly, &shared}, true}};
    // The first opening reports no closing, follows the script order of the Menu record and
    // switches off the object that belongs to Shop.
    s.OpenPage("Menu");
    EXPECT_EQ(journal, (std::vector<std::string>{"menu opened", "shared opened"}));
    EXPECT_FALSE(shopObject.ActiveSelf());
    journal.clear();
    s.OpenPage("Gift");  // opened as Menu, which is open
    s.OpenPage("Menu");
    EXPECT_TRUE(journal.empty());
    // Of Menu's two scripts only "menu" closes, since "shared" is listed by Shop too. The closing
    // comes before the openings although Shop's record stands first in the list.
    s.OpenPage("Shop");
    EXPECT_EQ(journal, (std::vector<std::string>{"menu closed", "shared opened", "shop opened"}));
    EXPECT_TRUE(shopObject.ActiveSelf());
    EXPECT_EQ(s.CurrentPage, MainMenuPage::Shop);
    // A name that matches no page must leave the current page as it is.
    s.OpenPage("Nowhere");
    EXPECT_EQ(s.CurrentPage, MainMenuPage::Shop);
}

TEST_F(Menu, TheStoredNoticesAreConsumedOnceAndALeaveShowsNone) {
    const struct {
        const char* what;
        // An empty optional leaves the key unwritten, which keeps a missing key apart from a
        // stored false.
        std::optional<bool> locked, lostFlag;
        bool notice;
    } cases[] = {
        {"first start", std::nullopt, std::nullopt, false},
        {"a dropped game", false, true, true},
        {"a voluntary leave", true, true, false},
        {"nothing happened", false, false, false},
    };
    for (const auto& c : cases) {
        // The runtime and the preferences start afresh for each row, so what the previous switcher
        // stored cannot decide this one.
        Runtime::Get().Reset();
        Preferences::DeleteAll();
        if (c.locked) MonoExtensions::SetBool("ConnectionLostLocked", *c.locked);
        if (c.lostFlag) MonoExtensions::SetBool("ConnectionLost", *c.lostFlag);
        // The kick is stored in all rows, even for the voluntary leave, which shows that the lock
        // holds back the connection notice but not this one.
        MonoExtensions::SetBool("KickedFromServer", true);
        Switcher();
        EXPECT_EQ(lost->ActiveSelf(), c.notice) << c.what;
        EXPECT_TRUE(kicked->ActiveSelf()) << c.what;
        // The fallback given is true, so a false result must come from a value the switcher
        // stored.
        EXPECT_FALSE(MonoExtensions::GetBool("ConnectionLost", true)) << c.what;
        EXPECT_FALSE(MonoExtensions::GetBool("ConnectionLostLocked", true)) << c.what;
        EXPECT_FALSE(MonoExtensions::GetBool("KickedFromServer", true)) << c.what;
    }
}

// One blank is refused but two are accepted, so the name is not trimmed first. A no-break space
// takes two bytes in UTF-8, as many as the two plain blanks that pass, so counting bytes would
// give the wrong answer.
TEST_F(Menu, ANameIsMoreThanNothingOrOneBlank) {
    for (const auto& [name, ok] : std::vector<std::pair<std::string, bool>>{{"", false},
                                                                            {" ", false},
                                                                            {"\u00A0", false},
                                                                            {"  ", true},
                                                                            {"Ann", true},
                                                                            {"\u00A0\u00A0", true}})
        EXPECT_EQ(MenuPlayerName::Acceptable(name), ok) << "'" << name << "'";
}

TEST_F(Menu, TheGridHidesSurplusCellsAndSizesItsContentToTheRows) {
    SceneObject& grid = SceneObject::Create("Grid");
    SceneObject& cell = SceneObject::Create("Cell", &grid.GetTransform());
    cell.SetActive(false);
    SceneObject& area = SceneObject::Create("Area");
    Runtime::Get().BeginCreation();
    UI_SelectHelper& helper = cell.AddComponent<UI_SelectHelper>();
    RectTransform& handle = area.AddComponent<RectTransform>();
    UI_SelectBase& select = grid.AddComponent<UI_SelectBase>();
    select.Helper = &helper;
    select.TransformHandle = &handle;
    select.CellSize = {100, 50};
    select.Spacing = 10;
    Runtime::Get().EndCreation();
    // No cell has the index -1, so it stands for "nothing raised yet".
    int raised = -1;
    select.OnSelectChanged.Add([&](int id) { raised = id; });

    select.ContainerPool = std::vector<UI_SelectContainer>(7);
    Step();
    ASSERT_EQ(select.Pool.size(), 7u);
    // Seven cells in three columns need three rows: 3 * (100 + 10) = 330 wide and 3 * (50 + 10) =
    // 180 high, with the spacing counted after the last cell too.
    EXPECT_EQ(handle.SizeDelta(), (Vector2{330, 180}));
    select.ContainerPool.resize(6);
    Step();
    // The pool does not shrink with the list: the seventh cell is kept and switched off, while the
    // content drops to two rows, 2 * 60 = 120.
    EXPECT_EQ(select.Pool.size(), 7u);
    EXPECT_FALSE(select.Pool[6]->Owner().ActiveSelf());
    EXPECT_EQ(handle.SizeDelta(), (Vector2{330, 120}));
    select.Pool[2]->SelectMe();
    select.Pool[2]->SelectMe();
    EXPECT_EQ(raised, 2);
    // Index 9 lies beyond the seven pooled cells, so nothing matches it and the mark on cell 2
    // must go as well.
    select.CurrentSelected = 9;
    Step();
    for (const auto& c : select.Pool) EXPECT_FALSE(c->isSelected);
}

TEST_F(Menu, BackFromAPlatformPageStepsToThePauseMenuInAGameAndToTheMenuOtherwise) {
    MenuSwitcher& s = Switcher();
    s.Pages = {{MainMenuPage::Menu, {}, {}, true}, {MainMenuPage::Options, {}, {}, true}};
    CurrentMenu& game = SceneObject::Create("Game").AddComponent<CurrentMenu>();
    Runtime::Get().BeginCreation();
    MenuPlatformedSwitcher& page = SceneObject::Create("Page").AddComponent<MenuPlatformedSwitcher>();
    page.Switcher = &s;
    Runtime::Get().EndCreation();
    Step();
    const struct {
        bool usePause;
        const char *gameBefore, *gameAfter;
        MainMenuPage menuAfter;
    } cases[] = {
        {true, "Settings", "Menu", MainMenuPage::Options},
        {true, "Menu", "Game", MainMenuPage::Options},
        {false, "Settings", "Settings", MainMenuPage::Menu},
    };
    for (const auto& c : cases) {
        // Starting from Options makes both outcomes visible: with UsePause the switcher stays
        // there and the game's own menu steps back (Settings to Menu, Menu to Game); without it
        // the game's menu stays on Settings and the switcher goes to Menu.
        s.OpenPage("Options");
        game.SetTheMenu(c.gameBefore);
        page.UsePause = c.usePause;
        page.Back();
        EXPECT_EQ(game.theMenu(), c.gameAfter) << c.usePause << c.gameBefore;
        EXPECT_EQ(s.CurrentPage, c.menuAfter) << c.usePause << c.gameBefore;
    }
}

/// Counts its creations, as a golf page's preparation would run once.
class Woken : public Component {
public:
    static void Describe(Type<Woken>&) {}
    // The counter is static and survives the scene, so the test sets it to zero before it starts.
    static inline int count = 0;
    void OnAwake() override { ++count; }
};

TEST_F(Menu, TheGolfPagesArePreparedUnseen) {
    Woken::count = 0;
    SceneObject& page = SceneObject::Create("NewField");
    // The page is switched off before the component is added, because adding it to an active
    // object would wake it at once.
    page.SetActive(false);
    page.AddComponent<Woken>();
    EXPECT_EQ(Woken::count, 0);
    Runtime::Get().BeginCreation();
    MenuPreloader& preloader = SceneObject::Create("Preloader").AddComponent<MenuPreloader>();
    preloader.MenuNewField = &page;
    // The preloader wakes here with its page already assigned; by the time this returns the page
    // has been woken once and is hidden again.
    Runtime::Get().EndCreation();
    EXPECT_EQ(Woken::count, 1);
    EXPECT_FALSE(page.ActiveSelf());
    page.SetActive(true);
    EXPECT_EQ(Woken::count, 1) << "opening the page later does not prepare it again";
}

TEST_F(Menu, OnlyAReadCloudSaveLeavesTheLoginWhileAGuestWithoutAFileGoesOn) {
    const struct {
        bool cloud, reached, done, leaves;
    } cases[] = {
        {true, false, false, false},
        {true, true, false, false},
        {true, true, true, true},
        {false, false, false, true},
    };
    for (const auto& c : cases) {
        Runtime::Get().Reset();
        Runtime::Get().BeginCreation();
        LoginScreenController& login = SceneObject::Create("Login").AddComponent<LoginScreenController>();
        Runtime::Get().EndCreation();
        // The cloud path needs both values true, so a save that was reached but not done keeps the
        // player on the login. The saved file path goes on even with both false.
        if (c.cloud)
            login.CloudDataLoaded(c.reached, c.done);
        else
            login.SavedDataLoaded(c.reached, c.done);
        EXPECT_EQ(login.loadingLock, c.leaves) << c.cloud << c.reached << c.done;
    }
}

TEST_F(Menu, ClosingTheLobbyTakesItsWaitPopupAlong) {
    MenuSwitcher& s = Switcher();
    SceneObject& wait = SceneObject::Create("Wait");
    s.WaitNetworkConnection = &wait;
    Runtime::Get().BeginCreation();
    MultiplayerSwitcher& lobby = SceneObject::Create("Lobby").AddComponent<MultiplayerSwitcher>();
    lobby.MenuController = &s;
    Runtime::Get().EndCreation();
    // The popup is shown through the switcher first, so the lobby's closing has something to hide;
    // it gets there through MenuController.
    s.ShowWaitNetworkConnection(true);
    lobby.TheMenuClosed();
    EXPECT_FALSE(wait.ActiveSelf());
}

}  // namespace
}  // namespace vantrel::test
