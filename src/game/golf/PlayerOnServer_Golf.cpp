/*
 * Holds one player's strokes per hole, whether they still play, and when they last hit, and spawns
 * the owner's ball at the current hole. Changes are made locally and then sent to the other copies
 * of the same player, whose receiving methods repeat them without sending again. A joining owner
 * asks the master how many holes it missed, and FillEmptyScore gives those a penalty score.
 * Golf_TimeController reads the activity flag and stroke time kept here, and
 * Golf_Spectrator_Controller follows the ball's transform.
 */
#include "game/golf/PlayerOnServer_Golf.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/golf/Gamemode_Golf.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/SpectratorCamera.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerGameModeController.h"

namespace vantrel {

namespace {
/// No hole takes more strokes than this; a larger count from a peer is refused.
constexpr int32_t MaxSaneStrokes = 1000;
}  // namespace

void PlayerOnServer_Golf::Describe(Type<PlayerOnServer_Golf>& type) {
    type.Base<PlayerOnServer_Main>();
    type.Field("PlayerObject", &PlayerOnServer_Golf::PlayerObject);
    type.State("activePlayer", &PlayerOnServer_Golf::activePlayer);
    type.State("HoleScore", &PlayerOnServer_Golf::HoleScore);
    // The remote calls this class adds are registered here; SyncPlayerToAll, used after a spawn,
    // belongs to the base class.
    type.Rpc<&PlayerOnServer_Golf::SyncHoleScore>("SyncHoleScore");
    type.Rpc<&PlayerOnServer_Golf::SyncPlayerActive>("SyncPlayerActive");
    type.Rpc<&PlayerOnServer_Golf::updateStrokeTime>("updateStrokeTime");
    type.Rpc<&PlayerOnServer_Golf::updatePlayer>("updatePlayer");
    type.Rpc<&PlayerOnServer_Golf::CheckMyScoreOnServer>("CheckMyScoreOnServer");
    type.Rpc<&PlayerOnServer_Golf::FillEmptyScore>("FillEmptyScore");
}

PlayerOnServer_Golf* PlayerOnServer_Golf::MyGolfPlayer() {
    // Gives null when there is no own player or it belongs to another game mode, so callers have
    // to check.
    return dynamic_cast<PlayerOnServer_Golf*>(PlayerOnServer_Main::MyPlayer());
}

const TypeInfo& PlayerOnServer_Golf::thisType() const {
    return TypeRegistry::Of<PlayerOnServer_Golf>();
}

float PlayerOnServer_Golf::LastStrokeTime() {
    // Without a recorded time the clock starts at the first read, so nobody appears idle since
    // time 0.
    if (!hasLastStrokeTime) {
        lastStrokeTime = Time::Now();
        hasLastStrokeTime = true;
    }
    return lastStrokeTime;
}

void PlayerOnServer_Golf::SetLastStrokeTime(float value) {
    lastStrokeTime = value;
    hasLastStrokeTime = true;
}

int32_t PlayerOnServer_Golf::Score() const {
    int32_t sum = 0;
    for (int32_t s : HoleScore) sum += s;
    return sum;
}

int32_t PlayerOnServer_Golf::ScoreOf(int32_t hole) const {
    if (hole < 0 || hole >= static_cast<int32_t>(HoleScore.size())) return 0;
    return HoleScore[static_cast<std::size_t>(hole)];
}

int32_t PlayerOnServer_Golf::CompareTo(const PlayerOnServer_Main* other) const {
    // Any player ranks above null. Otherwise fewer strokes come first: 30 against 34 gives -1.
    if (!other) return 1;
    const int32_t a = Score(), b = other->Score();
    return a < b ? -1 : (a > b ? 1 : 0);
}

void PlayerOnServer_Golf::AwakeMe() {
    PlayerOnServer_Main::AwakeMe();
    if (Golf_Main_Controller* main = Golf_Main_Controller::Instance()) {
        main->CheckHoleList();
        // This fixes which holes can be scored. Without a course controller the list stays empty
        // and WriteScore refuses every index, so the controller has to be awake before players
        // are.
        HoleScore.assign(static_cast<std::size_t>(main->HoleCount()), 0);
    }
}

void PlayerOnServer_Golf::StartMe() {
    if (IsMine()) {
        if (Virtual* v = Virtual::instance()) v->myPlayer = this;
        myPlayer = this;
        // Sent to all, but only the master answers. The master itself has no earlier holes to ask
        // about.
        if (VView && !VView->isMasterClient())
            VView->RPC<&PlayerOnServer_Golf::CheckMyScoreOnServer>(thisType(), RpcTarget::All);
        UpdateStrokeTime();
        DoUpdate();
    } else {
        lastStrokeTime = Time::Now();
    }
    PlayerOnServer_Main::StartMe();
}

bool PlayerOnServer_Golf::WriteScore(int32_t id, int32_t howMuch) {
    // The values may come from a peer, so both are checked before the index is used. With 18
    // holes, ids 0 to 17 and counts 0 to 1000 pass. The result tells callers whether to go on.
    if (id < 0 || id >= static_cast<int32_t>(HoleScore.size()) || howMuch < 0 || howMuch > MaxSaneStrokes) {
        Log::Error("PlayerOnServer_Golf: score {} for hole {} ignored", howMuch, id);
        return false;
    }
    HoleScore[static_cast<std::size_t>(id)] = howMuch;
    return true;
}

void PlayerOnServer_Golf::SyncScore(int32_t id, int32_t howMuch) {
    // A refused score is neither sent on nor counted as a stroke.
    if (!WriteScore(id, howMuch)) return;
    UpdateStrokeTime();
    if (VView)
        VView->RPC<&PlayerOnServer_Golf::SyncHoleScore>(thisType(), RpcTarget::OtherBuffered, id, howMuch);
}

void PlayerOnServer_Golf::SyncHoleScore(int32_t id, int32_t howMuch) {
    // On a copy the peer does not own, UpdateStrokeTime returns at once; there the clock moves
    // through the updateStrokeTime call sent by the owner.
    if (WriteScore(id, howMuch)) UpdateStrokeTime();
}

void PlayerOnServer_Golf::ChangePlayerActive(bool b) {
    activePlayer = b;
    // Idle time counts from the moment the state changes, so a player who has just spawned is not
    // taken for a dawdler because of the previous hole.
    lastStrokeTime = Time::Now();
    if (VView) VView->RPC<&PlayerOnServer_Golf::SyncPlayerActive>(thisType(), RpcTarget::OtherBuffered, b);
}

void PlayerOnServer_Golf::SyncPlayerActive(bool b) {
    activePlayer = b;
    lastStrokeTime = Time::Now();
}

void PlayerOnServer_Golf::UpdateStrokeTime() {
    if (!IsMine()) return;
    lastStrokeTime = Time::Now();
    if (VView) VView->RPC<&PlayerOnServer_Golf::updateStrokeTime>(thisType(), RpcTarget::OtherBuffered);
}

void PlayerOnServer_Golf::updateStrokeTime() {
    // No time travels with the call: every peer stamps its own clock, which is the one its idle
    // check compares with.
    lastStrokeTime = Time::Now();
}

void PlayerOnServer_Golf::UpdatePlayer() {
    // Reaches every copy of this player, but only the one on the owner's machine spawns a ball.
    if (VView) VView->RPC<&PlayerOnServer_Golf::updatePlayer>(thisType(), RpcTarget::All);
}

void PlayerOnServer_Golf::updatePlayer() {
    if (IsMine()) DoSpawnPlayer();
}

void PlayerOnServer_Golf::CheckMyScoreOnServer() {
    if (!VantrelNetwork::IsMasterClient()) return;
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    Gamemode_Golf* mode = Gamemode_Golf::instance();
    if (!main || !mode) return;
    // The index of the current hole equals the number of holes before it: at index 3, holes 0, 1
    // and 2 were missed.
    int32_t n = main->CurrentHoleNumber;
    // Before the first hole the restart flag is still up from the mode's start: nothing was missed.
    if (mode->ReStartInProgress && mode->HoleCounter >= 0) ++n;
    if (n > 0 && VView) VView->RPC<&PlayerOnServer_Golf::FillEmptyScore>(thisType(), RpcTarget::All, n);
}

void PlayerOnServer_Golf::FillEmptyScore(int32_t holes) {
    // Offline play has no holes missed by joining late.
    if (Virtual::offlineMode()) return;
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    if (!main) return;
    // The count comes from a peer: never past the course.
    const int32_t n = std::min(holes, main->HoleCount());
    if (n != holes) Log::Error("PlayerOnServer_Golf: FillEmptyScore {} cut to {}", holes, n);
    for (int32_t i = 0; i < n; ++i) {
        Golf_Hole_Controller* hole = main->Hole(i);
        // Twice par, capped by the stroke limit: par 4 with a limit of 10 scores 8, par 6 scores
        // 10.
        if (hole) SyncScore(i, std::min(hole->MaxStrokes, 2 * hole->PAR));
    }
}

void PlayerOnServer_Golf::DoUpdate() {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader || !loader->GamemodeReady) {
        // Tries again every second until the loader reports the game mode ready; nothing is
        // spawned before that.
        CallAfter(1, &PlayerOnServer_Golf::DoUpdate);
        return;
    }
    Gamemode_Golf* mode = Gamemode_Golf::instance();
    if (!mode) return;
    // Brings the ball in line with the mode: it is spawned when a round runs without one, and
    // removed when spawning is disabled. In any other combination nothing changes.
    if (!mode->PlayerSpawnDisabled && !PlayerAlive() && mode->RoundInProgress) {
        DoSpawnPlayer();
    } else if (mode->PlayerSpawnDisabled && PlayerAlive()) {
        VantrelNetwork::Destroy(spawnedPlayer.Get());
        if (SpectratorCamera* camera = SpectratorCamera::instance.Get()) camera->ShowSpectratorCamera();
    }
}

void PlayerOnServer_Golf::DoSpawnPlayer() {
    // These checks come before the old ball is destroyed, so a refused spawn leaves the existing
    // one in place.
    if (!IsMine()) return;
    if (Gamemode_Golf* mode = Gamemode_Golf::instance())
        if (mode->PlayerSpawnDisabled) return;
    Golf_Main_Controller* main = Golf_Main_Controller::Instance();
    Golf_Hole_Controller* hole = main ? main->CurrentHole() : nullptr;
    if (!hole) return;
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    if (SceneObject* old = spawnedPlayer.Get()) VantrelNetwork::Destroy(old);
    // Marks the player as playing on the other peers as well and restarts the idle clock, which
    // Golf_TimeController uses to count active and idle players.
    ChangePlayerActive(true);
    Transform* point = hole->SpawnPoint();
    SceneObject* ball = VantrelNetwork::Instantiate(PlayerObject, point->Position(), point->Rotation());
    if (!ball) {
        Log::Error("PlayerOnServer_Golf: no ball template {}", PlayerObject);
        return;
    }
    SetSpawnedPlayer(ball);
    // Golf_Spectrator_Controller follows this transform, so it has to be replaced with each new
    // ball.
    SpawnedPlayerTransform = &ball->GetTransform();
    if (Virtual* v = Virtual::instance()) v->SpawnedPlayer = ball;
    // Without this component the spawn stops here: listeners are not called and the ball's id is
    // not sent.
    Player = ball->GetComponentInChildren<PlayerGameModeController>(true);
    if (!Player) {
        Log::Error("PlayerOnServer_Golf DoSpawnPlayer Player is null!");
        return;
    }
    InvokeOnPlayerSpawned();
    // A pointer means nothing on another machine, so the ball is announced by its network view id.
    if (VantrelSyncView* view = ball->GetComponent<VantrelSyncView>())
        VView->RPC<&PlayerOnServer_Main::SyncPlayerToAll>(thisType(), RpcTarget::OtherBuffered,
                                                          view->ViewID());
}

}  // namespace vantrel
