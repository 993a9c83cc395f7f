/*
 * Makes the session's enums and component classes known to the engine's type system in one call.
 * It first pairs enumerators with their text names, then adds the classes to the registry it is
 * given. The list is kept by hand: a class or enumerator left out here still compiles, so a new
 * one has to be added deliberately. The long include list follows from this, since a class can be
 * named below only if a header declares it.
 */
#include "game/session/RegisterTypes.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/Type.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/Translator.h"
#include "game/menu/lobby/ServerCreator.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/ClearEndRound.h"
#include "game/session/GameMode_Base.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/MapChanger.h"
#include "game/session/PlayerActiveController.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/PlayerReSpawn_Button.h"
#include "game/session/SpawnPointIndificator.h"
#include "game/session/TimeUpdater.h"
#include "game/session/VoteKickController.h"
#include "game/session/modes/BestPlayersData.h"
#include "game/session/modes/BombController.h"
#include "game/session/modes/CheckVictoryBase.h"
#include "game/session/modes/ClueController.h"
#include "game/session/modes/CorpsePanel.h"
#include "game/session/modes/FFA_PlayerKills.h"
#include "game/session/modes/Gamemode_Bhop.h"
#include "game/session/modes/Gamemode_BoolRule.h"
#include "game/session/modes/Gamemode_FFA.h"
#include "game/session/modes/Gamemode_Mafia.h"
#include "game/session/modes/Gamemode_Murder.h"
#include "game/session/modes/Gamemode_ZombieMode.h"
#include "game/session/modes/MinigameWorkers.h"
#include "game/session/modes/PlayerDNA.h"
#include "game/session/modes/PlayerOnServer_Murder.h"
#include "game/session/modes/Radars.h"
#include "game/session/modes/RoleItems.h"
#include "game/session/modes/RoleShop.h"
#include "game/session/modes/ShowVictoryBase.h"

namespace vantrel::session {

void RegisterTypes(TypeRegistry& types) {
    // Each pair ties a text name to its enumerator. The compiler does not compare the two, so a
    // crossed pair such as "OnEndRound" with Immediately would build without complaint; change
    // both halves together when renaming.
    DescribeEnum<MapChangeType>(
        {{"OnEndRound", MapChangeType::OnEndRound}, {"Immediately", MapChangeType::Immediately}});
    DescribeEnum<GamemodeSpawnType>({{"OnRoundStarts", GamemodeSpawnType::OnRoundStarts},
                                     {"Always", GamemodeSpawnType::Always},
                                     {"NotSpawn", GamemodeSpawnType::NotSpawn}});
    // Unlike the classes below, enums are described without passing the registry; the template
    // argument alone says which enum the pairs belong to.
    DescribeEnum<ChatType>({{"GlobalAndTeam", ChatType::GlobalAndTeam},
                            {"OnlyGlobal", ChatType::OnlyGlobal},
                            {"OnlyTeam", ChatType::OnlyTeam},
                            {"No", ChatType::No}});
    DescribeEnum<TeamShowType>(
        {{"All", TeamShowType::All}, {"OnlyForThisTeam", TeamShowType::OnlyForThisTeam}});
    // Only the names are given here. The numbers matter elsewhere:
    // PlayerOnServer_Main::syncPlayerType takes a uint8_t, where Steam is 1 and NonSteam is 0, so
    // reordering the enum would alter that call even though this table stayed the same.
    DescribeEnum<PlayerType>({{"NonSteam", PlayerType::NonSteam}, {"Steam", PlayerType::Steam}});
    // PlayerState is nested in its class, so this line needs the full definition of
    // PlayerGameModeController; a forward declaration like the one in PlayerOnServer_Main.h would
    // not be enough.
    DescribeEnum<PlayerGameModeController::PlayerState>(
        {{"Show", PlayerGameModeController::PlayerState::Show},
         {"Hide", PlayerGameModeController::PlayerState::Hide}});
    // Add is given a type and no value, so whatever is specific to a class has to come from the
    // class itself, as with the static Describe of PlayerOnServer_Main, which takes a Type of its
    // own class.
    types.Add<GameMode_Base>();
    types.Add<Gamemode_Main>();
    types.Add<TimeUpdater>();
    types.Add<ClearEndRound>();
    types.Add<MainModeLoad>();
    types.Add<PlayerOnServer_Main>();
    types.Add<PlayerGameModeController>();
    types.Add<InvokeOnPlayerSpawned>();
    types.Add<SpawnPointIndificator>();
    // The two buttons after this name SpawnButtonBase as their base in Describe. Keeping the base
    // first means it is already registered when they are added.
    types.Add<SpawnButtonBase>();
    types.Add<PlayerReSpawn_Button>();
    types.Add<Spectator_PlayerSpawn_Button>();
    types.Add<MapChanger>();
    types.Add<VoteMapController>();
    types.Add<AvatarVoteController>();
    types.Add<VoteKickController>();
    types.Add<VoteKickHelper>();
    types.Add<VoteKickMenu>();
    types.Add<PlayerActiveController>();
    types.Add<Gamemode_PlayerInfo>();
    types.Add<Gamemode_FFA>();
    types.Add<Gamemode_Mafia>();
    types.Add<Gamemode_Minigames>();
    types.Add<Gamemode_Murder>();
    types.Add<Gamemode_ZombieMode>();
    types.Add<Gamemode_Course>();
    types.Add<Gamemode_Bhop>();
    types.Add<SurfGamemode>();
    types.Add<CheckVictory_ZombieMode>();
    types.Add<Bhop_VictoryCube>();
    types.Add<Surf_VictoryCube>();
    types.Add<Bhop_ShowVictory>();
    types.Add<Surf_ShowVictory>();
    types.Add<Bhop_AutoJump>();
    // One header can supply several entries, as PlayerReSpawn_Button.h does with three, so the
    // include list cannot be used to check that the class list is complete.
    types.Add<PlayerOnServer_Murder>();
    types.Add<PlayerOnServer_ZombieMode>();
    types.Add<ClueController>();
    types.Add<Murder_PlayerRoleItems>();
    types.Add<MurderClueController>();
    types.Add<CheckVictoryBase>();
    types.Add<CheckVictoryFFA>();
    types.Add<ShowVictoryBase>();
    types.Add<FFA_ShowVictory>();
    types.Add<BestBase>();
    types.Add<BestPlayersData>();
    types.Add<FFA_PlayerKills>();
    types.Add<Gamemode_BoolRule>();
    types.Add<Gamemode_IntRule>();
    types.Add<Sandbox_PVP_Rule>();
    types.Add<PlayerDNA>();
    types.Add<DeadPlayer_Info>();
    types.Add<ToDeadPlayerDNA>();
    types.Add<WeaponDNAWorker>();
    types.Add<WeaponDNAScanner>();
    types.Add<HealstationController>();
    types.Add<RadarMarkers>();
    types.Add<UIRadar>();
    types.Add<UI_DNA_Radar>();
    types.Add<WeaponBombTimeHandler>();
    types.Add<DrawSelectBombTime>();
    types.Add<WeaponBomb>();
    types.Add<BombController>();
    types.Add<UI_BombOnMap>();
    types.Add<UI_BombUnplant>();
    types.Add<MinigamesBaseScript>();
    types.Add<MinigamesPortal>();
    types.Add<MinigamesMainSystem>();
    types.Add<FloorFallMain>();
    types.Add<Minigame_BallGo>();
    types.Add<Minigame_JumpLaser>();
    types.Add<Minigame_Jump>();
    types.Add<ChopperMovementAnimator>();
    types.Add<RotationAnimate>();
    types.Add<DestroyTimeByTrigger>();
    types.Add<UI_DeadPlayerHelper>();
    types.Add<UI_DeadPlayer_Avatar>();
    types.Add<UI_DeadPlayer_Role>();
    types.Add<UI_DeadPlayer_DeadTime>();
    types.Add<UI_DeadPlayer_Weapon>();
    types.Add<UI_DeadPlayer_DNA>();
    types.Add<UI_DeadPlayer_Armor>();
    types.Add<UI_DeadPlayer_BombWire>();
    types.Add<UI_DeadPlayerInfo>();
    types.Add<ShowHitedPlayer_Murder>();
    types.Add<ShowOnlyHitedDeadPlayerName>();
    types.Add<RoleItemBase>();
    types.Add<Role_AddItem>();
    types.Add<Role_AddRadar>();
    types.Add<Role_Armor>();
    types.Add<Role_Hide>();
    types.Add<Role_Mute>();
    types.Add<InGameShopItem>();
    // A class appended here needs its header included above, and an enum it introduces needs its
    // own DescribeEnum call beside the others.
    types.Add<InGameShopBase>();
}

}  // namespace vantrel::session
