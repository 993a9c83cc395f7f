#pragma once
// A real drawing context off screen, as screenshots and the gallery draw, for the tests that need one.
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Window.h"

namespace vantrel {

inline std::unique_ptr<Window> OpenOffscreenWindow(int width, int height, std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = width;
    settings.height = height;
    settings.hidden = true;
    settings.vsync = false;
    return Window::Open(settings, error);
}

}  // namespace vantrel
