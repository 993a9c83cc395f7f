#pragma once
// The round engine of a map scene and the base of every mode class.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Event.h"
#include "game/core/SharedRecords.h"
#include "game/session/GameMode_Base.h"

namespace vantrel {

class MapChanger;
struct TypeInfo;

/// When a passed map vote takes effect.
enum class MapChangeType : int32_t { OnEndRound = 0, Immediately = 1 };
/// When players' bodies are created.
enum class GamemodeSpawnType : uint8_t { OnRoundStarts = 0, Always = 1, NotSpawn = 2 };
/// Side of the screen for the text chat; the chat defines its values (Left 0, Right 1).
enum class GamemodeChatPosition : uint8_t;

/// Chat and voice options of dead players and spectators.
struct SpectratorOptionInfo {
    ChatType Chat = ChatType::GlobalAndTeam;
    ChatType VoiceChat = ChatType::GlobalAndTeam;
    Color TeamColor{1, 0.92156863f, 0.015686275f, 1};
};

/// Runs the rounds of a map on the master client and holds the replicated round flags on every peer.
class Gamemode_Main : public GameMode_Base {
public:
    static void Describe(Type<Gamemode_Main>& type);

    vantrel::MapChangeType MapChangeType = vantrel::MapChangeType::OnEndRound;
    GamemodeSpawnType SpawnType = GamemodeSpawnType::OnRoundStarts;
    GamemodeChatPosition ChatPosition = static_cast<GamemodeChatPosition>(0);
    Ref<MapChanger> MapChangerScript;
    /// Addressed by index (the team id); index 0 takes every player the draw leaves over.
    std::vector<RoleInfo> Teams;
    bool ReGenerateTeamsOnRound = true;
    bool RequiredTeamSelect = false;
    bool RequiredTeamBalance = false;
    bool RoundInProgress = false;
    float TimeBeforeNextRound = 10;  // seconds
    bool TeamDamageEnabled = true;
    int32_t RoundsOnMap = 10;
    bool ReStartInProgress = false;
    SpectratorOptionInfo SpectratorOptions;
    bool NeedRoundPrepare = false;
    float RoundPrepareTime = 30;  // seconds
    bool RoundPrepareEnded = false;
    bool EnableDamageInRoundPrepare = false;
    bool RoundTimeEnabled = true;
    int32_t DefaultTeam = 0;
    float TimeBeforeStartMapChange = 10;  // seconds
    float TimeBeforeFirstStart = 0.1f;    // seconds
    float RagdollDestroyTime = 600;       // seconds
    int32_t MinimalPlayersForThisGamemode = 3;
    bool WeaponTimeLimited = true;
    float WeaponDestroyTime = 10;  // seconds
    bool ReSpawnEnabled = false;
    bool EnableBhop = false;
    float LastPlayesWaitTime = 0;  // engine time of the next waiting notice

    /// The winner: a team index, or a player id in the modes whose winner is a player.
    Event<uint64_t> OnWinTeamShowed;
    /// Raised on the master while a round start waits for players, at most once every 10 s.
    Event<uint8_t> OnWaitPlayersToStart;
    Event<> OnStartingNewRound;
    Event<> OnRoundEnded;
    Event<bool> OnAddTime;
    /// Listeners see the old RoundPrepareEnded.
    Event<bool> OnPrepareChange;

    /// The current scene's round engine, or none before the mode object exists.
    static Gamemode_Main* Current();

    virtual int32_t roundsBeforeChangeMap() const { return RoundsOnMap; }
    /// Stores the value and sends it to all.
    virtual void SetRoundsBeforeChangeMap(int32_t value);
    /// The class passed with the engine's remote calls.
    virtual const TypeInfo& thisType() const;
    /// Announces the winner to all, then ends the round.
    virtual void ShowVictory(uint64_t PriorityTeamID);
    virtual void ShowWinTeam(uint64_t team);
    /// Teams[Team]; throws for an index outside the table.
    virtual RoleInfo& GetTeamInfo(int32_t Team);
    virtual void GamemodeStart() {}
    virtual void PrepareSpawnPoints();
    virtual void DoStartNewRound();
    virtual void UpdateGameMode(float time);
    /// Living players of the team and of the teams attached to it; the flag changes nothing.
    virtual int32_t CountAliveTeam(int32_t teamID, bool AddNotPriority = true);
    /// Players of the team, for a priority team with its attached teams; the flag changes nothing.
    virtual int32_t CountTeam(int32_t teamID, bool AddNotPriority = true);
    virtual void FindTeamForMe(uint64_t PlayerID);
    virtual void StartMapChange();
    virtual bool CheckReadyToNewRound();
    virtual void EndRound();
    virtual void SyncRoundEnded();
    virtual int32_t PlayersReadyToPlay();
    virtual Routine CheckPlayersToStart();
    virtual void OnWaitMapChangeStarted() {}
    virtual void OnWaitMapChangeStartEnded() {}
    virtual void OnWaitNewRoundStart() {}
    virtual void OnWaitNewRoundEnded() {}
    virtual void InvokeOnStartingNewRound();
    virtual void InvokeAddTime(bool NewRound);
    virtual void GenerateStartRoundAllPlayersTeam();
    virtual void StartNewRound();
    virtual void InvokeOnWaitPlayersToStart(int32_t v);
    virtual Routine PrepareToStart();
    virtual void SyncRoundActiveInfo(bool RoundInProgress, bool ReStartInProgress);
    virtual void SyncRoundPrepareState(bool prepare);

    void ReadyToChangeMasterClient(uint64_t newPlayer) override;

    void SyncRBCM();
    void syncRBCM(int32_t v);
    void SyncInvokeOnWaitMapChangeStarted() { OnWaitMapChangeStarted(); }
    void SyncInvokeOnWaitMapChangeStartEnded() { OnWaitMapChangeStartEnded(); }
    void SyncInvokeOnWaitNewRoundStart() { OnWaitNewRoundStart(); }
    void SyncInvokeOnWaitNewRoundEnded() { OnWaitNewRoundEnded(); }
    /// The first team whose voice number equals the id, or none.
    RoleInfo* FindTeamByVoiceID(int32_t id);

protected:
    void AwakeMe() override;
    void StartMe() override;
    void OnDestroy() override;
    /// Whether this peer runs the rounds: the mode object's view is the local player's.
    bool IsMaster();
    void RaiseWaitingNotice(int32_t ready);
    /// Master: removes every registered player's body, so that a team draw starts from no bodies (a
    /// body killed by the draw itself would count as a death of the new team).
    void DestroyAllBodies(bool logNames);
};

}  // namespace vantrel
