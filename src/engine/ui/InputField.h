#pragma once
// A line of typed text: focus, caret, selection, clipboard, masked form.
#include <string>

#include "engine/ui/Selectable.h"

namespace vantrel {

/// Takes typed text while focused; a focused line keeps character keys from the game.
class InputField : public Selectable {
public:
    static void Describe(Type<InputField>& type);
    const std::string& Text() const { return text_; }
    /// Raises OnValueChanged only when it differs.
    void SetText(std::string text);
    bool Focused() const { return focused_; }
    void Focus();
    void Blur();
    bool Masked() const { return masked_; }
    /// The whole text is selected (after focusing by pointer or Ctrl+A): typing replaces it.
    bool AllSelected() const { return allSelected_; }
    /// Feeds this frame's typed text and editing keys; called by the widgets' module.
    void TakeKeys();
    Event<const std::string&> OnValueChanged, OnEndEdit, OnSubmit;
    void PointerUp(const PointerEvent& e, bool inside) override;
    /// The text as shown: dots when masked, the placeholder when empty and not focused.
    std::string Shown() const;
    /// The hint an empty line shows, drawn fainter than typed text.
    void SetPlaceholder(std::string text);
    const std::string& Placeholder() const { return placeholder_; }

private:
    void OnUpdate() override;
    void OnDisable() override { Blur(); }
    void Show();
    Ref<Label> label_;
    std::string text_, placeholder_;
    int characterLimit_ = 0;
    bool masked_ = false, focused_ = false, allSelected_ = false;
    size_t caret_ = 0;  ///< byte offset, always at a character boundary
    float blink_ = 0;
};

}  // namespace vantrel
