/*
 * Turns the aim button into a shared aim state and animates the first-person view around it.
 * AimController decides on the owner's side, raises OnAimCameraChanged locally and sends the state
 * to the others, whose receiver raises the same event. LerpCamera and LerpCameraFOV listen to that
 * event and run a 0.2 s zoom, stopping the one in progress first. BobCreator separately moves its
 * transform along a list of positions while the player walks, and PistolPreposition enables itself
 * only for its own weapon type.
 */
#include "game/player/AimController.h"

#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/PersonController.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"
#include "game/player/ToModelLinks.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

// The crosshair kinds by number, as the interface numbers them.
constexpr int NormalCrosshair = 0, SniperCrosshair = 2;

void AimController::Describe(Type<AimController>& type) {
    type.Field("mobile", &AimController::mobile);
    type.Field("WeaponController", &AimController::WeaponController);
    type.Field("PersonController", &AimController::PersonController);
    type.Field("VView", &AimController::VView);
    type.State("Aim", &AimController::Aim);
    type.Rpc<&AimController::InvokeOnAimCameraChanged>("InvokeOnAimCameraChanged");
}

const TypeInfo& AimController::thisType() {
    return TypeRegistry::Of<AimController>();
}

bool AimController::Mine() const {
    return ViewIsMine(VView.Get());
}

void AimController::OnAwake() {
    // Copies of other players return here, so `instance` refers to an owned controller and only
    // that one drops its aim on a weapon change.
    if (!Mine()) return;
    instance = this;
    Ref<AimController> self(this);
    PlayerServices::OnWeaponChanged(WeaponController, [self](TypeOfWeapon type) {
        // The callback may outlive the controller, so it holds a Ref and tests it on every call.
        if (AimController* a = self.Get()) a->WeaponChanged(type);
    });
}

void AimController::OnStart() {
    // OnUpdate reads the aim button, which must not control the copies of other players.
    SetEnabled(Mine());
}

void AimController::WeaponChanged(TypeOfWeapon) {
    // The test avoids raising the event and sending an RPC when nothing changes.
    if (Aim) SetAim(false);
}

// The one path by which the owner changes Aim. The field is set before the event, so listeners
// that read it see the new state.
void AimController::SetAim(bool value) {
    Aim = value;
    OnAimCameraChanged.Raise(value);
    SendRpc<&AimController::InvokeOnAimCameraChanged>(VView.Get(), thisType(), *this, RpcTarget::Other,
                                                      value);
}

// Applies the received state without calling SetAim, which would send it on again.
void AimController::InvokeOnAimCameraChanged(bool b) {
    Aim = b;
    OnAimCameraChanged.Raise(b);
}

// Makes at most one change per frame, since each branch that calls SetAim returns or is the last.
void AimController::OnUpdate() {
    if (!mobile) return;
    const PlayerServices::HeldWeapon weapon = PlayerServices::CurrentWeapon(WeaponController);
    const Person person = PersonController ? PersonController->CurrentPerson : Person::FirstPerson;
    // Third person needs only a weapon that can aim. First person also refuses while the weapon is
    // being destroyed or has aiming disabled.
    if (mobile->GetKeyDown(Key::Mouse1) && weapon.exists && weapon.canAim &&
        (person == Person::ThirdPerson ||
         (person == Person::FirstPerson && !weapon.destroying && !weapon.disableAim))) {
        SetAim(!Aim);
        return;
    }
    // Reloading or a forward walk value above 1 ends the aim even while the button is held.
    if (Aim && (PlayerServices::Reloading(WeaponController) || mobile->Walk.y > 1)) {
        SetAim(false);
        return;
    }
    if (weapon.exists && person == Person::FirstPerson && !weapon.destroying && weapon.disableAim && Aim) {
        SetAim(false);
        return;
    }
    // Aiming lasts only as long as the button is held.
    if (Aim && !mobile->GetKey(Key::Mouse1)) SetAim(false);
}

// The camera zoom ---------------------------------------------------------------------------------------

void LerpCamera::Describe(Type<LerpCamera>& type) {
    type.Field("Cam", &LerpCamera::Cam);
    type.Field("CameraPosition", &LerpCamera::CameraPosition);
    type.Field("Default", &LerpCamera::Default);
    type.Field("AimController", &LerpCamera::AimController);
    type.Field("WeaponController", &LerpCamera::WeaponController);
    type.Field("FOVNormal", &LerpCamera::FOVNormal);
    type.Field("FOVAim", &LerpCamera::FOVAim);
    type.Field("FOVSniperAim", &LerpCamera::FOVSniperAim);
    type.Field("LastCrosshairType", &LerpCamera::LastCrosshairType);
    type.State("AimLerp", &LerpCamera::AimLerp);
    type.State("ZoomInProgress", &LerpCamera::ZoomInProgress);
}

void LerpCamera::OnAwake() {
    if (AimController) AimController->OnAimCameraChanged.Add(this, &LerpCamera::AimChanged);
    Ref<LerpCamera> self(this);
    // Registered so that the camera mount can be moved back before the old weapon goes; the Ref
    // covers a LerpCamera that is gone by then.
    PlayerServices::BeforeNewWeaponSpawned(WeaponController, [self] {
        if (LerpCamera* c = self.Get()) c->BeforeNewWeapon();
    });
}

void LerpCamera::BeforeNewWeapon() {
    // The mount must not go with the old weapon.
    if (CameraPosition && Default) CameraPosition->SetParent(Default.Get());
}

void LerpCamera::OnUpdate() {
    const PlayerServices::HeldWeapon weapon = PlayerServices::CurrentWeapon(WeaponController);
    NewCrosshairType = static_cast<CrosshairType>(weapon.exists ? weapon.crosshair : NormalCrosshair);
    const bool first =
        !PersonController::instance || PersonController::instance->CurrentPerson == Person::FirstPerson;
    // Outside first person the camera's enabled state is left as it is. A missing PersonController
    // counts as first person.
    if (!Cam || !first) return;
    const int kind = static_cast<int>(NewCrosshairType);
    if (kind == NormalCrosshair) {
        // Brings the camera back if a sniper weapon was swapped for one with the normal crosshair
        // while the camera was hidden.
        if (!Cam->Enabled()) Cam->SetEnabled(true);
    } else if (kind == SniperCrosshair) {
        // The scope shows instead of the camera once the zoom is mostly done.
        if (Cam->Enabled() && AimLerp > 0.8f) Cam->SetEnabled(false);
        // Both tests are strict, so at exactly 0.8 nothing changes. Aiming takes 0.2 s, so the
        // camera goes off after about 0.16 s; on the way back it returns after about 0.04 s.
        if (!Cam->Enabled() && AimLerp < 0.8f) Cam->SetEnabled(true);
    }
}

void LerpCamera::AimChanged(bool aim) {
    // Two zooms running together would both write the camera's field of view and position.
    StopRoutine(&LerpCamera::Zoom);
    if (aim) {
        const PlayerServices::HeldWeapon weapon = PlayerServices::CurrentWeapon(WeaponController);
        const float fov = static_cast<int>(LastCrosshairType) != NormalCrosshair ? FOVSniperAim : FOVAim;
        StartRoutine(&LerpCamera::Zoom, Ref<Transform>(weapon.aimPoint), fov);
    } else {
        // Passing Default as the target is what tells Zoom that it is the way back.
        StartRoutine(&LerpCamera::Zoom, Default, FOVNormal);
    }
}

// Moves the mount and the field of view over 0.2 s, then attaches the mount to its new parent. A
// null target skips the loop, and the mount goes straight to Default.
Routine LerpCamera::Zoom(Ref<Transform> target, float fov) {
    ZoomInProgress = true;
    AimLerp = 0;
    const bool towards = !(target == Default);
    // Starting from the current field of view lets a zoom that interrupts another continue without
    // a jump.
    const float startFov = Cam ? Cam->FieldOfView() : fov;
    const float start = Time::Now();
    // The target is tested again after each wait, because it can vanish with its weapon between
    // frames.
    while (target && Time::Now() - start < 0.2f) {
        const float p = (Time::Now() - start) / 0.2f;
        AimLerp = towards ? p : 1 - p;
        // From 60 to 40 after 0.1 s: p is 0.5 and the field of view is 50.
        if (Cam) Cam->SetFieldOfView(startFov + (fov - startFov) * p);
        if (CameraPosition && Default) {
            CameraPosition->SetPosition(Default->Position() + (target->Position() - Default->Position()) * p);
            // Turns by a share of the remaining angle each frame, at most all of it, so the
            // rotation need not have arrived when the loop ends; the step after the loop sets it
            // exactly.
            CameraPosition->SetRotation(Quaternion::Lerp(CameraPosition->Rotation(), target->Rotation(),
                                                         std::min(Time::DeltaTime() * 15, 1.0f)));
        }
        co_await EndOfFrame();
    }
    // The loop ends without a frame at p = 1, so the final values are set here.
    AimLerp = towards ? 1.0f : 0.0f;
    if (Cam) Cam->SetFieldOfView(fov);
    Transform* parent = target ? target.Get() : Default.Get();
    if (CameraPosition && parent) {
        // Once it is a child of the target, the mount follows it without further updates.
        CameraPosition->SetParent(parent);
        CameraPosition->SetPositionAndRotation(parent->Position(), parent->Rotation());
    }
    ZoomInProgress = false;
}

void LerpCameraFOV::Describe(Type<LerpCameraFOV>& type) {
    type.Field("FovCamera", &LerpCameraFOV::FovCamera);
    type.Field("AimController", &LerpCameraFOV::AimController);
    type.Field("WeaponController", &LerpCameraFOV::WeaponController);
    type.Field("mobile", &LerpCameraFOV::mobile);
    type.Field("FOVNormal", &LerpCameraFOV::FOVNormal);
    type.Field("FOVAim", &LerpCameraFOV::FOVAim);
    type.Field("FOVSniperAim", &LerpCameraFOV::FOVSniperAim);
    type.State("ZoomInProgress", &LerpCameraFOV::ZoomInProgress);
}

void LerpCameraFOV::OnAwake() {
    if (AimController) AimController->OnAimCameraChanged.Add(this, &LerpCameraFOV::AimChanged);
}

// Here the field of view follows the weapon held now: the sniper value applies only to an existing
// weapon with the sniper crosshair, and FOVNormal whenever the aim ends.
void LerpCameraFOV::AimChanged(bool aim) {
    StopRoutine(&LerpCameraFOV::Zoom);
    const PlayerServices::HeldWeapon weapon = PlayerServices::CurrentWeapon(WeaponController);
    const float fov =
        aim ? (weapon.exists && weapon.crosshair == SniperCrosshair ? FOVSniperAim : FOVAim) : FOVNormal;
    StartRoutine(&LerpCameraFOV::Zoom, fov);
}

Routine LerpCameraFOV::Zoom(float fov) {
    if (!FovCamera) co_return;
    // A zoom that is stopped midway leaves this set. AimChanged starts another right after
    // stopping one, and that run clears it when it finishes.
    ZoomInProgress = true;
    const float from = FovCamera->FieldOfView();
    const float start = Time::Now();
    // The camera can disappear during the wait, so it is tested before each use.
    while (FovCamera && Time::Now() - start < 0.2f) {
        FovCamera->SetFieldOfView(from + (fov - from) * (Time::Now() - start) / 0.2f);
        co_await EndOfFrame();
    }
    if (FovCamera) FovCamera->SetFieldOfView(fov);
    ZoomInProgress = false;
}

// The view sway ---------------------------------------------------------------------------------------

void BobCreator::Describe(Type<BobCreator>& type) {
    type.Field("Positions", &BobCreator::Positions);
    type.Field("mobile", &BobCreator::mobile);
    type.State("index", &BobCreator::index);
    type.State("ended", &BobCreator::ended);
}

void BobCreator::OnStart() {
    segmentStart = Time::Now();
    // Keeps the transform where it is until the first walk; otherwise the idle branch would glide
    // it to Positions[1].
    ended = true;
}

void BobCreator::OnUpdate() {
    // Two positions are the minimum: a segment needs both ends, and Positions[1] is also the
    // resting place.
    if (!mobile || Positions.size() < 2) return;
    Transform& t = GetTransform();
    const Vector2 walk = mobile->Walk;
    const float now = Time::Now();
    if (walk.x + walk.y != 0) {
        // The last position starts no segment. With three positions the segments are 0 to 1 and 1
        // to 2, then index 2 wraps to 0 before it is used, so the path closes smoothly only if the
        // last position equals the first.
        if (index + 1 == static_cast<int>(Positions.size())) index = 0;
        const float p = (now - segmentStart) / 0.2f;
        if (p < 1) {
            t.SetLocalPosition(Positions[static_cast<std::size_t>(index)] +
                               (Positions[static_cast<std::size_t>(index) + 1] -
                                Positions[static_cast<std::size_t>(index)]) *
                                   p);
        } else {
            segmentStart = now;
            // Nothing moves in this frame. After a pause longer than 0.2 s the first walking frame
            // also lands here and raises index from 0 to 1, so with three or more positions the
            // sway resumes from the resting place.
            ++index;
        }
        ended = false;
        doEnd = false;
        return;
    }
    if (ended) return;
    // Runs once per stop, to record where the glide to rest begins; walking clears doEnd for the
    // next stop.
    if (!doEnd) {
        doEnd = true;
        lastPosition = t.LocalPosition();
        endStart = now;
        index = 0;
    }
    const float p = (now - endStart) / 0.1f;
    if (p < 1) {
        t.SetLocalPosition(lastPosition + (Positions[1] - lastPosition) * p);
    } else {
        // Sets the resting place exactly, after which idle frames return early.
        t.SetLocalPosition(Positions[1]);
        ended = true;
    }
}

// Hand-pose hooks and markers --------------------------------------------------------------------------

void AnimationIKOtherBase::Describe(Type<AnimationIKOtherBase>&) {}
void AnimationIKOtherBase::DoIK(int) {}

void PistolPreposition::Describe(Type<PistolPreposition>& type) {
    type.Base<AnimationIKOtherBase>();
    type.Field("WeaponType", &PistolPreposition::WeaponType);
    type.Field("ModelController", &PistolPreposition::ModelController);
    type.Field("WeaponController", &PistolPreposition::WeaponController);
    type.Field("RHandPosition", &PistolPreposition::RHandPosition);
    type.Field("RHandWeight", &PistolPreposition::RHandWeight);
    type.Field("IKName", &PistolPreposition::IKName);
    type.Field("WeightName", &PistolPreposition::WeightName);
}

void PistolPreposition::DoIK(int) {}

Animator* PistolPreposition::animator() const {
    return ModelController ? ModelController->ModelAnimator.Get() : nullptr;
}

void PistolPreposition::OnStart() {
    if (ToModelLinks* links = Owner().GetComponentInParent<ToModelLinks>()) {
        // Links set beforehand win; only missing ones come from the parent. This must precede the
        // subscription below, which uses WeaponController.
        if (!WeaponController) WeaponController = links->WeaponController;
        if (!ModelController) ModelController = links->ModelController;
    }
    Ref<PistolPreposition> self(this);
    PlayerServices::OnWeaponChanged(WeaponController, [self](TypeOfWeapon type) {
        if (PistolPreposition* p = self.Get()) p->WeaponChanged(type);
    });
}

void PistolPreposition::WeaponChanged(TypeOfWeapon type) {
    // Switches the component off for any other weapon type and on again when its own type returns.
    SetEnabled(type == WeaponType);
}

void UpdateAnimationIK::Describe(Type<UpdateAnimationIK>& type) {
    type.Field("All", &UpdateAnimationIK::All);
}

void TheAimPoint::Describe(Type<TheAimPoint>& type) {
    type.Field("tr", &TheAimPoint::tr);
}

}  // namespace vantrel
