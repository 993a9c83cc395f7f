/*
 * Answers questions about game time from the one shared TimeState, which the runtime's side
 * advances. The setters here change only the fixed step, the time scale and the target frame rate.
 */
#include "engine/scene/Time.h"

#include <algorithm>

#include "engine/scene/TimeState.h"

namespace vantrel {

TimeState& TimeState::Get() {
    static TimeState state;
    return state;
}

namespace Time {
namespace {
TimeState& S() {
    return TimeState::Get();
}
}  // namespace
// The clocks are doubles and narrow to float only here: near 100000 seconds, neighbouring floats
// are already 1/128 second apart.
float Now() {
    return static_cast<float>(S().inFixed ? S().fixedNow : S().now);
}
float DeltaTime() {
    return static_cast<float>(S().inFixed ? S().fixedDelta : S().delta);
}
float UnscaledTime() {
    return static_cast<float>(S().unscaledNow);
}
float UnscaledDeltaTime() {
    return static_cast<float>(S().unscaledDelta);
}
float TimeSinceLevelLoad() {
    return static_cast<float>(S().now - S().levelLoadedAt);
}
float FixedDeltaTime() {
    return S().fixedDelta;
}
void SetFixedDeltaTime(float step) {
    S().fixedDelta = std::clamp(step, 0.002f, 0.1f);
}
float TimeScale() {
    return S().timeScale;
}
// A negative scale becomes 0, so scaled time can stop but not run backwards.
void SetTimeScale(float scale) {
    S().timeScale = std::max(0.0f, scale);
}
float MaximumDeltaTime() {
    return S().maximumDelta;
}
int64_t FrameCount() {
    return S().frame;
}
double RealtimeSinceStartup() {
    return S().realtime;
}
int TargetFrameRate() {
    return S().targetFrameRate;
}
void SetTargetFrameRate(int fps) {
    S().targetFrameRate = fps;
}
bool InFixedStep() {
    return S().inFixed;
}
}  // namespace Time

}  // namespace vantrel
