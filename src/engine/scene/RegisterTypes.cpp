/*
 * Adds Transform to the type registry it is given.
 */
#include "engine/scene/RegisterTypes.h"

#include "engine/scene/Transform.h"

namespace vantrel::scene {

void RegisterTypes(TypeRegistry& types) {
    types.Add<Transform>();
}

}  // namespace vantrel::scene
