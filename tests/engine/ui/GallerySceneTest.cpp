/*
 * Loads the Gallery scene from the content directory and draws it in a hidden window at three
 * sizes, checking the visible texts and the draw calls and saving a picture of each size. The
 * types are registered before the content is opened, and the template is checked before a window
 * exists, so a fault in the content is reported apart from the drawing. Every pass resets the
 * runtime and loads the scene afresh.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/input/RegisterTypes.h"
#include "engine/render/RegisterTypes.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/RegisterTypes.h"
#include "engine/scene/Runtime.h"
#include "engine/ui/Interface.h"
#include "engine/ui/RegisterTypes.h"
#include "engine/ui/UiModule.h"

namespace vantrel {
namespace {

// The gallery scene of the content, built from the shared templates, at three screen sizes; the
// pictures are kept for a person to look at.
TEST(GalleryScene, LoadsAndDrawsAtThreeScreenSizes) {
    // The last argument 0 keeps a value that is already in the environment, so another video
    // driver can be chosen from outside.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    TypeRegistry& types = TypeRegistry::Get();
    scene::RegisterTypes(types);
    render::RegisterTypes(types);
    ui::RegisterTypes(types);
    input::RegisterTypes(types);
    const char* env = std::getenv("VANTREL_CONTENT");
    ASSERT_TRUE(Content::Open(env ? env : std::string(VANTREL_SOURCE_DIR) + "/content"));
    Resources::Clear();
    EXPECT_TRUE(Builder::Check("ui/Gallery").empty());
    std::string dir = std::filesystem::temp_directory_path() / "vantrel-gallery";
    std::filesystem::create_directories(dir);
    for (auto [w, h] : {std::pair{1280, 720}, {1024, 768}, {3840, 2160}}) {
        WindowSettings settings;
        settings.width = w;
        settings.height = h;
        settings.hidden = true;
        std::string error;
        auto window = Window::Open(settings, error);
        ASSERT_TRUE(window) << error;
        Runtime::Get().Reset();
        ui::InstallModules();
        Runtime::Get().SetSceneBuilder(&Builder::BuildScene);
        Runtime::Get().LoadScene("Gallery");
        // The scene is loaded and drawn by these frames; the scene name, the texts and the draw
        // calls are read only after them.
        for (int i = 0; i < 3; ++i) Runtime::Get().Frame(1.0 / 60);
        ASSERT_EQ(Runtime::Get().ActiveScene(), "Gallery");
        auto texts = UiModule::VisibleTexts();
        EXPECT_NE(std::find(texts.begin(), texts.end(), "Тени и туман"), texts.end());
        EXPECT_EQ(std::find(texts.begin(), texts.end(), "Message"), texts.end());  // the hidden dialog
        EXPECT_LT(UiModule::DrawCalls(), 20);
        ASSERT_TRUE(SaveScreenshot(dir + "/scene-" + std::to_string(w) + "x" + std::to_string(h) + ".png"));
    }
    Runtime::Get().Reset();
    Resources::Clear();
}

}  // namespace
}  // namespace vantrel
