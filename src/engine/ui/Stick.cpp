/*
 * Turns a drag or the W, A, S, D keys into a direction and reports it once a frame. The pointer
 * methods store the value and the dragging flag, while OnLateUpdate reads the keys when no drag is
 * on, places the thumb and raises the events. Comparing this frame's held state with wasHeld_
 * gives one stop per release.
 */
#include "engine/ui/Stick.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"

namespace vantrel {

void Stick::Describe(Type<Stick>& type) {
    type.Base<Selectable>();
    type.Field("Thumb", &Stick::thumb_);
    type.State("Value", &Stick::value_);
}

void Stick::Follow(Vector2 position) {
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->Rect();
    float radius = 0.5f * std::min(r.width, r.height);
    // The shorter side sets the radius: in an area of 200 by 100 it is 50, so a pointer 100 right
    // of the centre gives (2, 0), cut to (1, 0) below. An area without size gives zero.
    Vector2 d = radius > 0 ? (position - r.Center()) / radius : Vector2{};
    float length = d.Length();
    value_ = length > 1 ? d / length : d;
}

void Stick::PointerDown(const PointerEvent& e) {
    Selectable::PointerDown(e);
    dragging_ = true;
    Follow(e.position);
}

void Stick::Drag(const PointerEvent& e) {
    if (dragging_) Follow(e.position);
}

void Stick::PointerUp(const PointerEvent& e, bool inside) {
    Selectable::PointerUp(e, inside);
    dragging_ = false;
}

void Stick::OnLateUpdate() {
    if (!dragging_) {
        const Input& in = Input::Get();
        Vector2 keys{(in.GetKey(Key::D) ? 1.0f : 0.0f) - (in.GetKey(Key::A) ? 1.0f : 0.0f),
                     (in.GetKey(Key::W) ? 1.0f : 0.0f) - (in.GetKey(Key::S) ? 1.0f : 0.0f)};
        // Opposite keys cancel in the value but still count as held, so A with D reports a zero
        // move, not a stop.
        keys_ = in.GetKey(Key::W) || in.GetKey(Key::A) || in.GetKey(Key::S) || in.GetKey(Key::D);
        value_ = keys_ ? keys : Vector2{};
    }
    bool held = Held();
    if (thumb_) {
        auto* rt = Owner().GetComponent<RectTransform>();
        float radius = rt ? 0.5f * std::min(rt->Rect().width, rt->Rect().height) : 0;
        thumb_->SetAnchoredPosition(value_ * radius);
    }
    if (held)
        OnMove.Raise(value_);
    else if (wasHeld_)
        OnStop.Raise();
    wasHeld_ = held;
}

void Stick::OnDisable() {
    Selectable::PointerUp({}, false);
    dragging_ = keys_ = false;
    value_ = {};
    // Disabling in mid-hold ends the move here, and clearing wasHeld_ keeps a later frame from
    // raising a second stop.
    if (wasHeld_) OnStop.Raise();
    wasHeld_ = false;
}

}  // namespace vantrel
