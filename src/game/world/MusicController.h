#pragma once
// The music that carries over between scenes with a cross-fade, and the small movers of map objects.
#include <vector>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class Camera;
class Rigidbody;
class VantrelSyncView;

/// Plays a scene's music; kept across scene changes until the next scene's player takes over.
class MusicController : public Component {
public:
    static void Describe(Type<MusicController>& type);
    static inline Ref<MusicController> instance;

    Ref<SceneObject> go;
    std::vector<Ref<AudioClip>> MusicPool;
    Ref<AudioSource> Source;
    bool StopImminently = false;
    float MaxVolume = 1;
    float currentVolume = 0;
    bool Fading = false;    ///< the fade-in runs
    bool Stopping = false;  ///< fading out after a newer player took over

    /// Hands over to a newer player: at once, or by a 2 s fade.
    void Stop(bool immediately);

private:
    void OnAwake() override;
    void OnUpdate() override;
    Routine FadeIn();
    Routine FadeOut();
};

/// Turns its object about its own axes, in degrees per second.
class ObjectRotation : public Component {
public:
    static void Describe(Type<ObjectRotation>& type);
    float X = 0, Y = 0, Z = 0;

private:
    void OnUpdate() override;
};

/// Shuttles an object between two points, with a pause at each end.
class AutoPosition : public Component {
public:
    static void Describe(Type<AutoPosition>& type);
    Ref<Transform> Movement;
    Ref<Transform> Target;
    Ref<Transform> Normal;
    bool Network = false;
    Ref<VantrelSyncView> VView;
    float TimeToMove = 5;
    float WaitTime = 1;
    bool ToTarget = false;
    float StartTime = 0;
    float Delta = 0;

    /// One step at game time `now`.
    void Step(float now);

private:
    void OnStart() override;
    void OnLateUpdate() override;
    Vector3 from_, to_;
};

/// Turns an object or a rigid body by accumulated angles.
class AutoRotation : public Component {
public:
    static void Describe(Type<AutoRotation>& type);
    Ref<Transform> tr;
    Ref<Rigidbody> rg;
    Vector3 Rotation{0, 180, 0};
    Vector3 RotationNaw;
    bool Network = false;
    bool RigidbodyMode = false;
    Ref<VantrelSyncView> VView;

private:
    void OnStart() override;
    void OnLateUpdate() override;
};

/// Keeps an object at the camera's position.
class AttachToCamera : public Component {
public:
    static void Describe(Type<AttachToCamera>& type);
    Ref<Camera> CameraToAttach;
    Ref<Transform> Attached;
    Ref<Transform> Transformate;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void Follow();
};

/// A marker for the designers' tools; no behaviour.
class SelectParent : public Component {
public:
    static void Describe(Type<SelectParent>&) {}
};

/// Draws guide spheres in the designers' tools only; no behaviour in the game.
class CubicCollider : public Component {
public:
    static void Describe(Type<CubicCollider>& type);
    std::string Mesh;
};

}  // namespace vantrel
