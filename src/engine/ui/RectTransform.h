#pragma once
// Where a widget sits: anchors in its parent's rectangle, a pivot, a position and a size.
#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

/// A rectangle in interface units, origin bottom left, y up.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const UiRect&) const = default;
};

class Canvas;

/// Anchors are fractions of the parent's rectangle (0 left/bottom, 1 right/top); when they differ,
/// SizeDelta is what the widget adds to the span between them. Positions are valid whenever read,
/// layout groups included.
class RectTransform : public Component {
public:
    static void Describe(Type<RectTransform>& type);

    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 pivot);
    void SetAnchoredPosition(Vector2 position);
    void SetSizeDelta(Vector2 size);
    /// Anchors at one point, with that size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size);
    /// Fills the parent, inset by `margin` on every side.
    void Stretch(float margin = 0);

    /// The rectangle in the canvas, in interface units.
    UiRect Rect() const;
    /// The rectangle of the parent it is anchored in.
    UiRect ParentRect() const;
    /// The rectangle a layout group gave it, before it applied its own anchors.
    UiRect RectIn(const UiRect& parent) const;
    Canvas* GetCanvas() const;
    uint32_t Version() const { return version_; }

private:
    void Touch() { ++version_; }
    Vector2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0, 0}, sizeDelta_{100, 100};
    uint32_t version_ = 1;
};

}  // namespace vantrel
