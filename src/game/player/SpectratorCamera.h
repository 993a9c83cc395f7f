/*
 * Declares the spectator camera and its three views, which work from one state held by the camera.
 * CurrentPerson says which view is in charge and ID which body is watched; the views read both
 * through their Spectrator reference and listen to the camera's two events. The views themselves
 * keep only their own angles, distances and tuning.
 */
#pragma once
// The camera of a player without a living body: free flight, another body's eyes, or an orbit around it.
#include <string>
#include <vector>

#include "base/Math.h"
#include "engine/scene/Event.h"
#include "game/core/CustomBehaviour.h"
#include "game/player/PlayerTypes.h"

namespace vantrel {

class Transform;
class Label;
class SpectratorInput;
class SpectratorMouse;
class SpectratorFirstPerson;
class SpectratorThirdPerson;
class WeaponController;
class Rigidbody;
class CurrentMenu;

/// One per game scene; takes over when the local body dies and hands back when one spawns.
class SpectratorCamera : public CustomBehaviour {
public:
    enum class CameraState : int32_t { None = 0, Game = 1, Spectrate = 2 };
    static void Describe(Type<SpectratorCamera>& type);
    // Set in AwakeMe and emptied in OnDestroy, so users must allow for an empty reference.
    static inline Ref<SpectratorCamera> instance;

    void ShowSpectratorCamera();
    void HideSpectratorCamera();
    void OpenMenu();
    void OpenPlayerlist();
    void UpdatePlayerName();
    void InvokeNewID();
    void PrepareCameraPosition();
    void GetCameraPoints();
    /// The watched bodies: every spawned body's weapon controller.
    static std::vector<WeaponController*> Weapons();

    Ref<SceneObject> DisableOnFreeFly, EnableOnFreeFly;
    CameraState CurrentCameraState = CameraState::None;
    // Scanned again only when the list is empty, so each reference is tested before use.
    std::vector<Ref<Transform>> DefaultPoints;
    Ref<SceneObject> MyObject;
    Ref<Transform> tr;
    Person CurrentPerson = Person::FreeFly;
    // Starts different from CurrentPerson, so the first late update announces free flight without
    // a key press.
    Person LastPerson = Person::ThirdPerson;
    // For the look angles SpectatorMouse is tried first, and FreeFly only when that is empty.
    Ref<SpectratorMouse> FreeFly, SpectatorMouse;
    Ref<SpectratorFirstPerson> FirstPerson;
    Ref<SpectratorThirdPerson> ThirdPerson;
    Ref<SpectratorInput> input;
    // Carries the position in Weapons(), and is raised only while a body view is chosen.
    Event<int> OnNewID;
    int ID = 0;
    std::vector<Ref<SceneObject>> OnlyOnSpectrate, OnlyInGame;
    Ref<Label> SpectratePlayer;
    int LastWeaponsCount = 0, WeaponsCount = 0, NewWeaponsCount = 0;
    std::string SpectratorVoiceChat = "SpectratorVoice";
    bool SpectrateEnabled = true;
    bool ReadyToMapChange = false;
    Event<Person> OnCameraPersonChanged;

protected:
    void AwakeMe() override;
    void StartMe() override;
    void LateUpdateMe() override;
    void OnDestroy() override;

private:
    void PlayerOnServerSpawned();
    void GamePlayerSpawned();
    void GamePlayerDead();
    void SetFreeFlyObjects();
    void SetName(const std::string& text);
};

/// The first-person view of the watched body.
class SpectratorFirstPerson : public Component {
public:
    static void Describe(Type<SpectratorFirstPerson>& type);
    Ref<SpectratorCamera> Spectrator;
    Ref<SpectratorInput> input;
    Ref<Transform> CameraTransform;
    int Length = 0;
    void UpdateFirstPersons(int id);

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void PersonChanged(Person person);
};

/// The orbit around the watched body.
class SpectratorThirdPerson : public Component {
public:
    static void Describe(Type<SpectratorThirdPerson>& type);
    Ref<SpectratorCamera> Spectrator;
    Ref<SpectratorInput> input;
    Ref<Transform> CameraTransform;
    float xSpeed = 120, ySpeed = 120;
    // Pitch bounds counted from the last reset. The offset moves both: 10 turns -60 and 90 into
    // -50 and 100.
    float yLimitOffset = 0, yMaxLimit = 90, yMinLimit = -60;
    float x = 0, y = 0, xVelocity = 0, yVelocity = 0;
    // distance is where the camera stands, targetDistance where the zoom wants it. Only the second
    // is held between the bounds, as an obstacle may bring the camera nearer than distanceMin.
    float targetDistance = 0, distance = 5, distanceMin = 0.5f, distanceMax = 15;
    // An invertZoomValue of -1 reverses the scroll direction.
    float zoomVelocity = 0, zoomSpeed = 5, smoothingZoom = 0.1f, invertZoomValue = 1;
    float collisionRadius = 0.25f;
    // All bits are set, so by default the orbit's cast leaves no layer out.
    uint32_t layers = 0xFFFFFFFFu;
    Vector2 sensitivity{1, 1};
    void UpdateThirdPersons(int id);

private:
    void OnStart() override;
    void OnLateUpdate() override;
    void PersonChanged(Person person);
    void UpdateSensetivity();
};

/// Free flight of the spectator.
class SpectratorMouse : public Component {
public:
    static void Describe(Type<SpectratorMouse>& type);
    // Full spans in degrees: 360 leaves yaw free, and 180 holds the pitch between -90 and 90.
    Vector2 clampInDegrees{360, 180};
    Vector2 sensitivity{2, 2};
    Vector2 smoothing{3, 3};
    Vector2 targetDirection;
    // _mouseAbsolute adds up yaw in x and negated pitch in y; _smoothMouse is the step still being
    // eased.
    Vector2 _mouseAbsolute, _smoothMouse;
    float minimumY = -180, maximumY = 180;
    Ref<Transform> tr;
    Ref<Rigidbody> rg;
    Ref<SpectratorInput> input;
    float Speed = 20;
    Ref<SpectratorCamera> Spectrator;
    Ref<CurrentMenu> MenuController;
    bool InverseXInput = false, InverseYInput = false;
    float XDir = 1, YDir = 1;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void PersonChanged(Person person);
    void UpdateSensetivity();
};

}  // namespace vantrel
