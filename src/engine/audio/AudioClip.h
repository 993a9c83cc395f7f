#pragma once
// Sound data: 16-bit samples, mono or stereo, at any rate; made from samples or from a WAV file.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/scene/Asset.h"

namespace vantrel {

/// A sound that sources play; the device buffer is made on first play.
class AudioClip : public Asset {
public:
    static void Describe(Type<AudioClip>& type);
    ~AudioClip() override;

    static std::unique_ptr<AudioClip> FromSamples(std::vector<int16_t> samples, int channels, int frequency);
    /// PCM WAV, 8 or 16 bits, one or two channels; none for anything else.
    static std::unique_ptr<AudioClip> FromWav(std::span<const uint8_t> bytes);
    /// A WAV file of the content by its path ("sounds/coin.wav"), read once and shared by every caller;
    /// none (and an error in the log) when it is missing or not a WAV file it can read.
    static AudioClip* Load(std::string_view contentPath);

    /// Seconds.
    float Length() const;
    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    const std::vector<int16_t>& Samples() const { return samples_; }
    /// The device's buffer; 0 when there is no device.
    uint32_t Buffer() const;

private:
    std::vector<int16_t> samples_;
    int channels_ = 1;
    int frequency_ = 44100;
    mutable uint32_t buffer_ = 0;
};

}  // namespace vantrel
