// The synthesiser: recipes read strictly, sounds rendered the same every time, at the level and length
// asked, and music on the beat.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "synth/Recipe.h"
#include "synth/Synth.h"

namespace vantrel::synth {
namespace {

std::vector<int16_t> Make(const std::string& text) {
    return Quantise(Render(Recipe::Parse(text, "test.yaml")));
}

double Rms(const std::vector<int16_t>& s, size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(to - from));
}

// Energy of the sample-to-sample change: high for bright sounds, low for dull ones.
double Brightness(const std::vector<int16_t>& s) {
    double diff = 0, level = 0;
    for (size_t i = 1; i < s.size(); ++i) diff += std::pow(s[i] - s[i - 1], 2), level += double(s[i]) * s[i];
    return diff / level;
}

TEST(Synth, SameRecipeSameBytesAndTheSeedChoosesTheNoise) {
    const std::string recipe =
        "seed: 7\nlayers:\n  - {wave: noise, envelope: {decay: 0.2}, lowpass: {from: 8000, to: 300, time: "
        "0.2}}\n"
        "  - {wave: saw, pitch: {from: 200, to: 50, time: 0.1}, envelope: {decay: 0.2}, drive: 3}\n"
        "echo: {delay: 0.05, feedback: 0.5, mix: 0.3}\n";
    const auto a = EncodeWav(Make(recipe), 22050);
    EXPECT_EQ(a, EncodeWav(Make(recipe), 22050));
    std::string other = recipe;
    other.replace(other.find("seed: 7"), 7, "seed: 8");
    EXPECT_NE(a, EncodeWav(Make(other), 22050));
}

TEST(Synth, WavHeaderDescribesMono16BitAtTheRecipesRate) {
    for (int rate : {22050, 44100}) {
        const auto samples = Make("rate: " + std::to_string(rate) +
                                  "\nlayers: [{wave: sine, pitch: 440, envelope: {decay: 0.1}}]");
        EXPECT_EQ(samples.size(), size_t(std::ceil((0.002 + 0.1) * rate)));
        const auto wav = EncodeWav(samples, rate);
        auto u32 = [&](size_t at) {
            return uint32_t(wav[at]) | uint32_t(wav[at + 1]) << 8 | uint32_t(wav[at + 2]) << 16 |
                   uint32_t(wav[at + 3]) << 24;
        };
        ASSERT_EQ(wav.size(), 44 + 2 * samples.size());
        EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
        EXPECT_EQ(u32(4), wav.size() - 8);
        EXPECT_EQ(wav[22], 1);  // one channel
        EXPECT_EQ(u32(24), uint32_t(rate));
        EXPECT_EQ(u32(28), uint32_t(rate) * 2);
        EXPECT_EQ(wav[34], 16);
        EXPECT_EQ(u32(40), 2 * samples.size());
        EXPECT_EQ(int16_t(wav[44] | wav[45] << 8), samples[0]);
    }
}

TEST(Synth, PeakSitsAtTheLevelWithNoClippingAndNoOffset) {
    // Loud, lopsided and distorted layers: the result still peaks where asked, and centres on zero.
    const auto samples = Make(
        "level: -6\nlayers:\n"
        "  - {wave: square, duty: 0.1, pitch: 110, volume: 8, envelope: {decay: 0.1, sustain: 1}, length: "
        "0.5}\n"
        "  - {wave: noise, volume: 5, envelope: {decay: 0.3}, drive: 20}\n");
    const Measure m = MeasureSamples(samples, 22050);
    EXPECT_NEAR(m.peakDb, -6, 0.01);
    EXPECT_LT(std::abs(m.dc), 0.002);
    EXPECT_NEAR(m.seconds, 0.5 + 0.02, 0.001);  // held, then released
    EXPECT_EQ(samples.back(), 0);               // faded out, so the end does not click

    const Measure loud =
        MeasureSamples(Make("level: 0\nlayers: [{wave: square, pitch: 50, volume: 10}]"), 22050);
    EXPECT_LT(loud.peakDb, 0);
}

TEST(Synth, PitchFiltersAndNotesSoundAsWritten) {
    // A 440 Hz sine crosses zero upwards 440 times a second.
    const auto tone =
        Make("layers: [{wave: sine, pitch: 440, envelope: {attack: 0, decay: 0, sustain: 1}, length: 1}]");
    int crossings = 0;
    for (size_t i = 1; i < 22050; ++i) crossings += tone[i - 1] < 0 && tone[i] >= 0;
    EXPECT_NEAR(crossings, 440, 2);

    const std::string noise = "layers: [{wave: noise, envelope: {decay: 0.5}";
    const double plain = Brightness(Make(noise + "}]"));
    EXPECT_LT(Brightness(Make(noise + ", lowpass: 500}]")), plain / 10);
    EXPECT_GT(Brightness(Make(noise + ", highpass: 6000}]")), plain * 1.3);

    EXPECT_NEAR(NoteFrequency("A4"), 440, 1e-9);
    EXPECT_NEAR(NoteFrequency("C4"), 261.6256, 1e-3);
    EXPECT_NEAR(NoteFrequency("C#5"), 554.3653, 1e-3);
    EXPECT_NEAR(NoteFrequency("Bb2"), 116.5409, 1e-3);
    for (const char* bad : {"H4", "A", "A9", "a4", "C##4", "C4x"}) EXPECT_EQ(NoteFrequency(bad), 0) << bad;
}

TEST(Synth, TracksPlayOnTheBeatAndLoopsWrapTheirTail) {
    // Two bars at 120: a struck note on beats 1 and 3 of each bar, silence between.
    const std::string music =
        "tempo: 120\nbars: 2\ninstruments:\n  tick: {wave: sine, pitch: 1000, envelope: {decay: 0.05}}\n"
        "tracks:\n  - {instrument: tick, step: 1, notes: \"x . x .\"}\n";
    const auto s = Make(music);
    ASSERT_EQ(s.size(), 4 * 22050u);  // 8 beats of half a second
    for (double beat : {0.0, 1.0, 2.0, 3.0}) {
        const auto at = size_t(beat * 22050);
        EXPECT_GT(Rms(s, at, at + 500), 3000) << beat;
        EXPECT_LT(Rms(s, at + 4000, at + 10000), 30) << beat;  // the beat between is a rest
    }

    // As a loop with a long echo, what rings past the end comes back at the start.
    const auto looped = Make(music + "loop: true\necho: {delay: 0.75, feedback: 0.5, mix: 0.8}\n");
    ASSERT_EQ(looped.size(), s.size());
    const size_t quarter = 22050 / 4;
    EXPECT_GT(Rms(looped, quarter, 2 * quarter), 300);  // the echo of the last note, wrapped round
    EXPECT_LT(Rms(s, quarter, 2 * quarter), 30);

    // Held steps and chords: "-" lengthens the note; "+" strikes several at once.
    const auto held = Make(
        "tempo: 60\nbars: 1\ninstruments:\n  organ: {wave: triangle, envelope: {attack: 0, decay: 0, "
        "sustain: 1, "
        "release: 0}}\ntracks:\n  - {instrument: organ, step: 1, notes: \"C4+E4 - . .\"}\n");
    EXPECT_GT(Rms(held, 30000, 40000), 3000);  // still sounding in the second beat
    EXPECT_LT(Rms(held, 50000, 60000), 30);
}

TEST(Recipe, MistakesNameTheirLine) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {"layers:\n  - {wave: sine, pitch: 440, lowpas: 300}", "test.yaml:2: unknown field 'lowpas'"},
        {"layers:\n  - {wave: pulse, pitch: 440}", "test.yaml:2: wave is"},
        {"layers:\n  - {wave: sine}", "test.yaml:2: a tone needs a pitch"},
        {"rate: 16000\nlayers: [{wave: noise}]", "test.yaml:1: rate is 22050 or 44100"},
        {"layers: [{wave: noise, volume: loud}]", "test.yaml:1: 'loud' is not a number"},
        {"layers: [{wave: noise, volume: .nan}]", "is not a number"},
        {"layers: [{wave: noise, envelope: {decay: -1}}]", "is outside 0 to 60"},
        {"seed: 3", "nothing to play"},
        {"loop: true\nlayers: [{wave: noise}]", "a loop needs a length or bars"},
        {"tempo: 100\ninstruments: {a: {wave: sine}}\ntracks: [{instrument: a, notes: x}]",
         "music needs 'bars'"},
        {"bars: 1\ninstruments: {a: {wave: sine}}\ntracks:\n  - {instrument: b, notes: C4}",
         "test.yaml:4: no instrument 'b'"},
        {"bars: 1\ninstruments: {a: {wave: sine}}\ntracks:\n  - {instrument: a, notes: C4 Q9}",
         "'Q9' is not a note"},
        {"bars: 1\ninstruments: {a: {wave: sine}}\ntracks:\n  - {instrument: a, notes: x}",
         "'x' needs an instrument"},
        {"bars: 2\ninstruments: {a: {wave: sine}}\ntracks:\n  - {instrument: a, notes: C4, to: 3}",
         "outside 0 to 2"},
        {"layers: [{wave: noise}", "test.yaml:1:"},
    };
    for (const Case& c : cases) {
        try {
            Recipe::Parse(c.text, "test.yaml");
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const RecipeError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace vantrel::synth
