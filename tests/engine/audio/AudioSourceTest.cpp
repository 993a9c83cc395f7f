// Sources by the engine's clock, with or without a sound device, and WAV data as it comes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioSource.h"
#include "engine/audio/RegisterTypes.h"
#include "engine/scene/DriverCommands.h"
#include "engine/scene/SceneFixture.h"

namespace vantrel {
namespace {

// Mono sound at 8 kHz, so 0.5 s makes 4000 samples. The value climbs from -16000 to 15200 over 40
// samples and starts again, a sawtooth of 200 Hz.
std::unique_ptr<AudioClip> Tone(float seconds) {
    std::vector<int16_t> samples(static_cast<size_t>(8000 * seconds));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i % 40) * 800 - 16000);
    return AudioClip::FromSamples(std::move(samples), 1, 8000);
}

class AudioScene : public test::SceneTest {
protected:
    void SetUp() override {
        // No such output: the game must run silent and still answer by its clock.
        setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
        // The variable has to be set before the scene starts, because OpenAL Soft reads its driver
        // list when it is first used.
        SceneTest::SetUp();
    }
};

TEST_F(AudioScene, ClipPlaysForItsLengthLoopsAndStops) {
    auto clip = Tone(0.5f);
    EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
    SceneObject& speaker = SceneObject::Create("Speaker");
    auto& source = speaker.AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.SetSpatialBlend(1);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Step(18, 1.0 / 60);  // 0.3 s
    EXPECT_TRUE(source.IsPlaying());
    // 36 frames are 0.6 s, past the clip's 0.5 s, so the source has stopped without a call to
    // Stop.
    Step(18, 1.0 / 60);
    EXPECT_FALSE(source.IsPlaying());

    source.SetLoop(true);
    source.Play();
    // Two seconds are four times the clip's length, so only looping can keep the source playing.
    Step(120, 1.0 / 60);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioScene, OneShotsOverlapAndCountAsPlaying) {
    auto shot = Tone(0.5f);
    SceneObject& gun = SceneObject::Create("Gun");
    auto& source = gun.AddComponent<AudioSource>();
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(shot.get());
    Step(18, 1.0 / 60);
    // The second shot starts at 0.3 s and ends at 0.8 s, so the source counts as playing at 0.6 s
    // and is silent at 0.9 s.
    source.PlayOneShot(shot.get(), 0.5f);
    Step(18, 1.0 / 60);  // 0.6 s: the first has ended, the second plays
    EXPECT_TRUE(source.IsPlaying());
    Step(18, 1.0 / 60);
    EXPECT_FALSE(source.IsPlaying());
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    AudioListener::SetVolume(0.25f);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.25f);
    // NaN sets the volume to 1; it does not keep the 0.25 from before.
    AudioListener::SetVolume(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1);
}

// The driver's "sound" command reports the gain that the output takes, clamped as the listener keeps it.
TEST_F(AudioScene, TheSoundCommandReportsTheGainEverythingPlaysAt) {
    audio::RegisterTypes(TypeRegistry::Get());
    const DriverCommands::Handler* sound = DriverCommands::Find("sound");
    ASSERT_TRUE(sound);
    // A volume of 3 is cut to 1. The handler returns only the reply's members, without braces, and
    // the comparison is by exact text, so their order and number format count.
    for (const auto& [volume, reply] :
         {std::pair{0.25f, "\"device\":false,\"gain\":0.25"}, std::pair{0.0f, "\"device\":false,\"gain\":0"},
          std::pair{3.0f, "\"device\":false,\"gain\":1"}}) {
        AudioListener::SetVolume(volume);
        EXPECT_EQ((*sound)({}), reply) << volume;
    }
}

TEST_F(AudioScene, StreamedSamplesFollowEachOtherAndADryStreamStartsAgain) {
    SceneObject& talker = SceneObject::Create("Talker");
    auto& source = talker.AddComponent<AudioSource>();
    source.SetSpatialBlend(1);
    const std::vector<int16_t> frame(1600, 1000);  // 0.2 s at 8 kHz
    source.QueueSamples(frame, 1, 8000);
    source.QueueSamples(frame, 1, 8000);
    EXPECT_NEAR(source.QueuedSeconds(), 0.4, 1e-6);
    Step(18, 1.0 / 60);  // 0.3 s: the second frame plays
    EXPECT_TRUE(source.IsPlaying());
    // 0.3 s of the queued 0.4 s have passed. The tolerance is a little more than one frame of 1/60
    // s.
    EXPECT_NEAR(source.QueuedSeconds(), 0.1, 0.02);
    // The clock is now at 0.5 s and the queue ran dry at 0.4 s. If the next frame followed on from
    // that end, only 0.1 s of it would be left to hear.
    Step(12, 1.0 / 60);
    EXPECT_FALSE(source.IsPlaying());
    // After a pause the next frame is heard from now, not squeezed into the gap.
    source.QueueSamples(frame, 1, 8000);
    EXPECT_NEAR(source.QueuedSeconds(), 0.2, 1e-6);
    // Stereo counts by frames; bad layouts and empty frames add nothing.
    source.QueueSamples(frame, 2, 8000);
    // 1600 samples on two channels are 800 frames, 0.1 s on top of the 0.2 s queued.
    EXPECT_NEAR(source.QueuedSeconds(), 0.3, 1e-6);
    source.QueueSamples(frame, 3, 8000);
    source.QueueSamples(frame, 1, 0);
    source.QueueSamples({}, 1, 8000);
    EXPECT_NEAR(source.QueuedSeconds(), 0.3, 1e-6);
    // Stop also throws away what is queued, not just what is being heard.
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.QueuedSeconds(), 0);
    // A hidden source takes nothing.
    talker.SetActive(false);
    source.QueueSamples(frame, 1, 8000);
    EXPECT_EQ(source.QueuedSeconds(), 0);
}

// Builds a mono 8 kHz WAV file in memory. dataSize is what the header claims and actualData is how
// many bytes really follow, so a test can make the two disagree.
std::vector<uint8_t> Wav(uint16_t bits, uint32_t dataSize, size_t actualData) {
    std::vector<uint8_t> b;
    // WAV numbers are stored low byte first.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size counts what follows its own field: the 44-byte header less 8, plus the data.
    // For a claim of 0xFFFFFFF0 the unsigned sum wraps to 20.
    u32(36 + dataSize);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // Format 1 is plain PCM; the next value is the channel count.
    u16(1);
    u16(1);
    u32(8000);
    u32(8000 * bits / 8);
    u16(bits / 8);
    u16(bits);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    // 0x80 is the middle of unsigned 8-bit sound, that is silence; as 16-bit samples the same
    // bytes read -32640.
    b.resize(b.size() + actualData, 0x80);
    return b;
}

TEST(AudioClip, ReadsWavAndRefusesDamagedFiles) {
    auto wav16 = Wav(16, 1600, 1600);
    auto clip = AudioClip::FromWav(wav16);
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->Length(), 0.1f, 1e-6f);
    auto wav8 = Wav(8, 800, 800);
    clip = AudioClip::FromWav(wav8);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Samples().size(), 800u);
    // 8-bit samples are unsigned, so the middle value 0x80 has to come out as 0.
    EXPECT_EQ(clip->Samples()[0], 0);
    EXPECT_FALSE(AudioClip::FromWav(Wav(16, 0xFFFFFFF0u, 100)));  // claims more than there is
    EXPECT_FALSE(AudioClip::FromWav(Wav(24, 300, 300)));
    std::vector<uint8_t> junk(40, 7);
    EXPECT_FALSE(AudioClip::FromWav(junk));
    // Three samples would make one whole frame of three channels, so it is the channel count that
    // is refused.
    EXPECT_FALSE(AudioClip::FromSamples({1, 2, 3}, 3, 8000));

    TypeRegistry& registry = TypeRegistry::Get();
    audio::RegisterTypes(registry);
    for (const char* name : {"AudioClip", "AudioSource", "AudioListener"})
        EXPECT_TRUE(registry.Find(name)) << name;
}

}  // namespace
}  // namespace vantrel

#include "engine/audio/Microphone.h"

namespace vantrel {
namespace {

TEST(Microphone, WithoutACaptureDeviceNothingRecordsAndNothingBreaks) {
    setenv("ALSOFT_DRIVERS", "no-such-driver", 1);
    Microphone mic;
    EXPECT_FALSE(mic.Start(16000));
    EXPECT_FALSE(mic.IsRecording());
    EXPECT_FALSE(mic.Start(1));  // rates outside 8 to 48 kHz are refused
    std::vector<int16_t> samples;
    // Reading from a microphone that never started leaves the buffer empty, and Stop may follow
    // without a successful Start.
    mic.Read(samples);
    EXPECT_TRUE(samples.empty());
    mic.Stop();
}

}  // namespace
}  // namespace vantrel
