// What the interface still shows when the next hole starts: the coin show of the last hole runs on
// for a few seconds over the middle of the screen, where the new ball lies, and must not take the
// press that strikes it.
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/ui/Golf_Playerlist.h"
#include "game/menu/appearance/shop/MoneySystem_Base.h"
#include "game/network/VantrelSyncView.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

/// The game's coin panel on a 1280 x 720 screen with a free pointer; frames step by hand.
class GolfInterface : public WithGameContent<SceneTest> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
        Input::Get().Reset();
        Input::Get().SetScreenSize(1280, 720);
        Input::Get().SetMouseCaptured(false);
    }
    void TearDown() override {
        Input::Get().Reset();
        SceneTest::TearDown();
    }
};

TEST_F(GolfInterface, TheLastHolesCoinShowLeavesThePressToTheBallBeneath) {
    SceneObject& canvas = SceneObject::Create("Canvas");
    canvas.AddComponent<Canvas>();
    SceneObject& panel =
        Runtime::Get().Instantiate(*Resources::LoadTemplate("shop/MoneyPanel"), &canvas.GetTransform());
    Step();
    auto* show = panel.GetComponent<MoneySystem_Base>();
    ASSERT_TRUE(show && show->All);
    show->ShowMoneyInfo({MoneySystem_Text{.MoneyCount = 20}});
    Step(30);
    ASSERT_TRUE(show->All->ActiveInHierarchy()) << "the coin show should still be on screen";

    // A press at the middle of the screen, the place of the ball behind the camera.
    const Vector2 top{640, 720 - 330};
    Input::Get().Inject({.kind = InputEvent::Kind::MouseMove, .position = top});
    Input::Get().Inject({.kind = InputEvent::Kind::MouseDown, .button = 0, .position = top});
    Step();
    EXPECT_TRUE(Input::Get().GetMouseButton(0));
    EXPECT_FALSE(Input::Get().PointerOverInterface()) << "the coin show took the press meant for the ball";
    Input::Get().Inject({.kind = InputEvent::Kind::MouseUp, .button = 0, .position = top});
    Step();
}

// A map lists its interface before its course: the scorecard's par row waits for the course, then shows
// each hole's par and their sum.
TEST_F(GolfInterface, TheScorecardTakesTheParOfACourseThatWakesAfterIt) {
    const bool awaked = CustomBehaviour::SceneAwaked;
    CustomBehaviour::SceneAwaked = true;  // a loaded map: each part wakes as it is made
    SceneObject& ui = Runtime::Get().Instantiate(*Resources::LoadTemplate("golf/GolfInterface"));
    Golf_Playerlist* card = ui.GetComponentInChildren<Golf_Playerlist>(true);
    ASSERT_TRUE(card && card->ParInfo.size() >= 2 && card->TotalInfo);
    Step();
    SceneObject& course = SceneObject::Create("Course");
    course.AddComponent<Golf_Main_Controller>();
    for (const auto& [number, par] : {std::pair{1, 4}, std::pair{0, 2}}) {
        SceneObject& hole = SceneObject::Create("Hole", &course.GetTransform());
        auto& h = hole.AddComponent<Golf_Hole_Controller>();
        h.HoleNumber = number;
        h.PAR = par;
    }
    Step();
    EXPECT_EQ(card->ParInfo[0]->Text(), "2");
    EXPECT_EQ(card->ParInfo[1]->Text(), "4");
    EXPECT_EQ(card->TotalInfo->Text(), "6");
    CustomBehaviour::SceneAwaked = awaked;
}

}  // namespace
}  // namespace vantrel::test
