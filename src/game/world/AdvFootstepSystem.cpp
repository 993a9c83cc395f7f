/*
 * Plays footstep sounds by measuring how far the body has moved and what it stands on. Each update
 * works out a speed, then calls CheckStep for walking and for changes between ground and air.
 * CheckStep tests the stride, casts a ray down, finds the surface's texture name and picks the
 * clip list for it; PlayFrom sets the volume and hands the clip to the controller's pool of audio
 * sources. The position of the last sounded step lives in that controller and is what the next
 * stride is measured from.
 */
#include "game/world/AdvFootstepSystem.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Controller.h"

namespace vantrel {

void TextureGroup::Describe(Type<TextureGroup>& type) {
    type.Field("name", &TextureGroup::name);
    type.Field("textures", &TextureGroup::textures);
    type.Field("moveClips", &TextureGroup::moveClips);
}

void StrideToSound::Describe(Type<StrideToSound>& type) {
    type.Field("name", &StrideToSound::name);
    type.Field("strideLength", &StrideToSound::strideLength);
    type.Field("maxStrideSpeed", &StrideToSound::maxStrideSpeed);
    type.Field("textureGroups", &StrideToSound::textureGroups);
}

void FootStepSoundController::Init(Transform& body, std::vector<AudioSource*> sources) {
    trans = &body;
    audioSources.clear();
    for (AudioSource* s : sources) audioSources.emplace_back(s);
    // The first source's volume is the base for all steps; with no sources it falls back to full.
    originalVolume = sources.empty() ? 1.0f : sources[0]->Volume();
}

// Sources take turns, so a step need not cut off the one before. A busy source is passed over, and
// the result is false when none is free. The step position moves only on success, so a step that
// found no source is tried again on the next update.
bool FootStepSoundController::Play(AudioClip* clip, float volume) {
    const int count = static_cast<int>(audioSources.size());
    for (int k = 0; k < count; ++k) {
        const int i = (whichAudio + k) % count;
        AudioSource* source = audioSources[static_cast<size_t>(i)].Get();
        if (!source || source->IsPlaying()) continue;
        source->SetClip(clip);
        source->SetLoop(false);
        source->SetVolume(volume);
        source->Play();
        // The turn moves on by one from where the search began, also when that source was busy.
        whichAudio = (whichAudio + 1) % count;
        if (trans) lastPos = trans->Position();
        return true;
    }
    return false;
}

void AdvFootstepSystem::Describe(Type<AdvFootstepSystem>& type) {
    type.Field("mapStrideToTextureGroups", &AdvFootstepSystem::mapStrideToTextureGroups);
    type.Field("choiceType", &AdvFootstepSystem::choiceType);
    type.Field("maxCheckLength", &AdvFootstepSystem::maxCheckLength);
    type.Field("minVelocity", &AdvFootstepSystem::minVelocity);
    type.Field("defaultMoveClips", &AdvFootstepSystem::defaultMoveClips);
    type.Field("singleFoot", &AdvFootstepSystem::singleFoot);
    type.Field("nonConsecutive", &AdvFootstepSystem::nonConsecutive);
    type.Field("volumeVariance", &AdvFootstepSystem::volumeVariance);
    type.Field("fasterIsLouder", &AdvFootstepSystem::fasterIsLouder);
    type.Field("initialSilence", &AdvFootstepSystem::initialSilence);
    type.Field("maxVelocityGiven", &AdvFootstepSystem::maxVelocityGiven);
    type.Field("Layers", &AdvFootstepSystem::Layers);
    type.Field("Control", &AdvFootstepSystem::Control);
    type.Field("VView", &AdvFootstepSystem::VView);
    type.State("curVelocity", &AdvFootstepSystem::curVelocity);
    type.State("NameCurTexture", &AdvFootstepSystem::NameCurTexture);
    type.State("ColliderName", &AdvFootstepSystem::ColliderName);
    type.State("StepsPlayed", &AdvFootstepSystem::StepsPlayed);
}

void AdvFootstepSystem::OnStart() {
    // Placed on the body or on a child of it.
    if (!VView) VView = Owner().GetComponentInParent<VantrelSyncView>();
    if (!Control) Control = Owner().GetComponentInParent<Controller>();
    // Only the local player's own body takes the shared instance.
    if (VView && VView->IsMine()) instance = this;
    footController.Init(GetTransform(), Owner().GetComponentsInChildren<AudioSource>(true));
    // Starting from the present position keeps the first update from seeing a jump from the
    // origin, and the ground state below likewise prevents a false landing.
    playerLastPos = GetTransform().Position();
    wasGrounded = Grounded();
    // The top speed is raised to the fastest stride class, so that class still falls within the
    // volume ramp: a setting of 3 with classes up to 8 becomes 8.
    if (fasterIsLouder)
        for (const StrideToSound& s : mapStrideToTextureGroups)
            maxVelocityGiven = std::max(maxVelocityGiven, s.maxStrideSpeed);
}

bool AdvFootstepSystem::Grounded() const {
    const Controller* c = Control.Get();
    return c && c->grounded;
}

void AdvFootstepSystem::OnUpdate() {
    NewPosition = GetTransform().Position();
    DeltaPosition = playerLastPos - NewPosition;
    const float distance = DeltaPosition.Length();
    const float dt = Time::DeltaTime();
    // The squared distance over the frame time is the speed measure the stride classes are written in.
    curVelocity = distance > minVelocity && dt > 0 ? distance * distance / dt : 0.0f;
    playerLastPos = NewPosition;
    // Position and speed are already tracked during the silence, so its end does not read as one
    // long step.
    if (Time::TimeSinceLevelLoad() < initialSilence) {
        if (!singleFoot && Control) wasGrounded = Grounded();
        return;
    }
    if (!footController.audioSources.empty()) CheckStep(0);
    // Zero stands for a walking step, 1 for leaving the ground and -1 for landing. The old ground
    // state is replaced only after both comparisons.
    if (Control) {
        const bool now = Grounded();
        if (wasGrounded && !now) CheckStep(1);
        if (!wasGrounded && now) CheckStep(-1);
        wasGrounded = now;
    }
}

int AdvFootstepSystem::StrideIndex(float velocity) const {
    const int n = static_cast<int>(mapStrideToTextureGroups.size());
    // An empty list also gives 0, so the caller has to test for emptiness before indexing.
    if (n < 2) return 0;
    for (int i = 0; i + 1 < n; ++i)
        if (mapStrideToTextureGroups[size_t(i)].maxStrideSpeed < velocity &&
            velocity <= mapStrideToTextureGroups[size_t(i) + 1].maxStrideSpeed)
            return i;
    return n - 1;
}

int AdvFootstepSystem::ChooseLayer(const std::vector<float>& weights, ChoiceType choice, float random) {
    if (weights.empty()) return 0;
    if (choice == ChoiceType::Predominant) {
        int best = 0;
        // On a tie the earlier layer stays, since only a greater weight replaces it.
        for (size_t i = 1; i < weights.size(); ++i)
            if (weights[i] > weights[size_t(best)]) best = static_cast<int>(i);
        return best;
    }
    // Each layer owns a share of the range as wide as its weight. With weights 0.2, 0.5 and 0.3, a
    // draw of 0.6 passes 0.2 and falls below 0.7, so the second layer is chosen.
    float sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        sum += weights[i];
        if (random < sum) return static_cast<int>(i);
    }
    // Reached when the weights add up to no more than the draw, as rounding can cause; the last
    // layer then stands in.
    return static_cast<int>(weights.size()) - 1;
}

void AdvFootstepSystem::CheckStep(int direction) {
    if (mapStrideToTextureGroups.empty() && defaultMoveClips.empty()) return;
    const int strideIndex = StrideIndex(curVelocity);
    if (curVelocity <= minVelocity) return;
    const StrideToSound* stride =
        mapStrideToTextureGroups.empty() ? nullptr : &mapStrideToTextureGroups[size_t(strideIndex)];
    // Only walking waits for a full stride; a landing goes ahead however near the last step was.
    if (direction == 0 && !singleFoot && stride) {
        const Vector3 d = footController.lastPos - NewPosition;
        // The stride length is held against a squared distance, so a value of 4 asks for 2 units
        // of travel.
        if (d.SqrLength() < stride->strideLength) return;
    }
    auto hit = PhysicsModule::Get().Raycast(NewPosition, Vector3::Down(), maxCheckLength, Layers);
    if (!hit || !hit->collider) return;
    ColliderName = hit->collider->Owner().Name();
    if (!Grounded() || singleFoot) return;

    std::string texture;
    SceneObject& ground = hit->collider->Owner();
    const Terrain* terrain = ground.GetComponentInParent<Terrain>();
    if (terrain && !terrain->Layers().empty()) {
        const Vector3 size = terrain->Size();
        // The terrain's position is its centre, while its cells count from a corner. With a width
        // of 100 around 0 and 200 columns, x = 25 lies 75 from the corner and falls in column 150.
        const Vector3 corner = terrain->GetTransform().Position() - Vector3{size.x / 2, 0, size.z / 2};
        const int x = static_cast<int>((NewPosition.x - corner.x) / size.x * float(terrain->Columns()));
        const int z = static_cast<int>((NewPosition.z - corner.z) / size.z * float(terrain->Rows()));
        std::vector<float> weights;
        for (size_t l = 0; l < terrain->Layers().size(); ++l)
            weights.push_back(terrain->Weight(static_cast<int>(l), x, z));
        const int layer = ChooseLayer(weights, choiceType, Random::Value());
        texture = terrain->Layers()[size_t(layer)].name;
    } else {
        MeshRenderer* renderer = ground.GetComponent<MeshRenderer>();
        // Ground with neither terrain layers nor a renderer makes no sound, not even a default
        // one.
        if (!renderer) return;
        // Our surfaces are coloured rather than textured, so a material's name stands for its texture.
        if (const auto& material = renderer->SharedMaterial()) texture = material->Name();
    }
    NameCurTexture = texture;
    const TextureGroup* group = nullptr;
    // The first group that lists the texture wins, so the order of groups matters when a name
    // appears twice.
    if (stride && !texture.empty())
        for (const TextureGroup& g : stride->textureGroups)
            if (std::find(g.textures.begin(), g.textures.end(), texture) != g.textures.end()) {
                group = &g;
                break;
            }
    if (group && !group->moveClips.empty()) {
        if (direction == 0) PlayFrom(group->moveClips);
        return;
    }
    // The default clips serve surfaces that no group names and groups that have no clips of their
    // own.
    PlayFrom(defaultMoveClips);
}

int AdvFootstepSystem::PickClip(int count) {
    int index = Random::Range(0, count);
    // Drawing again until the index changes needs at least two clips; with one, the loop would not
    // end. The last index is shared by all lists, so it is the place in the list that is not
    // repeated, even across surfaces.
    if (nonConsecutive && count >= 2)
        while (index == footController.lastClipIndex) index = Random::Range(0, count);
    footController.lastClipIndex = index;
    return index;
}

void AdvFootstepSystem::PlayFrom(const std::vector<Ref<AudioClip>>& clips) {
    if (clips.empty()) return;
    const int index = PickClip(static_cast<int>(clips.size()));
    float volume = footController.originalVolume;
    float offset = Random::Range(-volumeVariance, volumeVariance);
    if (fasterIsLouder) {
        if (curVelocity > maxVelocityGiven) {
            volume = 1;
        } else {
            // Speed lifts the volume from its base towards 1 and widens the random offset from
            // half to full. At half the top speed, a base of 0.4 becomes 0.4 + 0.6 * 0.5 = 0.7,
            // and an offset of 0.1 becomes 0.075.
            const float f = curVelocity / maxVelocityGiven;
            offset = offset * 0.5f + offset * 0.5f * f;
            volume += (1 - volume) * f;
        }
    }
    // The clamp is needed because the offset can push a loud or quiet step out of range. Only
    // steps that found a free source are counted.
    if (footController.Play(clips[size_t(index)].Get(), std::clamp(volume + offset, 0.0f, 1.0f)))
        ++StepsPlayed;
}

}  // namespace vantrel
