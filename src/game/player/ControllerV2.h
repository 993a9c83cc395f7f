#pragma once
// A practice mover on the engine's character controller: the body's strafe-jump scheme with gravity of
// its own, read from the raw keyboard axes and knowing nothing of postures, water or the network.
#include "base/Math.h"
#include "engine/scene/Component.h"
#include "game/player/Controller.h"

namespace vantrel {

class CharacterController;

/// Strafe-jump practice mover; no game code creates or reads it.
class ControllerV2 : public Component {
public:
    static void Describe(Type<ControllerV2>& type);

    Ref<CharacterController> Character;
    float gravity = 20;
    float friction = 6;
    float moveSpeed = 7;
    float runAcceleration = 14;
    float runDeacceleration = 10;
    float airAcceleration = 2;
    float airDecceleration = 2;
    float airControl = 0.3f;
    float sideStrafeAcceleration = 50;
    float sideStrafeSpeed = 1;
    float jumpSpeed = 8;
    float moveScale = 1;

    bool grounded = false;
    Vector3 playerVelocity;
    /// The highest speed so far.
    float playerTopVelocity = 0;
    bool wishJump = false;
    Cmd _cmd;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void QueueJump();
    void ReadInput();
    Vector3 WishDirection() const;
    float CmdScale() const;
    void ApplyFriction(float t);
    void GroundMove();
    void AirMove();
};

}  // namespace vantrel
