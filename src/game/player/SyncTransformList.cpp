/*
 * Replicates the poses of several transforms as one array indexed by member, and for a player body
 * adds look and walk input to the same message. On the owning peer a repeating tick, NoUpdate,
 * reads the local poses, decides whether to send and calls the virtual DoSyncTransform; receivers
 * check the array's length and hand each pose to its member. SyncPlayerData keeps that tick but
 * answers for itself when to send and what. Containers serves both directions: it holds the poses
 * last sent or last received.
 */
#include "game/player/SyncTransformList.h"

#include "base/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/Controller.h"
#include "game/player/Mobile.h"
#include "game/player/MouseLock.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"
#include "game/player/SyncRecords.h"
#include "game/player/SyncTransformBase.h"
#include "game/weapons/WeaponController.h"

namespace vantrel {

void SyncTransformList::Describe(Type<SyncTransformList>& type) {
    type.Field("SyncTransforms", &SyncTransformList::SyncTransforms);
    type.Field("UpdateRate", &SyncTransformList::UpdateRate);
    type.Field("VView", &SyncTransformList::VView);
    type.State("lastSyncedUnreliable", &SyncTransformList::lastSyncedUnreliable);
    type.Rpc<&SyncTransformList::syncTransform>("syncTransform");
}

const TypeInfo& SyncTransformList::thisType() const {
    return TypeRegistry::Of<SyncTransformList>();
}

bool SyncTransformList::IsOwner() const {
    return ViewIsMine(VView.Get());
}

void SyncTransformList::StartUp() {
    // Every member gets a slot, null ones too, so index i names the same member throughout and the
    // count passes FitsMembers.
    Containers.assign(SyncTransforms.size(), TransformContainer{});
}

void SyncTransformList::OnStart() {
    StartUp();
    VantrelNetwork::OnMasterClientSwitched.Add(this, &SyncTransformList::MasterSwitched);
    if (IsOwner()) BecomeOwner();
}

void SyncTransformList::MasterSwitched(const PlayerData&) {
    if (IsOwner()) BecomeOwner();
}

void SyncTransformList::BecomeOwner() {
    // Each flag guards its own registration: an owner that arrives here from OnStart and again
    // from a master switch still has one handler and one tick.
    if (!subscribed_) {
        VantrelNetwork::OnPlayerConnected.Add(this, &SyncTransformList::OnPlayerConnected);
        subscribed_ = true;
    }
    if (!ticking_) {
        CallRepeating(UpdateRate, UpdateRate, &SyncTransformList::NoUpdate);
        ticking_ = true;
    }
}

void SyncTransformList::OnDestroy() {
    if (subscribed_) VantrelNetwork::OnPlayerConnected.Remove(this, &SyncTransformList::OnPlayerConnected);
    VantrelNetwork::OnMasterClientSwitched.Remove(this, &SyncTransformList::MasterSwitched);
}

bool SyncTransformList::AreWeNeedReSync() {
    if (ReSyncNow) {
        ReSyncNow = false;
        return true;
    }
    return false;
}

void SyncTransformList::NoUpdate() {
    NeedReSync = AreWeNeedReSync();
    for (const Ref<SyncTransformListed>& member : SyncTransforms) {
        if (!member) continue;
        const Transform& t = member->tr ? *member->tr : member->GetTransform();
        member->StartRotation = t.LocalRotation();
        member->StartPosition = t.LocalPosition();
        if (!NeedReSync) {
            // Measured against the last sent pose, not the last tick, so slow drift adds up until
            // it is sent. The squared limit 0.01 is a distance of 0.1: at 0.06 per tick the first
            // tick gives 0.0036 and no send, the second 0.0144 and a send.
            const bool moved = (member->SyncedPosition - member->StartPosition).SqrLength() >= 0.01f;
            const bool turned = SyncAngle(member->SyncedRotation, member->StartRotation) >= 0.1f;
            if (moved || turned) NeedReSync = true;
        }
    }
    if (NeedReSync) {
        for (std::size_t i = 0; i < SyncTransforms.size(); ++i) {
            SyncTransformListed* member = SyncTransforms[i].Get();
            if (!member) continue;
            member->SyncedPosition = member->StartPosition;
            member->SyncedRotation = member->StartRotation;
            if (i < Containers.size()) Containers[i] = {member->StartPosition, member->StartRotation};
        }
        // Set before the call because DoSyncTransform picks its target from this flag; it also
        // makes the first quiet tick send the stop message below.
        lastSyncedUnreliable = true;
        DoSyncTransform();
        NeedReSync = false;
    } else if (lastSyncedUnreliable) {
        // One reliable stop message with the values of the last moving send.
        lastSyncedUnreliable = false;
        DoSyncTransform();
    }
}

void SyncTransformList::DoSyncTransform() {
    SendRpc<&SyncTransformList::syncTransform>(
        VView.Get(), thisType(), *this, lastSyncedUnreliable ? RpcTarget::OtherUnreliable : RpcTarget::Other,
        Containers);
}

bool SyncTransformList::FitsMembers(const std::vector<TransformContainer>& containers) const {
    if (containers.size() == SyncTransforms.size()) return true;
    Log::Error("SyncTransformList syncTransform {} poses for {} members ignored", containers.size(),
               SyncTransforms.size());
    return false;
}

void SyncTransformList::syncTransform(std::vector<TransformContainer> containers) {
    // One pose per member, in member order: another count comes from a peer that is wrong.
    if (!FitsMembers(containers)) return;
    // Kept as well as applied, so a peer that becomes owner later already holds the last received
    // poses.
    Containers = std::move(containers);
    for (std::size_t i = 0; i < Containers.size() && i < SyncTransforms.size(); ++i)
        if (SyncTransformListed* member = SyncTransforms[i].Get()) {
            member->SyncPosition(Containers[i].position);
            member->SyncRotation(Containers[i].rotation);
        }
}

void SyncTransformList::OnPlayerConnected(const PlayerData&) {
    if (!IsOwner()) return;
    // The send below repeats the poses already in Containers; this flag makes the next tick read
    // and send current ones even if nothing moved.
    ReSyncNow = true;
    DoSyncTransform();
}

// The player body's form ------------------------------------------------------------------------------

void SyncPlayerData::Describe(Type<SyncPlayerData>& type) {
    type.Base<SyncTransformList>();
    type.Field("YMouseLock", &SyncPlayerData::YMouseLock);
    type.Field("PlayerController", &SyncPlayerData::PlayerController);
    type.Field("WeaponController", &SyncPlayerData::WeaponController);
    type.Rpc<&SyncPlayerData::syncTransformWithData>("syncTransformWithData");
}

const TypeInfo& SyncPlayerData::thisType() const {
    return TypeRegistry::Of<SyncPlayerData>();
}

void SyncPlayerData::StartUp() {
    AdditiveData = AdditiveDataContainer();
    SyncTransformList::StartUp();
}

bool SyncPlayerData::AreWeNeedReSync() {
    // This flag is cleared by reading it, while those of the look and walk parts stay set until
    // DoSyncTransform. Either part can force a send although no member moved.
    if (NeedReSyncOwn) {
        NeedReSyncOwn = false;
        return true;
    }
    return (YMouseLock && YMouseLock->NeedReSync) || (PlayerController && PlayerController->NeedReSync);
}

static Mobile* InputOf(const Ref<Controller>& controller) {
    return controller ? controller->input.Get() : nullptr;
}

void SyncPlayerData::DoSyncTransform() {
    // This message answers both requests, even when it is sent for another reason, so they do not
    // cause a further one on the next tick.
    if (PlayerController) PlayerController->NeedReSync = false;
    if (YMouseLock) YMouseLock->NeedReSync = false;
    if (!AdditiveData.HasControllerPart) AdditiveData = AdditiveDataContainer();
    if (Mobile* input = InputOf(PlayerController)) {
        AdditiveData.PlayerControllerData.SpeedX = input->Walk.x;
        AdditiveData.PlayerControllerData.SpeedY = input->Walk.y;
        AdditiveData.MouseLockData.Mouse = input->Mouse;
    }
    if (YMouseLock) AdditiveData.MouseLockData.VSynced = YMouseLock->VSynced;
    // A body's stop message is unreliable too; peers rely on the next moving one.
    SendRpc<&SyncPlayerData::syncTransformWithData>(VView.Get(), thisType(), *this,
                                                    RpcTarget::OtherUnreliable, Containers, AdditiveData);
}

void SyncPlayerData::syncTransformWithData(std::vector<TransformContainer> containers,
                                           AdditiveDataContainer additiveData) {
    // Both tests come before the first change, so a message with a wrong count alters neither look
    // nor walk nor poses.
    if (IsOwner() || !FitsMembers(containers)) return;
    if (YMouseLock) YMouseLock->SyncDegree(additiveData.MouseLockData.VSynced);
    const PlayerControllerDataContainer& walk = additiveData.PlayerControllerData;
    if (PlayerController) PlayerController->SyncSpeed(walk.SpeedX, walk.SpeedY);
    PlayerServices::SyncWalkXY(WeaponController, walk.SpeedX, walk.SpeedY);
    if (Mobile* input = InputOf(PlayerController)) input->Mouse = additiveData.MouseLockData.Mouse;
    syncTransform(std::move(containers));
}

void SyncPlayerData::OnPlayerConnected(const PlayerData&) {
    if (!IsOwner()) return;
    // DoSyncTransform leaves this flag set, so after the first send, which repeats Containers,
    // NoUpdate reads the current poses and sends again at once instead of waiting for the tick.
    NeedReSyncOwn = true;
    DoSyncTransform();
    NoUpdate();
}

}  // namespace vantrel
