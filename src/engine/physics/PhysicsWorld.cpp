/*
 * Carries out the world's calls by checking each value, storing it in body, collider and joint
 * records, and leaving Bullet's objects to be rebuilt later. Changes that affect a shape, mass or
 * weld detach the body or mark it dirty, and Flush builds it anew before a step, a query or an
 * impulse. Until then a body has no group, so the getters and setters fall back on the stored pose
 * and velocity. Bodies welded together share one rigid body, and calls on one member are converted
 * to and from the group's frame. Step applies the gathered forces and drag, advances Bullet and
 * collects the contact events.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsState.h"

namespace vantrel {
namespace {

bool Finite(float v) {
    return std::isfinite(v);
}
bool Finite(Vector3 v) {
    return Finite(v.x) && Finite(v.y) && Finite(v.z);
}
bool Finite(Quaternion q) {
    return Finite(q.x) && Finite(q.y) && Finite(q.z) && Finite(q.w);
}

/// The zero quaternion is a legal value in the game; as a body's rotation it means no rotation.
Quaternion Clean(Quaternion q) {
    float length = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // The negated test also turns a NaN length into no rotation.
    if (!(length > 1e-6f)) return Quaternion::Identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

/// Values from other players may be anything; what is not finite never reaches Bullet.
bool Reject(bool ok, const char* what) {
    if (!ok) Log::Warning("Physics: ignored a value that is not finite in {}", what);
    // True means the caller must stop. Callers test for a missing body first, so an unknown id
    // returns without a warning.
    return !ok;
}

bool FiniteDesc(const ColliderDesc& d) {
    return Finite(d.center) && Finite(d.size) && Finite(d.radius) && Finite(d.height) &&
           Finite(d.localPosition) && Finite(d.localRotation) && Finite(d.scale) &&
           Finite(d.material.dynamicFriction) && Finite(d.material.staticFriction) &&
           Finite(d.material.bounciness);
}

// Bullet treats a mass of 0 as immovable, so zero and negative masses become 1e-7. A NaN would
// pass through clamp, which is why callers check for finite values first.
float CleanMass(float mass) {
    return std::clamp(mass, 1e-7f, 1e9f);
}

// Decides whether UpdateCollider can skip a rebuild. Trigger, layer and local pose count as shape
// here, leaving the material as the one part that may change in place. The terrain is compared by
// pointer, so another height field with equal contents counts as a change.
bool SameShape(const ColliderDesc& a, const ColliderDesc& b) {
    return a.shape == b.shape && a.center == b.center && a.size == b.size && a.radius == b.radius &&
           a.height == b.height && a.direction == b.direction && a.mesh == b.mesh && a.convex == b.convex &&
           a.terrain == b.terrain && a.trigger == b.trigger && a.layer == b.layer &&
           a.localPosition == b.localPosition && a.localRotation == b.localRotation && a.scale == b.scale;
}

}  // namespace

PhysicsWorld::PhysicsWorld() : state_(std::make_unique<State>()) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::SetGravity(Vector3 gravity) {
    if (Reject(Finite(gravity), "gravity")) return;
    state_->gravity = gravity;
    state_->world->setGravity(ToBt(gravity));
    for (auto& g : state_->groups) {
        // Setting gravity on the Bullet world also writes it to active bodies, so each group's own
        // gravity settings are applied after it.
        state_->ApplyGravity(*g);
        g->rigid->activate(true);
    }
}

Vector3 PhysicsWorld::Gravity() const {
    return state_->gravity;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
    // Shifting by 32 or more, or by a negative count, is undefined, so such layers are ignored.
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    uint32_t* m = state_->layerMask;
    if (collide) {
        // Both directions are written to keep the table symmetric: for layers 3 and 5, bit 5 of
        // entry 3 and bit 3 of entry 5. LayersCollide then gives the same answer in either order.
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    // Pairs already found keep their manifolds; the narrow phase filter catches them from now on.
    for (auto& g : state_->groups) g->rigid->activate(true);
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
    return state_->LayersCollideImpl(a, b);
}

// Makes only the record; the Bullet body comes with the next flush. Values that are not finite are
// replaced rather than refused, so a caller always gets a body: a NaN mass, for example, becomes
// 1.
BodyId PhysicsWorld::CreateBody(const BodyDesc& desc, Vector3 position, Quaternion rotation) {
    if (!Finite(position)) position = Vector3();
    if (!Finite(rotation)) rotation = Quaternion::Identity();
    auto body = std::make_unique<BodyData>();
    body->id = state_->nextId++;
    body->desc = desc;
    body->desc.mass = CleanMass(Finite(desc.mass) ? desc.mass : 1.0f);
    if (!Finite(desc.drag)) body->desc.drag = 0;
    if (!Finite(desc.angularDrag)) body->desc.angularDrag = 0.05f;
    if (desc.centerOfMass && !Finite(*desc.centerOfMass)) body->desc.centerOfMass.reset();
    body->pose = {position, Clean(rotation)};
    // The id is copied out because the pointer is moved into the map before the return.
    BodyId id = body->id;
    state_->MarkDirty(*body);
    state_->bodies.emplace(id, std::move(body));
    return id;
}

void PhysicsWorld::DestroyBody(BodyId id) {
    State& s = *state_;
    BodyData* b = s.FindBody(id);
    if (!b) return;
    // Loops over a copy, since RemoveJoint erases from the body's own joint list.
    for (JointId j : std::vector<JointId>(b->joints)) RemoveJoint(j);
    // Bullet's objects must go before the colliders, which own the shapes they use. The body
    // record is erased last, because b points into it.
    s.Detach(*b);
    for (ColliderData* c : b->colliders) {
        s.ForgetPairsOf(c->id);
        s.colliders.erase(c->id);
    }
    s.bodies.erase(id);
}

bool PhysicsWorld::Exists(BodyId id) const {
    return state_->FindBody(id) != nullptr;
}

const BodyDesc* PhysicsWorld::Desc(BodyId id) const {
    BodyData* b = state_->FindBody(id);
    return b ? &b->desc : nullptr;
}

void PhysicsWorld::SetMass(BodyId id, float mass) {
    BodyData* b = state_->FindBody(id);
    // Compares the limited value, so setting the same out-of-range mass again does not cause
    // another rebuild.
    if (!b || Reject(Finite(mass), "mass") || b->desc.mass == CleanMass(mass)) return;
    b->desc.mass = CleanMass(mass);
    state_->MarkDirty(*b);
}

void PhysicsWorld::SetKinematic(BodyId id, bool kinematic) {
    BodyData* b = state_->FindBody(id);
    if (!b || b->desc.isStatic) return;
    if (b->group) {
        // Motion is cleared even if the flag does not change, and in both places, because Detach
        // carries velocities over to the rebuilt body. In a welded group this stops all members.
        b->group->rigid->setLinearVelocity(btVector3(0, 0, 0));
        b->group->rigid->setAngularVelocity(btVector3(0, 0, 0));
    }
    b->velocity = b->angularVelocity = Vector3();
    if (b->desc.kinematic == kinematic) return;
    b->desc.kinematic = kinematic;
    state_->MarkDirty(*b);
}

void PhysicsWorld::SetUseGravity(BodyId id, bool useGravity) {
    BodyData* b = state_->FindBody(id);
    if (!b || b->desc.useGravity == useGravity) return;
    b->desc.useGravity = useGravity;
    if (b->group) {
        state_->ApplyGravity(*b->group);
        // A sleeping body would not notice the new gravity, so it and its surroundings are woken.
        state_->WakeAround(b->group->rigid.get());
    }
}

void PhysicsWorld::SetDrag(BodyId id, float drag, float angularDrag) {
    BodyData* b = state_->FindBody(id);
    if (!b || Reject(Finite(drag) && Finite(angularDrag), "drag")) return;
    // Step multiplies speed by 1 - drag * dt, so a negative drag would speed the body up.
    b->desc.drag = std::max(drag, 0.0f);
    b->desc.angularDrag = std::max(angularDrag, 0.0f);
    if (b->group) state_->ApplyGravity(*b->group);
}

void PhysicsWorld::SetFreezeRotation(BodyId id, bool freeze) {
    BodyData* b = state_->FindBody(id);
    if (!b || b->desc.freezeRotation == freeze) return;
    b->desc.freezeRotation = freeze;
    if (b->group) {
        state_->ApplyGravity(*b->group);
        // Spin left from before the freeze would otherwise remain in the body.
        if (freeze) b->group->rigid->setAngularVelocity(btVector3(0, 0, 0));
        state_->WakeAround(b->group->rigid.get());
    }
}

void PhysicsWorld::SetCenterOfMass(BodyId id, std::optional<Vector3> com) {
    BodyData* b = state_->FindBody(id);
    if (!b || (com && Reject(Finite(*com), "centre of mass"))) return;
    b->desc.centerOfMass = com;
    state_->MarkDirty(*b);
}

ColliderId PhysicsWorld::AddCollider(BodyId id, const ColliderDesc& desc) {
    BodyData* b = state_->FindBody(id);
    if (!b || Reject(FiniteDesc(desc), "a collider")) return 0;
    // The new shape joins a compound or a static object: take the old ones down first.
    state_->Detach(*b);
    auto c = std::make_unique<ColliderData>();
    c->id = state_->nextId++;
    c->body = id;
    c->desc = desc;
    // A body that is not static gets a hull for a mesh collider, a kinematic one included.
    BuildShape(*c, !b->desc.isStatic);
    b->colliders.push_back(c.get());
    ColliderId cid = c->id;
    state_->colliders.emplace(cid, std::move(c));
    return cid;
}

void PhysicsWorld::UpdateCollider(ColliderId id, const ColliderDesc& desc) {
    ColliderData* c = state_->FindCollider(id);
    if (!c || Reject(FiniteDesc(desc), "a collider")) return;
    BodyData* b = state_->FindBody(c->body);
    if (SameShape(desc, c->desc)) {
        // Only the material changed: the next narrow phase reads it.
        c->desc.material = desc.material;
        return;
    }
    // Detach has to come before BuildShape, which frees the shape the old Bullet object still
    // uses.
    state_->Detach(*b);
    c->desc = desc;
    BuildShape(*c, !b->desc.isStatic);
}

void PhysicsWorld::RemoveCollider(ColliderId id) {
    ColliderData* c = state_->FindCollider(id);
    if (!c) return;
    BodyData* b = state_->FindBody(c->body);
    // The order matters: take down the Bullet objects, forget the contact pairs, unlink from the
    // body, and only then erase the record, which frees c.
    state_->Detach(*b);
    state_->ForgetPairsOf(id);
    b->colliders.erase(std::find(b->colliders.begin(), b->colliders.end(), c));
    state_->colliders.erase(id);
}

BodyId PhysicsWorld::BodyOf(ColliderId id) const {
    ColliderData* c = state_->FindCollider(id);
    return c ? c->body : 0;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
    ColliderData* c = state_->FindCollider(id);
    return c && c->desc.trigger;
}

Vector3 PhysicsWorld::Position(BodyId id) const {
    BodyData* b = state_->FindBody(id);
    return b ? state_->BodyPose(*b).position : Vector3();
}

Quaternion PhysicsWorld::Rotation(BodyId id) const {
    BodyData* b = state_->FindBody(id);
    return b ? state_->BodyPose(*b).rotation : Quaternion::Identity();
}

// Blends the group's poses from before and after the last step, then places the body within the
// group, so welded members keep their exact distances. With x at 2 and 6, alpha 0.25 gives 3. An
// unknown id leaves both outputs untouched.
void PhysicsWorld::InterpolatedPose(BodyId id, float alpha, Vector3& position, Quaternion& rotation) const {
    BodyData* b = state_->FindBody(id);
    if (!b) return;
    if (!b->group) {
        position = b->pose.position;
        rotation = b->pose.rotation;
        return;
    }
    btTransform older = ToBt(b->group->previous), newer = ToBt(b->group->current);
    // A non-finite alpha shows the newest pose; others are limited to 0 to 1, so nothing is
    // extrapolated.
    alpha = std::clamp(Finite(alpha) ? alpha : 1.0f, 0.0f, 1.0f);
    btTransform blend(older.getRotation().slerp(newer.getRotation(), alpha),
                      older.getOrigin().lerp(newer.getOrigin(), alpha));
    Pose p = FromBt(blend * ToBt(b->inGroup));
    position = p.position;
    rotation = p.rotation;
}

void PhysicsWorld::SetPose(BodyId id, Vector3 position, Quaternion rotation) {
    State& s = *state_;
    BodyData* b = s.FindBody(id);
    if (!b || Reject(Finite(position) && Finite(rotation), "a pose")) return;
    Pose target{position, Clean(rotation)};
    // A teleport ends the contacts of what it moves; a kinematic body moved by its owner keeps them.
    bool teleport = !b->desc.kinematic && !(b->group && b->group->kinematic);
    if (teleport)
        for (ColliderData* c : b->colliders) s.teleported.insert(c->id);
    if (b->desc.isStatic) {
        b->pose = target;
        for (ColliderData* c : b->colliders) {
            if (!c->staticObject) continue;
            // The object stands for one collider, so its pose is the body's pose followed by the
            // shape's local frame.
            c->staticObject->setWorldTransform(ToBt(target) * ToBt(c->local));
            // Moving an object by hand does not refresh its bounds at once; queries before the
            // next step would look for it in the old place.
            s.world->updateSingleAabb(c->staticObject.get());
            s.WakeAround(c->staticObject.get());
        }
        return;
    }
    if (!b->group) {
        b->pose = target;
        return;
    }
    GroupData& g = *b->group;
    // Moving one member carries the whole weld along, so the contacts of every member end.
    if (teleport)
        for (BodyData* m : g.members)
            for (ColliderData* c : m->colliders) s.teleported.insert(c->id);
    // A body's pose is the group frame times inGroup, so the frame is the target times the inverse
    // of inGroup. With no rotation, an offset of 1 and a target of x = 5 put the group at x = 4.
    btTransform frame = ToBt(target) * ToBt(b->inGroup).inverse();
    g.rigid->setWorldTransform(frame);
    g.rigid->setInterpolationWorldTransform(frame);
    // Setting both poses makes the body appear at the target instead of gliding there in
    // InterpolatedPose.
    g.previous = g.current = FromBt(frame);
    s.world->updateSingleAabb(g.rigid.get());
    g.rigid->activate(true);
}

// Bullet's centre is used only for a lone body. A welded member answers with its object position,
// because the group's centre belongs to all members. AddForce and Step both rely on this same
// point.
Vector3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
    BodyData* b = state_->FindBody(id);
    if (!b) return Vector3();
    if (b->group && b->group->members.size() == 1) return FromBt(b->group->rigid->getCenterOfMassPosition());
    return state_->BodyPose(*b).position;
}

Vector3 PhysicsWorld::Velocity(BodyId id) const {
    BodyData* b = state_->FindBody(id);
    if (!b || b->desc.isStatic) return Vector3();
    if (!b->group) return b->velocity;
    btRigidBody& r = *b->group->rigid;
    if (b->group->members.size() == 1) return FromBt(r.getLinearVelocity());
    // The velocity at the member's own position, which includes the part caused by the group's
    // spin.
    return FromBt(
        r.getVelocityInLocalPoint(ToBt(state_->BodyPose(*b).position) - r.getCenterOfMassPosition()));
}

Vector3 PhysicsWorld::AngularVelocity(BodyId id) const {
    BodyData* b = state_->FindBody(id);
    if (!b || b->desc.isStatic) return Vector3();
    return b->group ? FromBt(b->group->rigid->getAngularVelocity()) : b->angularVelocity;
}

void PhysicsWorld::SetVelocity(BodyId id, Vector3 v) {
    BodyData* b = state_->FindBody(id);
    if (!b || b->desc.isStatic || Reject(Finite(v), "a velocity")) return;
    if (!b->group) {
        b->velocity = v;
        return;
    }
    if (b->group->kinematic) return;
    btRigidBody& r = *b->group->rigid;
    btVector3 point = ToBt(state_->BodyPose(*b).position) - r.getCenterOfMassPosition();
    // For a lone body the velocity is that of its centre of mass, as Velocity reports it, so spin
    // has no share.
    if (b->group->members.size() == 1) point.setZero();
    // Solves v = linear + spin x point for the linear part. With spin (0, 0, 2), point (1, 0, 0)
    // and wanted velocity (3, 0, 0), the group gets (3, -2, 0).
    r.setLinearVelocity(ToBt(v) - r.getAngularVelocity().cross(point));
    r.activate(true);
}

void PhysicsWorld::SetAngularVelocity(BodyId id, Vector3 v) {
    BodyData* b = state_->FindBody(id);
    if (!b || b->desc.isStatic || Reject(Finite(v), "an angular velocity")) return;
    if (!b->group) {
        b->angularVelocity = v;
        return;
    }
    if (b->group->kinematic) return;
    b->group->rigid->setAngularVelocity(ToBt(b->desc.freezeRotation ? Vector3() : v));
    b->group->rigid->activate(true);
}

void PhysicsWorld::AddForce(BodyId id, Vector3 force, ForceMode mode) {
    if (!state_->FindBody(id)) return;
    // Applied at the same point that the arm is measured from, so the force adds no torque about
    // the body's own centre.
    AddForceAtPosition(id, force, WorldCenterOfMass(id), mode);
}

void PhysicsWorld::AddForceAtPosition(BodyId id, Vector3 force, Vector3 position, ForceMode mode) {
    State& s = *state_;
    BodyData* b = s.FindBody(id);
    if (!b || b->desc.isStatic || b->desc.kinematic || Reject(Finite(force) && Finite(position), "a force"))
        return;
    if (b->group && b->group->kinematic) return;
    // Both modes ignore mass, so multiplying by it turns them into a force or an impulse: an
    // acceleration of 5 on a mass of 2 is a force of 10.
    if (mode == ForceMode::Acceleration || mode == ForceMode::VelocityChange) force *= b->desc.mass;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        Vector3 arm = position - WorldCenterOfMass(id);
        // Lasting forces are summed up until the next Step. An id may be listed more than once;
        // Step clears the sums on the first visit and passes over the others.
        s.forced.push_back(id);
        b->pendingForce += force;
        b->pendingTorque += Vector3::Cross(arm, force);
        return;
    }
    // Impulses act at once and need the Bullet body, which a recent change may have taken down.
    // The flush can also join the body to a kinematic group, hence the second check.
    s.Flush();
    if (!b->group || b->group->kinematic) return;
    btRigidBody& r = *b->group->rigid;
    r.applyImpulse(ToBt(force), ToBt(position) - r.getCenterOfMassPosition());
    r.activate(true);
}

void PhysicsWorld::AddTorque(BodyId id, Vector3 torque, ForceMode mode) {
    State& s = *state_;
    BodyData* b = s.FindBody(id);
    if (!b || b->desc.isStatic || b->desc.kinematic || Reject(Finite(torque), "a torque")) return;
    if (b->group && b->group->kinematic) return;
    if (mode == ForceMode::Force) {
        s.forced.push_back(id);
        b->pendingTorque += torque;
        return;
    }
    s.Flush();
    if (!b->group || b->group->kinematic) return;
    btRigidBody& r = *b->group->rigid;
    btVector3 t = ToBt(torque);
    if (mode == ForceMode::Acceleration) {
        s.forced.push_back(id);
        // The inverse of the inverse inertia is the inertia, which turns the wanted angular
        // acceleration into a torque.
        b->pendingTorque += FromBt(r.getInvInertiaTensorWorld().inverse() * t);
    } else if (mode == ForceMode::Impulse) {
        r.applyTorqueImpulse(t);
    } else {
        // Changes the spin directly, without regard to inertia; the angular factor removes locked
        // axes.
        r.setAngularVelocity(r.getAngularVelocity() + t * r.getAngularFactor());
    }
    r.activate(true);
}

// Gives a pose only for a body that is awake, so a caller can skip resting ones. On false,
// including for static bodies and those waiting for a flush, the outputs are unchanged.
bool PhysicsWorld::AwakePose(BodyId id, Vector3& position, Quaternion& rotation) const {
    BodyData* b = state_->FindBody(id);
    if (!b || !b->group || !b->group->rigid->isActive()) return false;
    Pose p = state_->BodyPose(*b);
    position = p.position;
    rotation = p.rotation;
    return true;
}

bool PhysicsWorld::IsSleeping(BodyId id) const {
    BodyData* b = state_->FindBody(id);
    return b && b->group && !b->group->rigid->isActive();
}

void PhysicsWorld::WakeUp(BodyId id) {
    BodyData* b = state_->FindBody(id);
    if (b && b->group) b->group->rigid->activate(true);
}

JointId PhysicsWorld::AddFixedJoint(BodyId a, BodyId b) {
    State& s = *state_;
    BodyData* ba = s.FindBody(a);
    BodyData* bb = b ? s.FindBody(b) : nullptr;
    // An id of 0 for b means there is no second body, while an unknown id other than 0 is refused.
    if (!ba || (b && !bb) || a == b) return 0;
    auto joint = std::make_unique<JointData>();
    joint->id = s.nextId++;
    joint->fixed = true;
    joint->a = a;
    joint->b = b;
    ba->joints.push_back(joint->id);
    // A weld is not made as a Bullet constraint here; both bodies are marked so that the next
    // flush can group them anew.
    s.MarkDirty(*ba);
    if (bb) {
        bb->joints.push_back(joint->id);
        s.MarkDirty(*bb);
    }
    JointId id = joint->id;
    s.joints.emplace(id, std::move(joint));
    return id;
}

JointId PhysicsWorld::AddRopeJoint(BodyId a, Vector3 anchorA, BodyId b, Vector3 anchorB, float maxDistance) {
    State& s = *state_;
    BodyData* ba = s.FindBody(a);
    BodyData* bb = b ? s.FindBody(b) : nullptr;
    if (!ba || (b && !bb) || a == b) return 0;
    if (Reject(Finite(anchorA) && Finite(anchorB) && Finite(maxDistance), "a rope")) return 0;
    auto joint = std::make_unique<JointData>();
    joint->id = s.nextId++;
    joint->fixed = false;
    joint->a = a;
    joint->b = b;
    joint->anchorA = anchorA;
    joint->anchorB = anchorB;
    joint->length = std::max(maxDistance, 0.0f);
    ba->joints.push_back(joint->id);
    if (bb) bb->joints.push_back(joint->id);
    JointId id = joint->id;
    s.joints.emplace(id, std::move(joint));
    // A rope leaves the bodies as they are and only asks for the ropes to be rebuilt.
    s.ropesDirty = true;
    return id;
}

void PhysicsWorld::SetRopeLength(JointId id, float maxDistance) {
    auto it = state_->joints.find(id);
    if (it == state_->joints.end() || it->second->fixed || Reject(Finite(maxDistance), "a rope length"))
        return;
    it->second->length = std::max(maxDistance, 0.0f);
    state_->ropesDirty = true;
}

void PhysicsWorld::RemoveJoint(JointId id) {
    State& s = *state_;
    auto it = s.joints.find(id);
    if (it == s.joints.end()) return;
    JointData& j = *it->second;
    // The world keeps a plain pointer to the constraint, so it must be removed before the joint
    // that owns it is erased.
    if (j.constraint) s.world->removeConstraint(j.constraint.get());
    for (BodyId end : {j.a, j.b}) {
        BodyData* body = s.FindBody(end);
        // An end without a body has id 0, which no lookup finds because ids start at 1.
        if (!body) continue;
        body->joints.erase(std::remove(body->joints.begin(), body->joints.end(), id), body->joints.end());
        if (j.fixed) s.MarkDirty(*body);
        if (body->group) body->group->rigid->activate(true);
    }
    // Erased last, since j refers to the joint inside the map.
    s.joints.erase(it);
}

void PhysicsWorld::Step(float dt) {
    State& s = *state_;
    if (!Finite(dt) || dt <= 0) return;
    // Comes first so that bodies with waiting forces have a group to receive them.
    s.Flush();
    s.lastStep = dt;
    for (BodyId id : s.forced) {
        BodyData* b = s.FindBody(id);
        if (!b || !b->group || (b->pendingForce == Vector3() && b->pendingTorque == Vector3())) continue;
        btRigidBody& r = *b->group->rigid;
        if (!b->group->kinematic) {
            btVector3 arm = ToBt(WorldCenterOfMass(id)) - r.getCenterOfMassPosition();
            r.applyCentralForce(ToBt(b->pendingForce));
            // The stored torque is about the body's own centre, so the force's lever to the
            // group's centre is added. A force (0, 10, 0) with arm (1, 0, 0) adds a torque of (0,
            // 0, 10).
            r.applyTorque(ToBt(b->pendingTorque) + arm.cross(ToBt(b->pendingForce)));
            r.activate(true);
        }
        b->pendingForce = b->pendingTorque = Vector3();
    }
    s.forced.clear();
    for (auto& g : s.groups) {
        // Kept before the simulation moves anything, as the older end of the blend in
        // InterpolatedPose.
        g->previous = g->current;
        if (g->kinematic || !g->rigid->isActive()) continue;
        // Drag 0.5 and a step of 0.02 keep 0.99 of the speed. The floor at 0 stops a large drag
        // from reversing the motion.
        float keep = std::max(0.0f, 1.0f - g->drag * dt);
        float keepSpin = std::max(0.0f, 1.0f - g->angularDrag * dt);
        if (keep != 1.0f) g->rigid->setLinearVelocity(g->rigid->getLinearVelocity() * keep);
        if (keepSpin != 1.0f) g->rigid->setAngularVelocity(g->rigid->getAngularVelocity() * keepSpin);
    }
    // With 0 substeps Bullet advances by exactly dt in one step, without saving up time or
    // interpolating.
    s.world->stepSimulation(dt, 0, dt);
    for (auto& g : s.groups) g->current = FromBt(g->rigid->getWorldTransform());
    s.CollectEvents();
    ++s.steps;
}

const std::vector<ContactEvent>& PhysicsWorld::Events() const {
    return state_->events;
}
uint64_t PhysicsWorld::StepCount() const {
    return state_->steps;
}

}  // namespace vantrel
