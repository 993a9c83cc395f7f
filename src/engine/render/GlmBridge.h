#pragma once
// Conversions between the game's math types and the matrix library the drawing code computes with.
// Only the drawing layer's .cpp files include this.
#define GLM_FORCE_LEFT_HANDED
#define GLM_FORCE_DEPTH_ZERO_TO_ONE_OFF
#include <glm/glm.hpp>
#include <glm/gtc/matrix_access.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "base/Math.h"

namespace vantrel {

inline glm::vec3 ToGlm(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromGlm(glm::vec3 v) {
    return {v.x, v.y, v.z};
}
inline glm::quat ToGlm(Quaternion q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
inline glm::mat4 ToGlm(const Matrix4x4& m) {
    return glm::make_mat4(m.m);
}
inline Matrix4x4 FromGlm(const glm::mat4& g) {
    Matrix4x4 m;
    const float* p = glm::value_ptr(g);
    for (int i = 0; i < 16; ++i) m.m[i] = p[i];
    return m;
}
inline glm::mat4 Trs(Vector3 position, Quaternion rotation, Vector3 scale) {
    return glm::translate(glm::mat4(1), ToGlm(position)) * glm::mat4_cast(ToGlm(rotation)) *
           glm::scale(glm::mat4(1), ToGlm(scale));
}

}  // namespace vantrel
