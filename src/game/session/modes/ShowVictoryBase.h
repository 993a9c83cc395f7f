#pragma once
// The victory shows: rewards, the victory panel and its best-player rows.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/MonoExtensions.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class AudioClip;
class BestBase;
class Gamemode_Main;
class Label;
class Panel;
class PlayerOnServer_Main;
class Translator;
class VantrelSyncView;
struct PretendentsInBest;

/// Reward lines of one kind of player.
struct Mafia_VictoryType {
    std::vector<MoneySystem_Text> VictoryData;
    std::string AchievementKey;
    /// One of the lines, uniformly at random; throws when there is none.
    const MoneySystem_Text& RandomData() const;
    static const std::vector<RecordMember<Mafia_VictoryType>>& Members();
};

/// One best-player row of the panel.
struct BestPlayers {
    Ref<Label> Info;
    Ref<Label> Nickname;
    static const std::vector<RecordMember<BestPlayers>>& Members();
};

template <>
struct FieldTraits<Mafia_VictoryType> : RecordTraits<Mafia_VictoryType> {};
template <>
struct FieldTraits<BestPlayers> : RecordTraits<BestPlayers> {};

/// The team victory show on every peer.
class ShowVictoryBase : public CustomBehaviour {
public:
    static void Describe(Type<ShowVictoryBase>& type);

    static inline Ref<ShowVictoryBase> instance;

    Ref<SceneObject> AllObject;
    Ref<Panel> WinColor;
    Ref<Label> WinText;
    std::vector<BestPlayers> BestPlayerRows;
    Ref<Gamemode_Main> Gamemode;
    float ShowTime = 5;  // seconds
    Ref<VantrelSyncView> VView;
    Mafia_VictoryType OnlyForPlay;
    Mafia_VictoryType YourTeamVictory;

    /// The coins of the last show's lines, as credited; for the interface and tests.
    float LastShowCoins = 0;
    int32_t LastShowLines = 0;

    virtual void DoMoneyVictory(uint64_t value);
    virtual void OnShowVictory(uint64_t value);
    virtual void DoVictoryPanel(uint64_t value);
    virtual void CheckRemovedPlayers();
    virtual void DoPretendents(std::vector<BestBase*> best);
    virtual void HideWin();

protected:
    void OnAwake() override;
    void OnDestroy() override;
    /// Adds the lines' coins to the profile's progress (a tenth) and, when `credit`, runs the coin show.
    void Reward(const std::vector<MoneySystem_Text>& lines, bool credit);
    /// Whether `role` is on the side of the winning team `team`: the same unique id, or attached to it.
    static bool OnWinningSide(const Gamemode_Main& mode, int32_t team, int32_t myTeam);
};

/// Free-for-all show: the winner is a player; only the winner's peer is credited.
class FFA_ShowVictory : public ShowVictoryBase {
public:
    static void Describe(Type<FFA_ShowVictory>& type);
    void DoMoneyVictory(uint64_t PlayerID) override;
    void DoVictoryPanel(uint64_t PlayerID) override;
    void DoPretendents(std::vector<BestBase*>) override {}
};

}  // namespace vantrel
