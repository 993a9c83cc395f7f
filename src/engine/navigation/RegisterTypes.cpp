/*
 * Adds the navigation folder's component, NavMeshAgent, to the type registry.
 */
#include "engine/navigation/RegisterTypes.h"

#include "engine/navigation/NavMeshAgent.h"

namespace vantrel::navigation {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<NavMeshAgent>();
}

}  // namespace vantrel::navigation
