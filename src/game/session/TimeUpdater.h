#pragma once
// The round clock: two stamps of the shared network time, set by the master and sent to the others;
// the time left is counted in game seconds.
#include <cstdint>

#include "engine/scene/Event.h"
#include "game/session/GameMode_Base.h"

namespace vantrel {

/// Counts the whole seconds left in the round on every peer; only the master raises the time-out.
class TimeUpdater : public GameMode_Base {
public:
    static void Describe(Type<TimeUpdater>& type);

    static inline Ref<TimeUpdater> instance;
    static TimeUpdater* Instance() { return instance.Get(); }

    int32_t RoundTime = 300;  // seconds
    int32_t LastTimeInSeconds = 0;
    double RoundStartTime = 0;  // network time, seconds
    double RoundEndTime = 0;    // network time, seconds
    Event<int32_t> OnTimeUpdated;
    Event<> OnTimeOut;
    /// The time-out of the current clock has been raised; cleared by the next reset.
    bool WaitToRestart = false;

    void ResetTimer();
    /// On the master moves the end; elsewhere asks the master to.
    void AddTime(int32_t time);
    void SyncAddTime(int32_t time);
    void SyncTimeNow();
    void syncNewRoundTime(double RoundStartTime, double RoundEndTime);
    void MinusTime();
    void InvokeTimeOut();
    void InvokeNewTime();

    void PlayerConnected() override;
    void ReadyToChangeMasterClient(uint64_t newMaster) override;

protected:
    void AwakeMe() override;
    bool IsMaster();
    /// The stamps are network time, which passes at real speed; the round counts game seconds, which a
    /// faster clock makes shorter in real time.
    static double NetworkSpan(double gameSeconds);
};

}  // namespace vantrel
