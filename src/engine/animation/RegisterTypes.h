#pragma once
// The classes of the animation folder, for the type registry.
namespace vantrel {
class TypeRegistry;
}

namespace vantrel::animation {

void RegisterTypes(TypeRegistry& registry);

}  // namespace vantrel::animation
