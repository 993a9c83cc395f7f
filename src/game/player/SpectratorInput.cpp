/*
 * Turns touch, joystick, mouse and key input into the look, walk, zoom and key state that the
 * spectator views read. Each update smooths the touch look, then takes its values according to
 * Platform and zeroes them outside the "Game" menu state. On-screen controls push walk and keys in
 * through the setters. Pushed keys last until the end of the frame, so readers must look before
 * then, as the camera's late update does.
 */
#include "game/player/SpectratorInput.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/SaveController.h"
#include "game/player/LookInput.h"
#include "game/player/PlayerServices.h"

namespace vantrel {

void SpectratorInput::Describe(Type<SpectratorInput>& type) {
    type.Field("AllowMouseScroll", &SpectratorInput::AllowMouseScroll);
    type.Field("SensitivityPower", &SpectratorInput::SensitivityPower);
    type.State("Walk", &SpectratorInput::Walk);
    type.State("MouseRaw", &SpectratorInput::MouseRaw);
    type.State("Mouse", &SpectratorInput::Mouse);
    type.State("MouseLookSensitivity", &SpectratorInput::MouseLookSensitivity);
    type.Action("SetKey", &SpectratorInput::SetKey);
    type.Action("SetKeyDown", &SpectratorInput::SetKeyDown);
    type.Action("SetWalkToZero", &SpectratorInput::SetWalkToZero);
    type.Action("StopMouse", &SpectratorInput::StopMouse);
}

static bool Has(const std::vector<Key>& list, Key key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

// On Mobile only the pushed list counts. A key pushed twice in a frame does no harm, as the search
// stops at the first match.
bool SpectratorInput::GetKey(Key code) const {
    if (Platform == PlatformInput::Mobile) return Has(keys, code);
    return Input::Get().GetKey(code);
}

bool SpectratorInput::GetKeyDown(Key code) const {
    if (Platform == PlatformInput::Mobile) return Has(keysDown, code);
    return Input::Get().GetKeyDown(code);
}

void SpectratorInput::SetKey(const std::string& name) {
    keys.push_back(KeyFromName(name));
}

void SpectratorInput::SetKeyDown(const std::string& name) {
    keysDown.push_back(KeyFromName(name));
}

// Outside the game menu Walk keeps its value, yet a non-zero push is still reported through
// RecordMove.
void SpectratorInput::SetWalkVector(float x, float y) {
    if (PlayerServices::MenuIsGame()) Walk = {x, y};
    if (x != 0 || y != 0) PlayerServices::RecordMove();
}

void SpectratorInput::SetWalkToZero() {
    Walk = {};
}

void SpectratorInput::SetMouse(float x, float y) {
    if (!PlayerServices::MenuIsGame()) return;
    if (PlayerServices::MouseLocked()) {
        Mouse = {};
        return;
    }
    const Vector2 v{x, y};
    // The push is scaled by its own length, up to 10, and by the frame time. At 0.02 s, (3, 4) has
    // length 5 and becomes (0.3, 0.4), while (30, 40) is capped at 10 and becomes (6, 8).
    Mouse = v * (std::min(v.Length(), 10.0f) * Time::DeltaTime());
    if (x != 0 || y != 0) PlayerServices::RecordLook();
}

void SpectratorInput::StopMouse() {
    Mouse = {};
}

void SpectratorInput::UpdateSensetivity() {
    const Vector2 s = LookInput::Sensitivity();
    InvertX = LookInput::InvertSign("InvertX");
    InvertY = LookInput::InvertSign("InvertY");
    // The sign is part of the sensitivity, so the smoothed look comes out inverted already: (2, 2)
    // with y inverted gives (2, -2).
    MouseLookSensitivity = {s.x * InvertX, s.y * InvertY};
}

Vector2 SpectratorInput::InputSmoothLook() {
    // Built anew for each call from the smoothing state kept in the component's members.
    LookSmoother smoother{LastMouseLookFrame,   CurrentMouseLook,      MouseLookSmoothMove,
                          MouseLookSmoothSteps, MouseLookSmoothWeight, MouseLookSmoothBuffer};
    return smoother.Smooth(local_mouse, MouseLookSensitivity);
}

void SpectratorInput::OnStart() {
    MouseLookSensitivity = LookInput::Sensitivity();
    save = SaveController::instance;
    // Makes the key queries read the pushed lists and OnUpdate take the look from touch.
    Platform = PlatformInput::Mobile;
}

void SpectratorInput::OnEnable() {
    CallRepeating(1, 1, &SpectratorInput::UpdateSensetivity);
    StartRoutine(&SpectratorInput::ClearKeysAtFrameEnd);
}

// A stick held at this moment would otherwise stay in Walk, which the flight reads in its fixed
// update.
void SpectratorInput::OnDisable() {
    Mouse = Walk = {};
}

void SpectratorInput::OnUpdate() {
    MouseRect = LookInput::RightHalf();
    // Smooths the touch sample stored by the previous update; the next line takes the sample for
    // the following one.
    Mouse = InputSmoothLook();
    local_mouse = LookInput::TouchLook(CurrentTouch, MouseRect, SensitivityPower);
    const bool game = PlayerServices::MenuState() == "Game";
    if (Platform == PlatformInput::Mobile) {
        if (game) {
            MouseRaw = Mouse;
        } else {
            DeltaDistance = 0;
            MouseRaw = Mouse = Walk = {};
        }
    } else if (game) {
        const Input& in = Input::Get();
        const Vector2 joy{in.GetAxis("Mouse XJoy"), in.GetAxis("Mouse YJoy")};
        // The joystick replaces the mouse as a whole when either of its axes moves.
        Mouse = MouseRaw =
            (joy.x != 0 || joy.y != 0) ? joy : Vector2{in.GetAxis("Mouse X"), in.GetAxis("Mouse Y")};
        DeltaDistance = in.GetAxis("Mouse ScrollWheel");
        auto held = [&](Key k) { return in.GetKey(k) || in.GetKeyDown(k); };
        // With opposite keys held, W wins over S and A over D.
        Walk.y = held(Key::W) ? 1.0f : held(Key::S) ? -1.0f : 0.0f;
        Walk.x = held(Key::A) ? -1.0f : held(Key::D) ? 1.0f : 0.0f;
        if (in.GetKey(Key::LeftShift)) Walk = Walk * 2;
        // Comes after the Shift doubling and replaces it: W with Shift gives 2, and scrolling up
        // makes it 1.
        if (AllowMouseScroll && DeltaDistance != 0) Walk.y = DeltaDistance > 0 ? 1.0f : -1.0f;
    } else {
        DeltaDistance = 0;
        MouseRaw = Mouse = Walk = {};
    }
    // Stands last so that the lock overrides the walk of both platforms; the look isn't touched.
    if (PlayerServices::InputLocked()) Walk = {};
}

Routine SpectratorInput::ClearKeysAtFrameEnd() {
    // After every hook of the frame, late ones included: a button that follows its key presses in its own
    // update, which may come after the camera's, so the camera reads the keys in its late hook.
    // Held buttons say so again every frame.
    for (;;) {
        co_await EndOfFrame();
        keys.clear();
        keysDown.clear();
    }
}

}  // namespace vantrel
