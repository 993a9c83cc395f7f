// vantrel-icons: draws a template's models alone, framed to fill a square, into a PNG file.
//   vantrel-icons [--size PIXELS] [--sky] TEMPLATE OUT.png
// The content is found as the game finds it (VANTREL_CONTENT first).
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/render/Thumbnail.h"
#include "engine/render/Window.h"

namespace vantrel {
namespace {

int Usage() {
    std::fprintf(stderr, "usage: vantrel-icons [--size PIXELS] [--sky] TEMPLATE OUT.png\n");
    return 2;
}

// On a clear background, an icon whose every pixel is clear shows nothing.
bool AnythingDrawn(const Bitmap& picture) {
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.At(x, y).a != 0) return true;
    return false;
}

int Run(int argc, char** argv) {
    ThumbnailSettings settings;
    std::string templatePath, out;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            settings.size = std::atoi(argv[++i]);
            if (settings.size < 8 || settings.size > 4096) return Usage();
        } else if (arg == "--sky") {
            settings.sky = true;
        } else if (templatePath.empty()) {
            templatePath = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            return Usage();
        }
    }
    if (out.empty()) return Usage();
    const std::string content = FindContent();
    if (content.empty() || !Content::Open(content)) {
        std::fprintf(stderr, "vantrel-icons: the game's content was not found; set VANTREL_CONTENT\n");
        return 1;
    }
    RegisterAllTypes();
    // Pictures are drawn off screen unless a display driver was chosen.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings window;
    window.width = window.height = settings.size;
    window.hidden = true;
    window.vsync = false;
    std::string error;
    auto opened = Window::Open(window, error);
    if (!opened) {
        std::fprintf(stderr, "vantrel-icons: %s\n", error.c_str());
        return 1;
    }
    const SceneObject* prototype = Resources::LoadTemplate(templatePath);
    if (!prototype) {
        std::fprintf(stderr, "vantrel-icons: no template %s in the content\n", templatePath.c_str());
        return 1;
    }
    Bitmap picture = RenderThumbnail(*prototype, settings);
    if (!settings.sky && !AnythingDrawn(picture)) {
        std::fprintf(stderr, "vantrel-icons: template %s draws nothing\n", templatePath.c_str());
        return 1;
    }
    if (picture.Empty() || !picture.SavePng(out)) {
        std::fprintf(stderr, "vantrel-icons: could not write %s\n", out.c_str());
        return 1;
    }
    return 0;
}

}  // namespace
}  // namespace vantrel

int main(int argc, char** argv) {
    return vantrel::Run(argc, argv);
}
