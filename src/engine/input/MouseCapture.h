#pragma once
// Captures the mouse for looking around while the game view shows; content places it on that view.
#include "engine/scene/Component.h"

namespace vantrel {

/// While enabled and active, the focused window captures the mouse, unless LeftAlt is held or a text
/// line has focus; otherwise the pointer is free for the widgets. It decides after every update of the
/// frame, so that a page opened in a frame frees the pointer for that frame's press.
class MouseCapture : public Component {
public:
    static void Describe(Type<MouseCapture>& type);
    /// Set by the game: the view is locked (a menu over it) and must not capture.
    void SetLocked(bool locked) { locked_ = locked; }
    bool Locked() const { return locked_; }
    /// Whether the rules say the mouse should be captured this frame.
    bool Wanted() const;

private:
    void OnLateUpdate() override;
    void OnDisable() override;
    bool locked_ = false;
};

}  // namespace vantrel
