/*
 * Mirrors a collider component into the physics world for as long as it is enabled. Attaching
 * finds the body to join, or makes one, and stores the collider id the world returns; a nonzero id
 * means the collider is in the world, and detaching clears it. The setters write a field and then
 * push a whole new description, built from the common settings plus what the concrete class adds
 * in its Shape override.
 */
#include "engine/physics/Collider.h"

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void Collider::OnEnable() {
    Attach();
}
void Collider::OnDisable() {
    Detach();
}
void Collider::OnDestroy() {
    // After an OnDisable this finds the id already zero and does nothing.
    Detach();
}

Rigidbody* Collider::AttachedRigidbody() const {
    return rigidbody_.Get();
}

SceneObject& Collider::BodyObject() const {
    Rigidbody* rb = rigidbody_.Get();
    return rb ? rb->Owner() : Owner();
}

void Collider::SetTrigger(bool value) {
    // An unchanged flag skips the world update; the shape setters further down push theirs
    // regardless.
    if (trigger == value) return;
    trigger = value;
    Changed();
}

void Collider::SetMaterial(const PhysicsMaterial& m) {
    dynamicFriction = m.dynamicFriction;
    staticFriction = m.staticFriction;
    bounciness = m.bounciness;
    Changed();
}

void Collider::Changed() {
    // Outside the world there is nothing to update: the fields hold the new values until Attach
    // builds a description from them.
    if (id_) PhysicsModule::Get().World().UpdateCollider(id_, MakeDesc());
}

// Unlike Changed, this looks for the parent rigid body again, so the collider can end up on
// another body and under another id.
void Collider::Rebuild() {
    Detach();
    if (IsActiveAndEnabled()) Attach();
}

ColliderDesc Collider::MakeDesc() const {
    ColliderDesc d;
    Shape(d);
    d.trigger = trigger;
    d.material = Material();
    d.layer = Owner().Layer();
    const Transform& own = GetTransform();
    d.scale = own.LossyScale();
    // With the rigid body on this same object, or with a body of its own, the collider sits at the
    // body's pose and the local pose keeps its defaults.
    if (Rigidbody* rb = rigidbody_.Get(); rb && &rb->Owner() != &Owner()) {
        // In the body's unscaled frame: the body bakes this collider's own world scale only.
        const Transform& body = rb->GetTransform();
        Quaternion inverse = Quaternion::Inverse(body.Rotation());
        // A body at (10, 0, 0), unrotated but scaled by 2, with this collider at world (12, 0, 0),
        // gives (2, 0, 0), not (1, 0, 0).
        d.localPosition = inverse * (own.Position() - body.Position());
        d.localRotation = inverse * own.Rotation();
    }
    return d;
}

void Collider::Attach() {
    if (id_) return;
    transform_ = &GetTransform();
    PhysicsModule& module = PhysicsModule::Get();
    PhysicsWorld& world = module.World();
    Rigidbody* rb = Owner().GetComponentInParent<Rigidbody>();
    // If the rigid body cannot provide a body, the collider falls back to one of its own, as if
    // there were no rigid body above it.
    if (rb && rb->EnsureBody()) {
        rigidbody_ = rb;
        body_ = rb->Body();
    } else {
        rigidbody_ = nullptr;
        const Transform& t = GetTransform();
        ownBody_ = world.CreateBody(OwnBody(), t.Position(), t.Rotation());
        body_ = ownBody_;
    }
    // Comes after rigidbody_ is set, because MakeDesc reads it to work out the local pose.
    id_ = world.AddCollider(body_, MakeDesc());
    // Records the transform version and layer that the description just sent was built from.
    seenVersion_ = GetTransform().Version();
    seenLayer_ = Owner().Layer();
    module.Register(*this);
}

void Collider::Detach() {
    if (!id_) return;
    PhysicsModule& module = PhysicsModule::Get();
    module.World().RemoveCollider(id_);
    module.Unregister(*this);
    // Zero when the collider rides on a rigid body, whose body must outlive it.
    if (ownBody_) module.World().DestroyBody(ownBody_);
    id_ = 0;
    // Attach leaves ownBody_ alone when it joins a rigid body, so a stale id here would be
    // destroyed a second time by the next Detach.
    body_ = ownBody_ = 0;
    rigidbody_ = nullptr;
}

void BoxCollider::Describe(Type<BoxCollider>& type) {
    DescribeCommon(type);
    type.Field("size", &BoxCollider::size);
    type.Field("center", &BoxCollider::center);
}
void BoxCollider::Shape(ColliderDesc& d) const {
    d.shape = ColliderShape::Box;
    d.size = size;
    d.center = center;
}
void BoxCollider::SetSize(Vector3 value) {
    size = value;
    Changed();
}
void BoxCollider::SetCenter(Vector3 value) {
    center = value;
    Changed();
}

void SphereCollider::Describe(Type<SphereCollider>& type) {
    DescribeCommon(type);
    type.Field("radius", &SphereCollider::radius);
    type.Field("center", &SphereCollider::center);
}
void SphereCollider::Shape(ColliderDesc& d) const {
    d.shape = ColliderShape::Sphere;
    d.radius = radius;
    d.center = center;
}
void SphereCollider::SetRadius(float value) {
    radius = value;
    Changed();
}
void SphereCollider::SetCenter(Vector3 value) {
    center = value;
    Changed();
}

void CapsuleCollider::Describe(Type<CapsuleCollider>& type) {
    DescribeCommon(type);
    type.Field("radius", &CapsuleCollider::radius);
    type.Field("height", &CapsuleCollider::height);
    type.Field("direction", &CapsuleCollider::direction);
    type.Field("center", &CapsuleCollider::center);
}
// CharacterController inherits this shape and changes just the body it is put on.
void CapsuleCollider::Shape(ColliderDesc& d) const {
    d.shape = ColliderShape::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = direction;
    d.center = center;
}
void CapsuleCollider::SetRadius(float value) {
    radius = value;
    Changed();
}
void CapsuleCollider::SetHeight(float value) {
    height = value;
    Changed();
}
void CapsuleCollider::SetCenter(Vector3 value) {
    center = value;
    Changed();
}

void MeshCollider::Describe(Type<MeshCollider>& type) {
    DescribeCommon(type);
    type.Field("convex", &MeshCollider::convex);
}
void MeshCollider::Shape(ColliderDesc& d) const {
    d.shape = ColliderShape::Mesh;
    d.mesh = mesh_;
    d.convex = convex;
}
void MeshCollider::SetMesh(std::shared_ptr<const TriangleMesh> mesh) {
    // The component shares ownership, so the caller may let go of its own pointer.
    mesh_ = std::move(mesh);
    Changed();
}
void MeshCollider::SetConvex(bool value) {
    convex = value;
    Changed();
}

void TerrainCollider::Describe(Type<TerrainCollider>& type) {
    DescribeCommon(type);
}
void TerrainCollider::Shape(ColliderDesc& d) const {
    d.shape = ColliderShape::Terrain;
    d.terrain = heights_;
}
void TerrainCollider::SetHeights(std::shared_ptr<const HeightField> heights) {
    heights_ = std::move(heights);
    Changed();
}

}  // namespace vantrel
