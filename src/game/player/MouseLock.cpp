/*
 * Turns the look input into a heading and a tilt and writes them to a transform, with the weapon
 * pose set alongside. OnUpdate adds the facade's look to Yaw and Pitch; OnLateUpdate then writes
 * the rotation for the chosen axes, first taking over a heading that something else has set.
 * OnAwake enables the component only on the owning copy but subscribes to the model event
 * regardless, because SyncDegree needs the animator on the other copies.
 */
#include "game/player/MouseLock.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/AimController.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"

namespace vantrel {

void MouseLock::Describe(Type<MouseLock>& type) {
    type.Field("axes", &MouseLock::axes);
    type.Field("minimumY", &MouseLock::minimumY);
    type.Field("maximumY", &MouseLock::maximumY);
    type.Field("clampInDegrees", &MouseLock::clampInDegrees);
    type.Field("mobile", &MouseLock::mobile);
    type.Field("myInput", &MouseLock::myInput);
    type.Field("Input", &MouseLock::Input);
    type.Field("tr", &MouseLock::tr);
    type.Field("rg", &MouseLock::rg);
    type.Field("AimController", &MouseLock::AimController);
    type.Field("ModelController", &MouseLock::ModelController);
    type.Field("AlwaysActiveHost", &MouseLock::AlwaysActiveHost);
    type.Field("VView", &MouseLock::VView);
    type.State("Yaw", &MouseLock::Yaw);
    type.State("Pitch", &MouseLock::Pitch);
    type.State("VSynced", &MouseLock::VSynced);
}

Routine BlendWeaponDegree(Ref<Animator> animator, float v) {
    if (!animator) co_return;
    const float start = Time::Now();
    const float from = animator->GetFloat("WeaponDegree");
    while (true) {
        if (!animator) co_return;
        // The length is five frames at the current frame time: with 0.02 s frames it is 0.1 s, so
        // 0.04 s after the start t is 0.4 and a blend from 0.1 to 0.6 stands at 0.3.
        const float t = (Time::Now() - start) / (Time::DeltaTime() * 5);
        if (t >= 1) break;
        animator->SetFloat("WeaponDegree", from + Mathf::Clamp01(t) * (v - from));
        co_await EndOfFrame();
    }
    // The loop ends before writing the last step, so the exact value is set here. The animator is
    // tested again because a model change may have destroyed it during the wait.
    if (animator) animator->SetFloat("WeaponDegree", v);
}

void MouseLock::OnAwake() {
    isMine = ViewIsMine(VView.Get());
    SetEnabled(isMine);
    if (ModelController) ModelController->OnModelLoaded.Add(this, &MouseLock::ModelLoaded);
}

void MouseLock::OnStart() {
    // The heading is written straight to the transform, so physics must not turn the body as well.
    if (rg) rg->SetFreezeRotation(true);
    if (VantrelNetwork::InRoom() && !isMine && Input == InputType::Normal) SetEnabled(false);
}

void MouseLock::ModelLoaded(SceneObject*, Animator* anim, Gender) {
    animator = anim;
    hasAnimator = true;
}

void MouseLock::SyncDegree(float v) {
    if (hasAnimator && animator) {
        if (syncDegreeCourotine) syncDegreeCourotine = {};
        // The blend runs on the host so that it does not depend on this component staying active;
        // stopping it has to go through the same host.
        Component* host = AlwaysActiveHost ? static_cast<Component*>(AlwaysActiveHost.Get()) : this;
        // One blend at a time: the new one replaces the running one.
        host->StopRoutine(running_);
        running_ = host->StartRoutine(BlendWeaponDegree(animator, v));
        syncDegreeCourotine = running_;
    } else {
        syncDegreeCourotine = {};
    }
}

void MouseLock::OnUpdate() {
    if (!mobile) return;
    Vector2 d = mobile->Mouse;
    // Aiming halves the look: a Mouse of (10, 4) adds 5 to Yaw and 2 to Pitch.
    if (AimController && AimController->Aim) d = d * 0.5f;
    Yaw += d.x;
    Pitch += d.y;
    if (mobile->Mouse.x != 0 || mobile->Mouse.y != 0) PlayerServices::RecordLook();
    // Keeps the sum from growing without end; 365 becomes 5 and -370 becomes -10, which are the
    // same headings.
    if (Yaw < -360) Yaw += 360;
    if (Yaw > 360) Yaw -= 360;
    // The tilt is limited by clampInDegrees.y alone; minimumY and maximumY only scale the weapon
    // degree.
    Pitch = Mathf::Clamp(Pitch, -clampInDegrees.y, clampInDegrees.y);
}

// Puts the current component in place of each NaN one, so that a bad angle does not spread into
// the transform.
static Quaternion KeepFinite(Quaternion q, Quaternion current) {
    if (std::isnan(q.x)) q.x = current.x;
    if (std::isnan(q.y)) q.y = current.y;
    if (std::isnan(q.z)) q.z = current.z;
    if (std::isnan(q.w)) q.w = current.w;
    return q;
}

void MouseLock::OnLateUpdate() {
    if (!mobile) {
        if (Mobile::Registered) mobile = Mobile::Registered;
        return;
    }
    if (myInput != mobile->InputNaw) return;
    Transform& t = tr ? *tr : GetTransform();
    switch (axes) {
        case RotationAxes::MouseX:
            FollowOutsideTurn(t);
            t.SetLocalRotation(KeepFinite(Quaternion::AngleAxis(Yaw, Vector3::Up()), t.LocalRotation()));
            appliedYaw_ = t.LocalEulerAngles().y;
            break;
        case RotationAxes::MouseXAndY:
            FollowOutsideTurn(t);
            t.SetRotation(KeepFinite(
                Quaternion::AngleAxis(Yaw, Vector3::Up()) * Quaternion::AngleAxis(Pitch, Vector3::Left()),
                t.Rotation()));
            // Read back from the transform instead of copied from Yaw, so FollowOutsideTurn
            // compares two headings obtained in the same way.
            appliedYaw_ = t.EulerAngles().y;
            break;
        case RotationAxes::MouseY:
            if (hasAnimator && animator) {
                // Each direction is scaled by its own limit, which must not be 0. With limits of
                // -60 and 60, a Pitch of 30 gives 0.5 and VSynced 0.6, and -30 gives -0.5 and
                // -0.4.
                const float ratio = Pitch / (Pitch > 0 ? -minimumY : maximumY);
                VSynced = ratio + 0.1f;
                animator->SetFloat("WeaponDegree", VSynced);
                if (VSynced != LastVSynced) NeedReSync = true;
                LastVSynced = VSynced;
            }
            t.SetLocalRotation(KeepFinite(Quaternion::AngleAxis(Pitch, Vector3::Left()), t.LocalRotation()));
            break;
    }
}

void MouseLock::FollowOutsideTurn(const Transform& t) {
    // The accumulated yaw starts at 0 and would turn every body to face north at its first frame, and
    // back from wherever a teleport pointed it; the look goes on from the heading the body was given.
    const float current = axes == RotationAxes::MouseX ? t.LocalEulerAngles().y : t.EulerAngles().y;
    // Must run before the rotation is written. With 350 written last, a reading of 350.2 counts as
    // our own, while 90 is taken as a turn from outside; the look added to Yaw in this frame is
    // then dropped.
    if (applied_ && std::abs(Mathf::DeltaAngle(appliedYaw_, current)) < 0.5f) return;
    applied_ = true;
    // Brings the reading into -180 to 180, so 270 becomes -90.
    Yaw = current > 180 ? current - 360 : current;
}

void MouseLock::OnDestroy() {
    // The host can outlive this component, so a blend left running there is stopped by hand.
    Component* host = AlwaysActiveHost ? static_cast<Component*>(AlwaysActiveHost.Get()) : this;
    if (running_) host->StopRoutine(running_);
}

}  // namespace vantrel
