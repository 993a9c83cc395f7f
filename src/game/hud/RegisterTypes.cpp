/*
 * Makes the in-game interface known to the engine's type system in one call. RegisterTypes first
 * gives four enums their text names, then adds each component class to the registry it is handed.
 * The enum tables do not go through that registry, so they are not tied to the one passed in. No
 * state is kept here; what a class exposes comes from its own Describe function.
 */
#include "game/hud/RegisterTypes.h"

#include "engine/scene/Type.h"
#include "game/golf/GolfSettings.h"
#include "game/hud/CrosshairController.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/HeadsUpReadouts.h"
#include "game/hud/LookPanels.h"
#include "game/hud/Playerlist.h"
#include "game/hud/UsePanels.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/hud/chat/ChatControl.h"
#include "game/hud/chat/MessageHelper.h"
#include "game/hud/chat/VoiceChatShow.h"
#include "game/hud/chat/VoiceController.h"
#include "game/network/VoiceComms.h"
#include "game/network/VoiceTransport.h"

namespace vantrel::hud {

// A class that should be found through the registry needs its own Add line, since nothing here
// scans for components. The names in the enum tables are plain text, so renaming an enumerator
// does not rename the text paired with it.
void RegisterTypes(TypeRegistry& types) {
    DescribeEnum<GamemodeChatPosition>(
        {{"Left", GamemodeChatPosition::Left}, {"Right", GamemodeChatPosition::Right}});
    // SetActiveByGolfInput describes a list of these values as a field and shows its object while
    // the current golf setting is in that list.
    DescribeEnum<Golf_ForceLineEnableType>({{"PressOnTheBall", Golf_ForceLineEnableType::PressOnTheBall},
                                            {"PressMouse", Golf_ForceLineEnableType::PressMouse},
                                            {"Always", Golf_ForceLineEnableType::Always}});
    // SetActiveByVoiceChat describes a field of this type, so both talk kinds need a name.
    DescribeEnum<ChatTalkType>({{"Global", ChatTalkType::Global}, {"Team", ChatTalkType::Team}});
    // The enum is nested in CrosshairController, which is itself added further down.
    DescribeEnum<CrosshairController::CrosshairType>(
        {{"Normal", CrosshairController::CrosshairType::Normal},
         {"Disabled", CrosshairController::CrosshairType::Disabled},
         {"Sniper", CrosshairController::CrosshairType::Sniper}});
    types.Add<CurrentMenu>();
    types.Add<MessageHelper>();
    types.Add<ChatControl>();
    types.Add<VoiceChatHelper>();
    types.Add<VoiceChatShow>();
    types.Add<VoiceController>();
    types.Add<VoiceTalkButton>();
    types.Add<PlayerlistBase>();
    types.Add<PlayerlistMafiaHelper>();
    types.Add<Playerlist>();
    types.Add<Gamemode_RightPlayerInfo_Base>();
    types.Add<MapChangeAvatar>();
    types.Add<CrosshairController>();
    types.Add<SetActiveByMenu>();
    types.Add<SetActiveByBool>();
    types.Add<SetActiveByGolfInput>();
    types.Add<SetActiveByEnabled>();
    types.Add<SetActiveByGameMode>();
    types.Add<SetActiveByGameRule>();
    types.Add<SetActiveByGameSetting>();
    types.Add<SetActiveByKey>();
    types.Add<SetActiveByOffline>();
    types.Add<SetActiveByPlatform>();
    types.Add<SetActiveByShop>();
    types.Add<SetActiveBySteam>();
    types.Add<SetActiveByRecorder>();
    types.Add<SetActiveByShaderSupport>();
    types.Add<SetActiveByRole>();
    types.Add<SetActiveByVoiceChat>();
    types.Add<SetActiveByNeedReload>();
    types.Add<SetActiveByWeapon>();
    types.Add<SetActiveByTeamSelect>();
    types.Add<SetActiveByTeamSelectEnabled>();
    types.Add<ShowMyAvatar>();
    types.Add<ShowMyKarma>();
    types.Add<ShowMyLevel>();
    types.Add<ShowMyLevelIcon>();
    types.Add<ShowMyLevelName>();
    types.Add<ShowMyLevelProgress>();
    types.Add<ShowHealth>();
    types.Add<ShowAmmo>();
    types.Add<CurrentWeaponIcon>();
    types.Add<ShowVelocity>();
    types.Add<ShowTime>();
    types.Add<ShowRole>();
    types.Add<ShowRoleIconOnPlayer>();
    types.Add<ShowRoundStartRole>();
    types.Add<ShowStartInfo>();
    types.Add<ShowPlayersInTeam>();
    types.Add<AimKeyController>();
    types.Add<FireKeyController>();
    types.Add<ReloadKeyController>();
    types.Add<ShowHitedObject>();
    types.Add<ShowHitedObject_ZombieMode>();
    types.Add<ShowHitedPlayer>();
    types.Add<ShowHitedButton>();
    types.Add<ShowHitedHealstationInfo>();
    types.Add<ShowHitedVehicle>();
    // Its Describe names ShowHitedObject as its base, and that class is already added above.
    types.Add<ShowHitedObjectMurder>();
    types.Add<ShowHitedDeadPlayer>();
    types.Add<VoiceTriggerBase>();
    types.Add<VoiceBroadcastTrigger>();
    types.Add<VoiceReceiptTrigger>();
    types.Add<VoiceComms>();
    types.Add<VNetworkCommsNetwork>();
    types.Add<VNetworkPlayer>();
}

}  // namespace vantrel::hud
