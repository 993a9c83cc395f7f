/*
 * Enters the core folder's classes in the engine's type registry and lists the text names of the
 * enums used alongside them. One call to RegisterTypes does all of it, mixing enum descriptions
 * with class entries. Only the classes go through the caller's registry: the enum calls and
 * DescribeItemKinds are not given it, so whatever they record lives outside it.
 */
#include "game/core/RegisterTypes.h"

#include "engine/scene/Type.h"
#include "game/core/AccountProcess.h"
#include "game/core/AppearanceDB.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/GameCenterProcess.h"
#include "game/core/GamemodeDB.h"
#include "game/core/GoogleMobileAdsController.h"
#include "game/core/GooglePlayProcess.h"
#include "game/core/InitializeOnlineServices.h"
#include "game/core/ItemKinds.h"
#include "game/core/LocalGameProcess.h"
#include "game/core/ObjectInPool.h"
#include "game/core/PreLogo.h"
#include "game/core/RateUsController.h"
#include "game/core/SaveController.h"
#include "game/core/ServiceSettings.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/SteamSystemController.h"
#include "game/core/Test.h"
#include "game/core/ThreadHelper.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"

namespace vantrel::core {

// A new class needs its header included above and an Add line of its own here, even when it shares
// a header with a class that is already listed.
void RegisterTypes(TypeRegistry& types) {
    DescribeItemKinds();
    // Each pair ties a text name to an enumerator. The text is written by hand, so renaming an
    // enumerator leaves its text as it was, and a new enumerator has no text here until a pair is
    // added.
    DescribeEnum<WeaponQualityType>({{"Standard", WeaponQualityType::Standard},
                                     {"IndustrialClass", WeaponQualityType::IndustrialClass},
                                     {"Special", WeaponQualityType::Special},
                                     {"Limited", WeaponQualityType::Limited},
                                     {"Secret", WeaponQualityType::Secret},
                                     {"Arcane", WeaponQualityType::Arcane},
                                     {"ExtraRare", WeaponQualityType::ExtraRare}});
    DescribeEnum<StringType>(
        {{"Achievement", StringType::Achievement}, {"Leaderboard", StringType::Leaderboard}});
    DescribeEnum<MenuWeaponBuyType>({{"HereGray", MenuWeaponBuyType::HereGray},
                                     {"HereGold", MenuWeaponBuyType::HereGold},
                                     {"DropInCase", MenuWeaponBuyType::DropInCase}});
    types.Add<CustomBehaviour>();
    types.Add<Test>();
    types.Add<Translator>();
    types.Add<ThreadHelper>();
    types.Add<TaskOnFrame>();
    types.Add<ServiceSettings>();
    types.Add<Virtual>();
    types.Add<AccountProcess>();
    types.Add<LocalGameProcess>();
    types.Add<GooglePlayProcess>();
    types.Add<GameCenterProcess>();
    types.Add<SaveController>();
    types.Add<GamemodeDB>();
    types.Add<GamemodesDB>();
    types.Add<AppearanceDB>();
    types.Add<TranslatorsDB>();
    types.Add<ObjectInPool>();
    types.Add<PreLogo>();
    types.Add<LogoStart>();
    types.Add<LogoFade>();
    types.Add<LoadNextScene>();
    types.Add<AutoCheck>();
    // From here to OpenBugReport the six classes share one header, RateUsController.h. Each has a
    // static Describe that takes a Type object of its own class.
    types.Add<RateUsController>();
    types.Add<OpenRateUs>();
    types.Add<ShareButton>();
    types.Add<ShowToast>();
    types.Add<OpenURL>();
    types.Add<OpenBugReport>();
    types.Add<GoogleMobileAdsController>();
    types.Add<ShowInterstitialAd>();
    types.Add<AdvertOverlay>();
    DescribeEnum<IconType>({{"Scale2x1", IconType::Scale2x1},
                            {"Scale1x2", IconType::Scale1x2},
                            {"Scale1x1", IconType::Scale1x1}});
    DescribeEnum<SpriteLoadingError>(
        {{"WrongURL", SpriteLoadingError::WrongURL}, {"WrongSize", SpriteLoadingError::WrongSize}});
    types.Add<SpriteDatabase>();
    types.Add<ChangeAvatarURL>();
    types.Add<SteamSystemController>();
    types.Add<SteamManager>();
    types.Add<SteamPlayersInGame>();
    types.Add<SteamInventoryMain>();
    types.Add<InventoryManager>();
    types.Add<InitializeOnlineServices>();
    types.Add<ConsenstMobileController>();
    types.Add<Ad_Initialize>();
}

}  // namespace vantrel::core
