#pragma once
// Remote calls of the weapon classes. Outside a room a body has no peers, so a call that includes the
// sender runs on it directly and one for the others only goes nowhere.
#include <utility>

#include "game/network/VantrelSyncView.h"
#include "game/weapons/BodyServices.h"

namespace vantrel::body {

inline bool IncludesSender(RpcTarget target) {
    switch (target) {
        case RpcTarget::All:
        case RpcTarget::AllBuffered:
        case RpcTarget::AllUnreliable:
        case RpcTarget::AllViaServer:
        case RpcTarget::Owner:
        case RpcTarget::OwnerUnreliable:
        case RpcTarget::MasterClient:
            return true;
        default:
            return false;
    }
}

template <auto M, class C, class... A>
void Send(C& self, VantrelSyncView* view, const TypeInfo& type, RpcTarget target, A&&... args) {
    if (view && InRoom())
        view->RPC<M>(type, target, std::forward<A>(args)...);
    else if (IncludesSender(target))
        (self.*M)(std::forward<A>(args)...);
}

}  // namespace vantrel::body
