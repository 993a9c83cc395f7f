/*
 * Connects to an X display as an ordinary client, polling every 20 ms until a deadline, and asks a
 * window to close with a WM_DELETE_WINDOW message. DisplayReady only opens and closes a
 * connection; CloseWindowNamed keeps one open while it searches by title and sends the message.
 */
#include "play/DesktopWindow.h"

#include <X11/Xlib.h>

#include <chrono>
#include <thread>

namespace vantrel::play {
namespace {

// Looks only at the root's direct children, where top-level windows sit when no window manager
// wraps them in frames. The title must match exactly, and `found` is written only on a match.
bool FindWindow(Display* display, const std::string& wanted, ::Window& found) {
    ::Window root = DefaultRootWindow(display), parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display, root, &root, &parent, &children, &count)) return false;
    bool ok = false;
    for (unsigned i = 0; i < count && !ok; ++i) {
        char* name = nullptr;
        if (XFetchName(display, children[i], &name) && name) {
            ok = wanted == name;
            if (ok) found = children[i];
            XFree(name);
        }
    }
    if (children) XFree(children);
    return ok;
}

// The clock is checked before each attempt, so a timeout of 0 returns null without trying to
// connect.
Display* Open(const std::string& display, double timeout) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    while (std::chrono::steady_clock::now() < until) {
        if (Display* d = XOpenDisplay(display.c_str())) return d;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return nullptr;
}

}  // namespace

bool DisplayReady(const std::string& display, double timeout) {
    Display* d = Open(display, timeout);
    if (d) XCloseDisplay(d);
    return d != nullptr;
}

// Connecting and searching each get the full timeout, so 5 s can become about 10 s. True means the
// window was found and the request sent, not that the window has closed.
bool CloseWindowNamed(const std::string& display, const std::string& name, double timeout) {
    Display* x = Open(display, timeout);
    if (!x) return false;
    ::Window window = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
    bool found = false;
    while (!(found = FindWindow(x, name, window)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (found) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));  // a few frames drawn first
        XEvent close{};
        close.xclient.type = ClientMessage;
        close.xclient.window = window;
        close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
        close.xclient.format = 32;
        close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
        close.xclient.data.l[1] = CurrentTime;
        // With an empty event mask, X delivers the event to the client that created the window.
        XSendEvent(x, window, False, NoEventMask, &close);
        XFlush(x);
    }
    XCloseDisplay(x);
    return found;
}

}  // namespace vantrel::play
