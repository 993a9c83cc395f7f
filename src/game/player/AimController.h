#pragma once
// Aiming down the sights: the toggle, the camera zoom toward the weapon's aim point, the view sway and
// the hand-pose hooks of the weapon view.
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class WeaponController;
class Mobile;
class PersonController;
class ModelController;
class Camera;
class Transform;
class Animator;
class VantrelSyncView;
enum class TypeOfWeapon : int32_t;

/// The crosshair style of the interface: Normal 0, Disabled 1, Sniper 2.
enum class CrosshairType : int32_t;

/// Decides when the own player aims and tells every copy.
class AimController : public Component {
public:
    static void Describe(Type<AimController>& type);
    static const TypeInfo& thisType();
    static inline Ref<AimController> instance;

    bool aim() const { return Aim; }
    /// Raises OnAimCameraChanged and tells the other copies.
    void SetAim(bool value);
    /// Receiver of "InvokeOnAimCameraChanged".
    void InvokeOnAimCameraChanged(bool b);

    bool Aim = false;
    Ref<vantrel::WeaponController> WeaponController;
    Ref<Mobile> mobile;
    Ref<vantrel::PersonController> PersonController;
    Ref<VantrelSyncView> VView;
    Event<bool> OnAimCameraChanged;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void WeaponChanged(TypeOfWeapon type);
    bool Mine() const;
};

/// Zooms the view camera and glides its mount to the weapon's aim point.
class LerpCamera : public Component {
public:
    static void Describe(Type<LerpCamera>& type);
    Ref<Camera> Cam;
    Ref<Transform> CameraPosition;
    Ref<Transform> Default;
    Ref<vantrel::AimController> AimController;
    Ref<vantrel::WeaponController> WeaponController;
    float FOVNormal = 60, FOVAim = 20, FOVSniperAim = 10;
    CrosshairType LastCrosshairType = static_cast<CrosshairType>(1);
    CrosshairType NewCrosshairType = static_cast<CrosshairType>(1);
    /// Zoom progress 0..1; read by the crosshair.
    float AimLerp = 0;
    bool ZoomInProgress = false;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void AimChanged(bool aim);
    void BeforeNewWeapon();
    Routine Zoom(Ref<Transform> target, float fov);
};

/// Zooms a second camera with the aim.
class LerpCameraFOV : public Component {
public:
    static void Describe(Type<LerpCameraFOV>& type);
    Ref<Camera> FovCamera;
    Ref<vantrel::AimController> AimController;
    Ref<Mobile> mobile;
    Ref<vantrel::WeaponController> WeaponController;
    float FOVNormal = 60, FOVAim = 20, FOVSniperAim = 20;
    bool ZoomInProgress = false;

private:
    void OnAwake() override;
    void AimChanged(bool aim);
    Routine Zoom(float fov);
};

/// Sways the first-person view along a path while the player walks.
class BobCreator : public Component {
public:
    static void Describe(Type<BobCreator>& type);
    /// Entry 1 is also the rest position.
    std::vector<Vector3> Positions;
    Ref<Mobile> mobile;
    int index = 0;
    float segmentStart = 0;
    bool ended = true;
    bool doEnd = false;
    Vector3 lastPosition;
    float endStart = 0;

private:
    void OnStart() override;
    void OnUpdate() override;
};

/// Base of per-layer hand-pose hooks.
class AnimationIKOtherBase : public Component {
public:
    static void Describe(Type<AnimationIKOtherBase>& type);
    virtual void DoIK(int layerIndex);
};

/// A hand-pose hook that is on only while a weapon of its type is held.
class PistolPreposition : public AnimationIKOtherBase {
public:
    static void Describe(Type<PistolPreposition>& type);
    void DoIK(int layerIndex) override;
    TypeOfWeapon WeaponType{};
    Ref<vantrel::WeaponController> WeaponController;
    Ref<vantrel::ModelController> ModelController;
    Ref<Transform> RHandPosition;
    float RHandWeight = 0;
    std::string IKName = "RightHand";
    std::string WeightName = "RHand";
    Animator* animator() const;

private:
    void OnStart() override;
    void WeaponChanged(TypeOfWeapon type);
};

/// The list of hand-pose hooks of a model.
class UpdateAnimationIK : public Component {
public:
    static void Describe(Type<UpdateAnimationIK>& type);
    std::vector<Ref<AnimationIKOtherBase>> All;
};

/// Marks the place inside a first-person weapon model that the aim zoom glides the camera to.
class TheAimPoint : public Component {
public:
    static void Describe(Type<TheAimPoint>& type);
    Ref<Transform> tr;
};

}  // namespace vantrel
