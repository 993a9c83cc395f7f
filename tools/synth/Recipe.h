#pragma once
// A sound or a short stretch of music as written in a recipe file: voices laid over one another and
// tracks of notes played by named instruments. Parsed from YAML; every mistake names its line.
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vantrel::synth {

/// A recipe that cannot be read: "file:line: what is wrong".
class RecipeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

enum class Wave { Sine, Square, Saw, Triangle, Noise };

/// A value that moves from one level to another over a time after the voice starts.
struct Sweep {
    double from = 0;
    double to = 0;
    double time = 0;
    bool exponential = true;
    bool set = false;
    double At(double t) const;
};

/// Attack to full, decay to the sustain level, hold, then release once the note lets go. With no
/// sustain the sound is struck: it ends with its decay, however long the note is held.
struct Envelope {
    double attack = 0.002;
    double decay = 0.1;
    double sustain = 0;
    double release = 0.02;
};

struct Echo {
    double delay = 0;
    double feedback = 0;
    double mix = 0;
};

/// A slow sine that moves pitch (in semitones) or level (0..1).
struct Lfo {
    double rate = 0;
    double depth = 0;
};

struct Effects {
    Sweep lowpass;
    Sweep highpass;
    double resonance = 0.707;
    /// Soft clipping; 0 leaves the sound clean.
    double drive = 0;
    Echo echo;
};

/// One oscillator with its pitch, level and colour: a layer of a sound or an instrument.
struct Voice {
    Wave wave = Wave::Sine;
    double duty = 0.5;
    Sweep pitch;
    Envelope envelope;
    double volume = 1;
    Lfo vibrato;
    Lfo tremolo;
    Effects effects;
};

struct Layer {
    Voice voice;
    double start = 0;
    /// How long the note is held before its release.
    double hold = 0;
};

/// One step of a track: rest, hold the last note, or strike notes (frequencies, 0 = the instrument's own
/// pitch).
struct Step {
    enum class Kind { Rest, Hold, Strike } kind = Kind::Rest;
    std::vector<double> frequencies;
};

struct Track {
    std::string instrument;
    std::vector<Step> steps;
    /// Beats per step.
    double step = 0.5;
    double volume = 1;
    int fromBar = 0;
    int toBar = -1;
    Echo echo;
};

struct Recipe {
    int rate = 22050;
    /// Seconds; 0 = as long as what plays (bars for music).
    double length = 0;
    /// Peak level in dBFS that the result is scaled to.
    double level = -1;
    uint64_t seed = 1;
    /// A loop wraps its tail round to its start and is not faded out.
    bool loop = false;
    double tempo = 120;
    int beats = 4;
    int bars = 0;
    std::vector<Layer> layers;
    std::map<std::string, Voice> instruments;
    std::vector<Track> tracks;
    Effects master;

    /// Reads a recipe; the name is used in error messages only.
    static Recipe Parse(std::string_view text, const std::string& name);
    static Recipe Load(const std::string& path);
};

/// "A4" -> 440, "C#5", "Bb2"; 0 when it is not a note name.
double NoteFrequency(std::string_view name);

}  // namespace vantrel::synth
