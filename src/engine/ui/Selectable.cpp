/*
 * Keeps the hover and press state of controls, tints their graphic to match, and turns a press and
 * release into a click or a flipped toggle. Pointer events set the flags and call ApplyState;
 * Button and Toggle read pressed_ before the base class clears it, then act only if the release
 * was inside and the control is still usable. Hot keys feed the same PointerDown and PointerUp as
 * a pointer. The enabled buttons share one static list, which OnEnable and OnDisable keep up to
 * date.
 */
#include "engine/ui/Selectable.h"

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Theme.h"

namespace vantrel {

void Selectable::Describe(Type<Selectable>& type) {
    type.Field("Interactable", &Selectable::interactable_);
    type.Field("TargetGraphic", &Selectable::target_);
    type.State("Hovered", &Selectable::hovered_);
    type.State("Pressed", &Selectable::pressed_);
}

void Selectable::SetInteractable(bool on) {
    interactable_ = on;
    // Dropping the press means that a release arriving later does not click, even if the control
    // is switched on again before it.
    if (!on) hovered_ = pressed_ = false;
    ApplyState();
}

bool Selectable::Usable() const {
    if (!interactable_ || !IsActiveAndEnabled()) return false;
    // The walk starts at the control's own object, so a CanvasGroup there counts as well as one on
    // a parent.
    for (const Transform* t = &GetTransform(); t; t = t->Parent())
        if (auto* group = t->Owner().GetComponent<CanvasGroup>();
            group && group->Enabled() && !group->Interactable())
            return false;
    return true;
}

Graphic* Selectable::TargetGraphic() const {
    if (target_) return target_.Get();
    return Owner().GetComponent<Graphic>();
}

void Selectable::ApplyState() {
    Graphic* g = TargetGraphic();
    if (!g) return;
    const Theme& theme = Theme::Get();
    // Pressed wins over hovered. The tint below looks at interactable_ alone, so a CanvasGroup
    // that refuses input does not dim the control here.
    float k = pressed_ ? theme.pressedTint : hovered_ ? theme.hoverTint : 1.0f;
    g->SetStateTint(interactable_ ? Color{k, k, k, 1} : Color{1, 1, 1, theme.disabledAlpha});
}

void Selectable::PointerEnter() {
    hovered_ = true;
    ApplyState();
}
void Selectable::PointerExit() {
    hovered_ = false;
    ApplyState();
}
void Selectable::PointerDown(const PointerEvent&) {
    pressed_ = true;
    ApplyState();
}
void Selectable::PointerUp(const PointerEvent&, bool) {
    pressed_ = false;
    ApplyState();
}
void Selectable::OnDisable() {
    hovered_ = pressed_ = false;
    ApplyState();
}

void Button::Describe(Type<Button>& type) {
    type.Base<Selectable>();
    type.Field("HotKey", &Button::hotKey_);
    type.Field("Actions", &Button::actions_);
    type.Field("KeyLabel", &Button::keyLabel_);
    type.Action("Click", &Button::Click);
}

void Button::PointerDown(const PointerEvent& e) {
    Selectable::PointerDown(e);
    OnPress.Raise();
}

void Button::PointerUp(const PointerEvent& e, bool inside) {
    bool wasPressed = pressed_;
    Selectable::PointerUp(e, inside);
    OnRelease.Raise();
    // Usable is asked after OnRelease, so a listener that disables the button there stops the
    // click.
    if (wasPressed && inside && Usable()) Click();
}

void Button::Click() {
    OnClick.Raise();
    for (const UiAction& action : actions_) action.Invoke();
}

void Button::OnAwake() {
    if (keyLabel_ && !hotKey_.empty()) {
        // An unknown name is still shown on the label, but FollowHotKey treats it as no key.
        if (KeyFromName(hotKey_) == Key::None) Log::Error("{}: unknown key '{}'", Owner().Path(), hotKey_);
        keyLabel_->SetText(hotKey_);
    }
}

void Button::OnEnable() {
    // This override replaces the one in Selectable, so the look has to be refreshed here as well.
    ApplyState();
    following_.emplace_back(this);
}

void Button::OnUpdate() {
    if (pressed_) OnHold.Raise();
}

void Button::FollowHotKeys() {
    // A list copy: a press may show or hide buttons.
    const std::vector<Ref<Button>> buttons = following_;
    for (const Ref<Button>& button : buttons)
        if (Button* b = button.Get(); b && b->Enabled() && b->Owner().ActiveInHierarchy()) b->FollowHotKey();
}

void Button::FollowHotKey() {
    // While the mouse is captured an on-screen button follows its key: a press is a tap and a hold.
    Key key = hotKey_.empty() ? Key::None : KeyFromName(hotKey_);
    Input& input = Input::Get();
    bool held = key != Key::None && input.MouseCaptured() && input.GetKey(key) && Usable();
    // keyHeld_ turns the held state into single press and release events. Losing the mouse capture
    // also counts as a release, and clicks if the button is still pressed and usable.
    if (held && !keyHeld_) {
        keyHeld_ = true;
        PointerDown({});
    } else if (!held && keyHeld_) {
        keyHeld_ = false;
        PointerUp({}, true);
    }
}

void Button::OnDisable() {
    // Also drops entries whose button no longer exists.
    std::erase_if(following_, [this](const Ref<Button>& b) { return !b || b.Get() == this; });
    // A button disabled in mid-press raises OnRelease without a click, so whatever a listener
    // began on OnPress can end.
    if (keyHeld_ || pressed_) {
        keyHeld_ = false;
        pressed_ = false;
        OnRelease.Raise();
    }
    // Selectable::OnDisable is private; PointerExit clears the hover and refreshes the tint
    // instead.
    Selectable::PointerExit();
}

void Toggle::Describe(Type<Toggle>& type) {
    type.Base<Selectable>();
    type.Field("IsOn", &Toggle::isOn_);
    type.Field("Check", &Toggle::check_);
    type.Action("Flip", &Toggle::Click);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    if (check_) check_->SetActive(on);
}

void Toggle::SetIsOn(bool on) {
    // Stops here when a listener sets the same value again, so two toggles that mirror each other
    // do not call back and forth forever.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    OnValueChanged.Raise(on);
}

void Toggle::PointerUp(const PointerEvent& e, bool inside) {
    bool wasPressed = pressed_;
    Selectable::PointerUp(e, inside);
    if (wasPressed && inside && Usable()) SetIsOn(!isOn_);
}

}  // namespace vantrel
