#pragma once
// Moves a player body: a strafe-jump scheme on a rigid body with a capsule, postures, free flight,
// swimming and the walk values of the body's animator.
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class VantrelSyncView;
class PlayerRules;
class CapsuleCollider;
class Rigidbody;
class Mobile;
class ModelController;
class AudioSource;
class AudioClip;
class PhysicsCaster;
class Transform;
class Animator;
class Collider;
struct PlayerData;

/// The move command of one step.
struct Cmd {
    float forwardMove = 0;
    float rightMove = 0;
    float upMove = 0;
};

/// The movement controller of a body; only the owner's copy computes movement.
class Controller : public Component {
public:
    static void Describe(Type<Controller>& type);
    virtual const TypeInfo& thisType() const;

    PlayerState State() const { return stateVirtual; }
    /// Sets the posture and raises OnControllerChanged.
    void SetState(PlayerState state);
    Vector3 Velocity() const;
    /// Runs the ground test.
    bool isGrounded();
    VantrelSyncView* View() const;
    Animator* animator() const;
    bool hasAnimator() const;

    /// Raised after every posture change; a listener that throws is logged and ends the raise.
    Event<PlayerState> OnControllerChanged;

    /// The walk input of another player's copy (from the body sync).
    void SyncSpeed(float X, float Y);

    // Remote calls.
    void SyncColliderEnabled(bool enabled);
    void SyncJump();
    void SyncToStand();
    void SyncToCrouch();
    void SyncToSwim();

    // Links.
    Ref<VantrelSyncView> VView;
    Ref<PlayerRules> MyRules;
    Ref<CapsuleCollider> Character;
    Ref<Rigidbody> rigidbody;
    Ref<Mobile> input;
    Ref<ModelController> Model;
    Ref<AudioSource> AudioHere;
    std::vector<Ref<AudioClip>> ToWater;
    Ref<PhysicsCaster> Caster;
    Ref<Transform> tr;
    uint32_t GroundMask = 0xFFFFFFFFu;

    // Tuning.
    float friction = 6;
    float WalkAcceleration = 14;
    float RunAcceleration = 20;
    float crouchAcceleration = 7;
    float airAcceleration = 0.1f;
    float airDecceleration = 2;
    float airControl = 0.3f;
    float sideStrafeAcceleration = 50;
    float sideStrafeSpeed = 1;
    float jumpSpeed = 8;
    float moveScale = 1;
    float LerpTime = 0.4f;

    // State.
    PlayerState stateVirtual = PlayerState::None;
    PlayerState _state = PlayerState::None;
    float _oldSpeed = 0;
    PlayerMoveState MoveState = PlayerMoveState::Normal;
    Vector3 playerVelocity;
    Cmd _cmd;
    Vector2 lastVector;
    bool wishJump = false;
    bool grounded = false;
    bool inWater = false;
    float CurrentMaxWaterLevel = 0;
    bool CrouchToggle = false;
    bool CrouchPress = false;
    bool ChangeInProgress = false;
    bool lastSyncedCharacterState = true;
    bool bhopEnabled = false;
    bool inNetwork = false;
    bool Mine = true;
    bool RegisteredEvents = false;
    float SpeedX = 0, SpeedY = 0;
    float SyncedX = 0, SyncedY = 0;
    bool NeedReSync = false;
    float LerpedX = 0, LerpedY = 0;
    /// Another player's copy: the posture last received (the figure's "Crouch" value: 0 standing,
    /// 1 crouched, 2 swimming), held for a figure that loads or changes later.
    float SyncedPosture = 0;
    Vector3 lastPos;

    /// The acceleration value of the posture (and running, while standing).
    float accelerateNaw();
    float moveSpeed() { return accelerateNaw() * 0.5f; }
    float runDeacceleration() { return accelerateNaw() * 0.7f; }
    /// The air command scale of the current command.
    float CmdScale();

private:
    void OnStart() override;
    void OnDestroy() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;
    void OnPlayerConnected(const PlayerData& player);
    void CheckDistance();
    bool InWaterTest() const;
    /// The capsule, whose centre is there, rests with its lower end on the edge of a face to stand on.
    bool RestsOnAnEdge(Vector3 centre) const;
    bool MapFlies() const;
    void KeepCollider(bool enabled);
    void QueueJump();
    void ToStand();
    void ToCrouch();
    void ToSwim();
    void InputStep();
    Vector3 WishDirection(const Transform& frame) const;
    void Accelerate(Vector3 wishdir, float wishspeed, float accel);
    void ApplyFriction(float t);
    void GroundMove();
    void AirMove();
    void AirControl(Vector3 wishdir, float wishspeed);
    void WaterMove();
    void FlyMove();
};

}  // namespace vantrel
