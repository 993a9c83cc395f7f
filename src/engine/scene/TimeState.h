/*
 * Holds the clocks and time settings that the functions of Time read, in one instance shared by
 * the program.
 */
#pragma once
// The runtime's side of game time.
#include <cstdint>

namespace vantrel {

struct TimeState {
    double now = 0;  // scaled
    double delta = 0;
    double unscaledNow = 0;
    double unscaledDelta = 0;
    double levelLoadedAt = 0;
    double fixedNow = 0;
    // 0.02 seconds means 50 steps per scaled second.
    float fixedDelta = 0.02f;
    float timeScale = 1;
    float maximumDelta = 1.0f / 3.0f;
    int64_t frame = 0;
    double realtime = 0;
    int targetFrameRate = 60;
    bool inFixed = false;
    static TimeState& Get();
};

}  // namespace vantrel
