/*
 * Drives a CurrentMenu through its named states, both by calling its operations and by sending key
 * events, and checks the state string, the change event and the timed locks. The fixture makes the
 * menu anew and collects the strings its event raises in one list. Pages that depend on the mode
 * are left out at first, so a test can see the menu refuse them and then accept them. Input, the
 * SceneAwaked flag and the menu's own instance are global state, which is why the teardown resets
 * the first two by hand.
 */
#include <functional>

#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/CustomBehaviour.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/Playerlist.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/network/VantrelNetwork.h"

namespace vantrel::test {
namespace {

class MenuState : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Input::Get().Reset();
        menu = &SceneObject::Create("Menu").AddComponent<CurrentMenu>();
        menu->OnMenuChanged.Add([this](const std::string& s) { raised.push_back(s); });
        // Lets the new menu start. It comes up in the plain Game state without raising the event,
        // and the tests that compare the recorded list rely on that.
        Step();
    }
    /// The pages that only some modes have, as their bodies bring them.
    void AddModePages() {
        // A switch whose MyMenu names the state is what makes the menu accept it. Without these
        // switches OpenShop leaves the menu in Game; with them it reaches Shop.
        for (const char* state : {"Shop", "QMenu", "WireMenu"}) {
            SceneObject& page = SceneObject::Create(std::string(state) + "Page");
            SetActiveByMenu& show =
                SceneObject::Create(std::string(state) + "Switch").AddComponent<SetActiveByMenu>();
            show.MyMenu = state;
            show.EnableObject = &page;
        }
        Step();
    }
    void TearDown() override {
        Input::Get().Reset();
        // A test may have set this static flag, and it would otherwise stay set for the scene of
        // the next one.
        CustomBehaviour::SceneAwaked = false;
        SceneTest::TearDown();
    }
    // Inject and Update come before the step, so the menu's frame already sees the new key state.
    void Key(vantrel::Key key, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        Input::Get().Inject(e);
        Input::Get().Update();
        Step();
    }
    // Press and release fall in separate steps; sent within one step, the press could be over
    // before the menu looked at it.
    void Tap(vantrel::Key key) {
        Key(key, true);
        Key(key, false);
    }
    CurrentMenu* menu = nullptr;
    std::vector<std::string> raised;
};

TEST_F(MenuState, OperationsMoveBetweenStatesAsTheTableSays) {
    AddModePages();
    // One row: start in `from` under the mode suffix `mode`, call `op`, expect `to`.
    struct Case {
        const char* from;
        const char* mode;
        void (CurrentMenu::*op)();
        const char* to;
    };
    // The suffix shows up where an operation leads back to the game: OpenMenu from Menu with _Car
    // gives Game_Car. The shop and spawn pages open from plain Game only, so Game_Car stays put
    // although AddModePages has run. Settings goes back to Menu, not to Game, and OpenVoteMap
    // leads into the game state.
    const Case cases[] = {
        {"Game", "", &CurrentMenu::OpenMenu, "Menu"},
        {"Menu", "", &CurrentMenu::OpenMenu, "Game"},
        {"Menu", "_Car", &CurrentMenu::OpenMenu, "Game_Car"},
        {"Settings", "", &CurrentMenu::OpenMenu, "Menu"},
        {"Shop", "", &CurrentMenu::OpenMenu, "Menu"},
        {"Menu", "", &CurrentMenu::OpenPlayerlist, "Playerlist"},
        {"Menu", "", &CurrentMenu::ClosePlayerlist, "Menu"},
        {"Playerlist", "", &CurrentMenu::ClosePlayerlist, "Game"},
        {"Game", "", &CurrentMenu::OpenShop, "Shop"},
        {"Game_Car", "_Car", &CurrentMenu::OpenShop, "Game_Car"},
        {"Game_Car", "_Car", &CurrentMenu::OpenQMenu, "Game_Car"},
        {"Game", "", &CurrentMenu::OpenQMenu, "QMenu"},
        {"QMenu", "", &CurrentMenu::OpenQMenu, "Game"},
        {"Menu", "", &CurrentMenu::OpenQMenu, "Menu"},
        {"Game", "", &CurrentMenu::OpenWireMenu, "WireMenu"},
        {"WireMenu", "", &CurrentMenu::OpenWireMenu, "Game"},
        {"Game", "", &CurrentMenu::OpenSettings, "Settings"},
        {"Settings", "", &CurrentMenu::OpenSettings, "Menu"},
        {"Menu", "", &CurrentMenu::OpenVoteKick, "VoteKick"},
        {"Menu", "", &CurrentMenu::OpenServerCommands, "ServerCommands"},
        {"Menu", "_Aircraft", &CurrentMenu::OpenVoteMap, "Game_Aircraft"},
    };
    for (const Case& c : cases) {
        // Mode and state are both set afresh, so no row depends on where the one before it ended.
        menu->GameMenuMode = c.mode;
        menu->SetTheMenu(c.from);
        CurrentMenu& current = *menu;
        std::invoke(c.op, current);
        EXPECT_EQ(current.theMenu(), c.to) << c.from << " " << c.mode;
    }
}

TEST_F(MenuState, TheShopSpawnAndWireKeysDoNothingWhereTheModeHasNoSuchPage) {
    for (void (CurrentMenu::*op)() :
         {&CurrentMenu::OpenShop, &CurrentMenu::OpenQMenu, &CurrentMenu::OpenWireMenu}) {
        // No switch exists yet, so each of the three operations has to leave this state as it is.
        menu->SetTheMenu("Game");
        std::invoke(op, *menu);
        EXPECT_EQ(menu->theMenu(), "Game");
    }
    // The same menu accepts the shop once the pages are there, so the refusal above came from
    // their absence alone.
    AddModePages();
    menu->OpenShop();
    EXPECT_EQ(menu->theMenu(), "Shop");
}

TEST_F(MenuState, EscapeTogglesThePauseAndTabHoldsTheScoreboard) {
    Tap(Key::Escape);
    EXPECT_TRUE(menu->isPause());
    Key(Key::Tab, true);
    EXPECT_TRUE(menu->isPlayerlist());
    Key(Key::Tab, false);
    EXPECT_TRUE(menu->isGame());  // back to the game, not to the pause page
    // The first tap opens the pause from the game and the second closes it again.
    Tap(Key::Escape);
    Tap(Key::Escape);
    EXPECT_TRUE(menu->isGame());
}

TEST_F(MenuState, EveryAssignmentRaisesTheEventAndTheTestsAreExact) {
    menu->OpenGame();
    // Assigning the state the menu already has still raises the event, hence two equal entries
    // below.
    menu->OpenGame();
    EXPECT_EQ(raised, (std::vector<std::string>{"Game", "Game"}));
    menu->GameMenuMode = "_Car";
    menu->OpenGame();
    // With the suffix the state is Game_Car, and isGame matches the bare Game only.
    EXPECT_FALSE(menu->isGame());
}

TEST_F(MenuState, TheScorecardsLockRefusesEveryChange) {
    CustomBehaviour::SceneAwaked = true;
    Playerlist& list = SceneObject::Create("List").AddComponent<Playerlist>();
    Step();
    // The test never hands the list to the menu; the menu finds the lock by itself. It holds for
    // direct calls and for the Escape key alike.
    list.ShowLocked = true;
    menu->OpenMenu();
    menu->OpenPlayerlist();
    menu->OpenSettings();
    Tap(Key::Escape);
    EXPECT_TRUE(menu->isGame());
    // A refused change must stop before the event, or listeners would react to a state that was
    // not entered.
    EXPECT_TRUE(raised.empty());
    list.ShowLocked = false;
    menu->OpenMenu();
    EXPECT_TRUE(menu->isPause());
}

TEST_F(MenuState, AShorterLookFreezeCutsALongerOneAndInputFreezesLastASecond) {
    menu->LockMouse(1);
    Step(30, 1.0 / 60);  // 0.5 s
    // The new time replaces what is left of the old one. Four steps later 0.067 s have passed and
    // the look is still locked; after eight, 0.133 s, it is free, although the first call would
    // have held it until 1 s.
    menu->LockMouse(0.1f);
    Step(4, 1.0 / 60);
    EXPECT_TRUE(menu->MouseLocked);
    Step(4, 1.0 / 60);
    EXPECT_FALSE(menu->MouseLocked);

    // Repeated calls renew the lock, so its second counts from the last one. Fifty steps later,
    // 0.83 s, it still holds; after 65, 1.08 s, it is over.
    for (int i = 0; i < 30; ++i) {
        menu->LockInput();
        Step();
    }
    Step(50, 1.0 / 60);
    EXPECT_TRUE(menu->InputLocked);
    Step(15, 1.0 / 60);
    EXPECT_FALSE(menu->InputLocked);
    menu->LockInput();
    // Takes effect at once, without a step in between.
    menu->UnlockInput();
    EXPECT_FALSE(menu->InputLocked);
}

TEST_F(MenuState, ASecondMenuReplacesTheFirstAndTakesOverTheLeftRoomEvent) {
    // Counted while the first menu is subscribed. An equal count at the end means that its handler
    // left as the second one's came; a handler left behind would make it one higher.
    const int before = VantrelNetwork::OnLeftRoom.Count();
    CurrentMenu& second = SceneObject::Create("Second").AddComponent<CurrentMenu>();
    Step();
    EXPECT_EQ(CurrentMenu::instance.Get(), &second);
    EXPECT_EQ(VantrelNetwork::OnLeftRoom.Count(), before);
}

}  // namespace
}  // namespace vantrel::test
