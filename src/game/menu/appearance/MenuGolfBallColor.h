#pragma once
// The golf ball's colour page: the equipped ball on the turntable, one button per colourable part and
// a colour picker; every pick is stored in the golf loadout's colour slot and saved.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class Transform;
class Label;
class Panel;
class ColorPicker;
class DragArea;
class Golf_Ball_Info;
class MenuAppearanceWeaponSelect;
class MenuWeaponHelperBase;
class MenuGolfBallColor;
struct MenuWeaponInfo;

/// One colour part's button.
class GolfBallColor_Helper : public Component {
public:
    static void Describe(Type<GolfBallColor_Helper>& type);
    Ref<SceneObject> All;
    Ref<Label> ID_Text;
    int32_t ID = 0;
    Ref<Panel> Background;
    bool lastActive = true;
    Ref<vantrel::MenuGolfBallColor> MenuGolfBallColor;

    void Prepare(bool Enabled, int id, Color ActiveColor);
    void Prepare(bool Enabled);
    void Prepare(Color ActiveColor);
    void Select();
};

/// The colour page of the golf ball.
class MenuGolfBallColor : public MenuBaseScript {
public:
    static void Describe(Type<MenuGolfBallColor>& type);
    Ref<MenuAppearanceWeaponSelect> GolfBalls;
    Ref<MenuWeaponHelperBase> Helper;
    Ref<ColorPicker> Picker;
    Ref<SceneObject> MainPicker;
    Ref<Transform> Parrent;
    Ref<GolfBallColor_Helper> Ready;
    std::vector<Ref<GolfBallColor_Helper>> Color_Helpers;
    Ref<Golf_Ball_Info> Spawned_GolfInfo;
    int32_t Color_ID = 0;
    int32_t currentItemID = -1;
    Ref<Label> WeaponName;
    Ref<Transform> RotateObject, AttachObject;
    Ref<SceneObject> ActiveObject;
    Vector3 Zero{0, -0.5f, 0};
    /// The area whose drags turn the preview.
    Ref<DragArea> DragZone;
    float WeaponRotationX = 0, WeaponRotationY = 0;
    /// The last drag step, scaled.
    Vector2 Mouse{0, 0};

    void TheMenuOpened() override;
    void TheMenuClosed() override;
    void Select(int id);
    void CurrentColorChanged(Color c);
    void SetMouse(Vector2 mouse);
    void SetMouseZero() { Mouse = {0, 0}; }
    void UpdateWeapon();
    void UpdateColorSettings();
    void PrepareHelpers(int howMuch);

    /// The texts a pick starts from: the stored list when it has one text a part, else the defaults.
    static std::vector<std::string> ColorTexts(const std::vector<std::string>& stored,
                                               const std::vector<Color>& defaults);

private:
    void OnAwake() override;
    void OnUpdate() override;
    const MenuWeaponInfo* CurrentWeapon() const;
    std::vector<Color> Defaults() const;
};

}  // namespace vantrel
