#pragma once
#include "game/session/modes/Gamemode_PlayerInfo.h"

namespace vantrel {

/// Free-for-all: one team, counters zeroed at every round start.
class Gamemode_FFA : public Gamemode_PlayerInfo {
public:
    static void Describe(Type<Gamemode_FFA>& type);

    void InvokeOnStartingNewRound() override;
    void GenerateStartRoundAllPlayersTeam() override;
};

}  // namespace vantrel
