#pragma once
// Renders a recipe to 16-bit mono samples and WAV bytes. The same recipe always gives the same bytes:
// noise comes from a generator seeded by the recipe, and nothing depends on the clock or the machine's
// threads.
#include <cstdint>
#include <vector>

#include "synth/Recipe.h"

namespace vantrel::synth {

/// Samples of a finished sound, before quantising.
std::vector<double> Render(const Recipe& recipe);
/// Rounded to 16 bits; the recipe's level keeps the peak below full scale.
std::vector<int16_t> Quantise(const std::vector<double>& samples);
/// A PCM WAV file: one channel, 16 bits.
std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate);

/// What a finished sound measures.
struct Measure {
    double seconds = 0;
    double peakDb = -200;
    /// Mean of the samples as a fraction of full scale.
    double dc = 0;
};
Measure MeasureSamples(const std::vector<int16_t>& samples, int rate);

}  // namespace vantrel::synth
