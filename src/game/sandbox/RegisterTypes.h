#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::sandbox {
/// The sandbox folder's described classes.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::sandbox
