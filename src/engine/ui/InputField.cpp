/*
 * A single-line text field that edits UTF-8 text and shows it through a separate Label. A press or
 * code gives it focus; while focused, it applies each frame's keys and typed text to a working
 * copy, and SetText cleans the result, stores it and reports the change. The caret is a byte
 * offset, so moves and deletions go by whole characters. The visible caret and the mask exist only
 * in the string built for the label, never in the stored text. Losing focus reports the end of
 * editing.
 */
#include "engine/ui/InputField.h"

#include "base/Text.h"
#include "engine/input/Clipboard.h"
#include "engine/input/Input.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/UiModule.h"

namespace vantrel {
namespace {

// Steps back over continuation bytes (10xxxxxx) to the start of a character: in a two-byte "é",
// offset 2 goes to 0, not 1.
size_t PreviousBoundary(const std::string& s, size_t at) {
    if (at == 0) return 0;
    --at;
    while (at > 0 && (static_cast<unsigned char>(s[at]) & 0xC0) == 0x80) --at;
    return at;
}

size_t NextBoundary(const std::string& s, size_t at) {
    if (at >= s.size()) return s.size();
    NextCodePoint(s, at);
    return at;
}

// Keeps what fits the limit without cutting a character; the limit counts UTF-16 units.
std::string Limit(const std::string& s, int limit) {
    // Zero or less means no limit.
    if (limit <= 0 || Utf16Length(s) <= size_t(limit)) return s;
    return Substring(s, 0, size_t(limit));
}

}  // namespace

void InputField::Describe(Type<InputField>& type) {
    type.Base<Selectable>();
    type.Field("Text", &InputField::text_);
    type.Field("Placeholder", &InputField::placeholder_);
    type.Field("CharacterLimit", &InputField::characterLimit_);
    type.Field("Masked", &InputField::masked_);
    type.Field("Label", &InputField::label_);
    type.State("Focused", &InputField::focused_);
}

void InputField::SetText(std::string text) {
    // Typed or pasted text is made valid UTF-8 and single-line.
    std::string clean;
    for (size_t i = 0; i < text.size();) {
        char32_t c = NextCodePoint(text, i);
        // A line break becomes a space, so "a\nb" turns into "a b"; other control characters
        // except tab are dropped.
        if (c == '\n' || c == '\r') c = ' ';
        if (c < 0x20 && c != '\t') continue;
        AppendUtf8(clean, c);
    }
    clean = Limit(clean, characterLimit_);
    if (caret_ > clean.size()) caret_ = clean.size();
    // Equal text still refreshes the label but raises no event, so a listener that sets the same
    // text again does not loop.
    if (clean == text_) return Show();
    text_ = std::move(clean);
    Show();
    OnValueChanged.Raise(text_);
}

std::string InputField::Shown() const {
    if (text_.empty() && !focused_) return placeholder_;
    std::string shown;
    if (masked_) {
        for (size_t i = 0; i < text_.size();) {
            NextCodePoint(text_, i);
            shown += "\xE2\x80\xA2";  // a bullet per character
        }
    } else {
        shown = text_;
    }
    // The caret shows for the first half of each blink cycle.
    if (focused_ && blink_ < 0.5f) {
        size_t at = masked_ ? 3 * Utf16Length(text_.substr(0, caret_)) : caret_;
        shown.insert(std::min(at, shown.size()), "|");
    }
    return shown;
}

void InputField::Show() {
    if (!label_) return;
    label_->SetLiteral(true);  // what a player types is never read as tags
    label_->SetText(Shown());
    const bool hint = text_.empty() && !focused_;
    // The hint is dimmed by the state tint, which leaves the label's own colour untouched.
    label_->SetStateTint(hint ? Color{1, 1, 1, 0.45f} : Color::White());
}

void InputField::SetPlaceholder(std::string text) {
    placeholder_ = std::move(text);
    Show();
}

void InputField::Focus() {
    if (focused_ || !Usable()) return;
    focused_ = true;
    // Existing text starts selected, so the first typed character replaces it all.
    allSelected_ = !text_.empty();
    caret_ = text_.size();
    blink_ = 0;
    // Focused from code as well as by a press: the widgets hand this line the keys either way. The line
    // before lets the keys go first, so that its letting go cannot leave this one without them.
    if (auto* ui = Runtime::Get().FindModule<UiModule>()) ui->TakeFocus(*this);
    Input::Get().SetTextFocus(true);
    Show();
}

void InputField::Blur() {
    if (!focused_) return;
    // Cleared before the event, so a listener that calls Blur again returns at once and the end of
    // editing is reported once.
    focused_ = false;
    allSelected_ = false;
    Input::Get().SetTextFocus(false);
    Show();
    OnEndEdit.Raise(text_);
}

void InputField::PointerUp(const PointerEvent& e, bool inside) {
    // Read before the base class handles the release, so that its handling cannot change the
    // answer.
    bool wasPressed = pressed_;
    Selectable::PointerUp(e, inside);
    if (wasPressed && inside) Focus();
}

void InputField::OnUpdate() {
    if (!focused_) return;
    // A fixed step per update: a full blink takes about 60 updates, whatever time they take.
    blink_ += 1.0f / 60.0f;
    if (blink_ >= 1) blink_ = 0;
    Show();
}

// Until SetText runs, caret_ refers to the working copy and not to text_. Keys are applied in
// order, then the typed text.
void InputField::TakeKeys() {
    if (!focused_) return;
    Input& input = Input::Get();
    std::string text = text_;
    bool control = input.GetKey(Key::LeftControl) || input.GetKey(Key::RightControl) ||
                   input.GetKey(Key::LeftCommand) || input.GetKey(Key::RightCommand);
    // The selection is all or nothing, so replacing it empties the copy.
    auto replaceSelection = [&] {
        if (allSelected_) {
            text.clear();
            caret_ = 0;
            allSelected_ = false;
        }
    };
    bool submit = false;
    for (Key key : input.KeysDownThisFrame()) {
        if (control && key == Key::A) {
            allSelected_ = !text.empty();
        } else if (control && key == Key::C) {
            // Copies the whole line, selected or not; a masked field gives nothing to the
            // clipboard.
            if (!masked_) Clipboard::SetText(text);
        } else if (control && key == Key::X) {
            if (!masked_) Clipboard::SetText(text);
            if (!masked_ && allSelected_) replaceSelection();
        } else if (control && key == Key::V) {
            replaceSelection();
            std::string paste = Clipboard::GetText();
            // Inserted raw; line breaks and excess length are dealt with by SetText below.
            text.insert(caret_, paste);
            caret_ += paste.size();
        } else if (key == Key::Backspace) {
            if (allSelected_)
                replaceSelection();
            else if (caret_ > 0) {
                size_t from = PreviousBoundary(text, caret_);
                text.erase(from, caret_ - from);
                caret_ = from;
            }
        } else if (key == Key::Delete) {
            if (allSelected_)
                replaceSelection();
            else if (caret_ < text.size())
                text.erase(caret_, NextBoundary(text, caret_) - caret_);
        } else if (key == Key::LeftArrow) {
            allSelected_ = false;
            caret_ = PreviousBoundary(text, caret_);
        } else if (key == Key::RightArrow) {
            allSelected_ = false;
            caret_ = NextBoundary(text, caret_);
        } else if (key == Key::Home) {
            allSelected_ = false;
            caret_ = 0;
        } else if (key == Key::End) {
            allSelected_ = false;
            caret_ = text.size();
        } else if (key == Key::Return || key == Key::KeypadEnter) {
            submit = true;
        } else if (key == Key::Escape) {
            // Leaves before the copy is stored: this frame's edits are dropped, while those of
            // earlier frames stay.
            Blur();
            return;
        }
    }
    const std::string& typed = input.TypedText();
    // With a command key held, typed text is ignored, so a paste shortcut cannot also insert its
    // letter.
    if (!typed.empty() && !control) {
        replaceSelection();
        text.insert(caret_, typed);
        caret_ += typed.size();
    }
    if (text != text_) {
        blink_ = 0;
        size_t keep = caret_;
        SetText(text);
        // The stored text may be shorter than the copy. With limit 4, pasting "cdef" after "ab"
        // puts the caret at 6, but "abcd" is kept, so it returns to 4. The loop then moves it off
        // the middle of a character.
        caret_ = std::min(keep, text_.size());
        while (caret_ > 0 && caret_ < text_.size() &&
               (static_cast<unsigned char>(text_[caret_]) & 0xC0) == 0x80)
            --caret_;
    }
    // Runs after the text is stored, so listeners get this frame's typing too. Submit is reported
    // first, then the end of editing through Blur.
    if (submit) {
        OnSubmit.Raise(text_);
        Blur();
    }
}

}  // namespace vantrel
