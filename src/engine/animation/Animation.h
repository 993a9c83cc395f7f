#pragma once
// The plain clip player, and the module that runs clip players and animators each frame.
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/scene/Runtime.h"

namespace vantrel {

class Animator;

/// Plays one clip on its object's hierarchy: play, stop and length.
class Animation : public Component {
public:
    static void Describe(Type<Animation>& type);

    void SetClip(AnimationClip* clip) { this->clip = clip; }
    AnimationClip* Clip() const { return clip.Get(); }
    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    /// Seconds; 0 without a clip.
    float Length() const;
    void Advance(float deltaTime);

private:
    void OnAwake() override;
    void OnDestroy() override;
    Ref<AnimationClip> clip;
    bool playAutomatically = false;
    bool playing_ = false;
    float time_ = 0;
};

/// Runs the clip players and animators in frame step 3, after routines.
class AnimationModule final : public EngineModule {
public:
    static AnimationModule& Get();
    void Animate(float deltaTime) override;
    void Add(Animation& player) { players_.emplace_back(&player); }
    void Add(Animator& animator);

private:
    std::vector<Ref<Animation>> players_;
    std::vector<Ref<Animator>> animators_;
};

}  // namespace vantrel
