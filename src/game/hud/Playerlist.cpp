#include "game/hud/Playerlist.h"

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/GlobalInGame.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

void PlayerlistBase::Describe(Type<PlayerlistBase>& type) {
    type.Field("PlayerName", &PlayerlistBase::PlayerName);
    type.Field("Kill", &PlayerlistBase::Kill);
    type.Field("Death", &PlayerlistBase::Death);
    type.Field("Score", &PlayerlistBase::Score);
    type.Field("isDead", &PlayerlistBase::isDead);
    type.Field("Avatar", &PlayerlistBase::Avatar);
    type.Field("Object", &PlayerlistBase::Object);
    type.Field("BackgroundImage", &PlayerlistBase::BackgroundImage);
    type.Field("Playerlist", &PlayerlistBase::Playerlist);
    type.State("MyID", &PlayerlistBase::MyID);
    type.Action("ChangeVoiceState", &PlayerlistBase::ChangeVoiceState);
    type.Action("AddToFriends", &PlayerlistBase::AddToFriends);
}

void PlayerlistBase::SetData(int id, PlayerOnServer_Main*, Color PlayerColor) {
    MyID = id;
    if (Panel* bg = BackgroundImage.Get()) bg->SetColor(PlayerColor);
}

void PlayerlistBase::ChangeVoiceState() {
    if (auto* list = Playerlist.Get()) list->ChangeMuteStatus(MyID);
}

void PlayerlistBase::AddToFriends() {
    if (auto* list = Playerlist.Get()) list->AddToFriends(MyID);
}

void PlayerlistMafiaHelper::Describe(Type<PlayerlistMafiaHelper>& type) {
    type.Base<PlayerlistBase>();
    type.Field("Karma", &PlayerlistMafiaHelper::Karma);
}

void PlayerlistMafiaHelper::SetData(int id, PlayerOnServer_Main* Player, Color PlayerColor) {
    PlayerlistBase::SetData(id, Player, PlayerColor);
}

void Playerlist::Describe(Type<Playerlist>& type) {
    type.Base<CustomBehaviour>();
    type.Field("Servername", &Playerlist::Servername);
    type.Field("GamemodeName", &Playerlist::GamemodeName);
    type.Field("MapName", &Playerlist::MapName);
    type.Field("Players", &Playerlist::Players);
    type.Field("Preset", &Playerlist::Preset);
    type.Field("Parrent", &Playerlist::Parrent);
    type.Field("DefaultColor", &Playerlist::DefaultColor);
    type.Field("ColorizePlayerRole", &Playerlist::ColorizePlayerRole);
    type.Field("AddToFriendsDialog", &Playerlist::AddToFriendsDialog);
    type.Field("AlreadyInFriendsDialog", &Playerlist::AlreadyInFriendsDialog);
    type.Field("AddToFriendsPlayerName", &Playerlist::AddToFriendsPlayerName);
    type.Field("AlreadyInFriendsPlayerName", &Playerlist::AlreadyInFriendsPlayerName);
    type.State("ShowLocked", &Playerlist::ShowLocked);
    type.Action("OpenGame", &Playerlist::OpenGame);
    type.Action("YesAddToFriends", &Playerlist::YesAddToFriends);
    type.Action("CloseAddToFriends", &Playerlist::CloseAddToFriends);
    type.Action("CloseAlreadyInFriends", &Playerlist::CloseAlreadyInFriends);
}

Playerlist::~Playerlist() = default;

void Playerlist::OpenGame() {
    if (CurrentMenu* menu = Virtual::GlobalInGameEvents().Menu.Get()) menu->OpenGame();
}

void Playerlist::AwakeMe() {
    instance = this;
}
void Playerlist::UpdateMe() {}
void Playerlist::UpdateInterface() {}

std::vector<Ref<PlayerOnServer_Main>> Playerlist::SortPlayerlist(
    const std::vector<Ref<PlayerOnServer_Main>>& players) {
    return players;
}

void Playerlist::SetPlayerInfo(PlayerOnServer_Main*, int, bool) {}

void Playerlist::AddToPool(int) {}
void Playerlist::ChangeMuteStatus(int) {}
void Playerlist::AddToFriends(int) {}
void Playerlist::YesAddToFriends() {}

void Playerlist::CloseAddToFriends() {
    if (SceneObject* d = AddToFriendsDialog.Get()) d->SetActive(false);
}

void Playerlist::CloseAlreadyInFriends() {
    if (SceneObject* d = AlreadyInFriendsDialog.Get()) d->SetActive(false);
}

void Gamemode_RightPlayerInfo_Base::Describe(Type<Gamemode_RightPlayerInfo_Base>& type) {
    type.Base<CustomBehaviour>();
    type.Field("RView", &Gamemode_RightPlayerInfo_Base::RView);
    type.Field("Handle", &Gamemode_RightPlayerInfo_Base::Handle);
    type.Field("Parrent", &Gamemode_RightPlayerInfo_Base::Parrent);
    type.Rpc<&Gamemode_RightPlayerInfo_Base::Sync_Show>("Sync_Show");
    type.Rpc<&Gamemode_RightPlayerInfo_Base::Sync_Hide>("Sync_Hide");
}

const TypeInfo& Gamemode_RightPlayerInfo_Base::thisType() {
    return TypeRegistry::Of<Gamemode_RightPlayerInfo_Base>();
}

Gamemode_RightPlayerInfo_Base::~Gamemode_RightPlayerInfo_Base() = default;

void Gamemode_RightPlayerInfo_Base::AwakeMe() {
    instance = this;
    PreparePool();
}

void Gamemode_RightPlayerInfo_Base::Show(PlayerOnServer_Main*, bool) {}
void Gamemode_RightPlayerInfo_Base::Sync_Show(uint64_t) {}
void Gamemode_RightPlayerInfo_Base::Hide(PlayerOnServer_Main*, bool) {}
void Gamemode_RightPlayerInfo_Base::Sync_Hide(uint64_t) {}

void MapChangeAvatar::Describe(Type<MapChangeAvatar>& type) {
    type.Field("Avatar", &MapChangeAvatar::Avatar);
    type.Field("All", &MapChangeAvatar::All);
}

void MapChangeAvatar::Set(std::shared_ptr<Texture> sprite) {
    if (Panel* a = Avatar.Get()) a->SetTexture(std::move(sprite));
    Set(true);
}

void MapChangeAvatar::Set(bool b) {
    if (SceneObject* o = All.Get()) o->SetActive(b);
}

}  // namespace vantrel
