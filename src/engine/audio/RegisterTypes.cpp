#include "engine/audio/RegisterTypes.h"

#include "engine/audio/AudioSource.h"

namespace vantrel::audio {

void RegisterTypes(TypeRegistry& registry) {
    registry.Add<AudioClip>();
    registry.Add<AudioSource>();
    registry.Add<AudioListener>();
}

}  // namespace vantrel::audio
