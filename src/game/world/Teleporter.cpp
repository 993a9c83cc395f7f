/*
 * Moves the local player's objects to randomly picked destinations and keeps the scene's list of
 * named player events. Teleporter acts on each touch, while TeleportOne adds a taken state that is
 * shared through buffered remote calls and ends with a new round or when the user's object is
 * gone. In both, the peer that owns the touching view does the move. The event register collects
 * names during the frame and announces them in the late update, after which taps are forgotten and
 * held names stay.
 */
#include "game/world/Teleporter.h"

#include <algorithm>

#include "base/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/Gamemode_Main.h"

namespace vantrel {

namespace {

// Null stands for an empty list as well, and both callers then leave the object where it is.
Transform* PickDestination(const std::vector<Ref<Transform>>& list) {
    if (list.empty()) return nullptr;
    return list[static_cast<size_t>(Random::Range(0, static_cast<int>(list.size())))].Get();
}

// Clears the velocity after a move, so the object does not carry its old motion on from the
// destination.
void StopFirstBody(SceneObject& viewObject) {
    if (Rigidbody* body = viewObject.GetComponentInChildren<Rigidbody>()) body->SetVelocity({});
}

}  // namespace

void Teleporter::Describe(Type<Teleporter>& type) {
    type.Field("TeleportHere", &Teleporter::TeleportHere).Required();
}

// The view is looked up on the touched object itself, and a view of another peer ends the call
// without a move. The arrival point is shifted by one unit on each axis: a destination at (10, 0,
// 5) puts the object at (11, 1, 6).
bool Teleporter::Teleport(SceneObject& touched, SceneObject& moved) {
    VantrelSyncView* view = touched.GetComponent<VantrelSyncView>();
    if (!view || !view->IsMine()) return false;
    Transform* destination = PickDestination(TeleportHere);
    if (!destination) return false;
    moved.GetTransform().SetPosition(destination->Position() + Vector3{1, 1, 1});
    StopFirstBody(view->Owner());
    return true;
}

void Teleporter::OnTriggerEnter(Collider& other) {
    Teleport(other.Owner(), other.Owner());
}

// The touched collider and the colliding object can be different objects: the collider's owner
// must carry the view, but the collision's gameObject is what moves.
void Teleporter::OnCollisionEnter(const Collision& collision) {
    if (!collision.collider || !collision.gameObject) return;
    Teleport(collision.collider->Owner(), *collision.gameObject);
}

// One user at a time -----------------------------------------------------------------------------------

void TeleportOne::Describe(Type<TeleportOne>& type) {
    type.Field("TeleportHere", &TeleportOne::TeleportHere).Required();
    type.Field("VView", &TeleportOne::VView).Required();
    type.Field("DeactivateObject", &TeleportOne::DeactivateObject);
    type.State("Ready", &TeleportOne::Ready);
    type.State("PlayerIn", &TeleportOne::PlayerIn);
    type.Rpc<&TeleportOne::SyncPlayer>("SyncPlayer");
    type.Rpc<&TeleportOne::ClearData>("ClearData");
}

const TypeInfo& TeleportOne::thisType() {
    return TypeRegistry::Of<TeleportOne>();
}

void TeleportOne::OnStart() {
    Wait();
}

// Tries again every 0.1 s until a game mode exists. Ready stays false until then, so touches are
// ignored before the round event can free the teleporter. The subscribed_ flag keeps a repeated
// call from adding the listener twice.
void TeleportOne::Wait() {
    Gamemode_Main* mode = Virtual::v ? Virtual::v->GameModeBase() : Gamemode_Main::Current();
    if (!mode) {
        CallAfter(0.1f, &TeleportOne::Wait);
        return;
    }
    if (!subscribed_) mode->OnStartingNewRound.Add(this, &TeleportOne::OnNewRound);
    subscribed_ = true;
    Ready = true;
}

void TeleportOne::OnDestroy() {
    if (!subscribed_) return;
    if (Gamemode_Main* mode = Gamemode_Main::Current())
        mode->OnStartingNewRound.Remove(this, &TeleportOne::OnNewRound);
}

// The teleporter counts as taken even when this peer cannot find the view; TeleportedPlayer then
// keeps its former value.
void TeleportOne::SyncPlayer(uint32_t viewID) {
    if (VantrelSyncView* view = VantrelSyncView::Find(viewID)) TeleportedPlayer = &view->Owner();
    if (DeactivateObject) DeactivateObject->SetActive(false);
    PlayerIn = true;
}

void TeleportOne::ClearData() {
    if (DeactivateObject) DeactivateObject->SetActive(true);
    TeleportedPlayer = nullptr;
    PlayerIn = false;
}

void TeleportOne::OnNewRound() {
    // Read before ClearData, which resets the flag.
    const bool taken = PlayerIn;
    ClearData();
    // The buffer still holds the old "SyncPlayer"; a buffered clear after it lets a late joiner see
    // the teleporter free.
    if (taken && VView && VView->IsMine())
        VView->RPC<&TeleportOne::ClearData>(thisType(), RpcTarget::AllBuffered);
}

// Runs on the toucher's peer, which need not own VView. The checks come before the move, so a
// refused touch changes nothing and sends nothing.
void TeleportOne::OnTriggerEnter(Collider& other) {
    if (!Ready || PlayerIn) return;
    VantrelSyncView* view = other.Owner().GetComponent<VantrelSyncView>();
    if (!view || !view->IsMine()) return;
    Transform* destination = PickDestination(TeleportHere);
    if (!destination) return;
    other.Owner().GetTransform().SetPosition(destination->Position() + Vector3{1, 1, 1});
    if (VView) VView->RPC<&TeleportOne::SyncPlayer>(thisType(), RpcTarget::AllBuffered, view->ViewID());
    StopFirstBody(view->Owner());
    // Closes the teleporter here even without a VView. In that case no call is sent and OnUpdate
    // does nothing, so the next round is what frees it.
    PlayerIn = true;
}

void TeleportOne::OnUpdate() {
    // Just the peer that owns VView watches for the loss of the user, so the clear is not sent by
    // every peer.
    if (!PlayerIn || !VView || !VView->IsMine()) return;
    if (!TeleportedPlayer) {
        // Send once: the local run clears the flag.
        VView->RPC<&TeleportOne::ClearData>(thisType(), RpcTarget::AllBuffered);
        PlayerIn = false;
    }
}

// Named events ----------------------------------------------------------------------------------------

void PlayerEventTriggerController::Describe(Type<PlayerEventTriggerController>& type) {
    type.State("DownList", &PlayerEventTriggerController::DownList);
    type.State("PressedList", &PlayerEventTriggerController::PressedList);
}

void PlayerEventTriggerController::OnAwake() {
    instance = this;
}

// A name already waiting is not added again, so several calls in one frame give one announcement.
void PlayerEventTriggerController::SetTriggerDown(const std::string& name) {
    if (!IsTriggerDown(name)) DownList.push_back(name);
}

void PlayerEventTriggerController::SetTrigger(const std::string& name) {
    if (!IsTriggerPressed(name)) PressedList.push_back(name);
}

// Leaves DownList alone, so a tap released within the same frame is still announced.
void PlayerEventTriggerController::SetTriggerUp(const std::string& name) {
    std::erase(PressedList, name);
}

bool PlayerEventTriggerController::IsTriggerDown(const std::string& name) const {
    return std::find(DownList.begin(), DownList.end(), name) != DownList.end();
}

bool PlayerEventTriggerController::IsTriggerPressed(const std::string& name) const {
    return std::find(PressedList.begin(), PressedList.end(), name) != PressedList.end();
}

void PlayerEventTriggerController::Announce() {
    // Each raise is guarded on its own, so one failing listener ends only that name's announcement.
    const std::vector<std::string> down = DownList;
    // The loops run over copies because a listener may set or release names while they run. A name
    // released during the tap loop is still announced as held in this frame.
    const std::vector<std::string> pressed = PressedList;
    for (const std::string& name : down) TriggerDown.Raise(name);
    for (const std::string& name : pressed) TriggerPress.Raise(name);
    DownList.clear();
}

void PlayerEventTriggerController::OnLateUpdate() {
    Announce();
}

}  // namespace vantrel
