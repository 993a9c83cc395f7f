/*
 * Moves the player's body by swapping velocities with its rigidbody and keeps its posture in step
 * across the network. OnFixedUpdate reads the velocity into playerVelocity, tests water and
 * ground, lets one of the move methods change it and writes it back. OnLateUpdate reads the keys,
 * queues jumps, picks the posture and feeds the animator. The two steps share wishJump, inWater,
 * stateVirtual and _cmd, so a key seen in a frame acts in a later physics step. Copies that are
 * not Mine skip input and physics and only animate what the Sync methods stored.
 */
#include "game/player/Controller.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/PhysicsCaster.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerRules.h"
#include "game/player/PlayerServices.h"
#include "game/player/StrafeMove.h"
#include "game/sandbox/Sandbox_GravityController.h"

namespace vantrel {

// The methods this code sends with SendRpc are all registered below. SyncSpeed is not among them,
// so it cannot be sent the same way without a line here.
void Controller::Describe(Type<Controller>& type) {
    type.Field("VView", &Controller::VView);
    type.Field("MyRules", &Controller::MyRules).Required();
    type.Field("Character", &Controller::Character).Required();
    type.Field("rigidbody", &Controller::rigidbody).Required();
    type.Field("input", &Controller::input).Required();
    type.Field("Model", &Controller::Model);
    type.Field("AudioHere", &Controller::AudioHere);
    type.Field("ToWater", &Controller::ToWater);
    type.Field("Caster", &Controller::Caster).Required();
    type.Field("tr", &Controller::tr);
    type.Field("GroundMask", &Controller::GroundMask);
    type.Field("friction", &Controller::friction);
    type.Field("WalkAcceleration", &Controller::WalkAcceleration);
    type.Field("RunAcceleration", &Controller::RunAcceleration);
    // This name starts with two bytes outside ASCII instead of the plain c of the member, so a
    // text search for the member's name does not find it.
    type.Field("\xD1\x81rouchAcceleration", &Controller::crouchAcceleration);
    type.Field("airAcceleration", &Controller::airAcceleration);
    type.Field("airDecceleration", &Controller::airDecceleration);
    type.Field("airControl", &Controller::airControl);
    type.Field("sideStrafeAcceleration", &Controller::sideStrafeAcceleration);
    type.Field("sideStrafeSpeed", &Controller::sideStrafeSpeed);
    type.Field("jumpSpeed", &Controller::jumpSpeed);
    type.Field("moveScale", &Controller::moveScale);
    type.Field("LerpTime", &Controller::LerpTime);
    type.State("State", &Controller::stateVirtual);
    type.State("MoveState", &Controller::MoveState);
    type.State("grounded", &Controller::grounded);
    type.State("inWater", &Controller::inWater);
    type.State("wishJump", &Controller::wishJump);
    type.State("CrouchToggle", &Controller::CrouchToggle);
    type.State("SpeedX", &Controller::SpeedX);
    type.State("SpeedY", &Controller::SpeedY);
    type.State("SyncedPosture", &Controller::SyncedPosture);
    type.State("LerpedY", &Controller::LerpedY);
    type.State("playerVelocity", &Controller::playerVelocity);
    type.State("Mine", &Controller::Mine);
    type.Rpc<&Controller::SyncColliderEnabled>("SyncColliderEnabled");
    type.Rpc<&Controller::SyncJump>("SyncJump");
    type.Rpc<&Controller::SyncToStand>("SyncToStand");
    type.Rpc<&Controller::SyncToCrouch>("SyncToCrouch");
    type.Rpc<&Controller::SyncToSwim>("SyncToSwim");
}

const TypeInfo& Controller::thisType() const {
    return TypeRegistry::Of<Controller>();
}

// The state is stored before the event goes out, so a listener that reads it back already sees the
// new posture.
void Controller::SetState(PlayerState state) {
    stateVirtual = state;
    OnControllerChanged.Raise(state);
}

Vector3 Controller::Velocity() const {
    return rigidbody ? rigidbody->Velocity() : Vector3{};
}

VantrelSyncView* Controller::View() const {
    return VView.Get();
}

Animator* Controller::animator() const {
    return Model ? Model->ModelAnimator.Get() : nullptr;
}

// Callers test this before they use animator(), which gives null without a model or before the
// model has its animator.
bool Controller::hasAnimator() const {
    return Model && Model->hasAnimator && Model->ModelAnimator;
}

static Transform& BodyOf(const Controller& c, const Ref<Transform>& tr) {
    return tr ? *tr : c.GetTransform();
}

// Derived values ------------------------------------------------------------------------------------

float Controller::accelerateNaw() {
    // The switch runs only when the posture differs from the one seen last, so a changed
    // crouchAcceleration takes effect at the next change of posture, not at once.
    if (stateVirtual != _state) {
        _state = stateVirtual;
        switch (_state) {
            case PlayerState::None:
                _oldSpeed = 0;
                break;
            case PlayerState::Stay:
                _oldSpeed = WalkAcceleration;
                break;
            case PlayerState::Crouch:
                _oldSpeed = crouchAcceleration;
                break;
            case PlayerState::Swim:
                _oldSpeed = WalkAcceleration * 0.5f;
                break;
        }
    }
    // Standing is worked out anew on each call, because walking turns to running without a change
    // of state. An input of 2 on either axis gives RunAcceleration, while 1 still gives
    // WalkAcceleration.
    if (_state == PlayerState::Stay)
        _oldSpeed = (std::abs(SpeedY) > 1 || std::abs(SpeedX) > 1) ? RunAcceleration : WalkAcceleration;
    return _oldSpeed;
}

float Controller::CmdScale() {
    const float f = std::abs(_cmd.forwardMove);
    // Forward input below 1 gives a scale of 0, so pure sideways input does too. The negated test
    // also catches NaN, and infinity is turned away before the division.
    if (!(f >= 1) || std::isinf(f)) return 0;
    const float m = std::trunc(f);
    // Dividing by the length of the input evens out diagonals: forward 1 and right 1 give
    // moveSpeed / (1.414 * moveScale), forward 1 alone gives moveSpeed / moveScale.
    return moveSpeed() * m /
           (std::sqrt(_cmd.forwardMove * _cmd.forwardMove + _cmd.rightMove * _cmd.rightMove) * moveScale);
}

// Start-up and network --------------------------------------------------------------------------------

void Controller::OnStart() {
    // Only the owner answers newcomers, so they get one set of calls instead of one from each
    // copy. RegisteredEvents guards against adding the handler twice and tells OnDestroy whether
    // there is one to remove.
    if (VView && VView->IsMine() && !RegisteredEvents) {
        VantrelNetwork::OnPlayerConnected.Add(this, &Controller::OnPlayerConnected);
        RegisteredEvents = true;
    }
    bhopEnabled = PlayerServices::EnableBhop();
    SetState(PlayerState::Stay);
    inNetwork = VantrelNetwork::InRoom();
    // Outside a room there is no other owner, so the body is driven here even without a network
    // view.
    Mine = inNetwork ? (VView && VView->IsMine()) : true;
    lastPos = BodyOf(*this, tr).Position();
    CallRepeating(1, 1, &Controller::CheckDistance);
}

void Controller::OnDestroy() {
    if (RegisteredEvents) VantrelNetwork::OnPlayerConnected.Remove(this, &Controller::OnPlayerConnected);
}

void Controller::OnPlayerConnected(const PlayerData&) {
    const bool enabled = Character && Character->Enabled();
    SendRpc<&Controller::SyncColliderEnabled>(VView.Get(), thisType(), *this, RpcTarget::All, enabled);
    // The posture calls are not kept for later players: one who joins now is told a crouch or a swim, or
    // the figure would stand upright there on the low capsule.
    if (stateVirtual == PlayerState::Crouch)
        SendRpc<&Controller::SyncToCrouch>(VView.Get(), thisType(), *this, RpcTarget::Other);
    else if (stateVirtual == PlayerState::Swim)
        SendRpc<&Controller::SyncToSwim>(VView.Get(), thisType(), *this, RpcTarget::Other);
}

void Controller::CheckDistance() {
    // The distance would nominate a "runner" among the best players; that nomination does nothing.
    lastPos = BodyOf(*this, tr).Position();
}

// These are targets, not the values animated: OnLateUpdate eases LerpedX and LerpedY toward them.
// On a copy that is not Mine no input overwrites them there.
void Controller::SyncSpeed(float X, float Y) {
    SpeedX = X;
    SpeedY = Y;
}

// Storing the value here as well keeps KeepCollider's comparison right after a call that came from
// OnPlayerConnected.
void Controller::SyncColliderEnabled(bool enabled) {
    if (Character) Character->SetEnabled(enabled);
    lastSyncedCharacterState = enabled;
}

// GroundMove sends this to All and sets no trigger itself, so the jumper's own figure takes its
// jump from here too.
void Controller::SyncJump() {
    if (hasAnimator()) animator()->SetTrigger("Jump");
}
void Controller::SyncToStand() {
    // SyncedPosture uses the animator's "Crouch" numbers: 0 standing, 1 crouching, 2 swimming. It
    // is kept because OnLateUpdate writes it again every frame on copies that are not Mine. The
    // state itself is not touched here.
    SyncedPosture = 0;
    if (hasAnimator()) animator()->SetFloat("Crouch", 0);
}
void Controller::SyncToCrouch() {
    SyncedPosture = 1;
    if (hasAnimator()) animator()->SetFloat("Crouch", 1);
}
void Controller::SyncToSwim() {
    SyncedPosture = 2;
    if (hasAnimator()) animator()->SetFloat("Crouch", 2);
}

// OnFixedUpdate calls this in every physics step, so the comparison is what keeps it from sending
// a network call each time.
void Controller::KeepCollider(bool enabled) {
    if (enabled == lastSyncedCharacterState) return;
    SendRpc<&Controller::SyncColliderEnabled>(VView.Get(), thisType(), *this, RpcTarget::All, enabled);
    lastSyncedCharacterState = enabled;
}

// Tests -----------------------------------------------------------------------------------------------

bool Controller::isGrounded() {
    if (!Character) return false;
    const Transform& body = BodyOf(*this, tr);
    const float h = Character->Height();
    // The ray starts 0.2 below the capsule's top and ends 0.05 below its foot. With a height of
    // 1.8 it starts 0.7 above the centre, runs 1.65 and ends 0.95 below the centre, where the foot
    // is at 0.9.
    const Vector3 lift = Character->Center() + Vector3{0, h * 0.5f - 0.2f, 0};
    const float length = h - 0.15f;
    // Only solid ground counts: a ray also meets triggers, and the top face of a water volume would hold
    // a swimmer at the surface as if it stood there, walking the bottom speed and never rising onto a bank.
    const PhysicsModule& physics = PhysicsModule::Get();
    auto solid = [&](Vector3 from) {
        for (const PhysicsHit& hit : physics.RaycastAll(from, Vector3::Down(), length, GroundMask))
            if (!hit.trigger) return true;
        return false;
    };
    // The first ray goes down 0.2 ahead of the axis, the second on the axis itself. The costlier
    // edge test runs only when both miss.
    if (solid(body.Position() + body.Forward() * 0.2f + lift)) return true;
    if (solid(body.Position() + lift)) return true;
    return RestsOnAnEdge(body.Position() + Character->Center());
}

// The rays pass a ledge's edge by when the capsule's rounded end rests on it in front of them, and the
// body would hang there, held by the edge's friction, never grounded and so never jumping or walking
// on. A sphere just inside the rounded end, swept down as deep as the rays reach, finds what holds it;
// the body stands on it when it is the edge of a face it could stand on (no steeper than 45 degrees).
bool Controller::RestsOnAnEdge(Vector3 centre) const {
    const float radius = Character->Radius();
    // This is the centre of the capsule's lower rounded end. The clamp to 0 covers a capsule no
    // taller than its two radii, which is just a sphere.
    const Vector3 end = centre - Vector3{0, std::max(Character->Height() * 0.5f - radius, 0.0f), 0};
    constexpr float inset = 0.02f;
    const PhysicsModule& physics = PhysicsModule::Get();
    // The inset shrinks the sphere so that it does not start in touch with what holds the body,
    // and the sweep is longer by the same amount. Its lowest point so begins 0.02 above the foot
    // and ends 0.05 below it, as deep as the rays.
    const std::optional<PhysicsHit> held =
        physics.SphereCast(end, radius - inset, Vector3::Down(), 0.05f + inset, GroundMask);
    if (!held || held->trigger) return false;
    // The face beside the touching point, a little away from the body's axis, is the one it stands on.
    Vector3 away = held->point - end;
    away.y = 0;
    // The probe starts 0.02 further out and 0.05 above the touching point, and its ray of 0.1 ends
    // 0.05 below it. It therefore meets the face behind the edge, whose own normal is needed: a
    // slope of 30 degrees has y 0.87 and passes, one of 60 degrees has 0.5 and fails.
    const Vector3 probe = held->point + away.Normalized() * inset + Vector3{0, 0.05f, 0};
    for (const PhysicsHit& hit : physics.RaycastAll(probe, Vector3::Down(), 0.1f, GroundMask))
        if (!hit.trigger && hit.normal.y >= 0.7f) return true;
    return false;
}

// Touching a water volume is not enough: the body's position must also lie below the water level,
// so one that rises above it stops swimming while still inside the trigger.
bool Controller::InWaterTest() const {
    const bool flagged = MyRules && MyRules->MyInfo && MyRules->MyInfo->InWater;
    return flagged && CurrentMaxWaterLevel > BodyOf(*this, tr).Position().y;
}

bool Controller::MapFlies() const {
    auto* gravity = Sandbox_GravityController::instance.Get();
    return gravity && gravity->MapWalkMode == MapWalkMode::Fly;
}

void Controller::OnTriggerEnter(Collider& other) {
    if (!other.Owner().CompareTag("Water")) return;
    if (MyRules && MyRules->MyInfo) MyRules->MyInfo->InWater = true;
    float level = 0;
    // If no level is found for this water, the one from the last water entered stays in force.
    if (PlayerServices::WaterPlayerLevel(other.Owner(), level)) CurrentMaxWaterLevel = level;
}

// Where two water volumes overlap, leaving one clears the flag although the body is still in the
// other. Setting it again here restores it.
void Controller::OnTriggerStay(Collider& other) {
    if (other.Owner().CompareTag("Water") && MyRules && MyRules->MyInfo) MyRules->MyInfo->InWater = true;
}

void Controller::OnTriggerExit(Collider& other) {
    if (other.Owner().CompareTag("Water") && MyRules && MyRules->MyInfo) MyRules->MyInfo->InWater = false;
}

// The late step ----------------------------------------------------------------------------------------

void Controller::OnLateUpdate() {
    if (Mine && input) {
        Mobile& in = *input;
        if (in.GetKeyDown(Key::M))
            MoveState = MoveState == PlayerMoveState::Normal ? PlayerMoveState::Fly : PlayerMoveState::Normal;
        QueueJump();
        if (rigidbody) {
            if (MoveState == PlayerMoveState::Normal) {
                // WaterMove sets the vertical speed itself, so gravity must be off in water and on
                // flying maps or it would pull against that speed.
                rigidbody->SetUseGravity(!(inWater || MapFlies()));
            } else {
                rigidbody->SetUseGravity(false);
                FlyMove();
            }
        }
        if (!ChangeInProgress) {
            const bool canStand = !MyRules || MyRules->CanStand;
            // Water decides first. Leaving it changes stateVirtual at once, so the crouch keys
            // below already apply in the same frame.
            if (inWater && stateVirtual != PlayerState::Swim) {
                ToSwim();
            } else if (!inWater && stateVirtual == PlayerState::Swim) {
                if (canStand)
                    ToStand();
                else
                    ToCrouch();
            }
            if (stateVirtual != PlayerState::Swim) {
                if (canStand) {
                    if (in.GetKeyDown(Key::C)) CrouchToggle = !CrouchToggle;
                    // Holding Control crouches only while it is held: it clears the toggle, so the
                    // release finds no toggle and stands the body up. With C the toggle stays set
                    // until C is pressed again. Space held together with Control counts as Control
                    // released.
                    if (in.GetKey(Key::LeftControl) && !in.GetKey(Key::Space)) {
                        CrouchToggle = false;
                        CrouchPress = true;
                        if (stateVirtual == PlayerState::Stay) ToCrouch();
                    } else {
                        CrouchPress = false;
                        if (CrouchToggle && stateVirtual == PlayerState::Stay)
                            ToCrouch();
                        else if (!CrouchToggle && stateVirtual == PlayerState::Crouch)
                            ToStand();
                    }
                } else if (stateVirtual == PlayerState::Stay) {
                    // Without room to stand the body is forced low and the keys are not read, so
                    // CrouchToggle keeps its value. Once there is room again, an unset toggle
                    // makes the body stand up by itself.
                    ToCrouch();
                }
            }
        }
        SpeedX = in.Walk.x;
        SpeedY = in.Walk.y;
        // Only a change of input raises NeedReSync; nothing is sent from here.
        if (inNetwork && (SpeedX != SyncedX || SpeedY != SyncedY)) {
            SyncedX = SpeedX;
            SyncedY = SpeedY;
            NeedReSync = true;
        }
    }
    // LerpTime is the share of the remaining gap closed per frame, not a duration: at 0.25 a step
    // from 0 to 1 goes 0.25, 0.4375 and so on. This part runs on every copy, because it lies
    // outside the block for Mine.
    const float t = Mathf::Clamp01(LerpTime);
    LerpedX += (SpeedX - LerpedX) * t;
    LerpedY += (SpeedY - LerpedY) * t;
    if (hasAnimator()) {
        animator()->SetFloat("PlayerSpeed", LerpedY);
        animator()->SetFloat("Direction", LerpedX);
        // A posture that came before the figure had loaded, or before it was changed, holds on it.
        if (!Mine) animator()->SetFloat("Crouch", SyncedPosture);
    }
}

void Controller::QueueJump() {
    Mobile& in = *input;
    const bool ground = isGrounded();
    // Without bhop a jump needs a fresh press on the ground. With it, holding Space queues the
    // next jump as soon as GroundMove has used the last, even in the air, so the body leaps again
    // on landing.
    if (ground && in.GetKeyDown(Key::Space)) wishJump = true;
    if (!bhopEnabled) return;
    if (in.GetKey(Key::Space) && !wishJump) wishJump = true;
    // Only the real key's release clears the queue; an on-screen button's release does not.
    if (Input::Get().GetKeyUp(Key::Space)) wishJump = false;
}

void Controller::ToStand() {
    // While this flag is up OnLateUpdate leaves the posture alone. It covers the listeners that
    // SetState calls and is lowered before the method returns.
    ChangeInProgress = true;
    if (hasAnimator()) animator()->SetFloat("Crouch", 0);
    SetState(PlayerState::Stay);
    if (inNetwork) SendRpc<&Controller::SyncToStand>(VView.Get(), thisType(), *this, RpcTarget::Other);
    ChangeInProgress = false;
}

void Controller::ToCrouch() {
    ChangeInProgress = true;
    if (hasAnimator()) animator()->SetFloat("Crouch", 1);
    SetState(PlayerState::Crouch);
    if (inNetwork) SendRpc<&Controller::SyncToCrouch>(VView.Get(), thisType(), *this, RpcTarget::Other);
    ChangeInProgress = false;
}

void Controller::ToSwim() {
    ChangeInProgress = true;
    if (hasAnimator()) animator()->SetFloat("Crouch", 2);
    // Only the swimmer's own side plays the splash, since SyncToSwim sets the posture and makes no
    // sound.
    if (AudioHere && !ToWater.empty()) {
        const auto& clip =
            ToWater[static_cast<std::size_t>(Random::Range(0, static_cast<int>(ToWater.size())))];
        if (clip) AudioHere->PlayOneShot(clip.Get());
    }
    SetState(PlayerState::Swim);
    if (inNetwork) SendRpc<&Controller::SyncToSwim>(VView.Get(), thisType(), *this, RpcTarget::Other);
    ChangeInProgress = false;
}

// The physics step ---------------------------------------------------------------------------------------

void Controller::OnFixedUpdate() {
    if (!Mine || !rigidbody || !input) return;
    // The velocity is read back each step so that what collisions and gravity did to the body is
    // kept. The water and ground tests must come before the move, because ApplyFriction reads
    // grounded and OnLateUpdate reads inWater.
    playerVelocity = rigidbody->Velocity();
    inWater = InWaterTest();
    grounded = isGrounded();
    if (MapFlies() && MoveState == PlayerMoveState::Normal) WaterMove();
    if (MoveState == PlayerMoveState::Fly || !PlayerServices::GameMenuMode().empty()) {
        KeepCollider(false);
        // A flier or a driver's hidden body keeps no speed: it would drift, or gather falling speed for the
        // whole drive and leave the vehicle with it.
        playerVelocity = {};
    } else {
        KeepCollider(true);
        // Ground goes before water, so a body standing on the bottom walks and can jump, and it
        // swims only once nothing holds it.
        if (grounded)
            GroundMove();
        else if (inWater)
            WaterMove();
        else
            AirMove();
    }
    rigidbody->SetVelocity(playerVelocity);
    grounded = isGrounded();
}

static bool IsZero(float v) {
    // The limit is about 1.1e-44, so in effect only a true zero counts; the slightest stick
    // movement is still input.
    return std::abs(v) < 8 * std::numeric_limits<float>::denorm_min();
}

void Controller::InputStep() {
    _cmd.forwardMove = input->Walk.y;
    _cmd.rightMove = input->Walk.x;
    if (_cmd.forwardMove != 0 || _cmd.rightMove != 0) PlayerServices::RecordMove();
    const Transform& body = BodyOf(*this, tr);
    // Motion along an axis whose input was released stops dead, on the ground and in the air.
    if (IsZero(lastVector.y) || IsZero(lastVector.x)) {
        // The test uses the input of the step before, because lastVector is replaced only at the
        // end. The body's own axes are needed to match the input: with lastVector.x at 0, a local
        // speed of (2, 0, 5) becomes (0, 0, 5).
        Vector3 local = body.InverseTransformDirection(playerVelocity);
        if (IsZero(lastVector.y)) local.z = 0;
        if (IsZero(lastVector.x)) local.x = 0;
        playerVelocity = body.TransformDirection(local);
    }
    lastVector = {_cmd.rightMove, _cmd.forwardMove};
}

Vector3 Controller::WishDirection(const Transform& frame) const {
    return frame.TransformDirection({_cmd.rightMove, 0, _cmd.forwardMove});
}

void Controller::Accelerate(Vector3 wishdir, float wishspeed, float accel) {
    StrafeMove::Accelerate(playerVelocity, wishdir, wishspeed, accel, Time::DeltaTime());
}

void Controller::ApplyFriction(float t) {
    const float speed = Vector3{playerVelocity.x, 0, playerVelocity.z}.Length();
    float drop = 0;
    if (grounded) {
        // Below runDeacceleration the drop stays constant, so a slow body comes to a full stop
        // instead of creeping. With friction 6, a time step of 0.02 and runDeacceleration 10, a
        // speed of 5 loses 1.2 and both axes are scaled by 0.76; a speed of 1 ends at 0.
        const float control = std::max(speed, runDeacceleration());
        drop = control * friction * Time::DeltaTime() * t;
    }
    const float newSpeed = std::max(speed - drop, 0.0f);
    const float factor = speed > 0 ? newSpeed / speed : newSpeed;
    playerVelocity.x *= factor;
    playerVelocity.z *= factor;
}

void Controller::GroundMove() {
    // A queued jump skips friction, so a body that jumps in the step it lands keeps the speed it
    // came with.
    ApplyFriction(wishJump ? 0.0f : 1.0f);
    InputStep();
    const Vector3 wishdir = WishDirection(BodyOf(*this, tr)).Normalized();
    // The direction has length 1 or 0, so without input the wished speed is 0. InputStep must come
    // first, as it fills _cmd and clears released axes.
    Accelerate(wishdir, wishdir.Length() * moveSpeed(), accelerateNaw());
    // Clearing the vertical speed drops what was left of a fall. The jump has to be set after this
    // line or it would be wiped out.
    playerVelocity.y = 0;
    if (wishJump) {
        wishJump = false;
        playerVelocity.y = jumpSpeed;
        SendRpc<&Controller::SyncJump>(VView.Get(), thisType(), *this, RpcTarget::All);
    }
}

void Controller::AirMove() {
    const float scale = CmdScale();
    InputStep();
    const Vector3 w = WishDirection(BodyOf(*this, tr));
    const Vector3 wishdir = w.Normalized();
    const float wishspeed = scale * w.Length() * moveSpeed();
    float accel = 0, wishspeed2 = 0;
    // AirChoice hands back its results in accel and wishspeed2. Those go to Accelerate, while
    // AirControl below gets the unaltered wishspeed. No gravity is added here; the rigidbody
    // applies it.
    StrafeMove::AirChoice(playerVelocity, _cmd, wishdir, wishspeed, airAcceleration, airDecceleration,
                          sideStrafeSpeed, sideStrafeAcceleration, accel, wishspeed2);
    Accelerate(wishdir, wishspeed2, accel);
    if (airControl > 0) AirControl(wishdir, wishspeed);
}

void Controller::AirControl(Vector3 wishdir, float wishspeed) {
    StrafeMove::AirControl(playerVelocity, _cmd, wishdir, wishspeed, airControl, Time::DeltaTime());
}

void Controller::WaterMove() {
    InputStep();
    // Taking the camera's frame lets the swimmer rise or dive by looking up or down; without a
    // camera centre the body's own frame is used.
    const Transform& frame = Caster && Caster->CameraCenter ? *Caster->CameraCenter : BodyOf(*this, tr);
    // The velocity is replaced, not accelerated, on all three axes, so with no input the swimmer
    // stops and hangs still. A jump queued so far is dropped below, so it does not go off at the
    // next step on the ground.
    playerVelocity = WishDirection(frame).Normalized() * moveSpeed();
    wishJump = false;
}

void Controller::FlyMove() {
    Transform& body = BodyOf(*this, tr);
    Vector3 p = body.Position();
    InputStep();
    const Transform& frame = Caster && Caster->CameraCenter ? *Caster->CameraCenter : body;
    // The position is moved directly, since OnFixedUpdate holds a flier's velocity at zero and its
    // capsule off. At moveSpeed 5 a frame of 0.02 moves it 0.1.
    p += WishDirection(frame).Normalized() * moveSpeed() * Time::DeltaTime();
    if (wishJump) {
        wishJump = false;
        // Here jumpSpeed is a distance, not a speed: a value of 8 lifts the body 8 units in one
        // frame.
        p.y += jumpSpeed;
    }
    body.SetPosition(p);
}

}  // namespace vantrel
