#pragma once
// Inside of the physics world, shared by its source files. Bullet's types are only named here.
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "base/Random.h"
#include "engine/physics/PhysicsWorld.h"

class btCollisionShape;
class btCollisionObject;
class btRigidBody;
class btCompoundShape;
class btStridingMeshInterface;
class btTypedConstraint;
class btDiscreteDynamicsWorld;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btBroadphaseInterface;
class btConstraintSolver;
struct btOverlapFilterCallback;

namespace vantrel {

struct Pose {
    Vector3 position;
    Quaternion rotation;
};

struct GroupData;
struct ColliderData;

/// What a Bullet object stands for: a moving group, or one collider of a static body.
struct Solid {
    GroupData* group = nullptr;
    ColliderData* single = nullptr;
};

struct ColliderData {
    ColliderId id = 0;
    BodyId body = 0;
    ColliderDesc desc;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> meshInterface;
    std::vector<float> vertices;
    std::vector<int> indices;
    std::vector<float> heights;
    /// The shape's own frame in its body's object space (scale baked into the position).
    Pose local;
    float volume = 0;
    bool empty = false;  // a mesh or terrain without usable data: it meets nothing
    std::unique_ptr<btCollisionObject> staticObject;
    Solid solid;
};

struct BodyData {
    BodyId id = 0;
    BodyDesc desc;
    /// Object frame; kept for static bodies and for bodies between groups.
    Pose pose;
    Vector3 velocity, angularVelocity;
    std::vector<ColliderData*> colliders;
    std::vector<JointId> joints;
    GroupData* group = nullptr;
    Pose inGroup;
    bool identityInGroup = false;  // the object frame is the Bullet body's frame
    Vector3 pendingForce, pendingTorque;
};

/// Bodies welded together move as one Bullet body; a lone body is a group of one.
struct GroupData {
    std::vector<BodyData*> members;
    std::vector<ColliderData*> children;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> rigid;
    Solid solid;
    bool kinematic = false;
    bool rolling = false;
    float drag = 0, angularDrag = 0;
    float mass = 0;
    Pose previous, current;
};

struct JointData {
    JointId id = 0;
    bool fixed = true;
    BodyId a = 0, b = 0;
    Vector3 anchorA, anchorB;
    float length = 0;
    std::unique_ptr<btTypedConstraint> constraint;
};

struct PairRecord {
    ColliderId a = 0, b = 0;
    BodyId bodyA = 0, bodyB = 0;
    bool trigger = false;
    bool known = false;    // reported in an earlier step
    bool flipped = false;  // a collider became or stopped being a trigger
    uint64_t stamp = 0;    // the step that last saw it
    Vector3 point, normal, relativeVelocity;
};

struct PhysicsWorld::State {
    State();
    ~State();

    std::unique_ptr<btCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btOverlapFilterCallback> filter;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    Vector3 gravity{0, -9.81f, 0};
    uint32_t layerMask[32];
    uint32_t nextId = 1;
    uint64_t steps = 0;
    float lastStep = 0.02f;

    std::unordered_map<BodyId, std::unique_ptr<BodyData>> bodies;
    std::unordered_map<ColliderId, std::unique_ptr<ColliderData>> colliders;
    std::unordered_map<JointId, std::unique_ptr<JointData>> joints;
    std::vector<std::unique_ptr<GroupData>> groups;
    std::vector<BodyId> dirty;
    bool ropesDirty = false;
    int rollingGroups = 0;

    std::unordered_map<uint64_t, PairRecord> pairs;
    std::vector<uint64_t> seen;
    std::vector<BodyId> forced;
    std::unordered_set<ColliderId> teleported;
    std::vector<PairRecord> removedPairs;
    std::vector<ContactEvent> events;
    /// The way this world parts two capsules that share one axis, across it; drawn for each world, so
    /// that two machines, each moving its own body out of the other's copy, part their bodies apart.
    float partingAngle = RandomGenerator().Range(0.0f, 2 * Mathf::Pi);

    BodyData* FindBody(BodyId id) const;
    ColliderData* FindCollider(ColliderId id) const;
    /// Rebuilds the groups and static objects that changed.
    void Flush();
    void MarkDirty(BodyData& body);
    Pose BodyPose(const BodyData& body) const;
    void WakeAround(btCollisionObject* object);
    void RemoveGroup(GroupData* group);
    /// Takes the body's Bullet objects down, keeping poses and velocities, to be rebuilt at the next flush.
    void Detach(BodyData& body);
    void BuildGroup(std::vector<BodyData*> members);
    void RemoveStatic(BodyData& body);
    void BuildStatic(BodyData& body);
    void RebuildRopes();
    void ApplyGravity(GroupData& group);
    void ForgetPairsOf(ColliderId collider);
    ColliderData* Resolve(const btCollisionObject* object, int childIndex) const;
    uint32_t GroupLayers(const Solid& solid) const;
    bool SolidsMayCollide(const Solid& a, const Solid& b) const;
    bool LayersCollideImpl(int a, int b) const { return (layerMask[a & 31] >> (b & 31)) & 1u; }

    void PartCoincidentCapsules(btPersistentManifold& manifold, int point) const;
    void BeforeNarrowPhase();
    void AfterNarrowPhase();
    void CollectEvents();
};

/// Bakes the collider's scale into a Bullet shape and sets its local frame and volume.
void BuildShape(ColliderData& collider, bool moving);

}  // namespace vantrel
