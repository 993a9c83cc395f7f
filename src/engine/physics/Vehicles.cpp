/*
 * Turns stored driver and pilot inputs into forces on the Rigidbody of the same object, once per
 * fixed step. Move only cleans and stores the inputs; OnFixedUpdate applies them, so the last
 * inputs stay in effect until Move is called again. The car works wheel by wheel: a ray down from
 * each mount finds the ground, and suspension, drive and grip forces act at that contact. The
 * aircraft applies thrust, lift and torque to the whole body as accelerations. Neither model acts
 * without a body or on a kinematic one.
 */
#include "engine/physics/Vehicles.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

// Below this speed at a wheel a car that nobody drives is held where it stands, metres per second.
constexpr float kParkSpeed = 1.0f;

// NaN and both infinities become 0 rather than the nearest limit, because std::clamp would let NaN
// through to the forces. Zero lies inside the ranges passed here, so the result is always in
// range.
float Clean(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}

}  // namespace

void CarController::Describe(Type<CarController>& type) {
    type.Field("wheels", &CarController::wheels);
    type.Field("wheelRadius", &CarController::wheelRadius);
    type.Field("suspension", &CarController::suspension);
    type.Field("springRate", &CarController::springRate);
    type.Field("springDamping", &CarController::springDamping);
    type.Field("motorForce", &CarController::motorForce);
    type.Field("brakeForce", &CarController::brakeForce);
    type.Field("maxSteerAngle", &CarController::maxSteerAngle);
    type.Field("topSpeed", &CarController::topSpeed);
    type.Field("grip", &CarController::grip);
    type.State("GroundedWheels", &CarController::grounded_);
}

void CarController::Move(float steering, float accelerate, float footBrake, float handBrake) {
    steering_ = Clean(steering, -1, 1);
    accelerate_ = Clean(accelerate, 0, 1);
    // Flips the sign so that the rest of the class works with 0..1: -0.4 is stored as 0.4, and a
    // positive input clamps to 0, which means no braking.
    footBrake_ = -Clean(footBrake, -1, 0);
    handBrake_ = Clean(handBrake, 0, 1);
}

float CarController::CurrentSpeed() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb ? Vector3::Dot(rb->Velocity(), GetTransform().Forward()) : 0.0f;
}

void CarController::OnFixedUpdate() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    // The test for no wheels also protects the divisions by wheels.size() below.
    if (!rb || rb->IsKinematic() || wheels.empty()) return;
    PhysicsModule& physics = PhysicsModule::Get();
    const Transform& t = GetTransform();
    float dt = Time::DeltaTime();
    Vector3 up = t.Up();
    // The ray spans the spring travel plus the wheel radius, 0.3 + 0.35 = 0.65 m by default, so a
    // hit at exactly that distance means an unloaded spring.
    float reach = suspension + wheelRadius;
    float share = rb->Mass() / static_cast<float>(wheels.size());
    float speed = CurrentSpeed();
    const Vector3 gravity = physics.World().Gravity();
    grounded_ = 0;
    for (size_t i = 0; i < wheels.size(); ++i) {
        Vector3 mount = t.TransformPoint(wheels[i]);
        const PhysicsHit* hit = nullptr;
        // All hits are fetched because the ray can meet the car's own colliders or triggers first;
        // the first other hit in the returned order is the ground. The list must outlive `hit`,
        // which points into it.
        auto hits = physics.RaycastAll(mount, -up, reach);
        for (const PhysicsHit& h : hits)
            if (!hit && h.rigidbody != rb && !h.trigger) hit = &h;
        if (!hit) continue;
        ++grounded_;
        Vector3 contact = hit->point;
        // Velocity of the body at the contact: its linear velocity plus what its spin adds at that
        // distance from the centre of mass.
        Vector3 pointVelocity =
            rb->Velocity() + Vector3::Cross(rb->AngularVelocity(), contact - rb->WorldCenterOfMass());
        // A hit at 0.55 m gives 0.10 m of compression and, with the default rate, 3500 N at rest.
        // Rising at 1 m/s takes off 4500 N of damping; the negative sum is then cut to 0, so a
        // spring never pulls the car down.
        float compression = reach - hit->distance;
        float spring = compression * springRate - Vector3::Dot(pointVelocity, up) * springDamping;
        rb->AddForceAtPosition(up * std::max(spring, 0.0f), contact);

        // The sign of the mount's local z, not its place in the list, decides which wheels steer
        // and which the handbrake acts on.
        bool front = wheels[i].z > 0;
        Quaternion steer = Quaternion::AngleAxis(front ? steering_ * maxSteerAngle : 0, up);
        Vector3 forward = steer * t.Forward();
        Vector3 side = Vector3::Cross(up, forward);
        float drive = 0;
        if (accelerate_ > 0 && speed < topSpeed) drive += accelerate_ * motorForce;
        // Above 0.5 m/s the pedal brakes; below that it pushes backwards with half the motor
        // force. With a full pedal and the defaults this is 9000 N against 3000 N, shared by the
        // wheels.
        if (footBrake_ > 0) drive -= speed > 0.5f ? footBrake_ * brakeForce : footBrake_ * motorForce * 0.5f;
        // Pushes against the direction of travel. The 0.1 m/s dead band keeps the force from
        // switching sign back and forth around standstill.
        if (!front && handBrake_ > 0 && std::fabs(speed) > 0.1f)
            drive -= (speed > 0 ? 1 : -1) * handBrake_ * brakeForce;
        // The total is divided by all wheels, grounded or not, so a wheel in the air takes its
        // part of the drive with it.
        rb->AddForceAtPosition(forward * (drive / static_cast<float>(wheels.size())), contact);
        // Off the pedals and nearly still, the car is parked: each wheel holds its share of the car
        // where it stands, on a slope too, as far as the tyres' grip reaches.
        Vector3 along = pointVelocity - up * Vector3::Dot(pointVelocity, up);
        if (accelerate_ <= 0 && footBrake_ <= 0 && along.Length() < kParkSpeed && dt > 0) {
            Vector3 pull = gravity - up * Vector3::Dot(gravity, up);
            // Takes away half of the remaining velocity per step and cancels gravity's pull along
            // the slope. At a step of 0.02 s, 0.4 m/s asks for -10 m/s², which removes 0.2 m/s.
            Vector3 park = (along * (-0.5f / dt) - pull) * share;
            // The hold is limited like friction, to grip times the weight this wheel carries; on a
            // steeper slope the car slides.
            const float most = grip * share * gravity.Length();
            if (park.Length() > most) park = park * (most / park.Length());
            // Held level with the centre of mass, so that the hold does not rock the car on its springs.
            rb->AddForceAtPosition(park, contact + up * Vector3::Dot(rb->WorldCenterOfMass() - contact, up));
            // The hold already covers sideways motion, so the slip force below must not be added
            // as well.
            continue;
        }
        // Tyres hold against sliding sideways, less so under the handbrake.
        float slip = Vector3::Dot(pointVelocity, side);
        float hold = grip * (!front && handBrake_ > 0 ? 0.3f : 1.0f);
        // Half of the slip, scaled by `hold`, goes in one step when all wheels touch: 2 m/s of
        // slip loses 1 m/s at grip 1, but a rear wheel under the handbrake works towards only 0.3
        // m/s.
        if (dt > 0) rb->AddForceAtPosition(side * (-slip * share * hold / dt * 0.5f), contact);
    }
}

void AircraftController::Describe(Type<AircraftController>& type) {
    type.Field("maxThrust", &AircraftController::maxThrust);
    type.Field("liftFactor", &AircraftController::liftFactor);
    type.Field("maxLift", &AircraftController::maxLift);
    type.Field("rollEffect", &AircraftController::rollEffect);
    type.Field("pitchEffect", &AircraftController::pitchEffect);
    type.Field("yawEffect", &AircraftController::yawEffect);
    type.Field("airBrakeDrag", &AircraftController::airBrakeDrag);
    type.Field("baseDrag", &AircraftController::baseDrag);
    type.Field("throttleRate", &AircraftController::throttleRate);
}

void AircraftController::Move(float roll, float pitch, float yaw, float throttle, bool airBrakes) {
    roll_ = Clean(roll, -1, 1);
    pitch_ = Clean(pitch, -1, 1);
    yaw_ = Clean(yaw, -1, 1);
    wantedThrottle_ = Clean(throttle, 0, 1);
    airBrakes_ = airBrakes;
}

float AircraftController::ForwardSpeed() const {
    Rigidbody* rb = GetComponent<Rigidbody>();
    return rb ? Vector3::Dot(rb->Velocity(), GetTransform().Forward()) : 0.0f;
}

void AircraftController::OnFixedUpdate() {
    Rigidbody* rb = GetComponent<Rigidbody>();
    if (!rb || rb->IsKinematic()) return;
    float dt = Time::DeltaTime();
    const Transform& t = GetTransform();
    // The throttle follows the wanted value by at most throttleRate * dt, 0.01 in a 0.02 s step by
    // default, so zero to full takes 2 s. The rate must not be negative, since std::clamp needs
    // its lower limit first.
    throttle_ += std::clamp(wantedThrottle_ - throttle_, -throttleRate * dt, throttleRate * dt);
    // Cut at zero because the speed is squared for lift, and flying backwards would otherwise lift
    // as well.
    float forwardSpeed = std::max(0.0f, ForwardSpeed());
    // Written on every step, so a drag set on the body from elsewhere does not last while this
    // controller runs.
    rb->SetDrag(airBrakes_ ? baseDrag * airBrakeDrag : baseDrag);
    rb->AddForce(t.Forward() * (throttle_ * maxThrust), ForceMode::Acceleration);
    // With the defaults, 20 m/s gives 400 * 0.02 = 8, and the cap of 15 is reached at about 27
    // m/s.
    float lift = std::min(forwardSpeed * forwardSpeed * liftFactor, maxLift);
    rb->AddForce(t.Up() * lift, ForceMode::Acceleration);
    // Positive pitch looks down, positive roll banks right, as the game's axes turn.
    Vector3 torque = t.Right() * (pitch_ * pitchEffect) + t.Up() * (yaw_ * yawEffect) +
                     t.Forward() * (-roll_ * rollEffect);
    rb->AddTorque(torque, ForceMode::Acceleration);
}

}  // namespace vantrel
