#pragma once
// The appearance area's sub-pages (choice, weapon, hat, model, trail, cases, inventory, shop and the
// mode pages), one at a time, with a back history.
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class MenuSwitcher;
class CaseOpenController;
class UI_ButtonSound;

enum class WeaponPage : int32_t {
    Select = 0,
    MainWeapon = 1,
    SecondWeapon = 2,
    Grenade = 3,
    MeleeWeapon = 4,
    Hat = 5,
    PlayerModel = 6,
    Trail = 7,
    Case = 8,
    CaseShowcase = 9,
    Inventory = 10,
    None = 11,
    Shop = 12,
    Customization = 13,
    Sandbox = 14,
    Mafia = 15,
    Murder = 16,
};

/// One sub-page and what shows with it.
struct WeaponPagePack {
    static const std::vector<RecordMember<WeaponPagePack>>& Members();
    std::string PageName;
    std::vector<Ref<SceneObject>> EnableObjects;
    std::vector<Ref<MenuBaseScript>> BaseScripts;
};

template <>
struct FieldTraits<WeaponPagePack> : RecordTraits<WeaponPagePack> {};

/// Shows one appearance sub-page at a time.
class WeaponSwitcher : public MenuBaseScript {
public:
    static void Describe(Type<WeaponSwitcher>& type);
    static void DescribeEnums();

    std::vector<WeaponPagePack> Pages;
    std::string CurrentPage = "SecondWeapon";
    std::vector<std::string> PreviousMenuList;
    Ref<vantrel::MenuSwitcher> MenuController;
    Ref<vantrel::CaseOpenController> CaseOpenController;
    Ref<UI_ButtonSound> Sound;

    /// A page name, or "Previous" for the last one in the history.
    void OpenPage(const std::string& pageValue);
    void TheMenuOpened() override;
    void TheMenuClosed() override;

private:
    void OnUpdate() override;
    int lastPage_ = -1;
};

}  // namespace vantrel
