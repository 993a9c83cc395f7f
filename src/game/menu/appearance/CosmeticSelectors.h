#pragma once
// The selectors of single-skin items: golf balls into the golf loadout, hats, player models and trails
// into the misc slots. They share the weapon selector's catalogue records, purchases and turntable.
#include "game/menu/appearance/MenuWeaponSelectBase.h"

namespace vantrel {

/// Golf balls (and any item whose empty entry has no template); previews hang under AttachObject.
class MenuAppearanceWeaponSelect : public MenuWeaponSelectBase {
public:
    static void Describe(Type<MenuAppearanceWeaponSelect>& type);
    MenuAppearanceWeaponSelect() { Appearance = AppearanceType::GolfBall; }

    Ref<Transform> AttachObject;
    Vector3 Zero{0, -0.5f, 0};
    float YPower = 1;  ///< read by nothing

    void TheMenuOpened() override;
    void TheMenuClosed() override;
    void SetCurrent() override;
    void UpdateWeapon() override;
    void ApplySkin() override;
    /// The entry's template, or none.
    SceneObject* GetObject(const MenuWeaponInfo& Weapon) const;

protected:
    const std::string& SkinKey(const SkinPack& skin) const override { return skin.ShowName; }
    bool IsEmptyEntry(const MenuWeaponInfo& entry) const override { return entry.SpawnObject.empty(); }
    void PlacePreview(SceneObject& made, const MenuWeaponInfo& entry) override;
};

/// Hats by default; the trail page uses it too.
class MenuHatSelect : public MenuAppearanceWeaponSelect {
public:
    static void Describe(Type<MenuHatSelect>& type);
    MenuHatSelect() { Appearance = AppearanceType::Hat; }
};

/// Player models; the preview's behaviour is switched off so that it stands still.
class MenuModelSelect : public MenuAppearanceWeaponSelect {
public:
    static void Describe(Type<MenuModelSelect>& type);
    MenuModelSelect() { Appearance = AppearanceType::PlayerModel; }
    /// Shown as a weapon entry is: a "None" model leaves the coin notice as it was.
    void UpdateWeapon() override { MenuWeaponSelectBase::UpdateWeapon(); }

protected:
    bool IsEmptyEntry(const MenuWeaponInfo& entry) const override { return entry.SaveName == "None"; }
    void PlacePreview(SceneObject& made, const MenuWeaponInfo& entry) override;
};

}  // namespace vantrel
