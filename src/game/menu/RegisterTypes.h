#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::menu {
/// The classes and enumerations of the menus, the loading scenes and the lobby.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::menu
