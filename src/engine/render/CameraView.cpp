/*
 * Does the camera mathematics through glm, in a left-handed space with z forward and clip depth
 * from -1 to 1. View and Projection combine into ViewProjection, which projects points to the
 * screen and whose inverse turns pixels into rays. Nothing is cached, so changed fields count from
 * the next call, and repeated calls repeat the matrix work.
 */
#include "engine/render/CameraView.h"

#include <cmath>

#include "engine/render/GlmBridge.h"

namespace vantrel {

Frustum Frustum::FromMatrix(const Matrix4x4& viewProjection) {
    glm::mat4 m = ToGlm(viewProjection);
    glm::vec4 rows[4] = {glm::row(m, 0), glm::row(m, 1), glm::row(m, 2), glm::row(m, 3)};
    // A point is inside when -w <= x, y, z <= w in clip space, so each plane is the last row plus
    // or minus another: left, right, bottom, top, near, far. The near plane takes this form only
    // because clip depth starts at -1.
    glm::vec4 p[6] = {rows[3] + rows[0], rows[3] - rows[0], rows[3] + rows[1],
                      rows[3] - rows[1], rows[3] + rows[2], rows[3] - rows[2]};
    Frustum f;
    for (int i = 0; i < 6; ++i) {
        // Unit normals turn the plane equation into a true distance; the length test avoids
        // dividing by zero.
        float length = glm::length(glm::vec3(p[i]));
        if (length > 0) p[i] /= length;
        f.planes[i] = {p[i].x, p[i].y, p[i].z, p[i].w};
    }
    return f;
}

bool Frustum::Intersects(const Bounds& box) const {
    Vector3 c = box.Center(), e = box.Extents();
    for (const auto& p : planes) {
        float distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        // How far the box reaches along the plane's normal. With a centre distance of -2, a reach
        // of 1 leaves the box wholly outside, while a reach of 3 keeps it. A box outside near a
        // corner of the volume may still pass, so true means "perhaps visible".
        float radius = e.x * std::fabs(p.x) + e.y * std::fabs(p.y) + e.z * std::fabs(p.z);
        if (distance + radius < 0) return false;
    }
    return true;
}

Matrix4x4 CameraView::View() const {
    // The inverse of the camera's pose at scale 1 takes world points into camera space.
    return FromGlm(glm::inverse(Trs(position, rotation, {1, 1, 1})));
}

Matrix4x4 CameraView::Projection() const {
    if (orthographic) {
        float h = orthographicSize, w = h * Aspect();
        return FromGlm(glm::orthoLH_NO(-w, w, -h, h, nearPlane, farPlane));
    }
    return FromGlm(glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearPlane, farPlane));
}

Matrix4x4 CameraView::ViewProjection() const {
    return FromGlm(ToGlm(Projection()) * ToGlm(View()));
}

Vector3 CameraView::Forward() const {
    return FromGlm(ToGlm(rotation) * glm::vec3(0, 0, 1));
}
Vector3 CameraView::Right() const {
    return FromGlm(ToGlm(rotation) * glm::vec3(1, 0, 0));
}
Vector3 CameraView::Up() const {
    return FromGlm(ToGlm(rotation) * glm::vec3(0, 1, 0));
}

Vector3 CameraView::WorldToScreenPoint(Vector3 world) const {
    glm::vec4 clip = ToGlm(ViewProjection()) * glm::vec4(ToGlm(world), 1);
    glm::vec3 local = glm::vec3(ToGlm(View()) * glm::vec4(ToGlm(world), 1));
    // A perspective point level with the eye has w = 0; the tiny value avoids a division by zero
    // and puts the point far off screen.
    if (clip.w == 0) clip.w = 1e-20f;
    // Dividing by the absolute value keeps points behind the camera on their own side instead of
    // mirroring them; the negative z tells them apart.
    glm::vec3 ndc = glm::vec3(clip) / std::fabs(clip.w);
    if (orthographic) ndc = glm::vec3(clip);
    return {(ndc.x * 0.5f + 0.5f) * pixelWidth, (ndc.y * 0.5f + 0.5f) * pixelHeight, local.z};
}

Vector3 CameraView::ScreenToWorldPoint(Vector3 p) const {
    Ray ray = ScreenPointToRay({p.x, p.y});
    // Orthographic rays already start on the near plane, so that distance is taken off the depth.
    if (orthographic) return ray.origin + Forward() * (p.z - nearPlane);
    // A point at view depth z lies z / cos(angle) along the ray from the eye.
    float cosine = Vector3::Dot(ray.direction, Forward());
    return position + ray.direction * (cosine > 1e-6f ? p.z / cosine : p.z);
}

Ray CameraView::ScreenPointToRay(Vector2 pixel) const {
    glm::mat4 inverse = glm::inverse(ToGlm(ViewProjection()));
    // Maps pixels to -1..1: x = 320 of 1280 gives -0.5. Both pixel sizes must be non-zero.
    float x = pixel.x / pixelWidth * 2 - 1, y = pixel.y / pixelHeight * 2 - 1;
    glm::vec4 nearPoint = inverse * glm::vec4(x, y, -1, 1), farPoint = inverse * glm::vec4(x, y, 1, 1);
    // After the inverse projection, w is generally not 1, so both points need the division before
    // they can be subtracted.
    glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w, b = glm::vec3(farPoint) / farPoint.w;
    return {FromGlm(a), FromGlm(glm::normalize(b - a))};
}

Bounds TransformBounds(const Bounds& local, const Matrix4x4& matrix) {
    glm::mat4 m = ToGlm(matrix);
    glm::vec3 c = glm::vec3(m * glm::vec4(ToGlm(local.Center()), 1));
    glm::vec3 e = ToGlm(local.Extents());
    glm::vec3 extent{0};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) extent[i] += std::fabs(m[j][i]) * e[j];
    // Each world axis gathers the absolute contributions of the three local ones, which avoids
    // transforming eight corners. A box of half-size 1 turned by 45 degrees about one axis gets a
    // half-size of about 1.41 on the other two. The matrix must be affine, as w is ignored.
    return {FromGlm(c - extent), FromGlm(c + extent)};
}

}  // namespace vantrel
