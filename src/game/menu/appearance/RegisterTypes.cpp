/*
 * Enters the component classes of the appearance area into a type registry and describes the
 * enumerations that are written as text. Control runs straight through one function with no
 * branches: each DescribeEnum ties texts to the members of one enumeration, and each Add enters
 * one class. The registry belongs to the caller, and this code keeps no reference to it.
 */
#include "game/menu/appearance/RegisterTypes.h"

#include "engine/scene/Type.h"
#include "game/menu/appearance/CosmeticSelectors.h"
#include "game/menu/appearance/MenuGolfBallColor.h"
#include "game/menu/appearance/MenuInventoryPage.h"
#include "game/menu/appearance/MenuWeaponHelperBase.h"
#include "game/menu/appearance/SkinMaterialPalette.h"
#include "game/menu/appearance/WeaponSwitcher.h"
#include "game/menu/appearance/decor/MenuDecorations.h"
#include "game/menu/appearance/settings/FPS_Draw.h"
#include "game/menu/appearance/settings/SettingSwitcher.h"
#include "game/menu/appearance/settings/SettingsWidgets.h"
#include "game/menu/appearance/settings/VideoSettings.h"
#include "game/menu/appearance/shop/Cases.h"
#include "game/menu/appearance/shop/DayGift.h"
#include "game/menu/appearance/shop/MoneySystem_Base.h"
#include "game/menu/appearance/shop/Shop.h"
#include "game/menu/appearance/workshop/Workshop.h"

namespace vantrel::appearance {

void RegisterTypes(TypeRegistry& types) {
    // These three classes describe their own enumerations. A new WeaponPage member therefore gets
    // its text in WeaponSwitcher::DescribeEnums, not here.
    Shop::DescribeEnums();
    SettingSwitcher::DescribeEnums();
    WeaponSwitcher::DescribeEnums();
    // ParsePage compares whole texts, case included: "Gold" would match here, while "gold" would
    // return false and leave the caller's value as it was. A changed text therefore breaks
    // whatever still uses the old one.
    DescribeEnum<CaseOpenType>(
        {{"Video", CaseOpenType::Video}, {"Gold", CaseOpenType::Gold}, {"Silver", CaseOpenType::Silver}});
    DescribeEnum<ObjectInCaseType>({{"Money", ObjectInCaseType::Money},
                                    {"Weapon", ObjectInCaseType::Weapon},
                                    {"Hat", ObjectInCaseType::Hat}});
    // "Gold" and "Silver" are also texts of CaseOpenType. They do not clash, because a lookup goes
    // through the EnumNames of one enumeration.
    DescribeEnum<MoneyType>({{"Gold", MoneyType::Gold}, {"Silver", MoneyType::Silver}});
    // Plain records such as WeaponPagePack and SkinMaterialColor are not added. They are described
    // by their Members() lists through RecordTraits, and only component classes are entered here.
    types.Add<MenuWeaponHelperBase>();
    types.Add<MenuItemHelperBase>();
    types.Add<MenuGolfBallHelper>();
    // The selector base is entered as a class of its own beside the more specific selectors below,
    // so it has to stay free of pure virtual methods if it is to be created directly.
    types.Add<MenuWeaponSelectBase>();
    types.Add<PreviewViewport>();
    types.Add<SkinMaterialPalette>();
    types.Add<MenuAppearanceWeaponSelect>();
    types.Add<MenuHatSelect>();
    types.Add<MenuModelSelect>();
    types.Add<GolfBallColor_Helper>();
    types.Add<MenuGolfBallColor>();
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
    // A different class from SettingSwitcher above, one letter apart. Both entries are needed.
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
    types.Add<Settings_Video_WorkBase>();
    types.Add<Settings_Video_ListOption>();
    types.Add<Settings_Video_AnisotropicTextures>();
    types.Add<Settings_Video_Antialiasing>();
    types.Add<Settings_Video_ShadowQuality>();
    types.Add<Settings_Video_ToggleOption>();
    types.Add<Settings_Video_ScreenSpaceShadows>();
    types.Add<Settings_Video_VSync>();
    types.Add<Settings_Video_ScreenMode>();
    types.Add<Settings_Video_ScreenResolution>();
    types.Add<Settings_Video_Main>();
    types.Add<Settings_Video_ResetTimer>();
    types.Add<Settings_Video_ShowScreenMode>();
    types.Add<Settings_Video_VRAM_Info>();
    // "LeftView" alone starts with a capital, as its member does. An exact match on "leftView"
    // would fail.
    DescribeEnum<ViewState>({{"frontView", ViewState::frontView},
                             {"rightView", ViewState::rightView},
                             {"LeftView", ViewState::LeftView},
                             {"backView", ViewState::backView}});
    types.Add<MenuInventoryHelper>();
    types.Add<MenuInventoryPage>();
    types.Add<UIManager>();
    types.Add<PlayerHighlight>();
    types.Add<PlayerHighlightRandom>();
    types.Add<ResizeBackground>();
    types.Add<BackgroundController>();
    types.Add<ShowTimeHelloPlayername>();
    types.Add<ShowPlayerProgress>();
    types.Add<UI_Version>();
    types.Add<UI_ContinuousText>();
    types.Add<UI_SetSize>();
    types.Add<MenuTutorial>();
    types.Add<GetOnSteam>();
    types.Add<ActiveGuy>();
    types.Add<ImageTest>();
    // "None" is a WeaponPage text too. Here it yields WorkshopPageValue::None, since the
    // enumeration asked for decides the member.
    DescribeEnum<WorkshopPageValue>({{"Browser", WorkshopPageValue::Browser},
                                     {"UploadUtil", WorkshopPageValue::UploadUtil},
                                     {"None", WorkshopPageValue::None}});
    types.Add<WorkshopSwitcher>();
    types.Add<WorkshopUI>();
    types.Add<WorkshopUI_Helper>();
    types.Add<WorkshopPageNumber>();
    types.Add<WorkshopImporter>();
}

}  // namespace vantrel::appearance
