#pragma once
// The body's table of its parts, and a component that keeps one object at another's position.
#include "engine/scene/Component.h"

namespace vantrel {

class WeaponController;
class ModelController;
class Mobile;
class AimController;
class PersonController;
class PhysicsCaster;
class ComponentHelper;
class CrosshairController;
class WeaponRecoil;
class PlayerHealth;
class Transform;

/// Links to the parts of a body; components inside a body find it among their parents.
class ToModelLinks : public Component {
public:
    static void Describe(Type<ToModelLinks>& type);
    Ref<vantrel::WeaponController> WeaponController;
    Ref<vantrel::ModelController> ModelController;
    Ref<vantrel::Mobile> Mobile;
    Ref<vantrel::AimController> AimController;
    Ref<vantrel::PersonController> PersonController;
    Ref<vantrel::PhysicsCaster> PhysicsCaster;
    Ref<vantrel::ComponentHelper> ComponentHelper;
    Ref<vantrel::CrosshairController> CrosshairController;
    Ref<vantrel::WeaponRecoil> WeaponRecoil;
    Ref<vantrel::PlayerHealth> PlayerHealth;
};

/// Keeps `tr` at the position of `Target`, at creation and after every frame's updates.
class SyncTransform : public Component {
public:
    static void Describe(Type<SyncTransform>& type);
    Ref<Transform> Target;
    Ref<Transform> tr;

private:
    void OnAwake() override;
    void OnLateUpdate() override;
    void Follow();
};

}  // namespace vantrel
