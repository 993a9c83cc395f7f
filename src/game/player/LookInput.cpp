#include "game/player/LookInput.h"

#include <algorithm>
#include <cmath>

#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/MonoExtensions.h"

namespace vantrel {

Vector2 LookSmoother::Smooth(Vector2 localMouse, Vector2 sensitivity) {
    const float frame = static_cast<float>(Time::FrameCount());
    if (LastMouseLookFrame == frame) return CurrentMouseLook;
    LastMouseLookFrame = frame;
    MouseLookSmoothMove = localMouse;
    MouseLookSmoothSteps = std::clamp(MouseLookSmoothSteps, 1, 20);
    MouseLookSmoothWeight = Mathf::Clamp01(MouseLookSmoothWeight);
    while (static_cast<int>(MouseLookSmoothBuffer.size()) > MouseLookSmoothSteps)
        MouseLookSmoothBuffer.erase(MouseLookSmoothBuffer.begin());
    MouseLookSmoothBuffer.push_back(MouseLookSmoothMove);
    // The oldest sample (index 0) is not counted; weights fall off from the newest.
    Vector2 sum;
    float wsum = 0, f = 1;
    for (std::size_t i = MouseLookSmoothBuffer.size() - 1; i >= 1; --i) {
        sum += MouseLookSmoothBuffer[i] * f;
        wsum += f;
        // Each sample's weights over the frames it is counted in add up to one, so the view turns by
        // the whole mouse motion: a weight scaled by each frame's length would lose or add up to half
        // of a motion whenever frame times vary (on a loaded machine, or above 60 frames a second).
        f = f * MouseLookSmoothWeight;
    }
    Vector2 result = sum / std::max(wsum, 1.0f);
    if (std::isnan(result.x)) result.x = 0;
    if (std::isnan(result.y)) result.y = 0;
    CurrentMouseLook = {result.x * sensitivity.x, result.y * sensitivity.y};
    return CurrentMouseLook;
}

namespace LookInput {

Vector4 RightHalf() {
    const Vector2 screen = Input::Get().ScreenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    return {static_cast<float>(w / 2), 0, static_cast<float>(w / 2), static_cast<float>(h)};
}

Vector2 TouchLook(int& currentTouch, Vector4 rect, Vector2 power) {
    const Input& in = Input::Get();
    const Touch* tracked = nullptr;
    if (currentTouch != -1) {
        for (const Touch& t : in.Touches())
            if (t.fingerId == currentTouch) tracked = &t;
        if (!tracked || tracked->phase == TouchPhase::Ended || tracked->phase == TouchPhase::Canceled) {
            currentTouch = -1;
            tracked = nullptr;
        }
    }
    if (currentTouch == -1)
        for (const Touch& t : in.Touches()) {
            const bool inside = t.position.x >= rect.x && t.position.x < rect.x + rect.z &&
                                t.position.y >= rect.y && t.position.y < rect.y + rect.w;
            if (inside && t.phase == TouchPhase::Began) {
                currentTouch = static_cast<int>(t.fingerId);
                tracked = &t;
                break;
            }
        }
    if (!tracked) return {};
    const Vector2 screen = in.ScreenSize();
    const Vector2 d = tracked->deltaPosition;
    return {power.x * (d.x / screen.x * 1920) * 0.25f, power.y * (d.y / screen.y * 1080) * 0.25f};
}

Vector2 Sensitivity() {
    return {std::max(0.1f, Preferences::GetFloat("Sensitivity X", 1)),
            std::max(0.1f, Preferences::GetFloat("Sensitivity Y", 1))};
}

float InvertSign(const char* key) {
    return MonoExtensions::GetBool(key) ? -1.0f : 1.0f;
}

}  // namespace LookInput
}  // namespace vantrel
