/*
 * Runs a golf match as a row of rounds, one per hole, and starts the map change once the course
 * has no hole left. On the master, EndRound marks the round as over and starts the player check,
 * while StartNewRound closes the scores of the finished hole, moves the course on and hands over
 * to the base class. GamemodeStart and OnDestroy belong together: the physics step and the layer
 * table are global, so what one sets the other must put back. HoleCounter is not sent to other
 * peers, which is why a change of master leads to the map change and not to the next hole.
 */
#include "game/golf/Gamemode_Golf.h"

#include "base/Log.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/CustomBehaviour.h"
#include "game/core/GlobalInGame.h"
#include "game/core/Virtual.h"
#include "game/golf/Golf_Ball_Controller.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/Golf_TimeController.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/golf/ui/Golf_Playerlist.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/SpectratorCamera.h"
#include "game/session/MainModeLoad.h"
#include "game/session/MapChanger.h"

namespace vantrel {

namespace {
Ref<Gamemode_Golf> golfInstance;
// A step of 0.002 seconds means 500 physics steps for each second of game time.
constexpr float GolfStep = 0.002f;
/// Balls start on this layer, which meets neither balls nor the ball-to-ball layer.
constexpr int BallLayer = 15;

bool MapChangeRunning() {
    MapChanger* changer = MapChanger::Instance();
    return changer && changer->MapChangeInProgress();
}

void ShowSpectator() {
    if (SpectratorCamera* camera = SpectratorCamera::instance.Get()) camera->ShowSpectratorCamera();
}
}  // namespace

// The flag is inverted on its way in: true switches both layer pairs off. The table belongs to the
// physics world and outlives this mode.
void Gamemode_Golf::SetBallLayers(bool golf) {
    PhysicsWorld& world = PhysicsModule::Get().World();
    world.SetLayerCollision(BallLayer, BallLayer, !golf);
    world.SetLayerCollision(BallLayer, Golf_Ball_Controller::BallContactLayer, !golf);
}

void Gamemode_Golf::Describe(Type<Gamemode_Golf>& type) {
    type.Base<Gamemode_Main>();
    type.State("HoleCounter", &Gamemode_Golf::HoleCounter);
    type.State("PlayerSpawnDisabled", &Gamemode_Golf::PlayerSpawnDisabled);
    type.Rpc<&Gamemode_Golf::Sync_PlayerSpawnDisabled>("Sync_PlayerSpawnDisabled");
}

Gamemode_Golf* Gamemode_Golf::instance() {
    if (Gamemode_Golf* mode = golfInstance.Get()) return mode;
    // A search that finds nothing leaves the reference unset, so the next call searches again.
    golfInstance = Runtime::Get().FindFirst<Gamemode_Golf>();
    return golfInstance.Get();
}

int32_t Gamemode_Golf::roundsBeforeChangeMap() const {
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    if (!main) return 0;
    // With nine holes, hole index 0 leaves 8 rounds and index 8 leaves 0. The course's number is
    // used because HoleCounter is valid on the master only.
    return main->HoleCount() - main->CurrentHoleNumber - 1;
}

const TypeInfo& Gamemode_Golf::thisType() const {
    return TypeRegistry::Of<Gamemode_Golf>();
}

void Gamemode_Golf::GamemodeStart() {
    Time::SetFixedDeltaTime(GolfStep);
    SetBallLayers(true);
    golfInstance = this;
}

void Gamemode_Golf::OnDestroy() {
    Time::SetFixedDeltaTime(Virtual::StandardFixedTimeStep);
    SetBallLayers(false);
    // Clears the reference only if it still points here, so a mode that has registered since keeps
    // its entry.
    if (golfInstance.Get() == this) golfInstance.Reset();
    Gamemode_Main::OnDestroy();
}

bool Gamemode_Golf::CheckReadyToNewRound() {
    MainModeLoad* loader = MainModeLoad::Instance();
    return loader && !loader->Players().empty();
}

void Gamemode_Golf::EndRound() {
    // The two flags change right after this test, so a second call for the same round does
    // nothing.
    if (!IsMaster() || !RoundInProgress || ReStartInProgress) return;
    RoundInProgress = false;
    ReStartInProgress = true;
    VView->RPC<&Gamemode_Main::SyncRoundActiveInfo>(thisType(), RpcTarget::AllBuffered, false, true);
    VView->RPC<&Gamemode_Main::SyncRoundPrepareState>(thisType(), RpcTarget::AllBuffered, false);
    StartRoutine(&Gamemode_Main::CheckPlayersToStart);
}

void Gamemode_Golf::OnWaitMapChangeStarted() {
    Golf_Playerlist::ShowPlayerlist();
    ShowSpectator();
}

void Gamemode_Golf::OnWaitMapChangeStartEnded() {
    Golf_Playerlist::HidePlayerlist();
}

void Gamemode_Golf::OnWaitNewRoundStart() {
    Golf_Playerlist::ShowPlayerlist(TimeBeforeNextRound);
}

void Gamemode_Golf::OnWaitNewRoundEnded() {
    Golf_Playerlist::HidePlayerlist();
}

// Ends the previous hole for all golfers and starts the next, or starts the map change after the
// last one. Until the increment near the end, HoleCounter still names the finished hole.
void Gamemode_Golf::StartNewRound() {
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    if (!main) {
        Log::Error("Gamemode_Golf: no course registry in the scene");
        return;
    }
    main->CheckHoleList();
    const int32_t holes = main->HoleCount();
    // A vote already running (a master switch) owns the room now: no hole may start under it.
    if (MapChangeRunning()) return;
    // With nine holes, a counter of 7 goes on to hole index 8, while 8 gives 9 >= 9 and starts the
    // map change. The early return leaves the round flags alone, so a restart begun by EndRound
    // stays marked and blocks another EndRound.
    if (HoleCounter + 1 >= holes) {
        Log::Info("Start map change {}/{}", HoleCounter, holes);
        if (!MapChangerScript) MapChangerScript = Virtual::GlobalInGameEvents().Changer;
        if (!MapChangerScript) MapChangerScript = MapChanger::Instance();
        if (MapChangerScript) MapChangerScript->StartMapChange();
        return;
    }
    ReStartInProgress = false;
    RoundInProgress = true;
    MainModeLoad* loader = MainModeLoad::Instance();
    // This is a copy, so the loop below does not depend on the loader's list staying unchanged.
    const std::vector<PlayerOnServer_Main*> players =
        loader ? loader->Players() : std::vector<PlayerOnServer_Main*>{};
    Log::Info("Start new round! {}/{}", HoleCounter, holes);
    main->SetCurrentHoleNumber(HoleCounter + 1);
    if (Golf_TimeController* timer = Golf_TimeController::instance.Get()) timer->CheckRoundActive = true;
    Log::Info("Hole {}", HoleCounter);
    Golf_Hole_Controller* ended = main->Hole(HoleCounter);
    for (PlayerOnServer_Main* p : players) {
        auto* golfer = dynamic_cast<PlayerOnServer_Golf*>(p);
        if (!golfer) continue;
        // A golfer still active did not finish the hole and is given its stroke limit as score. In
        // the first round HoleCounter is -1, so nothing is scored.
        if (golfer->activePlayer && HoleCounter >= 0 && ended)
            golfer->SyncScore(HoleCounter, ended->MaxStrokes);
        golfer->ChangePlayerActive(false);
        golfer->UpdatePlayer();
    }
    ++HoleCounter;
    Gamemode_Main::StartNewRound();
}

// Clears the old buffered calls before sending the current flags; clearing them afterwards would
// drop the new state as well.
Routine Gamemode_Golf::PrepareToStart() {
    Log::Debug("Prepare");
    if (VView) Virtual::RemoveRPCs(*VView);
    co_await NextFrame();
    VView->RPC<&Gamemode_Main::InvokeOnStartingNewRound>(thisType(), RpcTarget::All);
    ReStartInProgress = false;
    VView->RPC<&Gamemode_Main::SyncRoundActiveInfo>(thisType(), RpcTarget::AllBuffered, RoundInProgress,
                                                    ReStartInProgress);
}

void Gamemode_Golf::ReadyToChangeMasterClient(uint64_t) {
    if (!IsMaster()) return;
    // The countdown would end a hole on this peer, whose hole counter starts at -1.
    if (Golf_TimeController* timer = Golf_TimeController::instance.Get()) timer->StopTimer();
    // Both ways into the next round, the delayed call and the waiting routine, are stopped before
    // the map change begins.
    CancelCall(&Gamemode_Main::StartNewRound);
    StopRoutine(&Gamemode_Main::CheckPlayersToStart);
    Set_PlayerSpawnDisabled(true);
    Golf_Playerlist::HidePlayerlist();
    // Unlike StartNewRound, this replaces a changer that is already set.
    MapChangerScript = Virtual::GlobalInGameEvents().Changer;
    if (!MapChangerScript) MapChangerScript = MapChanger::Instance();
    if (MapChangerScript) MapChangerScript->StartMapChange();
}

// The call goes to the other peers only, so the field is set here directly and
// Sync_PlayerSpawnDisabled does not run on the sender.
void Gamemode_Golf::Set_PlayerSpawnDisabled(bool b) {
    PlayerSpawnDisabled = b;
    if (VView) VView->RPC<&Gamemode_Golf::Sync_PlayerSpawnDisabled>(thisType(), RpcTarget::OtherBuffered, b);
}

void Gamemode_Golf::Sync_PlayerSpawnDisabled(bool b) {
    PlayerSpawnDisabled = b;
    if (!b) return;
    // The vote opens now: a final scorecard must not stay locked over it.
    Golf_Playerlist::HidePlayerlist();
    ShowSpectator();
}

void SceneSystemMiniGolf::Describe(Type<SceneSystemMiniGolf>&) {}

void Golf_EmptyScene::Describe(Type<Golf_EmptyScene>& type) {
    type.Field("LoadingProcess", &Golf_EmptyScene::LoadingProcess);
}

void Golf_EmptyScene::OnStart() {
    Log::Info("Scene awaked {}", CustomBehaviour::SceneAwaked ? "True" : "False");
    if (LoadingProcess) LoadingProcess->SetActive(true);
}

}  // namespace vantrel
