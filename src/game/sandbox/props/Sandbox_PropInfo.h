#pragma once
// The panel that names the prop under the local player's crosshair, its owner, scale and mass.
#include <string>

#include "engine/scene/Component.h"

namespace vantrel {

class Label;
class PhysicsCaster;
class Transform;
class Translator;
class WeaponController;
enum class TypeOfWeapon : int32_t;

/// Describes the prop the local player looks at.
class Sandbox_PropInfo : public Component {
public:
    static void Describe(Type<Sandbox_PropInfo>& type);

    Ref<SceneObject> All;
    Ref<PhysicsCaster> Caster;
    Ref<Transform> PropInfoTransform;  ///< optional: a world-space panel is moved to the prop
    Ref<Label> PropName, OwnerName, ScaleX, ScaleY, ScaleZ, MassKG;
    Ref<Translator> OwnerTranslator;
    std::string GravityGunName = "Gravity_Gun";
    Ref<::vantrel::WeaponController> weaponController;
    Ref<Component> gravityGun;
    bool hasGravityGun = false;
    bool foundProp = false;

    /// One decimal, as the panel shows numbers.
    static std::string OneDecimal(float v);

private:
    void OnAwake() override;
    void OnLateUpdate() override;
    void SetShown(bool shown);
    void NewWeapon(TypeOfWeapon kind);
};

}  // namespace vantrel
