/*
 * Replicates one local transform from its owner to the other copies. The owner's repeating tick
 * compares the pose with the last one sent and sends position and rotation separately; a receiver
 * stores each as a target, and OnUpdate blends toward it. StartPosition and StartRotation serve
 * both sides: the latest sample on the owner, the start of the blend on a receiver. Ownership can
 * move at run time, so BecomeOwner starts the tick and NoUpdate ends it once this copy is no
 * longer the owner.
 */
#include "game/player/SyncTransformBase.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/PlayerRpc.h"

namespace vantrel {

float SyncAngle(Quaternion a, Quaternion b) {
    // q and -q are the same rotation, hence the absolute value; the cap at 1 keeps rounding from
    // pushing acos out of its range into NaN.
    const float d = std::min(std::abs(Quaternion::Dot(a, b)), 1.0f);
    // A dot of 0.9999 gives about 1.62 degrees. Above the threshold the result is zero, so angles
    // under roughly 0.16 degrees count as no change.
    return d > 0.999999f ? 0.0f : std::acos(d) * 2 * 57.29578f;
}

void SyncTransformBase::Describe(Type<SyncTransformBase>& type) {
    type.Field("VView", &SyncTransformBase::VView);
    type.Field("tr", &SyncTransformBase::tr);
    type.Field("UpdateRate", &SyncTransformBase::UpdateRate);
    type.State("HasPosition", &SyncTransformBase::HasPosition);
    type.State("HasRotation", &SyncTransformBase::HasRotation);
    type.State("SyncedPosition", &SyncTransformBase::SyncedPosition);
    type.State("lPosition", &SyncTransformBase::lPosition);
    type.State("lRotation", &SyncTransformBase::lRotation);
    type.Rpc<&SyncTransformBase::SyncPosition>("SyncPosition");
    type.Rpc<&SyncTransformBase::SyncRotation>("SyncRotation");
}

const TypeInfo& SyncTransformBase::thisType() const {
    return TypeRegistry::Of<SyncTransformBase>();
}

static Transform& Moved(const SyncTransformBase& s) {
    return s.tr ? *s.tr : s.GetTransform();
}

bool SyncTransformBase::IsOwner() const {
    return ViewIsMine(VView.Get());
}

void SyncTransformBase::RecordPose() {
    const Transform& t = Moved(*this);
    lPosition = StartPosition = t.LocalPosition();
    lRotation = StartRotation = t.LocalRotation();
}

void SyncTransformBase::OnStart() {
    // Like the other networked parts, it takes the view beside it when none is linked: without one
    // every peer took itself for a copy, and a dropped weapon hung where it left the hand.
    if (VView.Empty()) VView = GetComponent<VantrelSyncView>();
    RecordPose();
    // Must be read before the first Interpolate, which forces the body kinematic; BecomeOwner
    // restores this value.
    if (auto* body = Owner().GetComponent<Rigidbody>()) wasKinematic_ = body->IsKinematic();
    VantrelNetwork::OnMasterClientSwitched.Add(this, &SyncTransformBase::MasterSwitched);
    if (IsOwner()) BecomeOwner();
}

void SyncTransformBase::MasterSwitched(const PlayerData&) {
    // A scene object handed to a new master must go on being replicated from there.
    if (IsOwner()) BecomeOwner();
}

// May be called repeatedly, as at start and after each master switch: the flags prevent a second
// subscription or a second timer.
void SyncTransformBase::BecomeOwner() {
    if (!subscribed_) {
        VantrelNetwork::OnPlayerConnected.Add(this, &SyncTransformBase::OnPlayerConnected);
        subscribed_ = true;
    }
    if (!ticking_) {
        CallRepeating(UpdateRate, UpdateRate, &SyncTransformBase::NoUpdate);
        ticking_ = true;
    }
    // Only a body that Interpolate froze is given back to physics, with the setting it had at
    // start.
    if (madeKinematic_) {
        if (auto* body = Owner().GetComponent<Rigidbody>()) body->SetKinematic(wasKinematic_);
        madeKinematic_ = false;
    }
}

void SyncTransformBase::OnDestroy() {
    if (subscribed_) VantrelNetwork::OnPlayerConnected.Remove(this, &SyncTransformBase::OnPlayerConnected);
    VantrelNetwork::OnMasterClientSwitched.Remove(this, &SyncTransformBase::MasterSwitched);
}

void SyncTransformBase::NoUpdate() {
    if (!IsOwner()) {
        // Clearing ticking_ along with the timer lets BecomeOwner start it again if ownership
        // returns.
        CancelCall(&SyncTransformBase::NoUpdate);
        ticking_ = false;
        return;
    }
    const Transform& t = Moved(*this);
    StartRotation = t.LocalRotation();
    StartPosition = t.LocalPosition();
    // The limit is a squared length, so 0.01 means 0.1 units. It is measured from the last
    // position sent as moving, so 0.06 per tick is sent on the second tick, at 0.12.
    isDistanceChanged = (SyncedPosition - StartPosition).SqrLength() >= 0.01f;
    // SyncedRotation starts as all zeros, whose dot with any rotation is 0; that reads as 180
    // degrees, so the first tick sends the rotation.
    isRotationChanged = SyncAngle(SyncedRotation, StartRotation) >= 0.1f;
    if (isDistanceChanged) {
        SendRpc<&SyncTransformBase::SyncPosition>(VView.Get(), thisType(), *this, RpcTarget::OtherUnreliable,
                                                  StartPosition);
        lastUnreliablePosition = true;
        SyncedPosition = StartPosition;
    } else if (lastUnreliablePosition) {
        // The first still tick sends the resting position once more, this time not through the
        // unreliable target, since a lost last update would leave copies off their mark. After
        // that nothing is sent until it moves.
        SendRpc<&SyncTransformBase::SyncPosition>(VView.Get(), thisType(), *this, RpcTarget::Other,
                                                  StartPosition);
        lastUnreliablePosition = false;
    }
    if (isRotationChanged) {
        SendRpc<&SyncTransformBase::SyncRotation>(VView.Get(), thisType(), *this, RpcTarget::OtherUnreliable,
                                                  StartRotation);
        lastUnreliableRotation = true;
        SyncedRotation = StartRotation;
    } else if (lastUnreliableRotation) {
        SendRpc<&SyncTransformBase::SyncRotation>(VView.Get(), thisType(), *this, RpcTarget::Other,
                                                  StartRotation);
        lastUnreliableRotation = false;
    }
}

// A resting object sends nothing by itself, so a newcomer needs the full pose now. It goes to all
// the others, not just to the one who joined.
void SyncTransformBase::OnPlayerConnected(const PlayerData&) {
    if (!IsOwner()) return;
    const Transform& t = Moved(*this);
    StartRotation = t.LocalRotation();
    StartPosition = t.LocalPosition();
    SendRpc<&SyncTransformBase::SyncPosition>(VView.Get(), thisType(), *this, RpcTarget::Other,
                                              StartPosition);
    SendRpc<&SyncTransformBase::SyncRotation>(VView.Get(), thisType(), *this, RpcTarget::Other,
                                              StartRotation);
}

void SyncTransformBase::SyncPosition(Vector3 p) {
    if (IsOwner()) return;
    position = p;
    // The blend restarts from where this copy is now, so a target arriving in mid-blend causes no
    // jump.
    StartPosition = Moved(*this).LocalPosition();
    StartTimePosition = Time::Now();
    HasPosition = true;
}

void SyncTransformBase::SyncRotation(Quaternion q) {
    if (IsOwner()) return;
    rotation = q;
    StartRotation = Moved(*this).LocalRotation();
    StartTimeRotation = Time::Now();
    HasRotation = true;
}

void SyncTransformBase::OnUpdate() {
    if (IsOwner()) return;
    Interpolate();
}

void SyncTransformBase::Interpolate() {
    // Physics would pull against the positions written below, so the body is made kinematic;
    // madeKinematic_ records that this has to be undone.
    if (auto* body = Owner().GetComponent<Rigidbody>()) {
        body->SetKinematic(true);
        body->SetInterpolate(false);
        madeKinematic_ = true;
    }
    Transform& t = Moved(*this);
    const float now = Time::Now();
    dTimePosition = (now - StartTimePosition) / UpdateRate;
    // Until a first target arrives the transform is left where it is.
    if (HasPosition) {
        if (dTimePosition <= 1) {
            lPosition = StartPosition + (position - StartPosition) * Mathf::Clamp01(dTimePosition);
            t.SetLocalPosition(lPosition);
        } else {
            // Past the end of the blend the copy holds the last target and does not extrapolate.
            t.SetLocalPosition(position);
        }
    }
    // Rotation blends over twice the interval: with UpdateRate 0.1, after 0.05 s position is
    // halfway and rotation a quarter of the way.
    dTimeRotation = (now - StartTimeRotation) / (2 * UpdateRate);
    if (HasRotation) {
        if (dTimeRotation <= 1) {
            lRotation = Quaternion::Lerp(StartRotation, rotation, dTimeRotation);
            t.SetLocalRotation(lRotation);
        } else {
            t.SetLocalRotation(rotation);
        }
    }
}

void SyncTransformListed::Describe(Type<SyncTransformListed>& type) {
    type.Base<SyncTransformBase>();
}

const TypeInfo& SyncTransformListed::thisType() const {
    return TypeRegistry::Of<SyncTransformListed>();
}

// Does not call the base version, so there is no view lookup, no subscription and no tick; only
// the starting pose and the body's setting are recorded.
void SyncTransformListed::OnStart() {
    RecordPose();
    if (auto* body = Owner().GetComponent<Rigidbody>()) wasKinematic_ = body->IsKinematic();
}

}  // namespace vantrel
