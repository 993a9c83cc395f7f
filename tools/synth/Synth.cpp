/*
 * Renders a Recipe to mono samples and packs them as a WAV file. Render mixes layers and then
 * tracks into one growing buffer of doubles, applies the master effects, fits the result to its
 * length and scales it to the wanted peak; Quantise and EncodeWav then make 16-bit samples and
 * bytes. One Noise generator, seeded from the recipe, is passed through the voices in turn, so the
 * same recipe draws the same noise, while changing the order of voices changes it.
 */
#include "synth/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace vantrel::synth {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

/// Small, fast and the same everywhere, unlike the standard distributions.
class Noise {
public:
    explicit Noise(uint64_t seed) : state_(seed) {}
    // The odd increment takes the state through all 64-bit values before it repeats; the shifts
    // and multiplications scatter its bits.
    double Next() {
        uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        // The top 53 bits fit a double exactly. Divided by 2^52 they span 0 to just under 2, so
        // the result lies in [-1, 1).
        return static_cast<double>(z >> 11) / static_cast<double>(1ull << 52) - 1.0;
    }

private:
    uint64_t state_;
};

// Rounds the corner of a saw or square step so that high notes do not fold back as harsh tones.
double Blep(double t, double dt) {
    // t is the phase in 0..1 and dt the phase step per sample. The result is nonzero only within
    // one sample of the wrap: with dt = 0.01, t = 0.005 gives -0.25 and t = 0.995 gives 0.25. With
    // dt = 0 neither branch is taken, so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Falls from 1 to 0 as u goes from 0 to 1, fast at first and flat at the end; halfway it is 0.25.
double Shape(double u) {
    return (1 - u) * (1 - u);
}

double EnvelopeAt(const Envelope& e, double t, double gateOff) {
    // The level while the note is still held. An attack or decay of 0 skips its branch and so its
    // division.
    auto held = [&](double at) {
        if (at < e.attack) return at / e.attack;
        at -= e.attack;
        if (at < e.decay) return e.sustain + (1 - e.sustain) * Shape(at / e.decay);
        return e.sustain;
    };
    if (t < gateOff) return held(t);
    if (e.release <= 0) return 0;
    double u = (t - gateOff) / e.release;
    // Release starts from the level reached at gateOff, so a note let go during its attack does
    // not jump. With attack 0.1, gateOff 0.05 and release 0.2, t = 0.15 gives 0.5 * 0.25 = 0.125.
    return u >= 1 ? 0 : held(gateOff) * Shape(u);
}

/// A two-pole filter whose cutoff may move while it runs.
class Biquad {
public:
    Biquad(bool high, double q, int rate) : high_(high), q_(q), rate_(rate) {}
    double Run(double x, double cutoff) {
        // Coefficients are worked out again only when the cutoff moves. The past samples are kept,
        // so a sweep does not restart the filter.
        if (cutoff != cutoff_) Tune(cutoff);
        double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
        return y;
    }

private:
    void Tune(double cutoff) {
        cutoff_ = cutoff;
        // The filter needs a cutoff below half the sample rate. At 22050 the limit is 9922.5 Hz,
        // though a recipe may ask for 40000.
        double f = std::clamp(cutoff, 10.0, 0.45 * rate_);
        double w = kTwoPi * f / rate_, c = std::cos(w), alpha = std::sin(w) / (2 * q_);
        double a0 = 1 + alpha;
        double side = high_ ? (1 + c) / 2 : (1 - c) / 2;
        b0_ = side / a0;
        b1_ = (high_ ? -(1 + c) : 1 - c) / a0;
        b2_ = side / a0;
        a1_ = -2 * c / a0;
        a2_ = (1 - alpha) / a0;
    }

    bool high_;
    double q_;
    int rate_;
    // No real cutoff is -1, so the first Run tunes the filter.
    double cutoff_ = -1, b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

size_t EchoTail(const Echo& e, int rate) {
    if (e.mix <= 0 || e.delay <= 0) return 0;
    // Counts repeats until they fall to a thousandth: feedback 0.5 gives 10, so a delay of 0.25 s
    // needs 2.5 s of tail. Feedback must be below 1, and the tail is capped at 8 s.
    double repeats = e.feedback > 0 ? std::ceil(std::log(0.001) / std::log(e.feedback)) : 1;
    return static_cast<size_t>(std::min(repeats * e.delay, 8.0) * rate);
}

void ApplyEcho(std::vector<double>& buffer, const Echo& e, int rate) {
    size_t tail = EchoTail(e, rate);
    if (!tail) return;
    // Makes room for the repeats first; they would otherwise be cut off at the end of the dry
    // sound.
    buffer.resize(buffer.size() + tail, 0.0);
    // At least one sample, as the loop below must read wet values that are already finished.
    const size_t d = std::max<size_t>(1, static_cast<size_t>(e.delay * rate));
    std::vector<double> wet(buffer.size(), 0.0);
    // The repeats build up in their own buffer, so buffer stays dry until they are mixed in. The
    // first repeat has full level and later ones shrink by the feedback.
    for (size_t i = d; i < buffer.size(); ++i) wet[i] = buffer[i - d] + e.feedback * wet[i - d];
    for (size_t i = 0; i < buffer.size(); ++i) buffer[i] += e.mix * wet[i];
}

// The order is audible: the drive distorts the filtered sound, and the echo repeats the finished
// result. Sweeps count time from the start of this buffer, which is the note for a voice and the
// whole piece for the master.
void ApplyEffects(std::vector<double>& buffer, const Effects& fx, int rate) {
    if (fx.highpass.set) {
        Biquad f(true, fx.resonance, rate);
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = f.Run(buffer[i], fx.highpass.At(double(i) / rate));
    }
    if (fx.lowpass.set) {
        Biquad f(false, fx.resonance, rate);
        for (size_t i = 0; i < buffer.size(); ++i)
            buffer[i] = f.Run(buffer[i], fx.lowpass.At(double(i) / rate));
    }
    if (fx.drive > 0) {
        // Dividing by this keeps 1 at 1 while quieter samples are raised: with drive 2, 0.5
        // becomes about 0.79.
        const double norm = std::tanh(fx.drive);
        for (double& s : buffer) s = std::tanh(fx.drive * s) / norm;
    }
    ApplyEcho(buffer, fx.echo, rate);
}

// Grows the target when the added sound reaches past its end, so callers need not know the final
// length.
void MixInto(std::vector<double>& into, const std::vector<double>& from, size_t at, double gain) {
    if (into.size() < at + from.size()) into.resize(at + from.size(), 0.0);
    for (size_t i = 0; i < from.size(); ++i) into[at + i] += gain * from[i];
}

/// One note of a voice, held for `hold` seconds; `scale` moves its pitch (1 = as written).
std::vector<double> RenderVoice(const Voice& v, double hold, double scale, int rate, Noise& noise) {
    const Envelope& e = v.envelope;
    // A struck sound (no sustain) rings out its decay however long the note is held.
    const double gateOff = e.sustain > 0 && hold > 0 ? hold : e.attack + e.decay;
    const double seconds = gateOff + (e.sustain > 0 ? e.release : 0);
    std::vector<double> out(static_cast<size_t>(std::ceil(seconds * rate)), 0.0);
    // Drawn for tones too, so each voice moves the shared generator on.
    double phase = 0, held = noise.Next();
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / rate;
        double freq = (v.pitch.set ? v.pitch.At(t) : 0) * scale;
        // Depth is in semitones: 12 swings the pitch an octave up and an octave down.
        if (v.vibrato.depth > 0)
            freq *= std::pow(2.0, v.vibrato.depth / 12 * std::sin(kTwoPi * v.vibrato.rate * t));
        // Half a cycle per sample is the highest pitch the rate can carry.
        const double dt = std::min(freq / rate, 0.5);
        double s = 0;
        switch (v.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                s = 1 - 4 * std::abs(phase - 0.5);
                break;
            case Wave::Saw:
                s = 2 * phase - 1 - Blep(phase, dt);
                break;
            case Wave::Square:
                // A square has two jumps. The second correction shifts the phase so that the fall
                // at duty lands on 0, where Blep expects a step.
                s = (phase < v.duty ? 1 : -1) + Blep(phase, dt) -
                    Blep(std::fmod(phase + 1 - v.duty, 1.0), dt);
                break;
            case Wave::Noise:
                s = v.pitch.set ? held : noise.Next();
                break;
        }
        double level = EnvelopeAt(e, t, gateOff) * v.volume;
        // Tremolo only lowers the level: depth 0.5 moves it between 0.5 and 1.
        if (v.tremolo.depth > 0)
            level *= 1 - v.tremolo.depth * 0.5 * (1 + std::sin(kTwoPi * v.tremolo.rate * t));
        out[i] = s * level;
        phase += dt;
        if (phase >= 1) {
            phase -= std::floor(phase);
            held = noise.Next();  // pitched noise holds a value for one period
        }
    }
    ApplyEffects(out, v.effects, rate);
    return out;
}

// Returns a buffer that starts at the beginning of the piece. The instrument must exist, since
// at() throws otherwise; Parse checks this.
std::vector<double> RenderTrack(const Recipe& r, const Track& track, Noise& noise) {
    const Voice& voice = r.instruments.at(track.instrument);
    const double beat = 60.0 / r.tempo;
    const double stepSeconds = track.step * beat;
    const double from = track.fromBar * r.beats * beat, to = track.toBar * r.beats * beat;
    const double base = voice.pitch.set ? voice.pitch.from : 0;
    std::vector<double> out;
    const size_t count = track.steps.size();
    for (size_t n = 0;; ++n) {
        const double at = from + double(n) * stepSeconds;
        // The small margin stops rounding in the sum from adding a step at the very end.
        if (at >= to - 1e-9) break;
        const Step& step = track.steps[n % count];
        // Holds were already counted by the strike before them, so a hold that follows a rest is
        // silent.
        if (step.kind != Step::Kind::Strike) continue;
        size_t holds = 1;  // this step and the "-" steps after it, not past the track's end
        // The search wraps round the pattern, so a note may be held over the repeat; holds < count
        // stops it from running into its own strike. At tempo 120 with step 0.5, "C4 - - ." holds
        // for 3 * 0.25 = 0.75 s.
        while (holds < count && track.steps[(n + holds) % count].kind == Step::Kind::Hold &&
               at + double(holds) * stepSeconds < to - 1e-9)
            ++holds;
        for (double f : step.frequencies) {
            // Transposes the whole sweep by a ratio: an instrument starting at 110 Hz and played
            // at 220 gets 2, which doubles its end pitch as well.
            const double scale = f == 0 || base <= 0 ? 1 : f / base;
            Voice played = voice;
            if (!voice.pitch.set) played.pitch = Sweep{f, f, 0, false, true};
            auto note = RenderVoice(played, double(holds) * stepSeconds, scale, r.rate, noise);
            MixInto(out, note, static_cast<size_t>(std::llround((at - from) * r.rate)), track.volume);
        }
    }
    // Applied to the whole track before it is moved to its first bar, so repeats ring over later
    // notes.
    ApplyEcho(out, track.echo, r.rate);
    std::vector<double> placed(static_cast<size_t>(std::llround(from * r.rate)), 0.0);
    MixInto(placed, out, placed.size(), 1);
    return placed;
}

}  // namespace

std::vector<double> Render(const Recipe& r) {
    Noise noise(r.seed * 0x2545F4914F6CDD1Dull + 1);
    std::vector<double> mix;
    for (const Layer& layer : r.layers)
        MixInto(mix, RenderVoice(layer.voice, layer.hold, 1, r.rate, noise),
                static_cast<size_t>(std::llround(layer.start * r.rate)), 1);
    for (const Track& track : r.tracks) MixInto(mix, RenderTrack(r, track, noise), 0, 1);
    ApplyEffects(mix, r.master, r.rate);

    // A written length wins over the bars: 8 bars of 4 beats at tempo 120 last 16 s. If both are
    // 0, the mix keeps its natural length.
    double seconds = r.length > 0 ? r.length : r.bars * r.beats * 60.0 / r.tempo;
    if (seconds > 0) {
        const size_t length = std::max<size_t>(1, static_cast<size_t>(std::llround(seconds * r.rate)));
        // Has to happen before the resize, which drops the tail. The modulo folds a tail longer
        // than one pass several times.
        if (r.loop)  // what rings past the end is heard again at the start of the next pass
            for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
        mix.resize(length, 0.0);
    }
    if (mix.empty()) return mix;

    // A one-pole high pass at 15 Hz takes out any offset that a shape or the distortion left behind.
    const double pole = std::exp(-kTwoPi * 15 / r.rate);
    double lastIn = 0, lastOut = 0;
    // This pass changes no samples; it only leaves lastIn and lastOut as they are at the loop's
    // end.
    if (r.loop)  // start the filter as it stands at the end, so the seam stays smooth
        for (double s : mix) {
            lastOut = s - lastIn + pole * lastOut;
            lastIn = s;
        }
    for (double& s : mix) {
        const double y = s - lastIn + pole * lastOut;
        lastIn = s, lastOut = y, s = y;
    }
    if (!r.loop) {  // a short fade so the end does not click
        // 110 samples at 22050; the last one becomes exactly 0.
        const size_t fade = std::min(mix.size(), static_cast<size_t>(0.005 * r.rate));
        for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= double(i) / double(fade);
    }
    // Measured after the filter and the fade, so the finished sound has the wanted peak. Volumes
    // in a recipe are therefore only relative, and silence is left as it is.
    double peak = 0;
    for (double s : mix) peak = std::max(peak, std::abs(s));
    if (peak > 0) {
        const double gain = std::pow(10.0, r.level / 20) / peak;
        for (double& s : mix) s *= gain;
    }
    return mix;
}

// Clamping comes before the cast so that a sample beyond full scale flattens instead of wrapping
// round. The range is symmetric and leaves out -32768.
std::vector<int16_t> Quantise(const std::vector<double>& samples) {
    std::vector<int16_t> out(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::clamp(std::lround(samples[i] * 32767.0), -32767l, 32767l));
    return out;
}

std::vector<uint8_t> EncodeWav(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> b;
    b.reserve(44 + samples.size() * 2);
    // Writes exactly four characters, which is why "fmt " carries a space.
    auto text = [&](const char* s) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(s[i]));
    };
    // Shifting out the low byte first gives WAV's little-endian order on any machine.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        b.push_back(static_cast<uint8_t>(v));
        b.push_back(static_cast<uint8_t>(v >> 8));
    };
    const auto data = static_cast<uint32_t>(samples.size() * 2);
    text("RIFF");
    // The size of all that follows this field: the 44-byte header less its first 8 bytes, plus the
    // samples.
    u32(36 + data);
    text("WAVE");
    text("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // one channel
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample, so 44100 for a rate of 22050.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    text("data");
    u32(data);
    for (int16_t s : samples) u16(static_cast<uint16_t>(s));
    return b;
}

Measure MeasureSamples(const std::vector<int16_t>& samples, int rate) {
    Measure m;
    // Without samples or a positive rate the defaults are returned, which avoids dividing by zero
    // below.
    if (samples.empty() || rate <= 0) return m;
    m.seconds = double(samples.size()) / rate;
    int peak = 0;
    double sum = 0;
    for (int16_t s : samples) {
        // Widened to int first, because -32768 has no positive counterpart in 16 bits.
        peak = std::max(peak, std::abs(int(s)));
        sum += s;
    }
    // Silence has no logarithm, so peakDb then keeps its default. A peak of 16384 gives about -6
    // dB.
    if (peak > 0) m.peakDb = 20 * std::log10(peak / 32768.0);
    m.dc = sum / double(samples.size()) / 32768.0;
    return m;
}

}  // namespace vantrel::synth
