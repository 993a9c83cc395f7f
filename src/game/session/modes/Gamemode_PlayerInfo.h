#pragma once
#include <cstdint>
#include <vector>

#include "game/session/Gamemode_Main.h"

namespace vantrel {

class PlayerOnServer_Main;

/// A round engine that keeps, for one round, a list of players with their dead flag and side.
class Gamemode_PlayerInfo : public Gamemode_Main {
public:
    static void Describe(Type<Gamemode_PlayerInfo>& type);

    struct PlayerInfoContainer {
        uint64_t PlayerID = 0;
        bool IsDead = false;
        int32_t UniqueTeamID = 0;
    };
    std::vector<PlayerInfoContainer> PlayersInfo;

    /// A listed player takes the new dead flag; otherwise the player is appended.
    void RegisterPlayer(PlayerOnServer_Main* player, bool IsDead);
    bool ContainsPlayer(uint64_t PlayerID, PlayerInfoContainer*& found);

protected:
    /// Every peer at a round start: the profile is saved and the list emptied.
    void BeginRoundList();
};

}  // namespace vantrel
