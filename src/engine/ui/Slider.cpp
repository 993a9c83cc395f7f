/*
 * Turns pointer positions into a slider's value and drives a dropdown's choice and its open list.
 * On the slider, a press or drag goes through FollowPointer to SetValue, which clamps, stores,
 * moves the fill and handle and then raises the event. The dropdown keeps its index within its
 * options, and a click opens or closes the list whose rows OptionRects computes. Changes to the
 * dropdown's options, value or open state raise version_, so a reader can compare numbers to see
 * that something changed.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Canvas.h"
#include "engine/ui/Theme.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void Slider::Describe(Type<Slider>& type) {
    type.Base<Selectable>();
    type.Field("Min", &Slider::min_);
    type.Field("Max", &Slider::max_);
    type.Field("Value", &Slider::value_);
    type.Field("WholeNumbers", &Slider::wholeNumbers_);
    type.Field("Fill", &Slider::fill_);
    type.Field("Handle", &Slider::handle_);
}

// The bounds may be given in either order, so they are sorted first: std::clamp needs the low one
// first. Rounding comes last; with whole numbers on 0 to 10, 7.6 becomes 8 and 12 becomes 10.
float Slider::Clamp(float v) const {
    float lo = std::min(min_, max_), hi = std::max(min_, max_);
    // NaN fails both comparisons inside std::clamp and would come out unchanged. Infinities take
    // this path too, so even a positive one lands on the low end.
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers_ ? Mathf::Round(v) : v;
}

// Equal ends would divide by zero, so they give 0. A reversed range works as well: from 10 to 0,
// the value 7.5 gives -2.5 / -10 = 0.25.
float Slider::NormalizedValue() const {
    return max_ == min_ ? 0 : (value_ - min_) / (max_ - min_);
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    max_ = max;
    SetValue(value_);
    // SetValue returns early when the value still fits, yet its fraction has changed: 5 moves from
    // 0.5 on 0 to 10 to 0.25 on 0 to 20.
    Place();
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Clamp(value);
    Place();
}

void Slider::SetValue(float value) {
    float v = Clamp(value);
    if (v == value_) return;
    value_ = v;
    // Value and visuals are settled before the event, so a handler reads the new state.
    Place();
    OnValueChanged.Raise(v);
}

void Slider::Place() {
    float t = Mathf::Clamp01(NormalizedValue());
    if (fill_) fill_->SetAnchors({0, 0}, {t, 1});
    if (handle_) handle_->SetAnchors({t, 0.5f}, {t, 0.5f});
}

void Slider::FollowPointer(Vector2 position) {
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->Rect();
    float t = r.width > 0 ? Mathf::Clamp01((position.x - r.x) / r.width) : 0;
    SetValue(min_ + (max_ - min_) * t);
}

void Slider::PointerDown(const PointerEvent& e) {
    Selectable::PointerDown(e);
    FollowPointer(e.position);
}

void Slider::Drag(const PointerEvent& e) {
    FollowPointer(e.position);
}

void Dropdown::Describe(Type<Dropdown>& type) {
    type.Base<Selectable>();
    type.Field("Options", &Dropdown::options_);
    type.Field("Value", &Dropdown::value_);
    type.Field("Caption", &Dropdown::caption_);
    type.State("Open", &Dropdown::open_);
}

void Dropdown::OnAwake() {
    SetValueWithoutNotify(value_);
}

void Dropdown::SetOptions(std::vector<std::string> options) {
    options_ = std::move(options);
    // A shorter list may leave the old index past its end, so it is clamped again, without an
    // event: index 4 becomes 1 when two options remain.
    SetValueWithoutNotify(value_);
    ++version_;
}

void Dropdown::SetValueWithoutNotify(int value) {
    // With no options the upper bound would be -1, below the lower one, which std::clamp does not
    // allow.
    value_ = options_.empty() ? 0 : std::clamp(value, 0, int(options_.size()) - 1);
    ShowCaption();
    ++version_;
}

void Dropdown::SetValue(int value) {
    int before = value_;
    SetValueWithoutNotify(value);
    // Compared after clamping, so asking for index 9 while the last of three options is chosen
    // raises nothing.
    if (value_ != before) OnValueChanged.Raise(value_);
}

void Dropdown::ShowCaption() {
    if (caption_ && value_ < int(options_.size())) caption_->SetText(options_[size_t(value_)]);
}

void Dropdown::Open() {
    if (options_.empty() || !Usable()) return;
    open_ = true;
    ++version_;
}

void Dropdown::Close() {
    open_ = false;
    ++version_;
}

void Dropdown::PointerUp(const PointerEvent& e, bool inside) {
    // Read before the base class handles the release, so the test below sees the state from during
    // the press.
    bool wasPressed = pressed_;
    Selectable::PointerUp(e, inside);
    if (wasPressed && inside && Usable()) Click();
}

std::vector<UiRect> Dropdown::OptionRects() const {
    std::vector<UiRect> rows;
    auto* rt = Owner().GetComponent<RectTransform>();
    if (!rt || !open_) return rows;
    UiRect own = rt->Rect();
    float rowHeight = std::max(own.height, Theme::Get().grid * 6);
    const float count = float(options_.size());
    const Canvas* canvas = Owner().GetComponentInParent<Canvas>();
    const float screenTop = canvas ? canvas->Rect().height : Canvas::Screen().y;
    // Below the control, or above it when the screen ends first; a list that fits on neither side
    // covers the control and ends at the screen's foot, so that every option can still be reached.
    float top = own.y;
    // Here y grows upward and own.y is the bottom edge. With five rows of 48 and a control at y
    // 100, 48 high, the list needs 240 and does not fit below, so top becomes 388; on a screen 360
    // high that is too much as well, and top becomes 240, with the last row ending at 0.
    if (own.y - rowHeight * count < 0) {
        top = own.y + own.height + rowHeight * count;
        if (top > screenTop) top = std::min(screenTop, rowHeight * count);
    }
    for (size_t i = 0; i < options_.size(); ++i)
        rows.push_back({own.x, top - rowHeight * float(i + 1), own.width, rowHeight});
    return rows;
}

}  // namespace vantrel
