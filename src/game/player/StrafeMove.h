#pragma once
// The strafe-jump steps shared by the body's movement controller and its practice mover.
#include "base/Math.h"

namespace vantrel {

struct Cmd;

namespace StrafeMove {
/// Adds speed along `wishdir` up to `wishspeed`, at most accel x dt x wishspeed per step; y is kept.
void Accelerate(Vector3& velocity, Vector3 wishdir, float wishspeed, float accel, float dt);
/// Bends the horizontal velocity toward `wishdir` while the forward input is held; speed is kept.
void AirControl(Vector3& velocity, const Cmd& cmd, Vector3 wishdir, float wishspeed, float airControl,
                float dt);
/// The acceleration and wish speed of an air step: deceleration against the velocity, and the
/// side-strafe cap when only the side input is held.
void AirChoice(const Vector3& velocity, const Cmd& cmd, Vector3 wishdir, float wishspeed,
               float airAcceleration, float airDecceleration, float sideStrafeSpeed,
               float sideStrafeAcceleration, float& accel, float& cappedSpeed);
}  // namespace StrafeMove

}  // namespace vantrel
