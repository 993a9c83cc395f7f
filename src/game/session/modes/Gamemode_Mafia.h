#pragma once
#include "game/session/modes/Gamemode_PlayerInfo.h"

namespace vantrel {

class Translator;

/// Mafia: hidden roles drawn each round from bodies removed first; keeps the round's identified players.
class Gamemode_Mafia : public Gamemode_PlayerInfo {
public:
    static void Describe(Type<Gamemode_Mafia>& type);

    /// Notice of an identified corpse; {0} the dead player's name, {1} the role.
    Ref<Translator> BodyChecked;
    /// Notice of an identified corpse whose player has left; {0} the role.
    Ref<Translator> BodyCheckedNonePlayer;

    void InvokeOnStartingNewRound() override;
    void GenerateStartRoundAllPlayersTeam() override;
};

/// The mode of plain rounds: the round engine as it is, under its own name.
class Gamemode_Minigames : public Gamemode_Main {
public:
    static void Describe(Type<Gamemode_Minigames>& type);
};

}  // namespace vantrel
