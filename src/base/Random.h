#pragma once
// Random numbers: one process-wide source that tests can seed, and generators of one's own for code that
// wants a stream nobody else draws from. Integer ranges exclude the upper bound, float ranges include it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Math.h"

namespace vantrel {

/// A seedable stream of random numbers (xoshiro256**); not thread-safe on its own.
class RandomGenerator {
public:
    /// Seeded from the system's entropy.
    RandomGenerator();
    explicit RandomGenerator(uint64_t seed) { Seed(seed); }
    void Seed(uint64_t seed);

    uint64_t Next();
    /// lo <= n < hi; lo itself when they are equal; hi < n <= lo when hi is below lo.
    int32_t Range(int32_t lo, int32_t hi);
    /// lo <= x <= hi, both ends included.
    float Range(float lo, float hi);
    /// 0 <= x <= 1.
    float Value();
    Vector3 InsideUnitSphere();
    Vector3 OnUnitSphere();
    Vector2 InsideUnitCircle();
    std::vector<uint8_t> Bytes(std::size_t count);

private:
    uint64_t Below(uint64_t bound);
    std::array<uint64_t, 4> state_{};
};

/// The process-wide source, safe to use from any thread; seeded from the system's entropy at start.
namespace Random {
void Seed(uint64_t seed);
int32_t Range(int32_t lo, int32_t hi);
float Range(float lo, float hi);
float Value();
Vector3 InsideUnitSphere();
Vector3 OnUnitSphere();
Vector2 InsideUnitCircle();
std::vector<uint8_t> Bytes(std::size_t count);
}  // namespace Random

}  // namespace vantrel
