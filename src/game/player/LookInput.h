#pragma once
// The look input shared by the body's facade and the spectator's: the look finger, the smoothing over
// the last frames, and the sensitivity preferences.
#include <vector>

#include "base/Math.h"

namespace vantrel {

/// The state of one smoothed look.
struct LookSmoother {
    float& LastMouseLookFrame;
    Vector2& CurrentMouseLook;
    Vector2& MouseLookSmoothMove;
    int& MouseLookSmoothSteps;
    float& MouseLookSmoothWeight;
    std::vector<Vector2>& MouseLookSmoothBuffer;

    /// At most once per frame; a second call in the same frame returns the last result.
    Vector2 Smooth(Vector2 localMouse, Vector2 sensitivity);
};

namespace LookInput {
/// The right half of the screen as x, y, width, height.
Vector4 RightHalf();
/// Follows the look finger (one that began in `rect`) and gives its move of this frame, scaled to a
/// 1920 x 1080 screen and by `power` and 0.25; zero without one.
Vector2 TouchLook(int& currentTouch, Vector4 rect, Vector2 power);
/// "Sensitivity X" and "Sensitivity Y", default 1, at least 0.1.
Vector2 Sensitivity();
/// -1 when the boolean preference is set, else +1.
float InvertSign(const char* key);
}  // namespace LookInput

}  // namespace vantrel
