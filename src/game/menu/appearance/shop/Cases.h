#pragma once
// Cases: designer lists of prizes (weapon skins, hats, coins) with copy counts for their odds. The
// showcase shows one case and takes the payment; the roulette shuffles the copies into a strip that
// eases to a random stop under a marker, and the cell nearest the marker wins.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/core/AppearanceDB.h"
#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class Transform;
class RectTransform;
class Panel;
class Label;
class MenuWeaponSelectBase;
class WeaponSwitcher;
class CaseOpenController;

enum class CaseOpenType : int32_t { Video = 0, Gold = 1, Silver = 2 };
enum class ObjectInCaseType : int32_t { Money = 0, Weapon = 1, Hat = 2 };
enum class MoneyType : int32_t { Gold = 0, Silver = 1 };

/// One prize of a case.
struct WeaponInCase {
    static const std::vector<RecordMember<WeaponInCase>>& Members();
    std::string WeaponName, SkinName;
    ObjectInCaseType ObjectType = ObjectInCaseType::Weapon;
    vantrel::MoneyType MoneyType = vantrel::MoneyType::Silver;
    /// Content path of the prize's picture.
    std::string Icon;
    WeaponQualityType LocalQuality = WeaponQualityType::Standard;
    float MoneyCount = 0;
    int32_t CountInCase = 1;
};

/// One case: its prizes, price and way of paying.
struct CaseInfo {
    static const std::vector<RecordMember<CaseInfo>>& Members();
    std::string Name, Icon;
    int32_t Price = 0;
    CaseOpenType OpenType = CaseOpenType::Silver;
    std::vector<WeaponInCase> WeaponsInCase;
};

template <>
struct FieldTraits<WeaponInCase> : RecordTraits<WeaponInCase> {};
template <>
struct FieldTraits<CaseInfo> : RecordTraits<CaseInfo> {};

/// One prize as drawn into the strip; all copies of a prize share one.
struct ItemWeaponData {
    WeaponInCase ThisCaseInfo;
    ObjectInCaseType ObjectType = ObjectInCaseType::Weapon;
    MenuWeaponInfo WeaponInfo;
    const SkinPack* Skin = nullptr;
    ItemCategory Category = ItemCategory::None;
};

/// A cell of the strip.
class CaseHelper : public Component {
public:
    static void Describe(Type<CaseHelper>& type);
    Ref<Panel> Icon, Background;
    Ref<Label> Name;
    /// Sets the picture; coin pictures keep their aspect, others stretch.
    void SetIcon(const std::string& path);
};

/// A cell of the showcase's prize list.
class CaseShowcaseHelper : public CaseHelper {
public:
    static void Describe(Type<CaseShowcaseHelper>& type);
    Ref<SceneObject> All;
    int32_t ID = 0;
    Ref<class CaseShowcase> CaseShowcase;
    void Select() {}
};

/// The showcase page: one case, its prizes and its price.
class CaseShowcase : public MenuBaseScript {
public:
    static void Describe(Type<CaseShowcase>& type);

    Ref<vantrel::CaseOpenController> CaseOpenController;
    Ref<Panel> MainCaseIcon;
    Ref<Label> MainCaseName;
    std::vector<Ref<MenuWeaponSelectBase>> Weapons;
    std::vector<CaseInfo> CaseDB;
    int32_t currentCaseID = 0;
    Ref<Transform> Parrent;
    Ref<CaseShowcaseHelper> Preset;
    std::vector<Ref<CaseShowcaseHelper>> Pool;
    Ref<Label> PriceText;
    Ref<SceneObject> BuyButton, WatchButton, SilverCoins, GoldCoins;
    /// An advert was reported shown to this page; set from the service's thread.
    static inline std::atomic<bool> AddShowed{false};
    /// This page asked for the advert of a Video case and waits for it.
    bool VideoRequested = false;

    const CaseInfo* CurrentCase() const;
    void ShowCase(const std::string& Name);
    void BuyCurrentCase();
    /// Opens the current case now, without payment.
    void CaseReady();
    void Redraw();
    bool HasInCase(const std::string& WeaponName, const std::string& SkinName) const;
    int HasInCaseCount(const std::string& WeaponName, const std::string& SkinName) const;
    bool FindWeaponSkin(const std::string& WeaponName, const std::string& SkinName,
                        const MenuWeaponInfo*& weapon, const SkinPack*& skin) const;
    void StandardCase(const std::string& msg);
    void Selected(int) {}
    void TheMenuOpened() override { Redraw(); }
    /// Whether a coin picture keeps its aspect: "Silver…" of 7 or more characters, "Gold…" of 5 or more.
    static bool KeepsAspect(const std::string& spriteName);

private:
    void OnAwake() override;
    void OnUpdate() override;
    void ShowCaseRandoming();
};

/// The roulette and the prize panel.
class CaseOpenController : public Component {
public:
    static void Describe(Type<CaseOpenController>& type);

    Ref<vantrel::CaseShowcase> CaseShowcase;
    Ref<SceneObject> All, CaseAll;
    Ref<RectTransform> CasePositier, CenterOfScreen;
    Ref<Transform> Parrent;
    Ref<CaseHelper> SpritePreset;
    std::vector<Ref<CaseHelper>> LastCases;
    std::vector<std::shared_ptr<ItemWeaponData>> CaseData;
    Ref<SceneObject> WinObject;
    Ref<Panel> WinImage;
    Ref<Label> WinText;
    std::vector<AppearanceType> AppearanceDBs;
    bool caseActive = false;
    bool AnimationInProgress = false;
    bool ObjectActive = false;
    int32_t caseID = -1;
    float position = 0, target = 0;

    void ShowCase(const CaseInfo& info);
    void CloseCase();
    bool FindWeapon(int32_t& SaveID, const MenuWeaponInfo*& found, ItemCategory& category,
                    const std::string& WeaponName) const;
    /// The prize list of a case, shuffled.
    std::vector<std::shared_ptr<ItemWeaponData>> GenerateWeaponsInCase(const CaseInfo& info) const;
    /// One step of the strip; true when the roll has come to rest (p is then t).
    static bool StepRoll(float& p, float t, float dt);
    /// The index of the winning cell from the cells' distances to the marker, scanning from 0.
    static int PickWinner(const std::vector<float>& distances);

private:
    void OnAwake() override;
    Routine Roll();
    void Award(const ItemWeaponData& prize);
};

/// The cases list page: opens a case's showcase.
class CasesPageController : public MenuBaseScript {
public:
    static void Describe(Type<CasesPageController>& type);
    Ref<vantrel::WeaponSwitcher> WeaponSwitcher;
    Ref<vantrel::CaseShowcase> CaseShowcase;
    void OpenCaseShowcasePage(const std::string& Case);
};

}  // namespace vantrel
