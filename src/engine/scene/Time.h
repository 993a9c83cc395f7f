#pragma once
// Game time: float seconds, constant within a frame. Inside a physics step, the delta is the step and
// "now" is the step's time.
#include <cstdint>

namespace vantrel::Time {

float Now();        // scaled seconds since start
float DeltaTime();  // this frame's (or this step's) scaled delta
float UnscaledTime();
float UnscaledDeltaTime();
float TimeSinceLevelLoad();
float FixedDeltaTime();
void SetFixedDeltaTime(float step);  // clamped to 0.002 .. 0.1
float TimeScale();
void SetTimeScale(float scale);
/// Longest delta one frame may take; physics catch-up is limited by it.
float MaximumDeltaTime();
int64_t FrameCount();
/// Seconds of real time since start, unaffected by the time scale.
double RealtimeSinceStartup();
int TargetFrameRate();
void SetTargetFrameRate(int fps);
bool InFixedStep();

}  // namespace vantrel::Time
