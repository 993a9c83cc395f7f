/*
 * Places an orbit camera behind a ball each frame, after turning touches and the wheel into angles
 * and a zoom distance. Input first feeds running sums; damped copies trail them, and the gap
 * between the two moves the angles and the zoom. The wanted zoom is then shortened for this frame
 * if something hides the ball, and smoothed offsets give the final position. A running fly-by
 * takes over the transform before any of this, and a watched ball replaces the own one as the
 * centre. Nothing is placed until OnStart has set CameraTransform, which happens on the owner's
 * copy only.
 */
#include "game/golf/Golf_Camera_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/golf/Golf_Ball_Direction.h"
#include "game/golf/Golf_Spectrator_Controller.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

void Golf_Camera_Controller::Describe(Type<Golf_Camera_Controller>& type) {
    type.Field("Pivot", &Golf_Camera_Controller::Pivot);
    type.Field("player", &Golf_Camera_Controller::player);
    type.Field("Direction", &Golf_Camera_Controller::Direction);
    type.Field("Layers", &Golf_Camera_Controller::Layers);
    type.Field("RView", &Golf_Camera_Controller::RView);
    type.Field("pivotOffset", &Golf_Camera_Controller::pivotOffset);
    type.Field("camOffset", &Golf_Camera_Controller::camOffset);
    type.Field("smooth", &Golf_Camera_Controller::smooth);
    type.Field("minVerticalAngle", &Golf_Camera_Controller::minVerticalAngle);
    type.Field("maxVerticalAngle", &Golf_Camera_Controller::maxVerticalAngle);
    type.Field("horizontalAimingSpeed", &Golf_Camera_Controller::horizontalAimingSpeed);
    type.Field("verticalAimingSpeed", &Golf_Camera_Controller::verticalAimingSpeed);
    type.Field("DistanceMin", &Golf_Camera_Controller::DistanceMin);
    type.Field("DistanceMax", &Golf_Camera_Controller::DistanceMax);
    type.Field("DistanceSpeed", &Golf_Camera_Controller::DistanceSpeed);
    type.State("angleH", &Golf_Camera_Controller::angleH);
    type.State("angleV", &Golf_Camera_Controller::angleV);
    type.State("targetCamOffset", &Golf_Camera_Controller::targetCamOffset);
    type.State("smoothCamOffset", &Golf_Camera_Controller::smoothCamOffset);
    type.State("CameraPosition", &Golf_Camera_Controller::CameraPosition);
}

const TypeInfo& Golf_Camera_Controller::thisType() {
    return TypeRegistry::Of<Golf_Camera_Controller>();
}

// Zoom distances are negative z offsets, so the ratio comes out positive: the default -3 over -1
// gives 3. A zero DistanceMin gives 1 to avoid the division.
float Golf_Camera_Controller::ZoomPower() const {
    return DistanceMin != 0 ? targetCamOffset.z / DistanceMin : 1;
}

Golf_Spectrator_Controller* Golf_Camera_Controller::Spectrate_Controller() const {
    return Golf_Spectrator_Controller::instance.Get();
}

// std::clamp needs its lower bound first, and the defaults come as -1 and -10. With those, -12
// becomes -10 and -0.5 becomes -1.
float Golf_Camera_Controller::ClampZoom(float z, float boundA, float boundB) {
    return std::clamp(z, std::min(boundA, boundB), std::max(boundA, boundB));
}

// Changes only the goals; OnLateUpdate glides the smoothed offsets towards them and still clamps z
// to the zoom bounds.
void Golf_Camera_Controller::SetTargetOffsets(Vector3 newPivotOffset, Vector3 newCamOffset) {
    targetPivotOffset = newPivotOffset;
    targetCamOffset = newCamOffset;
}
void Golf_Camera_Controller::ResetTargetOffsets() {
    targetPivotOffset = pivotOffset;
    targetCamOffset = camOffset;
}
void Golf_Camera_Controller::SetYCamOffset(float y) {
    targetCamOffset.y = y;
}
void Golf_Camera_Controller::SetMaxVerticalAngle(float angle) {
    targetMaxVerticalAngle = angle;
}
void Golf_Camera_Controller::ResetMaxVerticalAngle() {
    targetMaxVerticalAngle = maxVerticalAngle;
}
void Golf_Camera_Controller::ChangeSpectratePlayer(int32_t dir) {
    if (Golf_Spectrator_Controller* s = Spectrate_Controller()) s->ChangeSpectratePlayer(dir);
}

// A camera without a view counts as owned, so it still works where no view is found on it or its
// parents.
bool Golf_Camera_Controller::IsOwner() const {
    return !RView || RView->IsMine();
}

void Golf_Camera_Controller::ReadSensitivity() {
    // The floor of 0.1 keeps a zero or negative preference from freezing or reversing the turn.
    // The read repeats each second, so a changed setting takes effect during play.
    sensitivity.x = std::max(0.1f, Preferences::GetFloat("Sensitivity X", 1));
    sensitivity.y = std::max(0.1f, Preferences::GetFloat("Sensitivity Y", 1));
}

void Golf_Camera_Controller::OnAwake() {
    // The camera rides on its ball: without a link, the ball's view says whose it is, so that only the
    // owner's copy stays live and the others' cameras neither draw nor take the place of the owner's.
    if (!RView) RView = Owner().GetComponentInParent<VantrelSyncView>();
    ReadSensitivity();
    CallRepeating(1, 1, &Golf_Camera_Controller::ReadSensitivity);
}

void Golf_Camera_Controller::OnStart() {
    // Only the owner's ball carries a live camera; the others' stay dark.
    if (!IsOwner()) {
        Owner().SetActive(false);
        return;
    }
    if (!player) player = Pivot;
    if (player) {
        const Vector3 e = player->EulerAngles();
        angleH = e.y;
        // Euler angles may come as 0 to 360, while the vertical limits lie around zero: 350
        // becomes -10. Left at 350, the clamp would push it to the upper limit.
        angleV = e.x > 180 ? e.x - 360 : e.x;
    }
    // Set after the ownership test, so copies on other players' balls never replace it.
    instance = this;
    CameraTransform = &GetTransform();
    if (player) CameraTransform->SetPosition(player->Position() + pivotOffset + camOffset);
    CameraTransform->SetRotation(Quaternion::Identity());
    // Smoothed and target offsets start equal, so the first frames show no glide.
    smoothPivotOffset = targetPivotOffset = pivotOffset;
    smoothCamOffset = targetCamOffset = camOffset;
    targetMaxVerticalAngle = maxVerticalAngle;
}

// Tests the line between camera and ball from both ends. The ray from the camera covers the whole
// gap, while the one from the ball runs only for the given length, the zoom distance without the
// side and height offsets. With the default offsets, level view and a target 0.05 above the ball's
// centre, the gap is about 3.42 and the second ray stops at 3.
bool Golf_Camera_Controller::ViewClear(Vector3 candidate, Vector3 target, float length) const {
    SceneObject* ball = player ? &player->Owner() : nullptr;
    // The followed ball must not count, since the rays end or start at it and would otherwise find
    // the view blocked. Triggers do not hide anything.
    auto blocks = [&](const PhysicsHit& h) {
        if (h.trigger || !h.gameObject) return false;
        return h.gameObject != ball && h.gameObject != &Owner();
    };
    const Vector3 toTarget = target - candidate;
    for (const PhysicsHit& h :
         PhysicsModule::Get().RaycastAll(candidate, toTarget, toTarget.Length(), Layers))
        if (blocks(h)) return false;
    for (const PhysicsHit& h : PhysicsModule::Get().RaycastAll(target, candidate - target, length, Layers))
        if (blocks(h)) return false;
    return true;
}

void Golf_Camera_Controller::OnLateUpdate() {
    if (!CameraTransform) return;
    if (Golf_CameraAnimator::Running()) {
        Golf_CameraAnimator* fly = Golf_CameraAnimator::ActiveAnimator.Get();
        if (fly->MyActivePoint)
            CameraTransform->SetPositionAndRotation(fly->MyActivePoint->Position(),
                                                    fly->MyActivePoint->Rotation());
        // Leaves angles, zoom and smoothed offsets untouched, so the orbit resumes from them after
        // the fly-by.
        return;
    }
    Golf_Spectrator_Controller* spectator = Spectrate_Controller();
    // Chosen anew each frame, so the camera returns to the own ball as soon as watching ends or
    // the watched transform is gone.
    player =
        spectator && Golf_Spectrator_Controller::SpectrateEnabled() && spectator->SpectratePlayerTransform
            ? spectator->SpectratePlayerTransform
            : Pivot;
    if (!player) return;
    Input& input = Input::Get();
    const float dt = Time::DeltaTime();
    const float udt = Time::UnscaledDeltaTime();
    CurrentMenu* menu = CurrentMenu::instance.Get();
    // Outside play neither input nor damping advances, so a turn that was still coasting continues
    // when the menu closes. Without a menu object input is accepted.
    if (!menu || menu->isGame()) {
        const Vector2 screen = input.ScreenSize();
        const int touches = input.TouchCount();
        if (touches == 1) {
            // Forgets the finger distance, so the next pinch starts from its own first reading
            // instead of jumping by the difference from the last one.
            hasLastDistance = false;
            // A finger that holds the ball is aiming a stroke and must not turn the camera too.
            const bool aimPressed = Direction && Direction->LastFrame_BallDown;
            if (!aimPressed && screen.x > 0 && screen.y > 0) {
                const Vector2 d = input.GetTouch(0).deltaPosition;
                // Dividing by the screen size makes a drag count by its share of the screen. At
                // speed 400 and sensitivity 1, 100 pixels of 1000 in a 0.02 second frame add 8.
                DampX_Sum += d.x * udt / screen.x * horizontalAimingSpeed * 10 * sensitivity.x;
                DampY_Sum -= d.y * udt / screen.y * verticalAimingSpeed * 10 * sensitivity.y;
            }
        } else if (touches >= 2 && screen.x > 0 && screen.y > 0) {
            const Vector2 a = input.GetTouch(0).position, b = input.GetTouch(1).position;
            const float d = Vector2{(a.x - b.x) / screen.x, (a.y - b.y) / screen.y}.Length();
            // Spreading the fingers from 0.2 to 0.3 of the screen lowers the sum. The gap added to
            // z below is then positive and brings the camera closer.
            if (hasLastDistance) ZoomDamp_Sum += (LastDistance - d) * DistanceSpeed * udt;
            hasLastDistance = true;
            LastDistance = d;
        } else {
            hasLastDistance = false;
        }
        DampX = Mathf::SmoothDamp(DampX, DampX_Sum, DampX_V, DampSmooth, dt);
        DampY = Mathf::SmoothDamp(DampY, DampY_Sum, DampY_V, DampSmooth, dt);
        ZoomDamp = Mathf::SmoothDamp(ZoomDamp, ZoomDamp_Sum, ZoomDamp_V, DampSmooth, dt);
        // The whole remaining gap is added on each frame, so the turn coasts on after the finger
        // lifts and fades as DampX catches up. DampY_Sum is built with the opposite sign, which
        // the reversed difference below cancels.
        angleH += DampX_Sum - DampX;
        angleV += DampY - DampY_Sum;
        targetCamOffset.z += ZoomDamp - ZoomDamp_Sum;
        targetCamOffset.z += input.GetAxis("Mouse ScrollWheel") * DistanceSpeed * dt;
    }
    targetCamOffset.z = ClampZoom(targetCamOffset.z, DistanceMin, DistanceMax);
    // The upper limit can be set at run time, even below the lower one, so the bounds are ordered
    // before the clamp.
    angleV = std::clamp(angleV, std::min(minVerticalAngle, targetMaxVerticalAngle),
                        std::max(minVerticalAngle, targetMaxVerticalAngle));
    // The pivot offset follows the heading only, so looking up or down does not swing the pivot
    // around the ball; the camera offset uses the full rotation.
    const Quaternion yaw = Quaternion::Euler(0, angleH, 0);
    const Quaternion rotation = Quaternion::Euler(-angleV, angleH, 0);
    CameraTransform->SetRotation(rotation);

    const Vector3 followed = player->Position();
    const Vector3 base = followed + yaw * targetPivotOffset;
    float h = 0.05f;
    // Aims above the ball's centre by half its radius, 0.1 for a radius of 0.2, which lifts the
    // test ray away from the ground beneath it.
    if (auto* sphere = player->Owner().GetComponent<SphereCollider>()) h = sphere->Radius() * 0.5f;
    const Vector3 target = followed + Vector3{0, h, 0};
    // Pulled in by half-metre steps until the ball shows; blocked all the way, the nearest point
    // tried stands.
    float z = targetCamOffset.z;
    float tried = z;
    while (z <= 0) {
        tried = z;
        const Vector3 candidate = base + rotation * Vector3{targetCamOffset.x, targetCamOffset.y, z};
        // From -1.2 the trials are -1.2, -0.7 and -0.2; from -3 they reach 0, which is accepted
        // without a test. Only the local z changes, so the player's chosen zoom comes back once
        // the view clears.
        if (z == 0 || ViewClear(candidate, target, std::fabs(z))) break;
        z += 0.5f;
    }
    z = tried;
    // With smooth 10 and a 0.02 second frame, a fifth of the gap closes. The upper limit keeps
    // frames longer than 0.1 seconds from overshooting.
    const float s = std::clamp(smooth * dt, 0.0f, 1.0f);
    smoothPivotOffset = Vector3::LerpUnclamped(smoothPivotOffset, targetPivotOffset, s);
    smoothCamOffset = Vector3::LerpUnclamped(smoothCamOffset, {targetCamOffset.x, targetCamOffset.y, z}, s);
    CameraTransform->SetPosition(followed + yaw * smoothPivotOffset + rotation * smoothCamOffset);
    CameraPosition = CameraTransform->Position();
}

}  // namespace vantrel
