// Rays, casts and overlaps. They hit triggers too and say so, and a ray or sphere cast skips the
// collider it starts in, as game code aiming from inside a body expects.
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "engine/physics/BulletConversions.h"
#include "engine/physics/PhysicsState.h"

namespace vantrel {
namespace {

// Longest cast allowed. Prepare cuts longer and infinite lengths down to it, so the end point
// origin + direction * length stays finite.
constexpr float FarAway = 1e5f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

/// Direction and length made safe for Bullet; false when there is nothing to cast.
bool Prepare(Vector3 origin, Vector3& direction, float& length) {
    // Only NaN is refused for the length, so infinity passes here and becomes 100000 below.
    if (!Finite(origin) || !Finite(direction) || std::isnan(length) || length <= 0) return false;
    float n = direction.Length();
    // Written as a negated comparison so that a NaN length of the vector fails too.
    if (!(n > 1e-5f)) return false;
    // With a unit direction, fraction * length is a distance in world units: direction (0, 0, 5)
    // and length 10 end 10 units away, not 50.
    direction = direction / n;
    length = std::min(length, FarAway);
    return true;
}

bool InMask(const ColliderData& c, uint32_t mask) {
    // The & 31 keeps the shift within the 32 bits of the mask. Layer 3 with mask 8 gives (8 >> 3)
    // & 1 = 1, a match.
    return (mask >> (c.desc.layer & 31)) & 1u;
}

// World frame of one collider's own shape. A static collider has a Bullet object to itself, so the
// object's transform is enough; there child may be a triangle number and is not used. In a moving
// group the child's place in the compound is multiplied on.
btTransform ColliderWorld(const ColliderData& c, const btCollisionObject* object, int child) {
    if (c.staticObject) return c.staticObject->getWorldTransform();
    auto* solid = static_cast<const Solid*>(object->getUserPointer());
    if (solid && solid->group && solid->group->compound && child >= 0 &&
        child < solid->group->compound->getNumChildShapes())
        return object->getWorldTransform() * solid->group->compound->getChildTransform(child);
    return object->getWorldTransform();
}

/// Whether a point lies inside a solid primitive; meshes and terrain have no inside.
bool Contains(const ColliderData& c, const btTransform& world, const btVector3& point) {
    // In the shape's own frame the tests below need no rotation: for an unrotated box at x = 10
    // with half extent 1, a point at x = 10.5 becomes 0.5, which is inside.
    btVector3 p = world.invXform(point);
    switch (c.desc.shape) {
        case ColliderShape::Box: {
            auto* box = static_cast<const btBoxShape*>(c.shape.get());
            // Bullet keeps a box's inner extents reduced by the margin; this call adds it back, so
            // the full box is tested.
            btVector3 h = box->getHalfExtentsWithMargin();
            return std::fabs(p.x()) <= h.x() && std::fabs(p.y()) <= h.y() && std::fabs(p.z()) <= h.z();
        }
        case ColliderShape::Sphere:
            return p.length() <= static_cast<const btSphereShape*>(c.shape.get())->getRadius();
        case ColliderShape::Capsule: {
            auto* capsule = static_cast<const btCapsuleShape*>(c.shape.get());
            int axis = capsule->getUpAxis();
            float half = capsule->getHalfHeight();
            // The nearest point of the capsule's inner segment, which lies on its axis.
            btVector3 q(0, 0, 0);
            // With half = 1 and radius 0.5, the point (0.3, 1.2, 0) clamps to (0, 1, 0) on a Y
            // capsule. The distance is about 0.36, so the point is inside.
            q[axis] = std::clamp(p[axis], -half, half);
            return (p - q).length() <= capsule->getRadius();
        }
        default:
            return false;
    }
}

// One contact before filtering. The fraction runs from 0 at the start of the cast to 1 at its end;
// overlaps store 0. The collider pointer belongs to the world's state, so a RawHit must be turned
// into a result before colliders change.
struct RawHit {
    ColliderData* collider;
    float fraction;
    btVector3 point, normal;
};

// Gathers hits along the whole ray for RaycastAll. Each return hands back m_closestHitFraction
// unchanged, which tells Bullet not to shorten the ray, so farther hits are still reported. Mask,
// order and duplicates are left to Finish.
struct RayCollector : btCollisionWorld::RayResultCallback {
    RayCollector(const PhysicsWorld::State& s, btVector3 a, btVector3 b) : state(s), from(a), to(b) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        // For a compound Bullet puts the child's index in m_triangleIndex; -1 stands for an object
        // without parts.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderData* c = state.Resolve(r.m_collisionObject, child);
        if (!c || c->empty) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        // A collider holding the start point is dropped here, since a ray from inside can still
        // report its surface.
        if (Contains(*c, ColliderWorld(*c, r.m_collisionObject, child), from)) return m_closestHitFraction;
        hits.push_back({c, r.m_hitFraction, from.lerp(to, r.m_hitFraction), n});
        return m_closestHitFraction;
    }
    const PhysicsWorld::State& state;
    btVector3 from, to;
    std::vector<RawHit> hits;
};

/// The nearest hit in the mask that the ray does not start in. Once one is found, Bullet reports only
/// nearer ones, and a collider whose bounds begin beyond it is not tested at all: a long ray across an
/// arena then costs the few colliders in front of its hit rather than every one along its length.
struct NearestRayCollector : btCollisionWorld::RayResultCallback {
    NearestRayCollector(const PhysicsWorld::State& s, btVector3 a, btVector3 b, uint32_t m)
        : state(s), from(a), to(b), mask(m) {}
    // A cheap test on bounds before the exact one. With a ray from x = 0 to x = 100 and a hit at
    // 0.2, bounds from x = 30 to 40 give enter = 0.3 and are passed over. It looks only at where
    // the ray enters each slab, so it may let through bounds the ray misses, but it does not turn
    // away a nearer collider.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        if (!found) return true;
        // Where the ray enters the collider's bounds, as a fraction of its length.
        const btVector3 d = to - from;
        float enter = 0;
        for (int i = 0; i < 3; ++i) {
            // The ray does not move along this axis, so a division would give infinity or NaN.
            // Skipping it can only make enter smaller, which keeps the test on the cautious side.
            if (d[i] == 0) continue;
            const float t0 = (proxy->m_aabbMin[i] - from[i]) / d[i];
            const float t1 = (proxy->m_aabbMax[i] - from[i]) / d[i];
            enter = std::max(enter, std::min(t0, t1));
        }
        return enter <= m_closestHitFraction;
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderData* c = state.Resolve(r.m_collisionObject, child);
        // The mask has to be applied here and not afterwards: a hit on an unwanted layer would
        // shorten the ray and hide a wanted collider behind it. The found check lets a first hit
        // at exactly fraction 1 through, as m_closestHitFraction starts at 1.
        if (!c || c->empty || !InMask(*c, mask) || (found && r.m_hitFraction >= m_closestHitFraction))
            return m_closestHitFraction;
        // This too must come before the fraction is lowered, or the collider around the start
        // would hide what lies outside it.
        if (Contains(*c, ColliderWorld(*c, r.m_collisionObject, child), from)) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        hit = {c, r.m_hitFraction, from.lerp(to, r.m_hitFraction), n};
        found = true;
        // Lowering the fraction is what makes Bullet and needsCollision ignore everything farther
        // away.
        m_closestHitFraction = r.m_hitFraction;
        return m_closestHitFraction;
    }
    const PhysicsWorld::State& state;
    btVector3 from, to;
    uint32_t mask;
    bool found = false;
    RawHit hit{};
};

// Gathers hits of a moving convex shape, again without shortening the sweep. It does not know what
// the shape touches at its start; the callers find that with Overlaps and leave those colliders
// out.
struct SweepCollector : btCollisionWorld::ConvexResultCallback {
    explicit SweepCollector(const PhysicsWorld::State& s) : state(s) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderData* c = state.Resolve(r.m_hitCollisionObject, child);
        if (!c || c->empty) return m_closestHitFraction;
        btVector3 n = normalInWorldSpace
                          ? r.m_hitNormalLocal
                          : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        if (n.length2() > 0) n.normalize();
        // Despite its name, m_hitPointLocal holds a world position for convex sweeps, so it is
        // stored without a transform.
        hits.push_back({c, r.m_hitFraction, r.m_hitPointLocal, n});
        return m_closestHitFraction;
    }
    const PhysicsWorld::State& state;
    std::vector<RawHit> hits;
};

// Gathers the colliders that touch a query object, one hit each. The first contact reported for a
// collider is kept, which need not be the deepest.
struct OverlapCollector : btCollisionWorld::ContactResultCallback {
    OverlapCollector(const PhysicsWorld::State& s, const btCollisionObject* q) : state(s), query(q) {}
    bool needsCollision(btBroadphaseProxy*) const override { return true; }
    btScalar addSingleResult(btManifoldPoint& pt, const btCollisionObjectWrapper* w0, int, int index0,
                             const btCollisionObjectWrapper* w1, int, int index1) override {
        // A positive distance means the shapes are close but still apart.
        if (pt.getDistance() > 0) return 0;
        // Bullet may pass the query object on either side, so the other collider, its child index
        // and its contact point are chosen by comparison.
        bool first = w0->getCollisionObject() == query;
        const btCollisionObject* other = first ? w1->getCollisionObject() : w0->getCollisionObject();
        ColliderData* c = state.Resolve(other, first ? index1 : index0);
        if (!c || c->empty) return 0;
        btVector3 point = first ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
        // Bullet's normal points from B towards A. Flipping it when the query is B makes it point
        // from the collider towards the query shape in both cases.
        btVector3 normal = first ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
        if (found.insert(c->id).second) hits.push_back({c, 0, point, normal});
        return 0;
    }
    const PhysicsWorld::State& state;
    const btCollisionObject* query;
    std::unordered_set<ColliderId> found;
    std::vector<RawHit> hits;
};

// The length must be the one Prepare returned, as fractions refer to it: 0.25 of a 40 unit cast is
// 10. Overlaps pass 0.
RaycastHit ToHit(const RawHit& h, float length) {
    RaycastHit hit;
    hit.collider = h.collider->id;
    hit.body = h.collider->body;
    hit.point = FromBt(h.point);
    hit.normal = FromBt(h.normal);
    hit.distance = h.fraction * length;
    hit.trigger = h.collider->desc.trigger;
    return hit;
}

/// Nearest first, one hit per collider.
std::vector<RaycastHit> Finish(std::vector<RawHit>& raw, float length, uint32_t mask,
                               const std::unordered_set<ColliderId>& skip) {
    // Sorting must come before the duplicate check, so that the hit kept for a collider is its
    // nearest: hits at 0.6 and 0.2 leave the one at 0.2.
    std::stable_sort(raw.begin(), raw.end(), [](auto& a, auto& b) { return a.fraction < b.fraction; });
    std::vector<RaycastHit> hits;
    std::unordered_set<ColliderId> seen;
    for (const RawHit& h : raw) {
        if (!InMask(*h.collider, mask) || skip.count(h.collider->id) || !seen.insert(h.collider->id).second)
            continue;
        hits.push_back(ToHit(h, length));
    }
    return hits;
}

// Rotation that takes the Y axis, along which btCapsuleShape stands, to the given axis. A zero
// axis means both capsule ends coincide, and any rotation will do.
btQuaternion UpTo(const btVector3& axis) {
    btVector3 up(0, 1, 0);
    if (axis.length2() < 1e-12f) return btQuaternion::getIdentity();
    btVector3 a = axis.normalized();
    // For an axis pointing straight down the shortest arc has no single turning axis, so a half
    // turn about X is used.
    if (a.dot(up) < -0.9999f) return btQuaternion(btVector3(1, 0, 0), SIMD_PI);
    return shortestArcQuat(up, a);
}

// Touch test for a shape at rest. The query object lives on the stack and is not added to the
// world. Triggers and every layer are included, so callers apply the mask.
std::vector<RawHit> Overlaps(const PhysicsWorld::State& s, btConvexShape& shape, const btTransform& at) {
    btCollisionObject query;
    query.setCollisionShape(&shape);
    query.setWorldTransform(at);
    OverlapCollector collector(s, &query);
    s.world->contactTest(&query, collector);
    return collector.hits;
}

std::vector<RawHit> Sweep(const PhysicsWorld::State& s, btConvexShape& shape, const btTransform& from,
                          const btTransform& to) {
    SweepCollector collector(s);
    s.world->convexSweepTest(&shape, from, to, collector);
    return collector.hits;
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vector3 origin, Vector3 direction, float length,
                                                 uint32_t mask) const {
    // Prepare changes the parameters, which are copies, so the lines below work with the unit
    // direction and the limited length.
    if (!Prepare(origin, direction, length)) return {};
    // Body and collider changes wait until a flush; without it the ray would meet the world as it
    // was before them.
    state_->Flush();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
    RayCollector collector(*state_, from, to);
    state_->world->rayTest(from, to, collector);
    return Finish(collector.hits, length, mask, {});
}

// Needs no Finish: the collector has already applied the mask and kept only the nearest hit.
std::optional<RaycastHit> PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float length,
                                                uint32_t mask) const {
    if (!Prepare(origin, direction, length)) return std::nullopt;
    state_->Flush();
    btVector3 from = ToBt(origin), to = ToBt(origin + direction * length);
    NearestRayCollector collector(*state_, from, to, mask);
    state_->world->rayTest(from, to, collector);
    if (!collector.found) return std::nullopt;
    return ToHit(collector.hit, length);
}

std::optional<RaycastHit> PhysicsWorld::SphereCast(Vector3 origin, float radius, Vector3 direction,
                                                   float length, uint32_t mask) const {
    if (!Prepare(origin, direction, length) || !(radius > 0) || !std::isfinite(radius)) return std::nullopt;
    state_->Flush();
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), ToBt(origin));
    btTransform to(btQuaternion::getIdentity(), ToBt(origin + direction * length));
    std::unordered_set<ColliderId> inside;
    // Colliders touched at the start are left out of the whole cast. Their layer does not matter
    // here, since Finish applies the mask as well.
    for (const RawHit& h : Overlaps(*state_, sphere, from)) inside.insert(h.collider->id);
    auto raw = Sweep(*state_, sphere, from, to);
    auto hits = Finish(raw, length, mask, inside);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

// Unlike SphereCast, this reports the colliders touched at the start, first and at distance 0,
// followed by the swept hits from near to far.
std::vector<RaycastHit> PhysicsWorld::CapsuleCastAll(Vector3 p1, Vector3 p2, float radius, Vector3 direction,
                                                     float length, uint32_t mask) const {
    if (!Finite(p1) || !Finite(p2) || !(radius > 0) || !std::isfinite(radius)) return {};
    // A zero direction or length only cancels the sweep; the overlaps at the start are still
    // returned.
    bool moves = Prepare(p1, direction, length);
    state_->Flush();
    btVector3 a = ToBt(p1), b = ToBt(p2);
    // Bullet takes the distance between the cap centres as height: ends at y = 0.5 and y = 1.5
    // with radius 0.5 give 1, for a capsule 2 units tall.
    btCapsuleShape capsule(radius, (b - a).length());
    btTransform from(UpTo(b - a), (a + b) * 0.5f);
    std::vector<RaycastHit> result;
    std::unordered_set<ColliderId> inside;
    auto start = Overlaps(*state_, capsule, from);
    for (const RawHit& h : start) {
        if (!InMask(*h.collider, mask)) continue;
        inside.insert(h.collider->id);
        result.push_back(ToHit(h, 0));
    }
    if (moves) {
        btTransform to(from.getRotation(), from.getOrigin() + ToBt(direction * length));
        auto raw = Sweep(*state_, capsule, from, to);
        for (RaycastHit& h : Finish(raw, length, mask, inside)) result.push_back(h);
    }
    return result;
}

// Nearest solid obstacle for a moving capsule. What it touches at the start, triggers and the
// colliders of the ignored body are all passed through, so none of them can hide an obstacle
// behind. Body ids start at 1, so ignore = 0 leaves out nobody.
std::optional<RaycastHit> PhysicsWorld::CapsuleSweep(Vector3 p1, Vector3 p2, float radius, Vector3 direction,
                                                     float length, uint32_t mask, BodyId ignore) const {
    if (!Finite(p1) || !Finite(p2) || !(radius > 0) || !std::isfinite(radius)) return std::nullopt;
    if (!Prepare(p1, direction, length)) return std::nullopt;
    state_->Flush();
    btVector3 a = ToBt(p1), b = ToBt(p2);
    btCapsuleShape capsule(radius, (b - a).length());
    btTransform from(UpTo(b - a), (a + b) * 0.5f);
    btTransform to(from.getRotation(), from.getOrigin() + ToBt(direction * length));
    std::unordered_set<ColliderId> skip;
    for (const RawHit& h : Overlaps(*state_, capsule, from)) skip.insert(h.collider->id);
    auto raw = Sweep(*state_, capsule, from, to);
    for (const RawHit& h : raw)
        if (h.collider->body == ignore || h.collider->desc.trigger) skip.insert(h.collider->id);
    auto hits = Finish(raw, length, mask, skip);
    if (hits.empty()) return std::nullopt;
    return hits.front();
}

std::vector<ColliderId> PhysicsWorld::OverlapSphere(Vector3 center, float radius, uint32_t mask) const {
    if (!Finite(center) || !(radius > 0) || !std::isfinite(radius)) return {};
    state_->Flush();
    btSphereShape sphere(radius);
    std::vector<ColliderId> ids;
    // Overlaps yields each collider once, so the ids need no further duplicate check. Triggers are
    // among them.
    for (const RawHit& h : Overlaps(*state_, sphere, btTransform(btQuaternion::getIdentity(), ToBt(center))))
        if (InMask(*h.collider, mask)) ids.push_back(h.collider->id);
    return ids;
}

}  // namespace vantrel
