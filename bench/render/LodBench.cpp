// What the detail controls save in a frame of an outdoor map: a grove of palms seen across open
// ground, drawn in full, with detail groups that drop the distant ones, and with the cheaper shader
// level on top.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/LodGroup.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel::bench {
namespace {

constexpr int kColumns = 25, kRows = 16;  // 400 palms
constexpr float kSpacing = 12;
/// The island's generated groups use this transition height on every platform.
constexpr float kTransition = 0.05f;

Window* GroveWindow() {
    static std::unique_ptr<Window> window = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowSettings settings;
        settings.width = 1280;
        settings.height = 720;
        settings.hidden = true;
        settings.vsync = false;
        settings.targetFrameRate = 0;
        std::string error;
        auto opened = Window::Open(settings, error);
        if (!opened) std::fprintf(stderr, "%s\n", error.c_str());
        return opened;
    }();
    return window.get();
}

/// A palm of a trunk and a crown, grouped when asked; returns nothing.
void Palm(Vector3 at, bool grouped) {
    SceneObject& palm = SceneObject::Create("Palm");
    palm.GetTransform().SetPosition(at);
    SceneObject& trunk = SceneObject::Create("Trunk", &palm.GetTransform());
    trunk.GetTransform().SetLocalPosition({0, 3, 0});
    trunk.GetTransform().SetLocalScale({0.4f, 6, 0.4f});
    auto& trunkRenderer = trunk.AddComponent<MeshRenderer>();
    trunkRenderer.SetShape(ShapeKind::Cylinder);
    SceneObject& crown = SceneObject::Create("Crown", &palm.GetTransform());
    crown.GetTransform().SetLocalPosition({0, 6.5f, 0});
    crown.GetTransform().SetLocalScale({3, 1.2f, 3});
    auto& crownRenderer = crown.AddComponent<MeshRenderer>();
    crownRenderer.SetShape(ShapeKind::Sphere);
    if (!grouped) return;
    LodLevel level;
    level.screenRelativeHeight = kTransition;
    level.renderers = {Ref<MeshRenderer>(&trunkRenderer), Ref<MeshRenderer>(&crownRenderer)};
    palm.AddComponent<LodGroup>().SetLevels({level});
}

/// Argument: 0 full detail, 1 detail groups, 2 detail groups and the lowest shader level.
void DrawGrove(benchmark::State& state) {
    if (!GroveWindow()) {
        state.SkipWithError("no drawing context");
        return;
    }
    const int mode = int(state.range(0));
    Runtime& runtime = Runtime::Get();
    runtime.Reset();
    Renderer& renderer = Renderer::Get();
    QualitySettings saved = renderer.Quality();
    renderer.Quality() = QualitySettings::ForLevel(1);
    renderer.Quality().maximumShaderLod = mode == 2 ? 150 : 600;
    SceneObject& eye = SceneObject::Create("Eye");
    eye.GetTransform().SetPosition({0, 2, -10});
    auto& camera = eye.AddComponent<Camera>();
    camera.SetFieldOfView(60);
    SceneObject::Create("Sun").AddComponent<Light>();
    SceneObject& ground = SceneObject::Create("Ground");
    ground.GetTransform().SetPosition({0, -0.5f, 150});
    ground.GetTransform().SetLocalScale({400, 1, 400});
    ground.AddComponent<MeshRenderer>().SetShape(ShapeKind::Box);
    for (int i = 0; i < kColumns * kRows; ++i) {
        const float x = (float(i % kColumns) - kColumns / 2.0f) * kSpacing;
        const float z = 10 + float(i / kColumns) * kSpacing * 1.5f;
        Palm({x, 0, z}, mode > 0);
    }
    runtime.Frame(1.0 / 60);  // wakes the renderers and makes the shared meshes
    RenderModule drawing;
    for (auto _ : state) {
        drawing.Draw();
        renderer.Finish();
    }
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = renderer.Stats().triangles;
    state.counters["visible"] = renderer.Stats().visible;
    renderer.Quality() = saved;
    runtime.Reset();
}
BENCHMARK(DrawGrove)
    ->Name("Draw/grove")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace vantrel::bench
