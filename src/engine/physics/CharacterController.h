#pragma once
// A kinematic capsule moved by code: it slides along what it meets and knows when it stands.
#include "engine/physics/Collider.h"

namespace vantrel {

/// A capsule collider on a kinematic body of its own that `Move` carries with collide-and-slide.
class CharacterController : public CapsuleCollider {
public:
    static void Describe(Type<CharacterController>& type);

    /// Moves by `motion`, stopping at solid colliders and sliding along them.
    void Move(Vector3 motion);
    /// Moves at `speed` metres per second for this frame, with gravity.
    void SimpleMove(Vector3 speed);
    bool IsGrounded() const { return grounded_; }
    Vector3 Velocity() const { return velocity_; }

private:
    BodyDesc OwnBody() const override { return {.kinematic = true, .useGravity = false}; }
    float slopeLimit = 45.0f;  // degrees
    float skinWidth = 0.02f;
    bool grounded_ = false;
    float fall_ = 0;
    Vector3 velocity_;
};

}  // namespace vantrel
