#pragma once
// Runs a fuzz entry point over seeds and a fixed set of their mutations (flipped, cut, repeated and
// inserted bytes), so that ordinary test runs exercise the same code a fuzzer does, reproducibly.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/Random.h"

namespace vantrel::fuzz {

template <class Target>
void RunMutations(const std::vector<std::vector<uint8_t>>& seeds, Target target, int perSeed = 400) {
    RandomGenerator random(20261229);
    for (const std::vector<uint8_t>& seed : seeds) {
        target(seed.data(), seed.size());
        for (int i = 0; i < perSeed; ++i) {
            std::vector<uint8_t> bytes = seed;
            const int edits = random.Range(1, 5);
            for (int e = 0; e < edits; ++e) {
                const auto at = bytes.empty() ? 0 : std::size_t(random.Range(0, int32_t(bytes.size())));
                switch (random.Range(0, 5)) {
                    case 0:
                        if (!bytes.empty()) bytes[at] ^= uint8_t(1u << random.Range(0, 8));
                        break;
                    case 1:
                        if (!bytes.empty()) bytes[at] = uint8_t(random.Next());
                        break;
                    case 2:
                        bytes.resize(at);
                        break;
                    case 3:
                        bytes.insert(bytes.begin() + std::ptrdiff_t(at), uint8_t(random.Next()));
                        break;
                    default:
                        // An extreme value where a length or count may stand.
                        if (bytes.size() >= at + 4)
                            for (int k = 0; k < 4; ++k) bytes[at + k] = random.Range(0, 2) ? 0xFF : 0x7F;
                }
            }
            target(bytes.data(), bytes.size());
        }
    }
}

}  // namespace vantrel::fuzz
