/*
 * Produces random numbers from a four-word xoshiro256** state, and offers both separate generators
 * and one shared by the whole program. Each draw comes down to Next: Below makes it an unbiased
 * integer, Value a fraction, and the shapes retry points until one fits. The free functions in
 * Random forward to the shared generator under its lock, while a separate RandomGenerator has no
 * lock.
 */
#include "base/Random.h"

#include <mutex>
#include <random>

namespace vantrel {

namespace {
// Advances x through the reference, so repeated calls give different words.
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// k must be 1 to 63; with 0 the right shift would be by 64, which is undefined.
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

uint64_t EntropySeed() {
    std::random_device device;
    return (uint64_t(device()) << 32) ^ device();
}

// Uniform in [-1, 1].
float Signed(RandomGenerator& g) {
    return g.Range(-1.0f, 1.0f);
}
}  // namespace

RandomGenerator::RandomGenerator() {
    Seed(EntropySeed());
}

void RandomGenerator::Seed(uint64_t seed) {
    // SplitMix spreads any seed, zero included, over the whole state.
    for (uint64_t& word : state_) word = SplitMix(seed);
}

// The result and t are taken from the old state, so they must come before the mixing. An all-zero
// state would stay zero for good.
uint64_t RandomGenerator::Next() {
    uint64_t result = Rotl(state_[1] * 5, 7) * 9;
    uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = Rotl(state_[3], 45);
    return result;
}

// The bound must not be zero. The limit is a multiple of it: if the maximum were 15 and the bound
// 6, 12 to 15 would be redrawn.
uint64_t RandomGenerator::Below(uint64_t bound) {
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t x;
    do x = Next();
    while (x >= limit);
    return x % bound;
}

// hi is excluded in both directions: Range(5, 2) gives 5, 4 or 3. The span is 64-bit because hi -
// lo can overflow 32 bits.
int32_t RandomGenerator::Range(int32_t lo, int32_t hi) {
    int64_t span = int64_t(hi) - lo;
    if (span == 0) return lo;
    if (span > 0) return int32_t(lo + int64_t(Below(uint64_t(span))));
    return int32_t(lo - int64_t(Below(uint64_t(-span))));
}

float RandomGenerator::Value() {
    // 2^24 + 1 equally likely steps, so that both 0 and 1 occur.
    return float(Below((1u << 24) + 1)) / float(1u << 24);
}

float RandomGenerator::Range(float lo, float hi) {
    float t = Value();
    return lo * (1.0f - t) + hi * t;  // exactly lo at 0 and hi at 1
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        // Braces fix the draw order as x, y, z, so a seed repeats the same points.
        Vector3 v{Signed(*this), Signed(*this), Signed(*this)};
        if (v.SqrLength() <= 1.0f) return v;
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        Vector3 v = InsideUnitSphere();
        float sqr = v.SqrLength();
        // Very short vectors are redrawn, as dividing by their length would magnify the coarse
        // steps.
        if (sqr > 1e-4f) return v / std::sqrt(sqr);
    }
}

Vector2 RandomGenerator::InsideUnitCircle() {
    for (;;) {
        Vector2 v{Signed(*this), Signed(*this)};
        if (v.SqrLength() <= 1.0f) return v;
    }
}

// Uses one draw per eight bytes, low byte first; ten bytes take two draws.
std::vector<uint8_t> RandomGenerator::Bytes(std::size_t count) {
    std::vector<uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; i += 8) {
        uint64_t word = Next();
        for (std::size_t k = i; k < count && k < i + 8; ++k, word >>= 8) bytes[k] = uint8_t(word);
    }
    return bytes;
}

namespace Random {
namespace {
struct Shared {
    std::mutex lock;
    RandomGenerator generator;
};
Shared& Get() {
    // Built on first use, which C++ makes thread-safe, and seeded from entropy.
    static Shared shared;
    return shared;
}
// The mutex is not recursive, so f must not call the functions of Random.
template <class F>
auto Locked(F f) {
    Shared& s = Get();
    std::lock_guard guard(s.lock);
    return f(s.generator);
}
}  // namespace

void Seed(uint64_t seed) {
    Locked([&](RandomGenerator& g) {
        g.Seed(seed);
        return 0;
    });
}
int32_t Range(int32_t lo, int32_t hi) {
    return Locked([&](RandomGenerator& g) { return g.Range(lo, hi); });
}
float Range(float lo, float hi) {
    return Locked([&](RandomGenerator& g) { return g.Range(lo, hi); });
}
float Value() {
    return Locked([](RandomGenerator& g) { return g.Value(); });
}
Vector3 InsideUnitSphere() {
    return Locked([](RandomGenerator& g) { return g.InsideUnitSphere(); });
}
Vector3 OnUnitSphere() {
    return Locked([](RandomGenerator& g) { return g.OnUnitSphere(); });
}
Vector2 InsideUnitCircle() {
    return Locked([](RandomGenerator& g) { return g.InsideUnitCircle(); });
}
std::vector<uint8_t> Bytes(std::size_t count) {
    return Locked([&](RandomGenerator& g) { return g.Bytes(count); });
}
}  // namespace Random

}  // namespace vantrel
