#pragma once
// Impact effects of the hit-testing weapons: by the hit object's tag, or by the damageable's surface.
#include <vector>

#include "game/core/SharedRecords.h"

namespace vantrel {

class AudioClip;
class Component;
struct PhysicsHit;

/// Fills each entry's hash from its tag.
void HashImpacts(std::vector<TagImpact>& impacts);
/// The first entry for the hit collider's tag, or none.
const TagImpact* FindTagImpact(const std::vector<TagImpact>& impacts, const PhysicsHit& hit);
/// One random effect of the tag's entry at the hit, looking along the normal, parented to what was hit.
void SpawnTagImpact(const std::vector<TagImpact>& impacts, const PhysicsHit& hit);
/// The entry for the damageable's surface, else the default; none for blood while blood is off.
const SourceList* SurfaceEntry(const std::vector<SourceList>& list, const SourceList& fallback,
                               Component* damager, int& index);
/// One random effect of the damageable's entry at the hit.
void SpawnDamagerImpact(const std::vector<SourceList>& list, const SourceList& fallback, Component* damager,
                        const PhysicsHit& hit);
/// A random effect template of a list, network-instantiated at the hit; none for an empty list.
SceneObject* SpawnRandom(const std::vector<std::string>& names, const PhysicsHit& hit);
/// A random clip of a list of clip paths; none for an empty list.
AudioClip* RandomClip(const std::vector<std::string>& paths);

}  // namespace vantrel
