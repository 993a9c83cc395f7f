/*
 * Moves a CharacterController with a velocity of its own, one step per frame. OnUpdate reads the
 * ground flag, refreshes the jump request, lets a ground or an air step reshape playerVelocity,
 * and then moves the character by that velocity times the frame time. playerVelocity carries
 * momentum from frame to frame and wishJump carries a request until a ground step uses it. The
 * acceleration rules themselves live in StrafeMove; friction, gravity and the command scale are
 * worked out here.
 */
#include "game/player/ControllerV2.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/StrafeMove.h"

namespace vantrel {

void ControllerV2::Describe(Type<ControllerV2>& type) {
    type.Field("Character", &ControllerV2::Character);
    type.Field("gravity", &ControllerV2::gravity);
    type.Field("friction", &ControllerV2::friction);
    type.Field("moveSpeed", &ControllerV2::moveSpeed);
    type.Field("runAcceleration", &ControllerV2::runAcceleration);
    type.Field("runDeacceleration", &ControllerV2::runDeacceleration);
    type.Field("airAcceleration", &ControllerV2::airAcceleration);
    type.Field("airDecceleration", &ControllerV2::airDecceleration);
    type.Field("airControl", &ControllerV2::airControl);
    type.Field("sideStrafeAcceleration", &ControllerV2::sideStrafeAcceleration);
    type.Field("sideStrafeSpeed", &ControllerV2::sideStrafeSpeed);
    type.Field("jumpSpeed", &ControllerV2::jumpSpeed);
    type.Field("moveScale", &ControllerV2::moveScale);
    type.State("grounded", &ControllerV2::grounded);
    type.State("playerVelocity", &ControllerV2::playerVelocity);
    type.State("playerTopVelocity", &ControllerV2::playerTopVelocity);
    type.State("wishJump", &ControllerV2::wishJump);
}

// A link set beforehand is kept. With neither a link nor a component on the same object, OnUpdate
// does nothing.
void ControllerV2::OnAwake() {
    if (!Character) Character = GetComponent<CharacterController>();
}

void ControllerV2::OnUpdate() {
    if (!Character) return;
    grounded = Character->IsGrounded();
    QueueJump();
    if (grounded)
        GroundMove();
    else
        AirMove();
    Character->Move(playerVelocity * Time::DeltaTime());
    // Uses the full length of the velocity, so falling and jumping speed count as well as running
    // speed.
    playerTopVelocity = std::max(playerTopVelocity, playerVelocity.Length());
}

// Holding Space sets the request again after each jump has used it up, so the body jumps at every
// landing. Releasing Space in the air cancels a request that has not been used.
void ControllerV2::QueueJump() {
    const Input& in = Input::Get();
    if (in.GetKey(Key::Space) && !wishJump) wishJump = true;
    if (in.GetKeyUp(Key::Space)) wishJump = false;
}

void ControllerV2::ReadInput() {
    const Input& in = Input::Get();
    _cmd.forwardMove = in.GetAxis("Vertical");
    _cmd.rightMove = in.GetAxis("Horizontal");
}

Vector3 ControllerV2::WishDirection() const {
    return GetTransform().TransformDirection({_cmd.rightMove, 0, _cmd.forwardMove});
}

// Returns 0 unless the forward axis reaches 1 in size, so strafing alone gives no scale; the
// negated test also catches NaN. Forward 1 alone gives 7 * 1 / 1 = 7 with the default values,
// forward and right at 1 give 7 / 1.41 = 4.95.
float ControllerV2::CmdScale() const {
    const float f = std::abs(_cmd.forwardMove);
    if (!(f >= 1) || std::isinf(f)) return 0;
    const float m = std::trunc(f);
    return moveSpeed * m /
           (std::sqrt(_cmd.forwardMove * _cmd.forwardMove + _cmd.rightMove * _cmd.rightMove) * moveScale);
}

// Scales only the horizontal velocity. Below runDeacceleration the drop stays constant, which
// brings a slow body to a full stop: at speed 2 with a frame of 0.02 s it is 10 * 6 * 0.02 = 1.2,
// leaving 0.8 and a factor of 0.4.
void ControllerV2::ApplyFriction(float t) {
    const float speed = Vector3{playerVelocity.x, 0, playerVelocity.z}.Length();
    float drop = 0;
    if (grounded) {
        const float control = std::max(speed, runDeacceleration);
        drop = control * friction * Time::DeltaTime() * t;
    }
    const float newSpeed = std::max(speed - drop, 0.0f);
    // At speed 0 the division is skipped; newSpeed is then 0 as well.
    const float factor = speed > 0 ? newSpeed / speed : newSpeed;
    playerVelocity.x *= factor;
    playerVelocity.z *= factor;
}

void ControllerV2::GroundMove() {
    // A pending jump switches friction off for this step, so a jump on landing keeps the speed
    // gained in the air.
    ApplyFriction(wishJump ? 0.0f : 1.0f);
    ReadInput();
    const Vector3 wishdir = WishDirection().Normalized();
    StrafeMove::Accelerate(playerVelocity, wishdir, wishdir.Length() * moveSpeed, runAcceleration,
                           Time::DeltaTime());
    // Pressing down keeps the character controller's grounded flag from one frame to the next.
    playerVelocity.y = -gravity * Time::DeltaTime();
    // Must follow the downward press above, which would otherwise overwrite the jump speed.
    if (wishJump) {
        wishJump = false;
        playerVelocity.y = jumpSpeed;
    }
}

void ControllerV2::AirMove() {
    // Taken before ReadInput, so the scale belongs to the command of the step before.
    const float scale = CmdScale();
    ReadInput();
    const Vector3 w = WishDirection();
    const Vector3 wishdir = w.Normalized();
    const float wishspeed = scale * w.Length() * moveSpeed;
    float accel = 0, capped = 0;
    StrafeMove::AirChoice(playerVelocity, _cmd, wishdir, wishspeed, airAcceleration, airDecceleration,
                          sideStrafeSpeed, sideStrafeAcceleration, accel, capped);
    StrafeMove::Accelerate(playerVelocity, wishdir, capped, accel, Time::DeltaTime());
    if (airControl > 0)
        StrafeMove::AirControl(playerVelocity, _cmd, wishdir, wishspeed, airControl, Time::DeltaTime());
    playerVelocity.y -= gravity * Time::DeltaTime();
}

}  // namespace vantrel
