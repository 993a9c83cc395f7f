// Groups: the Bullet bodies behind the world's bodies. Welded bodies share one compound body, which
// keeps long welded builds stiff at any mass ratio, where chains of joints sag by metres.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsState.h"

namespace vantrel {
namespace {

constexpr float SleepSpeed = 0.05f;  // Bullet's 0.8 m/s would stop a rolling ball

/// A rope: one row that only pulls, and only once the rope is taut.
class RopeConstraint : public btTypedConstraint {
public:
    // Both pivots are points in the centre-of-mass frame of their own body, not in world space, so
    // that Near and Far can follow the bodies as they move.
    RopeConstraint(btRigidBody& a, btRigidBody& b, const btVector3& pivotA, const btVector3& pivotB,
                   btScalar length)
        : btTypedConstraint(POINT2POINT_CONSTRAINT_TYPE, a, b),
          pivotA_(pivotA),
          pivotB_(pivotB),
          length_(length) {}

    // Bullet asks for the row count in every step. The row appears slightly before full length,
    // from 9.95 m for a rope of 10 m, so a body flying outward is braked as it reaches the end and
    // not one step after it.
    void getInfo1(btConstraintInfo1* info) override {
        btVector3 d = Far() - Near();
        bool taut = d.length() > length_ * 0.995f;
        info->m_numConstraintRows = taut ? 1 : 0;
        info->nub = taut ? 5 : 6;
    }

    // Fills the single row that getInfo1 announced. The direction n runs from A to B, so a
    // positive impulse pulls A toward B and B toward A.
    void getInfo2(btConstraintInfo2* info) override {
        btVector3 a = Near(), b = Far();
        btVector3 d = b - a;
        btScalar distance = d.length();
        // Ends that coincide give no direction, and the division below would blow up.
        if (distance < SIMD_EPSILON) return;
        btVector3 n = d / distance;
        btVector3 relA = a - m_rbA.getCenterOfMassPosition();
        btVector3 relB = b - m_rbB.getCenterOfMassPosition();
        // The lever arms of the pull: a force along n at an anchor off the centre of mass also
        // turns the body, by r x n. B gets the opposite sign, as it is pulled the other way.
        btVector3 angularA = relA.cross(n);
        btVector3 angularB = -relB.cross(n);
        for (int i = 0; i < 3; ++i) {
            info->m_J1linearAxis[i] = n[i];
            info->m_J1angularAxis[i] = angularA[i];
            info->m_J2linearAxis[i] = -n[i];
            info->m_J2angularAxis[i] = angularB[i];
        }
        // The closing speed to aim for. With fps 60 and erp 0.2, a rope of 10 m stretched to 10.1
        // m asks for 60 * 0.2 * 0.1 = 1.2 m/s. Just short of full length the value is negative,
        // which lets the ends still part by the slack that is left.
        info->m_constraintError[0] = info->fps * info->erp * (distance - length_);
        // A lower limit of zero is what makes this a rope and not a rod: the impulse can pull the
        // ends together but not push them apart.
        info->m_lowerLimit[0] = 0;
        info->m_upperLimit[0] = SIMD_INFINITY;
    }

    // Bullet declares both of these pure virtual, so they must exist; the rope takes no parameters
    // through them.
    void setParam(int, btScalar, int) override {}
    btScalar getParam(int, int) const override { return 0; }

private:
    btVector3 Near() const { return m_rbA.getCenterOfMassTransform() * pivotA_; }
    btVector3 Far() const { return m_rbB.getCenterOfMassTransform() * pivotB_; }
    btVector3 pivotA_, pivotB_;
    btScalar length_;
};

// Decides which colliders carry mass and cause contact response. Triggers and empty shapes still
// become part of the Bullet object, but without weight.
bool IsSolidShape(const ColliderData& c) {
    return !c.desc.trigger && !c.empty;
}

}  // namespace

// While a body has a group, the Bullet body holds the true pose and body.pose may be stale. Code
// that is about to drop a group must therefore read the pose through here first and store it.
Pose PhysicsWorld::State::BodyPose(const BodyData& body) const {
    if (!body.group || !body.group->rigid) return body.pose;
    const btTransform& frame = body.group->rigid->getWorldTransform();
    if (body.identityInGroup) return FromBt(frame);
    return FromBt(frame * ToBt(body.inGroup));
}

// Stores the id and not a pointer, so a body that is gone by the next Flush is simply not found.
// Duplicates do no harm, since Flush filters them.
void PhysicsWorld::State::MarkDirty(BodyData& body) {
    dirty.push_back(body.id);
}

// Must run before the object leaves the world or changes shape, as it searches the bounds the
// object has now. Without it, a sleeping body would stay hanging in the air after its support is
// removed.
void PhysicsWorld::State::WakeAround(btCollisionObject* object) {
    if (!object) return;
    if (!object->isStaticObject()) object->activate(true);
    // What touches the object lies within its bounds. The broadphase holds only objects that are in the
    // world, whereas a contact manifold can still name one that has gone while others are taken out
    // one after another.
    struct Waker : btBroadphaseAabbCallback {
        const btCollisionObject* self = nullptr;
        bool process(const btBroadphaseProxy* proxy) override {
            auto* other = static_cast<btCollisionObject*>(proxy->m_clientObject);
            if (other && other != self && !other->isStaticObject()) other->activate(true);
            return true;
        }
    } waker;
    waker.self = object;
    btVector3 lo, hi;
    object->getCollisionShape()->getAabb(object->getWorldTransform(), lo, hi);
    // Resting contacts may have a small gap, so the bounds grow by 5 cm on each side to reach
    // them.
    const btVector3 margin(0.05f, 0.05f, 0.05f);
    world->getBroadphase()->aabbTest(lo - margin, hi + margin, waker);
}

// Destroys the group, so the pointer is dead afterwards. The callers first copy poses and
// velocities to the members and take down the rope constraints, which refer to the Bullet body
// freed here.
void PhysicsWorld::State::RemoveGroup(GroupData* group) {
    if (group->rolling) --rollingGroups;
    WakeAround(group->rigid.get());
    world->removeRigidBody(group->rigid.get());
    for (BodyData* m : group->members)
        if (m->group == group) m->group = nullptr;
    auto it = std::find_if(groups.begin(), groups.end(), [&](auto& g) { return g.get() == group; });
    if (it != groups.end()) groups.erase(it);
}

// Takes a body out of the simulation at once. The whole group goes with it, since its compound
// holds the body's shapes; the other members are marked dirty, and the next Flush groups them
// again from the state saved here.
void PhysicsWorld::State::Detach(BodyData& body) {
    MarkDirty(body);
    if (GroupData* g = body.group) {
        btRigidBody& rigid = *g->rigid;
        for (BodyData* m : g->members) {
            m->pose = BodyPose(*m);
            // Velocity of a point on a rigid body: v + w x r. A member 2 m from the centre of mass
            // of a group spinning at 3 rad/s leaves with 6 m/s on top of the group's own velocity,
            // if it lies square to the axis.
            btVector3 point = ToBt(m->pose.position) - rigid.getCenterOfMassPosition();
            m->velocity = FromBt(rigid.getLinearVelocity() + rigid.getAngularVelocity().cross(point));
            m->angularVelocity = FromBt(rigid.getAngularVelocity());
            MarkDirty(*m);
        }
        // Takes down the constraints of all joints, not only those of this group; ropesDirty has
        // them made again in the next Flush.
        for (auto& [id, joint] : joints) {
            if (joint->constraint) {
                world->removeConstraint(joint->constraint.get());
                joint->constraint.reset();
            }
        }
        ropesDirty = true;
        RemoveGroup(g);
    }
    RemoveStatic(body);
}

void PhysicsWorld::State::RemoveStatic(BodyData& body) {
    for (ColliderData* c : body.colliders) {
        if (!c->staticObject) continue;
        WakeAround(c->staticObject.get());
        world->removeCollisionObject(c->staticObject.get());
        c->staticObject.reset();
    }
}

// Static bodies have no group: each collider becomes a collision object of its own. RemoveStatic
// must have run before, so that no older object is still in the world when its pointer is
// replaced.
void PhysicsWorld::State::BuildStatic(BodyData& body) {
    btTransform pose = ToBt(body.pose);
    for (ColliderData* c : body.colliders) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(c->shape.get());
        object->setWorldTransform(pose * ToBt(c->local));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (c->desc.trigger || c->empty) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        // The user pointer leads from a Bullet object back to the collider. A null group marks it
        // as static; BuildGroup sets the group instead.
        c->solid = {nullptr, c};
        object->setUserPointer(&c->solid);
        world->addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                  btBroadphaseProxy::AllFilter);
        c->staticObject = std::move(object);
    }
}

// Bullet has one gravity per body, so a group takes the share of its mass that uses gravity: 3 kg
// with it and 1 kg without give 0.75 of full gravity. Drag is likewise a mean weighted by mass,
// while a single member with freezeRotation stops the whole group from turning.
void PhysicsWorld::State::ApplyGravity(GroupData& group) {
    float weighted = 0;
    for (BodyData* m : group.members)
        if (m->desc.useGravity) weighted += m->desc.mass;
    float share = group.mass > 0 ? weighted / group.mass : 0;
    group.rigid->setGravity(ToBt(gravity) * share);
    float drag = 0, angularDrag = 0;
    bool freeze = false;
    for (BodyData* m : group.members) {
        drag += m->desc.drag * m->desc.mass;
        angularDrag += m->desc.angularDrag * m->desc.mass;
        freeze = freeze || m->desc.freezeRotation;
    }
    group.drag = group.mass > 0 ? drag / group.mass : 0;
    group.angularDrag = group.mass > 0 ? angularDrag / group.mass : 0;
    group.rigid->setAngularFactor(freeze ? 0.0f : 1.0f);
}

// Makes one Bullet body from bodies welded together. The members need current poses and velocities
// and no group. Sorting by id makes the result independent of the order in which the search found
// them.
void PhysicsWorld::State::BuildGroup(std::vector<BodyData*> members) {
    std::sort(members.begin(), members.end(), [](auto* a, auto* b) { return a->id < b->id; });
    auto owned = std::make_unique<GroupData>();
    GroupData& g = *owned;
    g.members = members;
    bool anchored = false;
    for (BodyData* m : members) {
        g.kinematic = g.kinematic || m->desc.kinematic;
        for (JointId jid : m->joints) {
            auto it = joints.find(jid);
            if (it == joints.end() || !it->second->fixed) continue;
            BodyId other = it->second->a == m->id ? it->second->b : it->second->a;
            BodyData* o = FindBody(other);
            // A weld to a static body, or to no body at all, ties the group to the world, so it is
            // built as kinematic and forces do not move it.
            if (!o || o->desc.isStatic) anchored = true;
        }
        for (ColliderData* c : m->colliders) g.children.push_back(c);
    }
    g.kinematic = g.kinematic || anchored;

    // Mass properties in the frame of the first member.
    btTransform frame = ToBt(members[0]->pose);
    btTransform toFrame = frame.inverse();
    float totalMass = 0;
    btVector3 com(0, 0, 0);
    struct Part {
        btTransform pose;  // in frame
        float mass;
        ColliderData* collider;
    };
    std::vector<Part> parts;
    for (BodyData* m : members) {
        float mass = m->desc.mass;
        btTransform rel = toFrame * ToBt(m->pose);
        float volume = 0;
        btVector3 centroid(0, 0, 0);
        for (ColliderData* c : m->colliders) {
            if (!IsSolidShape(*c)) continue;
            // The floor keeps a flat shape with zero volume from causing a division by zero when
            // it is the body's only solid collider.
            float v = std::max(c->volume, 1e-9f);
            volume += v;
            centroid += ToBt(c->local.position) * v;
        }
        btVector3 own = volume > 0 ? centroid / volume : btVector3(0, 0, 0);
        if (m->desc.centerOfMass) own = ToBt(*m->desc.centerOfMass);
        com += (rel * own) * mass;
        totalMass += mass;
        // The body's mass is split over its solid colliders by volume: 6 kg over volumes 1 and 2
        // gives 2 kg and 4 kg. Without a solid collider it sits as a point mass at the body's
        // centre.
        if (volume > 0) {
            for (ColliderData* c : m->colliders)
                if (IsSolidShape(*c))
                    parts.push_back({rel * ToBt(c->local), mass * std::max(c->volume, 1e-9f) / volume, c});
        } else {
            parts.push_back({rel * btTransform(btQuaternion::getIdentity(), own), mass, nullptr});
        }
    }
    g.mass = totalMass;
    com /= totalMass;
    btMatrix3x3 inertia(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Part& p : parts) {
        // A solid ball has 2/5 * m * r * r, which for r = 0.5 is 0.1 times the mass.
        btVector3 local(0.1f * p.mass, 0.1f * p.mass, 0.1f * p.mass);  // a point mass: a ball of 0.5 m
        if (p.collider) p.collider->shape->calculateLocalInertia(p.mass, local);
        btMatrix3x3 basis = p.pose.getBasis();
        btMatrix3x3 diag(local.x(), 0, 0, 0, local.y(), 0, 0, 0, local.z());
        // Turns the part's inertia from its own axes into the frame. The parallel axis rule below
        // then moves it to the common centre: 2 kg at 3 m along x adds 2 * 9 = 18 about y and z,
        // and nothing about x.
        btMatrix3x3 rotated = basis * diag * basis.transpose();
        btVector3 d = p.pose.getOrigin() - com;
        btScalar dd = d.dot(d);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) rotated[r][c] += p.mass * ((r == c ? dd : 0) - d[r] * d[c]);
        for (int r = 0; r < 3; ++r) inertia[r] += rotated[r];
    }
    btMatrix3x3 axes;
    // Bullet keeps inertia as three numbers along the body's own axes. Diagonalizing leaves these
    // in the matrix and puts the matching rotation in axes, which bodyFrame takes over below.
    inertia.diagonalize(axes, 1e-7f, 32);
    // Bullet reads zero inertia as infinite, which would block turning about that axis, hence the
    // floor.
    btVector3 principal(std::max(inertia[0][0], 1e-6f), std::max(inertia[1][1], 1e-6f),
                        std::max(inertia[2][2], 1e-6f));

    // One body with one collider at its centre of mass needs no compound, and so keeps continuous
    // collision detection.
    btCollisionShape* shape = nullptr;
    btTransform bodyFrame;
    BodyData* first = members[0];
    bool direct =
        members.size() == 1 && first->colliders.size() == 1 &&
        (!first->desc.centerOfMass ||
         (ToBt(*first->desc.centerOfMass) - ToBt(first->colliders[0]->local.position)).length2() < 1e-10f);
    if (direct) {
        ColliderData* c = first->colliders[0];
        shape = c->shape.get();
        // The Bullet body sits in the collider's frame here, so the shape needs no offset; inGroup
        // makes up for the difference from the body's pose.
        bodyFrame = ToBt(first->pose) * ToBt(c->local);
        c->shape->calculateLocalInertia(totalMass, principal);
        for (int i = 0; i < 3; ++i) principal[i] = std::max(principal[i], 1e-6f);
    } else {
        bodyFrame = frame * btTransform(axes, com);
        btTransform toGroup = bodyFrame.inverse();
        g.compound = std::make_unique<btCompoundShape>(true, static_cast<int>(g.children.size()));
        // Same order as g.children, so a child index of the compound is also an index into that
        // list.
        for (BodyData* m : members)
            for (ColliderData* c : m->colliders)
                g.compound->addChildShape(toGroup * ToBt(m->pose) * ToBt(c->local), c->shape.get());
        shape = g.compound.get();
    }

    btScalar mass = g.kinematic ? 0 : totalMass;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape,
                                                  g.kinematic ? btVector3(0, 0, 0) : principal);
    info.m_startWorldTransform = bodyFrame;
    // Damping stays off in Bullet; ApplyGravity works out the group's drag and stores it in the
    // group.
    info.m_linearDamping = 0;
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = SleepSpeed;
    info.m_angularSleepingThreshold = SleepSpeed;
    g.rigid = std::make_unique<btRigidBody>(info);
    btRigidBody& rigid = *g.rigid;
    // Must be set before addRigidBody, which would otherwise give the body the world's gravity.
    rigid.setFlags(rigid.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    int flags = rigid.getCollisionFlags();
    bool anySolid = false;
    for (ColliderData* c : g.children) anySolid = anySolid || IsSolidShape(*c);
    if (!anySolid) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    if (g.kinematic) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        rigid.setActivationState(DISABLE_DEACTIVATION);
    }
    rigid.setCollisionFlags(flags);
    // GroupData lives on the heap, so this address stays valid when owned moves into groups.
    g.solid.group = &g;
    rigid.setUserPointer(&g.solid);
    if (direct) {
        btVector3 lo, hi;
        shape->getAabb(btTransform::getIdentity(), lo, hi);
        btVector3 half = (hi - lo) * 0.5f;
        // A ball of radius 0.5 gets 0.25 for both values: it is swept once it moves more than 0.25
        // m in a step, using a sphere that fits inside the shape.
        btScalar smallest = half[half.minAxis()];
        rigid.setCcdMotionThreshold(smallest * 0.5f);
        rigid.setCcdSweptSphereRadius(smallest * 0.5f);
        ColliderShape kind = first->colliders[0]->desc.shape;
        g.rolling = !g.kinematic && IsSolidShape(*first->colliders[0]) &&
                    (kind == ColliderShape::Sphere || kind == ColliderShape::Capsule);
    }
    if (g.rolling) ++rollingGroups;

    btTransform toGroup = bodyFrame.inverse();
    btVector3 velocity(0, 0, 0), spin(0, 0, 0);
    for (BodyData* m : members) {
        m->group = &g;
        m->inGroup = FromBt(toGroup * ToBt(m->pose));
        const Pose& in = m->inGroup;
        // A rotation and its negated quaternion are the same, hence the absolute value of w. The
        // flag lets BodyPose return the frame without a multiplication.
        m->identityInGroup = in.position.SqrLength() < 1e-12f && std::fabs(in.rotation.w) > 1 - 1e-7f;
        // Weighting by mass keeps the momentum: 1 kg at 4 m/s welded to 3 kg at rest moves on at 1
        // m/s.
        velocity += ToBt(m->velocity) * m->desc.mass;
        spin += ToBt(m->angularVelocity) * m->desc.mass;
    }
    world->addRigidBody(&rigid, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
    if (!g.kinematic) {
        rigid.setLinearVelocity(velocity / totalMass);
        rigid.setAngularVelocity(spin / totalMass);
    }
    ApplyGravity(g);
    // A new group has no earlier step, so both poses start out equal.
    g.previous = g.current = FromBt(bodyFrame);
    groups.push_back(std::move(owned));
}

// Brings the Bullet world up to date with all changes since the last call. It collects the
// affected bodies, saves their state, removes the old groups, builds new ones, and makes the ropes
// last, as they need the new Bullet bodies.
void PhysicsWorld::State::Flush() {
    if (dirty.empty()) {
        if (ropesDirty) RebuildRopes();
        return;
    }
    std::vector<BodyData*> affected;
    std::unordered_set<BodyId> marked;
    auto add = [&](BodyData* b) {
        if (b && marked.insert(b->id).second) affected.push_back(b);
    };
    for (BodyId id : dirty) add(FindBody(id));
    dirty.clear();
    // By index, because add appends to the list during the loop. The list grows until it is closed
    // over old groups and welds: with A welded to B and B to C, marking A brings in B, and B
    // brings in C.
    for (size_t i = 0; i < affected.size(); ++i) {
        BodyData* b = affected[i];
        if (b->group)
            for (BodyData* m : b->group->members) add(m);
        for (JointId jid : b->joints) {
            auto it = joints.find(jid);
            if (it == joints.end() || !it->second->fixed) continue;
            add(FindBody(it->second->a));
            add(FindBody(it->second->b));
        }
    }
    std::sort(affected.begin(), affected.end(), [](auto* a, auto* b) { return a->id < b->id; });

    // Ropes hold pointers to the Bullet bodies about to go.
    for (auto& [id, joint] : joints) {
        if (joint->constraint) {
            world->removeConstraint(joint->constraint.get());
            joint->constraint.reset();
        }
    }
    ropesDirty = true;

    // All states are read before any group is removed, since members share one Bullet body and the
    // first removal would free it for the rest.
    std::vector<GroupData*> old;
    for (BodyData* b : affected) {
        if (!b->group) continue;
        btRigidBody& rigid = *b->group->rigid;
        b->pose = BodyPose(*b);
        btVector3 point = ToBt(b->pose.position) - rigid.getCenterOfMassPosition();
        b->velocity = FromBt(rigid.getLinearVelocity() + rigid.getAngularVelocity().cross(point));
        b->angularVelocity = FromBt(rigid.getAngularVelocity());
        if (std::find(old.begin(), old.end(), b->group) == old.end()) old.push_back(b->group);
    }
    for (GroupData* g : old) RemoveGroup(g);

    std::unordered_set<BodyId> placed;
    for (BodyData* b : affected) {
        if (b->desc.isStatic) {
            RemoveStatic(*b);
            BuildStatic(*b);
            continue;
        }
        if (!placed.insert(b->id).second) continue;
        if (b->desc.kinematic) b->velocity = b->angularVelocity = Vector3();
        // Breadth-first search over the welds; each connected set becomes one group. Static bodies
        // stay out of it and only anchor the group in BuildGroup.
        std::vector<BodyData*> component{b};
        std::deque<BodyData*> queue{b};
        while (!queue.empty()) {
            BodyData* x = queue.front();
            queue.pop_front();
            for (JointId jid : x->joints) {
                auto it = joints.find(jid);
                if (it == joints.end() || !it->second->fixed) continue;
                BodyData* o = FindBody(it->second->a == x->id ? it->second->b : it->second->a);
                if (!o || o->desc.isStatic) continue;
                if (x->desc.kinematic && o->desc.kinematic) continue;  // two kinematic ends: idle
                if (!placed.insert(o->id).second) continue;
                component.push_back(o);
                queue.push_back(o);
            }
        }
        BuildGroup(component);
    }
    RebuildRopes();
}

void PhysicsWorld::State::RebuildRopes() {
    ropesDirty = false;
    for (auto& [id, joint] : joints) {
        if (joint->fixed) continue;
        if (joint->constraint) {
            world->removeConstraint(joint->constraint.get());
            joint->constraint.reset();
        }
        BodyData* a = FindBody(joint->a);
        BodyData* b = FindBody(joint->b);
        if (!a) continue;
        btVector3 worldA = ToBt(BodyPose(*a)) * ToBt(joint->anchorA);
        // Without a second body, anchorB is already a point in the world.
        btVector3 worldB = b ? ToBt(BodyPose(*b)) * ToBt(joint->anchorB) : ToBt(joint->anchorB);
        btRigidBody* ra = a->group ? a->group->rigid.get() : nullptr;
        btRigidBody* rb = b && b->group ? b->group->rigid.get() : nullptr;
        if (ra == rb) continue;  // both fixed in place, or welded into one body
        // The constraint needs a real body as its first side. A rope pulls both ends alike, so the
        // sides can trade places, but the anchors must go with them.
        if (!ra) {
            std::swap(ra, rb);
            std::swap(worldA, worldB);
        }
        btRigidBody& fixed = btTypedConstraint::getFixedBody();
        btRigidBody& other = rb ? *rb : fixed;
        btVector3 pivotA = ra->getCenterOfMassTransform().inverse() * worldA;
        // Bullet's shared fixed body sits at the origin unrotated, so a world point serves as its
        // pivot unchanged.
        btVector3 pivotB = rb ? rb->getCenterOfMassTransform().inverse() * worldB : worldB;
        joint->constraint = std::make_unique<RopeConstraint>(*ra, other, pivotA, pivotB, joint->length);
        world->addConstraint(joint->constraint.get(), false);
        // A sleeping body is not solved, so it would ignore a rope that has just changed.
        ra->activate(true);
        if (rb) rb->activate(true);
    }
}

}  // namespace vantrel
