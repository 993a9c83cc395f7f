/*
 * Resolves the transform where a body is created, so that a marker with no separate point serves
 * by its own place.
 */
#include "game/session/SpawnPointIndificator.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace vantrel {

void SpawnPointIndificator::Describe(Type<SpawnPointIndificator>& type) {
    type.Field("ForAllPlayers", &SpawnPointIndificator::ForAllPlayers);
    type.Field("ForTeam", &SpawnPointIndificator::ForTeam);
    type.Field("tr", &SpawnPointIndificator::tr);
}

Transform* SpawnPointIndificator::Point() {
    return tr ? tr.Get() : &GetTransform();
}

}  // namespace vantrel
