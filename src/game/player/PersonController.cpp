#include "game/player/PersonController.h"

#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/player/Controller.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/ModelInfo.h"
#include "game/player/MouseLock.h"
#include "game/player/MouseOrbit.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerRules.h"
#include "game/player/SyncItems.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

void PersonController::Describe(Type<PersonController>& type) {
    type.Field("mobile", &PersonController::mobile);
    type.Field("Controller", &PersonController::Controller);
    type.Field("Rules", &PersonController::Rules);
    type.Field("MouseThird", &PersonController::MouseThird);
    type.Field("MouseFirst", &PersonController::MouseFirst);
    type.Field("WeaponCamera", &PersonController::WeaponCamera);
    type.Field("Camera", &PersonController::Camera);
    type.Field("CameraTransform", &PersonController::CameraTransform);
    type.Field("FirstPersonMask", &PersonController::FirstPersonMask);
    type.Field("ThirdPersonMask", &PersonController::ThirdPersonMask);
    type.Field("FirstCameraAttach", &PersonController::FirstCameraAttach);
    type.Field("ThirdCameraAttach", &PersonController::ThirdCameraAttach);
    type.Field("CameraFirstPositionTransform", &PersonController::CameraFirstPositionTransform);
    type.Field("CameraStandTransform", &PersonController::CameraStandTransform);
    type.Field("CameraSeatTransform", &PersonController::CameraSeatTransform);
    type.Field("OffsetHeadY", &PersonController::OffsetHeadY);
    type.Field("PlayerCollider", &PersonController::PlayerCollider);
    type.Field("ModelController", &PersonController::ModelController);
    type.Field("WeaponController", &PersonController::WeaponController);
    type.Field("VView", &PersonController::VView);
    type.State("CurrentPerson", &PersonController::CurrentPerson);
    type.State("LastState", &PersonController::LastState);
    type.Rpc<&PersonController::SyncColliderHeight>("SyncColliderHeight");
}

const TypeInfo& PersonController::thisType() {
    return TypeRegistry::Of<PersonController>();
}

bool PersonController::Mine() const {
    return ViewIsMine(VView.Get());
}

Vector3 PersonController::CamPositionStand() {
    if (!camStandRead_) {
        camStandRead_ = true;
        if (CameraStandTransform) camStand_ = CameraStandTransform->LocalPosition();
    }
    return camStand_;
}

Vector3 PersonController::CamPositionSeat() {
    if (!camSeatRead_) {
        camSeatRead_ = true;
        if (CameraSeatTransform) camSeat_ = CameraSeatTransform->LocalPosition();
    }
    return camSeat_;
}

void PersonController::OnAwake() {
    if (ModelController) ModelController->OnModelLoaded.Add(this, &PersonController::HeadUpdate);
    if (!Mine()) {
        SetEnabled(false);
        return;
    }
    instance = this;
    if (Controller) Controller->OnControllerChanged.Add(this, &PersonController::StateChanged);
}

void PersonController::OnDestroy() {
    if (instance == this) instance.Reset();
}

void PersonController::OnUpdate() {
    if (!mobile || !mobile->GetKeyDown(Key::V)) return;
    Person next = CurrentPerson;
    if (CurrentPerson == Person::FirstPerson) next = Person::ThirdPerson;
    if (CurrentPerson == Person::ThirdPerson) next = Person::FirstPerson;
    ChangePerson(next);
}

void PersonController::ChangePerson(Person TargetPerson) {
    OnStartPersonChange.Raise(TargetPerson, CurrentPerson);
    const bool firstAllowed = !Rules || Rules->FirstPerson;
    const bool thirdAllowed = !Rules || Rules->ThirdPerson;
    bool first = false;
    if (TargetPerson == Person::FirstPerson) first = firstAllowed;
    if (TargetPerson == Person::ThirdPerson) first = !thirdAllowed;
    SyncItems* items = Owner().GetComponent<SyncItems>();
    if (!items) items = Owner().GetComponentInChildren<SyncItems>(true);
    vantrel::ModelInfo* info = ModelController ? ModelController->ModelInfo.Get() : nullptr;
    for (const Ref<MouseOrbit>& c : MouseThird)
        if (c) c->SetEnabled(!first);
    for (const Ref<MouseLock>& c : MouseFirst)
        if (c) c->SetEnabled(first);
    if (WeaponCamera) WeaponCamera->SetEnabled(first);
    if (Camera) Camera->SetCullingMask(first ? FirstPersonMask : ThirdPersonMask);
    Transform* attach = first ? FirstCameraAttach.Get() : ThirdCameraAttach.Get();
    if (CameraTransform && attach) {
        CameraTransform->SetParent(attach, false);
        CameraTransform->SetLocalPosition({});
        CameraTransform->SetLocalRotation(Quaternion::Identity());
    }
    if (first) {
        if (items) items->HideHat();
        if (info) info->HideModel();
    } else {
        if (items) items->ShowHat();
        if (info) info->ShowModel();
    }
    CurrentPerson = TargetPerson == Person::FreeFly ? Person::FreeFly
                    : first                         ? Person::FirstPerson
                                                    : Person::ThirdPerson;
    OnPersonChanged.Raise(CurrentPerson);
}

void PersonController::HeadUpdate(SceneObject*, Animator*, Gender) {
    vantrel::ModelInfo* info = ModelController ? ModelController->ModelInfo.Get() : nullptr;
    const PlayerState state = Controller ? Controller->State() : PlayerState::Stay;
    if (info && info->HeadPoint && CameraStandTransform) {
        Transform* frame = CameraStandTransform->Parent();
        const Vector3 head = info->HeadPoint->Position();
        const float headY = frame ? frame->InverseTransformPoint(head).y : head.y;
        camStand_ = {0, headY + OffsetHeadY, 0};
        if (state == PlayerState::Stay && CameraFirstPositionTransform)
            CameraFirstPositionTransform->SetLocalPosition(camStand_);
    }
    // Only the owner shapes the capsule: a copy sending its own shape would reset a crouching player's
    // capsule to standing on every peer.
    if (Mine()) LerpFirstCamera(state, true);
    ChangePerson(Person::FirstPerson);
}

void PersonController::StateChanged(PlayerState state) {
    LerpFirstCamera(state, false);
}

void PersonController::LerpFirstCamera(PlayerState newState, bool Ignore) {
    if (newState != LastState || Ignore) {
        StopRoutine(&PersonController::MoveAnchor);
        StopRoutine(&PersonController::CrouchCapsule);
        StopRoutine(&PersonController::StandCapsule);
        if (newState == PlayerState::Crouch) {
            StartRoutine(&PersonController::MoveAnchor, CamPositionSeat());
            StartRoutine(&PersonController::CrouchCapsule);
        } else {
            StartRoutine(&PersonController::MoveAnchor, CamPositionStand());
            StartRoutine(&PersonController::StandCapsule);
        }
    }
    LastState = newState;
}

Routine PersonController::MoveAnchor(Vector3 target) {
    if (!CameraFirstPositionTransform) co_return;
    const Vector3 from = CameraFirstPositionTransform->LocalPosition();
    const float start = Time::Now();
    while (Time::Now() - start < 0.4f) {
        Vector3 p = CameraFirstPositionTransform->LocalPosition();
        p.y = from.y + (target.y - from.y) * (Time::Now() - start) / 0.4f;
        CameraFirstPositionTransform->SetLocalPosition(p);
        co_await EndOfFrame();
        if (!CameraFirstPositionTransform) co_return;
    }
    CameraFirstPositionTransform->SetLocalPosition(target);
}

void PersonController::SyncColliderHeight(float targetHeight, float center) {
    if (!PlayerCollider) return;
    PlayerCollider->SetHeight(targetHeight);
    PlayerCollider->SetCenter({0, center, 0});
}

Routine PersonController::CrouchCapsule() {
    SendRpc<&PersonController::SyncColliderHeight>(VView.Get(), thisType(), *this, RpcTarget::AllBuffered,
                                                   1.4f, -0.3f);
    if (!PlayerCollider) co_return;
    const float from = PlayerCollider->Height();
    const float start = Time::Now();
    while (PlayerCollider && PlayerCollider->Height() > 1.4f) {
        PlayerCollider->SetHeight(from + (1.4f - from) * Mathf::Clamp01((Time::Now() - start) / 0.4f));
        PlayerCollider->SetCenter({0, -0.3f, 0});
        co_await EndOfFrame();
    }
    if (PlayerCollider) SyncColliderHeight(1.4f, -0.3f);
}

Routine PersonController::StandCapsule() {
    SendRpc<&PersonController::SyncColliderHeight>(VView.Get(), thisType(), *this, RpcTarget::AllBuffered,
                                                   2.0f, 0.0f);
    if (!PlayerCollider) co_return;
    const float from = PlayerCollider->Height();
    const float start = Time::Now();
    while (PlayerCollider && PlayerCollider->Height() < 2) {
        const float h = from + (2 - from) * Mathf::Clamp01((Time::Now() - start) / 0.4f);
        PlayerCollider->SetHeight(h);
        PlayerCollider->SetCenter({0, (h - 2) * 0.5f, 0});
        co_await EndOfFrame();
    }
    if (PlayerCollider) SyncColliderHeight(2, 0);
}

}  // namespace vantrel
