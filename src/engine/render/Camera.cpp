/*
 * Keeps the settings of cameras and lights and turns a camera's state into a CameraView on
 * request. View reads the transform and the target size afresh on each call, so moving the object
 * or changing the target needs no update step. Describe registers the settings by name; the target
 * texture is not among them.
 */
#include "engine/render/Camera.h"

#include "engine/render/RenderModule.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void Camera::Describe(Type<Camera>& type) {
    type.Field("FieldOfView", &Camera::fieldOfView_);
    type.Field("Near", &Camera::nearPlane_);
    type.Field("Far", &Camera::farPlane_);
    type.Field("Depth", &Camera::depth_);
    type.Field("CullingMask", &Camera::cullingMask_);
    type.Field("Clear", &Camera::clear_);
    type.Field("Background", &Camera::background_);
    type.Field("Orthographic", &Camera::orthographic_);
    type.Field("OrthographicSize", &Camera::orthographicSize_);
}

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
    nearPlane_ = nearPlane;
    farPlane_ = farPlane;
}

void Camera::SetTargetTexture(int width, int height, int depthBits) {
    // Replaces the camera's share of any earlier target; that texture lives on while someone else
    // still holds it.
    target_ = std::make_shared<RenderTarget>(width, height, depthBits);
}

CameraView Camera::View() const {
    CameraView v;
    v.position = GetTransform().Position();
    v.rotation = GetTransform().Rotation();
    v.fieldOfView = fieldOfView_;
    v.nearPlane = nearPlane_;
    v.farPlane = farPlane_;
    v.orthographic = orthographic_;
    v.orthographicSize = orthographicSize_;
    // The pixel size also sets the aspect ratio, so a camera with a texture follows the texture's
    // shape and not the screen's.
    if (target_) {
        v.pixelWidth = float(target_->Width());
        v.pixelHeight = float(target_->Height());
    } else {
        Vector2 screen = RenderModule::ScreenSize();
        v.pixelWidth = screen.x;
        v.pixelHeight = screen.y;
    }
    return v;
}

Bitmap Camera::RenderNow() {
    // The drawing must come before the read. Without a target texture, ReadPixels is given a null
    // pointer.
    RenderModule::RenderCamera(*this);
    return Renderer::Get().ReadPixels(target_.get());
}

Camera* Camera::Main() {
    Camera* first = nullptr;
    // A tagged camera ends the search at once; otherwise the first enabled one in FindAll's order
    // wins. The result is null when no camera is enabled, so callers must check it.
    for (Camera* c : Runtime::Get().FindAll<Camera>()) {
        if (!c->IsActiveAndEnabled()) continue;
        if (c->Owner().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Light::Describe(Type<Light>& type) {
    type.Field("Kind", &Light::kind_);
    type.Field("Color", &Light::color_);
    type.Field("Intensity", &Light::intensity_);
    type.Field("Range", &Light::range_);
    type.Field("Shadows", &Light::shadows_);
}

}  // namespace vantrel
