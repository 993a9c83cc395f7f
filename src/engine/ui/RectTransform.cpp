/*
 * Turns anchors, pivot, position and size into a rectangle in interface units. Rect takes the
 * canvas's rectangle when the same object has one, else the slot given by an enabled layout group
 * on the parent, else what RectIn makes of the parent's rectangle. Nothing is cached, so a read
 * climbs the parents again and sees their latest values. The setters count changes in version_,
 * which a change to a parent does not raise.
 */
#include "engine/ui/RectTransform.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollView.h"

namespace vantrel {

void RectTransform::Describe(Type<RectTransform>& type) {
    type.Field("AnchorMin", &RectTransform::anchorMin_);
    type.Field("AnchorMax", &RectTransform::anchorMax_);
    type.Field("Pivot", &RectTransform::pivot_);
    type.Field("Position", &RectTransform::anchoredPosition_);
    type.Field("Size", &RectTransform::sizeDelta_);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Touch();
}
void RectTransform::SetPivot(Vector2 pivot) {
    pivot_ = pivot;
    Touch();
}
void RectTransform::SetAnchoredPosition(Vector2 position) {
    // An equal value leaves the version alone, so writing the same position again does not count
    // as a change.
    if (anchoredPosition_ == position) return;
    anchoredPosition_ = position;
    Touch();
}
void RectTransform::SetSizeDelta(Vector2 size) {
    if (sizeDelta_ == size) return;
    sizeDelta_ = size;
    Touch();
}

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin_ = anchorMax_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    Touch();
}

void RectTransform::Stretch(float margin) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    // In a parent 1280 wide at x 0, with pivot 0.5, margin 10 gives width 1280 - 20 = 1260 and x =
    // 640 - 630 = 10.
    sizeDelta_ = {-2 * margin, -2 * margin};
    Touch();
}

Canvas* RectTransform::GetCanvas() const {
    return Owner().GetComponentInParent<Canvas>();
}

UiRect RectTransform::ParentRect() const {
    Transform* parent = GetTransform().Parent();
    RectTransform* up = parent ? parent->Owner().GetComponent<RectTransform>() : nullptr;
    if (!up) {
        Canvas* canvas = GetCanvas();
        return canvas ? canvas->Rect() : UiRect{0, 0, 1280, 720};
    }
    return up->Rect();
}

// With the default fields in a 1280 by 720 parent both anchors meet at (640, 360); half of the 100
// by 100 size comes off, giving x 590, y 310.
UiRect RectTransform::RectIn(const UiRect& p) const {
    float x0 = p.x + p.width * anchorMin_.x, x1 = p.x + p.width * anchorMax_.x;
    float y0 = p.y + p.height * anchorMin_.y, y1 = p.y + p.height * anchorMax_.y;
    float width = x1 - x0 + sizeDelta_.x, height = y1 - y0 + sizeDelta_.y;
    float pivotX = x0 + (x1 - x0) * pivot_.x + anchoredPosition_.x;
    float pivotY = y0 + (y1 - y0) * pivot_.y + anchoredPosition_.y;
    return {pivotX - pivot_.x * width, pivotY - pivot_.y * height, width, height};
}

UiRect RectTransform::Rect() const {
    if (Canvas* own = Owner().GetComponent<Canvas>()) return own->Rect();
    Transform* parent = GetTransform().Parent();
    if (parent) {
        auto* group = parent->Owner().GetComponent<LayoutGroup>();
        auto* up = parent->Owner().GetComponent<RectTransform>();
        // The group's slot replaces this transform's anchors, pivot and position; switching the
        // group off brings them back.
        if (group && up && group->Enabled()) return group->ChildRect(*this, up->Rect());
    }
    return RectIn(ParentRect());
}

}  // namespace vantrel
