#pragma once
// The chat's input line. The chat focuses it from code when Return opens it; a line focused that way
// is not the widgets' focused line, so the chat hands it the typed keys itself until a press on the
// line makes it the widgets' own.
#include "engine/ui/InputField.h"

namespace vantrel {

/// An input line that knows whether the pointer focused it.
class ChatLine : public InputField {
public:
    static void Describe(Type<ChatLine>& type) { type.Base<InputField>(); }
    void PointerUp(const PointerEvent& e, bool inside) override {
        InputField::PointerUp(e, inside);
        if (Focused()) pointerFocused = true;
    }
    /// The widgets feed it; the chat must not feed it a second time.
    bool pointerFocused = false;
};

}  // namespace vantrel
