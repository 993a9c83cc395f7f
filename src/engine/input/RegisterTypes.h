#pragma once
// The input classes, for the type registry.
namespace vantrel {
class TypeRegistry;
}

namespace vantrel::input {
/// The input folder's described classes.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::input
