#pragma once
// A camera's geometry: where it stands, what it sees, and the conversions between world and screen.
#include "base/Math.h"
#include "engine/render/MeshData.h"

namespace vantrel {

/// A half-line from `origin` along the unit vector `direction`.
struct Ray {
    Vector3 origin;
    Vector3 direction;
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

/// The six planes of a view volume, for culling boxes.
struct Frustum {
    Vector4 planes[6];  ///< inside where x*px + y*py + z*pz + w >= 0
    static Frustum FromMatrix(const Matrix4x4& viewProjection);
    bool Intersects(const Bounds& box) const;
};

/// Position, rotation and lens of a camera, and the pixel rectangle it draws into.
struct CameraView {
    Vector3 position;
    Quaternion rotation;
    float fieldOfView = 60;  ///< vertical, degrees
    float nearPlane = 0.1f;
    float farPlane = 1000;
    bool orthographic = false;
    float orthographicSize = 5;  ///< half the height seen
    float pixelWidth = 1280, pixelHeight = 720;

    float Aspect() const { return pixelHeight > 0 ? pixelWidth / pixelHeight : 1.0f; }
    Matrix4x4 View() const;
    Matrix4x4 Projection() const;
    Matrix4x4 ViewProjection() const;
    Vector3 Forward() const;
    Vector3 Right() const;
    Vector3 Up() const;
    /// Pixels with the origin bottom left; z is the distance in front of the camera (negative behind).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Through a pixel (origin bottom left), starting on the near plane.
    Ray ScreenPointToRay(Vector2 pixel) const;
    Vector3 ScreenToWorldPoint(Vector3 pixelAndDistance) const;
};

/// Box around a mesh's bounds after a transform.
Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix);

}  // namespace vantrel
