/*
 * Registers the audio classes, ties AudioClip to its loader in Resources, and adds a driver
 * command that reports the sound output.
 */
#include "engine/audio/RegisterTypes.h"

#include "base/Text.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/scene/DriverCommands.h"

namespace vantrel::audio {

void RegisterTypes(TypeRegistry& registry) {
    // AddLoader takes what Add returns, so the clip class is registered within the same call.
    Resources::AddLoader(registry.Add<AudioClip>(),
                         [](std::string_view path) -> Asset* { return AudioClip::Load(path); });
    registry.Add<AudioSource>();
    registry.Add<AudioListener>();
    DriverCommands::Add(
        "sound",
        [](const std::vector<std::string>&) -> std::string {
            // Builds JSON members without the enclosing braces.
            return std::string("\"device\":") + (AudioModule::DeviceOpen() ? "true" : "false") +
                   ",\"gain\":" + ToText(AudioListener::OutputGain());
        },
        "sound: whether a sound device plays, and the gain it plays everything at");
}

}  // namespace vantrel::audio
