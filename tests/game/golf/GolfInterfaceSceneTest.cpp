// What the interface still shows when the next hole starts: the coin show of the last hole runs on
// for a few seconds over the middle of the screen, where the new ball lies, and must not take the
// press that strikes it.
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiModule.h"
#include "game/menu/appearance/shop/MoneySystem_Base.h"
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

}  // namespace
}  // namespace vantrel::test
