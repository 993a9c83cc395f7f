#include "game/world/RegisterTypes.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"
#include "game/world/WaterController.h"

namespace vantrel::world {

void RegisterTypes(TypeRegistry& types) {
    types.Add<WaterController>();
    types.Add<WaterCheck>();
}

}  // namespace vantrel::world
