/*
 * Ties a spawned body to its player's session object and switches the body's parts off and on.
 * StartController records which parts are active and, on the owning client, links the body to the
 * local player and listens for team changes. HidePlayer and ShowPlayer work as a pair through
 * LastObjectsStates: the first saves the states that the second restores.
 */
#include "game/session/PlayerGameModeController.h"

#include "engine/physics/Collider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/Damager.h"
#include "game/player/PlayerHealth.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/RoleShop.h"

namespace vantrel {

void PlayerGameModeController::Describe(Type<PlayerGameModeController>& type) {
    type.Base<GameMode_Base>();
    type.Field("MyPlayerDamager", &PlayerGameModeController::MyPlayerDamager);
    type.Field("MyPlayerHealth", &PlayerGameModeController::MyPlayerHealth);
    type.Field("PlayerCollider", &PlayerGameModeController::PlayerCollider);
    type.Field("PlayerColliderCC", &PlayerGameModeController::PlayerColliderCC);
    type.Field("PlayerTransform", &PlayerGameModeController::PlayerTransform);
    type.Field("MyPlayerInGameShop", &PlayerGameModeController::MyPlayerInGameShop);
    type.Field("PlayerDisableObjects", &PlayerGameModeController::PlayerDisableObjects);
    type.State("myPlayer", &PlayerGameModeController::myPlayer);
    type.State("State", &PlayerGameModeController::State);
}

void PlayerGameModeController::AwakeMe() {
    LastObjectsStates.assign(PlayerDisableObjects.size(), false);
}

void PlayerGameModeController::StartMe() {
    StartController();
}

void PlayerGameModeController::StartController() {
    State = PlayerState::Show;
    // The saved states must line up index by index with PlayerDisableObjects; an empty entry is
    // stored as false.
    LastObjectsStates.resize(PlayerDisableObjects.size());
    for (std::size_t i = 0; i < PlayerDisableObjects.size(); ++i)
        LastObjectsStates[i] = PlayerDisableObjects[i] && PlayerDisableObjects[i]->ActiveSelf();
    // Without a sync view the body is treated as someone else's: no link to the local player, and
    // the other-body layer.
    const bool mine = VView && VView->IsMine();
    if (mine) {
        myPlayer = PlayerOnServer_Main::MyPlayer();
        if (Virtual* v = Virtual::instance()) v->PlayerGameModeControllerBase = this;
        if (PlayerOnServer_Main* player = myPlayer.Get())
            player->OnTeamChanged.Add(this, &PlayerGameModeController::TeamChange);
    }
    if (SceneObject* collider = PlayerCollider.Get())
        collider->SetLayer(mine ? OwnBodyLayer : OtherBodyLayer);
}

void PlayerGameModeController::OnDestroy() {
    // myPlayer is set for the own body alone, so other bodies have nothing to remove. The session
    // object can outlive the body, and a handler left behind would point at a destroyed component.
    if (PlayerOnServer_Main* player = myPlayer.Get()) player->OnTeamChanged.RemoveAll(this);
}

void PlayerGameModeController::TeamChange(int32_t) {
    if (Damager* damager = MyPlayerDamager.Get()) damager->ApplyDamage(1000.0f);
}

void PlayerGameModeController::HidePlayer() {
    State = PlayerState::Hide;
    LastObjectsStates.resize(PlayerDisableObjects.size());
    for (std::size_t i = 0; i < PlayerDisableObjects.size(); ++i) {
        SceneObject* object = PlayerDisableObjects[i].Get();
        // The state is saved before the object is switched off; the other way round, false would
        // be saved for each part.
        LastObjectsStates[i] = object && object->ActiveSelf();
        if (object && object->ActiveSelf()) object->SetActive(false);
    }
    if (CapsuleCollider* cc = PlayerColliderCC.Get()) cc->SetEnabled(false);
}

void PlayerGameModeController::ShowPlayer() {
    State = PlayerState::Show;
    // Restores the saved states instead of switching everything on. With states {true, false}, the
    // first object comes back and the second stays off, as it was before hiding. The double bound
    // covers lists of different length.
    for (std::size_t i = 0; i < PlayerDisableObjects.size() && i < LastObjectsStates.size(); ++i) {
        SceneObject* object = PlayerDisableObjects[i].Get();
        if (object && object->ActiveSelf() != LastObjectsStates[i]) object->SetActive(LastObjectsStates[i]);
    }
    if (CapsuleCollider* cc = PlayerColliderCC.Get()) cc->SetEnabled(true);
}

void InvokeOnPlayerSpawned::Describe(Type<InvokeOnPlayerSpawned>& type) {
    type.Field("VView", &InvokeOnPlayerSpawned::VView).Required();
}

void InvokeOnPlayerSpawned::OnStart() {
    // Copies of this object on other clients stop here, so a remote spawn does not raise the local
    // player's event.
    if (!VView || !VView->IsMine()) return;
    if (PlayerOnServer_Main* mine = PlayerOnServer_Main::MyPlayer()) mine->InvokeOnPlayerSpawned();
}

VantrelSyncView* InvokeOnPlayerSpawned::View() const {
    return VView.Get();
}

}  // namespace vantrel
