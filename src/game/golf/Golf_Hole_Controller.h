#pragma once
// A hole of the course and its cup: rules, spawn points, fly-by, course scripts, the flag and the sound.
#include <cstdint>
#include <vector>

#include "base/Math.h"
#include "game/core/CustomBehaviour.h"

namespace vantrel {

class AudioClip;
class AudioSource;
class Collider;
class Golf_BaseScript;
class Golf_CameraAnimator;
class Golf_Main_Controller;
class MeshRenderer;
class Transform;
struct PlayerData;

/// One hole: its number in the course, PAR, stroke limit, where balls start and what it drives.
class Golf_Hole_Controller : public CustomBehaviour {
public:
    static void Describe(Type<Golf_Hole_Controller>& type);

    /// -1 takes the number of the cup under ObjectsParrent.
    int32_t HoleNumber = -1;
    int32_t PAR = 3;
    int32_t MaxStrokes = 12;
    Ref<Transform> HoleStartPoint;
    std::vector<Ref<Transform>> SpawnPoints;
    Ref<Golf_CameraAnimator> CameraAnimator;
    Ref<Transform> ObjectsParrent;
    std::vector<Ref<Golf_BaseScript>> ScriptList;

    /// HoleStartPoint, else a random entry of SpawnPoints drawn on each read, else the hole itself.
    Transform* SpawnPoint();
    /// Runs every frame for the current hole; isMine tells whether this peer owns the course.
    void DoUpdate(bool isMine);
    void PlayerConnected();

protected:
    void AwakeMe() override;
    void OnDestroy() override;

private:
    void OnPlayerJoined(const PlayerData& player);
    /// The configured scripts, or every course script of the scene when none is configured.
    std::vector<Golf_BaseScript*> Scripts();
    std::vector<Ref<Golf_BaseScript>> foundScripts_;
    bool scriptsFound_ = false;
};

/// The cup: solid on every hole but the current one; its flag lifts while a ball is near.
class Golf_HoleTransformer : public CustomBehaviour {
public:
    static void Describe(Type<Golf_HoleTransformer>& type);

    int32_t HoleNumber = 0;
    Ref<Collider> MyTrigger;
    bool MyTriggerState = false;
    bool EnabledTransform = true;
    Ref<Transform> Flag;
    Ref<Transform> DefaultPoint;
    Ref<Transform> UpperPoint;
    Vector3 defaultPoint;
    Vector3 upperPoint;
    float FlagSpeedTime = 0.5f;  // seconds
    float RadiusDistance = 10;
    bool lastFlagNormal = true;

    /// The 1 s check: trigger state and flag position.
    void Check();

protected:
    void AwakeMe() override;
    void UpdateMe() override;

private:
    void OnTriggerEnter(Collider& other) override;
    void MoveFlag(Vector3 to);
    bool IsCurrent();
    Ref<Golf_Main_Controller> main_;
    bool moving_ = false;
    Vector3 from_, to_;
    float moveStart_ = 0;
};

/// The looks of a flag; no behaviour of its own.
class Golf_HoleFlag : public Component {
public:
    static void Describe(Type<Golf_HoleFlag>& type);
    Ref<MeshRenderer> Flag;
    Ref<MeshRenderer> Line;
    Ref<MeshRenderer> InHolePart;
};

/// Plays a drop sound when any ball enters the cup, on every peer.
class Golf_Hole_SoundController : public Component {
public:
    static void Describe(Type<Golf_Hole_SoundController>& type);
    std::vector<Ref<AudioClip>> EnterClips;
    Ref<AudioSource> Source;

private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vantrel
