#pragma once
// The gravity gun's on-screen rotation pad and the sandbox weapon menu's icon tints.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/ui/Graphic.h"
#include "game/core/RecordTraits.h"
#include "game/weapons/WeaponTypes.h"

namespace vantrel {

class DragArea;
class InventorySandbox;
class SetActiveByEnabled;
class WeaponController;
class WeaponGravity_Gun;

/// Turns the held prop by the drag on the pad; shown only while the gravity gun holds a prop.
class WeaponGravity_Gun_RotationPad : public Component {
public:
    static void Describe(Type<WeaponGravity_Gun_RotationPad>& type);

    Ref<SceneObject> EnableObject;
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<DragArea> Pad;  ///< the surface whose drags turn the prop
    std::string WeaponName = "Gravity_Gun";
    bool Active = false;
    Ref<WeaponGravity_Gun> Weapon;
    Vector2 RotationVector{0, 0};  ///< degrees
    bool RotationChanged = false;
    Vector2 zero{0, 0};
    Vector2 MouseLookSensitivity{1, 1};
    float InvertX = -1, InvertY = -1;

    void OnRotationStarted();
    /// A drag in screen pixels, measured as on a 1920 x 1080 screen.
    void OnRotationChanged(Vector2 drag);
    void OnRotationEnded();
    void UpdateSensetivity();
    void WeaponChanged(TypeOfWeapon kind);

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void PadDragged(Vector2 position, Vector2 movement);
    void PadBegan(Vector2) { OnRotationStarted(); }
    void PadEnded(Vector2) { OnRotationEnded(); }
    bool listening_ = false;
};

/// One button of the weapon menu.
struct WeaponButton {
    static const std::vector<RecordMember<WeaponButton>>& Members();
    Ref<SceneObject> All;
    Ref<Panel> Icon;
};
template <>
struct FieldTraits<WeaponButton> : RecordTraits<WeaponButton> {
    static void Copy(const WeaponButton& src, WeaponButton& dst, const CopyContext& ctx) {
        dst = src;
        CopyField(src.All, dst.All, ctx);
        CopyField(src.Icon, dst.Icon, ctx);
    }
};

/// A weapon's tint in the weapon menu.
struct WeaponIconColor {
    static const std::vector<RecordMember<WeaponIconColor>>& Members();
    std::string WeaponName;
    Color Color_{1, 1, 1, 1};
};
template <>
struct FieldTraits<WeaponIconColor> : RecordTraits<WeaponIconColor> {};

/// Fills the sandbox weapon menu with the inventory's items and tints the current weapon's icon.
class WeaponIcon_Colorizer : public Component {
public:
    static void Describe(Type<WeaponIcon_Colorizer>& type);

    Ref<::vantrel::WeaponController> WeaponController;
    Ref<Panel> Icon;
    Ref<InventorySandbox> Inventory;
    std::vector<WeaponButton> ButtonIconPool;
    std::vector<WeaponIconColor> WeaponColors;
    Color DefaultColor{1, 1, 1, 1};
    Ref<SetActiveByEnabled> MenuEnabled;

    void MenuActiveChanged(bool MenuOpened);
    void WeaponChanged(TypeOfWeapon kind);
    bool FindWeaponIconColor(const std::string& WeaponName, WeaponIconColor& found) const;
    /// The number of pool buttons shown by the last fill.
    int32_t ShownButtons = 0;

private:
    void OnAwake() override;
};

}  // namespace vantrel
