#pragma once
// Sends a remote call through a body's view, or, with no room to send in (an offline body), runs it
// here when the target includes this peer.
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

inline bool TargetIncludesSelf(RpcTarget target) {
    switch (target) {
        case RpcTarget::AllBuffered:
        case RpcTarget::All:
        case RpcTarget::AllUnreliable:
        case RpcTarget::AllViaServer:
        case RpcTarget::MasterClient:
        case RpcTarget::Owner:
        case RpcTarget::OwnerUnreliable:
            return true;
        default:
            return false;
    }
}

template <auto M, class T, class... A>
void SendRpc(VantrelSyncView* view, const TypeInfo& type, T& self, RpcTarget target, A&&... args) {
    if (view && VantrelNetwork::InRoom()) {
        view->RPC<M>(type, target, std::forward<A>(args)...);
        return;
    }
    if (TargetIncludesSelf(target)) (self.*M)(std::forward<A>(args)...);
}

/// The view is this peer's: its owner is the local player (or, for a scene view, this is the master
/// client) and the client is in a room. Offline there is nobody else, so everything is this peer's.
inline bool ViewIsMine(VantrelSyncView* view) {
    if (!VantrelNetwork::InRoom()) return true;
    return view && view->IsMine();
}

}  // namespace vantrel
