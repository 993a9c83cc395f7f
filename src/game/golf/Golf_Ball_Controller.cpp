/*
 * Drives one golf ball, turning a released aim into a force and a stroke and putting the ball back
 * when it leaves its hole. OnUpdate works out rest, input, jumping, the stroke limit and the shot
 * each frame, while OnFixedUpdate applies rolling drag and ends the gravity pauses that
 * OnCollisionExit begins. OnStart disables the copies a peer does not own, so collider changes,
 * impacts and the final lock reach them as remote calls through RView. Strokes are not stored in
 * the ball: StrokeCounter and SyncStroke read and write the local player's score for the current
 * hole. LastSafePosition works as a stack that shots push and returns pop.
 */
#include "game/golf/Golf_Ball_Controller.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/GlobalInGame.h"
#include "game/core/Virtual.h"
#include "game/golf/Gamemode_Golf.h"
#include "game/golf/Golf_Ball_Direction.h"
#include "game/golf/Golf_Ball_HitController.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/Golf_Spectrator_Controller.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/golf/ui/GolfLabels.h"
#include "game/golf/ui/Golf_UI_Victory.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

namespace {
// Only these four spellings count as true; a missing key or any other text is false.
bool ReadBool(const std::string& key) {
    Virtual* v = Virtual::instance();
    const std::string value = v ? v->GetGameSetting(key, "false") : "false";
    return value == "true" || value == "True" || value == "TRUE" || value == "1";
}

// Without a menu object the game counts as being played, so input is not blocked.
bool InGameState() {
    CurrentMenu* menu = CurrentMenu::instance.Get();
    return !menu || menu->isGame();
}
}  // namespace

void Golf_Ball_Controller::Describe(Type<Golf_Ball_Controller>& type) {
    type.Field("tr", &Golf_Ball_Controller::tr);
    type.Field("rg", &Golf_Ball_Controller::rg);
    type.Field("HitController", &Golf_Ball_Controller::HitController);
    type.Field("DirectionController", &Golf_Ball_Controller::DirectionController);
    type.Field("Source", &Golf_Ball_Controller::Source);
    type.Field("AttackClips", &Golf_Ball_Controller::AttackClips);
    type.Field("MyColliderOBJ", &Golf_Ball_Controller::MyColliderOBJ);
    type.Field("MyCollider", &Golf_Ball_Controller::MyCollider);
    type.Field("JumpButton", &Golf_Ball_Controller::JumpButton);
    type.Field("Mask", &Golf_Ball_Controller::Mask);
    type.Field("RView", &Golf_Ball_Controller::RView);
    type.Field("ForceConst", &Golf_Ball_Controller::ForceConst);
    type.Field("ForceMode", &Golf_Ball_Controller::ForceMode);
    type.Field("EnableDirectionNaw", &Golf_Ball_Controller::EnableDirectionNaw);
    type.Field("JumpConstants", &Golf_Ball_Controller::JumpConstants);
    type.Field("isZoneMode", &Golf_Ball_Controller::isZoneMode);
    type.State("EnableInput", &Golf_Ball_Controller::EnableInput);
    type.State("isSleeping", &Golf_Ball_Controller::isSleeping);
    type.State("JumpingAllowed", &Golf_Ball_Controller::JumpingAllowed);
    type.State("CollisionEnabled", &Golf_Ball_Controller::CollisionEnabled);
    type.State("ColliderWasEnabled", &Golf_Ball_Controller::ColliderWasEnabled);
    type.State("IsGrounded", &Golf_Ball_Controller::IsGrounded);
    type.State("Position", &Golf_Ball_Controller::Position);
    type.State("LastSafePosition", &Golf_Ball_Controller::LastSafePosition);
    type.Rpc<&Golf_Ball_Controller::SyncEnableCollider>("SyncEnableCollider");
    type.Rpc<&Golf_Ball_Controller::SyncColliderDisable>("SyncColliderDisable");
    type.Rpc<&Golf_Ball_Controller::ImpactSync>("ImpactSync");
    type.Rpc<&Golf_Ball_Controller::syncBadVictory>("syncBadVictory");
    type.Action("ClickJump", &Golf_Ball_Controller::ClickJump);
}

const TypeInfo& Golf_Ball_Controller::thisType() {
    return TypeRegistry::Of<Golf_Ball_Controller>();
}

bool Golf_Ball_Controller::IsAtRest(float speed) {
    // One decimal, halves to even, in double precision: 0.149 rests, 0.16 rolls.
    const double rounded = std::nearbyint(static_cast<double>(speed) * 10.0) / 10.0;
    // Dividing 1 by 10 gives the same double as the literal 0.1, so a speed rounded to 0.1 passes,
    // while 0.16 becomes 0.2 and does not.
    return rounded <= 0.1;
}

bool Golf_Ball_Controller::IsOwner() const {
    return RView && RView->IsMine();
}

// Asks about the local player, not the ball's owner, so code that can run on another player's ball
// has to check IsOwner as well.
bool Golf_Ball_Controller::StillPlaying() {
    PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer();
    return me && me->activePlayer;
}

int32_t Golf_Ball_Controller::StrokeCounter() const {
    PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer();
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    return me && main ? me->ScoreOf(main->CurrentHoleNumber) : 0;
}

int32_t Golf_Ball_Controller::MaxStrokeCount() const {
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    Golf_Hole_Controller* hole = main ? main->CurrentHole() : nullptr;
    // Without a current hole the limit falls back to 12 strokes.
    return hole ? hole->MaxStrokes : 12;
}

// Takes the new total, not an increment: callers add to StrokeCounter() themselves.
void Golf_Ball_Controller::SyncStroke(int32_t howMuch) {
    PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer();
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    if (me && main) me->SyncScore(main->CurrentHoleNumber, howMuch);
}

// Fills only the references that are still unset, so those assigned in the scene data are kept.
void Golf_Ball_Controller::OnAwake() {
    if (!tr) tr = &GetTransform();
    if (!rg) rg = Owner().GetComponent<Rigidbody>();
    if (!RView) RView = Owner().GetComponent<VantrelSyncView>();
    if (!HitController) HitController = Owner().GetComponent<Golf_Ball_HitController>();
    if (!MyCollider) MyCollider = Owner().GetComponent<Collider>();
    if (JumpButton) JumpButton->SetActive(Virtual::MobilePlatfrom && JumpingAllowed);
}

void Golf_Ball_Controller::OnStart() {
    if (auto* sphere = Owner().GetComponent<SphereCollider>())
        DistanceToTheGround = sphere->Radius() * std::fabs(GetTransform().LocalScale().y);
    JumpingAllowed = ReadBool("AllowJumping");
    // The start position is the bottom of the stack, so a ball that goes out before its first shot
    // has somewhere to return to.
    LastSafePosition.push_back(GetTransform().Position());
    if (rg) {
        mass = rg->Mass();
        // A centre of mass away from the middle would make the ball wobble as it rolls.
        rg->SetCenterOfMass({0, 0, 0});
    }
    // Everything above also runs on copies owned by others; from here on it is the owner's work
    // only.
    if (!IsOwner()) {
        SetEnabled(false);
        return;
    }
    if (ReadBool("Collision")) {
        CollisionEnabled = true;
        ColliderWasEnabled = false;
    }
    MyBall = this;
    // Listeners run inside this call, and an exception from one of them is logged so that it does
    // not leave OnStart.
    try {
        if (Virtual::hasEvents()) Virtual::GlobalInGameEvents().InvokeOnMyPlayerSpawned();
    } catch (const std::exception& e) {
        Log::Error("Golf_Ball_Controller: {}", e.what());
    }
}

void Golf_Ball_Controller::OnDestroy() {
    if (!IsOwner()) return;
    PlayerOnServer_Golf* me = PlayerOnServer_Golf::MyGolfPlayer();
    // Reports the death only while this ball is still the player's registered one, so a ball that
    // has been replaced goes quietly.
    if (me && me->SpawnedPlayerTransform.Get() == &GetTransform() && Virtual::hasEvents()) {
        try {
            Virtual::GlobalInGameEvents().InvokeOnMyPlayerDie();
        } catch (const std::exception& e) {
            Log::Error("Golf_Ball_Controller: {}", e.what());
        }
    }
}

void Golf_Ball_Controller::SetJumpButton(bool shown) {
    // Leaving early when nothing changes keeps the disable time at the moment the button really
    // went away; the delay before it is shown again counts from there.
    if (!JumpButton || JumpButton->ActiveSelf() == shown) return;
    JumpButton->SetActive(shown);
    if (!shown) LastJumpButtonDisableTime = Time::Now();
}

void Golf_Ball_Controller::OnUpdate() {
    Position = GetTransform().Position();
    if (!rg) return;
    if (isZoneMode && Time::Now() - LastZoneContactTime > 2) ReturnToBeforePosition();
    isSleeping = IsAtRest(rg->Velocity().Length());
    const bool playing = StillPlaying();
    // Worked out anew each frame, so a value written to EnableInput elsewhere lasts only until the
    // next update.
    EnableInput =
        EnableDirectionNaw && isSleeping && playing && !Golf_CameraAnimator::Running() && InGameState();

    if (!JumpingAllowed || !playing) {
        SetJumpButton(false);
    } else if (isSleeping) {
        // Rest resets the jump sequence, so the first jump of the next roll uses the first
        // constant again.
        CurrentJumpConstant = 0;
        if (Virtual::MobilePlatfrom) SetJumpButton(false);
    } else {
        // The extra 0.1 lets the ray reach just past the surface: with a radius of 0.05 it is 0.15
        // long.
        IsGrounded = PhysicsModule::Get()
                         .Raycast(GetTransform().Position(), {0, -1, 0}, DistanceToTheGround + 0.1f, Mask)
                         .has_value();
        if (Virtual::MobilePlatfrom) {
            // The button waits 0.1 seconds after being hidden, so it does not flicker while the
            // ball bounces.
            if (JumpButton && !JumpButton->ActiveSelf() && IsGrounded &&
                Time::Now() - LastJumpButtonDisableTime > 0.1f)
                JumpButton->SetActive(true);
            else if (JumpButton && JumpButton->ActiveSelf() && !IsGrounded)
                SetJumpButton(false);
        }
    }

    // Waits for the ball to rest, so that the last allowed shot can still roll into the hole. A
    // return penalty can push the score past the limit: at a limit of 12, a thirteenth stroke is
    // cut back to 12 before it is reported.
    if (playing && StrokeCounter() >= MaxStrokeCount() && isSleeping) {
        if (StrokeCounter() > MaxStrokeCount()) SyncStroke(MaxStrokeCount());
        if (Golf_UI_Victory* victory = Golf_UI_Victory::instance.Get()) victory->DoVictory(StrokeCounter());
    }

    if (Attack() && !Input::Get().PointerOverInterface()) {
        // Cleared before anything else so that one release gives one shot. Attack() has already
        // made sure that the direction controller exists.
        DirectionController->LastFrame_Attack = false;
        // A finished player may still have a release pending: it no longer counts.
        if (!playing) return;
        // Stored before the force is applied, so a return leads to the spot the shot was played
        // from.
        LastSafePosition.push_back(GetTransform().Position());
        if (Source && !AttackClips.empty()) {
            const auto& clip = AttackClips[static_cast<std::size_t>(
                Random::Range(0, static_cast<int32_t>(AttackClips.size())))];
            if (clip) Source->PlayOneShot(clip.Get());
        }
        rg->AddForce(DirectionController->LastFrame_AttackVector * ForceConst, ForceMode);
        // The first shot schedules the move to the ball contact layer half a second later. The
        // flag is set at once, so a second shot within that time does not schedule it again.
        if (CollisionEnabled && !ColliderWasEnabled) {
            CallAfter(0.5f, &Golf_Ball_Controller::EnableCollider);
            ColliderWasEnabled = true;
        }
        SyncStroke(StrokeCounter() + 1);
    }
}

bool Golf_Ball_Controller::Attack() const {
    return DirectionController && DirectionController->LastFrame_Attack;
}

void Golf_Ball_Controller::Jump(float force) {
    // The empty test also protects the modulo below from dividing by zero.
    if (JumpConstants.empty() || !rg) return;
    // The enum needs its namespace here because the member ForceMode hides its name.
    rg->AddForce({0, force, 0}, vantrel::ForceMode::Force);
    // Steps through the constants and wraps round: with three of them the order is 0, 1, 2, 0.
    CurrentJumpConstant = (CurrentJumpConstant + 1) % static_cast<int32_t>(JumpConstants.size());
}

void Golf_Ball_Controller::ClickJump() {
    if (!JumpingAllowed || isSleeping || !StillPlaying() || !IsGrounded || JumpConstants.empty()) return;
    // A force acts for one physics step, so it is scaled to give the same push at any step length.
    // At 0.002 seconds a constant of 300 becomes 450, and 450 * 0.002 equals 300 * 0.003.
    Jump(JumpConstants[static_cast<std::size_t>(CurrentJumpConstant)] / (Time::FixedDeltaTime() / 0.003f));
}

void Golf_Ball_Controller::OnFixedUpdate() {
    // Gravity comes back on the physics clock: a timed call would wait for the next frame, and a slow
    // frame holds many steps, so the ball would fly on without gravity for as long as the frame lasts.
    // The pause is counted in steps, which float game time cannot round one step longer or shorter.
    ++steps_;
    // Entries are appended in step order, so with a constant step length the front is the
    // earliest. All entries that are due are removed together.
    if (!gravityDue_.empty() && gravityDue_.front() <= steps_) {
        std::erase_if(gravityDue_, [this](int64_t due) { return due <= steps_; });
        EnableGravity();
    }
    if (!rg || !HitController || HitController->CollisionList.empty()) return;
    const Vector3 v = rg->Velocity();
    // A force as large as the mass slows the ball by 1 unit per second squared whatever it weighs,
    // so this drag alone stops a speed of 3 in about 3 seconds. The length test avoids normalizing
    // a zero vector.
    if (v.Length() > 0) rg->AddForce(v.Normalized() * -mass, vantrel::ForceMode::Force);
}

void Golf_Ball_Controller::OnCollisionEnter(const Collision& c) {
    if (!IsOwner() || !c.gameObject) return;
    SceneObject& other = *c.gameObject;
    if (CollisionEnabled && other.CompareTag("Player"))
        if (auto* ball = other.GetComponent<Golf_Ball_Controller>())
            ball->SyncNewForce(c.relativeVelocity * -1.0f);
    Gamemode_Golf* mode = Gamemode_Golf::instance();
    // Between holes, contacts bring neither a return nor a penalty stroke.
    if (mode && mode->ReStartInProgress) return;
    bool out = other.CompareTag("Bound");
    if (!out && c.collider) {
        Golf_Main_Controller* main = Golf_Main_Controller::Instance();
        auto* course = c.collider->Owner().GetComponent<Golf_CourseCollider>();
        // Touching another hole's course counts as out: with hole 3 in play, a collider marked 4
        // sends the ball back. Colliders without the course component have no say.
        if (course && main && course->Hole != main->CurrentHoleNumber) out = true;
    }
    if (out) ReturnToBeforePosition();
}

void Golf_Ball_Controller::OnCollisionExit(const Collision&) {
    if (!IsOwner() || !rg) return;
    rg->SetUseGravity(false);
    // Turns the pause into steps: 0.01 seconds at a step of 0.002 would be 5. The minimum of 1
    // keeps gravity off until the next step even if the pause rounds to zero.
    gravityDue_.push_back(steps_ + std::max<int64_t>(1, std::lround(GravityPause / Time::FixedDeltaTime())));
}

void Golf_Ball_Controller::EnableGravity() {
    if (rg) rg->SetUseGravity(true);
}

void Golf_Ball_Controller::ReturnToBeforePosition() {
    if (Golf_OutOfBound* banner = Golf_OutOfBound::instance.Get()) banner->Show();
    if (rg && !LastSafePosition.empty()) {
        // The body is kinematic during the move so that forces do not act on it, and both body and
        // transform are set so that they agree at once.
        rg->SetKinematic(true);
        rg->MovePosition(LastSafePosition.back());
        GetTransform().SetPosition(LastSafePosition.back());
        // The last entry is never removed. After shots from the start S and from A the stack is S,
        // S, A; a return goes to A and leaves S, S.
        if (LastSafePosition.size() > 1) LastSafePosition.pop_back();
        rg->SetKinematic(false);
    }
    // Once the hole is done the ball may still be knocked about: the score stays as recorded.
    if (StillPlaying()) SyncStroke(StrokeCounter() + 1);
}

void Golf_Ball_Controller::EnableCollider() {
    // Half a second has passed since the shot, so the player may have finished the hole; a
    // finished ball is not moved to the contact layer.
    if (StillPlaying() && RView)
        RView->RPC<&Golf_Ball_Controller::SyncEnableCollider>(thisType(), RpcTarget::AllBuffered);
}

void Golf_Ball_Controller::SyncEnableCollider() {
    if (!MyColliderOBJ) {
        Log::Error("MyColliderOBJ is null!");
        return;
    }
    MyColliderOBJ->SetLayer(BallContactLayer);
}

void Golf_Ball_Controller::AwaitStopToLock() {
    // With ball collisions off, no other ball can push this one, so it needs no lock.
    if (CollisionEnabled) StartRoutine(&Golf_Ball_Controller::WaitStopToLock);
}

Routine Golf_Ball_Controller::WaitStopToLock() {
    while (true) {
        isSleeping = rg && IsAtRest(rg->Velocity().Length());
        // Locking waits for rest because a kinematic ball would freeze in the middle of its roll.
        if (isSleeping) {
            if (RView)
                RView->RPC<&Golf_Ball_Controller::SyncColliderDisable>(thisType(), RpcTarget::AllBuffered);
            co_return;
        }
        co_await EndOfFrame();
    }
}

// Takes a finished ball out of play on each peer. Without its collider it would fall through the
// course, so it is made kinematic and loses gravity first.
void Golf_Ball_Controller::SyncColliderDisable() {
    if (rg) {
        rg->SetKinematic(true);
        rg->SetUseGravity(false);
    }
    if (MyCollider) MyCollider->SetEnabled(false);
}

void Golf_Ball_Controller::SyncNewForce(Vector3 force) {
    if (RView) RView->RPC<&Golf_Ball_Controller::ImpactSync>(thisType(), RpcTarget::All, force);
}

void Golf_Ball_Controller::ImpactSync(Vector3 force) {
    // A velocity change ignores mass, so the value sent is added to the ball's speed as it is.
    if (rg) rg->AddForce(force, vantrel::ForceMode::VelocityChange);
}

void Golf_Ball_Controller::SyncBadVictory() {
    if (RView) RView->RPC<&Golf_Ball_Controller::syncBadVictory>(thisType(), RpcTarget::All);
}

void Golf_Ball_Controller::syncBadVictory() {
    // The call reaches all peers, but only the owner whose player is still active records the
    // result.
    if (!IsOwner() || !StillPlaying()) return;
    // The limit is written first, because the victory screen is given the score that StrokeCounter
    // reads back.
    SyncStroke(MaxStrokeCount());
    if (Golf_UI_Victory* victory = Golf_UI_Victory::instance.Get()) victory->DoVictory(StrokeCounter());
}

}  // namespace vantrel
