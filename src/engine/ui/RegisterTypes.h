#pragma once
// The widget classes, for the type registry.
namespace vantrel {
class TypeRegistry;
}

namespace vantrel::ui {
/// The ui folder's described classes.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::ui
