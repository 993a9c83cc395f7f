#pragma once
// A camera component: draws the scene from its object, to the screen or into a texture.
#include <memory>

#include "engine/render/Bitmap.h"
#include "engine/render/CameraView.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Component.h"

namespace vantrel {

class RenderTarget;

/// Cameras draw in order of Depth, lowest first; a camera with a target texture draws into it.
class Camera : public Component {
public:
    static void Describe(Type<Camera>& type);

    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float Depth() const { return depth_; }
    void SetDepth(float depth) { depth_ = depth; }
    uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(uint32_t mask) { cullingMask_ = mask; }
    ClearMode Clear() const { return clear_; }
    void SetClear(ClearMode clear) { clear_ = clear; }
    void SetBackground(Color c) { background_ = c; }
    Color Background() const { return background_; }
    void SetClipPlanes(float nearPlane, float farPlane);
    /// Draws into a new texture of that size (depth 16 or 24 bits) instead of the screen.
    void SetTargetTexture(int width, int height, int depthBits = 24);
    void SetTargetTexture(std::shared_ptr<RenderTarget> target) { target_ = std::move(target); }
    const std::shared_ptr<RenderTarget>& TargetTexture() const { return target_; }

    /// The view at the current pose, sized to its target or the screen.
    CameraView View() const;
    /// Pixels with the origin bottom left; z is the distance in front.
    Vector3 WorldToScreenPoint(Vector3 world) const { return View().WorldToScreenPoint(world); }
    Ray ScreenPointToRay(Vector2 pixel) const { return View().ScreenPointToRay(pixel); }
    /// Draws once now, whether enabled or not, and gives the picture back.
    Bitmap RenderNow();
    /// The enabled camera tagged "MainCamera", else the first enabled one.
    static Camera* Main();

private:
    float fieldOfView_ = 60, nearPlane_ = 0.1f, farPlane_ = 1000, depth_ = 0;
    uint32_t cullingMask_ = 0xFFFFFFFFu;
    ClearMode clear_ = ClearMode::Sky;
    Color background_{0.2f, 0.25f, 0.3f, 1};
    bool orthographic_ = false;
    float orthographicSize_ = 5;
    std::shared_ptr<RenderTarget> target_;
};

/// The sun (directional) or a point light. The first enabled directional light is the sun.
class Light : public Component {
public:
    enum class Kind : uint8_t { Directional, Point };
    static void Describe(Type<Light>& type);
    Kind GetKind() const { return kind_; }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float Intensity() const { return intensity_; }
    void SetIntensity(float i) { intensity_ = i; }
    float Range() const { return range_; }
    bool Shadows() const { return shadows_; }
    void SetShadows(bool on) { shadows_ = on; }

private:
    Kind kind_ = Kind::Directional;
    Color color_{1.0f, 0.9f, 0.75f, 1};
    float intensity_ = 1.05f, range_ = 10;
    bool shadows_ = true;
};

}  // namespace vantrel
