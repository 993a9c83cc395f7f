#include "game/session/modes/Gamemode_FFA.h"

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SaveController.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

void Gamemode_FFA::Describe(Type<Gamemode_FFA>& type) {
    type.Base<Gamemode_Main>();
}

void Gamemode_FFA::InvokeOnStartingNewRound() {
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    PlayersInfo.clear();
    try {
        Gamemode_Main::InvokeOnStartingNewRound();
    } catch (const std::exception& e) {
        Log::Write(Log::Level::Error, std::string("Gamemode_FFA round start: ") + e.what());
    }
}

void Gamemode_FFA::GenerateStartRoundAllPlayersTeam() {
    if (MainModeLoad* loader = MainModeLoad::Instance())
        for (PlayerOnServer_Main* p : loader->Players()) {
            p->ResetKills();
            p->ResetScore();
            p->ResetDeaths();
        }
    Gamemode_Main::GenerateStartRoundAllPlayersTeam();
}

void Gamemode_FFA::RegisterPlayer(PlayerOnServer_Main* player, bool IsDead) {
    if (!player) return;
    PlayerInfoContainer* entry = nullptr;
    if (ContainsPlayer(player->PlayerID, entry)) {
        entry->IsDead = IsDead;
        return;
    }
    PlayersInfo.push_back({player->PlayerID, IsDead, player->Role().UniqueTeamID});
}

bool Gamemode_FFA::ContainsPlayer(uint64_t PlayerID, PlayerInfoContainer*& found) {
    for (PlayerInfoContainer& entry : PlayersInfo)
        if (entry.PlayerID == PlayerID) {
            found = &entry;
            return true;
        }
    found = nullptr;
    return false;
}

}  // namespace vantrel
