#pragma once

namespace vantrel {
class TypeRegistry;
}

namespace vantrel::appearance {
/// The classes and enumerations of the appearance pages, the shop, cases, coins, gift, settings,
/// menu decorations and the workshop.
void RegisterTypes(TypeRegistry& types);
}  // namespace vantrel::appearance
