#pragma once
// The sandbox's hand: catches an own prop at the crosshair, carries it before the camera, turns it with
// the rotation pad, pushes, pulls, snaps, freezes or deletes it.
#include <cstdint>

#include "base/Math.h"
#include "game/sandbox/tools/SandboxTools.h"

namespace vantrel {

class PropSynchronizer;
class Transform;
class WeaponGravity_Gun_RotationPad;

enum class GravityGun_State : int32_t { Free = 0, Locked = 1 };

/// The held prop: its synchronizer, the part that was hit and the prop's pivot.
struct CathedPropData {
    Ref<PropSynchronizer> Synchronizer;
    Ref<PropPart> Part;
    Ref<Transform> Pivot;

    /// Announces the catch and makes the prop kinematic; a driven vehicle is refused.
    bool Catch(PropPart* part);
    /// Freezes or frees the prop and its direct welds, announces the release and clears the record.
    void Release(bool Frozen);
    void Clear();
    /// Destroys the held prop and clears the record.
    void Delete();
};

/// The gravity gun.
class WeaponGravity_Gun : public SandboxToolBase {
public:
    static void Describe(Type<WeaponGravity_Gun>& type);

    GravityGun_State GravityGunState = GravityGun_State::Free;
    Ref<Transform> SyncPoint;
    float ZoomSpeed = 30;  ///< units per second
    CathedPropData CatchedProp;
    Ref<WeaponGravity_Gun_RotationPad> RotationPad;
    bool SnapAngle = false;
    Vector3 SnapedRotation{0, 0, 0};
    Vector3 CatchedPropP{0, 0, 0};

    void Fire(bool fireActive) override;
    void TakeProp(PropPart* part);
    void ReleaseProp(bool Frozen);
    /// Rounds to the nearest multiple of Step, half-way to even.
    static float AngleSnap(float value, float Step);

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;

private:
    void LockedKeys();
};

}  // namespace vantrel
