#pragma once
// The golf scorecard: one row per player with 18 hole cells, PAR row, totals and a closing countdown.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"
#include "game/hud/Playerlist.h"

namespace vantrel {

class Label;
class Panel;

/// One hole cell of a scorecard row.
struct GolfScoreContainer {
    Ref<Label> Score;
    Ref<SceneObject> All;
    static const std::vector<RecordMember<GolfScoreContainer>>& Members();
};
template <>
struct FieldTraits<GolfScoreContainer> : RecordTraits<GolfScoreContainer> {};

/// A scorecard row: name, hole cells (0-8 front nine, 9-17 back nine) and the total.
class Golf_PlayerlistBase : public PlayerlistBase {
public:
    static void Describe(Type<Golf_PlayerlistBase>& type);
    std::vector<GolfScoreContainer> ScoreInfo;
    Ref<Label> TotalScore;

    void SetData(int id, std::string PlayerName, const std::vector<int32_t>& GolfScore, bool Alive,
                 Color ImageColor);
};

/// The golf scoreboard, opened locked between holes, with or without its countdown.
class Golf_Playerlist : public Playerlist {
public:
    static void Describe(Type<Golf_Playerlist>& type);
    static inline Ref<Golf_Playerlist> instance;

    std::vector<Ref<Label>> ParInfo;
    Ref<Label> TotalInfo;
    Ref<Panel> FillTime;
    Ref<Label> ShowTime;
    Ref<SceneObject> TimerAll;
    bool timerActive = false;
    float timeBeforeTimerDisable = 0;
    float TimeToDisable = 0;
    int32_t LastShowedTime = -1;
    int32_t CurrentShowTime = 0;
    float delta = 0;

    static void ShowPlayerlist();
    static void ShowPlayerlist(float time);
    static void HidePlayerlist();
    void SetPlayerInfo(PlayerOnServer_Main* player, int id, bool GamemodeReady) override;
    std::vector<Ref<PlayerOnServer_Main>> SortPlayerlist(
        const std::vector<Ref<PlayerOnServer_Main>>& players) override;

protected:
    void AwakeMe() override;
    void UpdateMe() override;

private:
    void Open(bool withTimer, float time);
    void DrawTimer();
    void WritePars();
    bool parsWritten = false;
};

/// A header cell of the card: hidden when its hole is not on the course.
class Golf_PlayerlistHoleHelper : public CustomBehaviour {
public:
    static void Describe(Type<Golf_PlayerlistHoleHelper>& type);
    int32_t myID = 0;

protected:
    void AwakeMe() override;
};

/// The back-nine total column: hidden on a course of fewer than 10 holes.
class Golf_PlayerlistTotalHelper : public CustomBehaviour {
public:
    static void Describe(Type<Golf_PlayerlistTotalHelper>& type);

protected:
    void AwakeMe() override;
};

}  // namespace vantrel
