#pragma once
// The golf player state: still playing the hole, strokes of every hole, the idle clock and the ball.
#include <cstdint>
#include <string>
#include <vector>

#include "game/session/PlayerOnServer_Main.h"

namespace vantrel {

/// One player's golf state on every peer; the owner spawns its ball at the current hole.
class PlayerOnServer_Golf : public PlayerOnServer_Main {
public:
    static void Describe(Type<PlayerOnServer_Golf>& type);

    /// The ball template, by resource name.
    std::string PlayerObject = "golf/GolfBall";
    bool activePlayer = false;
    float lastStrokeTime = 0;  // game seconds
    bool hasLastStrokeTime = false;
    /// One entry per hole, indexed like the course's hole list.
    std::vector<int32_t> HoleScore;

    static PlayerOnServer_Golf* MyGolfPlayer();

    bool ActivePlayer() const { return activePlayer; }
    float LastStrokeTime();
    void SetLastStrokeTime(float value);
    int32_t Score() const override;
    void SetScore(int32_t) override {}
    const TypeInfo& thisType() const override;
    int32_t CompareTo(const PlayerOnServer_Main* other) const override;
    /// The score of that hole, 0 for an index outside the course.
    int32_t ScoreOf(int32_t hole) const;

    void SyncScore(int32_t id, int32_t howMuch);
    void ChangePlayerActive(bool b);
    void UpdateStrokeTime();
    void UpdatePlayer();

    void DoSpawnPlayer() override;
    void DoUpdate() override;

    // Remote calls
    void SyncHoleScore(int32_t id, int32_t howMuch);
    void SyncPlayerActive(bool b);
    void updateStrokeTime();
    void updatePlayer();
    void CheckMyScoreOnServer();
    void FillEmptyScore(int32_t holes);

protected:
    void AwakeMe() override;
    void StartMe() override;

private:
    /// Writes a score only for a hole of the course and a sane count; the rest is logged.
    bool WriteScore(int32_t id, int32_t howMuch);
};

}  // namespace vantrel
