/*
 * Draws zombies on the master, brings the dead back as zombies and ends the round when team 0 has
 * nobody alive. Drawn players change side through SetTeamID, while a death does it through
 * ChangeTeam and starts a repeating DoUpdate that handles the respawn. The draw, the respawn and
 * the victory check meet only through the players' teams and roles.
 */
#include "game/session/modes/Gamemode_ZombieMode.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/Time.h"
#include "game/session/MainModeLoad.h"

namespace vantrel {

void Gamemode_ZombieMode::Describe(Type<Gamemode_ZombieMode>& type) {
    type.Base<Gamemode_Main>();
    type.Field("ZombieTeam", &Gamemode_ZombieMode::ZombieTeam);
    type.Field("ZombiePersentage", &Gamemode_ZombieMode::ZombiePersentage);
}

int32_t Gamemode_ZombieMode::ZombieCount(float share, int32_t players) {
    if (players <= 0) return 0;
    // Single precision, halves to the even neighbour: 0.5 gives 0, 2.5 gives 2.
    const float exact = share * static_cast<float>(players);
    const auto count = static_cast<int32_t>(std::nearbyint(exact));
    // Even a small lobby gets one zombie: 0.2 of 2 players is 0.4, rounded to 0 and raised to 1.
    // For 12 players it is 2.4, so 2.
    return std::min(std::max(1, count), players);
}

void Gamemode_ZombieMode::SyncRoundPrepareState(bool prepare) {
    Gamemode_Main::SyncRoundPrepareState(prepare);
    if (!IsMaster()) return;
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return;
    std::vector<PlayerOnServer_Main*> players = loader->Players();
    const int32_t count = ZombieCount(ZombiePersentage, static_cast<int32_t>(players.size()));
    // Each drawn player is erased from this local copy, so nobody is drawn twice. The count is at
    // most the list's size, so the range is never empty.
    for (int32_t k = 0; k < count; ++k) {
        const int32_t i = Random::Range(0, static_cast<int32_t>(players.size()));
        players[static_cast<std::size_t>(i)]->SetTeamID(ZombieTeam);
        players.erase(players.begin() + i);
    }
}

void Gamemode_ZombieMode::GenerateStartRoundAllPlayersTeam() {
    // A body left standing would be killed by its new team, and that death makes a zombie.
    if (SpawnType == GamemodeSpawnType::OnRoundStarts) DestroyAllBodies(false);
    Gamemode_Main::GenerateStartRoundAllPlayersTeam();
}

void CheckVictory_ZombieMode::Describe(Type<CheckVictory_ZombieMode>& type) {
    type.Base<CheckVictoryBase>();
}

void CheckVictory_ZombieMode::CheckVictory() {
    if (!GatesOpen()) return;
    if (Mode()->CountAliveTeam(0) == 0) Mode()->ShowVictory(1);
}

void PlayerOnServer_ZombieMode::Describe(Type<PlayerOnServer_ZombieMode>& type) {
    type.Base<PlayerOnServer_Main>();
    type.Field("ZombieRespawnTime", &PlayerOnServer_ZombieMode::ZombieRespawnTime);
    type.Field("ZombieRoleID", &PlayerOnServer_ZombieMode::ZombieRoleID);
    type.State("NextSpawnTime", &PlayerOnServer_ZombieMode::NextSpawnTime);
    type.State("DeadTimeSeted", &PlayerOnServer_ZombieMode::DeadTimeSeted);
}

const TypeInfo& PlayerOnServer_ZombieMode::thisType() const {
    return TypeRegistry::Of<PlayerOnServer_ZombieMode>();
}

bool PlayerOnServer_ZombieMode::isZombie() {
    RoleInfo* role = getMyRole();
    // Matched by the role's name, not by team number; renaming that role would stop the respawn in
    // DoUpdate.
    return role && role->Name == "Zombie";
}

void PlayerOnServer_ZombieMode::onPlayerDead(AttackerInfo& info) {
    // Only the first death starts the repeating call; starting it again would run DoUpdate more
    // often.
    if (!DoUpdateReady) {
        DoUpdateReady = true;
        CallRepeating(1, 2, &PlayerOnServer_ZombieMode::DoUpdate);
    }
    ChangeTeam(ZombieRoleID);
    PlayerOnServer_Main::onPlayerDead(info);
}

void PlayerOnServer_ZombieMode::DoUpdate() {
    if (!isZombie() || PlayerAlive()) return;
    // The wait starts when a call first finds the zombie dead, even with no round in progress.
    // Found dead at 100 with the default 5 s, he returns on the first call after 105 during a
    // round. Clearing the flag then gives the next death its own wait.
    if (!DeadTimeSeted) {
        NextSpawnTime = Time::Now() + ZombieRespawnTime;
        DeadTimeSeted = true;
    }
    Gamemode_Main* mode = GameMode.Get();
    if (!mode || !mode->RoundInProgress) return;
    if (NextSpawnTime < Time::Now()) {
        DoSpawnPlayer();
        DeadTimeSeted = false;
    }
}

}  // namespace vantrel
