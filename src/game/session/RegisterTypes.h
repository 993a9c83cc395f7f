#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::session {

/// The session's described classes: rounds, modes, votes and kicks.
void RegisterTypes(TypeRegistry& types);

}  // namespace vantrel::session
