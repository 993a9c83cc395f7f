/*
 * Draws models or whole scenes into bitmaps with a temporary camera that is destroyed again before
 * the picture is returned. RenderThumbnail copies one object far away from the scene, while the
 * RenderScenePicture without a pose gathers the bounds of the enabled renderers; both hand bounds
 * and a layer mask to Frame, which works out the camera's place. The RenderScenePicture with a
 * pose skips the framing. All of them return an empty bitmap without a context or a ready
 * renderer.
 */
#include "engine/render/Thumbnail.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

namespace {

/// Looks at the bounds from the settings' direction, close enough that they fill the narrower side.
Bitmap Frame(const Bounds& bounds, const ThumbnailSettings& settings, uint32_t mask) {
    const int width = settings.size;
    const int height = settings.height > 0 ? settings.height : settings.size;
    SceneObject& eye = SceneObject::Create("ThumbnailCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetCullingMask(mask);
    camera.SetClear(settings.sky ? ClearMode::Sky : ClearMode::SolidColor);
    camera.SetBackground({0, 0, 0, 0});
    // The field of view is vertical: a tall picture narrows it across, so it widens to keep the framing.
    const float aspect = float(width) / float(height);
    // Half the viewing angle across the narrower side. At 30 degrees a square picture gives 15;
    // one half as wide as high gives atan(0.268 * 0.5), about 7.6. Wide pictures are capped at an
    // aspect of 1, as there the height is the narrower side.
    const float halfAcross =
        std::atan(std::tan(settings.fieldOfView * 0.5f * Mathf::Deg2Rad) * std::min(aspect, 1.0f));
    camera.SetFieldOfView(settings.fieldOfView);
    camera.SetTargetTexture(width, height, 24);
    float radius = std::max(0.01f, (bounds.max - bounds.min).Length() * 0.5f);
    // At this distance the sphere around the bounds just touches the edges of the view. A unit
    // cube has a radius of 0.866, so at 15 degrees the camera stands 0.866 / 0.259, about 3.35,
    // away; a zoom of 2 halves that.
    float distance = radius / std::sin(halfAcross) / std::max(settings.zoom, 0.01f);
    Vector3 dir = settings.direction.Normalized();
    if (dir.SqrLength() == 0) dir = Vector3::Forward();
    eye.GetTransform().SetPosition(bounds.Center() - dir * distance);
    eye.GetTransform().SetRotation(Quaternion::LookRotation(dir));
    // Leaves a radius to spare before and behind the sphere. A high zoom can bring the near plane
    // to zero or less, hence the floor.
    camera.SetClipPlanes(std::max(0.01f, distance - radius * 2), distance + radius * 2);
    Bitmap picture = camera.RenderNow();
    Runtime::Get().DestroyImmediate(eye);
    return picture;
}

}  // namespace

Bitmap RenderThumbnail(const SceneObject& original, const ThumbnailSettings& settings) {
    if (!Window::ContextId() || !Renderer::Get().Ready()) return {};
    Runtime& runtime = Runtime::Get();
    // Far from everything else, on a layer of its own, so that only the copy is in the picture.
    constexpr int kLayer = 31;
    const Vector3 away{0, -10000, 0};
    SceneObject& copy = runtime.Instantiate(original, away, Quaternion::Identity());
    std::vector<MeshRenderer*> renderers = copy.GetComponentsInChildren<MeshRenderer>();
    // Without any renderer the bounds stay a point at the copy's place, and the picture shows only
    // the background. Otherwise the first renderer replaces that point, so that it doesn't stretch
    // the framing.
    Bounds bounds{away, away};
    bool first = true;
    for (MeshRenderer* r : renderers) {
        r->Owner().SetLayer(kLayer);
        Bounds b = r->WorldBounds();
        if (first) bounds = b;
        bounds.Encapsulate(b.min);
        bounds.Encapsulate(b.max);
        first = false;
    }
    Bitmap picture = Frame(bounds, settings, 1u << kLayer);
    runtime.DestroyImmediate(copy);
    return picture;
}

Bitmap RenderScenePicture(const ThumbnailSettings& settings, Vector3 position, Quaternion rotation) {
    if (!Window::ContextId() || !Renderer::Get().Ready()) return {};
    SceneObject& eye = SceneObject::Create("ThumbnailCamera");
    Camera& camera = eye.AddComponent<Camera>();
    // This view always shows the sky; of the settings only the size, height and field of view are
    // used.
    camera.SetClear(ClearMode::Sky);
    camera.SetFieldOfView(settings.fieldOfView);
    camera.SetTargetTexture(settings.size, settings.height > 0 ? settings.height : settings.size, 24);
    camera.SetClipPlanes(0.1f, 1000);
    eye.GetTransform().SetPosition(position);
    eye.GetTransform().SetRotation(rotation);
    Bitmap picture = camera.RenderNow();
    Runtime::Get().DestroyImmediate(eye);
    return picture;
}

Bitmap RenderScenePicture(const ThumbnailSettings& settings) {
    if (!Window::ContextId() || !Renderer::Get().Ready()) return {};
    Bounds bounds{};
    bool first = true;
    uint32_t layers = 0;
    for (MeshRenderer* r : Runtime::Get().FindAll<MeshRenderer>()) {
        if (!r->IsActiveAndEnabled()) continue;
        Bounds b = r->WorldBounds();
        if (first) bounds = b;
        bounds.Encapsulate(b.min);
        bounds.Encapsulate(b.max);
        // Collects the layers in use, so that the camera's mask covers every renderer that was
        // framed. The & 31 keeps the shift inside the 32-bit mask.
        layers |= 1u << (r->Owner().Layer() & 31);
        first = false;
    }
    if (first) return {};
    return Frame(bounds, settings, layers);
}

}  // namespace vantrel
