#pragma once
// The first-person look: integrates the facade's smoothed look into a yaw and a pitch, and derives the
// weapon degree that drives the model's aiming pose.
#include "engine/scene/Component.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class Mobile;
class Transform;
class Rigidbody;
class AimController;
class ModelController;
class VantrelSyncView;
class Animator;
class SceneObject;

enum class RotationAxes : int32_t { MouseXAndY = 0, MouseX = 1, MouseY = 2 };

/// First-person look about one or both axes; acts only on the local player's copy.
class MouseLock : public Component {
public:
    static void Describe(Type<MouseLock>& type);

    /// On another player's copy: blends the weapon degree toward v.
    void SyncDegree(float v);

    RotationAxes axes = RotationAxes::MouseXAndY;
    float minimumY = -60;
    float maximumY = 60;
    Vector2 clampInDegrees{360, 180};
    Ref<Mobile> mobile;
    InputType myInput = InputType::Normal;
    InputType Input = InputType::Normal;
    Ref<Transform> tr;
    Ref<Rigidbody> rg;
    Ref<vantrel::AimController> AimController;
    Ref<vantrel::ModelController> ModelController;
    Ref<Transform> AlwaysActiveHost;
    Ref<VantrelSyncView> VView;
    Ref<Animator> animator;
    bool hasAnimator = false;
    bool isMine = false;
    float Yaw = 0;
    float Pitch = 0;
    /// Normalised pitch + 0.1.
    float VSynced = 0;
    float LastVSynced = 0;
    bool NeedReSync = false;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void ModelLoaded(SceneObject* model, Animator* anim, Gender gender);
    /// Takes the heading of a body that was placed or turned from outside (a spawn point, an arrival).
    void FollowOutsideTurn(const Transform& t);
    RoutineHandle syncDegreeCourotine;
    RoutineHandle running_;
    /// The yaw this look last wrote, so that a turn made by anything else can be told from its own.
    float appliedYaw_ = 0;
    bool applied_ = false;
};

/// The weapon-degree blend toward a value over five frames, shared by both look cameras.
Routine BlendWeaponDegree(Ref<Animator> animator, float v);

}  // namespace vantrel
