/*
 * Chooses and spawns the effects that a hit leaves behind, by two routes. One compares a hash of
 * the hit object's tag with hashes stored in the list beforehand; the other asks the damageable
 * for its particle kind and falls back to a default entry. Both end in SpawnRandom, which draws
 * one name from the chosen entry.
 */
#include "game/weapons/WeaponImpacts.h"

#include "base/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/content/Resources.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/MonoExtensions.h"
#include "game/weapons/BodyServices.h"

namespace vantrel {

void HashImpacts(std::vector<TagImpact>& impacts) {
    for (TagImpact& impact : impacts) impact.Hash = ExtendMethods::CalculateSum(impact.TagName);
}

const TagImpact* FindTagImpact(const std::vector<TagImpact>& impacts, const PhysicsHit& hit) {
    if (!hit.gameObject) return nullptr;
    // Tag names themselves are not compared, so the entries must have been through HashImpacts
    // since their tags last changed.
    const uint64_t hash = ExtendMethods::CalculateSum(hit.gameObject->Tag());
    for (const TagImpact& impact : impacts)
        if (impact.Hash == hash) return &impact;
    return nullptr;
}

SceneObject* SpawnRandom(const std::vector<std::string>& names, const PhysicsHit& hit) {
    // An empty list has no index to draw, so it has to leave before Range is called.
    if (names.empty()) return nullptr;
    const std::string& name =
        names[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(names.size())))];
    return body::Instantiate(name, hit.point, Quaternion::LookRotation(hit.normal));
}

void SpawnTagImpact(const std::vector<TagImpact>& impacts, const PhysicsHit& hit) {
    const TagImpact* impact = FindTagImpact(impacts, hit);
    if (!impact) return;
    if (SceneObject* effect = SpawnRandom(impact->ResourceName, hit))
        if (hit.gameObject) effect->GetTransform().SetParent(&hit.gameObject->GetTransform(), true);
}

const SourceList* SurfaceEntry(const std::vector<SourceList>& list, const SourceList& fallback,
                               Component* damager, int& index) {
    const DamagerParticleType kind = body::ParticleKind(damager);
    // An index of -1 tells the caller that the fallback was chosen, which has no place in the
    // list.
    index = -1;
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i].ParticleType == kind) {
            index = static_cast<int>(i);
            return &list[i];
        }
    return &fallback;
}

void SpawnDamagerImpact(const std::vector<SourceList>& list, const SourceList& fallback, Component* damager,
                        const PhysicsHit& hit) {
    int index = -1;
    const SourceList* entry = SurfaceEntry(list, fallback, damager, index);
    // Tested on the resolved entry, so a fallback of the Blood kind is held back too.
    if (entry->ParticleType == DamagerParticleType::Blood && !body::BloodEnabled()) return;
    SpawnRandom(entry->ImpactList, hit);
}

AudioClip* RandomClip(const std::vector<std::string>& paths) {
    if (paths.empty()) return nullptr;
    return Resources::Load<AudioClip>(
        paths[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(paths.size())))]);
}

}  // namespace vantrel
