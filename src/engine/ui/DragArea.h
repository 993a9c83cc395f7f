#pragma once
// A surface that reports drags, and the colour picker.
#include "engine/ui/Selectable.h"

namespace vantrel {

/// Reports where a press began, each move while held, and the release. Positions are in interface
/// units; a move is in screen pixels, as a phone reports a drag, so that a turn scaled by the screen's
/// size is the same on every screen. The pointer's last place on the screen is kept for the listeners.
class DragArea : public Selectable {
public:
    static void Describe(Type<DragArea>& type);
    Event<Vector2> OnBegin, OnEnd;
    Event<Vector2, Vector2> OnDrag;  ///< position, movement in pixels since the last report
    bool Dragging() const { return pressed_; }
    /// Where the pointer of the last report was on the screen, in pixels.
    Vector2 ScreenPosition() const { return screen_; }
    void PointerDown(const PointerEvent& e) override;
    void Drag(const PointerEvent& e) override;
    void PointerUp(const PointerEvent& e, bool inside) override;

private:
    Vector2 screen_{};
};

/// Picks a colour: hue across its width, brightness up its height. Setting a colour from code raises no
/// event; a pick by the pointer raises OnColorChanged.
class ColorPicker : public Selectable {
public:
    static void Describe(Type<ColorPicker>& type);
    Color GetColor() const { return color_; }
    void SetColor(Color c);
    Event<Color> OnColorChanged;
    void PointerDown(const PointerEvent& e) override;
    void Drag(const PointerEvent& e) override;
    /// The colour at a point of the picker's rectangle (0..1 each way).
    static Color At(float hue, float brightness);

private:
    void Pick(Vector2 position);
    Ref<Panel> preview_;
    Color color_ = Color::White();
};

}  // namespace vantrel
