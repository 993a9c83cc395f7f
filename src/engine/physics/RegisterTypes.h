#pragma once
// The classes of the physics folder, for the type registry.
namespace vantrel {
class TypeRegistry;
}

namespace vantrel::physics {

void RegisterTypes(TypeRegistry& registry);

}  // namespace vantrel::physics
