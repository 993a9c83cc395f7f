#pragma once
// Course scripts that a hole drives: the base, the moving platform and the booster.
#include <cstdint>

#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class Transform;
class VantrelSyncView;
struct TypeInfo;

/// Base of the scripts a hole drives every frame while it is current.
class Golf_BaseScript : public Component {
public:
    static void Describe(Type<Golf_BaseScript>& type);
    virtual void DoUpdate(bool isMine) { (void)isMine; }
    virtual void PlayerConnected() {}
};

/// A platform that retracts along its local z and extends back, in the master's timing.
class Golf_TransportablePlane : public Golf_BaseScript {
public:
    static void Describe(Type<Golf_TransportablePlane>& type);
    static const TypeInfo& thisType();

    Ref<Transform> tr;
    Ref<VantrelSyncView> RView;
    Vector3 FromScale, TargetScale, CurrentScale, NextScale;
    float WaitTime = 4;     // seconds, times the local z scale at wake
    float ReScaleTime = 5;  // seconds, times the local z scale at wake
    float StartTime = 0;
    bool PositionSaved = false;
    float DeltaTime = 0, Delta = 0;

    void RequestSync();
    void SyncStatus();
    void PlayerConnected() override;

    void requestSyncStatus();
    void syncStatus(float timeToStart, Vector3 next, Vector3 current);

private:
    void OnAwake() override;
    void OnFixedUpdate() override;
    void Step();
    bool IsOwner();

    /// When the platform woke; its first pause is counted from here.
    float wokeAt_ = 0;
    bool stepped_ = false;
};

/// A booster: launches the local ball along its direction.
class Golf_Jumper : public Component {
public:
    static void Describe(Type<Golf_Jumper>& type);
    Ref<Transform> VectorDirection;
    float Force = 1000;  // launch speed

private:
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace vantrel
