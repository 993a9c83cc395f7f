#pragma once
// Sound sources and the listener. Whether a source plays is decided by the engine's clock, so it
// reads the same with or without a sound device; with none the game runs silent.
#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/Runtime.h"

namespace vantrel {

/// Plays its clip flat (spatialBlend 0) or from its position (1), looping or once, and one-shots
/// that overlap each other and the clip.
class AudioSource : public Component {
public:
    static void Describe(Type<AudioSource>& type);

    void SetClip(AudioClip* value) { clip = value; }
    AudioClip* Clip() const { return clip.Get(); }
    void Play();
    void Stop();
    void PlayOneShot(AudioClip* sound, float volumeScale = 1.0f);
    /// Adds sound made while it plays, such as speech: it follows what is already queued, from the
    /// source's place, and a stream that ran dry starts again with the next samples.
    void QueueSamples(std::span<const int16_t> samples, int channels, int frequency);
    /// Seconds of the stream still to play, by the engine's clock.
    double QueuedSeconds() const;
    /// True while the clip, a one-shot or the stream plays, by the engine's clock.
    bool IsPlaying() const;
    float Volume() const { return volume; }
    void SetVolume(float value);
    float Pitch() const { return pitch; }
    void SetPitch(float value);
    bool Loop() const { return loop; }
    void SetLoop(bool value);
    float SpatialBlend() const { return spatialBlend; }
    void SetSpatialBlend(float value);
    bool Mute() const { return mute; }
    void SetMute(bool value);

private:
    friend class AudioModule;
    void OnAwake() override;
    void OnDisable() override { Stop(); }
    void OnDestroy() override;
    void Configure(uint32_t source, float gain) const;
    void FreeOneShots(bool all);
    void Place(uint32_t source) const;
    void FreeStreamBuffers(bool all);

    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;
    bool mute = false;
    float spatialBlend = 0;
    float minDistance = 1;
    float maxDistance = 500;

    uint32_t source_ = 0;
    double startedAt_ = -1;  // of the clip; -1 when stopped
    double endsAt_ = -1;     // of the clip, unless it loops
    double oneShotEnds_ = -1;
    struct OneShot {
        uint32_t source;
        double endsAt;
    };
    std::vector<OneShot> oneShots_;  // device sources of one-shots still sounding
    uint32_t stream_ = 0;            // device source of the queued stream, apart from the clip's
    double streamEnds_ = -1;
};

/// The ears of the scene: its object's pose, and one volume for everything.
class AudioListener : public Component {
public:
    static void Describe(Type<AudioListener>& type) { (void)type; }
    static float Volume();
    static void SetVolume(float volume);
    /// The gain that the sound device plays everything at, read back from it while one is open; without
    /// a device, the volume it will be given when one opens.
    static float OutputGain();
};

/// Opens the sound device on first use, keeps the listener and sources placed, and frees one-shots.
class AudioModule final : public EngineModule {
public:
    static AudioModule& Get();
    ~AudioModule() override;
    /// False with no sound device: then every sound call does nothing.
    bool HasDevice();
    /// A new device source; 0 without a device.
    uint32_t NewSource();
    void FreeSource(uint32_t source);
    /// True while a device is open; clips ask it before freeing their buffers.
    static bool DeviceOpen();
    void Track(AudioSource& source) { sources_.emplace_back(&source); }
    void LateWork() override;
    static double Now();

private:
    bool tried_ = false;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<Ref<AudioSource>> sources_;
};

}  // namespace vantrel
