#pragma once
// Small menu components that talk to the phone and the outside world: the rate-us popup and its
// answers, the share button, short toasts and buttons that open a web page.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class Label;
class Translator;

/// The live rate-us popup, kept for the whole run; it calls back the last caller's three answers.
class RateUsController : public Component {
public:
    static void Describe(Type<RateUsController>& type);
    static void RateUs(std::function<void()> yes, std::function<void()> no, std::function<void()> later);
    void ClickYes();
    void ClickNo();
    void ClickLater();
    void HideMessage();

    static inline Ref<RateUsController> instance;
    static inline std::function<void()> Yes, No, Later;
    Ref<SceneObject> All;
    Ref<SceneObject> Me;

private:
    void OnAwake() override;
    void Answer(const std::function<void()>& callback);
};

/// Opens the rate popup with the game's own answers, kept in the preferences.
class OpenRateUs : public Component {
public:
    static void Describe(Type<OpenRateUs>& type);
    void Open();
    /// Whether the menu should ask now, for a profile of this level.
    static bool ShouldAsk(int32_t level);
    void AnswerYes();
    void AnswerNo();
    static void AnswerLater();

    std::string GooglePlayURL;
};

/// Shares the game: the localised message, a space and the store page.
class ShareButton : public Component {
public:
    static void Describe(Type<ShareButton>& type);
    void Share();
    /// The phone's share chooser; on the desktop the message also goes to the clipboard.
    static void ShareText(const std::string& text, const std::string& subject, const std::string& title);

    Ref<Translator> Text;
    Ref<Translator> ShareIt;
    bool Progress = false;

private:
    Routine ShareRoutine();
};

/// Short toast messages; each request shows its own text. The component draws them.
class ShowToast : public Component {
public:
    static void Describe(Type<ShowToast>& type);
    static void Show(const std::string& text);
    static void showToastOnUiThread(const std::string& ToastString);

    /// The text of the latest request; each posted step carries its own copy.
    static inline std::string toastString;
    /// The phone's current activity, as the bridge names it, taken at each request.
    static inline std::string currentActivity;

    Ref<SceneObject> Box;
    Ref<Label> Text;
    float ShowTime = 2;  // seconds each toast stays

private:
    void OnAwake() override;
    void OnUpdate() override;

    std::vector<std::string> waiting_;
    float shownFor_ = 0;
    bool showing_ = false;
};

/// A button that opens a web page.
class OpenURL : public Component {
public:
    static void Describe(Type<OpenURL>& type);
    void Open();
    std::string URL;
};

/// A button that opens the bug-report board: its own address, else the services' `BugReportURL`.
class OpenBugReport : public Component {
public:
    static void Describe(Type<OpenBugReport>& type);
    void Open();
    std::string URL;
};

}  // namespace vantrel
