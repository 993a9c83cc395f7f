#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::weapons {

/// The weapon, inventory and world-item classes, their kinds, and the slot item's value codes.
void RegisterTypes(TypeRegistry& types);

}  // namespace vantrel::weapons
