/*
 * Scrolls a content rectangle inside a view and computes the places of children in rows, columns
 * and grids. Wheel and drag both go through ScrollBy, which first resizes content that has a
 * layout group, then moves it, then clamps it to the view. The layout group stores no child
 * positions: RectTransform::Rect asks ChildRect on each read, and ContentSize adds up the same
 * visible children. Both skip inactive children and those without a RectTransform, and must keep
 * doing so alike, or the scroll range would not match what is placed.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void ScrollView::Describe(Type<ScrollView>& type) {
    type.Base<Selectable>();
    type.Field("Content", &ScrollView::content_).Required();
    type.Field("Horizontal", &ScrollView::horizontal_);
    type.Field("Vertical", &ScrollView::vertical_);
    type.Field("WheelStep", &ScrollView::wheelStep_);
}

// Content 500 high in a view 300 high may have y from 0 to 200; content that fits is held at 0. An
// axis that does not scroll is reset to 0. SizeDelta is taken as the full size, which holds on an
// axis whose anchors coincide.
void ScrollView::Clamp() {
    auto* own = Owner().GetComponent<RectTransform>();
    if (!content_ || !own) return;
    UiRect view = own->Rect();
    Vector2 p = content_->AnchoredPosition();
    Vector2 size = content_->SizeDelta();
    // The content hangs from the view's top-left corner; it moves up (y > 0) to show what lies below.
    float maxY = std::max(0.0f, size.y - view.height), maxX = std::max(0.0f, size.x - view.width);
    p.y = vertical_ ? std::clamp(p.y, 0.0f, maxY) : 0;
    p.x = horizontal_ ? std::clamp(p.x, -maxX, 0.0f) : 0;
    content_->SetAnchoredPosition(p);
}

void ScrollView::ScrollBy(Vector2 delta) {
    if (!content_) return;
    if (auto* group = content_->Owner().GetComponent<LayoutGroup>()) {
        // Content laid out by a group grows with its children, along the axes that scroll only: a
        // content stretched across a vertical view keeps the view's width.
        Vector2 size = group->ContentSize();
        Vector2 current = content_->SizeDelta();
        // The height follows the group both ways, so removed children shrink the range. The width
        // only grows here, and must be set before Clamp, which reads the new size.
        content_->SetSizeDelta(
            {horizontal_ ? std::max(current.x, size.x) : current.x, vertical_ ? size.y : current.y});
    }
    // Content moves left, towards negative x, to show what lies to the right, hence the changed
    // sign.
    content_->SetAnchoredPosition(content_->AnchoredPosition() + Vector2{-delta.x, delta.y});
    Clamp();
}

float ScrollView::VerticalPosition() const {
    auto* own = Owner().GetComponent<RectTransform>();
    if (!content_ || !own) return 0;
    float range = content_->SizeDelta().y - own->Rect().height;
    // With a range of 200, y = 50 gives 0.25; content no taller than the view reads as 0, which
    // also avoids dividing by zero.
    return range > 0 ? content_->AnchoredPosition().y / range : 0;
}

void ScrollView::SetVerticalPosition(float position) {
    auto* own = Owner().GetComponent<RectTransform>();
    if (!content_ || !own) return;
    // The range comes from the content's present SizeDelta; a layout group is not measured again
    // here as it is in ScrollBy.
    float range = std::max(0.0f, content_->SizeDelta().y - own->Rect().height);
    Vector2 p = content_->AnchoredPosition();
    content_->SetAnchoredPosition({p.x, Mathf::Clamp01(position) * range});
}

void ScrollView::Wheel(float steps) {
    // One positive step at the default 48 lowers the content's y by 48, showing what lies above.
    ScrollBy({0, -steps * wheelStep_});
}

void ScrollView::Drag(const PointerEvent& e) {
    // ScrollBy flips x again, so the content moves by exactly the pointer's delta on the axes that
    // scroll.
    ScrollBy({-e.delta.x, e.delta.y});
}

void LayoutGroup::Describe(Type<LayoutGroup>& type) {
    type.Field("Kind", &LayoutGroup::kind_);
    type.Field("Spacing", &LayoutGroup::spacing_);
    type.Field("Padding", &LayoutGroup::padding_);
    type.Field("CellSize", &LayoutGroup::cellSize_);
    type.Field("Columns", &LayoutGroup::columns_);
    type.Field("ExpandChildren", &LayoutGroup::expand_);
}

void LayoutGroup::SetKind(LayoutKind kind) {
    kind_ = kind;
    ++version_;
}
void LayoutGroup::SetSpacing(float spacing) {
    spacing_ = spacing;
    ++version_;
}
void LayoutGroup::SetPadding(float padding) {
    padding_ = padding;
    ++version_;
}
void LayoutGroup::SetCellSize(Vector2 size) {
    cellSize_ = size;
    ++version_;
}
void LayoutGroup::SetColumns(int columns) {
    // ChildRect divides by the column count, so zero and negative values become 1.
    columns_ = std::max(1, columns);
    ++version_;
}
void LayoutGroup::SetExpandChildren(bool on) {
    expand_ = on;
    ++version_;
}

// Walks the siblings up to the child, adding the space of those before it. Rows and columns use
// the child's SizeDelta; its anchors, pivot and position play no part. Coordinates grow upwards,
// so placing starts at the top edge and subtracts.
UiRect LayoutGroup::ChildRect(const RectTransform& child, const UiRect& own) const {
    float top = own.y + own.height - padding_, left = own.x + padding_;
    float innerWidth = own.width - 2 * padding_, innerHeight = own.height - 2 * padding_;
    float cursor = 0;
    int index = 0;
    for (Transform* t : GetTransform().Children()) {
        SceneObject& o = t->Owner();
        auto* rt = o.GetComponent<RectTransform>();
        if (!rt || !o.ActiveSelf()) continue;  // hidden children take no place
        Vector2 size = rt->SizeDelta();
        if (kind_ == LayoutKind::Grid) {
            int columns = std::max(1, columns_);
            if (rt == &child) {
                // With 3 columns, index 4 is column 1, row 1: cells of 100 and spacing 8 put it at
                // left + 108, top - 208. The bottom edge is wanted, hence r + 1 cell heights.
                int c = index % columns, r = index / columns;
                return {left + float(c) * (cellSize_.x + spacing_),
                        top - float(r + 1) * cellSize_.y - float(r) * spacing_, cellSize_.x, cellSize_.y};
            }
        } else if (kind_ == LayoutKind::Row) {
            float height = expand_ ? innerHeight : size.y;
            // Without expansion the child is centred across the row: height 40 in an inner height
            // of 100 leaves 30 above and below.
            if (rt == &child)
                return {left + cursor, top - height - (expand_ ? 0 : (innerHeight - height) * 0.5f), size.x,
                        height};
            cursor += size.x + spacing_;
        } else {
            float width = expand_ ? innerWidth : size.x;
            if (rt == &child)
                return {left + (expand_ ? 0 : (innerWidth - width) * 0.5f), top - cursor - size.y, width,
                        size.y};
            cursor += size.y + spacing_;
        }
        ++index;
    }
    // A child the loop did not place, such as a hidden one, still gets a rectangle from its own
    // anchors.
    return child.RectIn(own);
}

Vector2 LayoutGroup::ContentSize() const {
    float along = 0, across = 0;
    int count = 0;
    for (Transform* t : GetTransform().Children()) {
        auto* rt = t->Owner().GetComponent<RectTransform>();
        if (!rt || !t->Owner().ActiveSelf()) continue;
        Vector2 s = rt->SizeDelta();
        along += kind_ == LayoutKind::Row ? s.x : s.y;
        across = std::max(across, kind_ == LayoutKind::Row ? s.y : s.x);
        ++count;
    }
    // Gaps lie only between children: three children at spacing 8 need 16, one or none need 0.
    float gaps = count > 1 ? float(count - 1) * spacing_ : 0;
    if (kind_ == LayoutKind::Grid) {
        // Rounds up, so 7 children in 3 columns make (7 + 2) / 3 = 3 rows; cells 100 high with
        // spacing 8 then take 3 * 108 - 8 = 316 before padding.
        int rows = (count + std::max(1, columns_) - 1) / std::max(1, columns_);
        return {float(columns_) * (cellSize_.x + spacing_) - spacing_ + 2 * padding_,
                float(rows) * (cellSize_.y + spacing_) - (rows ? spacing_ : 0) + 2 * padding_};
    }
    if (kind_ == LayoutKind::Row) return {along + gaps + 2 * padding_, across + 2 * padding_};
    return {across + 2 * padding_, along + gaps + 2 * padding_};
}

}  // namespace vantrel
