/*
 * Runs a platform that shrinks and regrows along its local z in a repeating cycle of pauses and
 * moves, and a booster that relaunches the local ball. The peer that owns the platform's view
 * decides the cycle: at the end of a move it swaps the two scales, sets the next start and sends
 * both to the others. The other peers play a move from the last state they received and hold its
 * end until the next message. A peer that wakes without ownership asks for the state, and the
 * reply is played through the same step as local motion.
 */
#include "game/golf/Golf_BaseScript.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

void Golf_BaseScript::Describe(Type<Golf_BaseScript>&) {}

void Golf_TransportablePlane::Describe(Type<Golf_TransportablePlane>& type) {
    type.Base<Golf_BaseScript>();
    type.Field("tr", &Golf_TransportablePlane::tr);
    type.Field("RView", &Golf_TransportablePlane::RView);
    type.Field("WaitTime", &Golf_TransportablePlane::WaitTime);
    type.Field("ReScaleTime", &Golf_TransportablePlane::ReScaleTime);
    type.State("StartTime", &Golf_TransportablePlane::StartTime);
    type.State("Delta", &Golf_TransportablePlane::Delta);
    type.State("PositionSaved", &Golf_TransportablePlane::PositionSaved);
    type.State("CurrentScale", &Golf_TransportablePlane::CurrentScale);
    type.Rpc<&Golf_TransportablePlane::requestSyncStatus>("requestSyncStatus");
    type.Rpc<&Golf_TransportablePlane::syncStatus>("syncStatus");
}

const TypeInfo& Golf_TransportablePlane::thisType() {
    return TypeRegistry::Of<Golf_TransportablePlane>();
}

// Without a view no peer counts as owner. SyncStatus relies on this test alone before it uses
// RView.
bool Golf_TransportablePlane::IsOwner() {
    return RView && RView->IsMine();
}

void Golf_TransportablePlane::OnAwake() {
    if (!tr) tr = &GetTransform();
    if (!RView) RView = Owner().GetComponent<VantrelSyncView>();
    if (!IsOwner()) RequestSync();
    FromScale = tr->LocalScale();
    // Longer platforms pause and move for longer: a z scale of 2 turns the default 4 and 5 seconds
    // into 8 and 10. The products overwrite the configured times, so this may run only once.
    WaitTime *= FromScale.z;
    ReScaleTime *= FromScale.z;
    TargetScale = {FromScale.x, FromScale.y, 0};
    wokeAt_ = Time::Now();
    StartTime = wokeAt_ + WaitTime;
    CurrentScale = FromScale;
    NextScale = TargetScale;
}

void Golf_TransportablePlane::RequestSync() {
    if (RView) RView->RPC<&Golf_TransportablePlane::requestSyncStatus>(thisType(), RpcTarget::Other);
}

void Golf_TransportablePlane::requestSyncStatus() {
    if (VantrelNetwork::IsMasterClient()) SyncStatus();
}

void Golf_TransportablePlane::SyncStatus() {
    if (!IsOwner()) return;
    // The start is sent as time left, because the receiver adds it to its own Time::Now(). During
    // a move it is negative: -2 means the move began 2 seconds ago.
    RView->RPC<&Golf_TransportablePlane::syncStatus>(thisType(), RpcTarget::Other, StartTime - Time::Now(),
                                                     NextScale, CurrentScale);
}

void Golf_TransportablePlane::PlayerConnected() {
    SyncStatus();
}

void Golf_TransportablePlane::OnFixedUpdate() {
    Step();
}

void Golf_TransportablePlane::Step() {
    const float now = Time::Now();
    const bool first = !stepped_;
    stepped_ = true;
    if (now < StartTime) {
        // PositionSaved says the resting scale is already set, so the rest of a pause does
        // nothing. On the first step after waking it is still false, and the platform snaps to
        // NextScale with z 0: the first pause is spent retracted.
        if (PositionSaved) return;
        PositionSaved = true;
        tr->SetLocalScale(NextScale);
        if (IsOwner()) {
            std::swap(CurrentScale, NextScale);
            // Steps begin only in the frame after the platform's start, so a long first frame
            // would put off the whole cycle: the first pause counts from the wake instead.
            StartTime = (first ? wokeAt_ : now) + WaitTime;
        }
        return;
    }
    DeltaTime = now - StartTime;
    // A zero ReScaleTime finishes the move in one step instead of dividing by zero. With 10
    // seconds and 2 of them gone, Delta is 0.2, a fifth of the way between the scales.
    Delta = ReScaleTime > 0 ? DeltaTime / ReScaleTime : 1;
    if (Delta < 1) {
        tr->SetLocalScale(CurrentScale + (NextScale - CurrentScale) * std::clamp(Delta, 0.0f, 1.0f));
        PositionSaved = false;
    } else if (!PositionSaved) {
        PositionSaved = true;
        tr->SetLocalScale(NextScale);
        // Only the owner turns the cycle round. Elsewhere StartTime stays in the past and
        // PositionSaved stays true, so the platform rests at this scale until syncStatus arrives.
        if (IsOwner()) {
            std::swap(CurrentScale, NextScale);
            StartTime = now + WaitTime;
            SyncStatus();
        }
    }
}

void Golf_TransportablePlane::syncStatus(float timeToStart, Vector3 next, Vector3 current) {
    NextScale = next;
    CurrentScale = current;
    StartTime = Time::Now() + timeToStart;
    // Set before Step so that a running pause keeps CurrentScale; with false, Step would jump to
    // NextScale. If the start has already passed, Step places the platform inside the move at
    // once.
    PositionSaved = true;
    tr->SetLocalScale(CurrentScale);
    DeltaTime = Time::Now() - StartTime;
    Delta = ReScaleTime > 0 ? DeltaTime / ReScaleTime : 1;
    Log::Debug("DeltaTime {} {}", DeltaTime, Delta);
    Step();
}

void Golf_Jumper::Describe(Type<Golf_Jumper>& type) {
    type.Field("VectorDirection", &Golf_Jumper::VectorDirection);
    type.Field("Force", &Golf_Jumper::Force);
}

void Golf_Jumper::OnTriggerEnter(Collider& other) {
    SceneObject& body = other.BodyObject();
    if (!body.CompareTag("Player")) return;
    VantrelSyncView* view = body.GetComponent<VantrelSyncView>();
    if (!view || !view->IsMine()) return;
    Rigidbody* rb = body.GetComponent<Rigidbody>();
    Transform* dir = VectorDirection ? VectorDirection.Get() : &GetTransform();
    // Replaces the velocity rather than adding to it, so the ball's incoming speed and heading
    // have no effect on the launch.
    if (rb) rb->SetVelocity(dir->Forward() * Force);
}

}  // namespace vantrel
