/*
 * Opens the game's window with an OpenGL ES 3 context through SDL, turns SDL's events into
 * InputEvents and paces the frames. Open builds the window step by step and makes it current only
 * at the end, which is when ContextId starts to tell the rest of the renderer that it may draw. A
 * headless window skips SDL altogether and keeps only sizes and settings. PumpEvents passes input
 * on in drawable pixels, using the scale that RefreshSize measures, and also records closing,
 * focus and minimising. Present swaps the buffers and then waits out the rest of the frame as
 * PaceFrame decides.
 */
#include "engine/render/Window.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <thread>

#include "base/Log.h"
#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/Gl.h"

namespace vantrel {
namespace {

Window* gCurrent = nullptr;
// Counts up before each use, so the first context is number 1 and 0 is left to mean none. Numbers
// are not reused, which lets a texture tell its own context from a later one.
uint64_t gContexts = 0;

// Scancodes name places on the keyboard, not letters: the key labelled A on a French keyboard sits
// where Q is on a US one and gives Key::Q. The ranges need Key to list its letters, digits and
// function keys in SDL's order without gaps; C, for one, is Key::A + 2.
Key KeyFromScancode(SDL_Scancode code) {
    if (code >= SDL_SCANCODE_A && code <= SDL_SCANCODE_Z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDL_SCANCODE_A));
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Keypad1) + (code - SDL_SCANCODE_KP_1));
    if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDL_SCANCODE_F1));
    switch (code) {
        // SDL numbers 0 after 9, on the main row and on the keypad alike, so neither zero fits the
        // ranges above.
        case SDL_SCANCODE_0:
            return Key::Alpha0;
        case SDL_SCANCODE_KP_0:
            return Key::Keypad0;
        case SDL_SCANCODE_KP_ENTER:
            return Key::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS:
            return Key::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return Key::KeypadMinus;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        case SDL_SCANCODE_ESCAPE:
            return Key::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return Key::Backspace;
        case SDL_SCANCODE_TAB:
            return Key::Tab;
        case SDL_SCANCODE_DELETE:
            return Key::Delete;
        case SDL_SCANCODE_INSERT:
            return Key::Insert;
        case SDL_SCANCODE_HOME:
            return Key::Home;
        case SDL_SCANCODE_END:
            return Key::End;
        case SDL_SCANCODE_PAGEUP:
            return Key::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return Key::PageDown;
        case SDL_SCANCODE_UP:
            return Key::UpArrow;
        case SDL_SCANCODE_DOWN:
            return Key::DownArrow;
        case SDL_SCANCODE_LEFT:
            return Key::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return Key::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return Key::RightShift;
        case SDL_SCANCODE_LCTRL:
            return Key::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return Key::RightControl;
        case SDL_SCANCODE_LALT:
            return Key::LeftAlt;
        case SDL_SCANCODE_RALT:
            return Key::RightAlt;
        case SDL_SCANCODE_LGUI:
            return Key::LeftCommand;
        case SDL_SCANCODE_RGUI:
            return Key::RightCommand;
        case SDL_SCANCODE_CAPSLOCK:
            return Key::CapsLock;
        case SDL_SCANCODE_MINUS:
            return Key::Minus;
        case SDL_SCANCODE_EQUALS:
            return Key::Equals;
        case SDL_SCANCODE_LEFTBRACKET:
            return Key::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return Key::RightBracket;
        case SDL_SCANCODE_BACKSLASH:
            return Key::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return Key::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return Key::Quote;
        case SDL_SCANCODE_GRAVE:
            return Key::BackQuote;
        case SDL_SCANCODE_COMMA:
            return Key::Comma;
        case SDL_SCANCODE_PERIOD:
            return Key::Period;
        case SDL_SCANCODE_SLASH:
            return Key::Slash;
        default:
            return Key::None;
    }
}

const char* PadAxisName(Uint8 axis) {
    switch (axis) {
        case SDL_CONTROLLER_AXIS_LEFTX:
            return "LeftStickX";
        case SDL_CONTROLLER_AXIS_LEFTY:
            return "LeftStickY";
        case SDL_CONTROLLER_AXIS_RIGHTX:
            return "RightStickX";
        case SDL_CONTROLLER_AXIS_RIGHTY:
            return "RightStickY";
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return "LeftTrigger";
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return "RightTrigger";
        default:
            return "";
    }
}

// Counted from an arbitrary start, so only the difference between two calls means anything.
double Seconds() {
    return double(SDL_GetPerformanceCounter()) / double(SDL_GetPerformanceFrequency());
}

}  // namespace

void WindowSettings::ApplyStoredScreen() {
    // Booleans of the preferences are integers under the key plus "B".
    if (Preferences::HasKey("Screen Is Fullscreen modeB"))
        fullscreen = Preferences::GetInt("Screen Is Fullscreen modeB") != 0;
    if (Preferences::HasKey("VSyncB")) vsync = Preferences::GetInt("VSyncB") != 0;
    int w = Preferences::GetInt("Screen Resolution Width"),
        h = Preferences::GetInt("Screen Resolution Height");
    // Width and height are taken together or not at all: a stored 1280 x 200 fails on its height,
    // and the settings keep the size they had.
    if (w >= 320 && h >= 240 && w <= 16384 && h <= 16384) {
        width = w;
        height = h;
    }
}

// In a headless window the pointers stay null and sdlStarted false, so the destructor finds
// nothing to release.
struct Window::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool sdlStarted = false;
    float pixelScale = 1;  // drawable pixels per logical unit, for events in logical units
};

// Opens nothing yet. Open does that on the finished object, so when it returns early the
// destructor undoes just the steps that were reached.
Window::Window(Token, const WindowSettings& settings)
    : settings_(settings), impl_(std::make_unique<Impl>()) {}

Window::~Window() {
    // Cleared before the context goes, so that ContextId gives 0 from here on and textures that
    // outlive the window make no GL call in their destructors.
    if (gCurrent == this) gCurrent = nullptr;
    // The context is deleted before the window it draws to, and both before SDL itself shuts down.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    if (impl_->sdlStarted) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        // The window is SDL's only user; this also gives back its device monitor.
        SDL_Quit();
    }
}

Window* Window::Current() {
    return gCurrent;
}

uint64_t Window::ContextId() {
    return gCurrent ? gCurrent->contextId_ : 0;
}

std::unique_ptr<Window> Window::Open(const WindowSettings& settings, std::string& error) {
    auto self = std::make_unique<Window>(Token{}, settings);
    if (settings.headless) {
        self->headless_ = true;
        // There is no display scale without a display, so logical and pixel sizes are the same.
        self->width_ = self->pixelWidth_ = settings.width;
        self->height_ = self->pixelHeight_ = settings.height;
        Input::Get().SetScreenSize(settings.width, settings.height);
        gCurrent = self.get();
        return self;
    }
    // Without a display SDL would quietly fall back to drawing off screen, and the player would see
    // nothing; off-screen drawing (for pictures) is asked for by SDL_VIDEODRIVER=offscreen.
    auto set = [](const char* name) { return std::getenv(name) && *std::getenv(name); };
    if (!set("SDL_VIDEODRIVER") && !set("DISPLAY") && !set("WAYLAND_DISPLAY")) {
        error = "No display to open the game's window on: neither DISPLAY nor WAYLAND_DISPLAY is set";
        return nullptr;
    }
    // An ES context through EGL works the same under X11, Wayland and the offscreen driver.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    // The click that brings the window to the front also reaches the game, instead of only giving
    // it focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A fullscreen window stays up when the player turns to another screen.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("No display to open the game's window on: ") + SDL_GetError();
        return nullptr;
    }
    // Set as soon as SDL runs, so that each failure below still shuts it down through the
    // destructor.
    self->impl_->sdlStarted = true;
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no gamepad support is no reason to stop
    // Only screens touched directly count, not touchpads. A device that is not listed yet is
    // noticed by PumpEvents at its first touch.
    for (int i = 0; i < SDL_GetNumTouchDevices(); ++i)
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(i)) == SDL_TOUCH_DEVICE_DIRECT)
            Input::Get().SetTouchScreen(true);
    // SDL reads these attributes when it creates the window and its context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, settings.antialiasing > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, settings.antialiasing > 0 ? settings.antialiasing : 0);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // This kind of fullscreen keeps the desktop's resolution, so the width and height asked for
    // may not be what the window gets; RefreshSize reads the real ones below.
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    self->impl_->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                           SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
    if (!self->impl_->window && settings.antialiasing > 0) {
        // No multisampled visual here: open without rather than not at all.
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
        SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, 0);
        self->impl_->window =
            SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             settings.width, settings.height, flags);
    }
    if (!self->impl_->window) {
        error = std::string("Cannot open the game's window: ") + SDL_GetError();
        return nullptr;
    }
    self->impl_->context = SDL_GL_CreateContext(self->impl_->window);
    if (!self->impl_->context) {
        error = std::string("This display offers no OpenGL ES 3.0, which the game needs: ") + SDL_GetError();
        return nullptr;
    }
    // Creating a context may succeed with another version than the one asked for, so the version
    // obtained is checked too.
    int major = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, &major);
    if (major < 3) {
        error = "This display offers no OpenGL ES 3.0, which the game needs";
        return nullptr;
    }
    // The context is current on this thread once created, which the swap interval and glGetString
    // below rely on.
    self->contextId_ = ++gContexts;
    self->SetVsync(settings.vsync);
    self->RefreshSize();
    const char* driver = SDL_GetCurrentVideoDriver();
    Log::Info("Window {}x{} ({}x{} pixels) on {}: {}", self->width_, self->height_, self->pixelWidth_,
              self->pixelHeight_, driver ? driver : "?",
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // Done last, so that a window which failed on the way never becomes the current one.
    gCurrent = self.get();
    return self;
}

void Window::RefreshSize() {
    if (headless_) return;
    SDL_GetWindowSize(impl_->window, &width_, &height_);
    SDL_GL_GetDrawableSize(impl_->window, &pixelWidth_, &pixelHeight_);
    // Without a drawable size the logical one stands in, which gives a scale of 1.
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0) {
        pixelWidth_ = width_;
        pixelHeight_ = height_;
    }
    // On a display with doubled density, a window of 1280 logical units has 2560 pixels and the
    // scale is 2. A width of zero would divide by zero, hence the test.
    impl_->pixelScale = width_ > 0 ? float(pixelWidth_) / float(width_) : 1.0f;
    Input::Get().SetScreenSize(pixelWidth_, pixelHeight_);
}

// The wish is stored even without a context; Open calls this again with the settings once there is
// one.
void Window::SetVsync(bool on) {
    settings_.vsync = on;
    if (impl_->context) SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void Window::SetFullscreen(bool on) {
    settings_.fullscreen = on;
    if (impl_->window) SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Switching changes the size, and the input needs the new one for its positions. A headless
    // window only notes the setting.
    RefreshSize();
}

void Window::SetSize(int width, int height) {
    if (headless_) {
        width_ = pixelWidth_ = width;
        height_ = pixelHeight_ = height;
        Input::Get().SetScreenSize(width, height);
        return;
    }
    SDL_SetWindowSize(impl_->window, width, height);
    // Reads the size back instead of trusting the request, as the window manager may grant
    // another. If it changes later, the size event in PumpEvents refreshes it again.
    RefreshSize();
}

void Window::SetMouseCaptured(bool captured) {
    // Compared with the old state, so this must come before the assignment: only the step from
    // free to captured arms the flag, and capturing twice does not swallow a real motion.
    if (captured && !mouseCaptured_ && !headless_) dropWarp_ = true;
    mouseCaptured_ = captured;
    Input::Get().SetMouseCaptured(captured);
    if (!headless_) SDL_SetRelativeMouseMode(captured ? SDL_TRUE : SDL_FALSE);
}

void Window::PumpEvents() {
    if (headless_) return;
    auto& input = Input::Get();
    float s = impl_->pixelScale;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        InputEvent event;
        using K = InputEvent::Kind;
        // A case that ends in break goes on to the Inject after the switch. One that ends in
        // continue has dealt with the event itself or drops it, and the loop takes the next.
        switch (e.type) {
            case SDL_QUIT:
                closeRequested_ = true;
                continue;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        RefreshSize();
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimised_ = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised_ = false;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused_ = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused_ = false;
                        event.kind = K::FocusLost;
                        // Injected here because window events never reach the common Inject below;
                        // a driven window therefore reports lost focus as well.
                        input.Inject(event);
                        break;
                    default:
                        break;
                }
                continue;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // The system's auto-repeat is dropped, so a held key gives one KeyDown.
                if (e.key.repeat) continue;
                event.kind = e.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp;
                event.key = KeyFromScancode(e.key.keysym.scancode);
                // "Plus" is the shifted equals key; releasing the key releases both.
                if (event.key == Key::Equals && e.type == SDL_KEYDOWN && (e.key.keysym.mod & KMOD_SHIFT))
                    event.key = Key::Plus;
                // Shift may be let go before the key, so the release cannot tell which of the two
                // was pressed. Plus is released here and Equals by the common Inject.
                if (event.key == Key::Equals && e.type == SDL_KEYUP)
                    input.Inject({.kind = InputEvent::Kind::KeyUp, .key = Key::Plus});
                break;
            // Typed characters come this way, following the player's keyboard layout, while the
            // key events above follow the key's place.
            case SDL_TEXTINPUT:
                event.kind = K::Text;
                event.text = e.text.text;
                break;
            case SDL_MOUSEMOTION:
                // The flag waits for the first motion after capturing and drops just that one.
                if (dropWarp_ && mouseCaptured_) {
                    dropWarp_ = false;  // the warp to the centre is no motion
                    continue;
                }
                event.kind = K::MouseMove;
                // SDL reports the mouse in logical units, the input expects pixels: at a scale of
                // 2, x = 100 becomes 200.
                event.position = {float(e.motion.x) * s, float(e.motion.y) * s};
                event.motion = {float(e.motion.xrel) * s, float(e.motion.yrel) * s};
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) continue;  // real touches come as fingers
                event.kind = e.type == SDL_MOUSEBUTTONDOWN ? K::MouseDown : K::MouseUp;
                static constexpr int kButtons[] = {0, 0, 2, 1, 3, 4};  // left, middle, right, x1, x2
                // SDL counts from 1 with the middle button before the right one. Left (1) becomes
                // 0, right (3) becomes 1 and middle (2) stays 2. Buttons past the table go on
                // without a gap: 6 becomes 5, after x2's 4.
                event.button = e.button.button <= 5 ? kButtons[e.button.button] : e.button.button - 1;
                event.position = {float(e.button.x) * s, float(e.button.y) * s};
                break;
            }
            case SDL_MOUSEWHEEL:
                event.kind = K::Wheel;
                // The precise value keeps the fractions that touchpads and smooth wheels report.
                event.wheel = e.wheel.preciseY;
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP:
                // A touchpad reports fingers too, but nobody presses on-screen controls through it.
                if (e.type == SDL_FINGERDOWN &&
                    SDL_GetTouchDeviceType(e.tfinger.touchId) == SDL_TOUCH_DEVICE_DIRECT)
                    Input::Get().SetTouchScreen(true);
                event.kind = e.type == SDL_FINGERDOWN ? K::TouchDown
                             : e.type == SDL_FINGERUP ? K::TouchUp
                                                      : K::TouchMove;
                event.finger = int64_t(e.tfinger.fingerId);
                // Fingers come as fractions of the window, not in logical units, so they are
                // multiplied by the pixel size and not by the scale: 0.5 across 2560 pixels is
                // 1280.
                event.position = {e.tfinger.x * float(pixelWidth_), e.tfinger.y * float(pixelHeight_)};
                break;
            case SDL_CONTROLLERDEVICEADDED:
                // SDL sends axis and button events only for opened controllers. Those connected at
                // the start are announced by this event too.
                SDL_GameControllerOpen(e.cdevice.which);
                continue;
            case SDL_CONTROLLERAXISMOTION:
                event.kind = K::GamepadAxis;
                event.text = PadAxisName(e.caxis.axis);
                // Scales sticks to about -1..1 and triggers, which SDL reports from 0 up, to 0..1.
                event.value = float(e.caxis.value) / 32767.0f;
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                event.kind = e.type == SDL_CONTROLLERBUTTONDOWN ? K::GamepadDown : K::GamepadUp;
                event.button = e.cbutton.button;
                if (event.button > 9) continue;
                break;
            default:
                continue;
        }
        // A driven window ignores the player's own input, but closing, resizing and focus were
        // handled above and still work.
        if (settings_.driven) continue;
        input.Inject(event);
    }
}

void Window::Present() {
    if (!headless_) SDL_GL_SwapWindow(impl_->window);
    // Comes after the swap, so the time vsync has already waited counts towards the frame and only
    // the rest is slept.
    PaceFrame();
}

void Window::PaceFrame() {
    int rate = minimised_ ? settings_.minimisedFrameRate : settings_.targetFrameRate;
    if (headless_) rate = 0;  // tests step frames as fast as they like
    double now = headless_ ? 0 : Seconds();
    // A rate of zero or less means no limit.
    if (rate > 0) {
        // At 50 frames a second each frame lasts 0.02 s. If the last one was at 10.000 and it is
        // now 10.005, the thread sleeps 0.015 s.
        double due = lastPresent_ + 1.0 / rate;
        if (now < due) {
            std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
            // Records the planned time, not the actual waking, so that sleeping a little too long
            // does not add up from frame to frame. A frame that is already late keeps its real
            // time, and the next is measured from there without hurrying to catch up.
            now = due;
        }
    }
    lastPresent_ = now;
}

}  // namespace vantrel
