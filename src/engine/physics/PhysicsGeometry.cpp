// The triangles of static solid colliders, for building navigation meshes from a map.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include "engine/physics/PhysicsState.h"

namespace vantrel {
namespace {

/// Collects triangles of concave shapes in their own space.
struct Gather : btTriangleCallback {
    std::vector<btVector3> points;
    void processTriangle(btVector3* t, int, int) override { points.insert(points.end(), {t[0], t[1], t[2]}); }
};

void Box(const btVector3& lo, const btVector3& hi, std::vector<btVector3>& out) {
    btVector3 c[8];
    for (int i = 0; i < 8; ++i)
        c[i] = btVector3(i & 1 ? hi.x() : lo.x(), i & 2 ? hi.y() : lo.y(), i & 4 ? hi.z() : lo.z());
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    for (const auto& f : faces) {
        out.insert(out.end(), {c[f[0]], c[f[1]], c[f[2]]});
        out.insert(out.end(), {c[f[0]], c[f[2]], c[f[3]]});
    }
}

}  // namespace

void PhysicsWorld::StaticTriangles(std::vector<float>& vertices, std::vector<int>& triangles,
                                   uint32_t mask) const {
    state_->Flush();
    for (auto& [id, c] : state_->colliders) {
        if (!c->staticObject || c->desc.trigger || c->empty || !((mask >> (c->desc.layer & 31)) & 1u))
            continue;
        const btCollisionShape* shape = c->shape.get();
        std::vector<btVector3> local;
        if (shape->isConcave()) {
            Gather gather;
            btVector3 lo(-1e30f, -1e30f, -1e30f), hi(1e30f, 1e30f, 1e30f);
            static_cast<const btConcaveShape*>(shape)->processAllTriangles(&gather, lo, hi);
            local = std::move(gather.points);
        } else {
            // Convex primitives stand in as their bounds in their own frame: exact for boxes.
            btVector3 lo, hi;
            shape->getAabb(btTransform::getIdentity(), lo, hi);
            Box(lo, hi, local);
        }
        const btTransform& world = c->staticObject->getWorldTransform();
        for (size_t i = 0; i + 2 < local.size(); i += 3) {
            btVector3 a = world * local[i], b = world * local[i + 1], d = world * local[i + 2];
            // Every triangle faces up, whatever the winding of its source.
            if ((b - a).cross(d - a).y() < 0) std::swap(b, d);
            int base = static_cast<int>(vertices.size() / 3);
            for (const btVector3& v : {a, b, d}) vertices.insert(vertices.end(), {v.x(), v.y(), v.z()});
            triangles.insert(triangles.end(), {base, base + 1, base + 2});
        }
    }
}

}  // namespace vantrel
