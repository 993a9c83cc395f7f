#pragma once
// The process-wide frame-rate meter: a smoothed frame time that slow-device detail controls read, and
// an overlay the player can switch on with "ShowFPS".
#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class SceneObject;
class Label;

/// The one frame-rate meter of the process; kept across scenes.
class FPS_Draw : public Component {
public:
    static void Describe(Type<FPS_Draw>& type);
    static inline Ref<FPS_Draw> instance;
    /// Smoothed unscaled frame time, seconds.
    static inline float deltaTime = 0;

    Ref<SceneObject> All;
    Ref<Label> text;
    bool DrawFPS = false;
    Color Best{0, 1, 0, 1}, Normal{1, 235.0f / 255, 4.0f / 255, 1}, Bad{1, 0, 0, 1};

    /// 1 / deltaTime rounded half to even, plus 1.
    static int Framerate();
    /// The shown value: capped at target - 10 when a target rate is set.
    static int ShownFramerate(int framerate, int targetFrameRate);
    /// Re-reads "ShowFPS" and shows or hides the overlay to match.
    void CheckSettings();
    /// Feeds one unscaled frame time into the smoothing.
    static void Smooth(float unscaledDelta);

private:
    void OnAwake() override;
    void OnDestroy() override;
    void OnUpdate() override;
    bool lastActive = false;
    bool isReady = false;
};

}  // namespace vantrel
