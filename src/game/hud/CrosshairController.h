#pragma once
// The aiming cross of the local player's view: its size breathes with movement and shots, its colour
// tells what the centre of the screen points at, a scope replaces it on an aimed sniper weapon, a
// marker flashes on a shot or a strike, and a ring points at the source of the last damage taken.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class SceneObject;
class Transform;
class RectTransform;
class CanvasGroup;
class Graphic;
class VantrelSyncView;
class Mobile;
class AimController;
class WeaponController;
class LerpCamera;
class PhysicsCaster;
enum class TypeOfWeapon : int32_t;

/// The crosshair a weapon asks for.
enum class CrosshairType : int32_t { Normal = 0, Disabled = 1, Sniper = 2 };

/// One crosshair shape and the object that draws it.
struct CrosshairDB {
    ::vantrel::CrosshairType CrosshairType = ::vantrel::CrosshairType::Normal;
    Ref<SceneObject> All;
    /// Changes the object only when its state differs.
    void SetActive(bool active) const;
};

/// The ring that points at the last damage source; fades in, holds, fades out.
struct DamageFromPosition {
    Ref<SceneObject> NormalCrosshairObject, SniperCrosshairObject;
    Ref<SceneObject> Ring;
    Ref<RectTransform> RingTransform;
    Ref<CanvasGroup> RingGroup;
    Vector3 Point{};
    float StartTime = 0, EndTime = 0;
    float ShowTime = 2;
    float EnableLerpTime = 0.3f;
    float DisableLerpTime = 1;
    /// Ring opacity shown and hidden, 0 to 255.
    float NormalAlpha = 255, DisabledAlpha = 0;
    bool EnabledNow = false;
    float workTime = 0;

    float AlphaNow() const;
    void SetAlphaNow(float alpha) const;
    /// Advances the fade for the time `now`.
    void UpdateAlpha(float now);
    void Hit(float now);
};

/// The local player's crosshair; on the player body.
class CrosshairController : public Component {
public:
    static void Describe(Type<CrosshairController>& type);
    ~CrosshairController() override;

    using CrosshairType = ::vantrel::CrosshairType;
    enum class CrosshairColor : int32_t { None = 0, Aggresive = 1, NotAggresive = 2 };

    static inline Ref<CrosshairController> instance;

    Ref<VantrelSyncView> RView;
    CrosshairType LastCrosshair = CrosshairType::Disabled;
    CrosshairDB NormalCrosshair, SniperCrosshair;
    Ref<RectTransform> MainImageTR;
    Ref<SceneObject> Hit;
    /// Size per unit of spread (15 per axis), and the largest size.
    Vector2 one{15, 15};
    Vector2 max{30, 30};
    Vector2 lastScale{1, 1};
    float FireValue = 0;
    Color NormalColor = Color::White();
    Color AggresiveColor{1, 0.3f, 0.3f, 1};
    Color NotAggresiveColor{0.4f, 0.9f, 0.5f, 1};
    std::vector<Ref<Graphic>> AimImages;
    CrosshairColor LastCrosshairColor = CrosshairColor::Aggresive;
    DamageFromPosition DamageFromPositionContainer;
    Ref<Transform> PlayerTransform;
    float angle = 0;
    Ref<Mobile> mobile;
    Ref<::vantrel::AimController> AimController;
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<::vantrel::LerpCamera> LerpCamera;
    Ref<PhysicsCaster> Caster;
    /// The ring's objects and opacities as the body template gives them.
    Ref<SceneObject> NormalCrosshairObject, SniperCrosshairObject;
    Ref<SceneObject> Ring;
    Ref<RectTransform> RingTransform;
    Ref<CanvasGroup> RingGroup;
    float NormalAlpha = 255, DisabledAlpha = 0;

    /// Shows the hit marker for 0.1 s; a second call renews it.
    virtual void ShowHit();
    void StopHit();
    /// Adds firing spread, which decays by 5 a second.
    void AddSize(float howMuch);
    void ChangeCrosshair(CrosshairType NewCrosshair) { LastCrosshair = NewCrosshair; }
    void OnWeaponChanged(TypeOfWeapon weapon);
    /// Tints the cross only when the colour type changes.
    void SetAimColor(Color c, CrosshairColor type);
    /// The player took damage from that world position: the ring turns to it and shows.
    void UpdateDamagePosition(Vector3 position);
    /// Degrees 0..360 clockwise from `myForward` to the target, seen from above.
    static float angle360(Vector3 target, Vector3 myObject, Vector3 myForward, Vector3 myRight);

private:
    void OnAwake() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void RedrawRing();
    void UpdateCrosshair(float dt);
};

}  // namespace vantrel
