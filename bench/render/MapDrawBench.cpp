// One frame of every map of every mode, loaded from the content as the game loads it and seen from the
// map's own view point, at the lowest and at the default quality; compare with `BareCubes`.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/Game.h"
#include "engine/content/Builder.h"
#include "engine/content/Content.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"

namespace vantrel::bench {
namespace {

/// The maps that content/modes lists, mode by mode.
constexpr const char* kMaps[] = {"FFA_TownSquare", "FFA_Warehouse", "FFA_House",      "FFA_Island",
                                 "FFA_Rooftops",   "FFA_Ruins",     "Bhop_Steps",     "Golf_Meadow",
                                 "Golf_Canyon",    "Mafia_Harbor",  "Minigames_Park", "Murder_Manor",
                                 "Sandbox_Flats",  "Sandbox_Moon",  "Surf_Waves",     "Zombie_Town"};

Window* MapWindow() {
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

/// The game's content and described classes, once for the whole run.
bool OpenContent() {
    static const bool opened = [] {
        const std::string folder = FindContent();
        if (folder.empty() || !Content::Open(folder)) return false;
        RegisterAllTypes();
        Runtime::Get().SetSceneBuilder(&Builder::BuildScene);
        return true;
    }();
    return opened;
}

/// One timed frame; by name for a profiler that counts only inside it
/// (`valgrind --tool=callgrind --toggle-collect='*MeasuredDraw*'`).
[[gnu::noinline]] void MeasuredDraw(RenderModule& drawing, Renderer& renderer) {
    drawing.Draw();
    renderer.Finish();
}

/// The map of that name at the lowest quality or at the default.
void DrawMap(benchmark::State& state, const std::string& map, bool defaultQuality) {
    if (!MapWindow() || !OpenContent()) {
        state.SkipWithError("no drawing context or no content");
        return;
    }
    if (Content::SceneKey(map).empty()) {
        state.SkipWithError("the map's scene is not in the content");
        return;
    }
    Runtime& runtime = Runtime::Get();
    runtime.Reset();
    Renderer& renderer = Renderer::Get();
    QualitySettings saved = renderer.Quality();
    renderer.Quality() = defaultQuality ? QualitySettings{} : QualitySettings::ForLevel(0);
    runtime.LoadScene(map);
    // The load happens at the end of this frame; nothing of the map has started yet, so no component
    // of a mode, which expects a room, leaves the map before it is drawn.
    runtime.Frame(1.0 / 60);
    if (runtime.ActiveScene() != map) {
        state.SkipWithError("the map did not load");
        renderer.Quality() = saved;
        return;
    }
    RenderModule drawing;
    // A first frame builds the shaders and meshes the map needs, which a playing game has long done.
    drawing.Draw();
    renderer.Finish();
    for (auto _ : state) MeasuredDraw(drawing, renderer);
    state.counters["drawCalls"] = renderer.Stats().drawCalls;
    state.counters["triangles"] = renderer.Stats().triangles;
    state.counters["visible"] = renderer.Stats().visible;
    renderer.Quality() = saved;
    runtime.Reset();
}

const bool registered = [] {
    for (const char* map : kMaps)
        for (bool defaultQuality : {false, true})
            benchmark::RegisterBenchmark(
                (std::string("Draw/") + map + (defaultQuality ? "/default" : "/lowest")).c_str(),
                [map = std::string(map), defaultQuality](benchmark::State& state) {
                    DrawMap(state, map, defaultQuality);
                })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
    return true;
}();

}  // namespace
}  // namespace vantrel::bench
