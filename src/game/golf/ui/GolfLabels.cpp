/*
 * Feeds the golf displays, mostly by polling: on update the labels, the hole panel and the power
 * bar read the golf controllers and write what they find to their widgets. Controllers and the own
 * ball may not exist yet, so the displays start from a neutral state and look again later. The
 * out-of-bounds banner instead runs as a routine started by Show. The three random tweens depend
 * on no game state and move from one drawn target to the next on their own timers.
 */
#include "game/golf/ui/GolfLabels.h"

#include <algorithm>

#include "base/Random.h"
#include "engine//scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/AccountProcess.h"
#include "game/golf/Golf_Ball_Controller.h"
#include "game/golf/Golf_Ball_Direction.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/Golf_Spectrator_Controller.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

namespace {
// Null while the player is missing or not alive, has no spawned body, or the body has no ball
// controller. Callers keep the result and ask again while it is null.
Golf_Ball_Controller* OwnBall() {
    PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer();
    if (!me || !me->PlayerAlive()) return nullptr;
    SceneObject* body = me->SpawnedPlayer();
    return body ? body->GetComponent<Golf_Ball_Controller>() : nullptr;
}
// Skips the write when the text is unchanged, which lets the labels call this on every update
// without touching the widget.
void SetText(const Ref<Label>& label, const std::string& text) {
    if (label && label->Text() != text) label->SetText(text);
}
}  // namespace

void Golf_UI_ShowHole::Describe(Type<Golf_UI_ShowHole>& type) {
    type.Base<CustomBehaviour>();
    type.Field("Text", &Golf_UI_ShowHole::Text);
}
void Golf_UI_ShowHole::AwakeMe() {
    // A label set in content wins; otherwise the one on the same object is used.
    if (!Text) Text = Owner().GetComponent<Label>();
    SetText(Text, "1");
}
void Golf_UI_ShowHole::StartMe() {
    UpdateMe();
}
void Golf_UI_ShowHole::UpdateMe() {
    // CurrentHoleNumber counts from 0, so hole 0 reads "1". Without a main controller the last
    // text stays.
    if (Golf_Main_Controller* main = Golf_Main_Controller::Instance())
        SetText(Text, std::to_string(main->CurrentHoleNumber + 1));
}

void Golf_UI_ShowPAR::Describe(Type<Golf_UI_ShowPAR>& type) {
    type.Base<CustomBehaviour>();
    type.Field("Text", &Golf_UI_ShowPAR::Text);
}
void Golf_UI_ShowPAR::AwakeMe() {
    if (!Text) Text = Owner().GetComponent<Label>();
    SetText(Text, "0");
}
void Golf_UI_ShowPAR::StartMe() {
    UpdateMe();
}
void Golf_UI_ShowPAR::UpdateMe() {
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    // Between holes, when there is no current hole, the last PAR stays on show.
    if (Golf_Hole_Controller* hole = main ? main->CurrentHole() : nullptr)
        SetText(Text, std::to_string(hole->PAR));
}

void Golf_UI_ShowStroke::Describe(Type<Golf_UI_ShowStroke>& type) {
    type.Base<CustomBehaviour>();
    type.Field("Text", &Golf_UI_ShowStroke::Text);
}
void Golf_UI_ShowStroke::AwakeMe() {
    if (!Text) Text = Owner().GetComponent<Label>();
    Ball = OwnBall();
    SetText(Text, Ball ? std::to_string(Ball->StrokeCounter()) : "0");
}
void Golf_UI_ShowStroke::UpdateMe() {
    // The ball is looked up just while none is held; until one is found, the text set at wake
    // remains.
    if (!Ball) Ball = OwnBall();
    if (Ball) SetText(Text, std::to_string(Ball->StrokeCounter()));
}

void Golf_UI_GlobalHoleInfo::Describe(Type<Golf_UI_GlobalHoleInfo>& type) {
    type.Base<CustomBehaviour>();
    type.Field("All", &Golf_UI_GlobalHoleInfo::All);
}
void Golf_UI_GlobalHoleInfo::AwakeMe() {
    if (All) All->SetActive(false);
}
void Golf_UI_GlobalHoleInfo::UpdateMe() {
    Golf_CameraAnimator* fly = Golf_CameraAnimator::ActiveAnimator.Get();
    // The null test comes first and guards the two flag reads; no active fly-by counts as hidden.
    const bool show = fly && fly->AnimationActive && fly->ShowGlobalHoleInfo;
    if (show == LastActive) return;
    LastActive = show;
    if (All) All->SetActive(show);
}

void Golf_UI_Power::Describe(Type<Golf_UI_Power>& type) {
    type.Base<CustomBehaviour>();
    type.Field("All", &Golf_UI_Power::All);
    type.Field("Power", &Golf_UI_Power::Power);
}
// Compares with the object's real state, so it can be called on every update and also corrects a
// change made elsewhere.
void Golf_UI_Power::Show(bool shown) {
    if (All && All->ActiveSelf() != shown) All->SetActive(shown);
    LastActive = shown;
}
void Golf_UI_Power::AwakeMe() {
    Show(false);
}
// Runs at start and again from UpdateMe as the retry while no ball is held. A found ball resets
// the bar to empty before it is shown.
void Golf_UI_Power::StartMe() {
    Controller = OwnBall();
    if (Controller) {
        if (Power) Power->SetFillAmount(0);
        Show(true);
        return;
    }
    Show(false);
    if (!WaitActive) {
        WaitActive = true;
        // Delays the first retry by a second: a failed look-up at time 10 is repeated once the
        // time is past 11.
        NewCheckTime = Time::Now() + 1;
    }
}
void Golf_UI_Power::UpdateMe() {
    if (!Controller) {
        if (Time::Now() > NewCheckTime) StartMe();
        return;
    }
    if (!Controller->EnableInput) {
        Show(false);
        return;
    }
    Show(true);
    if (Golf_Ball_Direction* aim = Controller->DirectionController.Get(); aim && Power) {
        // A fill amount is a share of the bar, so the progress is held between 0 and 1.
        Power->SetFillAmount(std::clamp(aim->ForceProgress(), 0.0f, 1.0f));
        Power->SetColor(aim->GetForceColor());
    }
}

void Golf_OutOfBound::Describe(Type<Golf_OutOfBound>& type) {
    type.Base<CustomBehaviour>();
    type.Field("All", &Golf_OutOfBound::All);
    type.Field("Group", &Golf_OutOfBound::Group);
}
void Golf_OutOfBound::AwakeMe() {
    // The banner that wakes last is the one reached through instance.
    instance = this;
    if (Group) Group->SetAlpha(0);
}
void Golf_OutOfBound::Show() {
    if (AccountProcess* account = AccountProcess::Current()) account->UnlockAchievement("Golf_Out");
    // Starts from fully clear, so a second call during a running banner fades in afresh instead of
    // going on from the old alpha.
    if (Group) Group->SetAlpha(0);
    RestartRoutine(&Golf_OutOfBound::ShowRoutine);
}
Routine Golf_OutOfBound::ShowRoutine() {
    if (All) All->SetActive(true);
    float a = 0;
    while (a < 1) {
        // Five units per second make a fade of about 0.2 seconds: a frame of 0.02 seconds adds
        // 0.1, so about ten frames. The last step can overshoot 1, hence the min below.
        a += 5 * Time::DeltaTime();
        if (Group) Group->SetAlpha(std::min(a, 1.0f));
        co_await EndOfFrame();
    }
    if (Group) Group->SetAlpha(1);
    co_await Seconds(2);
    while (a > 0) {
        a -= 5 * Time::DeltaTime();
        if (Group) Group->SetAlpha(std::max(a, 0.0f));
        co_await EndOfFrame();
    }
    // The banner is hidden by alpha alone; All stays active after the first showing.
    if (Group) Group->SetAlpha(0);
}

void Golf_SetActiveByInHole::Describe(Type<Golf_SetActiveByInHole>& type) {
    type.Field("obj", &Golf_SetActiveByInHole::obj);
    type.Field("WhenInHole", &Golf_SetActiveByInHole::WhenInHole);
}
void Golf_SetActiveByInHole::Apply(bool spectating) {
    Last = spectating;
    // Active when both flags agree: with WhenInHole true the object shows while spectating, with
    // false while not.
    if (obj) obj->SetActive(spectating == WhenInHole);
}
void Golf_SetActiveByInHole::OnAwake() {
    Apply(Golf_Spectrator_Controller::SpectrateEnabled());
}
void Golf_SetActiveByInHole::OnUpdate() {
    Golf_Spectrator_Controller* s = Golf_Spectrator_Controller::instance.Get();
    const bool cached = s && s->ChachedSpectrateEnabled;
    // Last holds the answer of SpectrateEnabled, not the cached flag. If the two differ, Apply
    // runs again on the next update until they agree. A missing controller counts as not
    // spectating.
    if (cached != Last) Apply(Golf_Spectrator_Controller::SpectrateEnabled());
}

void Golf_UI_RandomColor::Describe(Type<Golf_UI_RandomColor>& type) {
    type.Base<CustomBehaviour>();
    type.Field("ListForColor", &Golf_UI_RandomColor::ListForColor);
    type.Field("ColorList", &Golf_UI_RandomColor::ColorList);
    type.Field("Speed", &Golf_UI_RandomColor::Speed);
}
Color Golf_UI_RandomColor::Draw() const {
    // An empty list gives white, which also keeps the draw below from indexing into nothing.
    if (ColorList.empty()) return {1, 1, 1, 1};
    return ColorList[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(ColorList.size())))];
}
void Golf_UI_RandomColor::AwakeMe() {
    From = Draw();
    Target = Draw();
    StartTime = Time::Now();
}
void Golf_UI_RandomColor::LateUpdateMe() {
    // Speed is the length of one blend in seconds, not a rate: with 0.5, t is 0.5 after 0.25
    // seconds. Zero or less gives 2, which avoids the division and jumps to the target at once.
    const float t = Speed > 0 ? (Time::Now() - StartTime) / Speed : 2;
    const Color c = Color::Lerp(From, Target, std::clamp(t, 0.0f, 1.0f));
    for (const Ref<Label>& l : ListForColor)
        if (l) l->SetColor(c);
    if (t > 1) {
        // At this point the clamped blend has just shown Target, so starting the next one from
        // there causes no jump. The same entry may be drawn again, and the colour then rests for
        // one blend.
        From = Target;
        StartTime = Time::Now();
        Target = Draw();
    }
}

void Golf_UI_RandomRotation::Describe(Type<Golf_UI_RandomRotation>& type) {
    type.Field("tr", &Golf_UI_RandomRotation::tr);
    type.Field("MinRotation", &Golf_UI_RandomRotation::MinRotation);
    type.Field("MaxRotation", &Golf_UI_RandomRotation::MaxRotation);
    type.Field("Speed", &Golf_UI_RandomRotation::Speed);
}
void Golf_UI_RandomRotation::OnAwake() {
    if (!tr) tr = &GetTransform();
    From = tr->LocalEulerAngles();
    // Brings an angle such as 352 to -8, so a blend to 5 turns 13 degrees instead of 347 the other
    // way round.
    if (From.z > 180) From.z -= 360;
    // Only z of the two bounds is used; x and y head for 0, so any starting tilt is levelled out
    // during the first blend.
    Target = {0, 0, Random::Range(MinRotation.z, MaxRotation.z)};
    StartTime = Time::Now();
}
void Golf_UI_RandomRotation::OnLateUpdate() {
    const float t = Speed > 0 ? (Time::Now() - StartTime) / Speed : 2;
    tr->SetLocalEulerAngles(From + (Target - From) * std::clamp(t, 0.0f, 1.0f));
    if (t > 1) {
        From = Target;
        StartTime = Time::Now();
        Target = {0, 0, Random::Range(MinRotation.z, MaxRotation.z)};
    }
}

void Golf_UI_RandomScaler::Describe(Type<Golf_UI_RandomScaler>& type) {
    type.Field("tr", &Golf_UI_RandomScaler::tr);
    type.Field("MinScale", &Golf_UI_RandomScaler::MinScale);
    type.Field("MaxScale", &Golf_UI_RandomScaler::MaxScale);
    type.Field("Speed", &Golf_UI_RandomScaler::Speed);
}
void Golf_UI_RandomScaler::OnAwake() {
    if (!tr) tr = &GetTransform();
    From = tr->LocalScale();
    // The axes are drawn separately, so the shape may stretch: bounds of 0.8 and 1.2 can give 0.9,
    // 1.1 and 1.0.
    Target = {Random::Range(MinScale.x, MaxScale.x), Random::Range(MinScale.y, MaxScale.y),
              Random::Range(MinScale.z, MaxScale.z)};
    StartTime = Time::Now();
}
void Golf_UI_RandomScaler::OnLateUpdate() {
    const float t = Speed > 0 ? (Time::Now() - StartTime) / Speed : 2;
    tr->SetLocalScale(From + (Target - From) * std::clamp(t, 0.0f, 1.0f));
    if (t > 1) {
        From = Target;
        // The next blend is timed from now, so time run over in the last one is dropped, not
        // carried along.
        StartTime = Time::Now();
        Target = {Random::Range(MinScale.x, MaxScale.x), Random::Range(MinScale.y, MaxScale.y),
                  Random::Range(MinScale.z, MaxScale.z)};
    }
}

}  // namespace vantrel
