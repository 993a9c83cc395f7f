#pragma once
// The victory checks: on the master, they decide when a round is won and by whom.
#include <cstdint>

#include "game/session/GameMode_Base.h"

namespace vantrel {

class Gamemode_Main;
struct TypeInfo;

/// The team check: the round is won when at most MinimalTeamsToVictory priority teams live; also turns
/// the clock's time-out into a victory of a fixed team.
class CheckVictoryBase : public GameMode_Base {
public:
    static void Describe(Type<CheckVictoryBase>& type);

    static inline Ref<CheckVictoryBase> instance;

    Ref<Gamemode_Main> GameMode;
    int32_t MinimalTeamsToVictory = 1;
    float LastDoingTime = 0;  // engine time; checks are held until then
    int32_t TeamForTimeOutVictory = 0;
    int32_t NoVictoryTeam = 0;
    bool CheckVictoryInProgress = false;
    float RoundStartTime = 0;  // engine time; no check before

    virtual void TimeOut();
    virtual void OnRoundStarted();
    virtual void CheckVictory();
    void AddTimeToLastDoing();
    void addTimeToLastDoing();
    void ReadyToChangeMasterClient(uint64_t newPlayer) override;

protected:
    void AwakeMe() override;
    void StartMe() override;
    void OnDestroy() override;
    /// The gates every check passes first.
    bool GatesOpen();
    Gamemode_Main* Mode();
    bool IsMaster();
    void RunCheck() { CheckVictory(); }
};

/// Free-for-all: the round is won when the player with the highest score has ten kills.
class CheckVictoryFFA : public CheckVictoryBase {
public:
    static void Describe(Type<CheckVictoryFFA>& type);
    static constexpr int KillsToWin = 10;
    void CheckVictory() override;
    /// Free-for-all has no team to win by time: the highest scorer takes a round that runs out.
    void TimeOut() override;

private:
    /// The highest scorer, or none.
    uint64_t BestPlayerID(bool& found);
};

}  // namespace vantrel
