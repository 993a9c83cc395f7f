#pragma once
// The moving parts of the minigames: rolling balls, sweeping beams, flying objects, a turning object,
// and the timed removal of what reaches the end of its run.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"
#include "game/session/modes/Minigames.h"

namespace vantrel {

/// Balls roll in from spawn points at a growing rate; at most two live when more are spawned.
class Minigame_BallGo : public MinigamesBaseScript {
public:
    static void Describe(Type<Minigame_BallGo>& type);

    /// Ball templates, network-instantiated by name.
    std::vector<std::string> BallObjects;
    std::vector<Ref<Transform>> SpawnPoints;
    std::vector<Ref<SceneObject>> ActivePool;
    Ref<VantrelSyncView> VView;
    float NextSpawnTime = 0;
    float DefaultTimeBeforeNextSpawn = 5;
    float ActiveTimeBeforeNextSpawn = 5;

    void Activate() override;
    void DoUpdate() override;
    void ResetToDefault() override;

private:
    void OnAwake() override { TakeOwnView(*this, VView); }
    void OnUpdate() override;
};

/// One beam: sweeps from its start to its target, stays, and comes back twice as fast.
class Minigame_JumpLaser : public Component {
public:
    static void Describe(Type<Minigame_JumpLaser>& type);

    Ref<Transform> tr;
    Ref<Transform> TargetPosition;
    Ref<Transform> StartPosition;
    Vector3 targetPosition{};
    Vector3 startPosition{};
    bool ActiveNaw = false;
    float startTime = 0;
    float ActiveSpeed = 1;  // seconds a sweep takes
    float ActiveWaitTime = 0;
    RoutineHandle work;

    void StartMove(float speed, float waitTime);
    void Stop();

private:
    void OnAwake() override;
    Routine Sweep();
};

struct MG_JumpContainer {
    Ref<Minigame_JumpLaser> Laser;
    bool ActiveNaw() const;
    static const std::vector<RecordMember<MG_JumpContainer>>& Members();
};
template <>
struct FieldTraits<MG_JumpContainer> : RecordTraits<MG_JumpContainer> {};

/// Beams start one or two at a time, each sweep slower than the last.
class Minigame_Jump : public MinigamesBaseScript {
public:
    static void Describe(Type<Minigame_Jump>& type);

    Ref<VantrelSyncView> VView;
    std::vector<MG_JumpContainer> Pool;
    float NextActivateTime = 0;
    float DefaultSpeed = 1;
    float WaitTime = 1;
    float ActiveSpeed = 1;

    int32_t ActiveCount() const;
    void Activate() override;
    void DoUpdate() override;
    void ResetToDefault() override;

private:
    void OnAwake() override { TakeOwnView(*this, VView); }
};

/// A flying object with its rest and target points.
struct ChopperObject {
    Ref<Transform> Movement;
    Ref<Transform> DefaultPoint;
    Ref<Transform> TargetPoint;
    bool Active = false;
    static const std::vector<RecordMember<ChopperObject>>& Members();
};
template <>
struct FieldTraits<ChopperObject> : RecordTraits<ChopperObject> {};

/// Flying objects fly out to their targets and back, at most two at once.
class ChopperMovementAnimator : public MinigamesBaseScript {
public:
    static void Describe(Type<ChopperMovementAnimator>& type);

    std::vector<ChopperObject> Choppers;
    int32_t ChopperActiveNumber = 0;
    int32_t MaximumChopper = 2;
    Ref<VantrelSyncView> VView;
    float StartTime = 0;
    float DefaultTimeBeforeNext = 5;

    void Activate() override;
    void DoUpdate() override;
    void ResetToDefault() override;

private:
    void OnAwake() override { TakeOwnView(*this, VView); }
    Routine DoAnimate(int32_t id);
};

/// An object turning at a constant rate while its minigame runs.
class RotationAnimate : public MinigamesBaseScript {
public:
    static void Describe(Type<RotationAnimate>& type);

    Ref<Transform> tr;
    Vector3 Rotation{0, 180, 0};  // degrees per second
    Vector3 RotationNaw{};

    void DoUpdate() override;
    void ResetToDefault() override { RotationNaw = {}; }
};

/// Removes its own object, through the network, a while after it touched a volume of the given tag.
class DestroyTimeByTrigger : public Component {
public:
    static void Describe(Type<DestroyTimeByTrigger>& type);

    Ref<VantrelSyncView> VView;
    std::string ColliderTag = "DestroyEnters";
    float TimeToDestroy = 3;

    void DoDestroy();

private:
    void OnStart() override;
    void OnTriggerEnter(Collider& other) override;
    bool Mine() const;
    bool pending = false;
};

}  // namespace vantrel
