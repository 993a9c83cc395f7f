/*
 * Pushes a rigid body along the camera's heading with impulses, and tells solid ground, surf ramps
 * and air apart by casting a sphere downward. The frame update latches the jump key and shows the
 * speed; the fixed step runs the ground test, reads the axes, pushes, and then settles drag,
 * jumping and sticking to the ground. The late update turns the velocity with the body's yaw. The
 * ground flags must be fresh before the input is read, because the target speed depends on them.
 */
#include "game/player/ControllerV4.h"

#include <cmath>
#include <limits>

#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/player/RecordFields.h"

namespace vantrel {

template <>
struct FieldTraits<MovementSettings> : LinkedRecordTraits<MovementSettings> {};
template <>
struct FieldTraits<AdvancedSettings> : LinkedRecordTraits<AdvancedSettings> {};

// m_Running is left out of the list; it is rewritten whenever there is input.
template <>
std::vector<RecordMember<MovementSettings>> LinkedRecordTraits<MovementSettings>::Members() {
    using M = MovementSettings;
    return {Member("ForwardSpeed", &M::ForwardSpeed),
            Member("BackwardSpeed", &M::BackwardSpeed),
            Member("StrafeSpeed", &M::StrafeSpeed),
            Member("RunMultiplier", &M::RunMultiplier),
            Member("RunKey", &M::RunKey),
            Member("JumpForce", &M::JumpForce),
            Member("SurfSpeed", &M::SurfSpeed),
            Member("AirSpeed", &M::AirSpeed),
            Member("rg", &M::rg),
            Member("SlopeCurveModifier", &M::SlopeCurveModifier),
            Member("CurrentTargetSpeed", &M::CurrentTargetSpeed)};
}
// rg is the only reference in the record, so it alone goes through CopyField with the copy
// context; the other members are plain values.
template <>
void LinkedRecordTraits<MovementSettings>::Remap(const MovementSettings& src, MovementSettings& dst,
                                                 const CopyContext& ctx) {
    CopyField(src.rg, dst.rg, ctx);
}
template <>
std::vector<RecordMember<AdvancedSettings>> LinkedRecordTraits<AdvancedSettings>::Members() {
    using A = AdvancedSettings;
    return {Member("groundCheckDistance", &A::groundCheckDistance),
            Member("stickToGroundHelperDistance", &A::stickToGroundHelperDistance),
            Member("airControl", &A::airControl), Member("shellOffset", &A::shellOffset)};
}

// Speeds ---------------------------------------------------------------------------------------------

void MovementSettings::UpdateDesiredTargetSpeed(Vector2 input, bool grounded, bool surfing, float speed,
                                                bool runHeld) {
    // Without input the last target speed and running flag stay as they were.
    if (input.x == 0 && input.y == 0) return;
    // Surfing takes precedence over the ground speed. In the air the target grows with the current
    // speed, and the added 1 keeps it above zero at rest: AirSpeed 2 at speed 5 gives 12.
    const auto along = [&](float groundSpeed) {
        if (grounded && !surfing) return groundSpeed;
        if (surfing) return SurfSpeed;
        return AirSpeed * (speed + 1);
    };
    // The later tests win, so forward with strafe uses the forward speed: 8 on the ground by
    // default, or 16 with the run key held. One of the three assigns a fresh value first, so the
    // run multiplier does not pile up from step to step.
    if (input.x != 0) CurrentTargetSpeed = StrafeSpeed;
    if (input.y < 0) CurrentTargetSpeed = along(BackwardSpeed);
    if (input.y > 0) CurrentTargetSpeed = along(ForwardSpeed);
    m_Running = runHeld;
    if (runHeld) CurrentTargetSpeed *= RunMultiplier;
}

// Needs keys in ascending order of degrees. Beyond either end the end value holds, and an empty
// curve means no slowing. With the default keys, 45 degrees lies halfway between (0, 1) and (90,
// 0) and gives 0.5.
float MovementSettings::Slope(float degrees) const {
    if (SlopeCurveModifier.empty()) return 1;
    if (degrees <= SlopeCurveModifier.front().x) return SlopeCurveModifier.front().y;
    for (size_t i = 1; i < SlopeCurveModifier.size(); ++i) {
        const Vector2 a = SlopeCurveModifier[i - 1], b = SlopeCurveModifier[i];
        // Two keys at the same angle would divide by zero, so the later one's factor is taken.
        if (degrees <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (degrees - a.x) / (b.x - a.x) : b.y;
    }
    return SlopeCurveModifier.back().y;
}

// The mover --------------------------------------------------------------------------------------------

void ControllerV4::Describe(Type<ControllerV4>& type) {
    type.Field("GravityVector", &ControllerV4::GravityVector);
    type.Field("CameraTransform", &ControllerV4::CameraTransform).Required();
    type.Field("SpeedLabel", &ControllerV4::SpeedLabel);
    type.Field("movementSettings", &ControllerV4::movementSettings);
    type.Field("advancedSettings", &ControllerV4::advancedSettings);
    type.State("m_IsGrounded", &ControllerV4::m_IsGrounded);
    type.State("m_Jumping", &ControllerV4::m_Jumping);
    type.State("surfActive", &ControllerV4::surfActive);
    type.State("m_GroundContactNormal", &ControllerV4::m_GroundContactNormal);
}

Vector3 ControllerV4::Velocity() const {
    return m_RigidBody ? m_RigidBody->Velocity() : Vector3();
}

void ControllerV4::OnStart() {
    tr = &GetTransform();
    m_RigidBody = GetComponent<Rigidbody>();
    m_Capsule = GetComponent<CapsuleCollider>();
    // The mover presses itself down with its own gravity impulse; a rubbing capsule would pin it.
    if (m_Capsule) m_Capsule->SetMaterial({.dynamicFriction = 0, .staticFriction = 0, .bounciness = 0});
    // Starting from the present yaw keeps the first late update from turning the velocity by the
    // whole starting angle.
    oldYRotation = tr->EulerAngles().y;
}

void ControllerV4::OnUpdate() {
    // Only latched here and used in the fixed step, so a press is kept when no fixed step falls in
    // that frame.
    if (Input::Get().GetKey(Key::Space)) m_Jump = true;
    if (SpeedLabel) {
        const float speed = Mathf::Round(Velocity().Length() * 100) / 100;
        SpeedLabel->SetText("Speed: " + ToText(speed) + "ups");
    }
}

void ControllerV4::OnLateUpdate() {
    if (!tr || !m_RigidBody) return;
    const float yaw = tr->EulerAngles().y;
    if (m_IsGrounded || advancedSettings.airControl) {
        const Vector3 v = m_RigidBody->Velocity();
        // Turns the horizontal velocity by as much as the body turned since the last frame and
        // keeps the vertical part. A wrap from 359 to 1 degree gives -358, which is the same
        // rotation as +2.
        const Vector3 turned = Quaternion::AngleAxis(yaw - oldYRotation, {0, 1, 0}) * Vector3{v.x, 0, v.z};
        m_RigidBody->SetVelocity({turned.x, v.y, turned.z});
    }
    // Updated even when the velocity was not turned, so that yaw changes made in the air are not
    // applied all at once on landing.
    oldYRotation = yaw;
}

// The nearest solid hit below the body, within `distance`, other than the body itself.
static std::optional<PhysicsHit> CastDown(const Rigidbody& own, Vector3 from, float radius, float distance) {
    std::optional<PhysicsHit> nearest;
    // Both capsule ends are the same point, which makes the cast a sphere.
    for (const PhysicsHit& hit :
         PhysicsModule::Get().CapsuleCastAll(from, from, radius, {0, -1, 0}, distance, AllLayers)) {
        if (hit.trigger || hit.rigidbody == &own) continue;
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    }
    return nearest;
}

// The sphere starts at the body's position and travels to the capsule's lower end plus a small
// margin: height 2, radius 0.5 and margin 0.01 give 1 - 0.5 + 0.01 = 0.51.
void ControllerV4::GroundCheck() {
    m_PreviouslyGrounded = m_IsGrounded;
    const float r = m_Capsule->Radius();
    const std::optional<PhysicsHit> hit =
        CastDown(*m_RigidBody, tr->Position(), r * (1 - advancedSettings.shellOffset),
                 m_Capsule->Height() / 2 - r + advancedSettings.groundCheckDistance);
    if (hit) {
        surfActive = hit->gameObject && hit->collider && hit->collider->Owner().Tag() == "Surf";
        // A surf ramp does not count as ground, so the body gets no ground drag and cannot jump
        // there.
        m_IsGrounded = !surfActive;
        m_GroundContactNormal = hit->normal;
    } else {
        m_IsGrounded = false;
        surfActive = false;
        m_GroundContactNormal = {0, 1, 0};
    }
    // Only a landing ends the jump. Steps in which the body still touches the ground after
    // take-off leave the flag set.
    if (!m_PreviouslyGrounded && m_IsGrounded && m_Jumping) m_Jumping = false;
}

// Looks further down than GroundCheck and, if the surface is less than 85 degrees steep, removes
// the part of the velocity along its normal, so the body follows the ground instead of flying off
// an edge.
void ControllerV4::StickToGroundHelper() {
    const float r = m_Capsule->Radius();
    const std::optional<PhysicsHit> hit =
        CastDown(*m_RigidBody, tr->Position(), r * (1 - advancedSettings.shellOffset),
                 m_Capsule->Height() / 2 - r + advancedSettings.stickToGroundHelperDistance);
    if (hit && std::abs(Vector3::Angle(hit->normal, {0, 1, 0})) < 85)
        m_RigidBody->SetVelocity(Vector3::ProjectOnPlane(m_RigidBody->Velocity(), hit->normal));
}

// Also sets the target speed as a side effect, from the flags that GroundCheck has just written.
Vector2 ControllerV4::GetInput() {
    const Input& in = Input::Get();
    const Vector2 input{in.GetAxis("Horizontal"), in.GetAxis("Vertical")};
    movementSettings.UpdateDesiredTargetSpeed(input, m_IsGrounded, surfActive, Velocity().Length(),
                                              in.GetKey(movementSettings.RunKey));
    return input;
}

float ControllerV4::SlopeMultiplier() const {
    return movementSettings.Slope(Vector3::Angle(m_GroundContactNormal, {0, 1, 0}));
}

void ControllerV4::OnFixedUpdate() {
    if (!m_RigidBody || !m_Capsule || !CameraTransform) return;
    Rigidbody& body = *m_RigidBody;
    GroundCheck();
    const Vector2 input = GetInput();
    constexpr float kEpsilon = std::numeric_limits<float>::epsilon();
    // Surfing counts as not grounded, so steering on a ramp needs airControl just as steering in
    // the air does.
    if ((std::abs(input.x) > kEpsilon || std::abs(input.y) > kEpsilon) &&
        (advancedSettings.airControl || m_IsGrounded)) {
        Vector3 desired = CameraTransform->Forward() * input.y + CameraTransform->Right() * input.x;
        // Laying the heading along the surface makes the push follow a slope instead of pressing
        // into it or lifting off.
        if (m_GroundContactNormal.Length() > 0)
            desired = Vector3::ProjectOnPlane(desired, m_GroundContactNormal);
        desired = desired.Normalized();
        const float target = movementSettings.CurrentTargetSpeed;
        // On ground and ramps the slope factor and the downward GravityVector apply; in the air a
        // tenth of the target speed is pushed, with neither.
        const Vector3 impulse = m_IsGrounded || surfActive
                                    ? desired * target * SlopeMultiplier() + GravityVector
                                    : desired * target * 0.1f;
        body.AddForce(impulse, ForceMode::Impulse);
    }
    if (m_IsGrounded) {
        body.SetDrag(5);
        if (m_Jump) {
            // Ground drag would eat into the jump. Clearing the vertical speed next makes the
            // take-off the same whether the body was moving up or down a slope.
            body.SetDrag(0);
            const Vector3 v = body.Velocity();
            body.SetVelocity({v.x, 0, v.z});
            body.AddForce({0, movementSettings.JumpForce, 0}, ForceMode::VelocityChange);
            m_Jumping = true;
        } else if (input.x == 0 && input.y == 0 && !m_Jumping && body.Velocity().Length() < 1) {
            // The engine has no explicit sleep; stopping the body comes to the same at rest.
            body.SetVelocity({});
        }
    } else {
        body.SetDrag(0);
        // True only in the step that loses the ground, and not when a jump caused it.
        if (m_PreviouslyGrounded && !m_Jumping) StickToGroundHelper();
    }
    // A press made in the air is dropped here, so it does not turn into a jump on landing.
    m_Jump = false;
}

}  // namespace vantrel
