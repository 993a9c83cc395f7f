#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::core {
/// The core folder's described classes.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::core
