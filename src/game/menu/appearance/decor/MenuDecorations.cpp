/*
 * Runs the decorations of the main menu: growing, cross-fading backgrounds, a greeting, player and
 * version labels, a ticker, a tutorial page and a store popup. The backgrounds form a loop between
 * two classes: BackgroundController fills and shows a layer, that layer's ResizeBackground grows
 * it each frame, and at its limit it calls the controller back to bring in the next layer. The
 * layer must be reset before each showing, or it never asks for a successor. The tutorial page and
 * the popup share the TutorialEnded flag in the save data.
 */
#include "game/menu/appearance/decor/MenuDecorations.h"

#include <cmath>
#include <ctime>

#include "base/Clock.h"
#include "base/Dates.h"
#include "base/Random.h"
#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/ServiceSettings.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel {

// Backgrounds ---------------------------------------------------------------------------------------

const std::vector<RecordMember<BackgroundContainer>>& BackgroundContainer::Members() {
    static const std::vector<RecordMember<BackgroundContainer>> members = {
        Member("Path", &BackgroundContainer::Path)};
    return members;
}

// Only the pointer is tested, so a load that gave null is tried again on the next call.
std::shared_ptr<Texture> BackgroundContainer::GetSprite() {
    if (!sprite_) sprite_ = ObjectInPool::LoadOnceTexture(Path);
    return sprite_;
}

const std::vector<RecordMember<BackgroundData>>& BackgroundData::Members() {
    static const std::vector<RecordMember<BackgroundData>> members = {
        Member("All", &BackgroundData::All),
        Member("Image", &BackgroundData::Image),
        Member("Resizer", &BackgroundData::Resizer),
    };
    return members;
}

void ResizeBackground::Describe(Type<ResizeBackground>& type) {
    type.Field("All", &ResizeBackground::All);
    type.Field("RTransform", &ResizeBackground::RTransform).Required();
    type.Field("Speed", &ResizeBackground::Speed);
    type.Field("Group", &ResizeBackground::Group);
    type.Field("Limit", &ResizeBackground::Limit);
    type.Field("BackgroundController", &ResizeBackground::BackgroundController);
    type.Field("StaticMono", &ResizeBackground::StaticMono);
    type.State("Actived", &ResizeBackground::Actived);
}

// Rearms the limit trigger as well as the size. A layer shown again without this would stay
// disarmed, and the cycle would stop at it.
void ResizeBackground::ResetSize() {
    Actived = true;
    size = {};
    if (RTransform) RTransform->SetSizeDelta({0, 0});
}

// Adds Speed units per second to both axes. With the default Speed 10 and Limit 100 the next
// picture is asked for after about ten seconds, and the size goes on growing while the layer fades
// out.
void ResizeBackground::OnUpdate() {
    size = size + Vector3{1, 1, 1} * (Time::DeltaTime() * static_cast<float>(Speed));
    if (RTransform) RTransform->SetSizeDelta({size.x, size.y});
    if (size.x >= Limit && Actived) {
        // Cleared before the call: with a single layer in the pool, PrepareBackground resets this
        // same component and sets Actived again, and clearing it afterwards would end the cycle.
        Actived = false;
        if (BackgroundController) BackgroundController->PrepareBackground(true);
    }
}

// Takes about one second of game time in either direction. The references are passed by value
// because the routine outlives the call that starts it, and the group is tested again after each
// wait.
static Routine Fade(Ref<CanvasGroup> group, Ref<SceneObject> all, bool in) {
    float alpha = in ? 0.0f : 1.0f;
    while (group && (in ? alpha < 1 : alpha > 0)) {
        group->SetAlpha(alpha);
        co_await NextFrame();
        alpha += in ? Time::DeltaTime() : -Time::DeltaTime();
    }
    // The loop ends without applying the value that passed the end: 0.99 plus a 0.02 frame stops
    // it with 0.99 still on screen, so the exact 1 or 0 is set here.
    if (group) group->SetAlpha(in ? 1.0f : 0.0f);
    // The layer is switched off only once it has faded out.
    if (!in && all) all->SetActive(false);
}

void ResizeBackground::PrepareShow() {
    // StaticMono is preferred as host and the controller is the fallback. With neither set no fade
    // runs, so on hiding the layer also stays active.
    Component* host = StaticMono ? StaticMono.Get() : BackgroundController.Get();
    if (host) host->StartRoutine(Fade(Group, All, true));
}

void ResizeBackground::PrepareHide() {
    Component* host = StaticMono ? StaticMono.Get() : BackgroundController.Get();
    if (host) host->StartRoutine(Fade(Group, All, false));
}

void BackgroundController::Describe(Type<BackgroundController>& type) {
    type.Field("Container", &BackgroundController::Container);
    type.Field("BackgroundPool", &BackgroundController::BackgroundPool);
    type.State("currentBackgroundContainer", &BackgroundController::currentBackgroundContainer);
    type.State("currentBackgroundPool", &BackgroundController::currentBackgroundPool);
    type.State("Swaps", &BackgroundController::Swaps);
}

// Expects drawn within 0 to count - 1. A repeat moves one place on and wraps: with count 4,
// current 3 and drawn 3 the result is 0. With one picture the result is 0 again, so the same
// picture returns.
int32_t BackgroundController::NextPicture(int32_t current, int32_t count, int32_t drawn) {
    if (count <= 0) return 0;
    return drawn == current ? (drawn + 1) % count : drawn;
}

void BackgroundController::OnAwake() {
    if (!Container.empty())
        currentBackgroundContainer = Random::Range(0, static_cast<int32_t>(Container.size()));
    PrepareBackground(false);
}

// Without Wait it shows the first layer at once, hiding the others; with Wait it cross-fades from
// the current layer to the next. The early return also protects the indexing and the modulo below
// from empty lists.
void BackgroundController::PrepareBackground(bool Wait) {
    if (BackgroundPool.empty() || Container.empty()) return;
    // Captures by reference, so the index is read when the lambda is called. The cross-fade relies
    // on this to get the newly chosen picture.
    auto picture = [&] { return Container[std::size_t(currentBackgroundContainer)].GetSprite(); };
    if (!Wait) {
        for (BackgroundData& layer : BackgroundPool)
            if (layer.All && layer.All->ActiveSelf()) layer.All->SetActive(false);
        currentBackgroundPool = 0;
        BackgroundData& first = BackgroundPool[0];
        if (first.Image) first.Image->SetTexture(picture());
        if (first.Resizer) first.Resizer->ResetSize();
        if (first.All) first.All->SetActive(true);
        // No fade runs on this path, so the opacity is set directly.
        if (first.Resizer && first.Resizer->Group) first.Resizer->Group->SetAlpha(1);
        return;
    }
    // Has to come before the layer index moves on, or the incoming layer would be the one faded
    // out.
    if (BackgroundData& current = BackgroundPool[std::size_t(currentBackgroundPool)]; current.Resizer)
        current.Resizer->PrepareHide();
    currentBackgroundPool = (currentBackgroundPool + 1) % static_cast<int32_t>(BackgroundPool.size());
    const auto count = static_cast<int32_t>(Container.size());
    currentBackgroundContainer = NextPicture(currentBackgroundContainer, count, Random::Range(0, count));
    BackgroundData& next = BackgroundPool[std::size_t(currentBackgroundPool)];
    if (next.Image) next.Image->SetTexture(picture());
    if (next.Resizer) next.Resizer->ResetSize();
    if (next.All) {
        next.All->SetActive(true);
        // As the last sibling the incoming layer is drawn over the outgoing one while both are
        // visible.
        next.All->GetTransform().SetAsLastSibling();
    }
    if (next.Resizer) next.Resizer->PrepareShow();
    ++Swaps;
}

// Greeting, progress, version, ticker, layout ---------------------------------------------------------

void ShowTimeHelloPlayername::Describe(Type<ShowTimeHelloPlayername>& type) {
    type.Field("Morning", &ShowTimeHelloPlayername::Morning);
    type.Field("Noon", &ShowTimeHelloPlayername::Noon);
    type.Field("Afrernoon", &ShowTimeHelloPlayername::Afrernoon);
    type.Field("Evening", &ShowTimeHelloPlayername::Evening);
    type.Field("Night", &ShowTimeHelloPlayername::Night);
    type.Field("text", &ShowTimeHelloPlayername::text).Required();
}

// Night covers 22 to 4, morning 5 to 11, noon the hour 12, afternoon 13 to 16 and evening 17 to
// 21. DoUpdate indexes its array with the result, so the two orders must stay the same.
int ShowTimeHelloPlayername::GreetingOf(int h) {
    if (h < 5 || h > 21) return 0;
    if (h <= 11) return 1;
    if (h == 12) return 2;
    if (h <= 16) return 3;
    return 4;
}

// The direct call fills the label at once, and the repeat each second follows changes of the hour
// and the name.
void ShowTimeHelloPlayername::OnAwake() {
    DoUpdate();
    CallRepeating(1, 1, &ShowTimeHelloPlayername::DoUpdate);
}

void ShowTimeHelloPlayername::DoUpdate() {
    const auto now = static_cast<std::time_t>(Clock::UnixSeconds());
    std::tm local{};
    localtime_r(&now, &local);
    const Ref<Translator>* greetings[] = {&Night, &Morning, &Noon, &Afrernoon, &Evening};
    const Ref<Translator>& chosen = *greetings[GreetingOf(local.tm_hour)];
    // An unassigned greeting gives an empty string, so the label then holds two spaces and the
    // name.
    const std::string greeting = chosen ? chosen->LastText() : std::string();
    const std::string shown = greeting + "  " + Virtual::GetMyName();
    // Compared first because this runs every second and the text seldom changes.
    if (text && text->Text() != shown) text->SetText(shown);
}

void ShowPlayerProgress::Describe(Type<ShowPlayerProgress>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Progress", &ShowPlayerProgress::Progress);
    type.Field("Level", &ShowPlayerProgress::Level);
}

// Also called from OnStart, so the badge is filled before any page hook arrives. Without live save
// data the badge keeps what it showed.
void ShowPlayerProgress::TheMenuOpened() {
    SaveData* data = SaveData::Live();
    if (!data) return;
    // A progress of 150 gives a fill of 1.
    if (Progress) Progress->SetFillAmount(data->Profile.Progress / 150);
    const int32_t level = data->Profile.Level() + 1;
    if (Level) Level->SetText(std::to_string(level));
}

void UI_Version::Describe(Type<UI_Version>& type) {
    type.Field("Version", &UI_Version::Version).Required();
}

void UI_Version::OnAwake() {
    if (Version) Version->SetText(Application::Version() + "/" + Virtual::CurrentVersion);
}

void UI_ContinuousText::Describe(Type<UI_ContinuousText>& type) {
    type.Field("rect", &UI_ContinuousText::rect).Required();
    type.Field("ScrollSpeed", &UI_ContinuousText::ScrollSpeed);
}

// With a positive ScrollSpeed the text moves left and jumps right by one width once it is more
// than two thirds of the width from its anchor. At width 300, -201 becomes 99.
void UI_ContinuousText::OnLateUpdate() {
    if (!rect) return;
    const Vector2 mySize = rect->SizeDelta();
    Vector2 position = rect->AnchoredPosition();
    float x = position.x - Time::DeltaTime() * ScrollSpeed;
    if (std::fabs(x) > mySize.x / 1.5f) x += mySize.x;
    position.x = x;
    rect->SetAnchoredPosition(position);
}

void UI_SetSize::Describe(Type<UI_SetSize>& type) {
    type.Field("SetToThis", &UI_SetSize::SetToThis).Required();
    type.Field("AnchorMin", &UI_SetSize::AnchorMin);
    type.Field("AnchorMax", &UI_SetSize::AnchorMax);
    type.Field("AnchorPosition", &UI_SetSize::AnchorPosition);
    type.Field("SizeDelta", &UI_SetSize::SizeDelta);
}

// The anchors go first because the position and size delta are measured from them. The default
// values stretch the rectangle over its whole parent.
void UI_SetSize::OnStart() {
    if (!SetToThis) return;
    SetToThis->SetAnchors(AnchorMin, AnchorMax);
    SetToThis->SetAnchoredPosition(AnchorPosition);
    SetToThis->SetSizeDelta(SizeDelta);
}

// Tutorial -----------------------------------------------------------------------------------------

void MenuTutorial::Describe(Type<MenuTutorial>& type) {
    type.Base<MenuBaseScript>();
    type.Field("MenuController", &MenuTutorial::MenuController);
    type.Field("TutorialList", &MenuTutorial::TutorialList).Required();
    type.Action("LoadTutorial", &MenuTutorial::LoadTutorial);
    type.Action("CloseTutorial", &MenuTutorial::CloseTutorial);
}

// Builds a fresh list and replaces the old one whole, so opening the page again adds no
// duplicates.
void MenuTutorial::TheMenuOpened() {
    if (!TutorialList) return;
    std::vector<UI_SelectContainer> entries;
    for (GamemodeDB* mode : Virtual::Gamemodes())
        if (mode) entries.emplace_back(mode->ShowName(), mode->Icon2x1());
    TutorialList->ContainerPool = std::move(entries);
}

// Scenes are found by name: a mode whose GlobalName is "X" needs a scene called "Tutorial_X". An
// unknown selection does nothing.
void MenuTutorial::LoadTutorial() {
    GamemodesDB* modes = ObjectInPool::GetGamemodesDB();
    if (!modes || !TutorialList) return;
    GamemodeDB* mode = modes->FindGamemode(TutorialList->CurrentSelected);
    if (!mode) return;
    Runtime::Get().LoadScene("Tutorial_" + mode->GlobalName);
}

void MenuTutorial::CloseTutorial() {
    // GetOnSteam::OnAwake shows its popup only when this flag is set.
    if (SaveData* data = SaveData::Live()) data->TutorialEnded = true;
    if (MenuController) MenuController->OpenPage("Menu");
}

// Store popup ----------------------------------------------------------------------------------------

void GetOnSteam::Describe(Type<GetOnSteam>& type) {
    type.Field("All", &GetOnSteam::All).Required();
    type.Field("Key", &GetOnSteam::Key);
    type.Field("URL", &GetOnSteam::URL);
    type.State("Showed", &GetOnSteam::Showed);
    type.Action("Show", &GetOnSteam::Show);
    type.Action("Close", &GetOnSteam::Close);
    type.Action("Open", &GetOnSteam::Open);
}

void GetOnSteam::OnAwake() {
    // Hidden first, so that each early return below leaves the popup closed.
    if (All) All->SetActive(false);
    if (URL.empty()) URL = ServiceSettings::Get().StoreURL;
    SaveData* data = SaveData::Live();
    if (!data || !data->TutorialEnded) return;
    // A missing or unreadable time becomes 0, which counts as long ago and lets the popup show.
    const double last = std::strtod(Preferences::GetString(Key, "0").c_str(), nullptr);
    const double now = static_cast<double>(DateTime::UtcNow().Ticks()) / DateTime::TicksPerSecond;
    // A difference of exactly 86400 seconds still waits, and 86401 shows. A clock set back makes
    // the difference negative, which also waits.
    if (now - last <= 86400) return;
    // Written before showing, so the day runs from the showing and not from the closing. Text
    // keeps every digit of the second count, which a float could not.
    Preferences::SetString(Key, std::to_string(static_cast<long long>(now)));
    Show();
}

void GetOnSteam::OnUpdate() {
    // The member Key hides the enum of the same name, hence the qualified name.
    if (Showed && Input::Get().GetKeyDown(vantrel::Key::Escape)) Close();
}

void GetOnSteam::Show() {
    if (All) All->SetActive(true);
    Showed = true;
}

void GetOnSteam::Close() {
    if (All) All->SetActive(false);
    Showed = false;
}

void GetOnSteam::Open() {
    phone::SystemBridge::Get().OpenUrl(URL);
}

}  // namespace vantrel
