/*
 * Works the rating popup, the store prompt, the share button and the toast, checking both what
 * they show and what they ask of the phone. The system bridge records opened addresses, shares and
 * platform calls in order, so the tests can compare whole call sequences. A click or static call
 * starts the work, and Step() carries the delayed part forward. The popup's answers, the
 * preferences and the bridge are process-wide, so the fixture resets them around each test.
 */
#include <filesystem>
#include <stdexcept>

#include <algorithm>

#include "base/Log.h"
#include "engine/content/Preferences.h"
#include "engine/input/Clipboard.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"
#include "game/core/RateUsController.h"
#include "game/core/Translator.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel::test {
namespace {

class MenuLinks : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        // A rating level left by another test would change when the prompt appears.
        Preferences::DeleteAll();
        phone::SystemBridge::Get().Reset();
        // Reports success for any address without opening anything. It is set after Reset(), so
        // that the reset cannot undo it.
        phone::SystemBridge::Get().launcher = [](const std::string&) { return true; };
    }
    void TearDown() override {
        // The answers are static and may capture locals of the test by reference, so they must not
        // outlive it.
        RateUsController::Yes = RateUsController::No = RateUsController::Later = nullptr;
        phone::SystemBridge::Get().Reset();
        Preferences::DeleteAll();
        SceneTest::TearDown();
    }
    // Builds a popup and hands back its content object through all. The creation bracket holds
    // back the component's first step until All and Me are set, since that step already hides All.
    static RateUsController& Popup(SceneObject*& all) {
        SceneObject& me = SceneObject::Create("RateUs");
        all = &SceneObject::Create("All", &me.GetTransform());
        Runtime::Get().BeginCreation();
        auto& popup = me.AddComponent<RateUsController>();
        popup.All = Ref<SceneObject>(all);
        popup.Me = Ref<SceneObject>(&me);
        Runtime::Get().EndCreation();
        return popup;
    }
};

TEST_F(MenuLinks, PopupHidesAfterEveryAnswerEvenAMissingOrFailingOne) {
    SceneObject* all = nullptr;
    RateUsController& popup = Popup(all);
    EXPECT_FALSE(all->ActiveSelf());
    int yes = 0;
    // One answer is missing and one throws; the popup has to close after either, or it would stay
    // on screen.
    RateUsController::RateUs([&] { ++yes; }, nullptr, [] { throw std::runtime_error("later failed"); });
    EXPECT_TRUE(all->ActiveSelf());
    popup.ClickNo();
    EXPECT_FALSE(all->ActiveSelf());
    // Reopens the popup with the answers still stored from the first time; using one does not
    // clear them.
    RateUsController::RateUs(RateUsController::Yes, RateUsController::No, RateUsController::Later);
    popup.ClickLater();
    EXPECT_FALSE(all->ActiveSelf());
    popup.ClickYes();
    popup.ClickYes();
    EXPECT_EQ(yes, 2) << "the answers stay after use";

    // A second popup in a later scene removes itself.
    SceneObject* secondAll = nullptr;
    Popup(secondAll);
    Step();
    EXPECT_EQ(RateUsController::instance.Get(), &popup);
}

TEST_F(MenuLinks, YesEndsThePromptsAndOpensTheStoreLaterAsksAgain) {
    SceneObject& o = SceneObject::Create("Menu");
    auto& rate = o.AddComponent<OpenRateUs>();
    rate.GooglePlayURL = "https://local.invalid/store";
    EXPECT_TRUE(OpenRateUs::ShouldAsk(1));
    // The stored level is the lowest one that asks: 4 is refused and 5 accepted. With nothing
    // stored, level 1 was enough.
    Preferences::SetInt("RateLevel", 5);
    EXPECT_FALSE(OpenRateUs::ShouldAsk(4));
    EXPECT_TRUE(OpenRateUs::ShouldAsk(5));
    // Answering later leaves the prompt due at the same level, while yes ends it even for level
    // 50.
    OpenRateUs::AnswerLater();
    EXPECT_TRUE(OpenRateUs::ShouldAsk(5));
    rate.AnswerYes();
    EXPECT_FALSE(OpenRateUs::ShouldAsk(50));
    EXPECT_EQ(phone::SystemBridge::Get().OpenedUrls(),
              std::vector<std::string>{"https://local.invalid/store"});
}

TEST_F(MenuLinks, ShareTwiceQuicklyRaisesOneChooserWithTheLocalisedTextAndNoSubject) {
    SceneObject& o = SceneObject::Create("Share");
    Runtime::Get().BeginCreation();
    auto& message = SceneObject::Create("Message", &o.GetTransform()).AddComponent<Translator>();
    message.Text = {"Play with me!", "Играй со мной!"};
    auto& title = SceneObject::Create("Title", &o.GetTransform()).AddComponent<Translator>();
    title.Text = {"Share with", "Поделиться"};
    auto& share = o.AddComponent<ShareButton>();
    share.Text = Ref<Translator>(&message);
    share.ShareIt = Ref<Translator>(&title);
    Runtime::Get().EndCreation();
    share.Share();
    Step();
    // The first share is still in progress one step later, so this click must be ignored;
    // otherwise two choosers would be recorded.
    share.Share();
    Step(40);
    const auto shares = phone::SystemBridge::Get().Shares();
    ASSERT_EQ(shares.size(), 1u);
    EXPECT_EQ(shares[0].action, "android.intent.action.SEND");
    EXPECT_EQ(shares[0].type, "text/plain");
    // rfind with position 0 tests for a prefix: the shared text has to start with the localised
    // message and a space, and what follows is left open.
    EXPECT_EQ(shares[0].text.rfind(message.LastText() + " ", 0), 0u);
    EXPECT_EQ(shares[0].subject, "");
    EXPECT_EQ(shares[0].title, title.LastText());
    EXPECT_EQ(Clipboard::GetText(), shares[0].text);
    EXPECT_FALSE(share.Progress);

    using Call = phone::BridgeCall;
    const std::string intent = "android.content.Intent";
    // The order matters: the intent needs its action, type and extras before the chooser wraps it,
    // and the activity is fetched last to start it. The empty subject is still sent as an extra.
    const std::vector<Call> expected = {
        {intent, "<init>", {}},
        {intent, "setAction", {"android.intent.action.SEND"}},
        {intent, "setType", {"text/plain"}},
        {intent, "putExtra", {"android.intent.extra.TEXT", shares[0].text}},
        {intent, "putExtra", {"android.intent.extra.SUBJECT", ""}},
        {intent, "createChooser", {intent, title.LastText()}},
        {"com.vantrel.player.VantrelPlayer", "currentActivity", {}},
        {"android.app.Activity", "startActivity", {intent}},
    };
    EXPECT_EQ(phone::SystemBridge::Get().Calls(), expected);
}

TEST_F(MenuLinks, TwoToastsAskedTogetherEachShowTheirOwnText) {
    SceneObject& o = SceneObject::Create("Toast");
    SceneObject& box = SceneObject::Create("Box", &o.GetTransform());
    Runtime::Get().BeginCreation();
    auto& label = box.AddComponent<Label>();
    auto& toast = o.AddComponent<ShowToast>();
    toast.Box = Ref<SceneObject>(&box);
    toast.Text = Ref<Label>(&label);
    Runtime::Get().EndCreation();
    ShowToast::Show("first");
    ShowToast::showToastOnUiThread("second");
    // The shared string already holds the second text before either toast step has run, so each
    // step has to carry its own copy to show the right one.
    EXPECT_EQ(ShowToast::toastString, "second");
    auto calls = phone::SystemBridge::Get().Calls();
    // Two calls per toast so far, the second of each pair being the request to run on the
    // interface thread.
    ASSERT_EQ(calls.size(), 4u) << "the toast step waits for the interface thread";
    EXPECT_EQ(calls[1], (phone::BridgeCall{"android.app.Activity", "runOnUiThread", {}}));
    Log::TakeNewLines();
    Step();
    const auto lines = Log::TakeNewLines();
    EXPECT_EQ(std::count_if(
                  lines.begin(), lines.end(),
                  [](const std::string& l) { return l.find("Running on UI thread") != std::string::npos; }),
              2);
    calls = phone::SystemBridge::Get().Calls();
    using Call = phone::BridgeCall;
    const std::string toastClass = "android.widget.Toast";
    const std::vector<Call> firstStep = {
        {"android.app.Activity", "getApplicationContext", {}},
        {"java.lang.String", "<init>", {"first"}},
        {toastClass, "LENGTH_SHORT", {}},
        {toastClass, "makeText", {"android.content.Context", "first", "LENGTH_SHORT"}},
        {toastClass, "show", {}},
    };
    // The four earlier calls plus five for each toast make 14. The first toast takes indices 4 to
    // 8 and the second starts at 9, so its text is the argument at index 10.
    ASSERT_EQ(calls.size(), 14u);
    EXPECT_EQ(std::vector<Call>(calls.begin() + 4, calls.begin() + 9), firstStep);
    EXPECT_EQ(calls[10].args, std::vector<std::string>{"second"});
    EXPECT_TRUE(box.ActiveSelf());
    // The box shows one text after the other: the second waits until the first has had its time,
    // and the box hides after the last.
    EXPECT_EQ(label.Text(), "first");
    Step(150);
    EXPECT_EQ(label.Text(), "second");
    Step(150);
    EXPECT_FALSE(box.ActiveSelf());
}

}  // namespace
}  // namespace vantrel::test
