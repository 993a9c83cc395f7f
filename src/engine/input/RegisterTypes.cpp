#include "engine/input/RegisterTypes.h"

#include "engine/input/MouseCapture.h"
#include "engine/scene/Type.h"

namespace vantrel {

void RegisterInputTypes(TypeRegistry& registry) {
    registry.Add<MouseCapture>();
}

}  // namespace vantrel
