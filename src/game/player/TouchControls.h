#pragma once
// The on-screen controls' bindings to the input facade: a button that holds a virtual key, the move
// stick, and the mouse capture of the game view.
#include <string>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Mobile;
class SpectratorInput;
class Button;
class Stick;
class MouseCapture;
class CanvasGroup;

/// A press taps and holds a key of the facade (or the spectator's input); the release lets it go.
class KeyButton : public Component {
public:
    static void Describe(Type<KeyButton>& type);
    std::string Key;
    Ref<vantrel::Mobile> Mobile;
    Ref<SpectratorInput> Spectator;
    Ref<vantrel::Button> Button;
    bool Held = false;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDisable() override;
    void Press();
    void Release();
};

/// Hands the stick's value to the facade (or the spectator's input) in the late hook of every frame while
/// held, and one stop on release.
class MoveStick : public Component {
public:
    static void Describe(Type<MoveStick>& type);
    Ref<vantrel::Mobile> Mobile;
    Ref<SpectratorInput> Spectator;
    Ref<vantrel::Stick> Stick;

private:
    void OnAwake() override;
    void Move(Vector2 value);
    void Stop();
};

/// Locks the game view's mouse capture while a menu, a lock or the chat is up.
class ViewCapture : public Component {
public:
    static void Describe(Type<ViewCapture>& type);
    Ref<MouseCapture> Capture;

private:
    // After every update of the frame, as the capture decides: a menu opened in this frame counts.
    void OnLateUpdate() override;
};

/// Shows the on-screen controls only on a device with a touch screen. Elsewhere they stay in place but
/// unseen and out of the pointer's way, so that the keys and mouse buttons they follow still press them.
class TouchScreenOnly : public Component {
public:
    static void Describe(Type<TouchScreenOnly>& type);
    Ref<CanvasGroup> Group;
    bool Shown = true;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void Apply();
};

}  // namespace vantrel
