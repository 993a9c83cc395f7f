/*
 * Adds free-for-all steps ahead of the base round start: a round list is begun, and every loaded
 * player's counters are reset before teams are generated.
 */
#include "game/session/modes/Gamemode_FFA.h"

#include "base/Log.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

void Gamemode_FFA::Describe(Type<Gamemode_FFA>& type) {
    type.Base<Gamemode_PlayerInfo>();
}

void Gamemode_FFA::InvokeOnStartingNewRound() {
    BeginRoundList();
    try {
        // A standard exception from the base start is logged and goes no further; one from
        // BeginRoundList still reaches the caller.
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

}  // namespace vantrel
