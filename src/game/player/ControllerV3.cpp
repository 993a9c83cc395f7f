/*
 * Steers a rigid body toward a target velocity in the fixed step while it is grounded, and applies
 * its own gravity in every step. Contact callbacks set the ground flag and each fixed step clears
 * it at its end, so the flag must be earned again between steps.
 */
#include "game/player/ControllerV3.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void ControllerV3::Describe(Type<ControllerV3>& type) {
    type.Field("speed", &ControllerV3::speed);
    type.Field("gravity", &ControllerV3::gravity);
    type.Field("maxVelocityChange", &ControllerV3::maxVelocityChange);
    type.Field("canJump", &ControllerV3::canJump);
    type.Field("jumpHeight", &ControllerV3::jumpHeight);
    type.Field("rigidbody", &ControllerV3::rigidbody);
    type.State("grounded", &ControllerV3::grounded);
}

void ControllerV3::OnAwake() {
    if (!rigidbody) rigidbody = GetComponent<Rigidbody>();
    if (!rigidbody) return;
    // Contacts must not tip the body over, and engine gravity would add to the force applied in
    // OnFixedUpdate.
    rigidbody->SetFreezeRotation(true);
    rigidbody->SetUseGravity(false);
}

void ControllerV3::OnFixedUpdate() {
    Rigidbody* body = rigidbody.Get();
    if (!body) return;
    if (grounded) {
        const Input& in = Input::Get();
        const Vector3 target =
            GetTransform().TransformDirection({in.GetAxis("Horizontal"), 0, in.GetAxis("Vertical")}) * speed;
        const Vector3 velocity = body->Velocity();
        Vector3 change = target - velocity;
        // Limits the correction per axis and step: from -5 to a target of 10 the change is 10, not
        // 15.
        change.x = std::clamp(change.x, -maxVelocityChange, maxVelocityChange);
        change.z = std::clamp(change.z, -maxVelocityChange, maxVelocityChange);
        // Walking leaves the vertical speed to gravity and jumps.
        change.y = 0;
        body->AddForce(change, ForceMode::VelocityChange);
        // The take-off speed that reaches jumpHeight under this gravity: sqrt(2 * 2 * 10) is about
        // 6.3 with the default values.
        if (canJump && in.GetKey(Key::Space))
            body->SetVelocity({velocity.x, std::sqrt(2 * jumpHeight * gravity), velocity.z});
    }
    // Multiplying by the mass makes the fall independent of it.
    body->AddForce({0, -gravity * body->Mass(), 0});
    grounded = false;
}

void ControllerV3::OnCollisionStay(const Collision&) {
    grounded = true;
}

}  // namespace vantrel
