#pragma once
// The drawing classes, for the type registry.
namespace vantrel {
class TypeRegistry;
}

namespace vantrel::render {
/// The render folder's described classes.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::render
