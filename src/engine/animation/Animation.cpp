#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void Animation::Describe(Type<Animation>& type) {
    type.Field("clip", &Animation::clip);
    type.Field("playAutomatically", &Animation::playAutomatically);
    type.State("isPlaying", &Animation::playing_);
}

void Animation::OnAwake() {
    AnimationModule::Get().Add(*this);
    if (playAutomatically) Play();
}

void Animation::OnDestroy() {
    playing_ = false;
}

void Animation::Play() {
    if (!clip) return;
    playing_ = true;
    time_ = 0;
    clip->Apply(GetTransform(), 0, 1);
}

void Animation::Stop() {
    playing_ = false;
}

float Animation::Length() const {
    return clip ? clip->Length() : 0.0f;
}

void Animation::Advance(float deltaTime) {
    AnimationClip* c = clip.Get();
    if (!playing_ || !c || !IsActiveAndEnabled()) return;
    time_ += deltaTime;
    c->Apply(GetTransform(), c->ClipTime(time_), 1);
    if (!c->Loops() && time_ >= c->Length()) playing_ = false;
}

AnimationModule& AnimationModule::Get() {
    static AnimationModule* instance = nullptr;
    if (instance) return *instance;
    auto owned = std::make_unique<AnimationModule>();
    instance = owned.get();
    Runtime::Get().AddModule(std::move(owned));
    return *instance;
}

void AnimationModule::Add(Animator& animator) {
    animators_.emplace_back(&animator);
}

void AnimationModule::Animate(float deltaTime) {
    std::erase_if(players_, [](const Ref<Animation>& r) { return !r; });
    std::erase_if(animators_, [](const Ref<Animator>& r) { return !r; });
    for (size_t i = 0; i < players_.size(); ++i)
        if (Animation* p = players_[i].Get()) p->Advance(deltaTime);
    for (size_t i = 0; i < animators_.size(); ++i)
        if (Animator* a = animators_[i].Get()) a->Advance(deltaTime);
}

}  // namespace vantrel
