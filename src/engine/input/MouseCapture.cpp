/*
 * Decides in each late update whether the mouse should be captured, and passes a change on to the
 * window, or straight to Input when there is no window.
 */
#include "engine/input/MouseCapture.h"

#include "engine/input/Input.h"
#include "engine/render/Window.h"

namespace vantrel {

void MouseCapture::Describe(Type<MouseCapture>& type) {
    type.State("Locked", &MouseCapture::locked_);
}

bool MouseCapture::Wanted() const {
    const Input& input = Input::Get();
    Window* window = Window::Current();
    // Without a window there is no focus to lose, so it counts as focused.
    bool focused = !window || window->Focused();
    return IsActiveAndEnabled() && focused && !locked_ && !input.GetKey(Key::LeftAlt) && !input.TextFocus();
}

static void Capture(bool on) {
    if (Window* window = Window::Current()) {
        if (window->MouseCaptured() != on) window->SetMouseCaptured(on);
    } else if (Input::Get().MouseCaptured() != on) {
        Input::Get().SetMouseCaptured(on);
    }
}

void MouseCapture::OnLateUpdate() {
    Capture(Wanted());
}

void MouseCapture::OnDisable() {
    // Lets go at once, without asking Wanted().
    Capture(false);
}

}  // namespace vantrel
