// The world's Bullet set-up and what happens around the narrow phase: layer filtering, triggers,
// material pairs, the seam cure for rolling shapes, the parting of capsules on one axis, and the begin,
// stay and end of each pair.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsState.h"

namespace vantrel {
namespace {

// Contact points within this gap count as touching, so a rolling ball's contact never flickers.
constexpr float TouchDistance = 0.003f;
constexpr float StaticSlip = 0.05f;
constexpr float SeamPlaneTolerance = 0.005f;

uint64_t PairKey(ColliderId a, ColliderId b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

/// Lets the layer table and the static, kinematic and trigger rules decide which pairs meet.
struct LayerFilter : btOverlapFilterCallback {
    explicit LayerFilter(PhysicsWorld::State& s) : state(s) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
        auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
        auto* s0 = o0 ? static_cast<Solid*>(o0->getUserPointer()) : nullptr;
        auto* s1 = o1 ? static_cast<Solid*>(o1->getUserPointer()) : nullptr;
        if (!s0 || !s1)
            return (p0->m_collisionFilterGroup & p1->m_collisionFilterMask) &&
                   (p1->m_collisionFilterGroup & p0->m_collisionFilterMask);
        return state.SolidsMayCollide(*s0, *s1);
    }
    PhysicsWorld::State& state;
};

/// Bullet's world with the world's own work around the narrow phase.
class HookedWorld : public btDiscreteDynamicsWorld {
public:
    HookedWorld(PhysicsWorld::State& s, btDispatcher* d, btBroadphaseInterface* b, btConstraintSolver* c,
                btCollisionConfiguration* k)
        : btDiscreteDynamicsWorld(d, b, c, k), state_(s) {}
    void performDiscreteCollisionDetection() override {
        state_.BeforeNarrowPhase();
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        state_.AfterNarrowPhase();
    }

private:
    PhysicsWorld::State& state_;
};

// Capsules whose axes lie closer than this are taken to share one.
constexpr float CoincidentAxes = 1e-5f;

/// The capsule that a contact point of `object` lies on, with its world frame; null for any other shape.
const btCapsuleShape* CapsuleOf(const btCollisionObject* object, int childIndex, btTransform& frame) {
    const btCollisionShape* shape = object->getCollisionShape();
    frame = object->getWorldTransform();
    if (shape->isCompound()) {
        const auto* compound = static_cast<const btCompoundShape*>(shape);
        if (childIndex < 0 || childIndex >= compound->getNumChildShapes()) return nullptr;
        frame = frame * compound->getChildTransform(childIndex);
        shape = compound->getChildShape(childIndex);
    }
    if (shape->getShapeType() != CAPSULE_SHAPE_PROXYTYPE) return nullptr;
    return static_cast<const btCapsuleShape*>(shape);
}

btVector3 VelocityOf(const btCollisionObject* object) {
    const btRigidBody* rigid = btRigidBody::upcast(object);
    return rigid ? rigid->getLinearVelocity() : btVector3(0, 0, 0);
}

btVector3 PointVelocity(const btCollisionObject* object, const btVector3& point) {
    const btRigidBody* rigid = btRigidBody::upcast(object);
    return rigid ? rigid->getVelocityInLocalPoint(point - rigid->getCenterOfMassPosition())
                 : btVector3(0, 0, 0);
}

}  // namespace

PhysicsWorld::State::State() {
    for (uint32_t& m : layerMask) m = AllLayers;
    // Bullet fills its pools at once, every page of them; a busy map's contacts beyond these come from
    // the heap, and a menu keeps 3 MiB less than with the default 4096 of each.
    btDefaultCollisionConstructionInfo pools;
    pools.m_defaultMaxPersistentManifoldPoolSize = 1024;
    pools.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(pools);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    filter = std::make_unique<LayerFilter>(*this);
    world = std::make_unique<HookedWorld>(*this, dispatcher.get(), broadphase.get(), solver.get(),
                                          configuration.get());
    world->getPairCache()->setOverlapFilterCallback(filter.get());
    world->setGravity(ToBt(gravity));
    // Pushing bodies apart by velocity adds energy: a ball would leave a wall faster than it came.
    world->getSolverInfo().m_splitImpulse = true;
    world->getSolverInfo().m_splitImpulsePenetrationThreshold = 0;
}

PhysicsWorld::State::~State() {
    for (auto& [id, joint] : joints)
        if (joint->constraint) world->removeConstraint(joint->constraint.get());
    for (auto& g : groups) world->removeRigidBody(g->rigid.get());
    for (auto& [id, c] : colliders)
        if (c->staticObject) world->removeCollisionObject(c->staticObject.get());
}

BodyData* PhysicsWorld::State::FindBody(BodyId id) const {
    auto it = bodies.find(id);
    return it == bodies.end() ? nullptr : it->second.get();
}

ColliderData* PhysicsWorld::State::FindCollider(ColliderId id) const {
    auto it = colliders.find(id);
    return it == colliders.end() ? nullptr : it->second.get();
}

ColliderData* PhysicsWorld::State::Resolve(const btCollisionObject* object, int childIndex) const {
    auto* solid = static_cast<const Solid*>(object->getUserPointer());
    if (!solid) return nullptr;
    if (solid->single) return solid->single;
    const GroupData* g = solid->group;
    if (!g || g->children.empty()) return nullptr;
    if (g->compound && childIndex >= 0 && childIndex < static_cast<int>(g->children.size()))
        return g->children[static_cast<size_t>(childIndex)];
    return g->children[0];
}

uint32_t PhysicsWorld::State::GroupLayers(const Solid& solid) const {
    if (solid.single) return 1u << (solid.single->desc.layer & 31);
    uint32_t layers = 0;
    for (ColliderData* c : solid.group->children) layers |= 1u << (c->desc.layer & 31);
    return layers;
}

bool PhysicsWorld::State::SolidsMayCollide(const Solid& a, const Solid& b) const {
    if (a.group && a.group == b.group) return false;
    auto moving = [](const Solid& s) { return s.group && !s.group->kinematic; };
    auto kinematic = [](const Solid& s) { return s.group && s.group->kinematic; };
    auto triggers = [](const Solid& s) {
        if (s.single) return s.single->desc.trigger;
        for (ColliderData* c : s.group->children)
            if (c->desc.trigger) return true;
        return false;
    };
    if (!moving(a) && !moving(b)) {
        // Static never meets static; a kinematic body only meets them to fire triggers.
        if (!kinematic(a) && !kinematic(b)) return false;
        if (!triggers(a) && !triggers(b)) return false;
    }
    uint32_t la = GroupLayers(a), lb = GroupLayers(b);
    uint32_t reach = 0;
    for (int i = 0; i < 32; ++i)
        if (la & (1u << i)) reach |= layerMask[i];
    return (reach & lb) != 0;
}

void PhysicsWorld::State::BeforeNarrowPhase() {
    if (rollingGroups == 0) return;
    // Old points of a rolling shape lie on edges it has left behind; Bullet would push on them.
    int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        auto* s0 = static_cast<Solid*>(m->getBody0()->getUserPointer());
        auto* s1 = static_cast<Solid*>(m->getBody1()->getUserPointer());
        if ((s0 && s0->group && s0->group->rolling) || (s1 && s1->group && s1->group->rolling))
            m->clearManifold();
    }
}

void PhysicsWorld::State::PartCoincidentCapsules(btPersistentManifold& m, int k) const {
    btManifoldPoint& pt = m.getContactPoint(k);
    if (pt.getDistance() >= 0) return;
    btTransform frameA, frameB;
    const btCapsuleShape* a = CapsuleOf(m.getBody0(), pt.m_index0, frameA);
    const btCapsuleShape* b = a ? CapsuleOf(m.getBody1(), pt.m_index1, frameB) : nullptr;
    if (!b) return;
    const btVector3 axisA = frameA.getBasis().getColumn(a->getUpAxis());
    const btVector3 axisB = frameB.getBasis().getColumn(b->getUpAxis());
    if (std::abs(axisA.dot(axisB)) < 1 - 1e-6f) return;
    btVector3 across = frameA.getOrigin() - frameB.getOrigin();
    across -= axisA * across.dot(axisA);
    if (across.length2() > CoincidentAxes * CoincidentAxes) return;
    // Bullet gives such a pair a fixed normal. Every machine then pushes its own body the same way out of
    // the other's copy, the copies follow, and the bodies travel together across the map.
    btVector3 p, q;
    btPlaneSpace1(axisA, p, q);
    const btVector3 normal = p * std::cos(partingAngle) + q * std::sin(partingAngle);
    const btVector3 onAxisB = pt.getPositionWorldOnB() - pt.m_normalWorldOnB * b->getRadius();
    const btVector3 onB = onAxisB + normal * b->getRadius();
    const btVector3 onA = onB + normal * pt.getDistance();
    pt.m_normalWorldOnB = normal;
    pt.m_positionWorldOnB = onB;
    pt.m_positionWorldOnA = onA;
    pt.m_localPointA = m.getBody0()->getWorldTransform().invXform(onA);
    pt.m_localPointB = m.getBody1()->getWorldTransform().invXform(onB);
}

void PhysicsWorld::State::AfterNarrowPhase() {
    seen.clear();
    const uint64_t now = steps + 1;
    std::vector<btPersistentManifold*> rollingManifolds;
    uint64_t lastKey = 0;
    PairRecord* last = nullptr;
    int count = dispatcher->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        const btCollisionObject* o0 = m->getBody0();
        const btCollisionObject* o1 = m->getBody1();
        auto* s0 = static_cast<Solid*>(o0->getUserPointer());
        auto* s1 = static_cast<Solid*>(o1->getUserPointer());
        if (!s0 || !s1) continue;
        for (int k = m->getNumContacts() - 1; k >= 0; --k) {
            btManifoldPoint& pt = m->getContactPoint(k);
            ColliderData* c0 = Resolve(o0, pt.m_index0);
            ColliderData* c1 = Resolve(o1, pt.m_index1);
            if (!c0 || !c1 || c0->empty || c1->empty || !LayersCollideImpl(c0->desc.layer, c1->desc.layer)) {
                m->removeContactPoint(k);
                continue;
            }
            bool trigger = c0->desc.trigger || c1->desc.trigger;
            if (!trigger && c0->desc.shape == ColliderShape::Capsule &&
                c1->desc.shape == ColliderShape::Capsule)
                PartCoincidentCapsules(*m, k);
            float distance = pt.getDistance();
            if (trigger ? distance < 0 : distance < TouchDistance) {
                uint64_t key = PairKey(c0->id, c1->id);
                // The points of one manifold mostly share a pair: look it up once.
                if (key != lastKey) {
                    lastKey = key;
                    last = &pairs[key];
                }
                PairRecord& r = *last;
                if (r.stamp != now) {
                    if (r.known && r.trigger != trigger) r.flipped = true;
                    r.a = c0->id;
                    r.b = c1->id;
                    r.bodyA = c0->body;
                    r.bodyB = c1->body;
                    r.trigger = trigger;
                    r.point = FromBt(pt.getPositionWorldOnB());
                    r.normal = FromBt(pt.m_normalWorldOnB);
                    r.relativeVelocity = FromBt(VelocityOf(o1) - VelocityOf(o0));
                    r.stamp = now;
                    seen.push_back(key);
                }
            }
            if (trigger) {
                m->removeContactPoint(k);
                continue;
            }
            const PhysicsMaterial& a = c0->desc.material;
            const PhysicsMaterial& b = c1->desc.material;
            const float staticFriction = (a.staticFriction + b.staticFriction) / 2;
            const float dynamicFriction = (a.dynamicFriction + b.dynamicFriction) / 2;
            // The slip decides only between two frictions; when they agree it need not be measured.
            bool sticking = true;
            if (staticFriction != dynamicFriction) {
                btVector3 slip =
                    PointVelocity(o0, pt.getPositionWorldOnA()) - PointVelocity(o1, pt.getPositionWorldOnB());
                slip -= pt.m_normalWorldOnB * slip.dot(pt.m_normalWorldOnB);
                sticking = slip.length2() < StaticSlip * StaticSlip;
            }
            pt.m_combinedFriction = sticking ? staticFriction : dynamicFriction;
            pt.m_combinedRestitution = (a.bounciness + b.bounciness) / 2;
        }
        if ((s0->group && s0->group->rolling) || (s1->group && s1->group->rolling))
            rollingManifolds.push_back(m);
    }
    if (rollingManifolds.empty()) return;

    struct RollingPoint {
        btPersistentManifold* manifold;
        int index;
        GroupData* group;
        float distance;
        btVector3 surface, normal;  // on the other object; toward the rolling shape
    };
    std::vector<RollingPoint> rolling;
    for (btPersistentManifold* m : rollingManifolds) {
        auto* s0 = static_cast<Solid*>(m->getBody0()->getUserPointer());
        auto* s1 = static_cast<Solid*>(m->getBody1()->getUserPointer());
        for (int k = 0; k < m->getNumContacts(); ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            if (s0->group && s0->group->rolling)
                rolling.push_back(
                    {m, k, s0->group, pt.getDistance(), pt.getPositionWorldOnB(), pt.m_normalWorldOnB});
            if (s1->group && s1->group->rolling)
                rolling.push_back(
                    {m, k, s1->group, pt.getDistance(), pt.getPositionWorldOnA(), -pt.m_normalWorldOnB});
        }
    }

    // A contact lying in the plane of a deeper one is the edge of the next tile of the same floor:
    // dropping it keeps the shape from hopping over the seam.
    std::vector<std::pair<btPersistentManifold*, int>> drop;
    std::stable_sort(rolling.begin(), rolling.end(), [](auto& x, auto& y) { return x.group < y.group; });
    for (size_t begin = 0; begin < rolling.size();) {
        size_t end = begin;
        while (end < rolling.size() && rolling[end].group == rolling[begin].group) ++end;
        size_t deepest = begin;
        for (size_t i = begin; i < end; ++i)
            if (rolling[i].distance < rolling[deepest].distance) deepest = i;
        const RollingPoint& d = rolling[deepest];
        for (size_t i = begin; i < end; ++i) {
            const RollingPoint& c = rolling[i];
            if (i == deepest || c.normal.dot(d.normal) > 0.9999f) continue;
            if (std::fabs((c.surface - d.surface).dot(d.normal)) < SeamPlaneTolerance)
                drop.push_back({c.manifold, c.index});
        }
        begin = end;
    }
    // Remove from the highest index down, so the indices still to go stay valid.
    std::sort(drop.begin(), drop.end(),
              [](auto& x, auto& y) { return x.first != y.first ? x.first < y.first : x.second > y.second; });
    drop.erase(std::unique(drop.begin(), drop.end()), drop.end());
    for (auto& [m, k] : drop) m->removeContactPoint(k);
}

void PhysicsWorld::State::ForgetPairsOf(ColliderId collider) {
    for (auto it = pairs.begin(); it != pairs.end();) {
        if (it->second.a == collider || it->second.b == collider) {
            removedPairs.push_back(it->second);
            it = pairs.erase(it);
        } else {
            ++it;
        }
    }
}

void PhysicsWorld::State::CollectEvents() {
    events.clear();
    auto emit = [&](ContactEvent::Phase phase, const PairRecord& r) {
        ContactEvent e;
        e.phase = phase;
        e.trigger = r.trigger;
        e.colliderA = r.a;
        e.colliderB = r.b;
        e.bodyA = r.bodyA;
        e.bodyB = r.bodyB;
        e.point = r.point;
        e.normal = r.normal;
        e.relativeVelocity = r.relativeVelocity;
        events.push_back(e);
    };
    for (const PairRecord& r : removedPairs) emit(ContactEvent::Phase::End, r);
    removedPairs.clear();
    const uint64_t now = steps + 1;
    auto moved = [&](const PairRecord& r) { return teleported.count(r.a) || teleported.count(r.b); };
    for (uint64_t key : seen) {
        auto it = pairs.find(key);
        if (it == pairs.end()) continue;
        PairRecord& r = it->second;
        if (r.known && (r.flipped || moved(r))) {
            emit(ContactEvent::Phase::End, r);
            emit(ContactEvent::Phase::Begin, r);
        } else {
            emit(r.known ? ContactEvent::Phase::Stay : ContactEvent::Phase::Begin, r);
        }
        r.known = true;
        r.flipped = false;
    }
    seen.clear();
    auto resting = [&](ColliderId id) {
        ColliderData* c = FindCollider(id);
        if (!c) return false;
        if (c->staticObject) return true;
        BodyData* b = FindBody(c->body);
        return b && b->group && !b->group->rigid->isActive();
    };
    for (auto it = pairs.begin(); it != pairs.end();) {
        PairRecord& r = it->second;
        if (r.stamp == now) {
            ++it;
            continue;
        }
        // Sleeping bodies skip the narrow phase; their touching pairs carry on unreported.
        if (r.known && !moved(r) && resting(r.a) && resting(r.b)) {
            r.stamp = now;
            ++it;
            continue;
        }
        if (r.known) emit(ContactEvent::Phase::End, r);
        it = pairs.erase(it);
    }
    teleported.clear();
}

}  // namespace vantrel
