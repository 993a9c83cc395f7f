#pragma once
// Motion of the first-person weapon on the body: recoil, sway against the look input, the dip and
// rise of a switch, and the swipe on the weapon icon that switches weapons.
#include <vector>

#include "engine/scene/Component.h"
#include "game/weapons/WeaponTypes.h"

namespace vantrel {

class DragArea;
class Mobile;
class Transform;
class WeaponController;

/// Turns the recoil holder up by what each shot adds and lets it settle back.
class WeaponRecoil : public Component {
public:
    static void Describe(Type<WeaponRecoil>& type);

    Ref<::vantrel::WeaponController> WeaponController;
    Ref<Transform> RecoilTransform;
    float activeRecoil = 0;
    float RecoilSpeed = 10;
    /// Degrees about the local x axis; negative turns the muzzle up.
    float MaxRecoil = -60;
    Quaternion MaxRecoilQ = Quaternion::Identity();
    Quaternion lastRotation = Quaternion::Identity();
    float ReturnSpeed = 5;

    void AddRecoil(float howMuch);

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// Hangs the weapon's attach point under a pivot chosen by kind and turns it against the look input.
class WeaponPivotAnimation : public Component {
public:
    /// One pivot for one weapon kind.
    struct WeaponPivotPoint {
        TypeOfWeapon Weapon = TypeOfWeapon::None;
        Ref<Transform> Parrent;
        bool Enabled = false;
        static const std::vector<RecordMember<WeaponPivotPoint>>& Members();
    };

    static void Describe(Type<WeaponPivotAnimation>& type);

    Ref<::vantrel::WeaponController> WeaponController;
    Ref<Transform> MainAttachPoint;
    Ref<Transform> WeaponAttachPoint;
    std::vector<WeaponPivotPoint> PivotPoints;
    Ref<Transform> CurrentPivot;
    Ref<Mobile> mobile;
    /// Degrees: x about the vertical axis, y about the sideways axis.
    Vector2 MinLimit{-5, -5};
    Vector2 MaxLimit{5, 5};
    Vector2 DeltaTransform{};
    WeaponPivotPoint DefaultPivot;
    float SpeedPower = 2;
    WeaponPivotPoint CurrentPivotInfo;

    void BeforeChange(TypeOfWeapon Weapon);
    void AfterChange(TypeOfWeapon Weapon);

private:
    void OnAwake() override;
    void OnLateUpdate() override;
};

/// Turns the weapon holder between its raised pose (entry 0) and its lowered pose (entry 1).
class WeaponUpDown : public Component {
public:
    static void Describe(Type<WeaponUpDown>& type);

    /// Euler degrees: entry 0 raised, entry 1 lowered.
    std::vector<Vector3> Rotations;
    Ref<Transform> tr;

    void DownWeapon();
    void UpWeapon();
    bool Moving() const { return moving_; }

private:
    void OnStart() override;
    Routine Move(Vector3 from, Vector3 to);
    bool moving_ = false;
};

/// A horizontal swipe of more than 40 units of a 1920-wide screen on the weapon icon switches weapons.
class WeaponDragSelection : public Component {
public:
    static void Describe(Type<WeaponDragSelection>& type);

    Ref<::vantrel::WeaponController> WeaponController;
    Vector2 StartPoint{};

    void BeginDrag(Vector2 pointer);
    void EndDrag(Vector2 pointer, float screenWidth);

private:
    void OnStart() override;
    void Begin(Vector2);
    void End(Vector2);
};

/// A pivot's transform is inside the body, so a copied body points at its own pivots.
template <>
struct FieldTraits<WeaponPivotAnimation::WeaponPivotPoint>
    : RecordTraits<WeaponPivotAnimation::WeaponPivotPoint> {
    static void Copy(const WeaponPivotAnimation::WeaponPivotPoint& src,
                     WeaponPivotAnimation::WeaponPivotPoint& dst, const CopyContext& ctx);
};

}  // namespace vantrel
