/*
 * Ties a scene component to one body in the physics world. EnsureBody creates that body from the
 * component's fields and the transform's pose and gathers the colliders below it; Release takes
 * the colliders off and destroys it. While body_ is 0, reads fall back to the transform or a
 * neutral value and nothing is sent to the world. Settings live in fields, so they outlast a body
 * and shape the next one, whereas velocities and forces are held only by the world.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void Rigidbody::Describe(Type<Rigidbody>& type) {
    type.Field("mass", &Rigidbody::mass);
    type.Field("drag", &Rigidbody::drag);
    type.Field("angularDrag", &Rigidbody::angularDrag);
    type.Field("useGravity", &Rigidbody::useGravity);
    type.Field("isKinematic", &Rigidbody::isKinematic);
    type.Field("freezeRotation", &Rigidbody::freezeRotation);
    type.Field("interpolate", &Rigidbody::interpolate);
}

// isStatic is left at its default of false, so a body made here is dynamic or kinematic. An empty
// centerOfMass_ lets the center follow the colliders.
BodyDesc Rigidbody::MakeDesc() const {
    return {.mass = mass,
            .kinematic = isKinematic,
            .useGravity = useGravity,
            .drag = drag,
            .angularDrag = angularDrag,
            .freezeRotation = freezeRotation,
            .centerOfMass = centerOfMass_};
}

// Can be called repeatedly: an existing body is kept, and an inactive or disabled component gets
// none. body_ is set before the colliders rebuild, so a nested call returns at once. A collider
// joins only if this is the Rigidbody found for it up the hierarchy, which leaves those under a
// nested Rigidbody alone.
bool Rigidbody::EnsureBody() {
    if (body_) return true;
    if (!IsActiveAndEnabled()) return false;
    PhysicsModule& module = PhysicsModule::Get();
    transform_ = &GetTransform();
    const Transform& t = *transform_;
    body_ = module.World().CreateBody(MakeDesc(), t.Position(), t.Rotation());
    writtenVersion_ = t.Version();
    module.Register(*this);
    // Colliders below that woke first, or that waited while this body was away, join it now.
    for (Collider* c : Owner().GetComponentsInChildren<Collider>())
        if (c->IsActiveAndEnabled() && c->AttachedRigidbody() != this &&
            c->Owner().GetComponentInParent<Rigidbody>() == this)
            c->Rebuild();
    return true;
}

void Rigidbody::Release(bool forGood) {
    if (!body_) return;
    PhysicsModule& module = PhysicsModule::Get();
    BodyId gone = body_;
    // Held as Refs and resolved again before each use, so a collider that is gone by then is
    // skipped.
    std::vector<Ref<Collider>> riders;
    for (Collider* c : Owner().GetComponentsInChildren<Collider>(true))
        if (c->Body() == gone) riders.emplace_back(c);
    // The colliders come off while the body still exists; only then is its id given up.
    for (auto& ref : riders)
        if (Collider* c = ref.Get()) c->Detach();
    module.World().DestroyBody(gone);
    body_ = 0;
    // Without forGood the colliders stay detached. With it, those on other objects attach again,
    // while those on this object do not.
    if (!forGood) return;
    // What is left of the colliders stands still, or joins a body further up.
    for (auto& ref : riders)
        if (Collider* c = ref.Get(); c && c->IsActiveAndEnabled() && &c->Owner() != &Owner()) c->Attach();
}

void Rigidbody::SetMass(float value) {
    mass = value;
    if (body_) PhysicsModule::Get().World().SetMass(body_, value);
}
// The world takes both drags in one call, so each drag setter passes the other's current field
// along.
void Rigidbody::SetDrag(float value) {
    drag = value;
    if (body_) PhysicsModule::Get().World().SetDrag(body_, drag, angularDrag);
}
void Rigidbody::SetAngularDrag(float value) {
    angularDrag = value;
    if (body_) PhysicsModule::Get().World().SetDrag(body_, drag, angularDrag);
}
void Rigidbody::SetUseGravity(bool value) {
    useGravity = value;
    if (body_) PhysicsModule::Get().World().SetUseGravity(body_, value);
}
// The world clears velocity and spin on this call, so a body made dynamic again starts from rest.
void Rigidbody::SetKinematic(bool value) {
    isKinematic = value;
    if (body_) PhysicsModule::Get().World().SetKinematic(body_, value);
}
void Rigidbody::SetFreezeRotation(bool value) {
    freezeRotation = value;
    if (body_) PhysicsModule::Get().World().SetFreezeRotation(body_, value);
}

Vector3 Rigidbody::Velocity() const {
    return body_ ? PhysicsModule::Get().World().Velocity(body_) : Vector3();
}
// Dropped without a body: unlike the settings, a velocity has no field to wait in.
void Rigidbody::SetVelocity(Vector3 value) {
    if (body_) PhysicsModule::Get().World().SetVelocity(body_, value);
}
Vector3 Rigidbody::AngularVelocity() const {
    return body_ ? PhysicsModule::Get().World().AngularVelocity(body_) : Vector3();
}
void Rigidbody::SetAngularVelocity(Vector3 value) {
    if (body_) PhysicsModule::Get().World().SetAngularVelocity(body_, value);
}

Vector3 Rigidbody::Position() const {
    return body_ ? PhysicsModule::Get().World().Position(body_) : GetTransform().Position();
}
Quaternion Rigidbody::Rotation() const {
    return body_ ? PhysicsModule::Get().World().Rotation(body_) : GetTransform().Rotation();
}

// Moves body and transform together, without waiting for a step. The transform takes the pose read
// back from the world, and its new version is noted as the one this component wrote.
void Rigidbody::MovePosition(Vector3 position) {
    if (!body_) return;
    PhysicsWorld& world = PhysicsModule::Get().World();
    world.SetPose(body_, position, world.Rotation(body_));
    GetTransform().SetPosition(world.Position(body_));
    writtenVersion_ = GetTransform().Version();
}

// Keeps the object's position, so the turn is about its origin and not about the center of mass.
void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!body_) return;
    PhysicsWorld& world = PhysicsModule::Get().World();
    world.SetPose(body_, world.Position(body_), rotation);
    GetTransform().SetRotation(world.Rotation(body_));
    writtenVersion_ = GetTransform().Version();
}

// Without an override, the world-space center is taken back into body space by position and
// rotation alone, with no scale. For a body at (10, 0, 0) turned 180 degrees about y, a center at
// (9, 2, 0) is offset by (-1, 2, 0) and gives (1, 2, 0). With no body the result is zero.
Vector3 Rigidbody::CenterOfMass() const {
    if (centerOfMass_) return *centerOfMass_;
    Vector3 world = WorldCenterOfMass();
    Vector3 position = Position();
    return Quaternion::Inverse(Rotation()) * (world - position);
}
void Rigidbody::SetCenterOfMass(Vector3 local) {
    centerOfMass_ = local;
    if (body_) PhysicsModule::Get().World().SetCenterOfMass(body_, local);
}
void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    if (body_) PhysicsModule::Get().World().SetCenterOfMass(body_, std::nullopt);
}
Vector3 Rigidbody::WorldCenterOfMass() const {
    return body_ ? PhysicsModule::Get().World().WorldCenterOfMass(body_) : GetTransform().Position();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    if (body_) PhysicsModule::Get().World().AddForce(body_, force, mode);
}
// Turned into world space once, at the call: under a 180 degree turn about y, (0, 0, 5) is applied
// as (0, 0, -5).
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(Rotation() * force, mode);
}
void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode) {
    if (body_) PhysicsModule::Get().World().AddForceAtPosition(body_, force, position, mode);
}
void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    if (body_) PhysicsModule::Get().World().AddTorque(body_, torque, mode);
}
// Also false when there is no body, so false alone does not mean the object is being simulated.
bool Rigidbody::IsSleeping() const {
    return body_ && PhysicsModule::Get().World().IsSleeping(body_);
}
void Rigidbody::WakeUp() {
    if (body_) PhysicsModule::Get().World().WakeUp(body_);
}

}  // namespace vantrel
