#pragma once
// The orbit camera on the own ball: one-finger turn, pinch and wheel zoom, pull-in before walls.
#include <cstdint>

#include "base/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Golf_Ball_Direction;
class Golf_Spectrator_Controller;
class Transform;
class VantrelSyncView;
struct TypeInfo;

/// Follows the own ball, a watched ball, or the running fly-by; lives on the owner's ball only.
class Golf_Camera_Controller : public Component {
public:
    static void Describe(Type<Golf_Camera_Controller>& type);

    static inline Ref<Golf_Camera_Controller> instance;
    static const TypeInfo& thisType();

    Ref<Transform> Pivot;
    Ref<Golf_Ball_Direction> Direction;
    uint32_t Layers = AllLayers;
    Ref<VantrelSyncView> RView;
    Ref<Transform> player;
    Ref<Transform> CameraTransform;

    Vector3 pivotOffset{0, 1, 0};
    Vector3 camOffset{0, 0.7f, -3};
    Vector3 targetPivotOffset{0, 1, 0}, targetCamOffset{0, 0.7f, -3};
    Vector3 smoothPivotOffset{0, 1, 0}, smoothCamOffset{0, 0.7f, -3};
    float smooth = 10;
    float angleH = 0, angleV = 0;  // degrees
    float minVerticalAngle = -60, maxVerticalAngle = 30, targetMaxVerticalAngle = 30;
    float horizontalAimingSpeed = 400, verticalAimingSpeed = 400;
    float DistanceMin = -1, DistanceMax = -10, DistanceSpeed = 10;
    float DampX_Sum = 0, DampY_Sum = 0, ZoomDamp_Sum = 0;
    float DampX = 0, DampY = 0, ZoomDamp = 0;
    float DampX_V = 0, DampY_V = 0, ZoomDamp_V = 0;
    float DampSmooth = 0.1f;  // seconds
    float LastDistance = 0;
    bool hasLastDistance = false;
    Vector2 sensitivity{2, 2};
    /// Where the camera was put this frame.
    Vector3 CameraPosition;

    float ZoomDistance() const { return targetCamOffset.z; }
    float ZoomPower() const;
    Golf_Spectrator_Controller* Spectrate_Controller() const;
    VantrelSyncView* View() const { return RView.Get(); }

    void SetTargetOffsets(Vector3 newPivotOffset, Vector3 newCamOffset);
    void ResetTargetOffsets();
    void SetYCamOffset(float y);
    void SetMaxVerticalAngle(float angle);
    void ResetMaxVerticalAngle();
    void ChangeSpectratePlayer(int32_t dir);

    /// Keeps the zoom between the two bounds, whichever order they are given in.
    static float ClampZoom(float z, float boundA, float boundB);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void ReadSensitivity();
    bool ViewClear(Vector3 candidate, Vector3 target, float length) const;
    bool IsOwner() const;
};

}  // namespace vantrel
