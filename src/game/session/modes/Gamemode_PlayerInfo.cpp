/*
 * Keeps the list of players for one round: BeginRoundList empties it, and RegisterPlayer fills it
 * after a search by ContainsPlayer.
 */
#include "game/session/modes/Gamemode_PlayerInfo.h"

#include "game/core/SaveController.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

void Gamemode_PlayerInfo::Describe(Type<Gamemode_PlayerInfo>& type) {
    type.Base<Gamemode_Main>();
}

void Gamemode_PlayerInfo::BeginRoundList() {
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    PlayersInfo.clear();
}

void Gamemode_PlayerInfo::RegisterPlayer(PlayerOnServer_Main* player, bool IsDead) {
    if (!player) return;
    PlayerInfoContainer* entry = nullptr;
    // A player already listed keeps the side recorded first; only the dead flag changes.
    if (ContainsPlayer(player->PlayerID, entry)) {
        entry->IsDead = IsDead;
        return;
    }
    PlayersInfo.push_back({player->PlayerID, IsDead, player->Role().UniqueTeamID});
}

bool Gamemode_PlayerInfo::ContainsPlayer(uint64_t PlayerID, PlayerInfoContainer*& found) {
    for (PlayerInfoContainer& entry : PlayersInfo)
        if (entry.PlayerID == PlayerID) {
            // Points into PlayersInfo, so it holds only until the list next grows or is cleared.
            found = &entry;
            return true;
        }
    found = nullptr;
    return false;
}

}  // namespace vantrel
