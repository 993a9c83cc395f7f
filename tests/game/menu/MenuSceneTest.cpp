// The menu scene as the game loads it: the lobby's count buttons, the choosers' cells, the workshop's
// per-platform page, the first page's typed line, the home ticker, the golf course's rules and the
// character page's viewer.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/content/Builder.h"
#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DragArea.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/golf/menu/Golf_Singleplayer.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/appearance/CosmeticSelectors.h"
#include "game/menu/appearance/MenuInventoryPage.h"
#include "game/menu/appearance/WeaponSwitcher.h"
#include "game/menu/appearance/workshop/Workshop.h"
#include "game/menu/lobby/ServerCreator.h"
#include "game/menu/lobby/ServerView.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

// Loads the real menu scene for each test and works it by object path, mostly through the same
// buttons a player would press.
class MenuScene : public WithGameContent<SceneTest> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // With no stored name the menu starts on the name page, so this has to come before the
        // scene is loaded.
        Preferences::DeleteAll();
        // LoadScene needs the builder to make the scene's objects, so it is set first.
        Runtime::Get().SetSceneBuilder(&Builder::BuildScene);
        Runtime::Get().LoadScene("Menu");
        Step(2);
        // The switcher is looked up only after the scene has run; at() throws if there is none,
        // rather than leaving a bad pointer.
        switcher = Runtime::Get().FindAll<MenuSwitcher>().at(0);
    }
    void TearDown() override {
        Preferences::DeleteAll();
        SceneTest::TearDown();
    }
    // Finds an object or throws with its path. It returns a reference, so the ASSERT macros, which
    // need a void function, can't be used here.
    static SceneObject& At(const std::string& path) {
        SceneObject* o = Runtime::Get().FindObject(path);
        if (!o) throw std::runtime_error("no object " + path);
        return *o;
    }
    template <class T>
    static T& On(const std::string& path) {
        T* c = At(path).GetComponent<T>();
        if (!c) throw std::runtime_error("nothing of the kind on " + path);
        return *c;
    }
    // Opens the lobby first and then one of its pages, with a Step after each so that the opened
    // page is ready before it is used.
    void OpenLobbyPage(const std::string& page) {
        switcher->OpenPage("Multiplayer");
        Step();
        On<MultiplayerSwitcher>("/Pages/Multiplayer").OpenPage(page);
        Step();
    }
    MenuSwitcher* switcher = nullptr;
};

TEST_F(MenuScene, OnlyTheButtonOfTheChosenPlayerLimitIsLitOnBothLobbyPages) {
    const struct {
        const char* page;
        // The limit lit when the page opens and the one the test then presses. Create starts at 16
        // and Random at 24; Random also offers 0, which quick join takes as no wish.
        int first, pressed;
        std::vector<int> counts;
    } cases[] = {{"Create", 16, 2, {2, 8, 16, 24}}, {"Random", 24, 0, {0, 16, 24}}};
    for (const auto& c : cases) {
        OpenLobbyPage(c.page);
        const std::string row = std::string("/Pages/Multiplayer/") + c.page + "/Right/Limits/Limit";
        const auto expectLit = [&](int chosen) {
            for (int count : c.counts) {
                const std::string button = row + std::to_string(count);
                const PlayerHighlight& h = On<PlayerHighlight>(button);
                const bool lit = count == chosen;
                // The two colours trade places: a lit button has Normal on its panel and
                // Hightlight on its text, an unlit one the reverse. The text therefore never has
                // the colour of the panel behind it.
                EXPECT_EQ(On<Panel>(button).GetColor(), lit ? h.Normal : h.Hightlight) << button;
                EXPECT_EQ(On<Label>(button + "/Text").GetColor(), lit ? h.Hightlight : h.Normal) << button;
            }
        };
        expectLit(c.first);
        On<Button>(row + std::to_string(c.pressed)).Click();
        Step();
        expectLit(c.pressed);
    }
    // The press must reach the value each page works with, not just the colours.
    EXPECT_EQ(On<ServerCreator>("/Pages/Multiplayer/Create").CurrentPlayers, 2);
    EXPECT_EQ(On<RandomRoom>("/Pages/Multiplayer/Random").Players, 0);
}

TEST_F(MenuScene, TheLitCellOfAChooserNamesItInTheDarkOfTheAccent) {
    OpenLobbyPage("Create");
    UI_SelectBase& modes = On<UI_SelectBase>("/Pages/Multiplayer/Create/Left/Modes");
    // Choosing 0 and then 2 also shows that cell 0 gets its normal colour back.
    for (int chosen : {0, 2}) {
        modes.Select(chosen);
        Step();
        ASSERT_GT(modes.Pool.size(), 2u);
        for (const auto& cell : modes.Pool) {
            // The pool may hold cells that are not in use, and their colours mean nothing.
            if (!cell->isActive) continue;
            const UI_SelectTextColor* text = cell->Owner().GetComponent<UI_SelectTextColor>();
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(cell->TextInfo->GetColor(),
                      cell->MyID == chosen ? text->SelectedColor : text->NormalColor)
                << "cell " << cell->MyID << " with " << chosen << " chosen";
        }
    }
}

TEST_F(MenuScene, TheWorkshopOpensItsPlatformsLayoutAndItsBackReturnsHome) {
    switcher->OpenPage("Workshop");
    Step();
    EXPECT_EQ(On<WorkshopSwitcher>("/Pages/Workshop/WorkshopPage").CurrentPage, WorkshopPageValue::Browser)
        << "the page's opening reaches the layout";
    EXPECT_TRUE(At("/Pages/Workshop/WorkshopPage").ActiveInHierarchy());
    // The button lies outside the platform's layout, on the page around it, and must lead back to
    // the main menu page.
    On<Button>("/Pages/Workshop/Back").Click();
    Step();
    EXPECT_EQ(switcher->CurrentPage, MainMenuPage::Menu);
}

TEST_F(MenuScene, TheNamePageTypesAtOnceAndTheHomeTickerIsFittedAndEnlarged) {
    ASSERT_EQ(switcher->CurrentPage, MainMenuPage::PlayerName) << "a first start asks for a name";
    // The field has the focus without a click, so typing works as soon as the page appears.
    EXPECT_TRUE(On<InputField>("/Pages/PlayerName/Box/Name").Focused());

    switcher->OpenPage("Menu");
    Step();
    const RectTransform& band = On<RectTransform>("/Pages/Main/MenuGreeting/TickerBand");
    // The anchors run from 0 to 1 across and the width delta is 0, so the band follows its
    // parent's width, while its height stays at 36.
    EXPECT_EQ(band.AnchorMin(), (Vector2{0, 0}));
    EXPECT_EQ(band.AnchorMax(), (Vector2{1, 0}));
    EXPECT_EQ(band.AnchoredPosition(), (Vector2{0, 40}));
    EXPECT_EQ(band.SizeDelta(), (Vector2{0, 36}));
    EXPECT_EQ(On<Label>("/Pages/Main/MenuGreeting/TickerBand/Ticker").FontSize(), 20)
        << "16 doubled, no more than 20, on this build's platform";
}

TEST_F(MenuScene, TheGolfCoursesJumpingRuleIsKeptOnTheNewCoursePage) {
    switcher->OpenPage("Singleplayer");
    Step();
    const std::string page = "/Pages/Singleplayer/GolfSingleplayer";
    On<Golf_Singleplayer>(page).OpenPage("Newgame");
    Step();
    Golf_MenuNewField& course = On<Golf_MenuNewField>(page + "/GolfNewField");
    Toggle& jumping = On<Toggle>(page + "/GolfNewField/GolfNewFieldAndroid/Jumping");
    EXPECT_FALSE(jumping.IsOn());
    // The fallback "?" would show up if the setting were missing, so "False" proves that an
    // untouched toggle still gives a value.
    EXPECT_EQ(course.GetGameSetting("AllowJumping", "?"), "False");
    jumping.Click();
    EXPECT_EQ(course.GetGameSetting("AllowJumping", "?"), "True");
    jumping.Click();
    EXPECT_EQ(course.GetGameSetting("AllowJumping", "?"), "False");
}

TEST_F(MenuScene, TheCharacterViewersArrowsTurnTheFigureToNamedViewsAndADragTurnsOnFromThere) {
    // A drag is measured against the width of the screen, so the size is fixed before the viewer
    // is used.
    Input::Get().SetScreenSize(1280, 720);
    switcher->OpenPage("Weapon");
    Step();
    On<WeaponSwitcher>("/Pages/Weapon").OpenPage("PlayerModel");
    Step(3);
    const std::string viewer = "/Pages/Weapon/PlayerModel/PlayerModelViewer";
    const Label& name = On<Label>(viewer + "/PlayerModelView");
    const Transform& figure = At("/Pages/Weapon/Rig/ModelStand/ModelFigure").GetTransform();
    ASSERT_EQ(figure.ChildCount(), 1) << "the chosen model stands on the figure";
    const Transform& model = figure.Child(0);
    // Taken before the first turn, as the place the model must keep through all the later ones.
    const Vector3 place = model.Position();
    EXPECT_EQ(name.Text(), "Front view");
    const auto expectView = [&](const char* text, float yaw, const std::string& step) {
        Step(2);  // the selector turns its stand every frame; the view must outlast that
        EXPECT_EQ(name.Text(), text) << step;
        // Comparing rotations instead of yaw numbers makes whole turns drop out, so -100 and 260
        // count as the same view.
        EXPECT_LT(Quaternion::Angle(figure.Rotation(), Quaternion::Euler(0, yaw, 0)), 0.5f) << step;
        EXPECT_LT(Vector3::Distance(model.Position(), place), 1e-3f) << step << ": the figure turns in place";
    };
    // Left goes from front to right, back, left and front again, and right goes the other way
    // round. The views are not spaced evenly: 60 to 150 is 90 degrees, but 150 to -100 is 110, so
    // each view has an angle of its own.
    const struct {
        const char* arrow;
        const char* text;
        float yaw;
    } presses[] = {{"TurnLeft", "Right view", 60},   {"TurnLeft", "Back view", 150},
                   {"TurnLeft", "Left view", -100},  {"TurnLeft", "Front view", -18},
                   {"TurnRight", "Left view", -100}, {"TurnRight", "Back view", 150}};
    // Numbers the presses, since the same arrow name comes up several times in the failure
    // messages.
    int pressed = 0;
    for (const auto& p : presses) {
        On<Button>(viewer + "/PlayerModel" + p.arrow).Click();
        expectView(p.text, p.yaw, p.arrow + std::to_string(++pressed));
    }
    // 3.2 of 1280 pixels turns the stand by a quarter, from the back view the arrows set.
    On<DragArea>("/Pages/Weapon/Preview").OnDrag.Raise({0, 0}, {3.2f, 0});
    // The back view stands at 150, and a quarter turn more gives 240. The drag leaves the name as
    // it was.
    expectView("Back view", 240, "dragged");
    On<Button>(viewer + "/PlayerModelTurnRight").Click();
    // The arrow counts from the last named view, not from the dragged angle: right of the back
    // view is the right view at 60.
    expectView("Right view", 60, "an arrow after the drag");

    // The figure's moves follow their buttons; a figure whose animator has none of them stays as it was.
    const struct {
        const char* button;
        const char* state;
    } moves[] = {{"Walk", "Walk"}, {"Run", "Run"}, {"Bow", "Bow"}, {"Idle", "Idle"}};
    const Animator* moving = model.Owner().GetComponent<Animator>();
    ASSERT_NE(moving, nullptr);
    for (const auto& m : moves) {
        On<Button>(viewer + "/PlayerModelMoves/PlayerModel" + m.button).Click();
        Step();
        EXPECT_EQ(moving->CurrentState(), m.state) << m.button;
    }
    MenuModelSelect& models = On<MenuModelSelect>("/Pages/Weapon/PlayerModel");
    // Moves on until the chosen model is the one saved as Zombie, with at most three moves, so the
    // loop ends even if that model never comes up.
    for (int i = 0; i < 3 && models.CurrentWeapon() && models.CurrentWeapon()->SaveName != "Zombie"; ++i)
        models.MoveWeaponNumber(1);
    Step(3);
    ASSERT_EQ(figure.ChildCount(), 1);
    // The model on the figure has been replaced, so its animator is fetched again instead of using
    // the earlier pointer.
    const Animator* zombie = figure.Child(0).Owner().GetComponent<Animator>();
    ASSERT_NE(zombie, nullptr);
    const std::string before = zombie->CurrentState();
    for (const auto& m : moves) On<Button>(viewer + "/PlayerModelMoves/PlayerModel" + m.button).Click();
    Step();
    EXPECT_EQ(zombie->CurrentState(), before);
    // The view belongs to the figure and not to the model on it, so the right view at 60 outlasts
    // the change of model.
    EXPECT_LT(Quaternion::Angle(figure.Rotation(), Quaternion::Euler(0, 60, 0)), 0.5f)
        << "another model keeps the view";
}

}  // namespace
}  // namespace vantrel::test
