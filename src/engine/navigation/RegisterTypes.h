#pragma once
// The classes of the navigation folder, for the type registry.
namespace vantrel {
class TypeRegistry;
}

namespace vantrel::navigation {

void RegisterTypes(TypeRegistry& registry);

}  // namespace vantrel::navigation
