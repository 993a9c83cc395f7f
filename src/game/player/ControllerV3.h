#pragma once
// A practice mover on a rigid body: velocity changes toward the raw axes while grounded, gravity of
// its own.
#include "engine/scene/Component.h"

namespace vantrel {

class Rigidbody;

/// Rigid-body practice mover; no game code creates or reads it.
class ControllerV3 : public Component {
public:
    static void Describe(Type<ControllerV3>& type);

    float speed = 10;
    float gravity = 10;
    float maxVelocityChange = 10;
    bool canJump = true;
    float jumpHeight = 2;
    bool grounded = false;
    Ref<Rigidbody> rigidbody;

private:
    void OnAwake() override;
    void OnFixedUpdate() override;
    void OnCollisionStay(const Collision& collision) override;
};

}  // namespace vantrel
