/*
 * Plays sounds through OpenAL and keeps the listener and the sources in step with the scene. One
 * AudioModule opens the device at first need, hands out OpenAL sources and, in LateWork, frees
 * what has finished and updates positions. An AudioSource holds one lasting source for its clip,
 * another for streamed samples and a new one for each one-shot. Play state is reckoned from the
 * module's clock, not asked of the device, so IsPlaying and QueuedSeconds still work when the game
 * runs silent. A source id of 0 means there is none.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

// Kept apart from the device, so a volume set before it opens is not lost: HasDevice applies it on
// success.
float listenerVolume = 1;
bool deviceOpen = false;

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

}  // namespace

AudioModule& AudioModule::Get() {
    static AudioModule* instance = nullptr;
    if (instance) return *instance;
    auto owned = std::make_unique<AudioModule>();
    // The runtime takes ownership in the next step, so the plain pointer is taken before the move.
    instance = owned.get();
    Runtime::Get().AddModule(std::move(owned));
    return *instance;
}

bool AudioModule::DeviceOpen() {
    return deviceOpen;
}

AudioModule::~AudioModule() {
    // The flag falls first, so clips destroyed later leave OpenAL alone. A context must not be
    // current when it is destroyed, and the device closes only after its context is gone.
    deviceOpen = false;
    if (!context_) return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

double AudioModule::Now() {
    return Time::UnscaledTime();
}

bool AudioModule::HasDevice() {
    if (tried_) return context_ != nullptr;
    // Set before the attempt, so a failure is final: later calls return false without another try
    // or warning.
    tried_ = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        Log::Warning("No sound device: the game runs silent");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        Log::Warning("The sound device would not start: the game runs silent");
        return false;
    }
    device_ = device;
    context_ = context;
    deviceOpen = true;
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    alListenerf(AL_GAIN, listenerVolume);
    return true;
}

uint32_t AudioModule::NewSource() {
    if (!HasDevice()) return 0;
    ALuint source = 0;
    alGenSources(1, &source);
    // Devices have a limited number of sources. Running out gives 0, just as having no device
    // does, and callers then skip the sound.
    return alGetError() == AL_NO_ERROR ? source : 0;
}

void AudioModule::FreeSource(uint32_t source) {
    if (!source || !HasDevice()) return;
    alSourceStop(source);
    alDeleteSources(1, &source);
}

void AudioModule::LateWork() {
    std::erase_if(sources_, [](const Ref<AudioSource>& s) { return !s; });
    for (auto& ref : sources_)
        if (AudioSource* s = ref.Get()) {
            s->FreeOneShots(false);
            s->FreeStreamBuffers(false);
        }
    if (!context_) return;
    // Game space is left-handed; OpenAL's is right-handed: z flips.
    if (auto* listener = Runtime::Get().FindFirst<AudioListener>()) {
        const Transform& t = listener->GetTransform();
        Vector3 p = t.Position(), f = t.Forward(), u = t.Up();
        alListener3f(AL_POSITION, p.x, p.y, -p.z);
        float orientation[] = {f.x, f.y, -f.z, u.x, u.y, -u.z};
        alListenerfv(AL_ORIENTATION, orientation);
    }
    // OpenAL holds its own copy of each position, so moving transforms have to be sent again.
    // One-shots are not in this loop and stay where they were started.
    for (auto& ref : sources_)
        if (AudioSource* s = ref.Get()) {
            if (s->source_) s->Place(s->source_);
            if (s->stream_) s->Place(s->stream_);
        }
}

float AudioListener::Volume() {
    return listenerVolume;
}

void AudioListener::SetVolume(float volume) {
    listenerVolume = std::clamp(Finite(volume, 1), 0.0f, 1.0f);
    if (AudioModule::Get().HasDevice()) alListenerf(AL_GAIN, listenerVolume);
}

float AudioListener::OutputGain() {
    if (!deviceOpen) return listenerVolume;
    ALfloat gain = listenerVolume;
    alGetListenerf(AL_GAIN, &gain);
    return gain;
}

void AudioSource::Describe(Type<AudioSource>& type) {
    type.Field("clip", &AudioSource::clip);
    type.Field("volume", &AudioSource::volume);
    type.Field("pitch", &AudioSource::pitch);
    type.Field("loop", &AudioSource::loop);
    type.Field("playOnAwake", &AudioSource::playOnAwake);
    type.Field("mute", &AudioSource::mute);
    type.Field("spatialBlend", &AudioSource::spatialBlend);
    type.Field("minDistance", &AudioSource::minDistance);
    type.Field("maxDistance", &AudioSource::maxDistance);
}

void AudioSource::OnAwake() {
    AudioModule::Get().Track(*this);
    if (playOnAwake) Play();
}

// With all false, only one-shots whose end time has passed are freed; with all true, those still
// sounding are cut off too.
void AudioSource::FreeOneShots(bool all) {
    double now = AudioModule::Now();
    std::erase_if(oneShots_, [&](const OneShot& o) {
        if (!all && o.endsAt > now) return false;
        AudioModule::Get().FreeSource(o.source);
        return true;
    });
}

void AudioSource::OnDestroy() {
    // Comes first because it takes back the stream's buffers, for which stream_ must still exist.
    Stop();
    AudioModule::Get().FreeSource(source_);
    AudioModule::Get().FreeSource(stream_);
    source_ = 0;
    stream_ = 0;
}

void AudioSource::FreeStreamBuffers(bool all) {
    if (!stream_) return;
    // Stopping marks the whole queue as processed, so the loop can take back every buffer;
    // otherwise only those already played out can be unqueued.
    if (all) alSourceStop(stream_);
    ALint done = 0;
    alGetSourcei(stream_, AL_BUFFERS_PROCESSED, &done);
    while (done-- > 0) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(stream_, 1, &buffer);
        if (buffer) alDeleteBuffers(1, &buffer);
    }
}

void AudioSource::QueueSamples(std::span<const int16_t> samples, int channels, int frequency) {
    if (samples.empty() || channels < 1 || channels > 2 || frequency <= 0) return;
    if (!IsActiveAndEnabled()) return;
    const double now = AudioModule::Now();
    const double seconds = double(samples.size()) / channels / frequency / std::max(pitch, 0.01f);
    // New samples follow what is still queued, or start now if the queue has run out. For 0.1
    // seconds of sound at time 10, an old end of 10.3 becomes 10.4 and one of 9.5 becomes 10.1.
    // This is done before a source is needed, so silent runs keep time too.
    streamEnds_ = std::max(streamEnds_, now) + seconds;
    if (!stream_) stream_ = AudioModule::Get().NewSource();
    if (!stream_) return;
    // Played buffers go before any restart below, since playing a stopped source begins at the
    // head of its queue and would repeat them.
    FreeStreamBuffers(false);
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    if (alGetError() != AL_NO_ERROR || !buffer) return;
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(int16_t)), frequency);
    alSourceQueueBuffers(stream_, 1, &buffer);
    ALint state = 0;
    alGetSourcei(stream_, AL_SOURCE_STATE, &state);
    // True for the first samples and after the queue ran dry, when OpenAL stops the source by
    // itself.
    if (state != AL_PLAYING) {
        Configure(stream_, volume);
        alSourcePlay(stream_);
    }
}

double AudioSource::QueuedSeconds() const {
    return std::max(0.0, streamEnds_ - AudioModule::Now());
}

// spatialBlend acts as a switch: 0.4 is not positional, 0.5 is. A sound that is not positional
// sits at the origin relative to the listener, so distance never weakens it.
void AudioSource::Place(uint32_t source) const {
    bool positional = spatialBlend >= 0.5f;
    alSourcei(source, AL_SOURCE_RELATIVE, positional ? AL_FALSE : AL_TRUE);
    Vector3 p = positional ? GetTransform().Position() : Vector3();
    alSource3f(source, AL_POSITION, p.x, p.y, -p.z);
}

void AudioSource::Configure(uint32_t source, float gain) const {
    // Muting only sets the gain to 0; playback runs on and volume is kept for later.
    alSourcef(source, AL_GAIN, mute ? 0.0f : std::max(gain, 0.0f));
    alSourcef(source, AL_PITCH, std::clamp(pitch, 0.01f, 4.0f));
    alSourcef(source, AL_REFERENCE_DISTANCE, std::max(minDistance, 0.01f));
    // Never below minDistance: 5 and 2 give a maximum of 5.
    alSourcef(source, AL_MAX_DISTANCE, std::max(maxDistance, minDistance));
    Place(source);
}

void AudioSource::Play() {
    AudioClip* c = clip.Get();
    if (!c) return;
    double now = AudioModule::Now();
    startedAt_ = now;
    // Pitch stretches the time: a 2 second clip at pitch 0.5 ends after 4 seconds. The floor of
    // 0.01 prevents division by zero.
    endsAt_ = now + c->Length() / std::max(pitch, 0.01f);
    if (!source_) source_ = AudioModule::Get().NewSource();
    if (!source_) return;
    // OpenAL refuses a new buffer on a source that is playing. Reusing source_ also means that a
    // second Play restarts the clip instead of overlapping it.
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, static_cast<ALint>(c->Buffer()));
    alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    Configure(source_, volume);
    alSourcePlay(source_);
}

void AudioSource::Stop() {
    // -1 marks the clip as not started, which IsPlaying tests with >= 0.
    startedAt_ = -1;
    oneShotEnds_ = -1;
    streamEnds_ = -1;
    FreeOneShots(true);
    FreeStreamBuffers(true);
    // The source is only stopped, not freed, so the next Play can use it again.
    if (source_) alSourceStop(source_);
}

// Each call takes its own source, so one-shots overlap each other and the clip.
void AudioSource::PlayOneShot(AudioClip* sound, float volumeScale) {
    if (!sound || !IsActiveAndEnabled()) return;
    double ends = AudioModule::Now() + sound->Length() / std::max(pitch, 0.01f);
    oneShotEnds_ = std::max(oneShotEnds_, ends);
    uint32_t source = AudioModule::Get().NewSource();
    if (!source) return;
    alSourcei(source, AL_BUFFER, static_cast<ALint>(sound->Buffer()));
    Configure(source, volume * Finite(volumeScale, 1));
    alSourcePlay(source);
    // The extra 0.1 seconds keeps LateWork from cutting off the tail if the device lags slightly
    // behind the clock.
    oneShots_.push_back({source, ends + 0.1});
}

bool AudioSource::IsPlaying() const {
    double now = AudioModule::Now();
    // A looping clip counts as playing until Stop, whatever its computed end.
    bool clipPlays = startedAt_ >= 0 && (loop || now < endsAt_);
    return clipPlays || now < oneShotEnds_ || now < streamEnds_;
}

void AudioSource::SetVolume(float value) {
    // A value that is not finite keeps the old volume. One-shots already sounding keep the gain
    // they began with.
    volume = std::clamp(Finite(value, volume), 0.0f, 1.0f);
    if (source_) Configure(source_, volume);
    if (stream_) Configure(stream_, volume);
}
void AudioSource::SetPitch(float value) {
    pitch = Finite(value, pitch);
    if (source_) Configure(source_, volume);
}
void AudioSource::SetLoop(bool value) {
    loop = value;
    if (source_) alSourcei(source_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}
void AudioSource::SetSpatialBlend(float value) {
    spatialBlend = Mathf::Clamp01(Finite(value, spatialBlend));
    // Sent at once, so the change does not wait for the next LateWork.
    if (source_) Place(source_);
    if (stream_) Place(stream_);
}
void AudioSource::SetMute(bool value) {
    mute = value;
    if (source_) Configure(source_, volume);
    if (stream_) Configure(stream_, volume);
}

}  // namespace vantrel
