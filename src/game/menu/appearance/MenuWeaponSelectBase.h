#pragma once
// The weapon page of the appearance area: walks one catalogue, shows a preview the player can turn,
// the stats and the skins, sells skins for silver or gold coins and equips one into a loadout slot.
// Every purchase and every equip is saved at once.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/core/AppearanceDB.h"
#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class Transform;
class Label;
class Slider;
class SkinHelper;
class MenuSwitcher;
class MenuWeaponHelperBase;
class DragArea;
class Camera;
class Panel;

/// The colours of one skin quality: the name text and the page background's top and bottom.
struct WeaponQualityColor {
    static const std::vector<RecordMember<WeaponQualityColor>>& Members();
    WeaponQualityType Quality = WeaponQualityType::Standard;
    vantrel::Color Color = vantrel::Color::White();
    vantrel::Color UpColor{0.1f, 0.12f, 0.18f, 1}, DownColor{0.04f, 0.05f, 0.08f, 1};
};

/// The stats panel's texts and bars.
struct MenuWeaponInfoShow {
    static const std::vector<RecordMember<MenuWeaponInfoShow>>& Members();
    Ref<Label> Damage, Ammo, FireRate, Recoil, Mobility, Ponetration, AccurateRange;
    Ref<Slider> DamageInfo, FireRateInfo, RecoilInfo, MobilityInfo, PonetrationInfo, AccurateRangeInfo;
    void SetValues(float AcuurateRange, float DamageValue, float AmmoInMax, float FireRateValue,
                   float Magazines, float RecoilValue, float MobilityValue, float Penetration);
};

/// The not-enough-coins notice of one platform.
struct WeaponSelectByPlatform {
    static const std::vector<RecordMember<WeaponSelectByPlatform>>& Members();
    int32_t Platform = 1;
    Ref<SceneObject> NoMoney;
};

template <>
struct FieldTraits<WeaponQualityColor> : RecordTraits<WeaponQualityColor> {};
template <>
struct FieldTraits<MenuWeaponInfoShow> : RecordTraits<MenuWeaponInfoShow> {};
template <>
struct FieldTraits<WeaponSelectByPlatform> : RecordTraits<WeaponSelectByPlatform> {};

/// Number text without fixed decimals: 1000 as "1000", 0.5 as "0.5".
std::string GeneralNumber(double value);

/// The selector of one appearance catalogue.
class MenuWeaponSelectBase : public MenuBaseScript {
public:
    static void Describe(Type<MenuWeaponSelectBase>& type);

    AppearanceType Appearance = AppearanceType::MainWeapon;
    /// A catalogue of the selector's own, used only once `ListReady` is raised, which nothing does:
    /// the catalogue cache serves.
    std::vector<MenuWeaponInfo> weaponList;
    bool ListReady = false;
    int32_t currentItemID = -1;
    int32_t currentSkinID = -1;
    Ref<MenuWeaponHelperBase> Helper;

    Ref<Transform> RotateObject;
    Ref<SceneObject> ActiveObject;
    Ref<SkinHelper> ActiveWeaponHelper;
    Vector3 zero{};
    Quaternion identity{};  ///< read by nothing
    float WeaponRotationX = 0, WeaponRotationY = 0;
    Vector2 Mouse{};
    float ClampY = 10;
    float Sensitivity = 3;
    int32_t LockToken = INT32_MIN;

    Ref<Label> WeaponName, WeaponPrice, WeaponPriceNoMoney, SkinName;
    /// The "drops in a case" text, one a language; the page shows it as laid out, no code touches it.
    std::vector<std::string> DropInCaseText;
    Ref<SceneObject> AllInfo, WeaponPriceAll, BuyButton, SetButton, OnlyInCase, GrayCoin, GoldCoin,
        GrayCoinNoMoney, GoldCoinNoMoney;
    std::vector<WeaponSelectByPlatform> AllPlatformSettings;
    int32_t PlatformID = -1;
    std::vector<WeaponQualityColor> QualityColors;
    MenuWeaponInfoShow WeaponInfo;
    /// Names of the gradient material ("_TopColor", "_BottomColor") and of the page material
    /// ("LerpProgress").
    std::string BackgroundMaterial = "AppearanceBackground", BackgroundUIMaterial = "MenuBackgroundInterface";
    Ref<vantrel::MenuSwitcher> Switcher;
    /// The drag surface over the preview; its drags turn the turntable.
    Ref<DragArea> DragZone;

    void TheMenuOpened() override;
    void TheMenuClosed() override;
    void MoveWeaponNumber(int Where);
    void MoveSkinNumber(int Where);
    void BuyWeapon();
    virtual void SetCurrent();
    void SetMouse(Vector2 mouse);
    void SetMouseZero() { Mouse = {}; }

    AppearanceDB* DB() const;
    /// The catalogue's entries; empty when it is missing.
    const std::vector<MenuWeaponInfo>& WeaponList() const;
    MenuWeaponInfo* CurrentWeapon();
    SkinPack* CurrentSkin();
    SceneObject* NoMoney();
    WeaponSelectByPlatform* PlatformSettings();
    bool FindSkin(const std::string& WeaponName, const std::string& SkinName,
                  const MenuWeaponInfo*& FoundedWeapon, const SkinPack*& FoundedSkin) const;
    virtual bool CompareActiveAndThis(const std::string& weapon, const std::string& skin);
    /// The ownership pass: the marks start from the catalogue asset's own values and rise for what
    /// this profile owns, so a replaced profile never inherits another's skins.
    void UpdateHasItems();
    virtual void UpdateWeapon();
    virtual void ApplySkin();
    void ResetItems();

    /// Turntable angles for one drag step of `mouse` pixels on a screen of `screen` pixels.
    static void Turn(Vector2 mouse, Vector2 screen, float sensitivity, float clampY, float& x, float& y,
                     Vector2& scaled);
    /// Background blends, started on the menu switcher so that they outlive the page.
    void StartColorTransition(Color up, Color down);
    void StartOpeningTransition();
    void StartClosingTransition();

protected:
    void OnAwake() override;
    void OnUpdate() override;
    void DestroyPreview();
    /// The name the equipped tests and the ownership pass use for a skin.
    virtual const std::string& SkinKey(const SkinPack& skin) const { return skin.SaveName; }
    /// Where and how a preview is placed; weapons take their skin component.
    virtual void PlacePreview(SceneObject& made, const MenuWeaponInfo& entry);
    virtual bool IsEmptyEntry(const MenuWeaponInfo& entry) const { return entry.SaveName == "None"; }
    const WeaponQualityColor* QualityOf(const SkinPack& skin) const;
    Routine PreviewLoad(int32_t token);
    Routine SkinApply();
    void OpenOnEquipped(bool firstOnly);
    void ShowCoins(const SkinPack& skin, bool& affordable);

private:
    bool retried_ = false;
};

/// Shows what a camera sees inside an image of the interface (the appearance preview).
class PreviewViewport : public Component {
public:
    static void Describe(Type<PreviewViewport>& type);
    Ref<vantrel::Camera> Camera;
    Ref<vantrel::Panel> Image;
    int32_t Width = 768, Height = 768;

private:
    void OnAwake() override;
};

}  // namespace vantrel
