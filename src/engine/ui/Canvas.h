#pragma once
// The root of a page: scales the 1280 x 720 layout to the screen, and keeps the page's drawing
// between frames so that an unchanged page costs no layout at all.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace vantrel {

class UiBatch;
class Graphic;
class Selectable;
struct PixelRect;

/// Counts of one canvas's last frame.
struct CanvasStats {
    int rebuilds = 0;  ///< times the page was laid out and its quads rebuilt
    int drawCalls = 0;
    int quads = 0;
};

/// A graphic as drawn, for hit tests: topmost last.
struct UiHit {
    Graphic* graphic;
    UiRect rect;
    UiRect clip;  ///< what masks leave visible of it
    bool blocks;  ///< takes the pointer (a raycast target in a group that blocks)
    bool interactable;
};

/// The top of a widget tree; the object it sits on spans the whole screen.
class Canvas : public Component {
public:
    static void Describe(Type<Canvas>& type);
    Canvas();
    ~Canvas() override;

    /// Interface units to pixels, from the screen against the 1280 x 720 reference (matching both).
    float Scale() const;
    /// The canvas in interface units.
    UiRect Rect() const;
    int SortOrder() const { return sortOrder_; }
    void SetSortOrder(int order) { sortOrder_ = order; }

    /// Rebuilds the quads when anything in the tree changed, then draws them.
    void DrawNow(int pixelWidth, int pixelHeight);
    /// What the last build drew, bottom first.
    const std::vector<UiHit>& Hits() const { return hits_; }
    const CanvasStats& Stats() const { return stats_; }
    /// Forces a rebuild at the next draw.
    void SetDirty() { signature_ = 0; }
    /// Interface point (origin bottom left) from a pixel with the origin bottom left.
    Vector2 FromScreen(Vector2 pixel) const;
    PixelRect ToPixels(const UiRect& r) const;

    /// Screen size that the next scale and build use; set each frame by the widgets' module.
    static void SetScreen(int pixelWidth, int pixelHeight);
    static Vector2 Screen();

private:
    void OnAwake() override;
    uint64_t Signature() const;
    void Build();

    int sortOrder_ = 0;
    float referenceWidth_ = 1280, referenceHeight_ = 720;
    std::unique_ptr<UiBatch> batch_;
    std::vector<UiHit> hits_;
    uint64_t signature_ = 0;
    CanvasStats stats_;
};

}  // namespace vantrel
