#pragma once
// The physics engine layer: steps the world inside the frame, keeps bodies and transforms in step,
// and calls the contact hooks of the components.
#include <unordered_map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Runtime.h"

namespace vantrel {

class Collider;
class Rigidbody;

/// What a contact hook is told: the other side, and the contact seen from the own body.
struct Collision {
    Collider* collider = nullptr;  // the other collider; none once it is gone
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;  // the other collider's body's object
    Vector3 point;
    Vector3 normal;            // toward the own body
    Vector3 relativeVelocity;  // the other's minus the own, before the bounce
};

/// A query hit with its components.
struct PhysicsHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    SceneObject* gameObject = nullptr;
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    bool trigger = false;
};

/// Runs the physics world as a module of the frame; made on first use.
class PhysicsModule final : public EngineModule {
public:
    static PhysicsModule& Get();
    PhysicsWorld& World() { return world_; }

    void Simulate(float step) override;
    void ReportContacts() override;
    void LateWork() override;

    Collider* FindCollider(ColliderId id) const;
    PhysicsHit Resolve(const RaycastHit& hit) const;

    std::optional<PhysicsHit> Raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e5f,
                                      uint32_t mask = AllLayers) const;
    std::vector<PhysicsHit> RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e5f,
                                       uint32_t mask = AllLayers) const;
    std::optional<PhysicsHit> SphereCast(Vector3 origin, float radius, Vector3 direction,
                                         float maxDistance = 1e5f, uint32_t mask = AllLayers) const;
    std::vector<PhysicsHit> CapsuleCastAll(Vector3 point1, Vector3 point2, float radius, Vector3 direction,
                                           float maxDistance = 1e5f, uint32_t mask = AllLayers) const;
    std::vector<Collider*> OverlapSphere(Vector3 center, float radius, uint32_t mask = AllLayers) const;

private:
    friend class Collider;
    friend class Rigidbody;
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void SyncFromTransforms();
    void WriteBack();
    void Deliver(const ContactEvent& e, Collider* self, Collider* other, bool sideA, bool wasKinematic);

    struct Pending {
        ContactEvent event;
        bool kinematicA, kinematicB;
    };

    PhysicsWorld world_;
    std::unordered_map<ColliderId, Ref<Collider>> colliders_;
    std::vector<ColliderId> forget_;
    std::vector<Ref<Collider>> colliderList_;
    std::vector<Ref<Rigidbody>> bodies_;
    std::vector<Pending> pending_;
    std::vector<Pending> reporting_;  // the events being reported; kept for its capacity
};

}  // namespace vantrel
