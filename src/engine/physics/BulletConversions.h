#pragma once
// Values between the game's types and the physics library's; only the physics layer's .cpp files see it.
#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsState.h"

namespace vantrel {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btTransform ToBt(const Pose& p) {
    return btTransform(btQuaternion(p.rotation.x, p.rotation.y, p.rotation.z, p.rotation.w),
                       ToBt(p.position));
}
inline Pose FromBt(const btTransform& t) {
    btQuaternion q = t.getRotation();
    return {FromBt(t.getOrigin()), {q.x(), q.y(), q.z(), q.w()}};
}

}  // namespace vantrel
