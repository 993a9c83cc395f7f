#pragma once
// The input classes, for the type registry.
namespace vantrel {
class TypeRegistry;
void RegisterInputTypes(TypeRegistry& registry);
}  // namespace vantrel
