#pragma once
#include <cstdint>
#include <vector>

#include "game/session/Gamemode_Main.h"

namespace vantrel {

class PlayerOnServer_Main;

/// Free-for-all: one team, counters zeroed at every round start.
class Gamemode_FFA : public Gamemode_Main {
public:
    static void Describe(Type<Gamemode_FFA>& type);

    struct PlayerInfoContainer {
        uint64_t PlayerID = 0;
        bool IsDead = false;
        int32_t UniqueTeamID = 0;
    };
    std::vector<PlayerInfoContainer> PlayersInfo;

    void InvokeOnStartingNewRound() override;
    void GenerateStartRoundAllPlayersTeam() override;
    void RegisterPlayer(PlayerOnServer_Main* player, bool IsDead);
    bool ContainsPlayer(uint64_t PlayerID, PlayerInfoContainer*& found);
};

}  // namespace vantrel
