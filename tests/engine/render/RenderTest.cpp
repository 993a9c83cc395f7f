/*
 * Draws small scenes off screen through the renderer and judges them by pixels read back and by
 * its draw statistics. The fixture opens the window, and with it the drawing context, before it
 * makes the box mesh; Item describes one placed box and Draw renders a list of them as one frame.
 * Renderer settings are shared by the whole process, so a test that changes them puts them back.
 * The last test stands apart: it runs in a child process and checks the order in which things are
 * torn down at exit.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <tuple>

#include "engine/render/Gl.h"
#include "engine/render/GlmBridgeForTests.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shapes.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace vantrel {
namespace {

// Draws off screen with a real context, as screenshots and the gallery do.
class OffscreenRender : public ::testing::Test {
protected:
    // The order matters: the mesh is made once the window is open and the renderer is ready, and
    // either failed assertion ends the set-up before that.
    void SetUp() override {
        std::string error;
        window = OpenOffscreenWindow(96, 64, error);
        ASSERT_TRUE(window) << error;
        ASSERT_TRUE(Renderer::Get().Ready());
        box = Mesh::Create(Shapes::Box());
    }

    // The item keeps plain pointers to the mesh and the material, so the material passed in must
    // outlive the drawing. The bounds are moved into world space with the same matrix, so culling
    // judges the box where it is drawn.
    DrawItem Item(const Material& material, Vector3 position, Vector3 scale = {1, 1, 1}) {
        DrawItem item;
        item.mesh = box.get();
        item.material = &material;
        item.matrix = TestTrs(position, scale);
        item.bounds = TransformBounds(box->LocalBounds(), item.matrix);
        return item;
    }

    // Takes the pass by value, so setting the view size leaves the caller's copy alone. Pixels are
    // read from the pass's own target. The size is always that of the 96 x 64 window, so a pass
    // into a smaller target has to be rendered without this helper.
    Bitmap Draw(const std::vector<DrawItem>& items, RenderPass pass = {}) {
        pass.view.pixelWidth = 96;
        pass.view.pixelHeight = 64;
        Renderer::Get().BeginFrame(96, 64);
        Renderer::Get().Render(pass, items);
        return Renderer::Get().ReadPixels(pass.target);
    }

    // Declared before the mesh, so it is destroyed after it: members go in reverse order, and the
    // mesh is released while the context still exists.
    std::unique_ptr<Window> window;
    std::shared_ptr<Mesh> box;
};

TEST_F(OffscreenRender, RedBoxInFrontOfTheCameraFillsTheCentre) {
    Material red;
    red.SetColor({1, 0, 0, 1});
    red.SetShader(Material::Shader::Unlit);
    Bitmap image = Draw({Item(red, {0, 0, 5})});
    Color32 centre = image.At(48, 32);
    EXPECT_EQ(centre.r, 255);
    EXPECT_EQ(centre.g, 0);
    EXPECT_EQ(centre.b, 0);
    Color32 corner = image.At(1, 1);  // sky, not box
    EXPECT_GT(corner.b, corner.r);
}

TEST_F(OffscreenRender, LitBoxIsShadedByTheSunAndCulledBehindTheCamera) {
    Material white;
    Color32 sunlit = Draw({Item(white, {0, 0, 5})}).At(48, 32);
    // Saved and put back before the checks, because the environment outlives this test.
    float intensity = Renderer::Get().GetEnvironment().sunIntensity;
    Renderer::Get().GetEnvironment().sunIntensity = 0;
    Color32 skyOnly = Draw({Item(white, {0, 0, 5})}).At(48, 32);
    Renderer::Get().GetEnvironment().sunIntensity = intensity;
    EXPECT_GT(skyOnly.b, 40);  // the cool sky lights what the sun does not
    EXPECT_GT(skyOnly.b, skyOnly.r);
    EXPECT_GT(sunlit.r, skyOnly.r + 40);

    Draw({Item(white, {0, 0, -5})});
    // The statistics are those of the draw just made, whose single box lies behind the camera.
    EXPECT_EQ(Renderer::Get().Stats().culled, 1);
}

TEST_F(OffscreenRender, EqualBoxesShareOneInstancedDrawCall) {
    Material a, b;
    std::vector<DrawItem> items;
    // The two materials look alike but are separate objects, and they alternate through the 5 x 4
    // grid. Drawn in list order they would need 20 calls; grouped by material they need 2.
    for (int i = 0; i < 20; ++i)
        items.push_back(Item(i % 2 ? a : b, {float(i % 5) - 2, float(i / 5) - 2, 10}, {0.5f, 0.5f, 0.5f}));
    RenderPass pass;
    // A plain clear and no shadows, so that the count is of the boxes' own draws.
    pass.clear = ClearMode::SolidColor;
    Renderer::Get().Quality().shadows = false;
    Draw(items, pass);
    Renderer::Get().Quality().shadows = true;
    EXPECT_EQ(Renderer::Get().Stats().drawCalls, 2);
    EXPECT_EQ(Renderer::Get().Stats().visible, 20);
}

TEST_F(OffscreenRender, CameraDrawsIntoATextureThatAMaterialShows) {
    RenderTarget target(32, 32, 16);
    Material green;
    green.SetColor({0, 1, 0, 1});
    green.SetShader(Material::Shader::Unlit);
    RenderPass first;
    first.target = &target;
    first.view.pixelWidth = first.view.pixelHeight = 32;
    // Rendered directly, since Draw would force the view to 96 x 64 instead of the target's 32 x
    // 32.
    Renderer::Get().BeginFrame(96, 64);
    Renderer::Get().Render(first, {Item(green, {0, 0, 3})});
    EXPECT_EQ(Renderer::Get().ReadPixels(&target).At(16, 16).g, 255);

    Material screen;
    screen.SetShader(Material::Shader::Unlit);
    // The target's colour texture is used as it stands, without a copy through main memory. Being
    // unlit, the box shows its green unshaded.
    screen.SetMainTexture(target.ColorTexture());
    Bitmap image = Draw({Item(screen, {0, 0, 2}, {3, 3, 0.1f})});
    EXPECT_EQ(image.At(48, 32).g, 255);
    EXPECT_EQ(image.At(48, 32).r, 0);
}

// A small cube's shadow far down a long shadow distance: one map smears it away, the nearest of four
// cascades keeps it dark.
TEST_F(OffscreenRender, CascadesKeepANearSmallShadowSharpOverALongShadowDistance) {
    Environment& env = Renderer::Get().GetEnvironment();
    // A copy, not a reference: env refers to the renderer's own environment, which the next lines
    // change.
    const Environment saved = env;
    const QualitySettings quality = Renderer::Get().Quality();
    // The sun slants at 45 degrees toward +x, so the shadow of the cube at height 1 over x = 0
    // falls on the ground at x = 1. The camera hangs above that spot and looks straight down, with
    // the cube off to the side.
    env.sunDirection = {1, -1, 0};
    env.fog = false;
    Renderer::Get().Quality().shadowResolution = 512;
    Renderer::Get().Quality().shadowDistance = 300;
    Material ground, cube;
    std::vector<DrawItem> items = {Item(ground, {0, -0.5f, 0}, {40, 1, 40}),
                                   Item(cube, {0, 1, 0}, {0.5f, 0.5f, 0.5f})};
    RenderPass pass;
    pass.view.pixelWidth = 96;
    pass.view.pixelHeight = 64;
    pass.view.position = {1, 4, 0};
    pass.view.rotation = Quaternion::Euler(90, 0, 0);
    const Vector3 spot = pass.view.WorldToScreenPoint({1, 0, 0});  // straight below, where the shadow falls
    // Draws the same scene with the given number of cascades and returns red + green + blue at the
    // shadow's spot, 0 to 765. Screen points count y from the bottom and picture rows from the
    // top, hence 63 - y: a point at y = 32 is read from row 31.
    auto brightness = [&](int cascades) {
        Renderer::Get().Quality().shadowCascades = cascades;
        Color32 c = Draw(items, pass).At(int(spot.x), 63 - int(spot.y));
        return int(c.r) + c.g + c.b;
    };
    Renderer::Get().Quality().shadows = false;
    // The brightness without any shadow is the base from which both shadow depths are measured.
    const int unshadowed = brightness(1);
    Renderer::Get().Quality().shadows = true;
    const int one = brightness(1), four = brightness(4);
    env = saved;
    Renderer::Get().Quality() = quality;
    EXPECT_GT(unshadowed - four, 200) << "the nearest cascade draws the shadow";
    // The single map is judged against the cascades, not a fixed number: if four cascades darken
    // the spot by 300, one map must darken it by less than 150.
    EXPECT_LT(unshadowed - one, (unshadowed - four) / 2) << "one coarse map loses most of it";
}

TEST_F(OffscreenRender, AnisotropicFilteringFollowsTheQualitySetting) {
    // A device without the extension takes none of it: every setting leaves it without an error.
    const bool filters = std::strstr(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)),
                                     "GL_EXT_texture_filter_anisotropic") != nullptr;
    // Stays 1 where the extension is missing, so the table below can still be built.
    GLfloat limit = 1;
    if (filters) glGetFloatv(0x84FF, &limit);
    // Each glGetError call hands back one recorded error, so the loop runs until none is left.
    // Otherwise an older error would be blamed on the first setting below.
    while (glGetError() != GL_NO_ERROR) {
    }
    auto texture = Texture::FromBitmap(Bitmap::Filled(64, 64, {9, 9, 9, 255}));
    auto flat = Texture::FromBitmap(Bitmap::Filled(64, 64, {9, 9, 9, 255}));
    texture->SetAnisoLevel(4);
    // The query reads whichever texture is bound, so the texture is bound first.
    auto applied = [](const Texture& t) {
        GLfloat value = 0;
        glBindTexture(GL_TEXTURE_2D, t.Handle());
        glGetTexParameterfv(GL_TEXTURE_2D, 0x84FE, &value);
        return value;
    };
    const int mode = Renderer::Get().Quality().anisotropy;
    // Columns are the setting, the value for the texture that asked for 4, and the value for the
    // one that asked for nothing. Setting 0 filters neither, 1 honours the texture's own wish and
    // 2 gives both 16. The device limit caps them: with a limit of 8, setting 2 gives 8.
    for (auto [setting, asked, other] :
         {std::tuple{0, 1.0f, 1.0f}, std::tuple{1, std::min(4.0f, limit), 1.0f},
          std::tuple{2, std::min(16.0f, limit), std::min(16.0f, limit)}}) {
        Renderer::Get().Quality().anisotropy = setting;
        // The new setting reaches existing textures when a frame begins, so the values are read
        // after this call.
        Renderer::Get().BeginFrame(96, 64);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << setting;
        // Without the extension the query itself would be an error, so the check above is all that
        // can be tested.
        if (!filters) continue;
        EXPECT_EQ(applied(*texture), asked) << setting;
        EXPECT_EQ(applied(*flat), other) << setting;
    }
    Renderer::Get().Quality().anisotropy = mode;
    // Begins one more frame so that the restored setting is applied too.
    Renderer::Get().BeginFrame(96, 64);
}

// The shared named materials are built before the first filtered texture, so at exit they go after the
// set of filtered textures, and their textures leave it then: the set must still be there.
TEST(TextureAtExit, ANamedMaterialsFilteredTextureLeavesCleanly) {
    // This style starts the test program afresh for the child, so its shared objects are built in
    // the order the statement below gives, untouched by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // std::exit destroys static objects but not locals, so the local pointer is reset by hand and
    // the window is made static to last into the exit. A crash during the teardown changes the
    // exit status and fails the test; code 2 tells a window that would not open from a clean end.
    EXPECT_EXIT(
        {
            std::shared_ptr<Material> shared = MeshRenderer::NamedMaterial("Kept until the end");
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            WindowSettings settings;
            settings.hidden = true;
            settings.vsync = false;
            std::string error;
            static std::unique_ptr<Window> window = Window::Open(settings, error);
            if (!window) std::exit(2);
            shared->SetMainTexture(Texture::FromBitmap(Bitmap::Filled(8, 8, {9, 9, 9, 255}), true, false));
            shared.reset();
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace vantrel
