#include "game/menu/appearance/RegisterTypes.h"

#include "engine/scene/Type.h"
#include "game/menu/appearance/CosmeticSelectors.h"
#include "game/menu/appearance/MenuWeaponHelperBase.h"
#include "game/menu/appearance/WeaponSwitcher.h"
#include "game/menu/appearance/settings/FPS_Draw.h"
#include "game/menu/appearance/settings/SettingSwitcher.h"
#include "game/menu/appearance/settings/SettingsWidgets.h"
#include "game/menu/appearance/shop/Cases.h"
#include "game/menu/appearance/shop/DayGift.h"
#include "game/menu/appearance/shop/MoneySystem_Base.h"
#include "game/menu/appearance/shop/Shop.h"

namespace vantrel::appearance {

void RegisterTypes(TypeRegistry& types) {
    Shop::DescribeEnums();
    SettingSwitcher::DescribeEnums();
    WeaponSwitcher::DescribeEnums();
    DescribeEnum<CaseOpenType>(
        {{"Video", CaseOpenType::Video}, {"Gold", CaseOpenType::Gold}, {"Silver", CaseOpenType::Silver}});
    DescribeEnum<ObjectInCaseType>({{"Money", ObjectInCaseType::Money},
                                    {"Weapon", ObjectInCaseType::Weapon},
                                    {"Hat", ObjectInCaseType::Hat}});
    DescribeEnum<MoneyType>({{"Gold", MoneyType::Gold}, {"Silver", MoneyType::Silver}});
    types.Add<MenuWeaponHelperBase>();
    types.Add<MenuItemHelperBase>();
    types.Add<MenuGolfBallHelper>();
    types.Add<MenuWeaponSelectBase>();
    types.Add<MenuAppearanceWeaponSelect>();
    types.Add<MenuHatSelect>();
    types.Add<MenuModelSelect>();
    types.Add<WeaponSwitcher>();
    types.Add<CaseHelper>();
    types.Add<CaseShowcaseHelper>();
    types.Add<CaseShowcase>();
    types.Add<CaseOpenController>();
    types.Add<CasesPageController>();
    types.Add<MoneySystem_Pool_Base>();
    types.Add<MoneySystem_Base>();
    types.Add<Shop>();
    types.Add<DrawCoins>();
    types.Add<DayGift>();
    types.Add<DayGiftRotate>();
    types.Add<FPS_Draw>();
    types.Add<SettingSwitcher>();
    types.Add<SettingsSwitcher>();
    types.Add<SettingsHightlight>();
    types.Add<ChangeSensetivity>();
    types.Add<ChangeShaderLOD>();
    types.Add<Settings_Sound>();
    types.Add<MaxFramerate>();
    types.Add<Settings_ShowBool>();
    types.Add<Settings_ShowBlood>();
    types.Add<Settings_Gameplay_VoiceChat>();
    types.Add<Settings_Golf_ForceLineDirection>();
    types.Add<Settings_Golf_ForceLineType>();
    types.Add<ChangePlayerName>();
}

}  // namespace vantrel::appearance
