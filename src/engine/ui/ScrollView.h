#pragma once
// A masked view that scrolls its content, and the row, column and grid layouts.
#include "engine/ui/Selectable.h"

namespace vantrel {

/// Shows the part of its Content that lies inside its own rectangle; wheel and drag move it.
class ScrollView : public Selectable {
public:
    static void Describe(Type<ScrollView>& type);
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    /// Moves the content by interface units (positive y shows what lies further down).
    void ScrollBy(Vector2 delta);
    /// 0 at the top, 1 at the bottom.
    float VerticalPosition() const;
    void SetVerticalPosition(float position);
    void Wheel(float steps);
    void Drag(const PointerEvent& e) override;

private:
    void Clamp();
    Ref<RectTransform> content_;
    bool horizontal_ = false, vertical_ = true;
    float wheelStep_ = 48;
};

enum class LayoutKind : uint8_t { Row, Column, Grid };

/// Places the active children one after another in sibling order; hidden children take no place.
class LayoutGroup : public Component {
public:
    static void Describe(Type<LayoutGroup>& type);
    LayoutKind Kind() const { return kind_; }
    void SetKind(LayoutKind kind);
    void SetSpacing(float spacing);
    void SetPadding(float padding);
    void SetCellSize(Vector2 size);
    void SetColumns(int columns);
    /// Makes children fill the cross direction (rows: height, columns: width).
    void SetExpandChildren(bool on);
    /// The rectangle the group gives that child inside `own` (its own rectangle).
    UiRect ChildRect(const RectTransform& child, const UiRect& own) const;
    /// Space the children take: for content that grows with them.
    Vector2 ContentSize() const;
    uint32_t Version() const { return version_; }

private:
    LayoutKind kind_ = LayoutKind::Column;
    float spacing_ = 8, padding_ = 0;
    Vector2 cellSize_{100, 100};
    int columns_ = 3;
    bool expand_ = true, fitContent_ = false;
    uint32_t version_ = 1;
};

}  // namespace vantrel
