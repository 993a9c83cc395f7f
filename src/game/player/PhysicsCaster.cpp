#include "game/player/PhysicsCaster.h"

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/player/Mobile.h"

namespace vantrel {

void PhysicsCaster::Describe(Type<PhysicsCaster>& type) {
    type.Field("CameraCenter", &PhysicsCaster::CameraCenter).Required();
    type.Field("CastDistance", &PhysicsCaster::CastDistance);
    type.Field("Mask", &PhysicsCaster::Mask);
    type.Field("GameCamera", &PhysicsCaster::GameCamera);
    type.Field("CastClickDistance", &PhysicsCaster::CastClickDistance);
    type.Field("mobile", &PhysicsCaster::mobile);
    type.State("hitedCenter", &PhysicsCaster::hitedCenter);
    type.State("hitedMouse", &PhysicsCaster::hitedMouse);
}

void PhysicsCaster::OnUpdate() {
    if (!CameraCenter) return;
    // A peer's copy of a body is looked through by nobody here: what its camera centre points at
    // matters only to the player who owns it, so it casts nothing and reports no hit.
    if (mobile && mobile->InNetwork && !mobile->Mine) {
        hitedCenter = hitedMouse = false;
        return;
    }
    const PhysicsModule& physics = PhysicsModule::Get();
    const bool leftDown = Input::Get().GetMouseButtonDown(0);
    const bool useDown = mobile && mobile->GetKeyDown(Key::E);
    if (auto hit = physics.Raycast(CameraCenter->Position(), CameraCenter->Forward(), CastDistance, Mask)) {
        hitedCenter = true;
        hitCenter = *hit;
        Transform* t = hit->gameObject ? &hit->gameObject->GetTransform() : nullptr;
        OnCameraCenterHited.Raise(hitCenter, t);
        if (leftDown || useDown) OnCameraClickHited.Raise(hitCenter, t);
    } else {
        hitedCenter = false;
        hitCenter = {};
    }
    if ((leftDown || useDown) && GameCamera) {
        const Ray ray = GameCamera->ScreenPointToRay(Input::Get().MousePosition());
        if (auto hit = physics.Raycast(ray.origin, ray.direction, CastClickDistance, Mask)) {
            hitedMouse = true;
            hitMousePosition = *hit;
            OnCameraMouseClickHited.Raise(hitMousePosition,
                                          hit->gameObject ? &hit->gameObject->GetTransform() : nullptr);
            return;
        }
    }
    hitMousePosition = {};
    hitedMouse = false;
}

}  // namespace vantrel
