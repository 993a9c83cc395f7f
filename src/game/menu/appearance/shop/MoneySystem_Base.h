#pragma once
// The end-of-round coin panel: one reward line after another, each credited to the silver coins when
// it is shown, while a large total counts up.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/MonoExtensions.h"

namespace vantrel {

class SceneObject;
class RectTransform;
class Label;
class Animator;
class AudioSource;
class AudioClip;

/// One finished reward line in the panel's list.
class MoneySystem_Pool_Base : public Component {
public:
    static void Describe(Type<MoneySystem_Pool_Base>& type);
    Ref<Label> MoneyText, TextInfo;
    Ref<SceneObject> All;
    bool CurrentActive = false;

    virtual void Prepare(bool Active);
    /// Moves the row to the top of the list, then shows it with those texts.
    virtual void Prepare(bool Active, const std::string& Text, const std::string& Money);

private:
    void OnAwake() override;
};

/// The coin panel of a game scene, reachable through `instance`.
class MoneySystem_Base : public Component {
public:
    static void Describe(Type<MoneySystem_Base>& type);
    static inline Ref<MoneySystem_Base> instance;

    Ref<MoneySystem_Pool_Base> Default;
    Ref<RectTransform> Parrent;
    std::vector<Ref<MoneySystem_Pool_Base>> Pool;
    Ref<SceneObject> All;
    Ref<Label> Main_MoneyCount, Main_TextInfo, Main_DescriptionInfo;
    Ref<Animator> AnimatorSystem;
    Ref<AudioSource> Source;
    Ref<AudioClip> ShowClip, ExitClip, MoneyAddClip, EndMoneyAddClip;
    /// The total on show, and the coins that this panel's shows have credited so far.
    double Shown = 0, Credited = 0;

    /// Starts the show and returns its nominal length: 5 s a line plus 6 s.
    float ShowMoneyInfo(std::vector<MoneySystem_Text> VictoryTextList);
    float ShowMoneyInfo(std::vector<MoneySystem_Text> VictoryTextList, std::function<void()> InvokeOnEnd);
    /// Stops routines started under the name "StartShow" and hides the panel; a show begun by
    /// ShowMoneyInfo runs on.
    void StopShowNaw();
    void UpdateMainMoneyShow(double money);

    virtual void GeneratePool(int howMuch);
    virtual Routine StartShow(std::vector<MoneySystem_Text> VictoryTextList, std::function<void()> EndInvoke);
    virtual void PlayAddMoneySound();
    virtual void PlayShowSound();
    virtual void PlayExitSound();
    virtual void PlayEndMoneyAddSound();
    virtual void PrepareReadyInfo(const MoneySystem_Text& info);

    /// The profile's silver coins; 0 and ignored without a profile.
    float PlayerCoins() const;
    void SetPlayerCoins(float coins);

    // Waits fixed at construction, in seconds.
    float EnterWait = 1, LineWait = 1, EndWait = 4, ExitWait = 2;

private:
    void OnAwake() override;
    void OnDestroy() override;
    void Play(AudioClip* clip);
    static std::string LineText(const Ref<Translator>& text);
    bool HasShowClip = false, HasExitClip = false, HasMoneyAddClip = false, HasEndMoneyAddClip = false;
};

}  // namespace vantrel
