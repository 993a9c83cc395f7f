/*
 * Turns pointer events into drag reports and colour picks. Both widgets let Selectable handle the
 * press first and then raise their own events. DragArea stores the screen position before raising,
 * so a listener that asks for it gets the current one. ColorPicker maps the pointer's place in its
 * rectangle to a colour through At.
 */
#include "engine/ui/DragArea.h"

#include <cmath>

#include "engine/scene/SceneObject.h"

namespace vantrel {

void DragArea::Describe(Type<DragArea>& type) {
    type.Base<Selectable>();
}

void DragArea::PointerDown(const PointerEvent& e) {
    Selectable::PointerDown(e);
    screen_ = e.screenPosition;
    OnBegin.Raise(e.position);
}

void DragArea::Drag(const PointerEvent& e) {
    // Moves without a held press are dropped and leave the stored screen position alone.
    if (!pressed_) return;
    screen_ = e.screenPosition;
    OnDrag.Raise(e.position, e.screenDelta);
}

void DragArea::PointerUp(const PointerEvent& e, bool inside) {
    Selectable::PointerUp(e, inside);
    screen_ = e.screenPosition;
    OnEnd.Raise(e.position);
}

void ColorPicker::Describe(Type<ColorPicker>& type) {
    type.Base<Selectable>();
    type.Field("Color", &ColorPicker::color_);
    type.Field("Preview", &ColorPicker::preview_);
}

Color ColorPicker::At(float hue, float brightness) {
    hue = Mathf::Clamp01(hue) * 6;
    brightness = Mathf::Clamp01(brightness);
    // For hue 0.25, hue becomes 1.5 and x is 0.5, giving (0.5, 1, 0); brightness 0.75 then goes
    // halfway to white, (0.75, 1, 0.5).
    float x = 1 - std::fabs(std::fmod(hue, 2.0f) - 1);
    Color c = hue < 1   ? Color{1, x, 0, 1}
              : hue < 2 ? Color{x, 1, 0, 1}
              : hue < 3 ? Color{0, 1, x, 1}
              : hue < 4 ? Color{0, x, 1, 1}
              : hue < 5 ? Color{x, 0, 1, 1}
                        : Color{1, 0, x, 1};
    // The upper half fades from the pure hue to white, the lower half to black.
    if (brightness >= 0.5f) return Color::Lerp(c, Color::White(), (brightness - 0.5f) * 2);
    return Color::Lerp(Color::Black(), c, brightness * 2);
}

void ColorPicker::SetColor(Color c) {
    color_ = c;
    if (preview_) preview_->SetColor(c);
}

void ColorPicker::Pick(Vector2 position) {
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->Rect();
    // Guards the divisions below; a pointer outside the rectangle is clamped to its edge by At.
    if (r.width <= 0 || r.height <= 0) return;
    Color c = At((position.x - r.x) / r.width, (position.y - r.y) / r.height);
    // Holding still, or moving where the colour stays the same, raises no event.
    if (c == color_) return;
    SetColor(c);
    OnColorChanged.Raise(c);
}

void ColorPicker::PointerDown(const PointerEvent& e) {
    Selectable::PointerDown(e);
    Pick(e.position);
}

void ColorPicker::Drag(const PointerEvent& e) {
    Pick(e.position);
}

}  // namespace vantrel
