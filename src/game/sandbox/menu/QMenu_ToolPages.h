#pragma once
// The tools section of the spawn menu: its switcher and the settings pages that hand a tool over.
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"
#include "game/sandbox/menu/QMenu_Prop.h"
#include "game/weapons/MilitaryItem.h"

namespace vantrel {

class InputField;
class InventorySandbox;
class Label;
class Panel;
class Slider;
class UI_SelectBase;
class WeaponController;

/// One tool section of the tools page.
struct QMenuToolSection {
    static const std::vector<RecordMember<QMenuToolSection>>& Members();
    std::string Page;
    std::string Name;
    Ref<SceneObject> All;
    Ref<QMenu_Base> BaseScript;
};
template <>
struct FieldTraits<QMenuToolSection> : RecordTraits<QMenuToolSection> {
    /// A copied menu points at its own sections.
    static void Copy(const QMenuToolSection& src, QMenuToolSection& dst, const CopyContext& ctx) {
        dst = src;
        CopyField(src.All, dst.All, ctx);
        CopyField(src.BaseScript, dst.BaseScript, ctx);
    }
};

/// Shows one tool's settings page at a time.
class QMenu_ToolsPage : public QMenu_Base {
public:
    static void Describe(Type<QMenu_ToolsPage>& type);
    std::vector<QMenuToolSection> Containers;
    std::string LastPage = "None";
    void ChangePage(std::string page);
    void ChangePageId(int32_t id);

private:
    void OnAwake() override;
};

/// A button of the tool list; it opens its tool's section.
class QMenu_ToolList_Helper : public Component {
public:
    static void Describe(Type<QMenu_ToolList_Helper>& type);
    Ref<QMenu_ToolsPage> ToolsPage;
    Ref<Panel> Backgruound;
    std::string MyPage;
    Color Selected_Color{1, 0.58f, 0.16f, 1};
    Color Normal_Color{0.15f, 0.17f, 0.22f, 1};
    void Select();

private:
    void OnLateUpdate() override;
};

/// A settings page whose take button puts its tool gun into the inventory and switches to it.
class QMenu_ToolHandOver : public QMenu_Base {
public:
    static void Describe(Type<QMenu_ToolHandOver>& type);
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<InventorySandbox> Inventory;
    int32_t ToolGunSlot = 5;
    int32_t ToolGunSlot2 = 6;
    MilitaryItem ToolGun;
    int32_t TargetSlot = -1;
    void SelectThisTool();
    /// The slot a new tool takes while the weapon in that slot (or none, -1) is held.
    static int32_t ChooseSlot(int32_t heldSlot, int32_t slot, int32_t slot2) {
        return heldSlot == slot ? slot2 : slot;
    }

protected:
    void FindBody();
};

/// The colour tool's colour.
class QMenu_Tool_Color : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Color>& type);
    Color CurrentColor{1, 1, 1, 1};
    Ref<Panel> Swatch;
    void ColorChanged(Color color);
    /// A swatch button: its colour as "#RRGGBB".
    void PickHex(std::string hex);
    void PageOpened() override;
};

/// The material tool's material, chosen in a grid.
class QMenu_Tool_Material : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Material>& type);
    std::string MaterialDB_Resource = "sandbox/data/Sandbox_MaterialDB";
    int32_t CurrentSelectedMaterial = 0;
    Ref<UI_SelectBase> SelectView;
    Sandbox_MaterialDB* MaterialDB();
    Sandbox_Material* CurrentMaterial();
    void MaterialChanged(int32_t newMaterial);
    void PageOpened() override;

private:
    bool subscribed_ = false;
};

/// Friction and bounce.
class QMenu_Tool_PhysicalMaterial : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_PhysicalMaterial>& type);
    float DynamicFriction = 0.15f, StaticFriction = 0.15f, Bounciness = 0.4f;
    Ref<Slider> DynamicFrictionSlider, StaticFrictionSlider, BouncinessSlider;
    Ref<Label> DynamicFrictionText, StaticFrictionText, BouncinessText;
    void DynamicFrictionChanged(float v);
    void StaticFrictionChanged(float v);
    void BouncinessChanged(float v);
    void PageOpened() override;
};

/// The scale to set, typed per axis.
class QMenu_Tool_Scale : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Scale>& type);
    float ScaleXValue = 1, ScaleYValue = 1, ScaleZValue = 1;
    Ref<InputField> ScaleX, ScaleY, ScaleZ;
    void ScaleXChanged(std::string text);
    void ScaleYChanged(std::string text);
    void ScaleZChanged(std::string text);
    void PageOpened() override;
    /// A typed axis: the number it reads as, unless it is not a usable scale (not a number, zero or not
    /// finite), which leaves the value as it was.
    static float ParseAxis(const std::string& text, float current);
};

/// The mass to set.
class QMenu_Tool_Weight : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Weight>& type);
    float Weight = 50;
    Ref<Slider> WeightSlider;
    Ref<Label> WeightText;
    void WeightChanged(float v);
    void PageOpened() override;
};

/// Pages without settings.
class QMenu_Tool_Remover : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Remover>& type);
};
class QMenu_Tool_Weld : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Weld>& type);
};
class QMenu_Tool_Unweld : public QMenu_ToolHandOver {
public:
    static void Describe(Type<QMenu_Tool_Unweld>& type);
};

/// Switches to the gravity gun that the loadout carries.
class QMenu_Tool_Gravitygun : public QMenu_Base {
public:
    static void Describe(Type<QMenu_Tool_Gravitygun>& type);
    Ref<::vantrel::WeaponController> WeaponController;
    Ref<InventorySandbox> Inventory;
    std::string WeaponName = "Gravity_Gun";
    void SelectThisTool();
};

}  // namespace vantrel
