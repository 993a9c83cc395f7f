#pragma once
// Controls that pick a value: the slider and the dropdown.
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"

namespace vantrel {

/// A value between Min and Max, dragged along its width; fill and handle follow it.
class Slider : public Selectable {
public:
    static void Describe(Type<Slider>& type);
    float Value() const { return value_; }
    /// Clamped (and rounded with whole numbers); raises OnValueChanged only when it differs.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    void SetRange(float min, float max);
    float NormalizedValue() const;
    Event<float> OnValueChanged;
    void PointerDown(const PointerEvent& e) override;
    void Drag(const PointerEvent& e) override;

private:
    void OnAwake() override { SetValueWithoutNotify(value_); }
    float Clamp(float v) const;
    void FollowPointer(Vector2 position);
    void Place();
    Ref<RectTransform> fill_, handle_;
    float min_ = 0, max_ = 1, value_ = 0;
    bool wholeNumbers_ = false;
};

/// Picks one of its options from a list that opens over everything else.
class Dropdown : public Selectable {
public:
    static void Describe(Type<Dropdown>& type);
    const std::vector<std::string>& Options() const { return options_; }
    void SetOptions(std::vector<std::string> options);
    int Value() const { return value_; }
    /// Raises OnValueChanged only when it differs; out of range is clamped.
    void SetValue(int value);
    void SetValueWithoutNotify(int value);
    bool IsOpen() const { return open_; }
    void Open();
    void Close();
    Event<int> OnValueChanged;
    void PointerUp(const PointerEvent& e, bool inside) override;
    void Click() override { open_ ? Close() : Open(); }
    /// The open list's rows in interface units, for drawing and hit tests.
    std::vector<UiRect> OptionRects() const;
    uint32_t Version() const { return version_; }

private:
    void OnAwake() override;
    void ShowCaption();
    Ref<Label> caption_;
    std::vector<std::string> options_;
    int value_ = 0;
    bool open_ = false;
    uint32_t version_ = 1;
};

}  // namespace vantrel
