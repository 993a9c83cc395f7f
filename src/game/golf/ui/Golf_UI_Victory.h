#pragma once
// The hole-completed handler of the local player: notice, leaderboard, analytics, result and coins.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/CustomBehaviour.h"
#include "game/core/MonoExtensions.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class CanvasGroup;
class Label;
class Panel;
class Texture;
class Translator;

/// One result entry: picture, texts, sounds, coin lines and the achievement it unlocks.
struct Golf_VictoryType {
    /// A glyph of the icon font.
    std::string Icon;
    std::vector<Ref<Translator>> TextList;
    std::vector<Ref<AudioClip>> VictoryClips;
    std::vector<MoneySystem_Text> VictoryData;
    std::string AchievementKey;
    static const std::vector<RecordMember<Golf_VictoryType>>& Members();
};

template <>
struct FieldTraits<Golf_VictoryType> : RecordTraits<Golf_VictoryType> {};

/// Ends the hole for the local player and shows how it went.
class Golf_UI_Victory : public CustomBehaviour {
public:
    static void Describe(Type<Golf_UI_Victory>& type);

    static inline Ref<Golf_UI_Victory> instance;

    Ref<SceneObject> All;
    Ref<CanvasGroup> VictoryGroup;
    Ref<Label> VictoryIcon;
    Ref<SceneObject> NormalVictory, GeneratedVictory;
    Ref<Label> NormalText;
    Ref<Label> GeneratedScore;
    Ref<Label> GeneratedImage;
    /// Colours of the generated score: at or under par, over par.
    Color ParFont{0.29f, 0.87f, 0.5f, 1}, BogeyFont{1, 0.58f, 0.16f, 1};
    /// Glyphs of the icon font beside the generated score.
    std::string Par, Bogey;
    Ref<AudioSource> VictorySource;
    Ref<SceneObject> DisableWhenVictory;
    bool PlayerActive = false;
    /// Coins of the last result shown.
    float LastShowCoins = 0;
    std::vector<Golf_VictoryType> VictoryList;
    Golf_VictoryType OnlyPractice;

    std::string LeaderboardKey() const;
    /// Index of the result entry: 0 for a hole in one, else strokes - PAR + 5.
    static int32_t ResultIndex(int32_t strokes, int32_t par);
    void DoVictory(int32_t StrokeCount);

protected:
    void AwakeMe() override;
    void UpdateMe() override;

private:
    Routine ShowResult();
};

}  // namespace vantrel
