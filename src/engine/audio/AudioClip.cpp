/*
 * Builds sound clips from samples or WAV bytes and uploads them to OpenAL on demand. Load looks a
 * path up in a cache, otherwise reads the bytes from the content and passes them to FromWav, which
 * walks the chunks and converts the audio to 16-bit samples. FromSamples makes the final checks on
 * channels and rate for both routes. The samples stay in memory after Buffer has copied them to
 * the device.
 */
#include "engine/audio/AudioClip.h"

#include <AL/al.h>

#include <cstring>
#include <map>
#include <string>

#include "base/Log.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/scene/Type.h"

namespace vantrel {
namespace {

// Little-endian, as WAV stores its numbers. The caller must have checked that four bytes exist at
// this position.
uint32_t Read32(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint32_t>(b[at]) | static_cast<uint32_t>(b[at + 1]) << 8 |
           static_cast<uint32_t>(b[at + 2]) << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
uint16_t Read16(std::span<const uint8_t> b, size_t at) {
    return static_cast<uint16_t>(b[at] | b[at + 1] << 8);
}

}  // namespace

void AudioClip::Describe(Type<AudioClip>& type) {
    type.State("frequency", &AudioClip::frequency_);
}

AudioClip::~AudioClip() {
    // The module clears this flag when it shuts down, so a clip that outlives it, such as one in
    // Load's static cache, makes no OpenAL call.
    if (buffer_ && AudioModule::DeviceOpen()) alDeleteBuffers(1, &buffer_);
}

std::unique_ptr<AudioClip> AudioClip::FromSamples(std::vector<int16_t> samples, int channels, int frequency) {
    if ((channels != 1 && channels != 2) || frequency <= 0) return nullptr;
    auto clip = std::make_unique<AudioClip>();
    // Drops an incomplete last frame: 5 stereo samples become 5 / 2 * 2 = 4.
    samples.resize(samples.size() / static_cast<size_t>(channels) * static_cast<size_t>(channels));
    clip->samples_ = std::move(samples);
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::FromWav(std::span<const uint8_t> b) {
    // Every size read from the file is checked against the bytes there are.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        return nullptr;
    int channels = 0, rate = 0, bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        uint32_t size = Read32(b, at + 4);
        size_t body = at + 8;
        // The loop condition keeps body within b.size(), so the subtraction cannot wrap around.
        if (size > b.size() - body) return nullptr;
        if (std::memcmp(b.data() + at, "fmt ", 4) == 0 && size >= 16) {
            if (Read16(b, body) != 1) return nullptr;  // PCM only
            channels = Read16(b, body + 2);
            rate = static_cast<int>(Read32(b, body + 4));
            bits = Read16(b, body + 14);
        } else if (std::memcmp(b.data() + at, "data", 4) == 0) {
            // bits is still 0 when no format chunk came before the data, so such a file is refused
            // here as well.
            if (bits != 8 && bits != 16) return nullptr;
            std::vector<int16_t> samples;
            if (bits == 16) {
                samples.resize(size / 2);
                for (size_t i = 0; i < samples.size(); ++i)
                    samples[i] = static_cast<int16_t>(Read16(b, body + 2 * i));
            } else {
                samples.resize(size);
                // 8-bit WAV samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and
                // 255 becomes 32512.
                for (size_t i = 0; i < size; ++i) samples[i] = static_cast<int16_t>((b[body + i] - 128) << 8);
            }
            return FromSamples(std::move(samples), channels, rate);
        }
        // Chunks are padded to an even length, so a size of 5 moves on by 6.
        at = body + size + (size & 1);
    }
    return nullptr;
}

AudioClip* AudioClip::Load(std::string_view contentPath) {
    // Keyed by folder as well, so that opening other content never hands out a clip of the old one.
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> cache;
    const std::string key = Content::Key(contentPath);
    if (key.empty()) {
        Log::Error("{}: not a content path", contentPath);
        return nullptr;
    }
    const std::string cacheKey = Content::Folder() + "|" + key;
    if (auto it = cache.find(cacheKey); it != cache.end()) return it->second.get();
    auto bytes = Content::Bytes(key);
    // Failures are not cached, so a later call tries the file again.
    if (!bytes) {
        Log::Error("{}: no such sound in the content", key);
        return nullptr;
    }
    auto clip = FromWav({reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()});
    if (!clip) {
        Log::Error("{}: not a PCM WAV file of 8 or 16 bits and one or two channels", key);
        return nullptr;
    }
    // The cache keeps ownership; callers get a borrowed pointer and must not delete it.
    return cache.emplace(cacheKey, std::move(clip)).first->second.get();
}

float AudioClip::Length() const {
    if (frequency_ <= 0 || channels_ <= 0) return 0;
    return static_cast<float>(samples_.size()) / static_cast<float>(channels_) /
           static_cast<float>(frequency_);
}

uint32_t AudioClip::Buffer() const {
    // buffer_ is mutable so that a const clip can upload on first use; later calls return the same
    // id.
    if (buffer_ || !AudioModule::Get().HasDevice() || samples_.empty()) return buffer_;
    alGenBuffers(1, &buffer_);
    alBufferData(buffer_, channels_ == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples_.data(),
                 static_cast<ALsizei>(samples_.size() * sizeof(int16_t)), frequency_);
    return buffer_;
}

}  // namespace vantrel
