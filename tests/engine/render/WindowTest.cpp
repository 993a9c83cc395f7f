#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Renderer.h"
#include "engine/render/Window.h"

namespace vantrel {
namespace {

TEST(WindowTest, NoDisplayGivesOneClearLineAndNoWindow) {
    const char* before = getenv("SDL_VIDEODRIVER");
    std::string saved = before ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-display", 1);
    std::string error;
    auto window = Window::Open({}, error);
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("display"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
    if (before)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

TEST(WindowTest, HeadlessHasNoContextAndDrawsNothing) {
    WindowSettings settings;
    settings.headless = true;
    std::string error;
    auto window = Window::Open(settings, error);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->Headless());
    EXPECT_EQ(Window::ContextId(), 0u);
    EXPECT_FALSE(Renderer::Get().Ready());
    EXPECT_TRUE(Renderer::Get().ReadPixels().Empty());
}

}  // namespace
}  // namespace vantrel
