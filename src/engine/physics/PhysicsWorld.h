#pragma once
// The rigid-body world under the physics components. Bodies, colliders and joints are named by ids that
// are never reused, so a stale id is harmless: every call on one is ignored or answers a neutral value.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "base/Math.h"

namespace vantrel {

using BodyId = uint32_t;
using ColliderId = uint32_t;
using JointId = uint32_t;

enum class ColliderShape : uint8_t { Box, Sphere, Capsule, Mesh, Terrain };
enum class ForceMode : uint8_t { Force, Acceleration, Impulse, VelocityChange };

/// Surface of one collider. A touching pair uses the average of the two colliders' values, for each
/// friction and for bounciness; static friction holds below 0.05 m/s of slip, dynamic friction above.
struct PhysicsMaterial {
    float dynamicFriction = 0.6f;
    float staticFriction = 0.6f;
    float bounciness = 0.0f;
    bool operator==(const PhysicsMaterial&) const = default;
};

/// Triangles of a mesh collider, in the collider object's space.
struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};

/// Heights of a terrain collider: samplesX by samplesZ values in 0..1, row by row along z, spread over
/// size.x by size.z from the object's origin and scaled by size.y.
struct HeightField {
    int samplesX = 0;
    int samplesZ = 0;
    std::vector<float> heights;
    Vector3 size{1, 1, 1};
};

/// One collider as its component describes it; the world bakes the scale into the shape.
struct ColliderDesc {
    ColliderShape shape = ColliderShape::Box;
    Vector3 center;
    Vector3 size{1, 1, 1};
    float radius = 0.5f;
    float height = 2.0f;  // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    std::shared_ptr<const TriangleMesh> mesh;
    bool convex = false;  // a mesh on a moving body is always its convex hull
    std::shared_ptr<const HeightField> terrain;
    bool trigger = false;
    PhysicsMaterial material;
    int layer = 0;
    /// Pose of the collider's object in its body's object space, and the object's world scale, which
    /// may be uneven, negative or zero.
    Vector3 localPosition;
    Quaternion localRotation;
    Vector3 scale{1, 1, 1};
};

/// Settings of a body. A static body never moves by itself and never meets another static one.
struct BodyDesc {
    bool isStatic = false;
    float mass = 1.0f;
    bool kinematic = false;
    bool useGravity = true;
    float drag = 0.0f;  // v *= 1 - drag * dt each step
    float angularDrag = 0.05f;
    bool freezeRotation = false;
    /// In the body's object space; left out, it follows the colliders.
    std::optional<Vector3> centerOfMass;
};

struct RaycastHit {
    ColliderId collider = 0;
    BodyId body = 0;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    bool trigger = false;
};

/// A contact or trigger pair as it began, stayed or ended in the last step. Sides are ordered; `normal`
/// points toward A's body and `relativeVelocity` is B's velocity minus A's, both before the solver.
struct ContactEvent {
    enum class Phase : uint8_t { Begin, Stay, End };
    Phase phase = Phase::Begin;
    bool trigger = false;
    ColliderId colliderA = 0, colliderB = 0;
    BodyId bodyA = 0, bodyB = 0;
    Vector3 point;
    Vector3 normal;
    Vector3 relativeVelocity;
};

inline constexpr uint32_t AllLayers = 0xffffffffu;

/// Rigid bodies on Bullet, with the set-up that keeps balls on tiled floors and welded builds stiff.
class PhysicsWorld {
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void SetGravity(Vector3 gravity);
    Vector3 Gravity() const;
    void SetLayerCollision(int layerA, int layerB, bool collide);
    bool LayersCollide(int layerA, int layerB) const;

    BodyId CreateBody(const BodyDesc& desc, Vector3 position, Quaternion rotation);
    void DestroyBody(BodyId body);
    bool Exists(BodyId body) const;
    const BodyDesc* Desc(BodyId body) const;
    void SetMass(BodyId body, float mass);
    /// Clears velocity and spin either way.
    void SetKinematic(BodyId body, bool kinematic);
    void SetUseGravity(BodyId body, bool useGravity);
    void SetDrag(BodyId body, float drag, float angularDrag);
    void SetFreezeRotation(BodyId body, bool freeze);
    void SetCenterOfMass(BodyId body, std::optional<Vector3> centerOfMass);

    ColliderId AddCollider(BodyId body, const ColliderDesc& desc);
    void UpdateCollider(ColliderId collider, const ColliderDesc& desc);
    void RemoveCollider(ColliderId collider);
    BodyId BodyOf(ColliderId collider) const;
    bool IsTrigger(ColliderId collider) const;

    Vector3 Position(BodyId body) const;
    Quaternion Rotation(BodyId body) const;
    /// Pose between the last two steps, alpha 0 the older and 1 the newer.
    void InterpolatedPose(BodyId body, float alpha, Vector3& position, Quaternion& rotation) const;
    /// Puts the body there before the next step without giving it velocity; a dynamic body keeps the
    /// one it has. The contacts of a dynamic body end (and begin again if it still touches); those
    /// of a kinematic body, which its owner moves this way, carry on. Welded bodies come along.
    void SetPose(BodyId body, Vector3 position, Quaternion rotation);
    Vector3 WorldCenterOfMass(BodyId body) const;
    Vector3 Velocity(BodyId body) const;
    Vector3 AngularVelocity(BodyId body) const;
    void SetVelocity(BodyId body, Vector3 velocity);
    void SetAngularVelocity(BodyId body, Vector3 velocity);
    /// Force and acceleration last for the next step only. Ignored on kinematic and static bodies.
    void AddForce(BodyId body, Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(BodyId body, Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(BodyId body, Vector3 torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping(BodyId body) const;
    /// The pose of a moving body that is awake; false for sleeping and static ones.
    bool AwakePose(BodyId body, Vector3& position, Quaternion& rotation) const;
    void WakeUp(BodyId body);

    /// Welds b to a where they stand now; b 0 welds a to the world.
    JointId AddFixedJoint(BodyId a, BodyId b);
    /// Keeps anchorB within maxDistance of anchorA; anchors are in their body's object space, or in
    /// the world for b 0.
    JointId AddRopeJoint(BodyId a, Vector3 anchorA, BodyId b, Vector3 anchorB, float maxDistance);
    void SetRopeLength(JointId joint, float maxDistance);
    void RemoveJoint(JointId joint);

    void Step(float dt);
    /// Begins, stays and ends of the last step, each pair once.
    const std::vector<ContactEvent>& Events() const;
    uint64_t StepCount() const;

    std::optional<RaycastHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                      uint32_t mask = AllLayers) const;
    std::vector<RaycastHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                       uint32_t mask = AllLayers) const;
    std::optional<RaycastHit> SphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                         uint32_t mask = AllLayers) const;
    /// Every collider the capsule meets, those it starts in included (at distance 0), nearest first.
    std::vector<RaycastHit> CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                           float maxDistance, uint32_t mask = AllLayers) const;
    /// Nearest solid hit of a capsule sweep, ignoring one body and colliders it starts in.
    std::optional<RaycastHit> CapsuleSweep(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                           float maxDistance, uint32_t mask, BodyId ignore) const;
    std::vector<ColliderId> OverlapSphere(Vector3 center, float radius, uint32_t mask = AllLayers) const;
    /// World-space triangles of the static solid colliders on the masked layers, each facing up:
    /// what a navigation mesh is built from.
    void StaticTriangles(std::vector<float>& vertices, std::vector<int>& triangles,
                         uint32_t mask = AllLayers) const;

    struct State;

private:
    std::unique_ptr<State> state_;
};

}  // namespace vantrel
