#pragma once
// Pose replication of one transform: the owner samples on a fixed cadence and sends what moved; the
// other copies interpolate toward the last target.
#include "base/Math.h"
#include "engine/scene/Component.h"

namespace vantrel {

class VantrelSyncView;
class Transform;
class Rigidbody;
struct PlayerData;

/// One replicated transform.
class SyncTransformBase : public Component {
public:
    static void Describe(Type<SyncTransformBase>& type);
    virtual const TypeInfo& thisType() const;

    /// Receivers; ignored on the owner's copy.
    void SyncPosition(Vector3 p);
    void SyncRotation(Quaternion q);
    /// The owner's tick.
    virtual void NoUpdate();
    virtual void OnPlayerConnected(const PlayerData& player);

    Ref<VantrelSyncView> VView;
    Ref<Transform> tr;
    Vector3 position;
    Quaternion rotation;
    Vector3 lPosition;
    Quaternion lRotation;
    float StartTimeRotation = 0, StartTimePosition = 0;
    Vector3 StartPosition;
    Quaternion StartRotation;
    bool HasPosition = false, HasRotation = false;
    float UpdateRate = 0.1f;
    float dTimePosition = 0, dTimeRotation = 0;
    Vector3 SyncedPosition{0, 0, 0};
    Quaternion SyncedRotation{0, 0, 0, 0};
    bool isDistanceChanged = false, isRotationChanged = false;
    bool lastUnreliablePosition = false, lastUnreliableRotation = false;

    bool IsOwner() const;
    /// Records the local pose as the start of interpolation.
    void RecordPose();
    /// The receiver's per-frame interpolation.
    void Interpolate();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;
    /// Starts the owner's tick and listens for joins; also when this copy becomes the owner.
    void BecomeOwner();
    void MasterSwitched(const PlayerData& newMaster);
    bool ticking_ = false;
    bool subscribed_ = false;
    bool madeKinematic_ = false;
    bool wasKinematic_ = false;
};

/// A member transform of a list: no tick of its own, but the base's interpolation and receivers.
class SyncTransformListed : public SyncTransformBase {
public:
    static void Describe(Type<SyncTransformListed>& type);
    const TypeInfo& thisType() const override;
    void NoUpdate() override {}
    void OnPlayerConnected(const PlayerData&) override {}

protected:
    void OnStart() override;
};

/// Angle in degrees between two rotations, as the replication compares them.
float SyncAngle(Quaternion a, Quaternion b);

}  // namespace vantrel
