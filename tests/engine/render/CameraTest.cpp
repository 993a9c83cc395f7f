/*
 * Tests the camera at two levels: the plain view mathematics, which needs no window, and the
 * camera component, which draws real pictures off screen. The component tests open a hidden window
 * first, reset the runtime, build a small scene and then read single pixels from the picture
 * RenderNow returns. They reset the runtime again at the end, while the window is still open, so
 * the scene goes before its drawing context. Lines, particles and thumbnails are checked the same
 * way, by colours at the centre against colours elsewhere.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenWindow.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Thumbnail.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"

namespace vantrel {
namespace {

TEST(CameraView, WorldToScreenHasItsOriginBottomLeftAndRaysGoBack) {
    CameraView view;
    view.pixelWidth = 200;
    view.pixelHeight = 100;
    Vector3 centre = view.WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(centre.x, 100, 1e-3f);
    EXPECT_NEAR(centre.y, 50, 1e-3f);
    // The z of a screen point is the distance in front of the camera, not a depth squeezed into 0
    // to 1.
    EXPECT_NEAR(centre.z, 10, 1e-3f);
    Vector3 upRight = view.WorldToScreenPoint({1, 1, 10});
    EXPECT_GT(upRight.x, 100);                            // x right
    EXPECT_GT(upRight.y, 50);                             // y up: origin bottom left
    EXPECT_LT(view.WorldToScreenPoint({0, 0, -5}).z, 0);  // behind the camera

    // Each pixel is turned into a ray, and a point 20 along it is projected back; it must land on
    // the same pixel. The points off the centre would show a wrong field of view, aspect or
    // flipped axis.
    for (Vector2 pixel : {Vector2{100, 50}, Vector2{10, 90}, Vector2{199, 0}}) {
        Ray ray = view.ScreenPointToRay(pixel);
        EXPECT_NEAR(ray.direction.Length(), 1, 1e-4f);
        Vector3 back = view.WorldToScreenPoint(ray.GetPoint(20));
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
    }
    Vector3 p = view.ScreenToWorldPoint({100, 50, 7});
    EXPECT_NEAR(p.z, 7, 1e-3f);
}

TEST(CameraView, FrustumKeepsWhatIsInViewAndCullsTheRest) {
    CameraView view;
    view.farPlane = 100;
    Frustum f = Frustum::FromMatrix(view.ViewProjection());
    // Each box reaches 1 to every side of its centre. The one at z = 150 lies past the far plane
    // of 100, and the one at 6.5 spans x = 5.5 to 7.5. The last spans z = -0.5 to 1.5, so it
    // counts as seen although part of it is behind the camera.
    struct Case {
        Vector3 centre;
        bool seen;
    } cases[] = {{{0, 0, 10}, true},
                 {{0, 0, -10}, false},
                 {{0, 0, 150}, false},
                 {{40, 0, 10}, false},
                 {{6.5f, 0, 10}, true} /* straddles the edge */,
                 {{0, 0, 0.5f}, true}};
    for (const auto& c : cases)
        EXPECT_EQ(f.Intersects({c.centre - Vector3{1, 1, 1}, c.centre + Vector3{1, 1, 1}}), c.seen)
            << c.centre.x << " " << c.centre.z;
}

TEST(CameraComponent, RendersOnDemandWhatItsObjectSees) {
    std::string error;
    auto window = OpenOffscreenWindow(64, 64, error);
    ASSERT_TRUE(window) << error;
    Runtime::Get().Reset();
    SceneObject& eye = SceneObject::Create("Eye");
    auto& camera = eye.AddComponent<Camera>();
    camera.SetTargetTexture(32, 32, 16);
    SceneObject& box = SceneObject::Create("Box");
    box.GetTransform().SetPosition({0, 0, 4});
    auto& renderer = box.AddComponent<MeshRenderer>();
    renderer.SetShape(ShapeKind::Box);
    renderer.GetMaterial().SetColor({1, 0, 0, 1});
    renderer.GetMaterial().SetShader(Material::Shader::Unlit);
    Bitmap picture = camera.RenderNow();
    ASSERT_EQ(picture.width, 32);
    EXPECT_EQ(picture.At(16, 16).r, 255);
    EXPECT_EQ(picture.At(16, 16).g, 0);
    box.SetLayer(3);
    // Clears bit 3 alone, so the camera skips the layer the box was just moved to and still draws
    // the other layers.
    camera.SetCullingMask(~(1u << 3));
    EXPECT_NE(camera.RenderNow().At(16, 16).r, 255);
    Runtime::Get().Reset();
}

TEST(CameraComponent, LinesFaceTheCameraAndParticlesLiveTheirLifetime) {
    // The final 0 keeps a video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = settings.height = 64;
    settings.hidden = true;
    std::string error;
    auto window = Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    Runtime::Get().Reset();
    auto& camera = SceneObject::Create("Eye").AddComponent<Camera>();
    camera.SetTargetTexture(32, 32, 16);
    camera.SetClear(ClearMode::SolidColor);
    auto& line = SceneObject::Create("Line").AddComponent<LineRenderer>();
    line.SetPositions({{-1, 0, 5}, {1, 0, 5}});
    line.SetWidth(4, true);
    line.GetMaterial().SetColor({0, 0, 1, 1});
    Bitmap picture = camera.RenderNow();
    EXPECT_EQ(picture.At(16, 16).b, 255);
    // Row 4 is 12 rows from the line through the centre, far outside the 2 pixels it may reach to
    // either side.
    EXPECT_NE(picture.At(16, 4).b, 255);               // four pixels wide, not more
    camera.GetTransform().SetEulerAngles({0, 0, 90});  // rolled: the ribbon still faces the eye
    EXPECT_EQ(camera.RenderNow().At(16, 16).b, 255);

    auto& sparks = SceneObject::Create("Sparks").AddComponent<ParticleSystem>();
    // Stopped first, so the count below holds the 50 particles asked for and none the system gives
    // off by itself.
    sparks.Stop();
    sparks.Emit(50);
    EXPECT_EQ(sparks.ParticleCount(), 50);
    // 120 frames of 1/60 s are two seconds, enough for every particle to reach the end of its
    // life.
    for (int i = 0; i < 120; ++i) Runtime::Get().Frame(1.0 / 60);
    EXPECT_EQ(sparks.ParticleCount(), 0);

    // Particles at the eye are not drawn (a camera inside an effect is not blinded); further off they are.
    line.Owner().SetActive(false);
    auto same = [](const auto& x, const auto& y) { return x.r == y.r && x.g == y.g && x.b == y.b; };
    // Taken with the line switched off and no particle alive, so this is the bare background the
    // next two pictures are compared with.
    const auto clear = camera.RenderNow().At(16, 16);
    sparks.GetTransform().SetPosition({0, 0, 0.15f});
    sparks.Emit(30);
    EXPECT_TRUE(same(camera.RenderNow().At(16, 16), clear));
    // Lets the batch at the eye die out first, so the next picture shows the far batch alone.
    for (int i = 0; i < 120; ++i) Runtime::Get().Frame(1.0 / 60);
    sparks.GetTransform().SetPosition({0, 0, 3});
    sparks.Emit(30);
    EXPECT_FALSE(same(camera.RenderNow().At(16, 16), clear));
    Runtime::Get().Reset();
}

TEST(CameraComponent, ThumbnailFramesTheModelAloneOnAClearBackground) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    WindowSettings settings;
    settings.width = settings.height = 64;
    settings.hidden = true;
    std::string error;
    auto window = Window::Open(settings, error);
    ASSERT_TRUE(window) << error;
    Runtime::Get().Reset();
    SceneObject& other = SceneObject::Create("Wall");  // in the scene, but not in the picture
    // The wall stands at the origin like the model and is far larger, so it would fill the icon if
    // the scene were drawn too.
    other.AddComponent<MeshRenderer>().SetShape(ShapeKind::Box, {100, 100, 1});
    SceneObject& model = Runtime::Get().CreatePrototype("Crate");
    // The mesh sits on a child, so framing the model has to take its children into account.
    auto& r = SceneObject::Create("Body", &model.GetTransform()).AddComponent<MeshRenderer>();
    r.SetShape(ShapeKind::Box, {4, 4, 4});
    r.SetColor({1, 0, 0, 1});
    size_t before = Runtime::Get().ObjectCount();
    ThumbnailSettings look;
    look.size = 48;
    Bitmap icon = RenderThumbnail(model, look);
    ASSERT_EQ(icon.width, 48);
    Color32 centre = icon.At(24, 24), corner = icon.At(0, 0);
    // The model is lit, so its red is not a full 255; the check asks for clearly more red than
    // green instead.
    EXPECT_GT(centre.r, centre.g + 40);
    EXPECT_EQ(centre.a, 255);
    EXPECT_EQ(corner.a, 0);
    // The count is taken after a whole frame, so objects whose removal waits for the end of a
    // frame are gone as well.
    Runtime::Get().Frame(1.0 / 60);
    EXPECT_EQ(Runtime::Get().ObjectCount(), before);  // the copy and its camera are gone
    Runtime::Get().Reset();
}

}  // namespace
}  // namespace vantrel
