#include "engine/input/Input.h"

#include <algorithm>
#include <array>

namespace vantrel {
namespace {

constexpr std::array<std::string_view, 6> kPadAxes = {"LeftStickX",  "LeftStickY",  "RightStickX",
                                                      "RightStickY", "LeftTrigger", "RightTrigger"};
// The units the game's look sensitivities are tuned for: a tenth per pixel and per wheel notch.
constexpr float kMouseAxisScale = 0.1f;
constexpr float kWheelAxisScale = 0.1f;

int PadAxisIndex(std::string_view name) {
    for (size_t i = 0; i < kPadAxes.size(); ++i)
        if (kPadAxes[i] == name) return int(i);
    return -1;
}

}  // namespace

Input& Input::Get() {
    static Input input;
    return input;
}

void Input::Inject(const InputEvent& event) {
    queue_.push_back(event);
}

void Input::InjectAfter(int frames, const InputEvent& event) {
    if (frames <= 0) return Inject(event);
    later_.push_back({frames, event});
}

void Input::SetScreenSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

void Input::SetMouseCaptured(bool captured) {
    // A capture that takes the mouse while its button holds a widget cancels that press, or the widget
    // would wait for a release it can never see.
    if (captured && !captured_ && pointerDown_) pointerCanceled_ = true;
    if (captured) pointerDown_ = false;
    captured_ = captured;
}

void Input::SetTextFocus(bool focused) {
    if (focused && !textFocus_) typed_.clear();  // the key that opened the line is not typed into it
    textFocus_ = focused;
}

void Input::Reset() {
    queue_.clear();
    later_.clear();
    for (auto& key : keys_) key = {};
    downOrder_.clear();
    typed_.clear();
    mouseMotion_ = {};
    wheel_ = 0;
    std::fill(std::begin(axes_), std::end(axes_), 0.0f);
    fingers_.clear();
    touches_.clear();
    pointers_.clear();
    pointerDown_ = pointerBegan_ = pointerEnded_ = pointerCanceled_ = false;
}

void Input::Update() {
    for (auto& key : keys_) key.down = key.up = false;
    downOrder_.clear();
    typed_.clear();
    mouseMotion_ = {};
    wheel_ = 0;
    wheelWithheld_ = false;
    pointerBegan_ = pointerEnded_ = false;
    fingers_.erase(std::remove_if(fingers_.begin(), fingers_.end(),
                                  [](const Finger& f) {
                                      return f.phase == TouchPhase::Ended || f.phase == TouchPhase::Canceled;
                                  }),
                   fingers_.end());
    for (auto& finger : fingers_) {
        finger.last = finger.position;
        finger.phase = TouchPhase::Stationary;
    }
    Vector2 pointerBefore = mouse_;
    std::vector<InputEvent> events, due;
    events.swap(queue_);
    for (auto& [frames, event] : later_)
        if (--frames == 0) due.push_back(event);  // due next frame
    std::erase_if(later_, [](const auto& entry) { return entry.first <= 0; });
    for (const auto& event : events) Apply(event);
    // What Apply put off comes before what falls due, so the events keep the order they came in.
    queue_.insert(queue_.end(), due.begin(), due.end());

    touches_.clear();
    pointers_.clear();
    for (const auto& finger : fingers_) {
        Touch touch{finger.id, finger.phase, FromTop(finger.position), {0, 0}};
        Vector2 delta = finger.position - finger.last;
        touch.deltaPosition = {delta.x, -delta.y};
        if (touch.phase == TouchPhase::Stationary && delta.SqrLength() > 0) touch.phase = TouchPhase::Moved;
        touches_.push_back(touch);
        pointers_.push_back(touch);
    }
    // A free pointer's held left button is one touch; a captured mouse's motion is the look touch.
    if (!captured_ && (pointerDown_ || pointerBegan_ || pointerEnded_)) {
        Touch touch{0, TouchPhase::Stationary, FromTop(mouse_), {0, 0}};
        Vector2 delta = mouse_ - (pointerBegan_ ? mouse_ : pointerBefore);
        touch.deltaPosition = {delta.x, -delta.y};
        if (pointerBegan_)
            touch.phase = TouchPhase::Began;
        else if (pointerEnded_)
            touch.phase = TouchPhase::Ended;
        else if (delta.SqrLength() > 0)
            touch.phase = TouchPhase::Moved;
        touches_.push_back(touch);
        pointers_.push_back(touch);
    }
    if (pointerCanceled_) {
        pointerCanceled_ = false;
        Touch touch{0, TouchPhase::Canceled, FromTop(mouse_), {0, 0}};
        touches_.push_back(touch);
        pointers_.push_back(touch);
    }
    if (captured_ && mouseMotion_.SqrLength() > 0) {
        Vector2 delta{mouseMotion_.x * float(width_) / 1920.0f, -mouseMotion_.y * float(height_) / 1080.0f};
        // The touch stays where it began, in the middle of the look half: a fast flick moved it off
        // that half, or off the screen, and the game dropped the whole motion.
        const Vector2 at{0.75f * float(width_), 0.5f * float(height_)};
        touches_.push_back(Touch{0, TouchPhase::Began, at, delta});
    }
}

void Input::Apply(const InputEvent& event) {
    using K = InputEvent::Kind;
    auto press = [this](Key key) {
        auto& state = keys_[static_cast<size_t>(key)];
        if (!state.held) {
            state.down = true;
            downOrder_.push_back(key);
        }
        state.held = true;
    };
    auto release = [this](Key key) {
        auto& state = keys_[static_cast<size_t>(key)];
        if (state.held) state.up = true;
        state.held = false;
    };
    switch (event.kind) {
        case K::KeyDown:
            if (event.key != Key::None) press(event.key);
            break;
        case K::KeyUp:
            if (event.key != Key::None) release(event.key);
            break;
        case K::Text:
            typed_ += event.text;
            break;
        case K::MouseMove:
            if (!captured_ && pointerEnded_) {
                // The free pointer was released this frame: moving it now would move that release away
                // from the control it belongs to, so the move waits for the next frame.
                queue_.push_back(event);
                break;
            }
            if (captured_) {
                mouseMotion_ += event.motion;
            } else {
                mouseMotion_ += event.motion;
                mouse_ = event.position;
            }
            break;
        case K::MouseDown:
            if (!captured_ && pointerEnded_) {
                // A new press right after a release in the same frame would hide that release from the
                // widgets, which then never finish the earlier press.
                queue_.push_back(event);
                break;
            }
            if (!captured_) mouse_ = event.position;
            press(MouseKey(event.button));
            if (event.button == 0 && !captured_ && !pointerDown_) {
                pointerDown_ = pointerBegan_ = true;
            }
            break;
        case K::MouseUp:
            if (event.button == 0 && !captured_ && pointerBegan_) {
                // Pressed and released within one frame (a quick click or tap): the press is seen this
                // frame and the release the next, or the widgets would never see the pointer down.
                queue_.push_back(event);
                break;
            }
            if (!captured_) mouse_ = event.position;
            release(MouseKey(event.button));
            if (event.button == 0 && pointerDown_) {
                pointerDown_ = false;
                pointerEnded_ = true;
            }
            break;
        case K::Wheel:
            wheel_ += event.wheel;
            break;
        case K::TouchDown:
            fingers_.push_back({event.finger, event.position, event.position, TouchPhase::Began});
            break;
        case K::TouchMove:
            for (auto& f : fingers_)
                if (f.id == event.finger && f.phase != TouchPhase::Ended) f.position = event.position;
            break;
        case K::TouchUp:
            for (auto& f : fingers_)
                if (f.id == event.finger) {
                    f.position = event.position;
                    f.phase = TouchPhase::Ended;
                }
            break;
        case K::GamepadAxis: {
            int index = PadAxisIndex(event.text);
            if (index >= 0) axes_[index] = Mathf::Clamp(event.value, -1.0f, 1.0f);
            break;
        }
        case K::GamepadDown:
            press(static_cast<Key>(static_cast<int>(Key::JoystickButton0) + std::clamp(event.button, 0, 9)));
            break;
        case K::GamepadUp:
            release(
                static_cast<Key>(static_cast<int>(Key::JoystickButton0) + std::clamp(event.button, 0, 9)));
            break;
        case K::FocusLost:
            for (size_t i = 1; i < static_cast<size_t>(Key::Count); ++i) release(static_cast<Key>(i));
            if (pointerDown_) {
                pointerDown_ = false;
                pointerEnded_ = true;
            }
            for (auto& f : fingers_) f.phase = TouchPhase::Canceled;
            break;
    }
}

bool Input::GetKey(Key key) const {
    return key != Key::None && key < Key::Count && !Withheld(key) && keys_[static_cast<size_t>(key)].held;
}
bool Input::GetKeyDown(Key key) const {
    return key != Key::None && key < Key::Count && !Withheld(key) && keys_[static_cast<size_t>(key)].down;
}
bool Input::GetKeyUp(Key key) const {
    return key != Key::None && key < Key::Count && !Withheld(key) && keys_[static_cast<size_t>(key)].up;
}

bool Input::AnyKeyDown() const {
    return std::any_of(downOrder_.begin(), downOrder_.end(), [this](Key k) { return !Withheld(k); });
}

float Input::GetAxis(std::string_view name) const {
    auto keys = [this](Key plus, Key minus, Key plus2, Key minus2) {
        return (GetKey(plus) || GetKey(plus2) ? 1.0f : 0.0f) -
               (GetKey(minus) || GetKey(minus2) ? 1.0f : 0.0f);
    };
    if (name == "Mouse X") return mouseMotion_.x * kMouseAxisScale;
    if (name == "Mouse Y") return -mouseMotion_.y * kMouseAxisScale;
    if (name == "Mouse ScrollWheel") return wheelWithheld_ ? 0.0f : wheel_ * kWheelAxisScale;
    if (name == "Mouse XJoy") return axes_[2];
    if (name == "Mouse YJoy") return -axes_[3];
    if (name == "Horizontal") {
        float v = keys(Key::D, Key::A, Key::RightArrow, Key::LeftArrow);
        return v != 0 ? v : axes_[0];
    }
    if (name == "Vertical") {
        float v = keys(Key::W, Key::S, Key::UpArrow, Key::DownArrow);
        return v != 0 ? v : -axes_[1];
    }
    int index = PadAxisIndex(name);
    return index >= 0 ? axes_[index] : 0.0f;
}

Vector2 Input::MousePosition() const {
    if (captured_) return {0.5f * float(width_), 0.5f * float(height_)};
    return FromTop(mouse_);
}

}  // namespace vantrel
