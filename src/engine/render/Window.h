#pragma once
// The game's window and its drawing context, or none at all for tests.
#include <cstdint>
#include <memory>
#include <string>

namespace vantrel {

/// How the window is opened; the defaults suit a desktop at 1280 x 720.
struct WindowSettings {
    std::string title = "Vantrel";
    int width = 1280;  ///< logical size in screen units; the drawable may be larger on dense screens
    int height = 720;
    bool fullscreen = false;
    bool vsync = true;
    int targetFrameRate = 60;     ///< 0 or less: unlimited
    int minimisedFrameRate = 10;  ///< while minimised or hidden
    int antialiasing = 0;         ///< multisamples, 0 for none; takes effect when the window opens
    bool headless = false;        ///< no window and no drawing at all
    bool hidden = false;          ///< a real context without showing a window (screenshots, tests)
    /// Driven by a program that injects all input: the window system's own pointer, keys and fingers
    /// are not read (its pointer moves by itself as the game captures and releases it).
    bool driven = false;

    /// Takes the screen mode and resolution the video settings stored, where they were stored and sane.
    void ApplyStoredScreen();
};

/// Owns the window and its drawing context; the frame loop asks it how long to sleep.
class Window {
public:
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Opens the window, or returns null with one clear line in `error` (no display, no ES 3.0).
    static std::unique_ptr<Window> Open(const WindowSettings& settings, std::string& error);

    bool Headless() const { return headless_; }
    /// Size in pixels of what is drawn, which on a dense screen exceeds the logical size.
    int PixelWidth() const { return pixelWidth_; }
    int PixelHeight() const { return pixelHeight_; }
    /// Logical size in screen units.
    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Minimised() const { return minimised_; }
    bool Focused() const { return focused_; }
    bool CloseRequested() const { return closeRequested_; }
    void RequestClose() { closeRequested_ = true; }

    /// Reads the window's own events (size, focus, close) and hands all others to the input layer.
    void PumpEvents();
    /// Shows the finished frame and waits out the rest of the frame's time at the target rate.
    void Present();
    void SetVsync(bool on);
    void SetTargetFrameRate(int rate) { settings_.targetFrameRate = rate; }
    void SetFullscreen(bool on);
    void SetSize(int width, int height);
    void SetMouseCaptured(bool captured);
    bool MouseCaptured() const { return mouseCaptured_; }
    /// The window currently open, or null.
    static Window* Current();
    /// Tells drawing contexts apart, so that GPU objects of a closed one are never freed in a new one;
    /// 0 when there is no context.
    static uint64_t ContextId();

private:
    struct Token {};

public:
    /// Use Open().
    Window(Token, const WindowSettings& settings);

private:
    void RefreshSize();
    void PaceFrame();

    WindowSettings settings_;
    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool headless_ = false;
    int width_ = 0, height_ = 0, pixelWidth_ = 0, pixelHeight_ = 0;
    bool minimised_ = false, focused_ = true, closeRequested_ = false, mouseCaptured_ = false;
    /// Taking the mouse warps it to the window's centre, and the system reports that as a motion.
    bool dropWarp_ = false;
    double lastPresent_ = 0;
    uint64_t contextId_ = 0;
};

}  // namespace vantrel
