#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::player {
/// The player folder's described classes.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::player
