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

Bitmap RenderThumbnail(const SceneObject& original, const ThumbnailSettings& settings) {
    if (!Window::ContextId() || !Renderer::Get().Ready()) return {};
    Runtime& runtime = Runtime::Get();
    // Far from everything else, on a layer of its own, so that only the copy is in the picture.
    constexpr int kLayer = 31;
    const Vector3 away{0, -10000, 0};
    SceneObject& copy = runtime.Instantiate(original, away, Quaternion::Identity());
    std::vector<MeshRenderer*> renderers = copy.GetComponentsInChildren<MeshRenderer>();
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
    SceneObject& eye = SceneObject::Create("ThumbnailCamera");
    Camera& camera = eye.AddComponent<Camera>();
    camera.SetCullingMask(1u << kLayer);
    camera.SetClear(settings.sky ? ClearMode::Sky : ClearMode::SolidColor);
    camera.SetBackground({0, 0, 0, 0});
    camera.SetFieldOfView(settings.fieldOfView);
    camera.SetTargetTexture(settings.size, settings.size, 24);
    float radius = std::max(0.01f, (bounds.max - bounds.min).Length() * 0.5f);
    float distance = radius / std::sin(settings.fieldOfView * 0.5f * Mathf::Deg2Rad);
    Vector3 dir = settings.direction.Normalized();
    if (dir.SqrLength() == 0) dir = Vector3::Forward();
    eye.GetTransform().SetPosition(bounds.Center() - dir * distance);
    eye.GetTransform().SetRotation(Quaternion::LookRotation(dir));
    camera.SetClipPlanes(std::max(0.01f, distance - radius * 2), distance + radius * 2);
    Bitmap picture = camera.RenderNow();
    runtime.DestroyImmediate(eye);
    runtime.DestroyImmediate(copy);
    return picture;
}

}  // namespace vantrel
