#pragma once
// The drawing classes, for the type registry.
namespace vantrel {
class TypeRegistry;
void RegisterRenderTypes(TypeRegistry& registry);
}  // namespace vantrel
