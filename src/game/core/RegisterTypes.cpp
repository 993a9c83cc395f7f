#include "game/core/RegisterTypes.h"

#include "game/core/CustomBehaviour.h"

namespace vantrel::core {

void RegisterTypes(TypeRegistry& types) {
    types.Add<CustomBehaviour>();
}

}  // namespace vantrel::core
