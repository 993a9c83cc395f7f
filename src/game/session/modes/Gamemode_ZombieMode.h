#pragma once
#include "game/session/Gamemode_Main.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/CheckVictoryBase.h"

namespace vantrel {

/// Zombies: a share of the players is drawn into the zombie team at the end of each preparation and at
/// each round end; the dead come back as zombies.
class Gamemode_ZombieMode : public Gamemode_Main {
public:
    static void Describe(Type<Gamemode_ZombieMode>& type);

    int32_t ZombieTeam = 1;
    float ZombiePersentage = 0.2f;

    /// max(1, share x n rounded half to even), at most n; 0 for no player.
    static int32_t ZombieCount(float share, int32_t players);

    void SyncRoundPrepareState(bool prepare) override;
    void GenerateStartRoundAllPlayersTeam() override;
};

/// The zombies win once no human lives.
class CheckVictory_ZombieMode : public CheckVictoryBase {
public:
    static void Describe(Type<CheckVictory_ZombieMode>& type);
    void CheckVictory() override;
};

/// A player of the zombie mode: a death makes him a zombie, who comes back after a delay.
class PlayerOnServer_ZombieMode : public PlayerOnServer_Main {
public:
    static void Describe(Type<PlayerOnServer_ZombieMode>& type);

    float NextSpawnTime = 0;      // engine time
    float ZombieRespawnTime = 5;  // seconds
    int32_t NormalRoleID = 0;     // not used
    int32_t ZombieRoleID = 1;     // index of the zombies in the mode's teams
    bool DeadTimeSeted = false;
    bool DoUpdateReady = false;

    bool isZombie();
    const TypeInfo& thisType() const override;
    void onPlayerDead(AttackerInfo& info) override;
    void DoUpdate() override;
};

}  // namespace vantrel
