#pragma once
// The classes of the audio folder, for the type registry.
namespace vantrel {
class TypeRegistry;
}

namespace vantrel::audio {

void RegisterTypes(TypeRegistry& registry);

}  // namespace vantrel::audio
