#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::scene {
/// The scene folder's described classes.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::scene
