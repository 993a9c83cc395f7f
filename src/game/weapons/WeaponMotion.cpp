/*
 * Turns the held weapon for recoil, look sway and a timed dip and rise, and makes a swipe on its
 * icon change the weapon. The sway component also follows the controller's spawn events: before a
 * change the attach point returns to its main parent, and afterwards it hangs on the pivot chosen
 * for the new weapon. While the mouse-locked test holds, recoil freezes but sway eases back to the
 * centre. Each of the three motions replaces the whole local rotation of its transform, so two of
 * them on one transform would overwrite each other.
 */
#include "game/weapons/WeaponMotion.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DragArea.h"
#include "game/player/Mobile.h"
#include "game/weapons/BodyServices.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

namespace {
// Limits a blend factor to 0..1, so that a long frame lands on the target instead of passing it:
// 15 * 0.1 s gives 1.5, which becomes 1.
float Factor(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}
}  // namespace

// Recoil ----------------------------------------------------------------------------------------------

void WeaponRecoil::Describe(Type<WeaponRecoil>& type) {
    type.Field("WeaponController", &WeaponRecoil::WeaponController);
    type.Field("RecoilTransform", &WeaponRecoil::RecoilTransform);
    type.Field("RecoilSpeed", &WeaponRecoil::RecoilSpeed);
    type.Field("MaxRecoil", &WeaponRecoil::MaxRecoil);
    type.Field("ReturnSpeed", &WeaponRecoil::ReturnSpeed);
    type.State("activeRecoil", &WeaponRecoil::activeRecoil);
}

void WeaponRecoil::OnAwake() {
    if (RecoilTransform.Empty()) RecoilTransform = &GetTransform();
    if (WeaponController.Empty())
        WeaponController = Owner().GetComponentInParent<::vantrel::WeaponController>();
    // Built once here, so a later change to MaxRecoil does not reach the rotation that OnUpdate
    // uses.
    MaxRecoilQ = Quaternion::Euler(MaxRecoil, 0, 0);
}

void WeaponRecoil::AddRecoil(float howMuch) {
    // The frame time scales the amount: howMuch of 1 in a 0.02 s frame adds 0.2. The sum has no
    // cap, but a larger one only makes the kick last longer, since OnUpdate never turns past
    // MaxRecoilQ.
    activeRecoil += Time::DeltaTime() * 10 * howMuch;
}

void WeaponRecoil::OnUpdate() {
    // Returning here keeps both the rotation and the remaining recoil, which carry on once the
    // test no longer holds.
    if (body::MouseLocked()) return;
    const float dt = Time::DeltaTime();
    if (activeRecoil > 0) {
        lastRotation = Quaternion::Slerp(lastRotation, MaxRecoilQ, Factor(dt * RecoilSpeed));
        activeRecoil -= dt * ReturnSpeed;
    } else {
        // The last subtraction can leave a value below zero; without this reset it would eat into
        // the next AddRecoil.
        activeRecoil = 0;
        // The way back to rest runs at half the speed factor of the kick.
        lastRotation =
            Quaternion::Slerp(lastRotation, Quaternion::Identity(), Factor(dt * RecoilSpeed * 0.5f));
    }
    if (Transform* t = RecoilTransform.Get()) t->SetLocalRotation(lastRotation);
}

// Sway ------------------------------------------------------------------------------------------------

const std::vector<RecordMember<WeaponPivotAnimation::WeaponPivotPoint>>&
WeaponPivotAnimation::WeaponPivotPoint::Members() {
    static const std::vector<RecordMember<WeaponPivotPoint>> members{
        Member("Weapon", &WeaponPivotPoint::Weapon),
        Member("Parrent", &WeaponPivotPoint::Parrent),
        Member("Enabled", &WeaponPivotPoint::Enabled),
    };
    return members;
}

void FieldTraits<WeaponPivotAnimation::WeaponPivotPoint>::Copy(
    const WeaponPivotAnimation::WeaponPivotPoint& src, WeaponPivotAnimation::WeaponPivotPoint& dst,
    const CopyContext& ctx) {
    dst = src;
    // This has to follow the whole-record assignment, which would otherwise overwrite the Parrent
    // that was copied through ctx.
    CopyField(src.Parrent, dst.Parrent, ctx);
}

void WeaponPivotAnimation::Describe(Type<WeaponPivotAnimation>& type) {
    type.Field("WeaponController", &WeaponPivotAnimation::WeaponController);
    type.Field("MainAttachPoint", &WeaponPivotAnimation::MainAttachPoint).Required();
    type.Field("WeaponAttachPoint", &WeaponPivotAnimation::WeaponAttachPoint).Required();
    type.Field("PivotPoints", &WeaponPivotAnimation::PivotPoints);
    type.Field("mobile", &WeaponPivotAnimation::mobile);
    type.Field("MinLimit", &WeaponPivotAnimation::MinLimit);
    type.Field("MaxLimit", &WeaponPivotAnimation::MaxLimit);
    type.Field("DefaultPivot", &WeaponPivotAnimation::DefaultPivot);
    type.Field("SpeedPower", &WeaponPivotAnimation::SpeedPower);
    type.State("DeltaTransform", &WeaponPivotAnimation::DeltaTransform);
    type.State("CurrentPivot", &WeaponPivotAnimation::CurrentPivot);
}

void WeaponPivotAnimation::OnAwake() {
    if (WeaponController.Empty())
        WeaponController = Owner().GetComponentInParent<::vantrel::WeaponController>();
    if (::vantrel::WeaponController* c = WeaponController.Get()) {
        c->BeforeNewWeaponSpawned.Add(this, &WeaponPivotAnimation::BeforeChange);
        c->OnNewWeaponSpawned.Add(this, &WeaponPivotAnimation::AfterChange);
    }
    // Until the first AfterChange, the first entry's pivot is the one that turns, while
    // DefaultPivot decides whether there is sway at all.
    if (!PivotPoints.empty()) CurrentPivot = PivotPoints[0].Parrent;
    CurrentPivotInfo = DefaultPivot;
}

void WeaponPivotAnimation::BeforeChange(TypeOfWeapon) {
    // The pivot is straightened while the attach point may still hang on it, so no leftover sway
    // goes along to MainAttachPoint.
    if (Transform* pivot = CurrentPivot.Get()) pivot->SetLocalRotation(Quaternion::Identity());
    if (WeaponAttachPoint && MainAttachPoint) WeaponAttachPoint->SetParent(MainAttachPoint.Get(), true);
}

void WeaponPivotAnimation::AfterChange(TypeOfWeapon Weapon) {
    // The first entry for the weapon wins; later duplicates are not reached.
    for (const WeaponPivotPoint& entry : PivotPoints)
        if (entry.Weapon == Weapon) {
            CurrentPivotInfo = entry;
            // An entry without a Parrent clears the pivot: nothing sways, and the attach point
            // stays where BeforeChange put it.
            CurrentPivot = entry.Parrent;
            if (WeaponAttachPoint && entry.Parrent) WeaponAttachPoint->SetParent(entry.Parrent.Get(), true);
            return;
        }
    // The default entry's pivot also becomes the one that sways, so that the sway turns what holds
    // the weapon.
    CurrentPivotInfo = DefaultPivot;
    // Unlike a listed entry, a default without a Parrent leaves the previous pivot in place.
    if (DefaultPivot.Parrent) CurrentPivot = DefaultPivot.Parrent;
    if (WeaponAttachPoint && DefaultPivot.Parrent)
        WeaponAttachPoint->SetParent(DefaultPivot.Parrent.Get(), true);
}

void WeaponPivotAnimation::OnLateUpdate() {
    // A disabled entry leaves DeltaTransform as it is, so the next enabled one goes on from the
    // old offset.
    if (!CurrentPivotInfo.Enabled) return;
    Transform* pivot = CurrentPivot.Get();
    const float dt = Time::DeltaTime();
    if (body::MouseLocked()) {
        const float f = Factor(15 * dt);
        // Closes a share of the gap to zero each frame: at 0.02 s the factor is 0.3, and an offset
        // of 4 becomes 2.8.
        DeltaTransform = DeltaTransform + (Vector2{0, 0} - DeltaTransform) * f;
        if (pivot) pivot->SetLocalRotation(Quaternion::Euler(DeltaTransform.y, DeltaTransform.x, 0));
        return;
    }
    const Vector2 look = body::Look(mobile);
    // MaxLimit serves twice, as the gain here and as the upper bound below. With MaxLimit.x 10,
    // look.x 2 and a 0.02 s frame, the target is -0.4; only the horizontal part is negated.
    const Vector2 target{MaxLimit.x * (-look.x) * dt, MaxLimit.y * look.y * dt};
    DeltaTransform = DeltaTransform + (target - DeltaTransform) * Factor(dt * SpeedPower);
    // The stored offset itself is clamped, so it cannot build up beyond the limits and delay the
    // way back. MinLimit must not exceed MaxLimit.
    DeltaTransform.x = Mathf::Clamp(DeltaTransform.x, MinLimit.x, MaxLimit.x);
    DeltaTransform.y = Mathf::Clamp(DeltaTransform.y, MinLimit.y, MaxLimit.y);
    // The axes cross over: the vertical offset turns the pivot about x, the horizontal one about
    // y.
    if (pivot) pivot->SetLocalRotation(Quaternion::Euler(DeltaTransform.y, DeltaTransform.x, 0));
}

// Dip and rise ----------------------------------------------------------------------------------------

void WeaponUpDown::Describe(Type<WeaponUpDown>& type) {
    type.Field("Rotations", &WeaponUpDown::Rotations);
    type.State("Moving", &WeaponUpDown::moving_);
}

void WeaponUpDown::OnStart() {
    tr = &GetTransform();
}

void WeaponUpDown::DownWeapon() {
    if (Rotations.size() < 2) return;
    // Rotations[0] is the raised pose and Rotations[1] the lowered one. Move begins at the pose it
    // is given, not at the present one, so a call in the middle of a move jumps to that pose
    // first.
    RestartRoutine(&WeaponUpDown::Move, Rotations[0], Rotations[1]);
}

void WeaponUpDown::UpWeapon() {
    if (Rotations.size() < 2) return;
    RestartRoutine(&WeaponUpDown::Move, Rotations[1], Rotations[0]);
}

Routine WeaponUpDown::Move(Vector3 from, Vector3 to) {
    moving_ = true;
    Transform& t = GetTransform();
    const float start = Time::Now();
    for (;;) {
        // The factor 2 makes the move last half a second: 0.1 s after the start, k is 0.2.
        const float k = (Time::Now() - start) * 2;
        if (k >= 1) break;
        // Angles are blended as plain numbers, not along the shortest arc: from 350 to 10, the
        // halfway point is 180.
        t.SetLocalEulerAngles(from + (to - from) * k);
        co_await NextFrame();
    }
    // The loop ends on the first frame at or past 1 without drawing it, so the exact end pose is
    // set here. Frames at 0.49 s and 0.51 s give 0.98 and then this.
    t.SetLocalEulerAngles(to);
    moving_ = false;
}

// Swipe on the weapon icon ----------------------------------------------------------------------------

void WeaponDragSelection::Describe(Type<WeaponDragSelection>& type) {
    type.Field("WeaponController", &WeaponDragSelection::WeaponController);
    type.State("StartPoint", &WeaponDragSelection::StartPoint);
}

void WeaponDragSelection::OnStart() {
    // The icon sits in the body's interface, below the body that holds the controller.
    if (!WeaponController) WeaponController = Owner().GetComponentInParent<::vantrel::WeaponController>();
    // Without a DragArea on the same object nothing is subscribed, and swipes do nothing.
    if (DragArea* area = GetComponent<DragArea>()) {
        area->OnBegin.Add(this, &WeaponDragSelection::Begin);
        area->OnEnd.Add(this, &WeaponDragSelection::End);
    }
}

// The finger's own place on the screen: on a touch screen the mouse does not follow it.
void WeaponDragSelection::Begin(Vector2) {
    if (const DragArea* area = GetComponent<DragArea>()) BeginDrag(area->ScreenPosition());
}

void WeaponDragSelection::End(Vector2) {
    if (const DragArea* area = GetComponent<DragArea>())
        EndDrag(area->ScreenPosition(), Input::Get().ScreenSize().x);
}

void WeaponDragSelection::BeginDrag(Vector2 pointer) {
    StartPoint = pointer;
}

void WeaponDragSelection::EndDrag(Vector2 pointer, float screenWidth) {
    // The width is a divisor below, so zero has to be turned away first.
    if (screenWidth <= 0) return;
    // Rescales the horizontal travel to a screen 1920 wide, so the threshold is the same share of
    // any screen.
    const float d = (pointer.x - StartPoint.x) / screenWidth * 1920;
    // Travel of up to 40 rescaled units counts as no swipe. On a 960 wide screen, 20 pixels become
    // 40 and are ignored, while 30 become 60 and pass.
    if (std::abs(d) / 10 <= 4) return;
    // Only the direction is handed on: a long swipe asks for the same single step as a short one.
    if (::vantrel::WeaponController* c = WeaponController.Get())
        c->ChangeWeaponDirection(d > 0 ? 1.0f : -1.0f);
}

}  // namespace vantrel
