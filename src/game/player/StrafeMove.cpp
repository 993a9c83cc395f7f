/*
 * Stateless velocity maths for strafe movement: AirChoice yields an acceleration and a capped
 * speed in the form Accelerate takes, while AirControl turns the heading and puts the old
 * horizontal and vertical speeds back.
 */
#include "game/player/StrafeMove.h"

#include <algorithm>
#include <cmath>

#include "game/player/Controller.h"

namespace vantrel::StrafeMove {

void Accelerate(Vector3& velocity, Vector3 wishdir, float wishspeed, float accel, float dt) {
    const float current = Vector3::Dot(velocity, wishdir);
    // Just the part of the velocity along wishdir counts against the limit, so sideways speed does
    // not use it up.
    const float add = wishspeed - current;
    if (add <= 0) return;
    // With wishspeed 7, accel 10 and dt 0.01 the step is 0.7, but at a current speed of 6.5 it is
    // cut to 0.5.
    const float step = std::min(accel * dt * wishspeed, add);
    velocity.x += step * wishdir.x;
    velocity.z += step * wishdir.z;
}

void AirControl(Vector3& velocity, const Cmd& cmd, Vector3 wishdir, float wishspeed, float airControl,
                float dt) {
    if (std::abs(cmd.forwardMove) < 0.001f || std::abs(wishspeed) < 0.001f) return;
    const float vy = velocity.y;
    velocity.y = 0;
    const float speed = velocity.Length();
    velocity = velocity.Normalized();
    const float d = Vector3::Dot(velocity, wishdir);
    // d is the cosine between heading and wish, so at 0.5 the pull is a quarter of that at 1.
    const float k = 32 * airControl * d * d * dt;
    if (d > 0) velocity = (velocity * speed + wishdir * k).Normalized();
    velocity.x *= speed;
    velocity.z *= speed;
    velocity.y = vy;
}

void AirChoice(const Vector3& velocity, const Cmd& cmd, Vector3 wishdir, float wishspeed,
               float airAcceleration, float airDecceleration, float sideStrafeSpeed,
               float sideStrafeAcceleration, float& accel, float& cappedSpeed) {
    accel = Vector3::Dot(velocity, wishdir) < 0 ? airDecceleration : airAcceleration;
    cappedSpeed = wishspeed;
    if (cmd.forwardMove == 0 && cmd.rightMove != 0) {
        cappedSpeed = std::min(wishspeed, sideStrafeSpeed);
        accel = sideStrafeAcceleration;
    }
}

}  // namespace vantrel::StrafeMove
