/*
 * Runs the round cycle on the master and mirrors its state to the other peers. StartMe schedules
 * StartNewRound, whose routine PrepareToStart waits for players, draws the teams and announces the
 * round. EndRound closes it and starts CheckPlayersToStart, which announces the end and schedules
 * either the next round or the map change. The two flags RoundInProgress and ReStartInProgress
 * decide which steps may run; remote calls carry them, the prepare state and the remaining rounds
 * to everyone.
 */
#include "game/session/Gamemode_Main.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/Random.h"
#include "engine/scene/GuardMessage.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/MainModeLoad.h"
#include "game/session/MapChanger.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/SessionRecords.h"
#include "game/session/SpawnPointIndificator.h"
#include "game/session/TimeUpdater.h"

namespace vantrel {

namespace {
// Filled by AwakeMe or by the first successful search in Current, and emptied when that mode is
// destroyed.
Ref<Gamemode_Main> current;

/// k = share x n in single precision, halves away from zero.
int32_t TeamShare(float share, int32_t n) {
    // A share of 0.25 gives 3 for 10 players (2.5 rounds up) and 0 for a single player; the
    // callers decide what a 0 means for their kind of team.
    return static_cast<int32_t>(std::round(share * static_cast<float>(n)));
}
}  // namespace

void Gamemode_Main::Describe(Type<Gamemode_Main>& type) {
    type.Base<GameMode_Base>();
    type.Field("MapChangeType", &Gamemode_Main::MapChangeType);
    type.Field("SpawnType", &Gamemode_Main::SpawnType);
    type.Field("ChatPosition", &Gamemode_Main::ChatPosition);
    type.Field("MapChangerScript", &Gamemode_Main::MapChangerScript);
    type.Field("Teams", &Gamemode_Main::Teams);
    type.Field("ReGenerateTeamsOnRound", &Gamemode_Main::ReGenerateTeamsOnRound);
    type.Field("RequiredTeamSelect", &Gamemode_Main::RequiredTeamSelect);
    type.Field("RequiredTeamBalance", &Gamemode_Main::RequiredTeamBalance);
    type.Field("TimeBeforeNextRound", &Gamemode_Main::TimeBeforeNextRound);
    type.Field("TeamDamageEnabled", &Gamemode_Main::TeamDamageEnabled);
    type.Field("RoundsOnMap", &Gamemode_Main::RoundsOnMap);
    type.Field("SpectratorOptions", &Gamemode_Main::SpectratorOptions);
    type.Field("NeedRoundPrepare", &Gamemode_Main::NeedRoundPrepare);
    type.Field("RoundPrepareTime", &Gamemode_Main::RoundPrepareTime);
    type.Field("EnableDamageInRoundPrepare", &Gamemode_Main::EnableDamageInRoundPrepare);
    type.Field("RoundTimeEnabled", &Gamemode_Main::RoundTimeEnabled);
    type.Field("DefaultTeam", &Gamemode_Main::DefaultTeam);
    type.Field("TimeBeforeStartMapChange", &Gamemode_Main::TimeBeforeStartMapChange);
    type.Field("TimeBeforeFirstStart", &Gamemode_Main::TimeBeforeFirstStart);
    type.Field("RagdollDestroyTime", &Gamemode_Main::RagdollDestroyTime);
    type.Field("MinimalPlayersForThisGamemode", &Gamemode_Main::MinimalPlayersForThisGamemode);
    type.Field("WeaponTimeLimited", &Gamemode_Main::WeaponTimeLimited);
    type.Field("WeaponDestroyTime", &Gamemode_Main::WeaponDestroyTime);
    type.Field("ReSpawnEnabled", &Gamemode_Main::ReSpawnEnabled);
    type.Field("EnableBhop", &Gamemode_Main::EnableBhop);
    type.State("RoundInProgress", &Gamemode_Main::RoundInProgress);
    type.State("ReStartInProgress", &Gamemode_Main::ReStartInProgress);
    type.State("RoundPrepareEnded", &Gamemode_Main::RoundPrepareEnded);
    type.State("LastPlayesWaitTime", &Gamemode_Main::LastPlayesWaitTime);
    // The remote calls sent in this class are all registered here, under Gamemode_Main; a new one
    // needs its own line.
    type.Rpc<&Gamemode_Main::SyncRoundActiveInfo>("SyncRoundActiveInfo");
    type.Rpc<&Gamemode_Main::syncRBCM>("syncRBCM");
    type.Rpc<&Gamemode_Main::InvokeOnStartingNewRound>("InvokeOnStartingNewRound");
    type.Rpc<&Gamemode_Main::SyncRoundPrepareState>("SyncRoundPrepareState");
    type.Rpc<&Gamemode_Main::SyncRoundEnded>("SyncRoundEnded");
    type.Rpc<&Gamemode_Main::ShowWinTeam>("ShowWinTeam");
    type.Rpc<&Gamemode_Main::InvokeAddTime>("InvokeAddTime");
    type.Rpc<&Gamemode_Main::SyncInvokeOnWaitNewRoundEnded>("SyncInvokeOnWaitNewRoundEnded");
    type.Rpc<&Gamemode_Main::SyncInvokeOnWaitNewRoundStart>("SyncInvokeOnWaitNewRoundStart");
    type.Rpc<&Gamemode_Main::SyncInvokeOnWaitMapChangeStarted>("SyncInvokeOnWaitMapChangeStarted");
    type.Rpc<&Gamemode_Main::SyncInvokeOnWaitMapChangeStartEnded>("SyncInvokeOnWaitMapChangeStartEnded");
    type.Action("StartNewRound", &Gamemode_Main::StartNewRound);
    type.Action("StartMapChange", &Gamemode_Main::StartMapChange);
    type.Action("EndRound", &Gamemode_Main::EndRound);
}

Gamemode_Main* Gamemode_Main::Current() {
    if (Gamemode_Main* mode = current.Get()) return mode;
    // Reached before AwakeMe has run or after the mode is gone; while no mode exists, each call
    // searches the scene again.
    current = Runtime::Get().FindFirst<Gamemode_Main>();
    return current.Get();
}

const TypeInfo& Gamemode_Main::thisType() const {
    // Names this class, not the derived one, because the remote calls above are registered for it.
    return TypeRegistry::Of<Gamemode_Main>();
}

bool Gamemode_Main::IsMaster() {
    // False without a view too, so code behind this check can use VView without testing it again.
    return VView && VView->IsMine();
}

void Gamemode_Main::AwakeMe() {
    Log::Info("GameMode Awake!");
    if (!MapChangerScript) MapChangerScript = MapChanger::Instance();
    current = this;
    if (Virtual* v = Virtual::instance()) {
        v->gameModeBase = this;
        if (ChatControl* chat = v->Chat()) {
            chat->ChangeChatPosition(ChatPosition);
            OnWaitPlayersToStart.Add(chat, &ChatControl::EventWaitPlayers);
        }
    }
    // Attach the non-priority teams to the priority team they name.
    for (RoleInfo& team : Teams) {
        if (team.isPriority) continue;
        for (std::size_t j = 0; j < Teams.size(); ++j)
            if (Teams[j].Name == team.MyTeamNameInPriority) {
                // The first team with the name wins; with no match, MyPriorityTeamID keeps its
                // earlier value.
                team.MyPriorityTeamID = static_cast<int32_t>(j);
                break;
            }
    }
    // A mode that spawns its players at once (the sandbox) may place the first body before its own start.
    PrepareSpawnPoints();
}

void Gamemode_Main::StartMe() {
    Log::Info("GameMode Start!");
    if (MainModeLoad* loader = MainModeLoad::Instance()) loader->GameMode = &Owner();
    if (IsMaster()) {
        ReadyToStart = true;
        // Until the first round starts this flag makes EndRound return early, so a clock at zero
        // cannot end a round that never began.
        ReStartInProgress = true;
        VView->RPC<&Gamemode_Main::SyncRoundActiveInfo>(thisType(), RpcTarget::AllBuffered, RoundInProgress,
                                                        ReStartInProgress);
    }
    PrepareSpawnPoints();
    GamemodeStart();
    DoStartNewRound();
}

void Gamemode_Main::OnDestroy() {
    // Another mode may already have registered itself; only the entry for this object is cleared.
    if (current.Get() == this) current.Reset();
}

void Gamemode_Main::SetRoundsBeforeChangeMap(int32_t value) {
    RoundsOnMap = value;
    // The value must be stored first, because SyncRBCM sends what roundsBeforeChangeMap returns.
    SyncRBCM();
}

void Gamemode_Main::SyncRBCM() {
    if (VView)
        VView->RPC<&Gamemode_Main::syncRBCM>(thisType(), RpcTarget::AllBuffered, roundsBeforeChangeMap());
}

void Gamemode_Main::syncRBCM(int32_t v) {
    RoundsOnMap = v;
}

void Gamemode_Main::ShowVictory(uint64_t PriorityTeamID) {
    if (VView) VView->RPC<&Gamemode_Main::ShowWinTeam>(thisType(), RpcTarget::All, PriorityTeamID);
    // EndRound does nothing off the master or outside a running round, but the winner has been
    // announced by then in either case.
    EndRound();
}

void Gamemode_Main::ShowWinTeam(uint64_t team) {
    OnWinTeamShowed.Raise(team);
}

RoleInfo& Gamemode_Main::GetTeamInfo(int32_t Team) {
    return Teams.at(static_cast<std::size_t>(Team));
}

void Gamemode_Main::DestroyAllBodies(bool logNames) {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return;
    for (PlayerOnServer_Main* p : loader->Players()) {
        p->DestroyPlayer();
        if (logNames) Log::Info("Destroying player {}", p->Name());
    }
}

void Gamemode_Main::PrepareSpawnPoints() {
    const auto markers = Runtime::Get().FindAll<SpawnPointIndificator>();
    for (std::size_t i = 0; i < Teams.size(); ++i) {
        // AwakeMe and StartMe both fill these lists, so without the clear each point would be
        // listed twice. A marker for all players goes to every team.
        Teams[i].SpawnPoints.clear();
        for (SpawnPointIndificator* marker : markers)
            if (marker->ForAllPlayers || marker->ForTeam == static_cast<int32_t>(i))
                Teams[i].SpawnPoints.emplace_back(marker->Point());
    }
}

void Gamemode_Main::DoStartNewRound() {
    if (IsMaster()) CallAfter(TimeBeforeFirstStart, &Gamemode_Main::StartNewRound);
}

void Gamemode_Main::UpdateGameMode(float time) {
    // Later calls with the time still at zero do nothing, since EndRound changes the flags on its
    // first pass.
    if (IsMaster() && time <= 0) EndRound();
}

int32_t Gamemode_Main::CountAliveTeam(int32_t teamID, bool) {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return 0;
    // A player counts through the own team id or through an attached team. If team 2 is attached
    // to priority team 0 and the living players have ids 0, 2 and 2, team 0 counts 3 and team 2
    // counts 2. An id outside the table matches only itself.
    auto inSet = [&](int32_t t) {
        if (t == teamID) return true;
        if (t < 0 || t >= static_cast<int32_t>(Teams.size())) return false;
        const RoleInfo& team = Teams[static_cast<std::size_t>(t)];
        return !team.isPriority && team.MyPriorityTeamID == teamID;
    };
    int32_t n = 0;
    for (PlayerOnServer_Main* p : loader->Players())
        if (p->PlayerAlive() && inSet(p->TeamID())) ++n;
    return n;
}

int32_t Gamemode_Main::CountTeam(int32_t teamID, bool) {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return 0;
    const bool priority = teamID >= 0 && teamID < static_cast<int32_t>(Teams.size()) &&
                          Teams[static_cast<std::size_t>(teamID)].isPriority;
    int32_t n = 0;
    for (PlayerOnServer_Main* p : loader->Players()) {
        // Unlike CountAliveTeam, this leaves out players who have not chosen a team when the mode
        // requires a choice, and players with a negative team id.
        if (RequiredTeamSelect && !p->TeamSelected()) continue;
        const int32_t t = p->TeamID();
        if (t < 0) continue;
        if (t == teamID) {
            ++n;
        } else if (priority && t < static_cast<int32_t>(Teams.size()) &&
                   Teams[static_cast<std::size_t>(t)].MyPriorityTeamID == teamID) {
            ++n;
        }
    }
    return n;
}

void Gamemode_Main::FindTeamForMe(uint64_t PlayerID) {
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* player = loader ? loader->GetPlayerByOwnerID(PlayerID) : nullptr;
    if (!player) return;
    int32_t best = -1;
    int32_t bestSize = INT32_MAX;
    for (std::size_t i = 0; i < Teams.size(); ++i) {
        const int32_t size = CountTeam(static_cast<int32_t>(i));
        // A team without a maximum wins only by being smaller than the best so far, while a team
        // with a maximum wins whenever it has room. With sizes 4 and 2 in two open teams and then
        // 3 of 5 in a limited one, the limited team is taken. If every team is full, best stays -1
        // and the player's team is left alone.
        if (!Teams[i].hasMaximal && size < bestSize) {
            best = static_cast<int32_t>(i);
            bestSize = size;
        } else if (Teams[i].hasMaximal && size < Teams[i].TeamMaximal) {
            best = static_cast<int32_t>(i);
            bestSize = size;
        }
    }
    if (best >= 0) player->SetTeamID(best);
}

void Gamemode_Main::StartMapChange() {
    Log::Debug("StartMapChange ");
    // With no rounds left, a CheckPlayersToStart that gets past its wait later takes the map
    // change branch instead of scheduling another round.
    SetRoundsBeforeChangeMap(0);
    OnWaitMapChangeStartEnded();
    // The hook has just run here, so the call goes to the other peers only; sending it to all
    // would run it twice on this one.
    if (VView) VView->RPC<&Gamemode_Main::SyncInvokeOnWaitMapChangeStartEnded>(thisType(), RpcTarget::Other);
    if (!MapChangerScript) MapChangerScript = MapChanger::Instance();
    if (MapChangerScript) MapChangerScript->StartMapChange();
}

bool Gamemode_Main::CheckReadyToNewRound() {
    MainModeLoad* loader = MainModeLoad::Instance();
    // Two registered players are enough to end the wait in CheckPlayersToStart, even when the
    // minimum is 3; PrepareToStart still holds the round until the minimum is met. A true result
    // also resets the clock and raises OnAddTime, so this is more than a query.
    if (!loader || loader->Players().size() < 2) return false;
    if (TimeUpdater* clock = TimeUpdater::Instance()) clock->ResetTimer();
    if (VView) VView->RPC<&Gamemode_Main::InvokeAddTime>(thisType(), RpcTarget::All, true);
    return true;
}

void Gamemode_Main::EndRound() {
    if (!IsMaster()) return;
    Log::Debug("EndRound {} {}", RoundInProgress, ReStartInProgress);
    // Only a running round can end. The flags change before anything is sent, so a second call
    // returns here and cannot start a second CheckPlayersToStart.
    if (ReStartInProgress || !RoundInProgress) return;
    RoundInProgress = false;
    ReStartInProgress = true;
    VView->RPC<&Gamemode_Main::SyncRoundActiveInfo>(thisType(), RpcTarget::AllBuffered, false, true);
    VView->RPC<&Gamemode_Main::SyncRoundPrepareState>(thisType(), RpcTarget::AllBuffered, false);
    StartRoutine(&Gamemode_Main::CheckPlayersToStart);
}

void Gamemode_Main::SyncRoundEnded() {
    Log::Debug("SyncRoundEnded has events - {}", OnRoundEnded.Count());
    if (!IsMaster()) {
        // Set before the event, so listeners already see the round as over; the master did this in
        // EndRound.
        ReStartInProgress = true;
        RoundInProgress = false;
    }
    const Guard::Message wording("Gamemode_Main SyncRoundEnded OnRoundEnded.Invoke Error ");
    OnRoundEnded.Raise();
}

int32_t Gamemode_Main::PlayersReadyToPlay() {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return 0;
    int32_t n = 0;
    for (PlayerOnServer_Main* p : loader->Players())
        if (!RequiredTeamSelect || p->TeamSelected()) ++n;
    return n;
}

void Gamemode_Main::RaiseWaitingNotice(int32_t ready) {
    const int32_t missing = MinimalPlayersForThisGamemode - ready;
    // Both waiting loops call this every frame, so the stored time limits the notices. With a
    // minimum of 3 and 1 player ready at time 50, it reports 2 missing and stays silent until the
    // time has passed 60.
    if (missing > 0 && LastPlayesWaitTime < Time::Now()) {
        LastPlayesWaitTime = Time::Now() + 10;
        InvokeOnWaitPlayersToStart(missing);
    }
}

Routine Gamemode_Main::CheckPlayersToStart() {
    ReStartInProgress = true;
    VView->RPC<&Gamemode_Main::SyncRoundEnded>(thisType(), RpcTarget::AllBuffered);
    while (true) {
        if (CheckReadyToNewRound()) break;
        const int32_t ready = PlayersReadyToPlay();
        if (ready >= MinimalPlayersForThisGamemode) break;
        RaiseWaitingNotice(ready);
        co_await NextFrame();
    }
    Log::Debug("CheckPlayersToStart ready for new Round ");
    RoundInProgress = false;
    Log::Debug("CheckPlayersToStart  rounds-{}", roundsBeforeChangeMap());
    // PrepareToStart takes one off the count when a round starts, so this is the number still to
    // play. With RoundsOnMap at 1, the start makes it 0 and the end of that round leads to the map
    // change.
    if (roundsBeforeChangeMap() > 0) {
        OnWaitNewRoundStart();
        VView->RPC<&Gamemode_Main::SyncInvokeOnWaitNewRoundStart>(thisType(), RpcTarget::Other);
        CallAfter(TimeBeforeNextRound, &Gamemode_Main::StartNewRound);
    } else {
        MapChanger* changer = MapChanger::Instance();
        // A map change already under way must not be scheduled a second time.
        if (changer && changer->MapChangeInProgress()) co_return;
        VView->RPC<&Gamemode_Main::SyncInvokeOnWaitMapChangeStarted>(thisType(), RpcTarget::Other);
        OnWaitMapChangeStarted();
        CallAfter(TimeBeforeStartMapChange, &Gamemode_Main::StartMapChange);
    }
}

void Gamemode_Main::InvokeOnStartingNewRound() {
    Log::Debug("InvokeOnStartingNewRound");
    ReStartInProgress = false;
    // PrepareToStart never sets this flag itself but sends its value to everyone afterwards, so it
    // depends on this method having run on the master.
    RoundInProgress = true;
    OnStartingNewRound.Raise();
}

void Gamemode_Main::InvokeAddTime(bool NewRound) {
    OnAddTime.Raise(NewRound);
}

void Gamemode_Main::GenerateStartRoundAllPlayersTeam() {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return;
    // A copy, so drawing players out of it leaves the loader's list whole. The count n is taken
    // once, so shares refer to all players and not to those still undrawn.
    std::vector<PlayerOnServer_Main*> undrawn = loader->Players();
    const int32_t n = static_cast<int32_t>(undrawn.size());
    if (!ReGenerateTeamsOnRound) return;
    // A count larger than the players left takes only those left: nobody is drawn twice.
    auto draw = [&](int32_t team, int32_t count, const char* what) {
        for (int32_t k = 0; k < count && !undrawn.empty(); ++k) {
            const int32_t index = Random::Range(0, static_cast<int32_t>(undrawn.size()));
            PlayerOnServer_Main* p = undrawn[static_cast<std::size_t>(index)];
            undrawn.erase(undrawn.begin() + index);
            p->SetTeamID(team);
            // Marks the player as having chosen, so that the counts include drawn players when
            // RequiredTeamSelect is on.
            p->SetTeamSelected(true);
            Log::Debug("{}{} {} LEFT {}", what, Teams[static_cast<std::size_t>(team)].Name, p->Name(),
                       undrawn.size());
        }
    };
    for (std::size_t i = 0; i < Teams.size(); ++i) {
        const RoleInfo& team = Teams[i];
        if (!team.isPriority) continue;
        if (undrawn.empty()) return;
        const int32_t k = TeamShare(team.PersentOfAll, n);
        // A priority team asks for at least one player before its maximum is applied. For 10
        // players and a share of 0.25 it asks for 3; a TeamMaximal of 2 cuts that to 2.
        int32_t count = (n < team.MinimalPlayersToBe || k == 0) ? 1 : k;
        if (team.hasMaximal) count = std::min(count, team.TeamMaximal);
        draw(static_cast<int32_t>(i), count, "PRIORITY Set player to Team ");
    }
    if (undrawn.empty()) return;
    for (std::size_t i = 0; i < Teams.size(); ++i) {
        const RoleInfo& team = Teams[i];
        if (team.isPriority) continue;
        const int32_t k = TeamShare(team.PersentOfAll, n);
        // Below its minimum an ordinary team gets nobody, where a priority team would still ask
        // for one. With 10 players and 3 already drawn, a share of 0.75 asks for 8 and takes the 7
        // left.
        int32_t count = n < team.MinimalPlayersToBe ? 0 : (k != 0 ? k : 1);
        if (team.hasMaximal) count = std::min(count, team.TeamMaximal);
        if (count >= 1) draw(static_cast<int32_t>(i), count, "Set player to Team ");
    }
    // The rest join team 0 whatever its maximum.
    if (!Teams.empty()) draw(0, static_cast<int32_t>(undrawn.size()), "PLAYERS NOT SETED  ");
}

void Gamemode_Main::StartNewRound() {
    OnWaitNewRoundEnded();
    if (VView) VView->RPC<&Gamemode_Main::SyncInvokeOnWaitNewRoundEnded>(thisType(), RpcTarget::Other);
    StartRoutine(&Gamemode_Main::PrepareToStart);
}

void Gamemode_Main::InvokeOnWaitPlayersToStart(int32_t v) {
    // The event carries one byte, so a number above 255 would wrap.
    OnWaitPlayersToStart.Raise(static_cast<uint8_t>(v));
}

Routine Gamemode_Main::PrepareToStart() {
    Log::Debug("PrepareToStart");
    while (true) {
        const int32_t ready = PlayersReadyToPlay();
        MainModeLoad* loader = MainModeLoad::Instance();
        const bool handshake = loader && loader->SyncAllWeAreReady;
        // Both conditions are read afresh each frame. When only the loader's handshake is
        // outstanding, the wait raises no notice, because no players are missing.
        if (ready >= MinimalPlayersForThisGamemode && handshake) break;
        RaiseWaitingNotice(ready);
        co_await NextFrame();
    }
    Log::Debug("PrepareToStart Generate Teams");
    // The draw comes before the start is announced, so listeners on the master find the new teams
    // in place.
    GenerateStartRoundAllPlayersTeam();
    VView->RPC<&Gamemode_Main::InvokeOnStartingNewRound>(thisType(), RpcTarget::All);
    SetRoundsBeforeChangeMap(roundsBeforeChangeMap() - 1);
    if (TimeUpdater* clock = TimeUpdater::Instance()) clock->ResetTimer();
    ReStartInProgress = false;
    // The start announcement is not buffered; this buffered call is what tells a player joining
    // later that a round is running.
    VView->RPC<&Gamemode_Main::SyncRoundActiveInfo>(thisType(), RpcTarget::AllBuffered, RoundInProgress,
                                                    ReStartInProgress);
    if (NeedRoundPrepare) {
        // RoundPrepareEnded turns true only on this path. In a mode without a prepare phase it
        // stays false, so it has to be read together with NeedRoundPrepare.
        co_await Seconds(RoundPrepareTime);
        VView->RPC<&Gamemode_Main::SyncRoundPrepareState>(thisType(), RpcTarget::AllBuffered, true);
    }
    co_await NextFrame();
}

void Gamemode_Main::SyncRoundActiveInfo(bool roundInProgress, bool reStartInProgress) {
    Log::Debug("SyncRoundActiveInfo {} {}", roundInProgress, reStartInProgress);
    RoundInProgress = roundInProgress;
    ReStartInProgress = reStartInProgress;
    // Receiving the flags is what makes a peer other than the master ready, so the loader's wait
    // there lasts until the round state has arrived.
    ReadyToStart = true;
}

void Gamemode_Main::SyncRoundPrepareState(bool prepare) {
    Log::Debug("SyncRoundPrepareState {}", prepare);
    {
        const Guard::Message wording("Gamemode_Main SyncRoundPrepareState OnPrepareChange.Invoke Error ");
        OnPrepareChange.Raise(prepare);
    }
    RoundPrepareEnded = prepare;
}

void Gamemode_Main::ReadyToChangeMasterClient(uint64_t) {
    if (!MapChangerScript) MapChangerScript = MapChanger::Instance();
    // The old master's timers and routines ran on that peer and nothing here resumes them; the new
    // master moves on to a map change instead.
    if (MapChangerScript) MapChangerScript->StartMapChange();
    if (VView)
        VView->RPC<&Gamemode_Main::SyncRoundActiveInfo>(thisType(), RpcTarget::AllBuffered, true, false);
}

RoleInfo* Gamemode_Main::FindTeamByVoiceID(int32_t id) {
    for (RoleInfo& team : Teams)
        if (team.VoiceNumber == id) return &team;
    return nullptr;
}

}  // namespace vantrel
