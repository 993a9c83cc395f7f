#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::world {
/// The map objects' described classes.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::world
