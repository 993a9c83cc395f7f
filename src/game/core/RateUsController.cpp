/*
 * Puts the rating question to the player, shares an invitation and shows toasts, with
 * phone::SystemBridge as the way out to the phone. OpenRateUs hands three callbacks to
 * RateUsController, whose buttons run one of them through Answer and then hide the dialogue. The
 * answers are kept in the preferences, where ShouldAsk reads them back. Toasts from sharing and
 * from ShowToast both pass through the bridge, and ShowToast::OnUpdate collects them there and
 * shows them one at a time.
 */
#include "game/core/RateUsController.h"

#include <exception>
#include <stdexcept>

#include "base/Log.h"
#include "engine/content/Preferences.h"
#include "engine/input/Clipboard.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"
#include "game/core/SaveController.h"
#include "game/core/ServiceSettings.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel {

namespace {

// The class that holds the running game's activity on the phone.
constexpr const char* PlayerClass = "com.vantrel.player.VantrelPlayer";
constexpr const char* ActivityClass = "android.app.Activity";
constexpr const char* IntentClass = "android.content.Intent";

}  // namespace

void RateUsController::Describe(Type<RateUsController>& type) {
    type.Field("All", &RateUsController::All).Required();
    type.Field("Me", &RateUsController::Me).Required();
    type.Action("ClickYes", &RateUsController::ClickYes);
    type.Action("ClickNo", &RateUsController::ClickNo);
    type.Action("ClickLater", &RateUsController::ClickLater);
    type.Action("HideMessage", &RateUsController::HideMessage);
}

void RateUsController::OnAwake() {
    // Hidden before the duplicate check, so a second copy does not show its dialogue either.
    if (All) All->SetActive(false);
    if (instance) {
        if (Me) Runtime::Get().Destroy(*Me);
        return;
    }
    // The dialogue outlives scene changes, so a callback may run after the object that asked is
    // gone.
    if (Me) Runtime::Get().KeepAcrossScenes(*Me);
    instance = Ref<RateUsController>(this);
}

// Each request replaces the callbacks of the one before, so only the latest asker is answered.
// Without a live controller nothing is shown.
void RateUsController::RateUs(std::function<void()> yes, std::function<void()> no,
                              std::function<void()> later) {
    Yes = std::move(yes);
    No = std::move(no);
    Later = std::move(later);
    if (instance && instance->All) instance->All->SetActive(true);
}

// Exceptions from the callback stop here so that the dialogue closes in every case; AnswerNo, for
// one, throws when there is no profile. An empty callback just closes it.
void RateUsController::Answer(const std::function<void()>& callback) {
    if (callback) {
        try {
            callback();
        } catch (const std::exception& e) {
            Log::Error("{}", e.what());
        } catch (...) {
            Log::Error("RateUsController: an answer failed");
        }
    }
    HideMessage();
}

void RateUsController::ClickYes() {
    Answer(Yes);
}
void RateUsController::ClickNo() {
    Answer(No);
}
void RateUsController::ClickLater() {
    Answer(Later);
}

void RateUsController::HideMessage() {
    if (All) All->SetActive(false);
}

void OpenRateUs::Describe(Type<OpenRateUs>& type) {
    type.Field("GooglePlayURL", &OpenRateUs::GooglePlayURL);
    type.Action("Open", &OpenRateUs::Open);
}

// After a "no" at level 7 the stored RateLevel is 8, so level 7 no longer asks and level 8 does. A
// "yes" sets "Rated", which stops the question at any level.
bool OpenRateUs::ShouldAsk(int32_t level) {
    return level >= Preferences::GetInt("RateLevel", 1) && !MonoExtensions::GetBool("Rated", false);
}

void OpenRateUs::Open() {
    // The callbacks hold a Ref and test it because this component may be destroyed while the
    // question is open. AnswerLater uses no member, so it needs no such test.
    Ref<OpenRateUs> self(this);
    RateUsController::RateUs(
        [self] {
            if (self) self->AnswerYes();
        },
        [self] {
            if (self) self->AnswerNo();
        },
        [] { AnswerLater(); });
}

void OpenRateUs::AnswerYes() {
    MonoExtensions::SetBool("Rated", true);
    phone::SystemBridge::Get().OpenUrl(GooglePlayURL);
}

void OpenRateUs::AnswerNo() {
    MonoExtensions::SetBool("Rated", false);
    SaveController* save = Virtual::v ? Virtual::v->Save.Get() : SaveController::instance.Get();
    // Thrown before RateLevel is written, so the earlier threshold stays; on the way from ClickNo,
    // Answer logs it.
    if (!save) throw std::runtime_error("OpenRateUs: no profile to read the level from");
    Preferences::SetInt("RateLevel", save->Data.Profile.Level() + 1);
}

// RateLevel is left as it was, so the question may come again at the same level.
void OpenRateUs::AnswerLater() {
    MonoExtensions::SetBool("Rated", false);
}

void ShareButton::Describe(Type<ShareButton>& type) {
    type.Field("Text", &ShareButton::Text).Required();
    type.Field("ShareIt", &ShareButton::ShareIt).Required();
    type.State("Progress", &ShareButton::Progress);
    type.Action("Share", &ShareButton::Share);
}

void ShareButton::Share() {
    // Clicks are ignored while Progress is set, which lasts until ShareRoutine has handed the
    // message over.
    if (Progress) return;
    StartRoutine(&ShareButton::ShareRoutine);
}

Routine ShareButton::ShareRoutine() {
    Progress = true;
    co_await EndOfFrame();
    co_await RealSeconds(0.3);
    // Without a Virtual the store address is empty and the message ends in the joining space.
    const std::string store = Virtual::v ? Virtual::v->GooglePlayStoreURL : std::string();
    const std::string message = (Text ? Text->LastText() : std::string()) + " " + store;
    const std::string title = ShareIt ? ShareIt->LastText() : std::string();
    ShareText(message, "", title);
    Progress = false;
}

void ShareButton::ShareText(const std::string& text, const std::string& subject, const std::string& title) {
    phone::SystemBridge& bridge = phone::SystemBridge::Get();
    // The records follow the order of an Android share: create the intent, set its action and
    // type, add the extras, wrap it in a chooser, then start it from the current activity.
    bridge.Record(IntentClass, "<init>");
    bridge.Record(IntentClass, "setAction", {"android.intent.action.SEND"});
    bridge.Record(IntentClass, "setType", {"text/plain"});
    bridge.Record(IntentClass, "putExtra", {"android.intent.extra.TEXT", text});
    bridge.Record(IntentClass, "putExtra", {"android.intent.extra.SUBJECT", subject});
    bridge.Record(IntentClass, "createChooser", {IntentClass, title});
    bridge.Record(PlayerClass, "currentActivity");
    bridge.Record(ActivityClass, "startActivity", {IntentClass});
    // The desktop's chooser: the message goes to the clipboard, and a toast says where it went.
    bridge.Share({"android.intent.action.SEND", "text/plain", text, subject, title});
    // Copied before the toast is posted, so the text is already there when the toast says so.
    Clipboard::SetText(text);
    bridge.PostToast(Translator::GameLang() == "ru" ? "Приглашение скопировано в буфер обмена"
                                                    : "The invitation is copied to the clipboard");
}

void ShowToast::Describe(Type<ShowToast>& type) {
    type.Field("Box", &ShowToast::Box).Required();
    type.Field("Text", &ShowToast::Text).Required();
    type.Field("ShowTime", &ShowToast::ShowTime);
}

void ShowToast::Show(const std::string& text) {
    showToastOnUiThread(text);
}

void ShowToast::showToastOnUiThread(const std::string& ToastString) {
    phone::SystemBridge& bridge = phone::SystemBridge::Get();
    bridge.Record(PlayerClass, "currentActivity");
    currentActivity = ActivityClass;
    // Keeps only the latest text; the queued step below does not read it.
    toastString = ToastString;
    bridge.Record(ActivityClass, "runOnUiThread");
    // The step takes its own text, so two toasts asked for together each show theirs.
    bridge.RunOnUiThread([text = ToastString] {
        Log::Info("Running on UI thread");
        phone::SystemBridge& ui = phone::SystemBridge::Get();
        ui.Record(ActivityClass, "getApplicationContext");
        ui.Record("java.lang.String", "<init>", {text});
        ui.Record("android.widget.Toast", "LENGTH_SHORT");
        ui.Record("android.widget.Toast", "makeText", {"android.content.Context", text, "LENGTH_SHORT"});
        ui.Record("android.widget.Toast", "show");
        ui.PostToast(text);
    });
}

void ShowToast::OnAwake() {
    // The box stays hidden until OnUpdate has a text to put in it.
    if (Box) Box->SetActive(false);
}

void ShowToast::OnUpdate() {
    // On the desktop the interface thread's turn comes with the frame that draws the toast.
    phone::SystemBridge::Get().RunUiSteps();
    // Collected after the interface steps have run, so a toast posted by one of them joins the
    // queue in this same frame.
    for (std::string& text : phone::SystemBridge::Get().TakeToasts()) waiting_.push_back(std::move(text));
    if (showing_) {
        // Unscaled time lets a toast run out even while the game's time scale is 0. Once ShowTime
        // is reached the method goes on, so the next waiting text appears in the same update; with
        // a ShowTime of 2, the second of two toasts starts as soon as the first has had its 2
        // seconds.
        shownFor_ += Time::UnscaledDeltaTime();
        if (shownFor_ < ShowTime) return;
        showing_ = false;
        if (Box) Box->SetActive(false);
    }
    if (waiting_.empty()) return;
    if (Text) Text->SetText(waiting_.front());
    // Taken from the front, so toasts appear in the order they were collected.
    waiting_.erase(waiting_.begin());
    if (Box) Box->SetActive(true);
    showing_ = true;
    shownFor_ = 0;
}

void OpenURL::Describe(Type<OpenURL>& type) {
    type.Field("URL", &OpenURL::URL);
    type.Action("Open", &OpenURL::Open);
}

void OpenURL::Open() {
    phone::SystemBridge::Get().OpenUrl(URL);
}

void OpenBugReport::Describe(Type<OpenBugReport>& type) {
    type.Field("URL", &OpenBugReport::URL);
    type.Action("Open", &OpenBugReport::Open);
}

void OpenBugReport::Open() {
    // An address set on the component wins; the shared one from the service settings is used only
    // when it is empty.
    phone::SystemBridge::Get().OpenUrl(URL.empty() ? ServiceSettings::Get().BugReportURL : URL);
}

}  // namespace vantrel
