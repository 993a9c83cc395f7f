#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::network {

/// The network engine's described classes.
void RegisterTypes(TypeRegistry& types);

}  // namespace vantrel::network
