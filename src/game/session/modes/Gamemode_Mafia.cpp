/*
 * Starts a Mafia round by emptying the player list and then running the round engine's own start.
 * Where bodies spawn at round start, the standing ones are destroyed before the engine's team
 * step. The plain minigame mode only registers its type here.
 */
#include "game/session/modes/Gamemode_Mafia.h"

#include "engine/scene/SceneObject.h"
#include "game/core/Translator.h"

namespace vantrel {

void Gamemode_Mafia::Describe(Type<Gamemode_Mafia>& type) {
    type.Base<Gamemode_PlayerInfo>();
    type.Field("BodyChecked", &Gamemode_Mafia::BodyChecked);
    type.Field("BodyCheckedNonePlayer", &Gamemode_Mafia::BodyCheckedNonePlayer);
}

void Gamemode_Mafia::InvokeOnStartingNewRound() {
    BeginRoundList();
    Gamemode_Main::InvokeOnStartingNewRound();
}

void Gamemode_Mafia::GenerateStartRoundAllPlayersTeam() {
    if (SpawnType == GamemodeSpawnType::OnRoundStarts) DestroyAllBodies(true);
    Gamemode_Main::GenerateStartRoundAllPlayersTeam();
}

void Gamemode_Minigames::Describe(Type<Gamemode_Minigames>& type) {
    type.Base<Gamemode_Main>();
}

}  // namespace vantrel
