/*
 * Plays background music that carries over between scenes, and holds small components that move,
 * turn or attach objects. A new MusicController stops the previous one, takes over the static
 * instance and fades in; its update then picks clips and follows the volume preference until Stop
 * sets Stopping. The movers work independently, each writing a transform or body from its own
 * update. AutoPosition and AutoRotation can be limited to the copy whose network view is its own.
 */
#include "game/world/MusicController.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Preferences.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

namespace {
float MusicPreference() {
    return Preferences::GetFloat("MusicVolume", 1.0f);
}
}  // namespace

void MusicController::Describe(Type<MusicController>& type) {
    type.Field("go", &MusicController::go);
    type.Field("MusicPool", &MusicController::MusicPool);
    type.Field("Source", &MusicController::Source);
    type.Field("StopImminently", &MusicController::StopImminently);
    type.State("MaxVolume", &MusicController::MaxVolume);
    type.State("currentVolume", &MusicController::currentVolume);
    type.State("Fading", &MusicController::Fading);
    type.State("Stopping", &MusicController::Stopping);
}

void MusicController::OnAwake() {
    if (!Source) Source = GetComponent<AudioSource>();
    if (!go) go = &Owner();
    // The volume set on the source is its ceiling and must be read before the source is silenced
    // below. Every later volume is the preference times this value.
    MaxVolume = Source ? Source->Volume() : 1.0f;
    Runtime::Get().KeepAcrossScenes(*go);
    // The new controller's StopImminently decides how the old one ends. When it is false, the old
    // music can fade out for 2 s while this one fades in over 3 s.
    if (MusicController* previous = instance.Get(); previous && previous != this)
        previous->Stop(StopImminently);
    instance = this;
    if (Source) Source->SetVolume(0);
    StartRoutine(&MusicController::FadeIn);
    // A single clip simply loops, so OnUpdate finds the source playing and picks nothing. Larger
    // pools are started by OnUpdate.
    if (Source && MusicPool.size() == 1 && MusicPool[0]) {
        Source->SetClip(MusicPool[0].Get());
        Source->SetLoop(true);
        Source->Play();
    }
}

// Ends the music by destroying go, or the owner if go is unset. The fade is skipped when there is
// no source or currentVolume is 0, as there would be nothing to hear.
void MusicController::Stop(bool immediately) {
    StopRoutine(&MusicController::FadeIn);
    Fading = false;
    if (immediately || currentVolume == 0 || !Source) {
        Runtime::Get().Destroy(go ? *go.Get() : Owner());
        return;
    }
    // Keeps OnUpdate from starting another clip or writing the volume while the fade out runs.
    Stopping = true;
    StartRoutine(&MusicController::FadeOut);
}

// Raises the volume in a straight line over 3 s of unscaled time. With a preference of 0.5 and a
// MaxVolume of 0.8, the source is at 0.2 after 1.5 s and at 0.4 at the end.
Routine MusicController::FadeIn() {
    Fading = true;
    const float start = Time::UnscaledTime();
    while (true) {
        co_await EndOfFrame();
        const float elapsed = Time::UnscaledTime() - start;
        if (elapsed >= 3) break;
        // The preference is read every frame, so a change during the fade is not lost.
        if (Source) Source->SetVolume(MusicPreference() * std::clamp(elapsed / 3.0f, 0.0f, 1.0f) * MaxVolume);
    }
    // The loop leaves at 3 s without a write, so the full level is set here.
    if (Source) Source->SetVolume(MusicPreference() * MaxVolume);
    Fading = false;
}

Routine MusicController::FadeOut() {
    // currentVolume holds the preference, not the source's volume, so it is scaled first. From
    // 0.4, the source is at 0.2 after 1 s, and the object is destroyed once 2 s have passed.
    const float from = currentVolume * MaxVolume;
    const float start = Time::UnscaledTime();
    while (true) {
        co_await EndOfFrame();
        const float elapsed = Time::UnscaledTime() - start;
        if (elapsed >= 2) break;
        if (Source) Source->SetVolume(from * (1.0f - elapsed / 2.0f));
    }
    if (Source) Source->SetVolume(0);
    Runtime::Get().Destroy(go ? *go.Get() : Owner());
}

void MusicController::OnUpdate() {
    if (MusicPool.empty() || !Source || Stopping) return;
    if (!Source->IsPlaying()) {
        // The pick is used directly as an index. An empty slot starts nothing, so the next update
        // draws again.
        const int pick = Random::Range(0, static_cast<int>(MusicPool.size()));
        if (AudioClip* clip = MusicPool[static_cast<size_t>(pick)].Get()) {
            Source->SetClip(clip);
            Source->Play();
        }
    }
    const float wanted = MusicPreference();
    if (wanted != currentVolume) {
        currentVolume = wanted;
        Source->SetVolume(wanted * MaxVolume);
    }
}

// Movers ------------------------------------------------------------------------------------------------

void ObjectRotation::Describe(Type<ObjectRotation>& type) {
    type.Field("X", &ObjectRotation::X);
    type.Field("Y", &ObjectRotation::Y);
    type.Field("Z", &ObjectRotation::Z);
}

void ObjectRotation::OnUpdate() {
    // X, Y and Z are rates per second, made independent of the frame rate by the frame time.
    GetTransform().Rotate(Vector3{X, Y, Z} * Time::DeltaTime());
}

void AutoPosition::Describe(Type<AutoPosition>& type) {
    type.Field("Movement", &AutoPosition::Movement);
    type.Field("Target", &AutoPosition::Target).Required();
    type.Field("Normal", &AutoPosition::Normal).Required();
    type.Field("Network", &AutoPosition::Network);
    type.Field("VView", &AutoPosition::VView);
    type.Field("TimeToMove", &AutoPosition::TimeToMove);
    type.Field("WaitTime", &AutoPosition::WaitTime);
    type.State("ToTarget", &AutoPosition::ToTarget);
    type.State("Delta", &AutoPosition::Delta);
}

void AutoPosition::OnStart() {
    if (!Movement) Movement = &GetTransform();
    // Both end points are read once, so markers that move later, for instance as children of the
    // moving object, do not shift the path.
    if (Target) to_ = Target->Position();
    if (Normal) from_ = Normal->Position();
    Movement->SetPosition(from_);
    // With Network set, only the owner's copy goes on stepping, though every copy has already been
    // placed at the start point.
    if (Network) SetEnabled(VView && VView->IsMine());
}

// Moves between the end points, with a rest at each. With StartTime 10, TimeToMove 4 and WaitTime
// 2, time 12 gives Delta 0.5, halfway. At 14.1 the object is set on the end point, the direction
// turns and StartTime becomes 16.1; until then Delta is negative and nothing moves.
void AutoPosition::Step(float now) {
    if (!Movement) return;
    Delta = (now - StartTime) / TimeToMove;
    const Vector3 a = ToTarget ? from_ : to_;
    const Vector3 b = ToTarget ? to_ : from_;
    if (Delta > 0) Movement->SetPosition(a + (b - a) * std::min(Delta, 1.0f));
    if (Delta > 1) {
        Movement->SetPosition(b);
        StartTime = now + WaitTime;
        ToTarget = !ToTarget;
    }
}

void AutoPosition::OnLateUpdate() {
    Step(Time::TimeSinceLevelLoad());
}

void AutoRotation::Describe(Type<AutoRotation>& type) {
    type.Field("tr", &AutoRotation::tr);
    type.Field("rg", &AutoRotation::rg);
    type.Field("Rotation", &AutoRotation::Rotation);
    type.Field("Network", &AutoRotation::Network);
    type.Field("RigidbodyMode", &AutoRotation::RigidbodyMode);
    type.Field("VView", &AutoRotation::VView);
    type.State("RotationNaw", &AutoRotation::RotationNaw);
}

void AutoRotation::OnStart() {
    if (!tr) tr = &GetTransform();
    if (!rg) rg = GetComponent<Rigidbody>();
    if (Network) SetEnabled(VView && VView->IsMine());
}

// Applies the accumulated angles as an absolute rotation, replacing the orientation the object
// had. RigidbodyMode without a body falls back to the transform.
void AutoRotation::OnLateUpdate() {
    RotationNaw += Rotation * Time::DeltaTime();
    // The accumulated angles are wrapped to one turn; the speeds stay as the designers wrote them.
    for (float* c : {&RotationNaw.x, &RotationNaw.y, &RotationNaw.z}) {
        // An angle of 350 plus 20 becomes 10. One subtraction is enough while a frame adds no more
        // than a full turn.
        if (*c > 360) *c -= 360;
        if (*c < -360) *c += 360;
    }
    if (RigidbodyMode && rg)
        rg->MoveRotation(Quaternion::Euler(RotationNaw));
    else if (tr)
        tr->SetLocalEulerAngles(RotationNaw);
}

void AttachToCamera::Describe(Type<AttachToCamera>& type) {
    type.Field("CameraToAttach", &AttachToCamera::CameraToAttach);
    type.Field("Attached", &AttachToCamera::Attached);
    type.Field("Transformate", &AttachToCamera::Transformate);
}

void AttachToCamera::OnAwake() {
    if (!Transformate) Transformate = &GetTransform();
    if (!CameraToAttach) {
        CameraToAttach = Camera::Main();
        Follow();
    }
}

// Copies the position only and leaves the rotation alone. A missing camera is looked up here, and
// following begins on the next call. An Attached transform that is already set takes precedence
// over the camera's own, but a camera must still be present.
void AttachToCamera::Follow() {
    Camera* cam = CameraToAttach.Get();
    if (!cam) {
        CameraToAttach = Camera::Main();
        return;
    }
    if (!Attached) Attached = &cam->GetTransform();
    if (Transformate) Transformate->SetPosition(Attached->Position());
}

void AttachToCamera::OnUpdate() {
    Follow();
}

void CubicCollider::Describe(Type<CubicCollider>& type) {
    type.Field("Mesh", &CubicCollider::Mesh);
}

}  // namespace vantrel
