#pragma once
// The camera-centre ray and the click rays of the own player.
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vantrel {

class Transform;
class Camera;
class Mobile;

/// Casts a ray from the camera centre every frame and reports what the player looks at and clicks.
class PhysicsCaster : public Component {
public:
    static void Describe(Type<PhysicsCaster>& type);

    Ref<Transform> CameraCenter;
    float CastDistance = 300;
    uint32_t Mask = 0xFFFFFFFFu;
    Ref<Camera> GameCamera;
    float CastClickDistance = 5;
    Ref<Mobile> mobile;

    PhysicsHit hitCenter;
    bool hitedCenter = false;
    PhysicsHit hitMousePosition;
    bool hitedMouse = false;

    const PhysicsHit& HitCenter() const { return hitCenter; }
    bool HitedCenter() const { return hitedCenter; }
    const PhysicsHit& HitMousePosition() const { return hitMousePosition; }
    bool HitedMouse() const { return hitedMouse; }

    Event<const PhysicsHit&, Transform*> OnCameraCenterHited;
    Event<const PhysicsHit&, Transform*> OnCameraClickHited;
    Event<const PhysicsHit&, Transform*> OnCameraMouseClickHited;

private:
    void OnUpdate() override;
};

}  // namespace vantrel
