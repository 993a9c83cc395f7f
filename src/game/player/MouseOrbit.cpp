/*
 * Carries the third-person camera: it orbits a target, stays out of walls and turns the body along
 * with it. Drag input changes the angles in OnLateUpdate, which then settles the distance and
 * places the camera. While aiming, the sideways drag goes into XAim, which turns the body, and the
 * camera itself only tilts. AimController's event switches between the two targets through
 * TransformCamera, and changes of the weapon degree are sent to the other copies by SyncDegree.
 */
#include "game/player/MouseOrbit.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/player/AimController.h"
#include "game/player/LookInput.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/MouseLock.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"

namespace vantrel {

void MouseOrbit::Describe(Type<MouseOrbit>& type) {
    type.Field("Target", &MouseOrbit::Target);
    type.Field("TargetAim", &MouseOrbit::TargetAim);
    type.Field("TargetSync", &MouseOrbit::TargetSync);
    type.Field("playerTransform", &MouseOrbit::playerTransform);
    type.Field("distance", &MouseOrbit::distance);
    type.Field("distanceMin", &MouseOrbit::distanceMin);
    type.Field("distanceMax", &MouseOrbit::distanceMax);
    type.Field("xSpeed", &MouseOrbit::xSpeed);
    type.Field("ySpeed", &MouseOrbit::ySpeed);
    type.Field("yMinLimit", &MouseOrbit::yMinLimit);
    type.Field("yMaxLimit", &MouseOrbit::yMaxLimit);
    type.Field("yLimitOffset", &MouseOrbit::yLimitOffset);
    type.Field("collisionRadius", &MouseOrbit::collisionRadius);
    type.Field("smoothingZoom", &MouseOrbit::smoothingZoom);
    type.Field("layers", &MouseOrbit::layers);
    type.Field("invertAxisZoom", &MouseOrbit::invertAxisZoom);
    type.Field("initialAngleX", &MouseOrbit::initialAngleX);
    type.Field("initialAngleY", &MouseOrbit::initialAngleY);
    type.Field("mobile", &MouseOrbit::mobile);
    type.Field("myInput", &MouseOrbit::myInput);
    type.Field("Input", &MouseOrbit::Input);
    type.Field("VView", &MouseOrbit::VView);
    type.Field("AimController", &MouseOrbit::AimController);
    type.Field("ModelController", &MouseOrbit::ModelController);
    type.State("x", &MouseOrbit::x);
    type.State("y", &MouseOrbit::y);
    type.State("XAim", &MouseOrbit::XAim);
    type.State("VSynced", &MouseOrbit::VSynced);
    type.State("targetDistance", &MouseOrbit::targetDistance);
    type.Rpc<&MouseOrbit::SyncDegree>("SyncDegree");
}

// Corrects by one full turn only, so the input must lie within -540 to 540; 185 becomes -175.
static float Wrap180(float a) {
    if (a < -180) return a + 360;
    if (a > 180) return a - 360;
    return a;
}

static const TypeInfo& OrbitType() {
    return TypeRegistry::Of<MouseOrbit>();
}

void MouseOrbit::OnAwake() {
    target = Target;
    if (AimController) AimController->OnAimCameraChanged.Add(this, &MouseOrbit::TransformCamera);
    if (ModelController) ModelController->OnModelLoaded.Add(this, &MouseOrbit::ModelLoaded);
}

void MouseOrbit::ModelLoaded(SceneObject*, Animator* anim, Gender) {
    animator = anim;
    hasAnimator = true;
}

void MouseOrbit::OnStart() {
    distance = targetDistance = distanceMin;
    const Vector2 s = LookInput::Sensitivity();
    // A third of the shared sensitivity is used here, so 0.3 becomes 0.1. It is read once, at
    // start.
    sensitivity = {s.x / 3, s.y / 3};
    InNetwork = VantrelNetwork::InRoom();
    if (InNetwork && !ViewIsMine(VView.Get()) && Input == InputType::Normal) SetEnabled(false);
    Transform& t = GetTransform();
    const Vector3 e = t.EulerAngles();
    x = e.y;
    y = e.x;
    if (auto* body = Owner().GetComponent<Rigidbody>()) body->SetFreezeRotation(true);
    invertZoomValue = invertAxisZoom ? -1.0f : 1.0f;
    x = initialAngleX;
    y = initialAngleY;
    t.Rotate({0, initialAngleX, 0}, true);
    t.Rotate({initialAngleY, 0, 0}, false);
    // Has the last word on the heading: it replaces the yaw set above with the body's own plus
    // initialAngleX, and overwrites x to match.
    TurnBehindBody(initialAngleX);
    // Set last so that an OnEnable coming before the start does not turn the camera before these
    // values exist.
    started_ = true;
}

void MouseOrbit::OnEnable() {
    // Switched on by the view change: the camera comes up behind the body instead of turning the body
    // to wherever the camera pointed when it was last used (north, the first time).
    if (started_) TurnBehindBody(0);
}

void MouseOrbit::TurnBehindBody(float extraYaw) {
    if (!playerTransform) return;
    Transform& t = GetTransform();
    // DeltaAngle from 0 gives the signed form of the heading: a body at 350 with 20 extra yields
    // 10, and one at 200 yields -160.
    const float yaw = Mathf::DeltaAngle(0, playerTransform->EulerAngles().y + extraYaw);
    t.SetRotation(Quaternion::Euler(t.EulerAngles().x, yaw, 0));
    // x follows the new heading, so the next drag goes on from here; the tilt and y are kept.
    x = yaw;
}

void MouseOrbit::SyncDegree(float v) {
    if (hasAnimator && animator) StartRoutine(BlendWeaponDegree(animator, v));
}

bool MouseOrbit::aiming() const {
    return AimController && AimController->Aim;
}

void MouseOrbit::TransformCamera(bool aim) {
    if (hasAnimator && animator) animator->SetBool("Aim", aim);
    if (aim) {
        // The body and view keep the heading the camera has now, not that of the previous aim.
        XAim = Wrap180(GetTransform().EulerAngles().y);
        // Zero limits and distance put the camera right on the aim target.
        transformateCamera(TargetAim.Get(), 0, 0, 0);
    } else {
        // These numbers replace the distance limits set on the component once the first aim has
        // ended.
        transformateCamera(Target.Get(), 2, 5, 3);
    }
}

void MouseOrbit::transformateCamera(Transform* newTarget, float min, float max, float d) {
    target = newTarget;
    distanceMin = min;
    distanceMax = max;
    distance = d;
    // Tests AimController's state and not the event's argument, so Aim must already hold its new
    // value when the event is raised.
    if (aiming()) return;
    const Vector3 e = GetTransform().EulerAngles();
    // Tilt is read back as a signed angle, 350 becoming -10, because y is compared with signed
    // limits.
    y = e.x > 180 ? e.x - 360 : e.x;
    x = e.y;
    // Clears the aiming pose here and on the other copies; OnLateUpdate later works the degree out
    // again from y.
    if (hasAnimator && animator && VSynced != 0) {
        VSynced = 0;
        animator->SetFloat("WeaponDegree", 0);
        SendRpc<&MouseOrbit::SyncDegree>(VView.Get(), OrbitType(), *this, RpcTarget::Other, 0.0f);
    }
}

void MouseOrbit::OnLateUpdate() {
    if (!mobile) {
        if (Mobile::Registered) mobile = Mobile::Registered;
        return;
    }
    if (PlayerServices::MouseLocked()) return;
    Transform& cam = GetTransform();

    XAim = Wrap180(XAim);
    // Comes before the layout check below, so an aiming body keeps its heading even while another
    // layout is active. XAim holds the drag up to the previous frame.
    if (aiming() && playerTransform) {
        playerTransform->SetRotation(Quaternion::Euler(0, XAim, 0));
        if (TargetSync) TargetSync->SetRotation(playerTransform->Rotation());
    }
    if (hasAnimator && animator) {
        // y has the opposite sign to MouseLock's Pitch, hence the swapped limits. With limits of
        // -60 and 60, y = -30 gives 0.5 and a degree of 0.6, and y = 30 gives -0.4. Neither limit
        // may be 0.
        const float ratio = y / (y > 0 ? yMinLimit : -yMaxLimit);
        // A resting camera sends nothing; only a real change of the degree goes over the network.
        if (!Mathf::Approximately(ratio + 0.1f, VSynced)) {
            VSynced = ratio + 0.1f;
            animator->SetFloat("WeaponDegree", VSynced);
            SendRpc<&MouseOrbit::SyncDegree>(VView.Get(), OrbitType(), *this, RpcTarget::Other, VSynced);
        }
    }
    if (!target || myInput != mobile->InputNaw) return;

    // The factor is negative, so the angles run against the drag: a raw 1 with sensitivity 0.1 and
    // speed 5 gives -1.
    const float dx = mobile->MouseRaw.x * sensitivity.x * xSpeed * -2;
    float dy = mobile->MouseRaw.y * sensitivity.y * ySpeed * -2;
    xVelocity = dx;
    yVelocity = dy;
    const float lo = yMinLimit + yLimitOffset, hi = yMaxLimit + yLimitOffset;
    // The step is trimmed rather than y, because the same dy also rotates the camera and the two
    // must agree. With y at 55 and an upper limit of 60, a dy of 10 is cut to 5.
    if (y + dy < lo) dy = lo - y;
    if (y + dy > hi) dy = hi - y;
    y += dy;
    if (aiming()) {
        XAim += dx;
        cam.Rotate({dy, 0, 0}, false);
        // With local yaw and roll at 0, the heading comes from the camera's parent.
        cam.SetLocalEulerAngles({cam.LocalEulerAngles().x, 0, 0});
    } else {
        x = Wrap180(x + dx);
        cam.Rotate({dy, dx, 0}, false);
        const Vector3 e = cam.LocalEulerAngles();
        // Turning about two axes at once builds up roll, which is removed here.
        cam.SetLocalEulerAngles({e.x, e.y, 0});
    }
    // Pulls targetDistance back within the limits after they change. Aiming brings it to 0; on
    // return to limits of 2 and 5, zoomVelocity becomes 2 and so does targetDistance.
    if (targetDistance + zoomVelocity < distanceMin) zoomVelocity = distanceMin - targetDistance;
    if (targetDistance + zoomVelocity > distanceMax) zoomVelocity = distanceMax - targetDistance;
    targetDistance += zoomVelocity;
    // Moves a share of the remaining way each frame: from 3 toward 2 with smoothingZoom 0.5 gives
    // 2.5. The share is held between 0 and 1, so it cannot overshoot.
    distance += (targetDistance - distance) * Mathf::Clamp01(smoothingZoom);

    const Vector3 from = target->Position();
    const Vector3 direction = (cam.Position() - from).Normalized();
    // An obstacle shortens distance but not targetDistance, so the camera glides back out once the
    // way is free. A hit at 1.2 with a target of 3 and smoothingZoom 0.5 gives 2.1 in the next
    // free frame.
    if (auto hit = PhysicsModule::Get().SphereCast(from, collisionRadius, direction, distance, layers))
        distance = hit->distance;
    // Needs the final rotation and distance, since the camera is set back from the target along
    // its own forward axis.
    cam.SetPosition(from + cam.Rotation() * Vector3{0, 0, -distance});
    if (mobile->tr) {
        Transform& body = *mobile->tr;
        const Vector3 local = body.LocalEulerAngles();
        // The body takes over the camera's heading but keeps its own tilt and roll. This is why
        // the camera has to be turned behind the body when it is switched on.
        body.SetLocalEulerAngles({local.x, cam.EulerAngles().y, local.z});
    }
    zoomVelocity = 0;
}

}  // namespace vantrel
