/*
 * Merges touch buttons, the look finger and real keys into one input state that is renewed each
 * frame. Interface buttons fill the lists keys and keysDown, which GetKey and GetKeyDown search
 * before they ask the real Input. OnUpdate derives Mouse, Walk and RunNaw from these, the menu
 * state and the locks, and ClearTaps empties the taps at the end of the frame. OnAwake decides
 * which instance becomes Registered: in a room the one whose view is owned here, outside a room
 * whichever wakes.
 */
#include "game/player/Mobile.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Slider.h"
#include "game/core/GlobalInGame.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/InputChanger.h"
#include "game/player/LookInput.h"
#include "game/player/PlayerRules.h"
#include "game/player/PlayerServices.h"
#include "game/player/RecordFields.h"

namespace vantrel {

template <>
struct FieldTraits<MainInterface> : LinkedRecordTraits<MainInterface> {};
template <>
struct FieldTraits<Axis> : LinkedRecordTraits<Axis> {};
template <>
struct FieldTraits<ShowButton> : LinkedRecordTraits<ShowButton> {};

template <>
std::vector<RecordMember<MainInterface>> LinkedRecordTraits<MainInterface>::Members() {
    return {Member("InputType", &MainInterface::InputType), Member("Main", &MainInterface::Main)};
}
template <>
void LinkedRecordTraits<MainInterface>::Remap(const MainInterface& src, MainInterface& dst,
                                              const CopyContext& ctx) {
    CopyField(src.Main, dst.Main, ctx);
}
// An Axis holds a name and two keys, with no reference into the scene, so unlike its neighbours it
// gets no Remap.
template <>
std::vector<RecordMember<Axis>> LinkedRecordTraits<Axis>::Members() {
    return {Member("AxisName", &Axis::AxisName), Member("Positive", &Axis::Positive),
            Member("Negative", &Axis::Negative)};
}
template <>
std::vector<RecordMember<ShowButton>> LinkedRecordTraits<ShowButton>::Members() {
    return {Member("Name", &ShowButton::Name), Member("Show", &ShowButton::Show),
            Member("Active", &ShowButton::Active)};
}
template <>
void LinkedRecordTraits<ShowButton>::Remap(const ShowButton& src, ShowButton& dst, const CopyContext& ctx) {
    CopyField(src.Show, dst.Show, ctx);
}

void Mobile::Describe(Type<Mobile>& type) {
    type.Field("MainInterfaces", &Mobile::MainInterfaces);
    type.Field("InputNaw", &Mobile::InputNaw);
    type.Field("Axises", &Mobile::Axises);
    type.Field("Buttons", &Mobile::Buttons);
    type.Field("FirstCam", &Mobile::FirstCam);
    type.Field("AndroidKeys", &Mobile::AndroidKeys);
    type.Field("AlwaysActiveHost", &Mobile::AlwaysActiveHost);
    type.Field("MyRules", &Mobile::MyRules);
    type.Field("VView", &Mobile::VView);
    type.Field("tr", &Mobile::tr);
    type.Field("AircraftPowerSlider", &Mobile::AircraftPowerSlider);
    type.Field("SensitivityPower", &Mobile::SensitivityPower);
    type.Field("MouseLookSmoothSteps", &Mobile::MouseLookSmoothSteps);
    type.Field("MouseLookSmoothWeight", &Mobile::MouseLookSmoothWeight);
    type.State("Walk", &Mobile::Walk);
    type.State("Mouse", &Mobile::Mouse);
    type.State("MouseRaw", &Mobile::MouseRaw);
    type.State("local_mouse", &Mobile::local_mouse);
    type.State("DeltaDistance", &Mobile::DeltaDistance);
    type.State("RunNaw", &Mobile::RunNaw);
    type.State("Mine", &Mobile::Mine);
    type.State("MouseLookSensitivity", &Mobile::MouseLookSensitivity);
    type.Action("SetKey", &Mobile::SetKey);
    type.Action("SetKeyUp", &Mobile::SetKeyUp);
    type.Action("SetKeyDown", &Mobile::SetKeyDown);
    type.Action("StopMove", &Mobile::StopMove);
    type.Action("Run", &Mobile::Run);
    type.Action("StopRun", &Mobile::StopRun);
    type.Action("ShowButton", &Mobile::ShowButton);
    type.Action("HideButton", &Mobile::HideButton);
    type.Action("OpenGame", &Mobile::OpenGame);
    type.Action("OpenMenu", &Mobile::OpenMenu);
    type.Action("OpenShop", &Mobile::OpenShop);
    type.Action("StopMouse", &Mobile::StopMouse);
    type.Action("UpdateInterface", &Mobile::UpdateInterface);
}

// Keys ---------------------------------------------------------------------------------------------

bool Mobile::Locked() const {
    return PlayerServices::InputLocked();
}

static bool IsMouseButton(Key key) {
    return key == Key::Mouse0 || key == Key::Mouse1 || key == Key::Mouse2;
}

Key Mobile::BoundKey(Key key) const {
    // On the desktop the key asked for is an action's default key, read through the page's bindings.
    if (Platform != PlatformInput::PC || !save) return key;
    return KeyBindings::Bound(save->Data.Input, key);
}

bool Mobile::RealKeyDown(Key key) const {
    // The touch screen stands in for the mouse buttons.
    if (Platform == PlatformInput::Mobile && IsMouseButton(key)) return false;
    // Only mouse buttons are held back on the mobile platform; a connected keyboard still works.
    return Input::Get().GetKeyDown(BoundKey(key));
}

bool Mobile::RealKey(Key key) const {
    if (Platform == PlatformInput::Mobile && IsMouseButton(key)) return false;
    return Input::Get().GetKey(BoundKey(key));
}

// The lock is tested first, so it silences screen taps and real keys alike.
bool Mobile::GetKeyDown(Key key) const {
    if (Locked()) return false;
    if (Platform == PlatformInput::Mobile &&
        std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end())
        return true;
    return RealKeyDown(key);
}

// No lock is tested here: a key already held when the lock begins goes on counting until it is
// released.
bool Mobile::GetKey(Key key) const {
    if (Platform == PlatformInput::Mobile && std::find(keys.begin(), keys.end(), key) != keys.end())
        return true;
    return RealKey(key);
}

// The first axis of that name decides, and Positive wins when both keys are held. An unknown name
// reads as 0.
float Mobile::GetAxis(const std::string& name) const {
    for (const Axis& axis : Axises)
        if (axis.AxisName == name) {
            if (GetKey(axis.Positive)) return 1;
            if (GetKey(axis.Negative)) return -1;
            return 0;
        }
    return 0;
}

// A key stands in the list once, however often its button reports it.
void Mobile::SetKey(const std::string& name) {
    if (Locked()) return;
    const Key key = KeyFromName(name);
    if (std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
}

// Works under a lock too; otherwise a button released while input is locked would leave its key
// held afterwards.
void Mobile::SetKeyUp(const std::string& name) {
    std::erase(keys, KeyFromName(name));
}

// A tap stays in the list until ClearTaps runs, so every reader in the same frame sees it.
void Mobile::SetKeyDown(const std::string& name) {
    if (Locked()) return;
    const Key key = KeyFromName(name);
    if (std::find(keysDown.begin(), keysDown.end(), key) == keysDown.end()) keysDown.push_back(key);
}

void Mobile::SetMove(float x, float y) {
    if (Locked()) {
        Walk = {};
        return;
    }
    // While running, the stick is ignored, so it cannot overwrite the walk that Run has set.
    if (!RunNaw) Walk = {x, y};
}

void Mobile::StopMove() {
    Walk = {};
}

void Mobile::Run() {
    if (Locked()) {
        RunNaw = false;
        Walk = {};
        return;
    }
    // Without rules the body counts as able to stand. Forward is 2 for a run and 1 for a body that
    // cannot stand, yet RunNaw is set in both cases.
    const bool canStand = !MyRules || MyRules->CanStand;
    Walk = canStand ? Vector2{0, 2} : Vector2{0, 1};
    RunNaw = true;
}

// Only the forward part is cleared; a sideways walk is kept.
void Mobile::StopRun() {
    RunNaw = false;
    Walk.y = 0;
}

// Changes the first button of that name and ignores an unknown name. Active is kept even when the
// entry has no Show object.
void Mobile::ShowButton(const std::string& name) {
    for (vantrel::ShowButton& b : Buttons)
        if (b.Name == name) {
            b.Active = true;
            if (b.Show) b.Show->SetActive(true);
            return;
        }
}

void Mobile::HideButton(const std::string& name) {
    for (vantrel::ShowButton& b : Buttons)
        if (b.Name == name) {
            b.Active = false;
            if (b.Show) b.Show->SetActive(false);
            return;
        }
}

void Mobile::OpenGame() {
    PlayerServices::OpenGame();
}
void Mobile::OpenMenu() {
    PlayerServices::OpenMenu();
}
void Mobile::OpenShop() {
    PlayerServices::OpenShop();
}
void Mobile::SetMouse(float, float) {}
void Mobile::StopMouse() {}

// On the mobile platform the layouts matching InputNaw are shown and the others hidden; on the PC
// the same test hides them all, so one pass is enough there.
void Mobile::UpdateInterface() {
    for (const MainInterface& layout : MainInterfaces)
        if (layout.Main)
            layout.Main->SetActive(Platform == PlatformInput::Mobile && layout.InputType == InputNaw);
    if (Platform == PlatformInput::PC) CancelCall(&Mobile::UpdateInterface);
}

float Mobile::AircraftPower() const {
    return AircraftPowerSlider ? AircraftPowerSlider->Value() : 0;
}

// Life ---------------------------------------------------------------------------------------------

void Mobile::OnAwake() {
    // Serves until UpdateSensetivity first runs a second later and adds the invert signs.
    MouseLookSensitivity = LookInput::Sensitivity();
    CallRepeating(1, 1, &Mobile::UpdateSensetivity);
    MenuController = Virtual::GlobalInGameEvents().Menu;
    Platform = PlatformInput::Mobile;
    if (AndroidKeys) AndroidKeys->SetActive(true);
    Mine = VView && VView->IsMine();
    InNetwork = VantrelNetwork::InRoom();
    // In a room every player's body may carry this component. Only the owned one may register; the
    // others are disabled so that they do not act on this device's input.
    if (!InNetwork || Mine)
        Registered = this;
    else
        SetEnabled(false);
    if (Platform == PlatformInput::Mobile) CallRepeating(0, 2, &Mobile::UpdateShowButton);
}

void Mobile::OnEnable() {
    // Enabling begins the refresh once more, so it runs twice a second.
    CallRepeating(1, 1, &Mobile::UpdateSensetivity);
    // Taps live for the rest of their frame; this routine forgets them at its end.
    RestartRoutine(&Mobile::ClearTaps);
}

void Mobile::OnStart() {
    // Until this is set, BoundKey returns the key it was asked for, without the profile's
    // bindings.
    save = SaveController::instance;
    Mouse = {};
}

// Clears the last motion, so that nobody reading these fields keeps walking or turning on old
// values.
void Mobile::OnDisable() {
    local_mouse = {};
    Walk = {};
}

void Mobile::OnDestroy() {
    // Another instance may have registered since, and its entry must survive this one's end.
    if (Registered == this) Registered.Reset();
}

void Mobile::UpdateSensetivity() {
    const Vector2 s = LookInput::Sensitivity();
    InvertX = LookInput::InvertSign("InvertX");
    InvertY = LookInput::InvertSign("InvertY");
    // Sensitivity is at least 0.1, so the sign comes from the invert preference alone: a
    // sensitivity of 2 with "InvertX" set gives -2.
    MouseLookSensitivity = {s.x * InvertX, s.y * InvertY};
}

void Mobile::UpdateShowButton() {
    // Only re-reads the body transform while the normal layout is up.
    if (InputNaw == InputType::Normal && tr) (void)tr->Position();
}

Vector2 Mobile::InputSmoothLook() {
    // The smoother holds references to this component's fields, so the sample buffer and the last
    // frame number outlive this temporary object.
    LookSmoother smoother{LastMouseLookFrame,   CurrentMouseLook,      MouseLookSmoothMove,
                          MouseLookSmoothSteps, MouseLookSmoothWeight, MouseLookSmoothBuffer};
    return smoother.Smooth(local_mouse, MouseLookSensitivity);
}

bool Mobile::MenuIsGame() const {
    return PlayerServices::MenuState() == "Game";
}

void Mobile::OnUpdate() {
    // Recomputed each frame, so the look area follows a change of screen size.
    MouseRect = LookInput::RightHalf();
    if (GetKeyDown(Key::Y)) PlayerServices::OpenChat();

    const bool mouseLocked = PlayerServices::MouseLocked();
    if (mouseLocked) {
        Mouse = MouseRaw = local_mouse = {};
    } else {
        // Smooths local_mouse as the previous frame left it, since this frame's motion is stored
        // further down. Changing the order changes which sample enters the buffer.
        Mouse = InputSmoothLook();
    }
    // Called even while the mouse is locked, so that CurrentTouch still follows the finger and is
    // released when it lifts; the motion itself is then dropped.
    const Vector2 look = LookInput::TouchLook(CurrentTouch, MouseRect, SensitivityPower);
    local_mouse = mouseLocked ? Vector2{} : look;

    const bool game = MenuIsGame();
    if (Platform == PlatformInput::Mobile) {
        if (game) {
            MouseRaw = Mouse;
        } else {
            // Drops what was gathered while a menu is open, so that a drag there does not turn the
            // view on return to the game.
            DeltaDistance = 0;
            local_mouse = MouseRaw = Walk = {};
        }
    } else if (game) {
        const Input& in = Input::Get();
        // Replaces the finger's motion with the mouse axes, which enter the smoothing on the next
        // frame.
        local_mouse = {in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")};
        const Vector2 joy{in.GetAxis("Mouse XJoy"), in.GetAxis("Mouse YJoy")};
        // A joystick that is moved overrides the smoothed mouse and is used as it comes.
        if (joy.x != 0 || joy.y != 0) {
            Mouse = joy;
            MouseRaw = joy;
        }
        DeltaDistance = in.GetAxis("Mouse ScrollWheel");
        auto held = [&](Key k) { return GetKey(k) || GetKeyDown(k); };
        // W wins over S, and A over D. Holding W, S and D gives a walk of {1, 1}.
        Walk.y = held(Key::W) ? 1.0f : held(Key::S) ? -1.0f : 0.0f;
        Walk.x = held(Key::A) ? -1.0f : held(Key::D) ? 1.0f : 0.0f;
    } else {
        DeltaDistance = 0;
        Mouse = MouseRaw = Walk = {};
    }

    // Running counts only on the plain game page with input free: a menu zeroes the walk.
    const bool runKey = GetKeyDown(Key::LeftShift) || GetKey(Key::LeftShift);
    if (runKey && game && !Locked()) {
        RunNaw = true;
        // Replaces the walk worked out above, so running goes straight ahead without a sideways
        // part.
        Walk = {0, 2};
    } else if (RunNaw) {
        // Reached once as a run ends. With RunNaw cleared, SetMove may write the walk again.
        Walk = {};
        RunNaw = false;
    }
}

Routine Mobile::ClearTaps() {
    while (true) {
        // Waiting for the end of the frame lets components that update after this one still see
        // the taps.
        co_await EndOfFrame();
        keysDown.clear();
    }
}

}  // namespace vantrel
