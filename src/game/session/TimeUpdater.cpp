/*
 * Runs the round countdown from a start and an end stamp in shared network time, so that each peer
 * works out the time left by itself. The master sends its stamps through SyncTimeNow, and the
 * others take them over in syncNewRoundTime. MinusTime ticks once a second from AwakeMe on and
 * raises either the new time or, on the master, the time-out.
 */
#include "game/session/TimeUpdater.h"

#include <cmath>

#include "base/Clock.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/Gamemode_Main.h"

namespace vantrel {

void TimeUpdater::Describe(Type<TimeUpdater>& type) {
    type.Base<GameMode_Base>();
    type.Field("RoundTime", &TimeUpdater::RoundTime);
    type.State("LastTimeInSeconds", &TimeUpdater::LastTimeInSeconds);
    type.State("RoundStartTime", &TimeUpdater::RoundStartTime);
    type.State("RoundEndTime", &TimeUpdater::RoundEndTime);
    type.State("WaitToRestart", &TimeUpdater::WaitToRestart);
    type.Rpc<&TimeUpdater::syncNewRoundTime>("syncNewRoundTime");
    type.Rpc<&TimeUpdater::SyncAddTime>("SyncAddTime");
    type.Action("AddTime", &TimeUpdater::AddTime);
}

bool TimeUpdater::IsMaster() {
    return VView && VView->IsMine();
}

void TimeUpdater::AwakeMe() {
    instance = this;
    ResetTimer();
    if (Virtual* v = Virtual::instance()) v->TimeUpdate = this;
    ReadyToStart = true;
    CallRepeating(0, 1, &TimeUpdater::MinusTime);
}

// At speed 2 a round of 300 game seconds spans 150 seconds of network time. MinusTime multiplies
// by the speed to get back to game seconds.
double TimeUpdater::NetworkSpan(double gameSeconds) {
    return gameSeconds / Clock::Speed();
}

void TimeUpdater::ResetTimer() {
    RoundStartTime = VantrelNetwork::GetTime();
    RoundEndTime = RoundStartTime + NetworkSpan(RoundTime);
    SyncTimeNow();
    WaitToRestart = false;
}

void TimeUpdater::AddTime(int32_t time) {
    if (IsMaster()) {
        RoundEndTime += NetworkSpan(time);
        SyncTimeNow();
    } else if (VView) {
        VView->RPC<&TimeUpdater::SyncAddTime>(TypeRegistry::Of<TimeUpdater>(), RpcTarget::MasterClient, time);
    }
}

void TimeUpdater::SyncAddTime(int32_t time) {
    RoundEndTime += NetworkSpan(time);
    SyncTimeNow();
}

void TimeUpdater::SyncTimeNow() {
    if (!IsMaster()) return;
    VView->RPC<&TimeUpdater::syncNewRoundTime>(TypeRegistry::Of<TimeUpdater>(), RpcTarget::Other,
                                               RoundStartTime, RoundEndTime);
}

void TimeUpdater::syncNewRoundTime(double start, double end) {
    RoundStartTime = start;
    RoundEndTime = end;
}

void TimeUpdater::MinusTime() {
    const double left = (RoundEndTime - VantrelNetwork::GetTime()) * Clock::Speed();
    // Truncation drops the last partial second, so 0.9 left already counts as run out. A value
    // that is not finite, as a zero speed gives, becomes 0 because converting it to an integer is
    // undefined.
    LastTimeInSeconds = std::isfinite(left) ? static_cast<int32_t>(std::trunc(left)) : 0;
    if (LastTimeInSeconds <= 0) {
        if (IsMaster() && !WaitToRestart) {
            Gamemode_Main* mode = Gamemode_Main::Current();
            if (mode && mode->RoundTimeEnabled) {
                InvokeTimeOut();
                // Keeps the following ticks from raising the time-out again until ResetTimer
                // clears the flag.
                WaitToRestart = true;
            } else {
                // Without a mode that limits its rounds the clock simply starts over.
                ResetTimer();
            }
        }
        return;
    }
    InvokeNewTime();
}

void TimeUpdater::InvokeTimeOut() {
    OnTimeOut.Raise();
}
void TimeUpdater::InvokeNewTime() {
    OnTimeUpdated.Raise(LastTimeInSeconds);
}

void TimeUpdater::PlayerConnected() {
    SyncTimeNow();
}

// Moves the end on this peer alone; nothing is sent from here.
void TimeUpdater::ReadyToChangeMasterClient(uint64_t) {
    RoundEndTime = VantrelNetwork::GetTime() + NetworkSpan(2);
    LastTimeInSeconds = 2;
}

}  // namespace vantrel
