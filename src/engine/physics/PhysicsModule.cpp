#include "engine/physics/PhysicsModule.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TimeState.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

PhysicsModule* instance = nullptr;

template <class T>
void Compact(std::vector<Ref<T>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }), list.end());
}

}  // namespace

PhysicsModule& PhysicsModule::Get() {
    if (instance) return *instance;
    auto owned = std::make_unique<PhysicsModule>();
    instance = owned.get();
    Runtime::Get().AddModule(std::move(owned));
    return *instance;
}

void PhysicsModule::Register(Collider& collider) {
    colliders_[collider.id_] = Ref<Collider>(&collider);
    colliderList_.emplace_back(&collider);
}

void PhysicsModule::Unregister(Collider& collider) {
    // Kept until the end it causes has been reported.
    forget_.push_back(collider.id_);
    auto it = std::find(colliderList_.begin(), colliderList_.end(), Ref<Collider>(&collider));
    if (it != colliderList_.end()) colliderList_.erase(it);
}

void PhysicsModule::Register(Rigidbody& body) {
    bodies_.emplace_back(&body);
}

Collider* PhysicsModule::FindCollider(ColliderId id) const {
    auto it = colliders_.find(id);
    return it == colliders_.end() ? nullptr : it->second.Get();
}

void PhysicsModule::SyncFromTransforms() {
    Compact(bodies_);
    for (auto& ref : bodies_) {
        Rigidbody& rb = *ref;
        if (!rb.body_) continue;
        const Transform& t = *rb.transform_;
        if (t.Version() == rb.writtenVersion_) continue;
        // Game code moved the object: the body follows without taking it as velocity.
        world_.SetPose(rb.body_, t.Position(), t.Rotation());
        rb.writtenVersion_ = t.Version();
    }
    Compact(colliderList_);
    for (auto& ref : colliderList_) {
        Collider& c = *ref;
        if (!c.id_) continue;
        const Transform& t = *c.transform_;
        if (t.Version() == c.seenVersion_ && c.Owner().Layer() == c.seenLayer_) continue;
        if (c.ownBody_) world_.SetPose(c.ownBody_, t.Position(), t.Rotation());
        world_.UpdateCollider(c.id_, c.MakeDesc());
        c.seenVersion_ = t.Version();
        c.seenLayer_ = c.Owner().Layer();
    }
}

void PhysicsModule::WriteBack() {
    for (auto& ref : bodies_) {
        Rigidbody* rb = ref.Get();
        Vector3 p;
        Quaternion q;
        if (!rb || !rb->body_ || rb->isKinematic || !world_.AwakePose(rb->body_, p, q)) continue;
        Transform& t = *rb->transform_;
        t.SetPositionAndRotation(p, q);
        rb->writtenVersion_ = t.Version();
    }
    // Colliders below a body moved with it; that is no change of their own.
    for (auto& ref : colliderList_) {
        Collider* c = ref.Get();
        if (c && c->id_ && c->rigidbody_) c->seenVersion_ = c->transform_->Version();
    }
}

void PhysicsModule::Simulate(float step) {
    SyncFromTransforms();
    world_.Step(step);
    WriteBack();
    for (const ContactEvent& e : world_.Events()) {
        const BodyDesc* a = world_.Desc(e.bodyA);
        const BodyDesc* b = world_.Desc(e.bodyB);
        pending_.push_back({e, a && a->kinematic, b && b->kinematic});
    }
}

void PhysicsModule::Deliver(const ContactEvent& e, Collider* self, Collider* other, bool sideA,
                            bool wasKinematic) {
    if (!self) return;
    // A hidden object hears nothing, not even the end that hiding its collider caused. (Only ends
    // can reach one: hiding takes its colliders out of the world.)
    if (e.phase == ContactEvent::Phase::End && !self->Owner().ActiveInHierarchy()) return;
    // A body made kinematic by an earlier hook of this step hears of no more contacts.
    if (Rigidbody* rb = self->AttachedRigidbody(); rb && rb->IsKinematic() && !wasKinematic) return;
    if (e.trigger && !other) return;
    // The collider's object, and its body's when that is another; no allocation, as this runs for
    // every touching pair in every step.
    SceneObject* targets[2] = {&self->Owner(), nullptr};
    if (&self->BodyObject() != &self->Owner()) targets[1] = &self->BodyObject();
    Collision collision;
    if (other) {
        collision.collider = other;
        collision.rigidbody = other->AttachedRigidbody();
        collision.gameObject = &other->BodyObject();
    }
    collision.point = e.point;
    collision.normal = sideA ? e.normal : -e.normal;
    collision.relativeVelocity = sideA ? e.relativeVelocity : -e.relativeVelocity;
    Ref<Collider> otherRef(other);
    for (SceneObject* target : targets) {
        if (!target) continue;
        // By index: a hook may add components, and destroyed ones stay in place until the frame ends.
        const auto& components = target->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c || !c->Alive()) continue;
            if (e.trigger) {
                Collider* o = otherRef.Get();
                if (!o) return;
                if (e.phase == ContactEvent::Phase::Begin)
                    ComponentHooks::TriggerEnter(*c, *o);
                else if (e.phase == ContactEvent::Phase::Stay)
                    ComponentHooks::TriggerStay(*c, *o);
                else
                    ComponentHooks::TriggerExit(*c, *o);
            } else {
                if (e.phase == ContactEvent::Phase::Begin)
                    ComponentHooks::CollisionEnter(*c, collision);
                else if (e.phase == ContactEvent::Phase::Stay)
                    ComponentHooks::CollisionStay(*c, collision);
                else
                    ComponentHooks::CollisionExit(*c, collision);
            }
        }
    }
}

void PhysicsModule::ReportContacts() {
    // Swapped with a kept buffer, so that neither list is allocated afresh in every step; a hook
    // that causes new contacts adds them to pending_ for the next report.
    std::vector<Pending>& events = reporting_;
    events.clear();
    events.swap(pending_);
    std::vector<ColliderId> forget;
    forget.swap(forget_);
    for (const Pending& p : events) {
        Collider* a = FindCollider(p.event.colliderA);
        Collider* b = FindCollider(p.event.colliderB);
        Ref<Collider> keepA(a), keepB(b);
        Deliver(p.event, a, b, true, p.kinematicA);
        // The first side's hooks may have destroyed either collider.
        Deliver(p.event, keepB.Get(), keepA.Get(), false, p.kinematicB);
    }
    for (ColliderId id : forget) colliders_.erase(id);
    events.clear();
}

void PhysicsModule::LateWork() {
    // Drawn poses sit between the last two steps, so motion is smooth at any frame rate.
    const TimeState& time = TimeState::Get();
    float alpha =
        time.fixedDelta > 0 ? static_cast<float>((time.now - time.fixedNow) / time.fixedDelta) : 1.0f;
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    bool wrote = false;
    for (auto& ref : bodies_) {
        Rigidbody* rb = ref.Get();
        if (!rb || !rb->body_ || !rb->interpolate || rb->isKinematic || world_.IsSleeping(rb->body_))
            continue;
        Transform& t = rb->GetTransform();
        if (t.Version() != rb->writtenVersion_) continue;  // game code placed it; keep that
        Vector3 p;
        Quaternion q;
        world_.InterpolatedPose(rb->body_, alpha, p, q);
        t.SetPositionAndRotation(p, q);
        rb->writtenVersion_ = t.Version();
        wrote = true;
    }
    if (!wrote) return;
    for (auto& ref : colliderList_) {
        Collider* c = ref.Get();
        if (c && c->id_ && c->rigidbody_) c->seenVersion_ = c->transform_->Version();
    }
}

PhysicsHit PhysicsModule::Resolve(const RaycastHit& hit) const {
    PhysicsHit out;
    out.collider = FindCollider(hit.collider);
    if (out.collider) {
        out.rigidbody = out.collider->AttachedRigidbody();
        out.gameObject = &out.collider->BodyObject();
    }
    out.point = hit.point;
    out.normal = hit.normal;
    out.distance = hit.distance;
    out.trigger = hit.trigger;
    return out;
}

std::optional<PhysicsHit> PhysicsModule::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                 uint32_t mask) const {
    auto hit = world_.Raycast(origin, direction, maxDistance, mask);
    if (!hit) return std::nullopt;
    return Resolve(*hit);
}

std::vector<PhysicsHit> PhysicsModule::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                                  uint32_t mask) const {
    std::vector<PhysicsHit> out;
    for (const RaycastHit& h : world_.RaycastAll(origin, direction, maxDistance, mask))
        out.push_back(Resolve(h));
    return out;
}

std::optional<PhysicsHit> PhysicsModule::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                    float maxDistance, uint32_t mask) const {
    auto hit = world_.SphereCast(origin, radius, direction, maxDistance, mask);
    if (!hit) return std::nullopt;
    return Resolve(*hit);
}

std::vector<PhysicsHit> PhysicsModule::CapsuleCastAll(Vector3 p1, Vector3 p2, float radius, Vector3 direction,
                                                      float maxDistance, uint32_t mask) const {
    std::vector<PhysicsHit> out;
    for (const RaycastHit& h : world_.CapsuleCastAll(p1, p2, radius, direction, maxDistance, mask))
        out.push_back(Resolve(h));
    return out;
}

std::vector<Collider*> PhysicsModule::OverlapSphere(Vector3 center, float radius, uint32_t mask) const {
    std::vector<Collider*> out;
    for (ColliderId id : world_.OverlapSphere(center, radius, mask))
        if (Collider* c = FindCollider(id)) out.push_back(c);
    return out;
}

}  // namespace vantrel
