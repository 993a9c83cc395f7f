/*
 * Ends a round either when a check repeated once a second finds a winner or when the round clock
 * runs out. The repeating call begins at a round start or on a change of master, and
 * CheckVictoryInProgress keeps it single; each run passes the shared gates before it counts
 * anything. The free-for-all variant replaces the check and the time-out but inherits the
 * schedule, the gates and the hold that addTimeToLastDoing puts on checks.
 */
#include "game/session/modes/CheckVictoryBase.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/TimeUpdater.h"

namespace vantrel {

void CheckVictoryBase::Describe(Type<CheckVictoryBase>& type) {
    type.Base<GameMode_Base>();
    type.Field("GameMode", &CheckVictoryBase::GameMode);
    type.Field("MinimalTeamsToVictory", &CheckVictoryBase::MinimalTeamsToVictory);
    type.Field("TeamForTimeOutVictory", &CheckVictoryBase::TeamForTimeOutVictory);
    type.Field("NoVictoryTeam", &CheckVictoryBase::NoVictoryTeam);
    type.State("CheckVictoryInProgress", &CheckVictoryBase::CheckVictoryInProgress);
    type.State("RoundStartTime", &CheckVictoryBase::RoundStartTime);
    type.State("LastDoingTime", &CheckVictoryBase::LastDoingTime);
    type.Rpc<&CheckVictoryBase::addTimeToLastDoing>("addTimeToLastDoing");
}

Gamemode_Main* CheckVictoryBase::Mode() {
    return GameMode ? GameMode.Get() : Gamemode_Main::Current();
}

bool CheckVictoryBase::IsMaster() {
    return VView && VView->IsMine();
}

void CheckVictoryBase::AwakeMe() {
    instance = this;
    ReadyToStart = true;
    if (!GameMode) GameMode = Gamemode_Main::Current();
    if (Gamemode_Main* mode = GameMode.Get())
        mode->OnStartingNewRound.Add(this, &CheckVictoryBase::OnRoundStarted);
}

void CheckVictoryBase::StartMe() {
    if (TimeUpdater* clock = TimeUpdater::Instance()) clock->OnTimeOut.Add(this, &CheckVictoryBase::TimeOut);
}

void CheckVictoryBase::OnDestroy() {
    // Cleared only while it still points here, so a newer check that has taken the place is kept.
    if (instance.Get() == this) instance.Reset();
}

void CheckVictoryBase::OnRoundStarted() {
    // Set ahead of the master test, so a peer that becomes master later has it too. For a round
    // starting at 100 it is 105, and the runs at about 103 and 104 stop at the gate.
    RoundStartTime = Time::Now() + 5;
    if (IsMaster() && !CheckVictoryInProgress) {
        CheckVictoryInProgress = true;
        CallRepeating(3, 1, &CheckVictoryBase::RunCheck);
    }
}

void CheckVictoryBase::ReadyToChangeMasterClient(uint64_t) {
    if (CheckVictoryInProgress) return;
    CheckVictoryInProgress = true;
    CallRepeating(1, 1, &CheckVictoryBase::RunCheck);
}

void CheckVictoryBase::TimeOut() {
    // A clock that runs out between rounds decides nothing: it would pay a victory nobody played.
    Gamemode_Main* mode = Mode();
    if (!mode || !mode->RoundInProgress) return;
    // The cast through int64_t keeps the sign: team 2 stays 2, and -1 becomes the largest
    // uint64_t, which converts back to -1.
    mode->ShowVictory(static_cast<uint64_t>(static_cast<int64_t>(TeamForTimeOutVictory)));
}

void CheckVictoryBase::AddTimeToLastDoing() {
    // Named by the base type, where the call is registered, even when this component is the
    // free-for-all one.
    if (VView)
        VView->RPC<&CheckVictoryBase::addTimeToLastDoing>(TypeRegistry::Of<CheckVictoryBase>(),
                                                          RpcTarget::MasterClient);
}

void CheckVictoryBase::addTimeToLastDoing() {
    // Each call restarts the hold instead of adding to it: calls at 10 and 11 hold the checks
    // until 14.
    LastDoingTime = Time::Now() + 3;
}

bool CheckVictoryBase::GatesOpen() {
    Gamemode_Main* mode = Mode();
    if (!mode || !mode->RoundInProgress) return false;
    if (!(RoundStartTime < Time::Now())) return false;
    if (mode->NeedRoundPrepare && !mode->RoundPrepareEnded) return false;
    return LastDoingTime < Time::Now();
}

void CheckVictoryBase::CheckVictory() {
    if (!GatesOpen()) return;
    Gamemode_Main* mode = Mode();
    // With no priority team alive the winner stays NoVictoryTeam. With teams 0 and 2 as priority
    // and only 2 alive, alive is 1 and the winner 2, which meets the default minimum of 1.
    int32_t winner = NoVictoryTeam, alive = 0;
    for (std::size_t i = 0; i < mode->Teams.size(); ++i)
        if (mode->Teams[i].isPriority && mode->CountAliveTeam(static_cast<int32_t>(i)) > 0) {
            ++alive;
            winner = static_cast<int32_t>(i);
        }
    Log::Debug("Teams alive {}", alive);
    if (alive <= MinimalTeamsToVictory)
        mode->ShowVictory(static_cast<uint64_t>(static_cast<int64_t>(winner)));
}

void CheckVictoryFFA::Describe(Type<CheckVictoryFFA>& type) {
    type.Base<CheckVictoryBase>();
}

uint64_t CheckVictoryFFA::BestPlayerID(bool& found) {
    found = false;
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return 0;
    // Emptied references go first, since the comparison dereferences its left side. The sort then
    // reorders the loader's own list, not a copy.
    std::erase_if(loader->PlayersOnServer, [](const Ref<PlayerOnServer_Main>& p) { return !p; });
    auto& players = loader->PlayersOnServer;
    std::sort(players.begin(), players.end(),
              [](const Ref<PlayerOnServer_Main>& a, const Ref<PlayerOnServer_Main>& b) {
                  return a->CompareTo(b.Get()) < 0;
              });
    if (players.empty()) return 0;
    found = true;
    return players.front()->PlayerID;
}

void CheckVictoryFFA::CheckVictory() {
    if (!GatesOpen()) return;
    bool found = false;
    const uint64_t best = BestPlayerID(found);
    if (!found) return;
    PlayerOnServer_Main* top = MainModeLoad::Instance()->GetPlayerByOwnerID(best);
    Log::Debug("Best player score {}", top ? top->Score() : 0);
    // More than 9 kills means 10 or more, and only the first player in the sort order is tested.
    if (top && top->Kills() > KillsToWin - 1) Mode()->ShowVictory(best);
}

void CheckVictoryFFA::TimeOut() {
    Gamemode_Main* mode = Mode();
    if (!mode || !mode->RoundInProgress) return;
    bool found = false;
    const uint64_t best = BestPlayerID(found);
    if (found)
        mode->ShowVictory(best);
    else
        mode->EndRound();
}

}  // namespace vantrel
