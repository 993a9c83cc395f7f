#pragma once
// How the tool settings pages fill their widgets from the values they keep: a page opened again shows
// what was chosen before, listens once, and raises no change event while it fills. Included only by
// the pages' own sources.
#include <cstdio>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"

namespace vantrel {

/// The widget bindings shared by every tool settings page.
struct QMenu_PageBindings {
    /// A number as the pages show it: one decimal.
    static std::string OneDecimal(float v) {
        char text[48];
        std::snprintf(text, sizeof text, "%.1f", static_cast<double>(v));
        return text;
    }
    template <class Page>
    static void Slider(Page* self, Ref<vantrel::Slider>& slider, Ref<Label>& text, float value,
                       void (Page::*handler)(float)) {
        if (slider) {
            slider->SetValueWithoutNotify(value);
            slider->OnValueChanged.Remove(self, handler);
            slider->OnValueChanged.Add(self, handler);
        }
        if (text) text->SetText(OneDecimal(value));
    }
    template <class Page>
    static void Field(Page* self, Ref<InputField>& field, const std::string& value,
                      void (Page::*handler)(std::string)) {
        if (!field) return;
        field->OnValueChanged.Remove(self, handler);
        field->SetText(value);
        field->OnValueChanged.Add(self, handler);
    }
    template <class Page>
    static void Toggle(Page* self, Ref<vantrel::Toggle>& toggle, bool value, void (Page::*handler)(bool)) {
        if (!toggle) return;
        toggle->SetIsOnWithoutNotify(value);
        toggle->OnValueChanged.Remove(self, handler);
        toggle->OnValueChanged.Add(self, handler);
    }
};

}  // namespace vantrel
