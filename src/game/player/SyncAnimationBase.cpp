/*
 * A peer that is not master asks the others for a restart on awake, and each receiver notes it in
 * HasRequest. The master's repeating call, set up in OnStart and spaced by the clip length, finds
 * that flag and tells the others to restart. A request therefore waits for the loop boundary
 * instead of being answered at once.
 */
#include "game/player/SyncAnimationBase.h"

#include "engine/animation/Animation.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/network/VantrelNetwork.h"
#include "game/player/PlayerRpc.h"

namespace vantrel {

void SyncAnimationBase::Describe(Type<SyncAnimationBase>& type) {
    type.Field("Animation", &SyncAnimationBase::Animation).Required();
    type.Field("VView", &SyncAnimationBase::VView);
    type.State("Length", &SyncAnimationBase::Length);
    type.State("HasRequest", &SyncAnimationBase::HasRequest);
    type.Rpc<&SyncAnimationBase::SyncRequestAnimationStart>("SyncRequestAnimationStart");
    type.Rpc<&SyncAnimationBase::SyncAnimationStart>("SyncAnimationStart");
}

const TypeInfo& SyncAnimationBase::thisType() {
    return TypeRegistry::Of<SyncAnimationBase>();
}

void SyncAnimationBase::OnAwake() {
    // Outside a room this copy counts as master, so it asks nobody.
    const bool master = !VantrelNetwork::InRoom() || VantrelNetwork::IsMasterClient();
    if (!master)
        SendRpc<&SyncAnimationBase::SyncRequestAnimationStart>(VView.Get(), thisType(), *this,
                                                               RpcTarget::Other);
}

void SyncAnimationBase::OnStart() {
    // A clip that plays by itself is playing once every creation hook has run.
    const bool master = !VantrelNetwork::InRoom() || VantrelNetwork::IsMasterClient();
    if (Animation && Animation->IsPlaying()) {
        Length = Animation->Length();
        StartTime = Time::Now();
        // The first call falls one clip length from now, when the loop ends; a zero length would
        // leave no interval to repeat on.
        if (master && Length > 0) CallRepeating(Length, Length, &SyncAnimationBase::DoSyncAnimation);
    }
}

void SyncAnimationBase::DoSyncAnimation() {
    if (!HasRequest) return;
    SendRpc<&SyncAnimationBase::SyncAnimationStart>(VView.Get(), thisType(), *this, RpcTarget::Other);
    // Several requests within one loop are answered by a single restart.
    HasRequest = false;
}

void SyncAnimationBase::SyncRequestAnimationStart() {
    HasRequest = true;
}

void SyncAnimationBase::SyncAnimationStart() {
    if (!Animation) return;
    Animation->Stop();
    Animation->Play();
}

}  // namespace vantrel
