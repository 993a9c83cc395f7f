#include "game/sandbox/RegisterTypes.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Type.h"
#include "game/sandbox/Sandbox_GravityController.h"

namespace vantrel::sandbox {

void RegisterTypes(TypeRegistry& types) {
    DescribeEnum<MapWalkMode>({{"Walk", MapWalkMode::Walk}, {"Fly", MapWalkMode::Fly}});
    types.Add<Sandbox_GravityController>();
}

}  // namespace vantrel::sandbox
