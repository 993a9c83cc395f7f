/*
 * Builds the list of the scene's holes, sorted by HoleNumber, the first time it is needed, and
 * keeps the current hole as an index into that list. The owner of RView changes the index through
 * SetCurrentHoleNumber, which acts locally and then sends remote calls. Receivers check the index
 * against their own list before using it. UpdateMe drives just the current hole.
 */
#include "game/golf/Golf_Main_Controller.h"

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "game/core/GlobalInGame.h"
#include "game/core/Virtual.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Spectrator_Controller.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

void Golf_Main_Controller::Describe(Type<Golf_Main_Controller>& type) {
    type.Base<CustomBehaviour>();
    type.Field("RView", &Golf_Main_Controller::RView);
    type.Field("LeaderboardKey", &Golf_Main_Controller::LeaderboardKey);
    type.State("CurrentHoleNumber", &Golf_Main_Controller::CurrentHoleNumber);
    type.Rpc<&Golf_Main_Controller::SyncHole>("SyncHole");
    type.Rpc<&Golf_Main_Controller::SyncPlayAnimation>("SyncPlayAnimation");
}

const TypeInfo& Golf_Main_Controller::thisType() {
    return TypeRegistry::Of<Golf_Main_Controller>();
}

void Golf_Main_Controller::AwakeMe() {
    instance = this;
    if (!RView) RView = Owner().GetComponent<VantrelSyncView>();
}

void Golf_Main_Controller::StartMe() {
    CheckHoleList();
}

void Golf_Main_Controller::OnDestroy() {
    if (RView && RView->IsMine() && Virtual::hasEvents()) {
        // An exception from a listener is caught so that the instance is still released below.
        try {
            Virtual::GlobalInGameEvents().InvokeOnMyPlayerDie();
        } catch (const std::exception& e) {
            Log::Error("Golf_Main_Controller: {}", e.what());
        }
    }
    // Released only while it still points here, so a controller that registered itself later stays
    // registered.
    if (instance.Get() == this) instance.Reset();
}

void Golf_Main_Controller::SortHoles(std::vector<Ref<Golf_Hole_Controller>>& holes) {
    bool swapped = true;
    // Passes repeat until one makes no swap: 3,1,2 becomes 1,2,3 in the first pass and the second
    // ends the loop. A comparison that also swapped equal numbers would never finish.
    while (swapped) {
        swapped = false;
        // Adding to i rather than subtracting from size() keeps an empty list from wrapping the
        // unsigned bound.
        for (std::size_t i = 0; i + 1 < holes.size(); ++i)
            if (holes[i + 1]->HoleNumber < holes[i]->HoleNumber) {
                std::swap(holes[i], holes[i + 1]);
                swapped = true;
            }
    }
}

void Golf_Main_Controller::CheckHoleList() {
    // A filled list is kept as it is; an empty one is searched for again on the next call, which
    // UpdateMe makes too.
    if (!HoleList.empty()) return;
    for (Golf_Hole_Controller* hole : Runtime::Get().FindAll<Golf_Hole_Controller>(true))
        HoleList.emplace_back(hole);
    SortHoles(HoleList);
}

int32_t Golf_Main_Controller::HoleCount() {
    CheckHoleList();
    return static_cast<int32_t>(HoleList.size());
}

Golf_Hole_Controller* Golf_Main_Controller::Hole(int32_t index) {
    if (index < 0 || index >= HoleCount()) return nullptr;
    return HoleList[static_cast<std::size_t>(index)].Get();
}

Golf_Hole_Controller* Golf_Main_Controller::CurrentHole() {
    return Hole(CurrentHoleNumber);
}

// The number is a position in the sorted list, not a HoleNumber: with holes numbered 1, 2 and 3,
// passing 0 selects hole 1.
void Golf_Main_Controller::SetCurrentHoleNumber(int32_t number) {
    Log::Info("Update hole number {}/{}", number, HoleList.size());
    if (!RView || !RView->IsMine()) return;
    Golf_Hole_Controller* hole = Hole(number);
    if (!hole) {
        Log::Error("Golf_Main_Controller: no hole {}", number);
        return;
    }
    if (hole->CameraAnimator) {
        // Played directly here because the remote call goes to the others. It carries its own
        // index, so it does not depend on CurrentHoleNumber having changed yet.
        SyncPlayAnimation(number);
        RView->RPC<&Golf_Main_Controller::SyncPlayAnimation>(thisType(), RpcTarget::OtherBuffered, number);
    }
    CurrentHoleNumber = number;
    RView->RPC<&Golf_Main_Controller::SyncHole>(thisType(), RpcTarget::OtherBuffered, number);
}

void Golf_Main_Controller::SyncHole(int32_t hole) {
    // With 9 holes, 0 to 8 pass; a refused index leaves the current hole unchanged.
    if (hole < 0 || hole >= HoleCount()) {
        Log::Error("Golf_Main_Controller: hole {} from a peer is not on the course", hole);
        return;
    }
    CurrentHoleNumber = hole;
}

void Golf_Main_Controller::SyncPlayAnimation(int32_t hole) {
    Golf_Hole_Controller* h = Hole(hole);
    if (!h) {
        Log::Error("Golf_Main_Controller: fly-by of hole {} is not on the course", hole);
        return;
    }
    if (!h->CameraAnimator) return;
    Log::Info("Hole {} {}", hole, HoleList.size());
    h->CameraAnimator->Activate();
}

void Golf_Main_Controller::UpdateMe() {
    CheckHoleList();
    if (Golf_Hole_Controller* hole = CurrentHole()) hole->DoUpdate(RView && RView->IsMine());
}

}  // namespace vantrel
