/*
 * Turns recipe text into a checked Recipe, or throws RecipeError at the first mistake found.
 * Recipe::Load reads a whole file and hands it to Recipe::Parse, which has yaml-cpp build a node
 * tree and then walks it with a Reader. For a map, the keys are checked first and the values are
 * then read within fixed bounds; an optional field that is absent keeps the default from its
 * struct. Instruments and the bar count are read before the tracks, because a track is checked
 * against both.
 */
#include "synth/Recipe.h"

#include <yaml-cpp/yaml.h>

#include <array>
#include <cmath>
#include <fstream>
#include <span>
#include <sstream>

namespace vantrel::synth {
namespace {

// The array size comes from the number of arguments, so a name can be added to a list below
// without keeping a count in step.
template <class... T>
constexpr std::array<std::string_view, sizeof...(T)> FieldList(T... names) {
    return {names...};
}
constexpr auto kVoiceFields = FieldList("wave", "duty", "pitch", "volume", "envelope", "vibrato", "tremolo",
                                        "lowpass", "highpass", "resonance", "drive", "echo");
constexpr auto kSweepFields = FieldList("from", "to", "time", "curve");
constexpr auto kEchoFields = FieldList("delay", "feedback", "mix");
constexpr auto kLfoFields = FieldList("rate", "depth");
constexpr auto kEnvelopeFields = FieldList("attack", "decay", "sustain", "release");
constexpr auto kRecipeFields =
    FieldList("rate", "length", "level", "seed", "loop", "tempo", "beats", "bars", "layers", "instruments",
              "tracks", "lowpass", "highpass", "resonance", "drive", "echo");
constexpr auto kLayerFields = FieldList("start", "length");
constexpr auto kTrackFields = FieldList("instrument", "notes", "step", "volume", "from", "to", "echo");

/// Reads nodes of one file and turns every mistake into "file:line: what".
class Reader {
public:
    explicit Reader(std::string name) : name_(std::move(name)) {}

    // yaml-cpp counts lines from 0, hence the + 1. Being noreturn, it can end a function that must
    // return a value, as in Bool.
    [[noreturn]] void Fail(const YAML::Node& node, const std::string& what) const {
        throw RecipeError(name_ + ":" + std::to_string(node.Mark().line + 1) + ": " + what);
    }

    using Names = std::span<const std::string_view>;
    // Checks keys only; the values are left to the caller. The second list lets a layer take the
    // voice fields plus its own start and length without a merged table.
    void Map(const YAML::Node& node, Names allowed, Names more = {}) const {
        if (!node.IsMap()) Fail(node, "expected a map");
        for (const auto& entry : node) {
            const std::string key = entry.first.Scalar();
            bool known = false;
            for (std::string_view a : allowed) known = known || a == key;
            for (std::string_view a : more) known = known || a == key;
            if (!known) Fail(entry.first, "unknown field '" + key + "'");
        }
    }

    // Both bounds are inclusive. The classic locale keeps "." as the decimal point whatever the
    // global locale is.
    double Number(const YAML::Node& node, double min, double max) const {
        if (!node.IsScalar()) Fail(node, "expected a number");
        double value = 0;
        std::istringstream in(node.Scalar());
        in.imbue(std::locale::classic());
        in >> value;
        // Reading must use up the whole scalar: "12ms" stops at the "m", so the end is not reached
        // and the text is refused instead of being taken as 12.
        if (in.fail() || !in.eof() || !std::isfinite(value))
            Fail(node, "'" + node.Scalar() + "' is not a number");
        if (value < min || value > max)
            Fail(node, "'" + node.Scalar() + "' is outside " + Text(min) + " to " + Text(max));
        return value;
    }

    // Form for optional fields: with the key absent, out is left untouched and so keeps its
    // default.
    void Number(const YAML::Node& map, const char* key, double& out, double min, double max) const {
        if (const YAML::Node v = map[key]) out = Number(v, min, max);
    }

    // Goes through double, so "4.0" passes as 4 while "4.5" is refused. The bounds are ints, which
    // makes the final cast exact.
    int Integer(const YAML::Node& node, int min, int max) const {
        double v = Number(node, min, max);
        if (v != std::floor(v)) Fail(node, "expected a whole number");
        return static_cast<int>(v);
    }

    // Only these two lower-case spellings count; other YAML forms such as "yes" are refused.
    bool Bool(const YAML::Node& node) const {
        if (node.IsScalar() && (node.Scalar() == "true" || node.Scalar() == "false"))
            return node.Scalar() == "true";
        Fail(node, "expected true or false");
    }

    /// A plain number, or {from, to, time, curve}.
    Sweep ReadSweep(const YAML::Node& node, double min, double max) const {
        Sweep s;
        // Marks the sweep as written in the recipe. The renderer tests this flag, not the values,
        // to decide whether a filter runs or a voice has a pitch.
        s.set = true;
        if (node.IsScalar()) {
            // Equal ends with a time of 0 make At return this number for any t.
            s.from = s.to = Number(node, min, max);
            return s;
        }
        Map(node, kSweepFields);
        if (!node["from"] || !node["to"]) Fail(node, "a sweep needs 'from' and 'to'");
        s.from = Number(node["from"], min, max);
        s.to = Number(node["to"], min, max);
        // Without a time the sweep is already over when it starts, so At gives 'to' from the first
        // sample.
        Number(node, "time", s.time, 0, 600);
        if (const YAML::Node c = node["curve"]) {
            if (c.Scalar() == "linear")
                s.exponential = false;
            else if (c.Scalar() != "exp")
                Fail(c, "curve is 'exp' or 'linear'");
        }
        // The exponential curve raises to / from to a power, which needs both ends above zero.
        // Otherwise the sweep falls back to a straight line.
        if (s.exponential && (s.from <= 0 || s.to <= 0)) s.exponential = false;
        return s;
    }

    // A delay or mix left out stays 0, which the renderer takes as no echo. Feedback stops at 0.95
    // because the repeats die away only while it is below 1.
    Echo ReadEcho(const YAML::Node& node) const {
        Map(node, kEchoFields);
        Echo e;
        Number(node, "delay", e.delay, 0.001, 2);
        Number(node, "feedback", e.feedback, 0, 0.95);
        Number(node, "mix", e.mix, 0, 1);
        return e;
    }

    // The depth limit is a parameter because its unit depends on the use: semitones for vibrato, a
    // share of the level for tremolo.
    Lfo ReadLfo(const YAML::Node& node, double maxDepth) const {
        Map(node, kLfoFields);
        Lfo l;
        Number(node, "rate", l.rate, 0, 200);
        Number(node, "depth", l.depth, 0, maxDepth);
        return l;
    }

    // Serves single voices and the whole recipe alike. It does not check for unknown keys, so the
    // caller must have run Map on the node.
    void ReadEffects(const YAML::Node& node, Effects& fx) const {
        if (const YAML::Node v = node["lowpass"]) fx.lowpass = ReadSweep(v, 10, 40000);
        if (const YAML::Node v = node["highpass"]) fx.highpass = ReadSweep(v, 10, 40000);
        Number(node, "resonance", fx.resonance, 0.1, 20);
        Number(node, "drive", fx.drive, 0, 100);
        if (const YAML::Node v = node["echo"]) fx.echo = ReadEcho(v);
    }

    // Expects a node whose keys Map has already accepted. Fields that are absent keep the Voice
    // defaults, so a voice without a wave is a sine.
    Voice ReadVoice(const YAML::Node& node) const {
        Voice v;
        if (const YAML::Node w = node["wave"]) {
            static const std::pair<const char*, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                                  {"square", Wave::Square},
                                                                  {"saw", Wave::Saw},
                                                                  {"triangle", Wave::Triangle},
                                                                  {"noise", Wave::Noise}};
            bool found = false;
            for (const auto& [name, wave] : kWaves)
                if (w.Scalar() == name) v.wave = wave, found = true;
            if (!found) Fail(w, "wave is sine, square, saw, triangle or noise");
        }
        // Kept off 0 and 1 so that a square wave has both a high and a low part.
        Number(node, "duty", v.duty, 0.01, 0.99);
        // The lower bound is above zero because RenderTrack divides by the starting pitch to
        // transpose an instrument.
        if (const YAML::Node p = node["pitch"]) v.pitch = ReadSweep(p, 0.01, 20000);
        Number(node, "volume", v.volume, 0, 10);
        if (const YAML::Node e = node["envelope"]) {
            Map(e, kEnvelopeFields);
            Number(e, "attack", v.envelope.attack, 0, 60);
            Number(e, "decay", v.envelope.decay, 0, 60);
            Number(e, "sustain", v.envelope.sustain, 0, 1);
            Number(e, "release", v.envelope.release, 0, 60);
        }
        if (const YAML::Node l = node["vibrato"]) v.vibrato = ReadLfo(l, 24);
        if (const YAML::Node l = node["tremolo"]) v.tremolo = ReadLfo(l, 1);
        ReadEffects(node, v.effects);
        return v;
    }

    // Tokens: "." rest, "-" hold, "x" the instrument's own pitch, "C4" or a chord "C4+E4+G4"; "|" marks bars.
    std::vector<Step> ReadNotes(const YAML::Node& node) const {
        if (!node.IsScalar()) Fail(node, "notes are a string of steps");
        std::vector<Step> steps;
        std::istringstream in(node.Scalar());
        for (std::string token; in >> token;) {
            // Bar marks are for the eye only: they add no step and are not checked against the
            // beats.
            if (token == "|") continue;
            Step s;
            if (token == ".") {
                s.kind = Step::Kind::Rest;
            } else if (token == "-") {
                s.kind = Step::Kind::Hold;
            } else {
                s.kind = Step::Kind::Strike;
                // The test is <= so that a trailing "+" is caught: "C4+" has size 3, at becomes 3,
                // and the empty part left over is refused as no note. "C4+E4" ends with at = 6,
                // past its size of 5.
                for (size_t at = 0; at <= token.size();) {
                    size_t end = token.find('+', at);
                    if (end == std::string::npos) end = token.size();
                    std::string_view part(token.data() + at, end - at);
                    // 0 stands for the instrument's own pitch, but NoteFrequency also returns 0
                    // for a bad name, so "x" has to be told apart before the check.
                    double f = part == "x" ? 0 : NoteFrequency(part);
                    if (part != "x" && f <= 0) Fail(node, "'" + std::string(part) + "' is not a note");
                    s.frequencies.push_back(f);
                    at = end + 1;
                }
            }
            steps.push_back(std::move(s));
        }
        // RenderTrack repeats the steps with a modulo by their count, so an empty list must not
        // get through. Notes made up of bar marks alone end here too.
        if (steps.empty()) Fail(node, "a track needs at least one step");
        return steps;
    }

private:
    // A stream prints bounds briefly, 0.01 and not 0.010000 as std::to_string would.
    static std::string Text(double v) {
        std::ostringstream out;
        out.imbue(std::locale::classic());
        out << v;
        return out.str();
    }

    std::string name_;
};

}  // namespace

// Expects t in seconds from the start, not negative. The first test also covers a time of 0, which
// would otherwise be divided by.
double Sweep::At(double t) const {
    if (time <= 0 || t >= time) return to;
    double u = t / time;
    // Equal times give equal ratios. From 400 to 100 over 2 s, t = 1 gives 400 * 0.25^0.5 = 200,
    // where the straight line gives 250.
    if (exponential) return from * std::pow(to / from, u);
    return from + (to - from) * u;
}

double NoteFrequency(std::string_view name) {
    static const int kSemitone[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = kSemitone[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#')
        semitone += 1, ++at;
    else if (name[at] == 'b')
        semitone -= 1, ++at;
    // Exactly one octave digit, 0 to 8, must end the name. The size is compared first, so "C#"
    // returns before a character past its end is read; "C10" fails here as well.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return 0;
    int octave = name[at] - '0';
    // Semitones above A4, which is 9 above C4. "Bb2" gives (2 - 4) * 12 + 10 - 9 = -23, about
    // 116.5 Hz.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    return 440.0 * std::pow(2.0, fromA4 / 12.0);
}

Recipe Recipe::Parse(std::string_view text, const std::string& name) {
    Reader r(name);
    YAML::Node root;
    try {
        // Syntax errors from yaml-cpp are turned into the same file:line form that Reader uses, so
        // callers have one exception type to handle for bad text.
        root = YAML::Load(std::string(text));
    } catch (const YAML::Exception& e) {
        throw RecipeError(name + ":" + std::to_string(e.mark.line + 1) + ": " + e.msg);
    }
    r.Map(root, kRecipeFields);
    Recipe out;
    if (const YAML::Node v = root["rate"]) {
        out.rate = r.Integer(v, 8000, 96000);
        if (out.rate != 22050 && out.rate != 44100) r.Fail(v, "rate is 22050 or 44100");
    }
    r.Number(root, "length", out.length, 0, 600);
    // At most 0 dB, so the scaled peak does not go beyond full scale.
    r.Number(root, "level", out.level, -60, 0);
    if (const YAML::Node v = root["seed"]) out.seed = static_cast<uint64_t>(r.Integer(v, 0, 1 << 30));
    if (const YAML::Node v = root["loop"]) out.loop = r.Bool(v);
    r.Number(root, "tempo", out.tempo, 20, 400);
    if (const YAML::Node v = root["beats"]) out.beats = r.Integer(v, 1, 16);
    if (const YAML::Node v = root["bars"]) out.bars = r.Integer(v, 1, 512);
    r.ReadEffects(root, out.master);

    if (const YAML::Node layers = root["layers"]) {
        if (!layers.IsSequence()) r.Fail(layers, "layers are a list");
        for (const YAML::Node& l : layers) {
            r.Map(l, kVoiceFields, kLayerFields);
            Layer layer;
            layer.voice = r.ReadVoice(l);
            r.Number(l, "start", layer.start, 0, 600);
            r.Number(l, "length", layer.hold, 0, 600);
            // A tone without a pitch would stand still at 0 Hz. Noise needs none, as it can draw a
            // new value for each sample.
            if (layer.voice.wave != Wave::Noise && !layer.voice.pitch.set) r.Fail(l, "a tone needs a pitch");
            out.layers.push_back(layer);
        }
    }
    // Must come before the tracks, which look up their instrument by name in this map.
    if (const YAML::Node instruments = root["instruments"]) {
        if (!instruments.IsMap()) r.Fail(instruments, "instruments are a map of names");
        for (const auto& entry : instruments) {
            r.Map(entry.second, kVoiceFields);
            out.instruments[entry.first.Scalar()] = r.ReadVoice(entry.second);
        }
    }
    if (const YAML::Node tracks = root["tracks"]) {
        if (!tracks.IsSequence()) r.Fail(tracks, "tracks are a list");
        // The bar count is what ends a track, since its steps repeat until then.
        if (!root["bars"]) r.Fail(tracks, "music needs 'bars'");
        for (const YAML::Node& t : tracks) {
            r.Map(t, kTrackFields);
            Track track;
            if (!t["instrument"] || !t["notes"]) r.Fail(t, "a track needs 'instrument' and 'notes'");
            track.instrument = t["instrument"].Scalar();
            auto it = out.instruments.find(track.instrument);
            if (it == out.instruments.end())
                r.Fail(t["instrument"], "no instrument '" + track.instrument + "'");
            track.steps = r.ReadNotes(t["notes"]);
            // A frequency of 0 came from "x". On a tone without a pitch there is nothing for it to
            // refer to.
            for (const Step& s : track.steps)
                for (double f : s.frequencies)
                    if (f == 0 && !it->second.pitch.set && it->second.wave != Wave::Noise)
                        r.Fail(t["notes"], "'x' needs an instrument with a pitch");
            // The lower bound keeps steps longer than zero, so the loop in RenderTrack moves
            // forward.
            r.Number(t, "step", track.step, 1.0 / 16, 16);
            r.Number(t, "volume", track.volume, 0, 10);
            // Bars count from 0 and 'to' is exclusive: from 0 to 4 plays the first four. 'to' is
            // read after 'from' because it may not lie before it; equal values give an empty
            // track.
            if (const YAML::Node v = t["from"]) track.fromBar = r.Integer(v, 0, out.bars);
            track.toBar = out.bars;
            if (const YAML::Node v = t["to"]) track.toBar = r.Integer(v, track.fromBar, out.bars);
            if (const YAML::Node v = t["echo"]) track.echo = r.ReadEcho(v);
            out.tracks.push_back(std::move(track));
        }
    }
    if (out.layers.empty() && out.tracks.empty()) r.Fail(root, "nothing to play: no layers and no tracks");
    // Render folds the tail back at the loop's length, so that length has to be known.
    if (out.loop && out.length <= 0 && out.bars <= 0) r.Fail(root, "a loop needs a length or bars");
    return out;
}

Recipe Recipe::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecipeError(path + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path);
}

}  // namespace vantrel::synth
