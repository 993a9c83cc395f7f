#include "engine/audio/RegisterTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"

namespace vantrel::audio {

void RegisterTypes(TypeRegistry& registry) {
    Resources::AddLoader(registry.Add<AudioClip>(),
                         [](std::string_view path) -> Asset* { return AudioClip::Load(path); });
    registry.Add<AudioSource>();
    registry.Add<AudioListener>();
}

}  // namespace vantrel::audio
