/*
 * Fills the scoreboard from the session's player records, serves its row buttons, and holds the
 * network relay for side notices and the map vote's avatar cell. AwakeMe builds a pool of rows
 * once, and UpdateInterface then sorts the records into LastFrame_Playerlist and writes entry i
 * into row i. That index is also the row's MyID: a button passes it back to the list, where
 * EntryOf turns it into a record. The sorted list and the rows must therefore change together, or
 * a button would act on a different player than the one displayed.
 */
#include "game/hud/Playerlist.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/core/GamemodeDB.h"
#include "game/core/GlobalInGame.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/HudPlayers.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/GameHelper.h"
#include "game/player/PlayerHealth.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"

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

namespace {
void SetText(const Ref<Label>& label, const std::string& text) {
    if (Label* l = label.Get()) l->SetText(text);
}
/// A name is the player's own text: drawn as typed, never read as tags.
void WriteName(const Ref<Label>& label, const std::string& name) {
    if (Label* l = label.Get()) {
        l->SetLiteral(true);
        l->SetText(name);
    }
}
}  // namespace

// The id is stored before the null check, so the row's buttons refer to its current position even
// when there is no player to draw.
void PlayerlistBase::SetData(int id, PlayerOnServer_Main* Player, Color PlayerColor) {
    MyID = id;
    if (!Player) return;
    WriteName(PlayerName, Player->Name());
    SetText(Kill, std::to_string(Player->Kills()));
    SetText(Death, std::to_string(Player->Deaths()));
    SetText(Score, std::to_string(Player->Score()));
    // Going through HudPlayers gives a player without a picture the default avatar, if the sprite
    // database is available.
    if (Panel* a = Avatar.Get()) a->SetTexture(HudPlayers::Avatar(Player->PlayerID));
    SetShown(isDead.Get(), !Player->PlayerAlive());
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

// Karma is the only addition; the base call still receives a null player, because it has to store
// the id in that case too.
void PlayerlistMafiaHelper::SetData(int id, PlayerOnServer_Main* Player, Color PlayerColor) {
    if (Player) SetText(Karma, std::to_string(Player->Karma));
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

// The order matters at the end: rows are created before the first UpdateInterface, which fills
// existing rows but creates none. The direct call fills the board at once, without waiting for the
// repeating one.
void Playerlist::AwakeMe() {
    SetShown(AddToFriendsDialog.Get(), false);
    SetShown(AlreadyInFriendsDialog.Get(), false);
    instance = this;
    SetText(Servername, Virtual::ServerName());
    if (GamemodeDB* mode = Virtual::getGamemode()) SetText(GamemodeName, mode->ShowName());
    if (GamemodeMapDB* map = Virtual::getMap()) SetText(MapName, map->ShowName());
    gamemodeID = Virtual::getGamemodeID();
    mapID = Virtual::getMapID();
    // One row is made per possible player. The pool is not enlarged by later updates, so entries
    // beyond its size are not drawn.
    AddToPool(Virtual::MaxPlayers());
    CallRepeating(1.0f, 1.0f, &Playerlist::UpdateInterface);
    UpdateInterface();
}

// An open scoreboard is refreshed on each update, while a closed one relies on the slower
// repeating call set up in AwakeMe.
void Playerlist::UpdateMe() {
    const CurrentMenu* menu = Virtual::GlobalInGameEvents().Menu.Get();
    if (menu && menu->isPlayerlist()) UpdateInterface();
}

// The player count is written before the loader is looked up, so the header stays current even
// while there are no records to list.
void Playerlist::UpdateInterface() {
    SetText(Players,
            std::to_string(Virtual::PlayerListCount()) + "/" + std::to_string(Virtual::MaxPlayers()));
    MainModeLoad* load = MainModeLoad::Instance();
    if (!load) return;
    // CheckPlayers runs before PlayersOnServer is read, so whatever it changes there is already
    // part of this refresh.
    load->CheckPlayers();
    const bool ready = load->GamemodeReady;
    LastFrame_Playerlist = SortPlayerlist(load->PlayersOnServer);
    if (LastFrame_Playerlist.empty()) return;
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        PlayerlistBase* row = Pool[i].Get();
        if (!row) continue;
        // With 10 rows and 3 entries, rows 0 to 2 are shown and filled, and rows 3 to 9 are hidden
        // with their old content left in place.
        const bool used = i < LastFrame_Playerlist.size();
        SetShown(&row->Owner(), used);
        if (used) SetPlayerInfo(LastFrame_Playerlist[i].Get(), int(i), ready);
    }
}

// Works on a copy, so the session's own order is untouched. Empty references are dropped first
// because the comparison dereferences its left side unchecked. The sort is stable, so players who
// compare equal keep their incoming order and do not swap rows between refreshes for no reason.
std::vector<Ref<PlayerOnServer_Main>> Playerlist::SortPlayerlist(
    const std::vector<Ref<PlayerOnServer_Main>>& players) {
    std::vector<Ref<PlayerOnServer_Main>> sorted;
    for (const auto& p : players)
        if (p) sorted.push_back(p);
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Ref<PlayerOnServer_Main>& a, const Ref<PlayerOnServer_Main>& b) {
                         return a->CompareTo(b.Get()) < 0;
                     });
    return sorted;
}

// The role colour is used only when the mode is ready, the player has a spawned body with
// PlayerHealth, the round's preparation has ended and ColorizePlayerRole is set. Until all of that
// holds the row keeps DefaultColor, so roles are not given away during preparation.
void Playerlist::SetPlayerInfo(PlayerOnServer_Main* player, int id, bool GamemodeReady) {
    Color color = DefaultColor;
    Gamemode_Main* mode = Gamemode_Main::Current();
    SceneObject* body = player ? player->SpawnedPlayer() : nullptr;
    if (GamemodeReady && mode && body && body->GetComponentInChildren<PlayerHealth>(true) &&
        mode->RoundPrepareEnded && ColorizePlayerRole) {
        PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
        color = GameHelper::GetUnicalRoleColor(me ? &me->Role() : nullptr, &player->Role(), DefaultColor);
    }
    // Only the hue comes from the role. With the default alpha of 0.8, an opaque role colour is
    // also drawn at 0.8, so all rows are equally see-through.
    color.a = DefaultColor.a;
    if (id >= 0 && std::size_t(id) < Pool.size())
        if (PlayerlistBase* row = Pool[std::size_t(id)].Get()) row->SetData(id, player, color);
}

// Clones the preset under the parent and appends each clone to Pool; the preset itself is not
// added. Without a preset or parent the pool stays as it was and the board has no new rows to
// fill.
void Playerlist::AddToPool(int howMuch) {
    PlayerlistBase* proto = Preset.Get();
    Transform* parent = Parrent.Get();
    if (!proto || !parent) return;
    for (int i = 0; i < howMuch; ++i) {
        SceneObject& copy = Runtime::Get().Instantiate(proto->Owner(), parent);
        copy.GetTransform().SetLocalPosition({0, 0, 0});
        copy.GetTransform().SetLocalRotation(Quaternion::Identity());
        PlayerlistBase* row = copy.GetComponent<PlayerlistBase>();
        // A clone without the row component is skipped before it takes a number, so ids stay equal
        // to pool indices.
        if (!row) continue;
        row->Playerlist = this;
        // The size before appending is the index the row is about to get: the first row gets 0,
        // and a further call on a pool of 10 continues with 10.
        row->MyID = int(Pool.size());
        Pool.emplace_back(row);
    }
}

// An id can be valid for the pool but not for the list, as a pool usually has spare rows. With 3
// entries, ids 0 to 2 resolve and 3 gives null, as does a negative id or an entry whose record is
// gone.
PlayerOnServer_Main* Playerlist::EntryOf(int id) const {
    if (id < 0 || std::size_t(id) >= LastFrame_Playerlist.size()) return nullptr;
    return LastFrame_Playerlist[std::size_t(id)].Get();
}

// Flips the flag on the player's record, the same one HudPlayers::VoiceMuted reads. Nothing is
// sent to other clients here, so the mute is local.
void Playerlist::ChangeMuteStatus(int id) {
    if (PlayerOnServer_Main* p = EntryOf(id)) p->VoiceLocalDisabled = !p->VoiceLocalDisabled;
}

// Opens one of two dialogs and adds nobody yet. The local player and unknown rows are ignored. An
// existing friend, recognised by the global token, only gets the notice; otherwise the player is
// remembered for YesAddToFriends.
void Playerlist::AddToFriends(int id) {
    PlayerOnServer_Main* p = EntryOf(id);
    if (!p || p == PlayerOnServer_Main::MyPlayer()) return;
    SaveController* save = SaveController::instance.Get();
    if (save && save->Data.FriendsHander.AreWeFriends(p->UnicalGlobalToken())) {
        WriteName(AlreadyInFriendsPlayerName, p->Name());
        SetShown(AlreadyInFriendsDialog.Get(), true);
        return;
    }
    // The record is kept, not the row id, because the list may be sorted anew before the question
    // is answered and the id would then mean someone else.
    PlayerForAddToFriends = p;
    WriteName(AddToFriendsPlayerName, p->Name());
    SetShown(AddToFriendsDialog.Get(), true);
}

// Completes the request begun by AddToFriends. If the remembered record or the save is gone by
// now, nothing is added and the dialog just closes.
void Playerlist::YesAddToFriends() {
    try {
        PlayerOnServer_Main* p = PlayerForAddToFriends.Get();
        SaveController* save = SaveController::instance.Get();
        if (p && save)
            save->Data.FriendsHander.AddFriend(
                std::make_shared<SavedFriend>(p->UnicalGlobalToken(), p->Name(), p->AvatarURL()));
        CloseAddToFriends();
    } catch (const std::exception& e) {
        // An exception while adding skips the close above, so the dialog is closed here as well
        // and the remembered player is dropped.
        Log::Error("Playerlist YesAddToFriends {}", e.what());
        CloseAddToFriends();
        PlayerForAddToFriends = nullptr;
    }
}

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

// Both calls are registered in this class's Describe, so they are sent under this type even when
// the object is of a derived class.
const TypeInfo& Gamemode_RightPlayerInfo_Base::thisType() {
    return TypeRegistry::Of<Gamemode_RightPlayerInfo_Base>();
}

Gamemode_RightPlayerInfo_Base::~Gamemode_RightPlayerInfo_Base() = default;

// The instance is set before PreparePool, so an override of that hook can already reach this
// object through it.
void Gamemode_RightPlayerInfo_Base::AwakeMe() {
    instance = this;
    PreparePool();
}

// The base version draws nothing and only forwards the request to the other clients, by player id
// because a record pointer has no meaning on another machine. Showing the notice on this client is
// left to an override.
void Gamemode_RightPlayerInfo_Base::Show(PlayerOnServer_Main* Player, bool SyncThrowNetwork) {
    if (SyncThrowNetwork && Player && RView)
        RView->RPC<&Gamemode_RightPlayerInfo_Base::Sync_Show>(thisType(), RpcTarget::Other, Player->PlayerID);
}

void Gamemode_RightPlayerInfo_Base::Sync_Show(uint64_t PlayerID) {
    MainModeLoad* load = MainModeLoad::Instance();
    PlayerOnServer_Main* p = load ? load->GetPlayerByOwnerID(PlayerID) : nullptr;
    if (!p) return Log::Error("Gamemode_RightPlayerInfo_Base Sync_Show player is null! {}", PlayerID);
    // The call is virtual, so an override draws the notice here. Passing false stops it from being
    // sent on again; with true, each receiver would send it back out and the message would
    // circulate without end.
    Show(p, false);
}

void Gamemode_RightPlayerInfo_Base::Hide(PlayerOnServer_Main* Player, bool SyncThrowNetwork) {
    if (SyncThrowNetwork && Player && RView)
        RView->RPC<&Gamemode_RightPlayerInfo_Base::Sync_Hide>(thisType(), RpcTarget::Other, Player->PlayerID);
}

// Mirrors Sync_Show: the id is resolved to this client's own record, an unknown id is logged and
// dropped, and false keeps the hide from being sent again.
void Gamemode_RightPlayerInfo_Base::Sync_Hide(uint64_t PlayerID) {
    MainModeLoad* load = MainModeLoad::Instance();
    PlayerOnServer_Main* p = load ? load->GetPlayerByOwnerID(PlayerID) : nullptr;
    if (!p) return Log::Error("Gamemode_RightPlayerInfo_Base Sync_Hide player is null! {}", PlayerID);
    Hide(p, false);
}

void MapChangeAvatar::Describe(Type<MapChangeAvatar>& type) {
    type.Field("Avatar", &MapChangeAvatar::Avatar);
    type.Field("All", &MapChangeAvatar::All);
}

// Sets the picture before showing the cell, so the cell does not appear with the previous avatar.
// Hiding it later with Set(false) leaves the texture in place.
void MapChangeAvatar::Set(std::shared_ptr<Texture> sprite) {
    if (Panel* a = Avatar.Get()) a->SetTexture(std::move(sprite));
    Set(true);
}

void MapChangeAvatar::Set(bool b) {
    if (SceneObject* o = All.Get()) o->SetActive(b);
}

}  // namespace vantrel
