#pragma once
// Frame step 4 for the world: every enabled camera draws the scene's renderers in order of depth.
#include <functional>
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Runtime.h"

namespace vantrel {

class Camera;
struct CameraView;
struct DrawItem;

/// Gathers renderers and lights into draw lists and runs the cameras.
class RenderModule : public EngineModule {
public:
    void Draw() override;
    /// Draws one camera now (render on demand); its target or the screen.
    static void RenderCamera(Camera& camera);
    /// Pixels of the screen the cameras draw on.
    static Vector2 ScreenSize();
    /// Another layer's meshes that turn toward each camera (text in the world), built per pass.
    using EffectSource = std::function<void(std::vector<DrawItem>& items, const CameraView& eye)>;
    static void AddEffectSource(EffectSource source);
};

/// Writes what the screen shows now to a PNG file; false when there is no picture.
bool SaveScreenshot(const std::string& path);

}  // namespace vantrel
