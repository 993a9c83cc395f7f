#pragma once
// The aim: a slingshot drag on the own ball that gives the stroke vector, with line and power colour.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"

namespace vantrel {

class Camera;
class Golf_Ball_Controller;
class Golf_Camera_Controller;
class MeshRenderer;
class Transform;

/// A colour gradient over 0..1: keys sorted by position, blended linearly.
struct GolfGradient {
    struct Key {
        float Position = 0;
        Color Value{1, 1, 1, 1};
        static const std::vector<RecordMember<Key>>& Members();
    };
    std::vector<Key> Keys;
    Color Evaluate(float t) const;
    static const std::vector<RecordMember<GolfGradient>>& Members();
};
template <>
struct FieldTraits<GolfGradient::Key> : RecordTraits<GolfGradient::Key> {};
template <>
struct FieldTraits<GolfGradient> : RecordTraits<GolfGradient> {};

/// Turns a press on the ball and a pull away from it into a stroke; active only on the owner.
class Golf_Ball_Direction : public Component {
public:
    static void Describe(Type<Golf_Ball_Direction>& type);

    Ref<Transform> MainTransform;
    Ref<Camera> CastCamera;
    Ref<Transform> Center;
    Ref<Transform> RotationCenter;
    Ref<Transform> DirectionLine;
    Ref<Transform> DirectionHead;
    Ref<SceneObject> All;
    uint32_t Mask = AllLayers;
    Ref<Golf_Ball_Controller> Controller;
    Ref<Golf_Camera_Controller> Camera_Controller;
    GolfGradient DirectionColorCurve;
    std::vector<Ref<MeshRenderer>> RenderList;

    float MaxDistance = 5;
    float MaxXScale = 1.7f;
    float MinXScale = 1;
    float DistanceConst = 3;
    float MousePressCircle = 0.1f;
    float MouseRadius = 250;  // pixels: 250 on a 720-pixel-high screen

    Vector3 hitPoint, position;
    float Distance = 0;
    Vector3 Scale{1, 1, 1};
    float angle = 0;  // degrees
    Vector3 DirectionForceVector;
    bool HasDirection = false;
    Color ResultColor{1, 1, 1, 1};
    bool LastFrame_BallDown = false;
    Vector2 LastFrame_MousePosition;
    bool LastFrame_Attack = false;
    Vector3 LastFrame_AttackVector;
    bool fullStrength = false;

    float ForceProgress() const;
    Color GetForceColor() const { return DirectionColorCurve.Evaluate(ForceProgress()); }
    bool isFullStrength() const { return fullStrength; }
    bool DirectionActiveNaw() const;
    float GetCircleBallDistance() const;
    static Vector3 GetProjected(Vector3 position, Vector3 target, float distance);
    static Vector2 GetProjected(Vector2 position, Vector2 target, float distance);
    /// The aim length for a drag of that many pixels.
    float DistanceForDrag(float pixels) const;

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void PressOnTheBall();
    void ShowAll(bool shown);
    float CameraYaw() const;
};

}  // namespace vantrel
