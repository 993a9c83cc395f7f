/*
 * Runs the moving parts of the minigames. For balls, beams and flying objects, Activate sets the
 * timing, DoUpdate starts work at random on the peer that owns the view, and ResetToDefault puts
 * things back. Beams and flying objects move in routines that last many frames, so flags and
 * counts tell DoUpdate what is still busy. The turning object just advances its angle on each
 * update, and the timed removal works on its own from a trigger contact.
 */
#include "game/session/modes/MinigameWorkers.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

namespace {
bool Owns(const Ref<VantrelSyncView>& view) {
    // No view counts as owned, so an object without one still runs.
    VantrelSyncView* v = view.Get();
    return !v || v->IsMine();
}
}  // namespace

// Balls --------------------------------------------------------------------------------------------

void Minigame_BallGo::Describe(Type<Minigame_BallGo>& type) {
    type.Base<MinigamesBaseScript>();
    type.Field("BallObjects", &Minigame_BallGo::BallObjects);
    type.Field("SpawnPoints", &Minigame_BallGo::SpawnPoints);
    type.Field("VView", &Minigame_BallGo::VView);
    type.Field("DefaultTimeBeforeNextSpawn", &Minigame_BallGo::DefaultTimeBeforeNextSpawn);
    type.State("ActiveTimeBeforeNextSpawn", &Minigame_BallGo::ActiveTimeBeforeNextSpawn);
}

void Minigame_BallGo::Activate() {
    // Undoes the shortening that DoUpdate made in an earlier run.
    ActiveTimeBeforeNextSpawn = DefaultTimeBeforeNextSpawn;
}

void Minigame_BallGo::OnUpdate() {
    // DoUpdate limits spawning by the pool's size, so balls that no longer exist have to leave the
    // list, or three dead entries would block it for good.
    std::erase_if(ActivePool, [](const Ref<SceneObject>& ball) { return !ball; });
}

void Minigame_BallGo::DoUpdate() {
    if (!Owns(VView) || BallObjects.empty() || SpawnPoints.empty()) return;
    const float now = Time::Now();
    // Two living balls still allow a batch of one or two, so up to four can exist at once.
    if (NextSpawnTime >= now || ActivePool.size() > 2) return;
    const int32_t count = Random::Range(1, 3);
    for (int32_t i = 0; i < count; ++i) {
        Transform* point =
            SpawnPoints[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(SpawnPoints.size())))]
                .Get();
        const std::string& name =
            BallObjects[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(BallObjects.size())))];
        if (!point) continue;
        if (SceneObject* ball = Virtual::Instantiate(name, point->Position(), point->Rotation()))
            ActivePool.push_back(ball);
        // Set again for each ball of the batch, so the last one counts. From an interval of 5 s,
        // one ball gives a wait of 5 and leaves 4; two give a wait of 4 and leave 3. The interval
        // stops shrinking at 1 s.
        NextSpawnTime = now + ActiveTimeBeforeNextSpawn;
        ActiveTimeBeforeNextSpawn = std::max(1.f, ActiveTimeBeforeNextSpawn - 1);
    }
}

void Minigame_BallGo::ResetToDefault() {
    for (const Ref<SceneObject>& ball : ActivePool)
        if (SceneObject* b = ball.Get()) Virtual::Destroy(b);
    ActivePool.clear();
}

// Beams --------------------------------------------------------------------------------------------

void Minigame_JumpLaser::Describe(Type<Minigame_JumpLaser>& type) {
    type.Field("tr", &Minigame_JumpLaser::tr);
    type.Field("TargetPosition", &Minigame_JumpLaser::TargetPosition).Required();
    type.Field("StartPosition", &Minigame_JumpLaser::StartPosition).Required();
    type.State("ActiveNaw", &Minigame_JumpLaser::ActiveNaw);
}

void Minigame_JumpLaser::OnAwake() {
    if (!tr) tr = &Owner().GetTransform();
    // Both ends are read once as plain values, so a marker that moves along with the beam does not
    // shift its path.
    if (Transform* target = TargetPosition.Get()) targetPosition = target->Position();
    if (Transform* start = StartPosition.Get()) startPosition = start->Position();
}

void Minigame_JumpLaser::StartMove(float speed, float waitTime) {
    ActiveSpeed = speed;
    ActiveWaitTime = waitTime;
    work = StartRoutine(&Minigame_JumpLaser::Sweep);
}

Routine Minigame_JumpLaser::Sweep() {
    ActiveNaw = true;
    Transform* t = tr.Get();
    startTime = Time::Now();
    for (float k = 0; k < 1;) {
        // The speed is a duration, so a larger value is slower, and the lower bound keeps a speed
        // of 0 from dividing by zero. With speed 2 and wait 0.8 the beam goes out in 2 s, stays
        // 0.8 s and is back in 1 s.
        k = std::clamp((Time::Now() - startTime) / std::max(ActiveSpeed, 0.001f), 0.f, 1.f);
        if (t) t->SetPosition(Vector3::Lerp(startPosition, targetPosition, k));
        co_await EndOfFrame();
    }
    if (t) t->SetPosition(targetPosition);
    co_await Seconds(ActiveWaitTime);
    startTime = Time::Now();
    for (float k = 0; k < 1;) {
        k = std::clamp((Time::Now() - startTime) / std::max(ActiveSpeed * 0.5f, 0.001f), 0.f, 1.f);
        if (t) t->SetPosition(Vector3::Lerp(targetPosition, startPosition, k));
        co_await EndOfFrame();
    }
    ActiveNaw = false;
}

void Minigame_JumpLaser::Stop() {
    // The routine has to end first, or it would move the beam again. Stopped midway it never
    // reaches its own last line, so the flag is cleared here.
    StopRoutine(&Minigame_JumpLaser::Sweep);
    if (Transform* t = tr.Get()) t->SetPosition(startPosition);
    ActiveNaw = false;
}

bool MG_JumpContainer::ActiveNaw() const {
    const Minigame_JumpLaser* laser = Laser.Get();
    // A slot without a laser counts as idle.
    return laser && laser->ActiveNaw;
}

const std::vector<RecordMember<MG_JumpContainer>>& MG_JumpContainer::Members() {
    static const std::vector<RecordMember<MG_JumpContainer>> members = {
        Member("Laser", &MG_JumpContainer::Laser)};
    return members;
}

void Minigame_Jump::Describe(Type<Minigame_Jump>& type) {
    type.Base<MinigamesBaseScript>();
    type.Field("VView", &Minigame_Jump::VView);
    type.Field("Pool", &Minigame_Jump::Pool);
    type.Field("DefaultSpeed", &Minigame_Jump::DefaultSpeed);
    type.Field("WaitTime", &Minigame_Jump::WaitTime);
    type.State("ActiveSpeed", &Minigame_Jump::ActiveSpeed);
}

int32_t Minigame_Jump::ActiveCount() const {
    return static_cast<int32_t>(
        std::count_if(Pool.begin(), Pool.end(), [](const auto& c) { return c.ActiveNaw(); }));
}

void Minigame_Jump::Activate() {
    NextActivateTime = Time::Now() + WaitTime;
    ActiveSpeed = DefaultSpeed;
}

void Minigame_Jump::DoUpdate() {
    if (!Owns(VView) || Pool.empty()) return;
    const float now = Time::Now();
    if (now <= NextActivateTime || ActiveCount() > 1) return;
    const int32_t count = Random::Range(1, 3);
    // The first beam of a batch waits at its target as long as the minigame's pause; the second as
    // long as the first one's sweep, less a little, so that they come back one after the other.
    float wait = WaitTime;
    for (int32_t i = 0; i < count; ++i) {
        std::size_t pick = static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(Pool.size())));
        // When the random pick is busy, the first idle slot in order takes its place.
        if (Pool[pick].ActiveNaw())
            for (std::size_t j = 0; j < Pool.size(); ++j)
                if (!Pool[j].ActiveNaw()) {
                    pick = j;
                    break;
                }
        if (Minigame_JumpLaser* laser = Pool[pick].Laser.Get()) laser->StartMove(ActiveSpeed, wait);
        // Inside the loop this field only carries the next beam's wait; the time of the next batch
        // is set after it. With DefaultSpeed 1 and WaitTime 1, the first beam sweeps in 1 s and
        // waits 1 s, the second sweeps in 2 s and waits 0.8 s.
        NextActivateTime = std::max(0.f, ActiveSpeed - 0.2f);
        wait = NextActivateTime;
        ActiveSpeed += DefaultSpeed;
    }
    // Counted from the start of the batch, not from the return of its beams.
    NextActivateTime = now + 5;
}

void Minigame_Jump::ResetToDefault() {
    if (!Owns(VView)) return;
    // ActiveNaw is true only where a laser is set, so the pointer needs no check of its own.
    for (MG_JumpContainer& beam : Pool)
        if (beam.ActiveNaw()) beam.Laser->Stop();
    NextActivateTime = WaitTime;
    ActiveSpeed = DefaultSpeed;
}

// Flying objects -----------------------------------------------------------------------------------

const std::vector<RecordMember<ChopperObject>>& ChopperObject::Members() {
    static const std::vector<RecordMember<ChopperObject>> members = {
        Member("Movement", &ChopperObject::Movement),
        Member("DefaultPoint", &ChopperObject::DefaultPoint),
        Member("TargetPoint", &ChopperObject::TargetPoint),
    };
    return members;
}

void ChopperMovementAnimator::Describe(Type<ChopperMovementAnimator>& type) {
    type.Base<MinigamesBaseScript>();
    type.Field("Choppers", &ChopperMovementAnimator::Choppers);
    type.Field("MaximumChopper", &ChopperMovementAnimator::MaximumChopper);
    type.Field("VView", &ChopperMovementAnimator::VView);
    type.Field("DefaultTimeBeforeNext", &ChopperMovementAnimator::DefaultTimeBeforeNext);
    type.State("ChopperActiveNumber", &ChopperMovementAnimator::ChopperActiveNumber);
}

void ChopperMovementAnimator::Activate() {
    StartTime = Time::Now() + DefaultTimeBeforeNext;
}

void ChopperMovementAnimator::DoUpdate() {
    if (!Owns(VView) || Choppers.empty()) return;
    // StartTime delays only the first flight after Activate. From then on each call may launch
    // one, and a busy pick leaves it to the next call.
    if (StartTime >= Time::Now() || ChopperActiveNumber >= MaximumChopper) return;
    const int32_t id = Random::Range(0, static_cast<int32_t>(Choppers.size()));
    if (!Choppers[static_cast<std::size_t>(id)].Active) StartRoutine(&ChopperMovementAnimator::DoAnimate, id);
}

Routine ChopperMovementAnimator::DoAnimate(int32_t id) {
    // This reference is held over many frames, so Choppers must not be resized while a flight
    // runs.
    ChopperObject& chopper = Choppers[static_cast<std::size_t>(id)];
    chopper.Active = true;
    ++ChopperActiveNumber;
    Transform* moved = chopper.Movement.Get();
    // Without a rest point the flight starts from a default Vector3; without a target it stays at
    // its rest point.
    const Vector3 rest = chopper.DefaultPoint ? chopper.DefaultPoint->Position() : Vector3{};
    const Vector3 target = chopper.TargetPoint ? chopper.TargetPoint->Position() : rest;
    float start = Time::Now();
    for (float k = 0; k < 1;) {
        // The way out takes 5 s, the stay 1 s and the way back 2 s, where elapsed time is halved.
        // A flight therefore holds one of the MaximumChopper places for about 8 s.
        k = std::clamp((Time::Now() - start) / 5, 0.f, 1.f);
        if (moved) moved->SetPosition(Vector3::Lerp(rest, target, k));
        co_await EndOfFrame();
    }
    if (moved) moved->SetPosition(target);
    co_await Seconds(1);
    start = Time::Now();
    for (float k = 0; k < 1;) {
        k = std::clamp((Time::Now() - start) * 0.5f, 0.f, 1.f);
        if (moved) moved->SetPosition(Vector3::Lerp(target, rest, k));
        co_await EndOfFrame();
    }
    if (moved) moved->SetPosition(rest);
    chopper.Active = false;
    --ChopperActiveNumber;
}

void ChopperMovementAnimator::ResetToDefault() {
    for (ChopperObject& chopper : Choppers) {
        if (chopper.Movement && chopper.DefaultPoint)
            chopper.Movement->SetPosition(chopper.DefaultPoint->Position());
        chopper.Active = false;
    }
}

// Turning object -----------------------------------------------------------------------------------

void RotationAnimate::Describe(Type<RotationAnimate>& type) {
    type.Base<MinigamesBaseScript>();
    type.Field("tr", &RotationAnimate::tr);
    type.Field("Rotation", &RotationAnimate::Rotation);
}

void RotationAnimate::DoUpdate() {
    // The angle is summed here rather than read back from the transform, since Euler angles can
    // come back in a different but equal form. At the default 180 degrees per second, a frame of
    // 0.02 s adds 3.6 degrees about y.
    RotationNaw = RotationNaw + Rotation * Time::DeltaTime();
    Transform* t = tr ? tr.Get() : &Owner().GetTransform();
    t->SetLocalEulerAngles(RotationNaw);
}

// Timed removal ------------------------------------------------------------------------------------

void DestroyTimeByTrigger::Describe(Type<DestroyTimeByTrigger>& type) {
    type.Field("VView", &DestroyTimeByTrigger::VView);
    type.Field("ColliderTag", &DestroyTimeByTrigger::ColliderTag);
    type.Field("TimeToDestroy", &DestroyTimeByTrigger::TimeToDestroy);
}

bool DestroyTimeByTrigger::Mine() const {
    // An unset VView falls back to a view looked up through the parents; with none at all, the
    // object counts as this peer's own.
    VantrelSyncView* view = VView ? VView.Get() : Owner().GetComponentInParent<VantrelSyncView>();
    return !view || view->IsMine();
}

void DestroyTimeByTrigger::OnStart() {
    SetEnabled(Mine());
}

void DestroyTimeByTrigger::OnTriggerEnter(Collider& other) {
    // A disabled component still hears contacts; only the owner may remove the object.
    if (pending || !Mine() || !other.Owner().CompareTag(ColliderTag)) return;
    // Set before the delay starts, so further contacts during it do not schedule a second removal.
    pending = true;
    CallAfter(TimeToDestroy, &DestroyTimeByTrigger::DoDestroy);
}

void DestroyTimeByTrigger::DoDestroy() {
    Virtual::Destroy(&Owner());
}

}  // namespace vantrel
