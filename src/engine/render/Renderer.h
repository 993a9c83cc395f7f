#pragma once
// Draws lists of meshes for cameras: culling, sorting by material, instancing, sun shadows, sky, fog.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Math.h"
#include "engine/render/Bitmap.h"
#include "engine/render/CameraView.h"

namespace vantrel {

class Mesh;
class Material;
class RenderTarget;

/// The light and air of a scene; the defaults are the game's bright day.
struct Environment {
    Vector3 sunDirection{-0.45f, -0.8f, 0.4f};  ///< the way the sunlight travels
    Color sunColor{1.0f, 0.9f, 0.75f, 1};       ///< warm
    float sunIntensity = 1.05f;
    Color skyTop{0.36f, 0.58f, 0.92f, 1};  ///< cool light from above
    Color skyHorizon{0.78f, 0.87f, 0.97f, 1};
    Color ground{0.42f, 0.40f, 0.36f, 1};
    bool fog = true;
    float fogStart = 40, fogEnd = 220;  ///< metres from the camera
    float shadowStrength = 0.75f;
    bool sunShadows = true;
    /// Point lights: position, range in metres and colour times intensity.
    struct PointLight {
        Vector3 position;
        float range;
        Color color;
    };
    std::vector<PointLight> pointLights;
    static constexpr size_t kMaxPointLights = 4;
};

/// Which shadows are drawn.
enum class ShadowMode : uint8_t { None, HardOnly, All };

/// What the player's quality choice changes; level 0 is the cheapest.
struct QualitySettings {
    int level = 2;
    bool shadows = true;
    ShadowMode shadowMode = ShadowMode::All;  ///< hard only: one sample, no soft edge
    int shadowCascades = 1;                   ///< 1, 2 or 4 (3 counts as 4): splits of the distance
    int anisotropy = 1;                       ///< 0 off, 1 where a texture asks, 2 forced on
    int shadowResolution = 2048;              ///< texels a side
    float shadowDistance = 60;                ///< metres from the camera that cast and receive shadows
    int antialiasing = 0;                     ///< samples; applied when the window opens
    float lodBias = 1;
    int maximumShaderLod = 600;  ///< below 300 the lit shader drops specular, rim and pattern
    bool vsync = true;
    static QualitySettings ForLevel(int level);
};

/// One mesh to draw with one material at one pose.
struct DrawItem {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    Matrix4x4 matrix;
    Bounds bounds;  ///< in world space
    int layer = 0;  ///< 0..31
    bool castShadows = true;
    bool shadowOnly = false;
};

enum class ClearMode : uint8_t { Sky, SolidColor, DepthOnly, Nothing };

/// One camera's pass.
struct RenderPass {
    CameraView view;
    uint32_t cullingMask = 0xFFFFFFFFu;
    ClearMode clear = ClearMode::Sky;
    Color background{0.2f, 0.25f, 0.3f, 1};
    RenderTarget* target = nullptr;  ///< null: the screen
};

/// Counts of the last frame.
struct RenderStats {
    int drawCalls = 0, triangles = 0, visible = 0, culled = 0, passes = 0;
};

/// The one renderer of the drawing context; everything is a no-op without a context.
class Renderer {
public:
    static Renderer& Get();
    ~Renderer();
    /// True when a drawing context exists; each shader is compiled when a pass first needs it.
    bool Ready();
    /// Starts a frame: counts reset, the screen's size taken.
    void BeginFrame(int pixelWidth, int pixelHeight);
    void Render(const RenderPass& pass, const std::vector<DrawItem>& items);
    /// Pixels of the screen or a target, rows from the top.
    Bitmap ReadPixels(const RenderTarget* target = nullptr);
    /// Waits until the GPU has finished what was asked of it.
    void Finish();

    Environment& GetEnvironment() { return environment_; }
    QualitySettings& Quality() { return quality_; }
    const RenderStats& Stats() const { return stats_; }
    RenderStats& MutableStats() { return stats_; }
    int ScreenWidth() const { return screenWidth_; }
    int ScreenHeight() const { return screenHeight_; }

private:
    Renderer();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    Environment environment_;
    QualitySettings quality_;
    RenderStats stats_;
    int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace vantrel
