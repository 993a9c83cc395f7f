/*
 * Watches a golf round and ends it, either at once when nobody is playing any more or after a
 * countdown for the slow ones. The owner of RView decides: Watch starts the countdown, and
 * UpdateMe ends the round when it reaches zero. Each peer counts down by itself between messages,
 * and SyncTime overwrites its value with the owner's. CheckRoundActive gates Watch; once cleared,
 * Watch does nothing until the flag is raised again.
 */
#include "game/golf/Golf_TimeController.h"

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "game/golf/Gamemode_Golf.h"
#include "game/golf/Golf_Ball_Controller.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/MainModeLoad.h"

namespace vantrel {

void Golf_TimeController::Describe(Type<Golf_TimeController>& type) {
    type.Base<CustomBehaviour>();
    type.Field("DefaultTimeForLastPlayer", &Golf_TimeController::DefaultTimeForLastPlayer);
    type.Field("All", &Golf_TimeController::All);
    type.Field("HurryTime", &Golf_TimeController::HurryTime);
    type.Field("RView", &Golf_TimeController::RView);
    type.State("CurrentTime", &Golf_TimeController::CurrentTime);
    type.State("TimerActive", &Golf_TimeController::TimerActive);
    type.State("CheckRoundActive", &Golf_TimeController::CheckRoundActive);
    type.Rpc<&Golf_TimeController::SyncTime>("SyncTime");
}

const TypeInfo& Golf_TimeController::thisType() {
    return TypeRegistry::Of<Golf_TimeController>();
}

std::string Golf_TimeController::FormatTime(float seconds) {
    seconds = std::max(0.0f, seconds);
    const int whole = static_cast<int>(seconds);
    // The fraction is cut, not rounded: 7.0625 gives 6 hundredths and prints as 7.06.
    int hundredths = static_cast<int>((seconds - static_cast<float>(whole)) * 100);
    hundredths = std::clamp(hundredths, 0, 99);
    return std::to_string(whole) + "." + (hundredths < 10 ? "0" : "") + std::to_string(hundredths);
}

bool Golf_TimeController::NeedsCountdown(int32_t size, int32_t playing, int32_t idle) {
    // Nobody waits for a lone player, and if all registered players idle there is nobody to hurry
    // them for. An empty list also ends here, since 0 equals 0.
    if (size == 1 || idle == size) return false;
    // True when everyone still playing idles, and also when nobody plays: size 3 with 0 playing
    // and 0 idle starts a countdown.
    if (idle == playing) return true;
    // With 10 players the limit is 2, so one left playing is enough. With 4 it is 0.8, cut to 0
    // and raised to 1, so a single active player who keeps hitting is not hurried.
    return playing < std::max(1, static_cast<int32_t>(0.2f * static_cast<float>(size)));
}

bool Golf_TimeController::HasPlayers(const std::vector<PlayerOnServer_Main*>& list) {
    for (PlayerOnServer_Main* p : list)
        if (p && p->PlayerAlive()) return true;
    return false;
}

bool Golf_TimeController::IsOwner() const {
    return RView && RView->IsMine();
}

void Golf_TimeController::AwakeMe() {
    instance = this;
    if (!RView) RView = Owner().GetComponent<VantrelSyncView>();
    if (All) All->SetActive(false);
}

void Golf_TimeController::StartMe() {
    Main = MainModeLoad::Instance();
    if (!IsOwner()) return;
    if (Gamemode_Golf* mode = Gamemode_Golf::instance()) {
        // Called before the subscription, so this first end of round does not reach ResetTimer
        // through it.
        mode->EndRound();
        mode->OnRoundEnded.Add(this, &Golf_TimeController::ResetTimer);
    }
    CallRepeating(1, 1, &Golf_TimeController::Watch);
}

void Golf_TimeController::Watch() {
    Gamemode_Golf* mode = Gamemode_Golf::instance();
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!mode || !loader || !mode->RoundInProgress || !CheckRoundActive) return;
    const auto players = loader->Players();
    const int32_t size = static_cast<int32_t>(players.size());
    int32_t playing = 0, idle = 0;
    const bool anyBall = HasPlayers(players);
    for (PlayerOnServer_Main* p : players) {
        auto* g = dynamic_cast<PlayerOnServer_Golf*>(p);
        if (!g || !g->PlayerAlive() || !g->activePlayer) continue;
        ++playing;
        // LastStrokeTime starts the clock on its first read, so a player without a recorded stroke
        // begins at 0 seconds idle. The idle ones are a subset of those playing.
        if (Time::Now() - g->LastStrokeTime() > 30) ++idle;
    }
    // Everybody is done and at least one ball still lives, so no countdown is needed. The flag is
    // cleared first so that the next tick does not end the round again.
    if (size > 0 && playing == 0 && anyBall) {
        CheckRoundActive = false;
        mode->EndRound();
        return;
    }
    // A countdown already running is left alone; otherwise each tick would set it back to the full
    // time.
    if (!TimerActive && NeedsCountdown(size, playing, idle)) {
        TimerActive = true;
        CurrentTime = DefaultTimeForLastPlayer;
        SyncTimeChange(CurrentTime);
    }
}

void Golf_TimeController::ResetTimer() {
    if (!IsOwner()) return;
    TimerActive = false;
    CurrentTime = DefaultTimeForLastPlayer;
    SyncTimeChange(CurrentTime);
}

void Golf_TimeController::StopTimer() {
    // Must change before SyncTimeChange, which reads this flag for both the panel and the message.
    TimerActive = false;
    CurrentTime = DefaultTimeForLastPlayer;
    if (IsOwner()) SyncTimeChange(CurrentTime);
    if (All) All->SetActive(false);
}

void Golf_TimeController::EndRound() {
    Log::Info("End ROUND ");
    TimerActive = false;
    CurrentTime = DefaultTimeForLastPlayer;
    SyncTimeChange(CurrentTime);
    if (Gamemode_Golf* mode = Gamemode_Golf::instance()) mode->EndRound();
}

void Golf_TimeController::SyncTimeChange(float t) {
    // The panel follows the flag on any peer that calls this; only the sending below is for the
    // owner.
    if (All && All->ActiveSelf() != TimerActive) All->SetActive(TimerActive);
    if (!RView || !IsOwner()) return;
    // Only a change of the flag goes out buffered. After a reset, the start is buffered once, the
    // values of each frame go through the plain target, and the stop is buffered again.
    if (TimerActive != SyncedTimerActive) {
        SyncedTimerActive = TimerActive;
        RView->RPC<&Golf_TimeController::SyncTime>(thisType(), RpcTarget::OtherBuffered, TimerActive, t);
    } else {
        RView->RPC<&Golf_TimeController::SyncTime>(thisType(), RpcTarget::Other, TimerActive, t);
    }
}

void Golf_TimeController::SyncTime(bool active, float t) {
    TimerActive = active;
    if (All && All->ActiveSelf() != active) All->SetActive(active);
    CurrentTime = t;
    Redraw();
}

void Golf_TimeController::Redraw() {
    if (HurryTime) HurryTime->SetText(FormatTime(CurrentTime));
}

void Golf_TimeController::UpdateMe() {
    if (!TimerActive) return;
    CurrentTime -= Time::DeltaTime();
    if (IsOwner()) {
        // The value sent may already be slightly below zero; FormatTime shows that as 0.00.
        SyncTimeChange(CurrentTime);
        if (CurrentTime <= 0) {
            if (MainModeLoad* loader = MainModeLoad::Instance())
                for (PlayerOnServer_Main* p : loader->Players()) {
                    auto* g = dynamic_cast<PlayerOnServer_Golf*>(p);
                    // Only those still playing with a living ball get the forced finish; players
                    // who are done keep their result.
                    if (!g || !g->activePlayer || !g->PlayerAlive()) continue;
                    if (SceneObject* ball = g->SpawnedPlayer())
                        if (auto* c = ball->GetComponent<Golf_Ball_Controller>()) c->SyncBadVictory();
                }
            // Cleared before the round ends, so Watch cannot start a new countdown for the same
            // round.
            CheckRoundActive = false;
            EndRound();
        }
    }
    // On the owner EndRound has already restored the default time by now, so the clamp matters for
    // peers still waiting for the owner's message.
    CurrentTime = std::max(0.0f, CurrentTime);
    Redraw();
}

}  // namespace vantrel
