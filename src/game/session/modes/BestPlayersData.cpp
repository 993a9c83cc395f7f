/*
 * Ties the best-player categories and their shared store to the start of a round. Each component
 * waits in a routine until a game mode exists, then subscribes its ClearData to
 * OnStartingNewRound. A category empties its own list of candidates, while the store clears the
 * remote calls of its view.
 */
#include "game/session/modes/BestPlayersData.h"

#include "engine/scene/SceneObject.h"
#include "game/core/GlobalInGame.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/Gamemode_Main.h"

namespace vantrel {

void BestBase::Describe(Type<BestBase>& type) {
    type.Field("VictoryText", &BestBase::VictoryText);
    type.Field("BestCode", &BestBase::BestCode);
}

void BestBase::OnStart() {
    StartRoutine(&BestBase::WaitForMode);
}

// The mode may not exist yet when this component starts, so the subscription is put off frame by
// frame.
Routine BestBase::WaitForMode() {
    while (!Gamemode_Main::Current()) co_await NextFrame();
    Gamemode_Main::Current()->OnStartingNewRound.Add(this, &BestBase::ClearData);
}

void BestPlayersData::Describe(Type<BestPlayersData>& type) {
    type.Field("BestList", &BestPlayersData::BestList);
    type.Field("VView", &BestPlayersData::VView).Required();
}

void BestPlayersData::OnAwake() {
    Virtual::GlobalInGameEvents().BestPlayersData = this;
}

void BestPlayersData::OnStart() {
    StartRoutine(&BestPlayersData::WaitForMode);
}

Routine BestPlayersData::WaitForMode() {
    while (!Gamemode_Main::Current()) co_await NextFrame();
    Gamemode_Main::Current()->OnStartingNewRound.Add(this, &BestPlayersData::ClearData);
}

void BestPlayersData::ClearData() {
    // Only the peer that owns the view removes its calls; elsewhere a new round changes nothing
    // here.
    if (VView && VView->IsMine()) VantrelNetwork::RemoveRPCs(*VView);
}

// Empty slots of BestList are left out, so positions in the result can differ from those in the
// list.
std::vector<BestBase*> BestPlayersData::Categories() const {
    std::vector<BestBase*> out;
    for (const auto& best : BestList)
        if (best) out.push_back(best.Get());
    return out;
}

VantrelSyncView* BestPlayersData::View() const {
    return VView.Get();
}

}  // namespace vantrel
