/*
 * Ties the life of one object to the round: Set or Sync binds the target, OnStart subscribes Clear
 * to the mode's OnRoundEnded, and Clear removes the target together with this component's own
 * object.
 */
#include "game/session/ClearEndRound.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/Gamemode_Main.h"

namespace vantrel {

void ClearEndRound::Describe(Type<ClearEndRound>& type) {
    type.Field("VView", &ClearEndRound::VView);
    type.State("networked", &ClearEndRound::networked);
    type.Rpc<&ClearEndRound::SyncCleanUP>("SyncCleanUP");
}

void ClearEndRound::Set(SceneObject* go, bool network, bool TimeLimited, float TimeToDestroy) {
    myObject = go;
    networked = network;
    // A time limit holds for both forms: the networked owner removes the object everywhere then.
    if (TimeLimited) CallAfter(TimeToDestroy, &ClearEndRound::Clear);
}

void ClearEndRound::Sync(uint32_t viewID) {
    if (VView)
        VView->RPC<&ClearEndRound::SyncCleanUP>(TypeRegistry::Of<ClearEndRound>(), RpcTarget::AllBuffered,
                                                viewID);
}

void ClearEndRound::SyncCleanUP(uint32_t viewID) {
    // Sets the flag on each receiving peer so that Clear takes the network path there; an unknown
    // view id leaves no target.
    networked = true;
    VantrelSyncView* view = VantrelSyncView::Find(viewID);
    myObject = view ? &view->go() : nullptr;
}

void ClearEndRound::OnStart() {
    Gamemode_Main* mode = Gamemode_Main::Current();
    if (!mode) return;
    // An object that starts between rounds has missed OnRoundEnded, so it goes at once.
    if (mode->ReStartInProgress)
        Clear();
    else
        mode->OnRoundEnded.Add(this, &ClearEndRound::Clear);
}

void ClearEndRound::OnDestroy() {
    if (Gamemode_Main* mode = Gamemode_Main::Current())
        mode->OnRoundEnded.Remove(this, &ClearEndRound::Clear);
}

void ClearEndRound::Clear() {
    if (!networked) {
        if (SceneObject* target = myObject.Get()) Runtime::Get().Destroy(*target);
        Runtime::Get().Destroy(Owner());
        return;
    }
    // The round end is raised on every peer, but only the view's owner may send the network
    // removal.
    if (!VView || !VView->IsMine()) return;
    if (SceneObject* target = myObject.Get()) VantrelNetwork::Destroy(target);
    VantrelNetwork::Destroy(&Owner());
}

VantrelSyncView* ClearEndRound::View() const {
    return VView.Get();
}

}  // namespace vantrel
