/*
 * Holds one body's view permissions and gender, and turns the own player's menu keys into menu
 * calls. A loaded model passes its gender through SetPlayerGender to the listeners, while the
 * player-info flag is set here and then sent to the other peers. PlayerMenuController is enabled
 * only where the body is this peer's, and it reads and changes the menu through PlayerServices.
 */
#include "game/player/PlayerRules.h"

#include "engine/scene/SceneObject.h"
#include "game/player/Mobile.h"
#include "game/player/ModelController.h"
#include "game/player/PlayerRpc.h"
#include "game/player/PlayerServices.h"

namespace vantrel {

void PlayerRules::Describe(Type<PlayerRules>& type) {
    type.Field("CanStand", &PlayerRules::CanStand);
    type.Field("CanRun", &PlayerRules::CanRun);
    type.Field("FirstPerson", &PlayerRules::FirstPerson);
    type.Field("ThirdPerson", &PlayerRules::ThirdPerson);
    type.Field("ShowPlayerInfo", &PlayerRules::ShowPlayerInfo);
    type.Field("Model", &PlayerRules::Model);
    type.Field("MyInfo", &PlayerRules::MyInfo).Required();
    type.Field("VView", &PlayerRules::VView);
    type.State("PlayerGender", &PlayerRules::gender_);
    type.Rpc<&PlayerRules::SetShowPlayerInfo>("SetShowPlayerInfo");
}

const TypeInfo& PlayerRules::thisType() {
    return TypeRegistry::Of<PlayerRules>();
}

void PlayerRules::OnAwake() {
    if (Model) Model->OnModelLoaded.Add(this, &PlayerRules::ModelLoaded);
}

void PlayerRules::ModelLoaded(SceneObject*, Animator*, Gender gender) {
    SetPlayerGender(gender);
}

// The field is written before the event, so listeners read the new value; setting the same gender
// again still raises it.
void PlayerRules::SetPlayerGender(Gender gender) {
    gender_ = gender;
    OnChengedPlayerGender.Raise();
}

// OtherBuffered leaves this peer out, hence the assignment before the call. Offline, SendRpc runs
// nothing for that target and the assignment is the whole effect.
void PlayerRules::UpdateShowPlayerInfo(bool b) {
    ShowPlayerInfo = b;
    SendRpc<&PlayerRules::SetShowPlayerInfo>(VView.Get(), thisType(), *this, RpcTarget::OtherBuffered, b);
}

void PlayerRules::SetShowPlayerInfo(bool b) {
    ShowPlayerInfo = b;
}

void PlayerInfo::Describe(Type<PlayerInfo>& type) {
    type.State("InWater", &PlayerInfo::InWater);
}

void PlayerMenuController::Describe(Type<PlayerMenuController>& type) {
    type.Field("mobile", &PlayerMenuController::mobile);
    type.Field("VView", &PlayerMenuController::VView);
}

// Offline ViewIsMine is true even without a view, so a practice body keeps its keys.
void PlayerMenuController::OnAwake() {
    SetEnabled(ViewIsMine(VView.Get()));
}

bool PlayerMenuController::isGameMenu() const {
    return PlayerServices::MenuState() == "Game";
}

void PlayerMenuController::OnUpdate() {
    if (!mobile) return;
    if (mobile->GetKeyDown(Key::U)) PlayerServices::OpenQMenu();
    if (mobile->GetKeyDown(Key::N) && PlayerServices::IsWireMenu()) PlayerServices::OpenGame();
}

}  // namespace vantrel
