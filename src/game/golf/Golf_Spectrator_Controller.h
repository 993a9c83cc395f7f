#pragma once
// The hole fly-by and the spectator view that follows another ball once the own hole is done.
#include <cstdint>

#include "engine/scene/Component.h"

namespace vantrel {

class Animation;
class AnimationClip;
class Label;
class PlayerOnServer_Golf;
class Transform;

/// Flies the camera over a new hole before play starts; the hole panel shows in its last seconds.
class Golf_CameraAnimator : public Component {
public:
    static void Describe(Type<Golf_CameraAnimator>& type);

    static inline Ref<Golf_CameraAnimator> ActiveAnimator;
    /// Whether a fly-by runs now.
    static bool Running();

    Ref<Animation> AnimationComponent;
    Ref<AnimationClip> Clip;
    Ref<Transform> MyActivePoint;
    bool AnimationActive = false;
    bool ShowGlobalHoleInfo = false;
    float TimeBeforeShowHoleInfo = 2;  // seconds

    void Activate();
    void StopAnimation();
    void ActivateGlobalHoleInfo();
};

/// Once the own player has finished the hole, follows another player's ball; Q and E switch.
class Golf_Spectrator_Controller : public Component {
public:
    static void Describe(Type<Golf_Spectrator_Controller>& type);

    static inline Ref<Golf_Spectrator_Controller> instance;

    Ref<SceneObject> All;
    Ref<Label> PlayerName;
    Ref<PlayerOnServer_Golf> SpectratePlayer;
    Ref<Transform> SpectratePlayerTransform;
    int32_t SpectrateNumber = 0;
    bool LastSpectrateEnabled = false;
    bool ChachedSpectrateEnabled = false;
    bool NeedRandomPlayer = true;

    static bool SpectrateEnabled();
    void ChangeSpectratePlayer(int32_t dir);

private:
    void OnAwake() override;
    void OnUpdate() override;
    void PickRandomPlayer();
    void Select();
};

}  // namespace vantrel
