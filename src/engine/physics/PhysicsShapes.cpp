// Turns a collider's description into a Bullet shape with its scale baked in, so that uneven,
// negative and zero scales never reach Bullet as a scaling.
#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsState.h"

namespace vantrel {
namespace {

// Smallest extent given to Bullet, so that a zero size or scale still yields a shape with some
// thickness.
constexpr float MinExtent = 0.0005f;
// Stock margins round box edges by 4 cm, which makes balls hop on tile seams.
constexpr float BoxMargin = 0.001f;

float Abs(float v) {
    return std::fabs(v);
}
// Drops the sign and applies the floor: -2 becomes 2, and 0 becomes 0.0005.
float AtLeast(float v) {
    return std::max(Abs(v), MinExtent);
}

btQuaternion Rotation(Quaternion q) {
    // This is the squared length, so the limit of 1e-12 matches a length of 1e-6. Zero and
    // non-finite quaternions become no rotation, as normalizing them would divide by zero or
    // spread NaN.
    float length = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(length > 1e-12f) || !std::isfinite(length)) return btQuaternion::getIdentity();
    btQuaternion r(q.x, q.y, q.z, q.w);
    return r.normalized();
}

}  // namespace

// Fills in the shape, local frame, volume and empty flag from the description. The old shape is
// freed here, so no Bullet object may still use it; PhysicsWorld calls Detach first. The moving
// flag decides whether a mesh may keep its triangles.
void BuildShape(ColliderData& c, bool moving) {
    const ColliderDesc& d = c.desc;
    Vector3 s = d.scale;
    // The centre keeps the sign of the scale while sizes lose it: centre x = 1 with scale -2 moves
    // the shape to -2, but its width stays positive.
    Vector3 center = Vector3::Scale(d.center, s);
    // The shape's frame: the collider object's pose, then the scaled centre in that object's axes.
    btQuaternion objectRotation = Rotation(d.localRotation);
    btVector3 offset = quatRotate(objectRotation, btVector3(center.x, center.y, center.z));
    Vector3 position = d.localPosition + Vector3(offset.x(), offset.y(), offset.z());
    c.local.position = position;
    c.local.rotation = {objectRotation.x(), objectRotation.y(), objectRotation.z(), objectRotation.w()};
    c.meshInterface.reset();
    c.shape.reset();
    c.empty = false;

    switch (d.shape) {
        case ColliderShape::Box: {
            // Half of the scaled size: size 2 with scale 3 gives 3. The floor applies to the full
            // width, so the smallest half extent is 0.00025.
            btVector3 half(AtLeast(d.size.x * s.x) / 2, AtLeast(d.size.y * s.y) / 2,
                           AtLeast(d.size.z * s.z) / 2);
            auto box = std::make_unique<btBoxShape>(half);
            // The margin must stay well below the thinnest half extent: 0.00025 gives a margin of
            // 0.000025 instead of 0.001.
            box->setMargin(std::min(BoxMargin, 0.1f * half[half.minAxis()]));
            c.volume = 8 * half.x() * half.y() * half.z();
            c.shape = std::move(box);
            break;
        }
        case ColliderShape::Sphere: {
            // A sphere cannot be stretched, so the largest scale axis sets its radius.
            float scale = std::max({Abs(s.x), Abs(s.y), Abs(s.z)});
            float r = AtLeast(d.radius * scale);
            c.shape = std::make_unique<btSphereShape>(r);
            c.volume = 4.0f / 3.0f * SIMD_PI * r * r * r;
            break;
        }
        case ColliderShape::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            float along = Abs(s[axis]);
            float across = std::max(Abs(s[(axis + 1) % 3]), Abs(s[(axis + 2) % 3]));
            float r = AtLeast(d.radius * across);
            // The described height includes both caps, while Bullet wants the cylinder alone.
            // Radius 0.5 and height 2 give a cylinder of 1; height 0.6 is raised to 1 and leaves a
            // cylinder of 0, a ball.
            float h = std::max(Abs(d.height * along), 2 * r);
            float cylinder = std::max(h - 2 * r, 0.0f);
            if (axis == 0)
                c.shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
            else if (axis == 2)
                c.shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
            else
                c.shape = std::make_unique<btCapsuleShape>(r, cylinder);
            c.volume = SIMD_PI * r * r * cylinder + 4.0f / 3.0f * SIMD_PI * r * r * r;
            break;
        }
        case ColliderShape::Mesh: {
            if (!d.mesh || d.mesh->vertices.empty()) break;
            // Mesh vertices are in the object's own space; the centre does not apply to them.
            btVector3 lo(1e30f, 1e30f, 1e30f), hi(-1e30f, -1e30f, -1e30f);
            c.vertices.clear();
            for (Vector3 v : d.mesh->vertices) {
                btVector3 p(v.x * s.x, v.y * s.y, v.z * s.z);
                lo.setMin(p);
                hi.setMax(p);
                c.vertices.insert(c.vertices.end(), {p.x(), p.y(), p.z()});
            }
            // Replaces the position set above, which included the centre; the rotation stays.
            c.local.position = d.localPosition;
            btVector3 extent = hi - lo;
            // The volume is that of the scaled bounding box, not of the mesh itself. The floor
            // keeps a flat mesh above zero.
            c.volume = std::max(extent.x(), MinExtent) * std::max(extent.y(), MinExtent) *
                       std::max(extent.z(), MinExtent);
            int count = static_cast<int>(c.vertices.size() / 3);
            c.indices.clear();
            for (uint32_t i : d.mesh->indices) {
                if (i >= static_cast<uint32_t>(count)) {
                    c.indices.clear();  // a bad index makes the triangles unusable; the hull still works
                    break;
                }
                c.indices.push_back(static_cast<int>(i));
            }
            // Cuts off an incomplete last triangle: 8 indices become 6.
            c.indices.resize(c.indices.size() / 3 * 3);
            // Bullet's triangle mesh shape is meant for objects that do not move, so a moving body
            // gets the convex hull even if convex is off.
            if (moving || d.convex || c.indices.empty()) {
                auto hull = std::make_unique<btConvexHullShape>(c.vertices.data(), static_cast<int>(count),
                                                                static_cast<int>(3 * sizeof(float)));
                hull->optimizeConvexHull();
                hull->setMargin(BoxMargin);
                c.shape = std::move(hull);
            } else {
                // The array only points into c.indices and c.vertices, so neither may be resized
                // while this shape is in use.
                auto array = std::make_unique<btTriangleIndexVertexArray>(
                    static_cast<int>(c.indices.size() / 3), c.indices.data(),
                    static_cast<int>(3 * sizeof(int)), count, c.vertices.data(),
                    static_cast<int>(3 * sizeof(float)));
                c.shape = std::make_unique<btBvhTriangleMeshShape>(array.get(), true);
                // The shape holds a plain pointer to the array; the collider has to own it for as
                // long as the shape lives.
                c.meshInterface = std::move(array);
            }
            break;
        }
        case ColliderShape::Terrain: {
            const HeightField* t = d.terrain.get();
            // A grid needs two samples each way to form a cell, and fewer heights than samplesX *
            // samplesZ would make the copy below read past the end.
            if (!t || t->samplesX < 2 || t->samplesZ < 2 ||
                t->heights.size() < static_cast<size_t>(t->samplesX) * static_cast<size_t>(t->samplesZ))
                break;
            Vector3 size = {AtLeast(t->size.x * s.x), Abs(t->size.y * s.y), AtLeast(t->size.z * s.z)};
            c.heights.resize(static_cast<size_t>(t->samplesX) * static_cast<size_t>(t->samplesZ));
            float lo = 1e30f, hi = -1e30f;
            for (size_t i = 0; i < c.heights.size(); ++i) {
                float h = std::isfinite(t->heights[i]) ? t->heights[i] * size.y : 0.0f;
                c.heights[i] = h;
                lo = std::min(lo, h);
                hi = std::max(hi, h);
            }
            // A flat terrain gets a thin height range instead of an empty one.
            if (hi - lo < MinExtent) hi = lo + MinExtent;
            // Bullet reads the samples from c.heights without copying them, so that vector must
            // keep its storage. The scale is already in the heights, hence the factor of 1.
            auto field = std::make_unique<btHeightfieldTerrainShape>(
                t->samplesX, t->samplesZ, c.heights.data(), 1.0f, lo, hi, 1, PHY_FLOAT, false);
            // Scaling sets the sample spacing: 101 samples over 100 units lie 1 unit apart.
            field->setLocalScaling(btVector3(size.x / static_cast<float>(t->samplesX - 1), 1,
                                             size.z / static_cast<float>(t->samplesZ - 1)));
            // Bullet centres a height field on its bounds; the game's starts at the object's origin.
            btVector3 shift(size.x / 2, (lo + hi) / 2, size.z / 2);
            // For a 100 by 100 field with heights from 0 to 10 the shift is (50, 5, 50), turned
            // into the object's axes. The collider's centre plays no part.
            btVector3 rotated = quatRotate(objectRotation, shift);
            c.local.position = d.localPosition + Vector3(rotated.x(), rotated.y(), rotated.z());
            c.volume = size.x * size.z * std::max(hi - lo, MinExtent);
            c.shape = std::move(field);
            break;
        }
    }
    if (!c.shape) {
        // An empty mesh or terrain still has a place; a tiny sphere keeps the bookkeeping simple.
        c.shape = std::make_unique<btSphereShape>(MinExtent);
        c.volume = 0;
        c.empty = true;
    }
    // The pointer stays valid because the collider lives on the heap; moving its unique_ptr into
    // the map does not move it.
    c.shape->setUserPointer(&c);
}

}  // namespace vantrel
