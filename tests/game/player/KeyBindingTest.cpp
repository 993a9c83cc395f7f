// The key page and the bindings it leaves in the profile: the page built from the content's table, a
// row's wait for the next key or mouse button, and the desktop facade that reads keys through them.
#include <cstdlib>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiModule.h"
#include "game/core/SaveController.h"
#include "game/hud/CurrentMenu.h"
#include "game/player/InputChanger.h"
#include "game/player/Mobile.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

// Bound goes from a default key to its action through DefaultKeys, then from the action to a code
// through InputSaved. When either step misses or the code is invalid, the key asked for comes back
// unchanged, so an empty profile still answers with the default keys.
TEST(KeyBindings, TheFirstLookUpRecordsTheDefaultAndEveryFailedLookUpGivesTheKeyItself) {
    InputList list;
    EXPECT_EQ(KeyBindings::Bound(list, Key::Space), Key::Space);  // no row was built yet
    EXPECT_EQ(KeyBindings::GetifHas(list, "Jump", Key::Space), Key::Space);
    EXPECT_EQ(list.DefaultKeys.at(static_cast<int32_t>(Key::Space)), "Jump");
    // GetifHas takes Space only as the fallback: once Jump has a saved code, asking again with the
    // default must not overwrite it.
    KeyBindings::AddKey(list, "Jump", Key::G);
    EXPECT_EQ(KeyBindings::GetifHas(list, "Jump", Key::Space), Key::G);  // the binding stays
    EXPECT_EQ(KeyBindings::Bound(list, Key::Space), Key::G);
    EXPECT_EQ(KeyBindings::Bound(list, Key::C), Key::C);  // a key without an action
    list.DefaultKeys[static_cast<int32_t>(Key::R)] = "Reload";
    EXPECT_EQ(KeyBindings::Bound(list, Key::R), Key::R);  // an action without a binding
    list.InputSaved["Reload"] = 99999;                    // a code outside the table
    EXPECT_EQ(KeyBindings::Bound(list, Key::R), Key::R);
}

// Runs the content's own key page over a fresh profile. The rows write into save->Data.Input, and
// the tests read the result back from there through KeyBindings, so the shown text and the stored
// binding are checked separately.
class KeyPage : public WithGameContent<SceneTest> {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        if (!Runtime::Get().FindModule<UiModule>()) Runtime::Get().AddModule(std::make_unique<UiModule>());
        Input::Get().Reset();
        save = &SceneObject::Create("Save").AddComponent<SaveController>();
        // Set by hand before a test builds its page or body, which work on this profile.
        SaveController::instance = save;
    }
    void TearDown() override {
        // The static reference is dropped before the base class tears down the scene that holds
        // its target.
        SaveController::instance.Reset();
        Input::Get().Reset();
        SceneTest::TearDown();
    }
    /// One frame; the interface module reads the queued input.
    static void Frame() { Step(); }
    // Down and up go into separate frames, so the key is seen held for one whole frame before its
    // release arrives.
    static void Press(InputEvent down, InputEvent up) {
        Input::Get().Inject(down);
        Frame();
        Input::Get().Inject(up);
        Frame();
    }
    static void PressKey(vantrel::Key key) {
        Press({.kind = InputEvent::Kind::KeyDown, .key = key}, {.kind = InputEvent::Kind::KeyUp, .key = key});
    }
    InputChanger& Page() {
        SceneObject* proto = Resources::LoadTemplate("players/KeyPage");
        EXPECT_TRUE(proto);
        InputChanger* page = Runtime::Get().Instantiate(*proto).GetComponent<InputChanger>();
        // The rows are read only after this frame, which gives the new page its chance to build
        // them.
        Frame();
        return *page;
    }
    // An unknown action fails the test but still returns row 0, so the caller carries on with a
    // row that is not the one it asked for.
    static int Row(const InputChanger& page, const std::string& action) {
        for (size_t i = 0; i < page.Keys.size(); ++i)
            if (page.Keys[i].NameLocal == action) return static_cast<int>(i);
        ADD_FAILURE() << "no row " << action;
        return 0;
    }
    static std::string KeyText(const InputChanger& page, int row) {
        return page.helpers.at(row)->Key->Text();
    }
    SaveController* save = nullptr;
};

TEST_F(KeyPage, EveryRowShowsItsKeyAndTheLabelOnlyRowHasNoButton) {
    InputChanger& page = Page();
    // Fatal on a mismatch, because the code below uses an index into Keys as an index into
    // helpers.
    ASSERT_EQ(page.helpers.size(), page.Keys.size());
    const int jump = Row(page, "Jump");
    EXPECT_EQ(KeyText(page, jump), "Space");
    EXPECT_EQ(page.helpers[jump]->Name->Text(), "Jump");
    EXPECT_EQ(KeyBindings::Bound(save->Data.Input, Key::Space), Key::Space);
    for (size_t i = 0; i < page.Keys.size(); ++i)
        EXPECT_EQ(page.helpers[i]->KeyShow->ActiveSelf(), !page.Keys[i].JustName) << page.Keys[i].NameLocal;
}

TEST_F(KeyPage, AKeyPressedWhileARowWaitsBindsItAndASecondClickCancels) {
    InputChanger& page = Page();
    const int jump = Row(page, "Jump");
    InputHelper& row = *page.helpers[jump];
    // While a row waits, its key text is empty and its tint is red; both have to be restored
    // whether the wait ends in a key or in a cancel.
    row.StartChange();
    EXPECT_TRUE(page.KeyChangeNow);
    EXPECT_EQ(KeyText(page, jump), "");
    EXPECT_EQ(row.KeyChange->GetColor(), (Color{1, 0, 0, 1}));
    PressKey(Key::G);
    EXPECT_FALSE(page.KeyChangeNow);
    EXPECT_EQ(KeyText(page, jump), "G");
    EXPECT_EQ(row.KeyChange->GetColor(), (Color{1, 1, 1, 1}));
    // The look-up still starts from the default key: Space leads to Jump, and Jump now leads to G.
    EXPECT_EQ(KeyBindings::Bound(save->Data.Input, Key::Space), Key::G);

    // Two clicks without a key: the text and the tint come back and the binding stays.
    row.StartChange();
    row.StartChange();
    EXPECT_FALSE(page.KeyChangeNow);
    EXPECT_EQ(KeyText(page, jump), "G");
    EXPECT_EQ(row.KeyChange->GetColor(), (Color{1, 1, 1, 1}));
    EXPECT_EQ(KeyBindings::Bound(save->Data.Input, Key::Space), Key::G);

    // A mouse button is a key like any other.
    const int reload = Row(page, "Reload");
    page.helpers[reload]->StartChange();
    Press({.kind = InputEvent::Kind::MouseDown, .button = 1},
          {.kind = InputEvent::Kind::MouseUp, .button = 1});
    EXPECT_EQ(KeyText(page, reload), "Mouse1");
    EXPECT_EQ(KeyBindings::Bound(save->Data.Input, Key::R), Key::Mouse1);
}

// A caller asks for an action by its default key. On PC the facade translates that key through the
// profile before reading the input; on the touch platform it reads the key as given.
TEST_F(KeyPage, TheDesktopFacadeReadsTheBoundKeyAndTheTouchPlatformTheRealOne) {
    SceneObject::Create("Menu").AddComponent<CurrentMenu>();
    InputChanger& page = Page();
    page.helpers[Row(page, "Jump")]->StartChange();
    PressKey(Key::G);
    Mobile& mobile = SceneObject::Create("Body").AddComponent<Mobile>();
    Frame();
    ASSERT_EQ(mobile.save.Get(), save);

    // G stays down until its release is injected further on, so both platforms are asked about the
    // same input state.
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::G});
    Frame();
    EXPECT_FALSE(mobile.GetKey(Key::Space)) << "the touch platform does not consult the bindings";
    // No frame passes after the switch: the platform is consulted at each read.
    mobile.Platform = PlatformInput::PC;
    EXPECT_TRUE(mobile.GetKey(Key::Space));
    // Both events land in one frame, leaving Space as the key that is held. Asking for Space now
    // looks for G, which is up.
    Input::Get().Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::G});
    Input::Get().Inject({.kind = InputEvent::Kind::KeyDown, .key = Key::Space});
    Frame();
    EXPECT_FALSE(mobile.GetKey(Key::Space)) << "the default key no longer counts once rebound";
}

}  // namespace
}  // namespace vantrel::test
