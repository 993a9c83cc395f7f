#pragma once
// The widget classes, for the type registry.
namespace vantrel {
class TypeRegistry;
void RegisterUiTypes(TypeRegistry& registry);
}  // namespace vantrel
