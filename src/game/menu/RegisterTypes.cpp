/*
 * Fills the registry it is given and describes the enumerations that go with the added classes.
 * The enumeration calls do not take the registry, so only the Add calls reach it, and they come
 * after every enumeration has been described. A class left out of the list is not registered by
 * this function, so a new component here needs its header included and an Add line of its own.
 */
#include "game/menu/RegisterTypes.h"

#include "engine/scene/Type.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/loading/LoadProgress.h"
#include "game/menu/loading/LoadingManager.h"
#include "game/menu/loading/LoginScreenController.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/menu/lobby/ConnectQueueController.h"
#include "game/menu/lobby/FriendsSystem.h"
#include "game/menu/lobby/ServerCreator.h"
#include "game/menu/lobby/ServerView.h"

namespace vantrel::menu {

void RegisterTypes(TypeRegistry& types) {
    // Each switcher lists its own enumerations, so a value added inside one of them is described
    // there and not in this function.
    MenuSwitcher::DescribeEnums();
    MultiplayerSwitcher::DescribeEnums();
    // Name and enumerator are paired by hand. A new SceneTarget value has no name here until it
    // gets its own row.
    DescribeEnum<SceneTarget>({{"None", SceneTarget::None},
                               {"LocalScene", SceneTarget::LocalScene},
                               {"GameScene", SceneTarget::GameScene},
                               {"EditorScene", SceneTarget::EditorScene},
                               {"LevelEditorScene", SceneTarget::LevelEditorScene},
                               {"Disconnect", SceneTarget::Disconnect},
                               {"SceneFromFolder", SceneTarget::SceneFromFolder}});
    DescribeEnum<UI_SelectColorType>(
        {{"Lerp", UI_SelectColorType::Lerp}, {"Normal", UI_SelectColorType::Normal}});
    DescribeEnum<HorizontalWrapMode>(
        {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});
    // Page classes such as MenuInventoryPage name MenuBaseScript as their base in their own
    // Describe; here it goes in ahead of every other class.
    types.Add<MenuBaseScript>();
    types.Add<MenuSwitcher>();
    types.Add<MenuPlatformedSwitcher>();
    types.Add<ShowMenuButtonActiveBase>();
    types.Add<ShowMainMenuTopButton>();
    types.Add<MenuPlayerName>();
    types.Add<ShowPlayerName>();
    types.Add<UI_SelectBase>();
    types.Add<UI_SelectHelper>();
    types.Add<UI_SelectImageColor>();
    types.Add<UI_SelectTextColor>();
    types.Add<UI_ButtonSoundMain>();
    types.Add<UI_ButtonSound>();
    types.Add<UI_SelectableFix>();
    types.Add<UI_Text_Rescaler>();
    types.Add<MenuPreloader>();
    types.Add<SceneLoadingManager>();
    types.Add<LoadingManager>();
    types.Add<TipController>();
    types.Add<LoadProgress>();
    types.Add<InitializationController>();
    types.Add<CpuChecker>();
    types.Add<LoginScreenController>();
    types.Add<MultiplayerSwitcher>();
    types.Add<ServerView>();
    types.Add<ServerListPrefab>();
    types.Add<ServerBrowserMapController>();
    types.Add<SelectRegionServer>();
    types.Add<ServerRegion>();
    types.Add<ServerCreator>();
    types.Add<ServerGameSettingChangeBase>();
    types.Add<ServerMPGameSetting>();
    types.Add<ServerSingleplayerGameSetting>();
    types.Add<RandomRoom>();
    types.Add<ConnectQueueController>();
    types.Add<OnJoined>();
    types.Add<FriendsSystem>();
    types.Add<FriendsHelper>();
}

}  // namespace vantrel::menu
