#pragma once
// Keyboard, mouse, wheel, gamepad and touches, read once a frame from events that enter through Inject.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "engine/input/Key.h"

namespace vantrel {

/// One event from the platform or from the test driver; positions in window pixels, origin top left.
struct InputEvent {
    enum class Kind : uint8_t {
        KeyDown,
        KeyUp,
        Text,
        MouseMove,
        MouseDown,
        MouseUp,
        Wheel,
        TouchDown,
        TouchMove,
        TouchUp,
        GamepadAxis,
        GamepadDown,
        GamepadUp,
        FocusLost
    };
    Kind kind = Kind::MouseMove;
    Key key = Key::None;
    int button = 0;      ///< mouse button 0..6 or gamepad button 0..9
    Vector2 position;    ///< mouse or touch position
    Vector2 motion;      ///< relative mouse motion (also while captured)
    float wheel = 0;     ///< wheel steps, positive away from the player
    int64_t finger = 0;  ///< touch id
    std::string text;    ///< typed text (UTF-8) or the gamepad axis name
    float value = 0;     ///< gamepad axis value -1..1
};

enum class TouchPhase : uint8_t { Began, Moved, Stationary, Ended, Canceled };

/// A finger on the screen; position in pixels with the origin bottom left.
struct Touch {
    int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    Vector2 deltaPosition;
};

/// The frame's input state. Events queue up as they arrive and take effect in Update(), once a frame.
class Input {
public:
    static Input& Get();

    /// Where the platform's events and the test driver's synthetic ones enter.
    void Inject(const InputEvent& event);
    /// Enters after that many more frames have read their input (a release after a press).
    void InjectAfter(int frames, const InputEvent& event);
    /// Applies the queued events; the frame's down/up flags and axes come from them.
    void Update();
    /// Forgets every key, button and touch (a scene change, focus loss, tests).
    void Reset();

    /// Screen size in pixels, for the touch rules and the bottom-left origin.
    void SetScreenSize(int width, int height);
    Vector2 ScreenSize() const { return {float(width_), float(height_)}; }

    bool GetKey(Key key) const;
    bool GetKeyDown(Key key) const;
    bool GetKeyUp(Key key) const;
    bool GetMouseButton(int button) const { return GetKey(MouseKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseKey(button)); }
    bool AnyKeyDown() const;
    /// "Mouse X", "Mouse Y", "Mouse ScrollWheel", "Horizontal", "Vertical", and gamepad axes
    /// ("LeftStickX", "LeftStickY", "RightStickX", "RightStickY", "LeftTrigger", "RightTrigger";
    /// "Mouse XJoy" and "Mouse YJoy" are the right stick). An unknown name gives 0.
    float GetAxis(std::string_view name) const;
    /// Pointer position in pixels, origin bottom left; the screen's centre while the mouse is captured.
    Vector2 MousePosition() const;
    /// Text typed this frame, for the focused input line.
    const std::string& TypedText() const { return typed_; }
    /// Keys that went down this frame, in order, for input lines (Backspace, arrows, Return).
    const std::vector<Key>& KeysDownThisFrame() const { return downOrder_; }

    /// Touches the game reads: real ones, the free pointer's left button and the captured look touch.
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return int(touches_.size()); }
    const Touch& GetTouch(int index) const { return touches_.at(size_t(index)); }
    /// Pointers that widgets may take: real touches and the free pointer (never the look touch).
    const std::vector<Touch>& PointerTouches() const { return pointers_; }

    /// Whether the device has a touch screen that the player can use: the platform reports one, or a
    /// finger has touched it. Kept across resets, as the device does not change.
    bool TouchScreen() const { return touchScreen_; }
    void SetTouchScreen(bool present) { touchScreen_ = present; }

    /// While captured, motion becomes the look touch and the pointer stays at the centre.
    void SetMouseCaptured(bool captured);
    bool MouseCaptured() const { return captured_; }
    /// Set by the widgets each frame.
    void SetPointerOverInterface(bool over) { pointerOverUi_ = over; }
    bool PointerOverInterface() const { return pointerOverUi_; }
    /// A focused input line keeps character keys from the game.
    void SetTextFocus(bool focused);
    bool TextFocus() const { return textFocus_; }
    /// A scroll view under the pointer keeps the wheel from the game for this frame.
    void WithholdWheel() { wheelWithheld_ = true; }

private:
    struct KeyState {
        bool held = false, down = false, up = false;
    };
    void Apply(const InputEvent& event);
    bool Withheld(Key key) const { return textFocus_ && IsCharacterKey(key); }
    Vector2 FromTop(Vector2 p) const { return {p.x, float(height_) - p.y}; }

    std::vector<InputEvent> queue_;
    std::vector<std::pair<int, InputEvent>> later_;
    KeyState keys_[static_cast<size_t>(Key::Count)];
    std::vector<Key> downOrder_;
    std::string typed_;
    Vector2 mouse_, mouseMotion_;
    float wheel_ = 0;
    bool wheelWithheld_ = false;
    float axes_[6] = {};
    int width_ = 1280, height_ = 720;
    bool touchScreen_ = false;
    bool captured_ = false, pointerOverUi_ = false, textFocus_ = false;
    bool pointerDown_ = false, pointerBegan_ = false, pointerEnded_ = false, pointerCanceled_ = false;
    Vector2 pointerLast_;
    struct Finger {
        int64_t id;
        Vector2 position, last;
        TouchPhase phase;
    };
    std::vector<Finger> fingers_;
    std::vector<Touch> touches_, pointers_;
};

}  // namespace vantrel
