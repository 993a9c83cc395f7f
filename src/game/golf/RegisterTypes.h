#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::golf {
/// Lists the classes of the golf mode.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::golf
