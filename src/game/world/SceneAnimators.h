#pragma once
// Decorative motion of map objects: scrolling and sheet textures, slow growth, billboards and fixed
// rotations. Each peer runs them locally.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class MeshRenderer;

/// Scrolls the main texture of its renderers.
class MaterialOffsetAnimation : public Component {
public:
    static void Describe(Type<MaterialOffsetAnimation>& type);
    Vector2 OffsetUV;
    Vector2 SpeedVector;  ///< texture units per second
    std::vector<Ref<MeshRenderer>> Render;

private:
    void OnAwake() override;
    void OnUpdate() override;
};

/// Keeps an object's size for a minute after the scene loads, then grows it to `maxValue` times.
class ScaleAnimation : public Component {
public:
    static void Describe(Type<ScaleAnimation>& type);
    Ref<Transform> TRForScale;
    float maxValue = 1.13f;
    Vector3 one{1, 1, 1};
    /// The scale factor at that many seconds after the load.
    float FactorAt(float seconds) const;

private:
    void OnUpdate() override;
};

enum class LockDirection : int32_t { None = 0, LockX = 1, LockY = 2 };

/// Turns toward the main camera late in every frame, optionally with one angle held at 0.
class FaceToCamera : public Component {
public:
    static void Describe(Type<FaceToCamera>& type);
    Ref<Transform> tr;
    LockDirection Lock = LockDirection::None;
    Vector3 rotation;

private:
    void OnLateUpdate() override;
};

/// Holds its transform's world rotation at identity whatever its parent does.
class StaticPosition : public Component {
public:
    static void Describe(Type<StaticPosition>& type);
    Ref<Transform> tr;
    Quaternion identity = Quaternion::Identity();

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
};

/// Turns its transform by the horizontal turn between two other transforms' forward directions.
class RotationTest : public Component {
public:
    static void Describe(Type<RotationTest>& type);
    Ref<Transform> MyTransform;
    Ref<Transform> Parrent;
    Ref<Transform> StaticParrent;
    Vector3 ParrentDir;
    Vector3 StaticDir;

private:
    void OnUpdate() override;
};

/// Plays a sheet of `_uvTieX` by `_uvTieY` frames on a shared material; one instance per material
/// animates it.
class MaterialAnimation : public Component {
public:
    static void Describe(Type<MaterialAnimation>& type);
    int _uvTieX = 1;
    int _uvTieY = 1;
    float _fps = 10;
    Vector2 _size;
    std::string material;
    int _lastIndex = -1;
    bool PriorityToken = false;
    bool PriorityReady = false;
    static inline std::vector<Ref<MaterialAnimation>> AnimationList;

    /// The texture offset of frame `index`, counted from the top row.
    Vector2 FrameOffset(int index) const;
    /// Shows the frame for that time since the level loaded.
    void ShowAt(float seconds);

private:
    void OnStart() override;
    void OnUpdate() override;
};

}  // namespace vantrel
