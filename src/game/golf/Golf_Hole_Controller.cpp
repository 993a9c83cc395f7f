/*
 * Sets up each hole of the course, runs its scripts and handles balls that reach its cup. On
 * waking, a hole settles its number and stamps it on its colliders; later it passes frame updates
 * and player arrivals on to its scripts. The cup compares its own number with the main
 * controller's current one once a second, and from that opens or closes its trigger and decides
 * whether the flag is up. When the local ball enters the current cup, the result is reported and
 * the ball is told to lock. The drop sound is separate and plays for any player's ball.
 */
#include "game/golf/Golf_Hole_Controller.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/AccountProcess.h"
#include "game/golf/Golf_Ball_Controller.h"
#include "game/golf/Golf_Ball_Direction.h"
#include "game/golf/Golf_Ball_HitController.h"
#include "game/golf/Golf_BaseScript.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/Golf_Spectrator_Controller.h"
#include "game/golf/ui/Golf_UI_Victory.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

namespace {
/// The local player's ball entered through this collider.
bool IsLocalBall(Collider& other) {
    // A ball without a view counts as not local, so it can never score.
    SceneObject& body = other.BodyObject();
    if (!body.CompareTag("Player")) return false;
    VantrelSyncView* view = body.GetComponent<VantrelSyncView>();
    return view && view->IsMine();
}
}  // namespace

void Golf_Hole_Controller::Describe(Type<Golf_Hole_Controller>& type) {
    type.Base<CustomBehaviour>();
    type.Field("HoleNumber", &Golf_Hole_Controller::HoleNumber);
    type.Field("PAR", &Golf_Hole_Controller::PAR);
    type.Field("MaxStrokes", &Golf_Hole_Controller::MaxStrokes);
    type.Field("HoleStartPoint", &Golf_Hole_Controller::HoleStartPoint);
    type.Field("SpawnPoints", &Golf_Hole_Controller::SpawnPoints);
    type.Field("CameraAnimator", &Golf_Hole_Controller::CameraAnimator);
    type.Field("ObjectsParrent", &Golf_Hole_Controller::ObjectsParrent);
    type.Field("ScriptList", &Golf_Hole_Controller::ScriptList);
}

void Golf_Hole_Controller::AwakeMe() {
    // Subscribed before the early return, so a hole without ObjectsParrent still passes arrivals
    // on to its scripts.
    VantrelNetwork::OnPlayerConnected.Add(this, &Golf_Hole_Controller::OnPlayerJoined);
    if (!ObjectsParrent) return;
    SceneObject& root = ObjectsParrent->Owner();
    // Must come before the loop, which copies the number onto the colliders. If no cup is found
    // the number stays -1.
    if (HoleNumber == -1)
        if (auto* cup = root.GetComponentInChildren<Golf_HoleTransformer>(true)) HoleNumber = cup->HoleNumber;
    for (Collider* c : root.GetComponentsInChildren<Collider>(true)) {
        SceneObject& o = c->Owner();
        // An existing mark is kept. This also gives an object with several colliders just one
        // mark.
        if (o.GetComponent<Golf_CourseCollider>()) continue;
        o.AddComponent<Golf_CourseCollider>().Hole = HoleNumber;
    }
}

void Golf_Hole_Controller::OnDestroy() {
    // Drops the handler so that a later arrival does not call into a destroyed hole.
    VantrelNetwork::OnPlayerConnected.RemoveAll(this);
}

void Golf_Hole_Controller::OnPlayerJoined(const PlayerData&) {
    PlayerConnected();
}

Transform* Golf_Hole_Controller::SpawnPoint() {
    if (HoleStartPoint) return HoleStartPoint.Get();
    std::vector<Transform*> points;
    // Empty entries are left out before the draw, so they can neither be chosen nor hide the
    // fallback to the hole itself.
    for (const Ref<Transform>& p : SpawnPoints)
        if (p) points.push_back(p.Get());
    if (points.empty()) return &GetTransform();
    return points[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(points.size())))];
}

std::vector<Golf_BaseScript*> Golf_Hole_Controller::Scripts() {
    std::vector<Golf_BaseScript*> out;
    if (ScriptList.empty()) {
        // The scene is searched once, on first use, and even an empty result is remembered. Course
        // scripts created later are therefore not picked up; destroyed ones are skipped below.
        if (!scriptsFound_) {
            scriptsFound_ = true;
            for (Golf_BaseScript* s : Runtime::Get().FindAll<Golf_BaseScript>(true))
                foundScripts_.emplace_back(s);
        }
        for (const Ref<Golf_BaseScript>& s : foundScripts_)
            if (s) out.push_back(s.Get());
        return out;
    }
    for (const Ref<Golf_BaseScript>& s : ScriptList)
        if (s) out.push_back(s.Get());
    return out;
}

// Reaches only scripts that override DoUpdate. The moving platform does not: it runs on its own
// fixed step, whichever hole is current.
void Golf_Hole_Controller::DoUpdate(bool isMine) {
    for (Golf_BaseScript* s : Scripts()) s->DoUpdate(isMine);
}

void Golf_Hole_Controller::PlayerConnected() {
    for (const Ref<Golf_BaseScript>& s : ScriptList)
        if (s) s->PlayerConnected();
}

// The cup ------------------------------------------------------------------------------------------

void Golf_HoleTransformer::Describe(Type<Golf_HoleTransformer>& type) {
    type.Base<CustomBehaviour>();
    type.Field("HoleNumber", &Golf_HoleTransformer::HoleNumber);
    type.Field("MyTrigger", &Golf_HoleTransformer::MyTrigger);
    type.Field("EnabledTransform", &Golf_HoleTransformer::EnabledTransform);
    type.Field("Flag", &Golf_HoleTransformer::Flag);
    type.Field("DefaultPoint", &Golf_HoleTransformer::DefaultPoint);
    type.Field("UpperPoint", &Golf_HoleTransformer::UpperPoint);
    type.Field("FlagSpeedTime", &Golf_HoleTransformer::FlagSpeedTime);
    type.Field("RadiusDistance", &Golf_HoleTransformer::RadiusDistance);
    type.State("MyTriggerState", &Golf_HoleTransformer::MyTriggerState);
    type.State("lastFlagNormal", &Golf_HoleTransformer::lastFlagNormal);
    type.State("defaultPoint", &Golf_HoleTransformer::defaultPoint);
    type.State("upperPoint", &Golf_HoleTransformer::upperPoint);
}

void Golf_HoleTransformer::AwakeMe() {
    // The cup starts solid, with MyTriggerState to match, so the first Check opens it only if its
    // hole is current.
    if (MyTrigger) MyTrigger->SetTrigger(false);
    MyTriggerState = false;
    if (EnabledTransform && DefaultPoint && UpperPoint && Flag) {
        // The points are read as world positions once, here; moving the course afterwards does not
        // move the flag's two ends.
        defaultPoint = DefaultPoint->Position();
        Flag->SetPosition(defaultPoint);
        upperPoint = UpperPoint->Position();
    }
    lastFlagNormal = true;
    CallRepeating(1, 1, &Golf_HoleTransformer::Check);
}

bool Golf_HoleTransformer::IsCurrent() {
    // The lookup repeats until a controller exists and is then kept. Until that time no cup is
    // current, so all stay solid.
    if (!main_) main_ = Golf_Main_Controller::Instance();
    return main_ && main_->CurrentHoleNumber == HoleNumber;
}

void Golf_HoleTransformer::Check() {
    const bool current = IsCurrent();
    // The collider is touched only on a change. As Check runs once a second, the cup may open or
    // close up to about a second after the hole changes.
    if (MyTrigger && MyTriggerState != current) {
        MyTriggerState = current;
        MyTrigger->SetTrigger(current);
    }
    if (!EnabledTransform || !Flag) return;
    if (!current) {
        // Lowers a raised flag once when its hole stops being current; lastFlagNormal keeps later
        // checks from restarting the move.
        if (!lastFlagNormal) {
            lastFlagNormal = true;
            MoveFlag(defaultPoint);
        }
        return;
    }
    bool normal = true;
    // One ball of any player within the radius is enough. Distance is measured to the resting
    // point, not to the flag, so lifting the flag cannot change the answer. A ball at exactly
    // RadiusDistance does not count.
    if (MainModeLoad* loader = MainModeLoad::Instance())
        for (PlayerOnServer_Main* p : loader->Players())
            if (Transform* ball = p->SpawnedPlayerTransform.Get())
                if (Vector3::Distance(ball->Position(), defaultPoint) < RadiusDistance) normal = false;
    if (normal == lastFlagNormal) return;
    lastFlagNormal = normal;
    MoveFlag(normal ? defaultPoint : upperPoint);
}

void Golf_HoleTransformer::MoveFlag(Vector3 to) {
    // Starts from wherever the flag is now, so a move reversed halfway turns back without a jump.
    // It still takes the full FlagSpeedTime.
    from_ = Flag->Position();
    to_ = to;
    moveStart_ = Time::Now();
    moving_ = true;
}

void Golf_HoleTransformer::UpdateMe() {
    if (!moving_ || !Flag) return;
    // With the default 0.5 seconds, 0.1 seconds in gives 0.2. A zero or negative time finishes on
    // the next update instead of dividing by it.
    const float t =
        FlagSpeedTime > 0 ? std::clamp((Time::Now() - moveStart_) / FlagSpeedTime, 0.0f, 1.0f) : 1.0f;
    Flag->SetPosition(from_ + (to_ - from_) * t);
    if (t >= 1) {
        // Writes the end point itself, free of the rounding in the sum above.
        Flag->SetPosition(to_);
        moving_ = false;
    }
}

void Golf_HoleTransformer::OnTriggerEnter(Collider& other) {
    // The number is compared again because the trigger can lag behind a change of hole until the
    // next Check.
    if (!IsLocalBall(other) || !IsCurrent()) return;
    auto* ball = other.BodyObject().GetComponent<Golf_Ball_Controller>();
    if (!ball) return;
    if (ball->DirectionController && ball->DirectionController->fullStrength)
        if (AccountProcess* account = AccountProcess::Current())
            account->UnlockAchievement("Golf_FullStrength");
    // The account and the victory screen are both optional; the ball is told to lock even when
    // either is absent. The stroke count is taken before that call.
    if (Golf_UI_Victory* victory = Golf_UI_Victory::instance.Get()) victory->DoVictory(ball->StrokeCounter());
    ball->AwaitStopToLock();
}

void Golf_HoleFlag::Describe(Type<Golf_HoleFlag>& type) {
    type.Field("Flag", &Golf_HoleFlag::Flag);
    type.Field("Line", &Golf_HoleFlag::Line);
    type.Field("InHolePart", &Golf_HoleFlag::InHolePart);
}

void Golf_Hole_SoundController::Describe(Type<Golf_Hole_SoundController>& type) {
    type.Field("EnterClips", &Golf_Hole_SoundController::EnterClips);
    type.Field("Source", &Golf_Hole_SoundController::Source);
}

void Golf_Hole_SoundController::OnTriggerEnter(Collider& other) {
    // There is no ownership test here, unlike in the cup's own handler, so other players' balls
    // are heard too.
    if (!other.BodyObject().CompareTag("Player") || !Source || EnterClips.empty()) return;
    const auto& clip =
        EnterClips[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(EnterClips.size())))];
    // An empty slot in EnterClips can be drawn and then gives a silent drop.
    if (clip) Source->PlayOneShot(clip.Get());
}

}  // namespace vantrel
