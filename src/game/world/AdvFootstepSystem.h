#pragma once
// Footstep sounds of a player body by stride and by the surface underfoot.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class Controller;
class Terrain;
class VantrelSyncView;

enum class ChoiceType : int32_t { Predominant = 0, Probable = 1 };

/// The clips of the surfaces whose textures it names.
struct TextureGroup {
    static void Describe(Type<TextureGroup>& type);
    std::string name;
    std::vector<std::string> textures;
    std::vector<Ref<AudioClip>> moveClips;
};

/// One stride class: the stride length up to a speed, and its surfaces.
struct StrideToSound {
    static void Describe(Type<StrideToSound>& type);
    std::string name;
    float strideLength = 1;
    float maxStrideSpeed = 0;
    std::vector<TextureGroup> textureGroups;
};

/// Plays one clip at a time on the next free audio source of the body.
class FootStepSoundController {
public:
    std::vector<Ref<AudioSource>> audioSources;
    Ref<Transform> trans;
    Vector3 lastPos;
    int lastClipIndex = -1;
    int whichAudio = 0;
    float originalVolume = 1;

    void Init(Transform& body, std::vector<AudioSource*> sources);
    /// False when every source is busy.
    bool Play(AudioClip* clip, float volume);
};

/// Plays the body's footsteps, take-offs and landings; only the owner's copy, which steps the
/// controller, hears them.
class AdvFootstepSystem : public Component {
public:
    static void Describe(Type<AdvFootstepSystem>& type);
    static inline Ref<AdvFootstepSystem> instance;

    std::vector<StrideToSound> mapStrideToTextureGroups;
    ChoiceType choiceType = ChoiceType::Predominant;
    float maxCheckLength = 1.2f;
    float minVelocity = 0.01f;
    std::vector<Ref<AudioClip>> defaultMoveClips;
    bool singleFoot = false;
    bool nonConsecutive = false;
    float volumeVariance = 0;
    bool fasterIsLouder = false;
    float initialSilence = 1;
    float maxVelocityGiven = 1;
    uint32_t Layers = 0xffffffffu;
    Ref<Controller> Control;
    Ref<VantrelSyncView> VView;

    Vector3 playerLastPos, NewPosition, DeltaPosition;
    float curVelocity = 0;
    bool wasGrounded = false;
    FootStepSoundController footController;
    std::string NameCurTexture;
    std::string ColliderName;
    int StepsPlayed = 0;  ///< clips started, for tests and the stats

    /// The stride class for a speed.
    int StrideIndex(float velocity) const;
    /// The clip list index to play among `count`, never the last one again when asked.
    int PickClip(int count);
    /// Checks a step: 0 walking, +1 take-off, -1 landing.
    void CheckStep(int direction);
    /// The texture layer of a terrain cell by the choice type.
    static int ChooseLayer(const std::vector<float>& weights, ChoiceType choice, float random);

private:
    void OnStart() override;
    void OnUpdate() override;
    bool Grounded() const;
    void PlayFrom(const std::vector<Ref<AudioClip>>& clips);
};

}  // namespace vantrel
