#pragma once
// A body that the physics world moves; its colliders are those on its object and below it.
#include <optional>

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Transform;

/// Mass, velocity and forces of an object; every setting can change on a live body and wakes it.
class Rigidbody : public Component {
public:
    static void Describe(Type<Rigidbody>& type);

    float Mass() const { return mass; }
    void SetMass(float value);
    float Drag() const { return drag; }
    void SetDrag(float value);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float value);
    bool UseGravity() const { return useGravity; }
    void SetUseGravity(bool value);
    bool IsKinematic() const { return isKinematic; }
    /// Clears velocity and spin either way.
    void SetKinematic(bool value);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool value);
    bool Interpolate() const { return interpolate; }
    void SetInterpolate(bool value) { interpolate = value; }

    Vector3 Velocity() const;
    void SetVelocity(Vector3 value);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(Vector3 value);
    Vector3 Position() const;
    Quaternion Rotation() const;
    /// Moves the body (and its object) there before the next step, without velocity.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);
    /// In the object's space; follows the colliders until set.
    Vector3 CenterOfMass() const;
    void SetCenterOfMass(Vector3 local);
    void ResetCenterOfMass();
    Vector3 WorldCenterOfMass() const;

    /// Force and acceleration act over the next step only; ignored on a kinematic body.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    BodyId Body() const { return body_; }
    /// Makes the body if it is not there yet; false while the component cannot have one.
    bool EnsureBody();

private:
    friend class PhysicsModule;
    void OnAwake() override { EnsureBody(); }
    void OnEnable() override { EnsureBody(); }
    void OnDisable() override { Release(false); }
    void OnDestroy() override { Release(true); }
    /// Takes the body out of the world; its colliders join another body, or wait for this one.
    void Release(bool forGood);
    BodyDesc MakeDesc() const;

    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    bool freezeRotation = false;
    bool interpolate = true;
    std::optional<Vector3> centerOfMass_;

    BodyId body_ = 0;
    Transform* transform_ = nullptr;  // the object's, kept for the module's per-step passes
    uint32_t writtenVersion_ = 0;
};

}  // namespace vantrel
