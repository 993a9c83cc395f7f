#pragma once
// The third-person camera: orbits a point on the body, keeps out of walls and turns the body to its heading.
#include "engine/scene/Component.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class Mobile;
class Transform;
class AimController;
class ModelController;
class VantrelSyncView;
class Animator;
class SceneObject;

/// Third-person orbit of the local player's body; other copies only receive the weapon degree.
class MouseOrbit : public Component {
public:
    static void Describe(Type<MouseOrbit>& type);

    /// Receiver of "SyncDegree".
    void SyncDegree(float v);
    /// Follows the aim toggle: the over-the-shoulder target while aiming.
    void TransformCamera(bool aim);

    Ref<Transform> Target, TargetAim;
    Ref<Transform> target;
    Ref<Transform> TargetSync, playerTransform;
    float distance = 5;
    float targetDistance = 0;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -60;
    float yMaxLimit = 90;
    float yLimitOffset = 0;
    float collisionRadius = 0.25f;
    float smoothingZoom = 0.1f;
    uint32_t layers = 0xFFFFFFFFu;
    bool invertAxisZoom = false;
    float invertZoomValue = 1;
    float initialAngleX = 0;
    float initialAngleY = 0;
    Vector2 sensitivity{2, 2};
    float x = 0, y = 0;
    float XAim = 0;
    float xVelocity = 0, yVelocity = 0, zoomVelocity = 0;
    float VSynced = 0;
    Ref<Mobile> mobile;
    InputType myInput = InputType::Normal;
    InputType Input = InputType::Normal;
    bool InNetwork = false;
    Ref<VantrelSyncView> VView;
    Ref<vantrel::AimController> AimController;
    Ref<vantrel::ModelController> ModelController;
    Ref<Animator> animator;
    bool hasAnimator = false;

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    /// Turns the camera to the body's heading about the world's up axis, keeping its pitch.
    void TurnBehindBody(float extraYaw);
    void ModelLoaded(SceneObject* model, Animator* anim, Gender gender);
    void transformateCamera(Transform* newTarget, float min, float max, float d);
    bool aiming() const;
    bool started_ = false;
};

}  // namespace vantrel
