/*
 * Turns the scene into draw lists and hands them to the Renderer, one pass per camera. Draw runs
 * once a frame: it starts the renderer's frame, orders the cameras, settles the levels of detail,
 * gathers lights and meshes once, then adds the camera-facing effects anew for each camera.
 * RenderCamera does the same for a single camera on demand, without starting a frame. Draw items
 * hold bare pointers, so the components that own the meshes and materials must outlive the pass.
 */
#include "engine/render/RenderModule.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Effects.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

std::vector<DrawItem> Gather() {
    std::vector<DrawItem> items;
    Environment& env = Renderer::Get().GetEnvironment();
    env.pointLights.clear();
    bool sun = false;
    for (Light* light : Runtime::Get().FindAll<Light>()) {
        if (!light->IsActiveAndEnabled()) continue;
        // The first active directional light found becomes the sun and later ones are ignored.
        // With none, the environment's sun fields stay as they were.
        if (light->GetKind() == Light::Kind::Directional && !sun) {
            sun = true;
            env.sunDirection = light->GetTransform().Forward();
            env.sunColor = light->GetColor();
            env.sunIntensity = light->Intensity();
            env.sunShadows = light->Shadows();
        } else if (light->GetKind() == Light::Kind::Point &&
                   env.pointLights.size() < Environment::kMaxPointLights) {
            // Point lights carry their intensity inside the colour, while the sun's is kept apart
            // and multiplied in by SetDaylight. Lights beyond the limit are dropped in the order
            // found, not by distance.
            Color c = light->GetColor() * light->Intensity();
            env.pointLights.push_back({light->GetTransform().Position(), light->Range(), c});
        }
    }
    for (MeshRenderer* r : Runtime::Get().FindAll<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled() || r->LodHidden()) continue;
        const auto& mesh = r->GetMesh();
        if (!mesh) continue;
        DrawItem item;
        item.mesh = mesh.get();
        item.material = r->SharedMaterial().get();
        item.matrix = r->GetTransform().LocalToWorld();
        item.bounds = r->WorldBounds();
        item.layer = r->Owner().Layer();
        item.castShadows = r->CastShadows();
        item.shadowOnly = r->ShadowOnly();
        items.push_back(item);
    }
    return items;
}

std::vector<RenderModule::EffectSource>& Sources() {
    // A local static is built on first use, so a source may be added at any point of start-up.
    static std::vector<RenderModule::EffectSource> sources;
    return sources;
}

// Lines, trails and particles turn toward each camera, so they are built per pass.
void AddEffects(std::vector<DrawItem>& items, const CameraView& eye) {
    for (const auto& source : Sources()) source(items, eye);
    auto add = [&](const Mesh* mesh, const Material* material, const SceneObject& owner) {
        if (!mesh || !mesh->IndexCount()) return;
        DrawItem item;
        item.mesh = mesh;
        item.material = material;
        // The mesh's own bounds serve as world bounds in culling, so effect meshes have to be
        // built in world space.
        item.bounds = mesh->LocalBounds();
        item.layer = owner.Layer();
        item.castShadows = false;
        items.push_back(item);
    };
    for (Ribbon* r : Runtime::Get().FindAll<Ribbon>())
        if (r->IsActiveAndEnabled()) add(r->Build(eye), r->DrawnMaterial(), r->Owner());
    for (ParticleSystem* p : Runtime::Get().FindAll<ParticleSystem>())
        if (p->IsActiveAndEnabled()) add(p->Build(eye), p->DrawnMaterial(), p->Owner());
}

RenderPass PassOf(const Camera& camera) {
    RenderPass pass;
    pass.view = camera.View();
    pass.cullingMask = camera.CullingMask();
    pass.clear = camera.Clear();
    pass.background = camera.Background();
    // Null means the screen. The camera keeps ownership of its target.
    pass.target = camera.TargetTexture().get();
    return pass;
}

}  // namespace

void RenderModule::AddEffectSource(EffectSource source) {
    Sources().push_back(std::move(source));
}

Vector2 RenderModule::ScreenSize() {
    Window* w = Window::Current();
    return w ? Vector2{float(w->PixelWidth()), float(w->PixelHeight())} : Vector2{1280, 720};
}

void RenderModule::Draw() {
    Vector2 screen = ScreenSize();
    Renderer& renderer = Renderer::Get();
    renderer.BeginFrame(int(screen.x), int(screen.y));
    if (!renderer.Ready()) return;
    auto cameras = Runtime::Get().FindAll<Camera>();
    // Disabled cameras go before the sort and the empty check, so a scene with only disabled ones
    // still gets the black pass.
    std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
    // Cameras that draw into textures go first, so that the screen's cameras show this frame's pictures.
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) {
        bool at = a->TargetTexture() != nullptr, bt = b->TargetTexture() != nullptr;
        if (at != bt) return at;
        // Lower depth draws first, so higher depth lands on top; the stable sort keeps equal
        // depths in the order found.
        return a->Depth() < b->Depth();
    });
    // Levels of detail follow the main camera, so that every view of a frame shows the same level.
    if (Camera* main = Camera::Main())
        for (LodGroup* group : Runtime::Get().FindAll<LodGroup>())
            if (group->IsActiveAndEnabled()) group->Apply(main->View(), renderer.Quality().lodBias);
    // Has to follow the level-of-detail step, because it skips renderers by the LodHidden flag
    // which that step updates.
    auto items = Gather();
    if (cameras.empty()) {
        RenderPass blank;
        blank.clear = ClearMode::SolidColor;
        blank.background = {0, 0, 0, 1};
        blank.view.pixelWidth = screen.x;
        blank.view.pixelHeight = screen.y;
        renderer.Render(blank, {});
        return;
    }
    size_t world = items.size();
    for (Camera* camera : cameras) {
        RenderPass pass = PassOf(*camera);
        // Drops the effects built for the previous camera. With 200 world items and 12 effects the
        // list goes from 212 back to 200 before the next camera adds its own.
        items.resize(world);
        AddEffects(items, pass.view);
        renderer.Render(pass, items);
    }
}

void RenderModule::RenderCamera(Camera& camera) {
    Renderer& renderer = Renderer::Get();
    if (!renderer.Ready()) return;
    // Levels of detail are not applied here, so the meshes shown are those chosen by the last
    // Draw.
    auto items = Gather();
    RenderPass pass = PassOf(camera);
    AddEffects(items, pass.view);
    renderer.Render(pass, items);
}

bool SaveScreenshot(const std::string& path) {
    Bitmap picture = Renderer::Get().ReadPixels();
    // An empty picture means there was no context or no screen size to read.
    if (picture.Empty()) return false;
    return picture.SavePng(path);
}

}  // namespace vantrel
