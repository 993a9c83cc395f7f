#pragma once
// The own view (first or third person), the first-person camera height and the capsule's shape.
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class Mobile;
class MouseLock;
class MouseOrbit;
class Controller;
class PlayerRules;
class Camera;
class Transform;
class CapsuleCollider;
class ModelController;
class WeaponController;
class CurrentMenu;
class VantrelSyncView;
class SceneObject;
class Animator;

/// Switches the own view and shapes the body for standing and crouching.
class PersonController : public Component {
public:
    static void Describe(Type<PersonController>& type);
    static const TypeInfo& thisType();

    /// The own body's.
    static inline Ref<PersonController> instance;

    void ChangePerson(Person TargetPerson);
    /// Receiver of "SyncColliderHeight".
    void SyncColliderHeight(float targetHeight, float center);
    /// The camera-height update for a posture; `Ignore` forces it.
    void LerpFirstCamera(PlayerState newState, bool Ignore);

    Vector3 CamPositionStand();
    Vector3 CamPositionSeat();

    /// (target, current), raised before a view change.
    Event<Person, Person> OnStartPersonChange;
    /// Raised after a view change.
    Event<Person> OnPersonChanged;

    Person CurrentPerson = Person::FirstPerson;
    Ref<Mobile> mobile;
    Ref<vantrel::Controller> Controller;
    Ref<PlayerRules> Rules;
    std::vector<Ref<MouseOrbit>> MouseThird;
    std::vector<Ref<MouseLock>> MouseFirst;
    Ref<vantrel::Camera> WeaponCamera;
    Ref<vantrel::Camera> Camera;
    Ref<Transform> CameraTransform;
    uint32_t FirstPersonMask = 0xFFFFFFFFu;
    uint32_t ThirdPersonMask = 0xFFFFFFFFu;
    Ref<Transform> FirstCameraAttach, ThirdCameraAttach;
    Ref<Transform> CameraFirstPositionTransform;
    Ref<Transform> CameraStandTransform, CameraSeatTransform;
    float OffsetHeadY = -0.2f;
    Ref<CapsuleCollider> PlayerCollider;
    PlayerState LastState = PlayerState::None;
    Ref<vantrel::ModelController> ModelController;
    Ref<vantrel::WeaponController> WeaponController;
    Ref<CurrentMenu> MenuController;
    Ref<VantrelSyncView> VView;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void HeadUpdate(SceneObject* model, Animator* animator, Gender gender);
    void StateChanged(PlayerState state);
    bool Mine() const;
    Routine MoveAnchor(Vector3 target);
    Routine CrouchCapsule();
    Routine StandCapsule();
    Vector3 camStand_, camSeat_;
    bool camStandRead_ = false, camSeatRead_ = false;
};

}  // namespace vantrel
