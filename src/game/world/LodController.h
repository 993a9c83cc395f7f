#pragma once
// Keeping the frame rate up: the shader level, the terrain's grades, generated detail groups, distant
// lights, the scene's detail bias and the shader warm-up.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Terrain;
class LodGroup;
class Light;
class Camera;
enum class GamePlatform : int32_t;

/// The smoothed frame rate that the detail controls watch; settable by tests.
class FrameRateWatch {
public:
    /// Frames per second: 1 / smoothed unscaled frame time, rounded half to even, plus 1.
    static int Framerate();
    /// Feeds one frame; the frame hook of each controller calls it once per frame.
    static void Sample(float unscaledDelta);
    /// Holds the value at `fps` until called with 0.
    static void Force(int fps) { forced_ = fps; }

private:
    static inline float smoothed_ = 1.0f / 60.0f;
    static inline int64_t lastFrame_ = -1;
    static inline int forced_ = 0;
};

/// Sets the shaders' maximum level from the player's setting and steps it down on a low frame rate.
class LodController : public Component {
public:
    static void Describe(Type<LodController>& type);
    static inline Ref<LodController> instance;

    std::vector<std::string> Shaders;
    int LodValue = 0;  ///< multiples of 150
    int LowFPSCount = 0;

    void GoDownGraphics();
    void SetLod();
    void CheckNewFramerate();

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
};

/// One terrain grade.
struct TerrainSettings {
    static void Describe(Type<TerrainSettings>& type);
    float DetailObjectDensity = 1;
    float DetailObjectDistance = 60;
    float TreeDistance = 300;
    float BillboardStart = 35;
    float BaseMapDistance = 250;
};

/// A platform's grades, from the finest to the coarsest.
struct TerrainPlatformSettings {
    static void Describe(Type<TerrainPlatformSettings>& type);
    GamePlatform Platform{};
    int ActiveGrade = 0;
    float PixelError = 200;
    std::vector<TerrainSettings> GradeList;
    int MaxGrade() const { return static_cast<int>(GradeList.size()) - 1; }
    const TerrainSettings& Grade() const;
};

/// Coarsens its terrain in grades while the frame rate stays low, and steps the shader level down.
class TerrainOptimization : public Component {
public:
    static void Describe(Type<TerrainOptimization>& type);

    Ref<Terrain> t;
    int id = 0;
    std::vector<TerrainPlatformSettings> Settings;
    float LastTime = 0;
    bool MaxOptimized = false;
    int BadCount = 0;

    void CheckPerformance();
    void ApplyGrade();

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// One platform's transition height for a generated detail group.
struct LodContainer {
    static void Describe(Type<LodContainer>& type);
    GamePlatform Platform{};
    float ScreenRelativeHeight = 0.05f;
};

/// Turns the renderers under it into one detail group once, through the frame task queue.
class LodGenerator : public Component {
public:
    static void Describe(Type<LodGenerator>& type);

    std::vector<LodContainer> Containers;
    int id = -1;

    bool hasContainer() const { return id >= 0; }
    const LodContainer* currentContainer() const;
    void Work();

private:
    void OnAwake() override;
    void OnStart() override;
};

/// Recalculates a detail group's bounds once a second after its watched transform moved.
class LodRecalculate : public Component {
public:
    static void Describe(Type<LodRecalculate>& type);

    Ref<LodGroup> Lod;
    Ref<Transform> tr;
    Vector3 lastPoint;

    void DoRecalculate();

private:
    void OnAwake() override;
};

/// A light that is on only while the main camera is near, and never casts shadows.
class LightLod : public Component {
public:
    static void Describe(Type<LightLod>& type);

    Vector3 myPosition;
    Ref<Light> myLight;
    float ShadowEnableDistance = 70;
    Ref<SceneObject> ParticleObject;
    bool EnableParticleOnMobile = false;
    bool HasParticle = false;
    Ref<Camera> cam;

    /// One distance test.
    void Check();

private:
    void OnAwake() override;
    Routine Watch();
};

/// One platform's detail bias for a scene.
struct SceneColorCorrectionPlatformContainer {
    static void Describe(Type<SceneColorCorrectionPlatformContainer>& type);
    GamePlatform Platform{};
    float SceneLOD = 2;
    bool OverrideLod = false;
};

/// Sets the scene's detail bias, and gives back the earlier bias in the first scene that does not.
class SceneColorCorrection : public Component {
public:
    static void Describe(Type<SceneColorCorrection>& type);

    std::vector<SceneColorCorrectionPlatformContainer> Containers;
    int currentID = -1;
    static inline bool NeedSetLodBack = false;
    static inline float LastSavedLod = 1;

    const SceneColorCorrectionPlatformContainer* Container() const;

private:
    void OnAwake() override;
};

/// Compiles the shader variants it names before they are first drawn.
class ShaderWarmuper : public Component {
public:
    static void Describe(Type<ShaderWarmuper>& type);
    std::vector<std::string> Variants;

private:
    void OnAwake() override;
};

/// A marker of the designers' map rules; no behaviour.
class GameRules : public Component {
public:
    static void Describe(Type<GameRules>&) {}
};

/// One texture slot of a terrain's painter.
struct TTexture {
    static void Describe(Type<TTexture>& type);
    std::string Texture;
    float Tiling = 1;
};

/// The designers' record of a terrain's textures; nothing reads it while playing.
class TerrainTexturer : public Component {
public:
    static void Describe(Type<TerrainTexturer>& type);
    std::vector<TTexture> Textures{4};
    std::string TerrainMat;
};

}  // namespace vantrel
