#pragma once
// Vehicle physics models that drive their object's rigid body: a wheeled car and a simple aircraft.
#include <vector>

#include "engine/scene/Component.h"

namespace vantrel {

class Rigidbody;

/// Four or more ray wheels with springs, drive, brakes and grip. Steering turns the front pair.
class CarController : public Component {
public:
    static void Describe(Type<CarController>& type);

    /// Steering -1..1 (right positive), accelerate 0..1, foot brake -1..0 (brakes, then reverses),
    /// handbrake 0..1 on the rear wheels.
    void Move(float steering, float accelerate, float footBrake, float handBrake);
    /// Metres per second along the car's forward axis.
    float CurrentSpeed() const;
    /// Wheels that touched the ground in the last step.
    int GroundedWheels() const { return grounded_; }

private:
    void OnFixedUpdate() override;

    std::vector<Vector3> wheels{{-0.8f, 0, 1.3f}, {0.8f, 0, 1.3f}, {-0.8f, 0, -1.3f}, {0.8f, 0, -1.3f}};
    float wheelRadius = 0.35f;
    float suspension = 0.3f;     // travel, metres
    float springRate = 35000;    // newtons per metre, per wheel
    float springDamping = 4500;  // newtons per m/s, per wheel
    float motorForce = 6000;     // newtons, all wheels together
    float brakeForce = 9000;
    float maxSteerAngle = 30;  // degrees
    float topSpeed = 40;       // metres per second
    float grip = 1;            // share of sideways slip removed each step
    float steering_ = 0, accelerate_ = 0, footBrake_ = 0, handBrake_ = 0;
    int grounded_ = 0;
};

/// Thrust, lift that grows with forward speed, control torques, and air brakes.
class AircraftController : public Component {
public:
    static void Describe(Type<AircraftController>& type);

    /// Roll, pitch and yaw -1..1, throttle 0..1.
    void Move(float roll, float pitch, float yaw, float throttle, bool airBrakes);
    float Throttle() const { return throttle_; }
    float ForwardSpeed() const;

private:
    void OnFixedUpdate() override;

    float maxThrust = 20;                                     // newtons per kilogram at full throttle
    float liftFactor = 0.02f;                                 // newtons per kilogram per (m/s) squared
    float maxLift = 15;                                       // newtons per kilogram
    float rollEffect = 1, pitchEffect = 1, yawEffect = 0.3f;  // radians per second squared
    float airBrakeDrag = 3;
    float baseDrag = 0.1f;
    float throttleRate = 0.5f;  // per second
    float roll_ = 0, pitch_ = 0, yaw_ = 0, wantedThrottle_ = 0, throttle_ = 0;
    bool airBrakes_ = false;
};

}  // namespace vantrel
