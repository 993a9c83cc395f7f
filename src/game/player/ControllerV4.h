#pragma once
// A practice mover on a rigid body with a capsule: impulses along the camera's heading, a sphere-cast
// ground test, surfing on ramps tagged "Surf" and sticking to the ground after a step down.
#include <vector>

#include "base/Math.h"
#include "engine/input/Key.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Rigidbody;
class CapsuleCollider;
class Transform;
class Label;

/// The speeds of the rigid-body practice mover.
struct MovementSettings {
    float ForwardSpeed = 8;
    float BackwardSpeed = 4;
    float StrafeSpeed = 4;
    float RunMultiplier = 2;
    Key RunKey = Key::LeftShift;
    float JumpForce = 30;
    float SurfSpeed = 0;
    float AirSpeed = 0;
    Ref<Rigidbody> rg;
    /// Speed factor by ground slope: (degrees, factor) keys, linear between them.
    std::vector<Vector2> SlopeCurveModifier = {{-90, 1}, {0, 1}, {90, 0}};
    float CurrentTargetSpeed = 8;
    bool m_Running = false;

    /// Sets CurrentTargetSpeed from the axes; nothing changes when both are 0.
    void UpdateDesiredTargetSpeed(Vector2 input, bool grounded, bool surfing, float speed, bool runHeld);
    float Slope(float degrees) const;
};

/// The ground test's settings of the rigid-body practice mover.
struct AdvancedSettings {
    float groundCheckDistance = 0.01f;
    float stickToGroundHelperDistance = 0.5f;
    bool airControl = false;
    float shellOffset = 0;
};

/// Rigid-body practice mover with surfing; no game code creates or reads it.
class ControllerV4 : public Component {
public:
    static void Describe(Type<ControllerV4>& type);

    Vector3 Velocity() const;
    bool Grounded() const { return m_IsGrounded; }
    bool Jumping() const { return m_Jumping; }
    bool Running() const { return movementSettings.m_Running; }

    Vector3 GravityVector = {0, -20, 0};
    Ref<Transform> CameraTransform;
    /// Shows the speed, for practising.
    Ref<Label> SpeedLabel;
    Ref<Transform> tr;
    Ref<Rigidbody> m_RigidBody;
    Ref<CapsuleCollider> m_Capsule;
    Vector3 m_GroundContactNormal = {0, 1, 0};
    bool m_Jump = false;
    bool m_PreviouslyGrounded = false;
    bool m_Jumping = false;
    bool m_IsGrounded = false;
    bool surfActive = false;
    float oldYRotation = 0;
    MovementSettings movementSettings;
    AdvancedSettings advancedSettings;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void GroundCheck();
    void StickToGroundHelper();
    Vector2 GetInput();
    float SlopeMultiplier() const;
};

}  // namespace vantrel
