/*
 * Turns on-screen controls into calls on the Mobile facade or the spectator's input, and decides
 * when the mouse capture is locked and when the controls are visible. Buttons and sticks are event
 * driven: OnAwake finds the widget and subscribes, and the handlers pass presses and moves on to
 * whichever targets are set. ViewCapture and TouchScreenOnly instead check shared state every
 * frame.
 */
#include "game/player/TouchControls.h"

#include "engine/input/Input.h"
#include "engine/input/MouseCapture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Stick.h"
#include "game/player/Mobile.h"
#include "game/player/PlayerServices.h"
#include "game/player/SpectratorInput.h"

namespace vantrel {

void KeyButton::Describe(Type<KeyButton>& type) {
    type.Field("Key", &KeyButton::Key);
    type.Field("Mobile", &KeyButton::Mobile);
    type.Field("Spectator", &KeyButton::Spectator);
    type.Field("Button", &KeyButton::Button);
    type.State("Held", &KeyButton::Held);
}

void KeyButton::OnAwake() {
    // A button of the body's own interface presses the keys of the body's facade.
    if (!Mobile && !Spectator) Mobile = Owner().GetComponentInParent<vantrel::Mobile>();
    if (!Button) Button = Owner().GetComponent<vantrel::Button>();
    if (!Button) return;
    Button->OnPress.Add(this, &KeyButton::Press);
    Button->OnRelease.Add(this, &KeyButton::Release);
}

void KeyButton::Press() {
    if (Key.empty()) return;  // a button that only runs its actions
    Held = true;
    if (Mobile) {
        // The facade gets both calls once and keeps the key until SetKeyUp; the spectator gets
        // only the tap here and the hold from OnUpdate.
        Mobile->SetKeyDown(Key);
        Mobile->SetKey(Key);
    }
    if (Spectator) Spectator->SetKeyDown(Key);
}

void KeyButton::Release() {
    // Held makes the release happen once: OnDisable lets go of a key still pressed when the button
    // vanishes, but sends no second SetKeyUp after a normal release.
    if (Held && Mobile) Mobile->SetKeyUp(Key);
    Held = false;
}

void KeyButton::OnUpdate() {
    // The spectator's keys last one frame, so a held button says so every frame.
    if (Held && Spectator) Spectator->SetKey(Key);
}

void KeyButton::OnDisable() {
    Release();
}

void MoveStick::Describe(Type<MoveStick>& type) {
    type.Field("Mobile", &MoveStick::Mobile);
    type.Field("Spectator", &MoveStick::Spectator);
    type.Field("Stick", &MoveStick::Stick);
}

void MoveStick::OnAwake() {
    if (!Stick) Stick = Owner().GetComponent<vantrel::Stick>();
    if (!Stick) return;
    Stick->OnMove.Add(this, &MoveStick::Move);
    Stick->OnStop.Add(this, &MoveStick::Stop);
}

void MoveStick::Move(Vector2 value) {
    if (Mobile) Mobile->SetMove(value.x, value.y);
    if (Spectator) Spectator->SetWalkVector(value.x, value.y);
}

void MoveStick::Stop() {
    if (Mobile) Mobile->StopMove();
    if (Spectator) Spectator->SetWalkToZero();
}

void ViewCapture::Describe(Type<ViewCapture>& type) {
    type.Field("Capture", &ViewCapture::Capture);
}

void ViewCapture::OnLateUpdate() {
    // An unset Capture is looked up on the own object each frame and not stored, so one added
    // later is still found.
    MouseCapture* capture = Capture ? Capture.Get() : Owner().GetComponent<MouseCapture>();
    if (!capture) return;
    capture->SetLocked(PlayerServices::MenuState() != "Game" || PlayerServices::MouseLocked());
}

void TouchScreenOnly::Describe(Type<TouchScreenOnly>& type) {
    type.Field("Group", &TouchScreenOnly::Group);
    type.State("Shown", &TouchScreenOnly::Shown);
}

void TouchScreenOnly::OnAwake() {
    if (!Group) Group = Owner().GetComponent<CanvasGroup>();
    // A group is added when the object has none, since Apply hides the controls through it and
    // leaves the object active.
    if (!Group) Group = &Owner().AddComponent<CanvasGroup>();
    Apply();
}

void TouchScreenOnly::OnUpdate() {
    // A first touch on the screen brings the controls up at once.
    if (Shown != Input::Get().TouchScreen()) Apply();
}

void TouchScreenOnly::Apply() {
    Shown = Input::Get().TouchScreen();
    if (!Group) return;
    Group->SetAlpha(Shown ? 1.0f : 0.0f);
    Group->SetBlocksRaycasts(Shown);
}

}  // namespace vantrel
