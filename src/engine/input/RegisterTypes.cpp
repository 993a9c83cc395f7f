/*
 * Adds the input folder's component to the type registry, so far only MouseCapture.
 */
#include "engine/input/RegisterTypes.h"

#include "engine/input/MouseCapture.h"
#include "engine/scene/Type.h"

namespace vantrel {

namespace input {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<MouseCapture>();
}

}  // namespace input
}  // namespace vantrel
