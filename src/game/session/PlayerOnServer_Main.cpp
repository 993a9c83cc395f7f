/*
 * Holds one player's session state, such as team, role, counters, avatar, voice settings and
 * current body, and keeps it the same on the clients in the room. Public methods mostly send a
 * remote call, and the matching receiver writes the field; buffered calls are replayed to late
 * joiners. StartMe waits for the game mode, after which the owner publishes its settings and
 * arranges its spawning. DoSpawnPlayer then creates the body and sends its view id, from which the
 * other clients find their copy.
 */
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/RoleShop.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/AccountProcess.h"
#include "game/core/GlobalInGame.h"
#include "game/core/SaveController.h"
#include "game/core/SpriteDatabase.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/PlayerHealth.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/SessionRoom.h"

namespace vantrel {

void PlayerOnServer_Main::Describe(Type<PlayerOnServer_Main>& type) {
    type.Base<CustomBehaviour>();
    type.Field("VView", &PlayerOnServer_Main::VView).Required();
    type.Field("teamID", &PlayerOnServer_Main::teamID);
    type.Field("KillPlayerOnTeamChanged", &PlayerOnServer_Main::KillPlayerOnTeamChanged);
    type.Field("identity", &PlayerOnServer_Main::identity);
    type.State("hasGamemode", &PlayerOnServer_Main::hasGamemode);
    type.State("Karma", &PlayerOnServer_Main::Karma);
    type.State("PlayerID", &PlayerOnServer_Main::PlayerID);
    type.State("kills", &PlayerOnServer_Main::kills);
    type.State("deaths", &PlayerOnServer_Main::deaths);
    type.State("score", &PlayerOnServer_Main::score);
    type.State("avatarURL", &PlayerOnServer_Main::avatarURL);
    type.State("PlayerMarkedDead", &PlayerOnServer_Main::PlayerMarkedDead);
    type.State("teamSelected", &PlayerOnServer_Main::teamSelected);
    type.State("spawnedPlayer", &PlayerOnServer_Main::spawnedPlayer);
    type.State("ThisPlayerType", &PlayerOnServer_Main::ThisPlayerType);
    type.Rpc<&PlayerOnServer_Main::SyncTeam>("SyncTeam");
    type.Rpc<&PlayerOnServer_Main::syncTeamSelected>("syncTeamSelected");
    type.Rpc<&PlayerOnServer_Main::SyncKill>("SyncKill");
    type.Rpc<&PlayerOnServer_Main::SyncDeath>("SyncDeath");
    type.Rpc<&PlayerOnServer_Main::SyncAddScore>("SyncAddScore");
    type.Rpc<&PlayerOnServer_Main::SyncResetScore>("SyncResetScore");
    type.Rpc<&PlayerOnServer_Main::SyncResetKills>("SyncResetKills");
    type.Rpc<&PlayerOnServer_Main::SyncResetDeath>("SyncResetDeath");
    type.Rpc<&PlayerOnServer_Main::SyncVoiceChannel>("SyncVoiceChannel");
    type.Rpc<&PlayerOnServer_Main::SyncAllMuted>("SyncAllMuted");
    type.Rpc<&PlayerOnServer_Main::SyncAvatar>("SyncAvatar");
    type.Rpc<&PlayerOnServer_Main::SyncAvatarFromDB>("SyncAvatarFromDB");
    type.Rpc<&PlayerOnServer_Main::SyncAvatarTexture>("SyncAvatarTexture");
    type.Rpc<&PlayerOnServer_Main::syncPlayerType>("syncPlayerType");
    type.Rpc<&PlayerOnServer_Main::syncPlayerKarma>("syncPlayerKarma");
    type.Rpc<&PlayerOnServer_Main::SyncName>("SyncName");
    type.Rpc<&PlayerOnServer_Main::destroyPlayer>("destroyPlayer");
    type.Rpc<&PlayerOnServer_Main::SyncRagdoll>("SyncRagdoll");
    type.Rpc<&PlayerOnServer_Main::SyncPlayerToAll>("SyncPlayerToAll");
    type.Rpc<&PlayerOnServer_Main::syncAddCredits>("syncAddCredits");
    type.Action("DoSpawnPlayer", &PlayerOnServer_Main::DoSpawnPlayer);
    type.Action("KillMyPlayer", &PlayerOnServer_Main::KillMyPlayer);
    type.Action("ChangeTeam", &PlayerOnServer_Main::ChangeTeam);
}

const TypeInfo& PlayerOnServer_Main::thisType() const {
    return TypeRegistry::Of<PlayerOnServer_Main>();
}

bool PlayerOnServer_Main::IsMine() const {
    return VView && VView->IsMine();
}

PlayerOnServer_Main* PlayerOnServer_Main::MyPlayer() {
    // The found object is cached, and the scene is searched only when the cache is empty. Null
    // means that no own object exists yet, so callers have to check.
    if (PlayerOnServer_Main* mine = myPlayer.Get()) return mine;
    for (PlayerOnServer_Main* p : Runtime::Get().FindAll<PlayerOnServer_Main>())
        if (p->IsMine()) {
            myPlayer = p;
            return p;
        }
    return nullptr;
}

// Properties ----------------------------------------------------------------------------------------

int32_t PlayerOnServer_Main::CompareTo(const PlayerOnServer_Main* other) const {
    // Sorts the highest score first: 30 against 10 gives -1, equal scores give 0. A null on the
    // other side gives 1.
    if (!other) return 1;
    const int32_t a = Score(), b = other->Score();
    return a > b ? -1 : (a < b ? 1 : 0);
}

std::string PlayerOnServer_Main::Name() {
    return VView ? VView->OwnerRecord().PlayerName : std::string();
}

std::string PlayerOnServer_Main::UnicalGlobalToken() {
    return VView ? VView->OwnerRecord().FriendID : std::string();
}

void PlayerOnServer_Main::SetScore(int32_t value) {
    // Receivers add, so a new total is sent as a difference: with score 40, SetScore(100) sends 60
    // and SetScore(10) sends -30. SetKills and SetDeaths work the same way.
    AddScore(value - score);
}
void PlayerOnServer_Main::SetKills(int32_t value) {
    AddKill(value - kills);
}
void PlayerOnServer_Main::SetDeaths(int32_t value) {
    AddDeath(value - deaths);
}

RoleInfo& PlayerOnServer_Main::Role() {
    // Once cached, the role no longer follows teamID by itself; SyncTeam, SetRole and
    // DoSpawnPlayer replace it.
    if (hasRole) return role;
    Gamemode_Main* mode = GameMode.Get();
    if (!hasGamemode || !mode) {
        Log::Error("Null role");
        return role;
    }
    // Modes without team selection share the first team's role, whatever teamID holds. An index
    // outside Teams leaves hasRole false, so the next call tries again.
    const int32_t index = mode->RequiredTeamSelect ? teamID : 0;
    if (index >= 0 && index < static_cast<int32_t>(mode->Teams.size())) {
        role = mode->Teams[static_cast<std::size_t>(index)];
        hasRole = true;
    }
    return role;
}

void PlayerOnServer_Main::SetRole(const RoleInfo& value) {
    role = value;
    hasRole = true;
}

// Unlike Role, this reads the mode's own entry for teamID, with no cache and no fallback to the
// first team. The pointer leads into mode->Teams, so it must not be kept across a change of that
// list. Null means an unset team, no mode or an index past the end.
RoleInfo* PlayerOnServer_Main::getMyRole() {
    if (hasGamemode && !GameMode)
        Log::Error("Gamemode is null but hasGamemode {}", hasGamemode ? "True" : "False");
    Gamemode_Main* mode = GameMode.Get();
    if (teamID < 0 || !mode) {
        Log::Error("Gamemode is not READY {}", hasGamemode ? "True" : "False");
        return nullptr;
    }
    if (teamID >= static_cast<int32_t>(mode->Teams.size())) return nullptr;
    return &mode->Teams[static_cast<std::size_t>(teamID)];
}

SceneObject* PlayerOnServer_Main::SpawnedPlayer() const {
    return spawnedPlayer.Get();
}

bool PlayerOnServer_Main::PlayerAlive() const {
    // Both halves matter: the reference can still resolve for a body already marked dead, and a
    // body that is gone leaves no reference even if nobody marked it.
    return spawnedPlayer && !PlayerMarkedDead;
}

void PlayerOnServer_Main::SetSpawnedPlayer(SceneObject* body) {
    spawnedPlayer = body;
    PlayerMarkedDead = false;
}

Transform* PlayerOnServer_Main::SpawnedPlayerMovableTransform() const {
    if (!PlayerAlive() || !Player) return nullptr;
    return Player->PlayerTransform.Get();
}

std::shared_ptr<Texture> PlayerOnServer_Main::Avatar() {
    // A picture received directly wins over avatarURL, and an empty address gives the default
    // avatar.
    if (DirectAvatarSeted) return DirectAvatar;
    SpriteDatabase* database = SpriteDatabase::instance.Get();
    if (!database) return nullptr;
    if (avatarURL.empty()) return database->GetDefaultAvatar(IconType::Scale1x1);
    return database->FindOrStartLoadAvatarSprite(avatarURL, IconType::Scale1x1);
}

std::shared_ptr<Texture> PlayerOnServer_Main::AvatarTexture() {
    if (DirectAvatarSeted) return DirectAvatarTexture;
    return Avatar();
}

bool PlayerOnServer_Main::ListenThisChannel(uint8_t Channel) {
    return std::find(_CurrentVoiceChannels.begin(), _CurrentVoiceChannels.end(), Channel) !=
           _CurrentVoiceChannels.end();
}

bool PlayerOnServer_Main::IsWebAddress(const std::string& url) {
    const std::string lower = ToLower(url);
    return lower.rfind("http://", 0) == 0 || lower.rfind("https://", 0) == 0;
}

// Life ----------------------------------------------------------------------------------------------

void PlayerOnServer_Main::StartMe() {
    const bool mine = IsMine();
    Log::Debug("Player Ready to work {}", mine ? "True" : "False");
    MainModeLoad* loader = MainModeLoad::Instance();
    if (mine) {
        myPlayer = this;
        if (Virtual* v = Virtual::instance()) v->myPlayer = this;
    }
    if (loader) {
        // The mode may be ready before or after this player starts, so both orders are handled:
        // set up now, or on the spawn event.
        if (loader->GamemodeReady) {
            mine ? DoGamemodeReady() : DoOtherGamemodeReady();
        } else {
            // Runs once: the handler removes itself before working.
            Ref<PlayerOnServer_Main> self = this;
            // The flag is shared because the handler may be copied, and copies must agree on
            // whether it has fired. Later raises find it set and return. The handler holds a Ref
            // instead of a bare this, so a player destroyed before the mode spawns is skipped.
            auto fired = std::make_shared<bool>(false);
            loader->OnGamemodeSpawned.Add([self, mine, fired] {
                if (*fired || !self) return;
                *fired = true;
                mine ? self->DoGamemodeReady() : self->DoOtherGamemodeReady();
            });
        }
        loader->AddPlayer(this);
    }
    if (VView) PlayerID = VView->PlayerID();
}

void PlayerOnServer_Main::OnDestroy() {
    if (MainModeLoad* loader = MainModeLoad::Instance()) loader->RemovePlayer(this);
    // The cache is cleared only if it points here; another player leaving must not make MyPlayer
    // forget the local one.
    if (myPlayer.Get() == this) myPlayer.Reset();
}

bool PlayerOnServer_Main::BindGamemode() {
    Gamemode_Main* mode = Gamemode_Main::Current();
    GameMode = mode;
    if (!mode) return false;
    // -1 stands for no team yet. A team that has already arrived through SyncTeam is kept, and
    // only an unset one takes the mode's default.
    if (teamID == -1) teamID = mode->DefaultTeam;
    hasGamemode = true;
    return true;
}

void PlayerOnServer_Main::DoOtherGamemodeReady() {
    BindGamemode();
}

// Setup for the owner alone; other players' copies only bind the mode. The mute, voice, avatar and
// type settings are sent even when no mode was bound, and the missing mode is dealt with
// afterwards by disconnecting.
void PlayerOnServer_Main::DoGamemodeReady() {
    const bool bound = BindGamemode();
    SaveController* save = SaveController::instance.Get();
    ChangeAllMuted(save ? save->Data.VoiceDisabled : false);
    ChangeVoiceChannel({0});
    if (AccountProcess* account = AccountProcess::Current()) {
        switch (account->AvatarType()) {
            case UserAvatarType::URL:
                ChangeAvatar(account->AvatarURL());
                break;
            case UserAvatarType::AvatarDB:
                ChangeAvatarFromDB(account->AvatarNameInDB());
                break;
            case UserAvatarType::ReSend:
            case UserAvatarType::None:
                break;
        }
    }
    SyncPlayerType(PlayerType::NonSteam);
    Gamemode_Main* mode = GameMode.Get();
    if (!bound || !mode) {
        Log::Error("Game: connected to old map \nno mode object in the scene");
        Virtual::Disconnect(false);
        return;
    }
    // Decides who triggers spawning: the start of each round, the repeating DoUpdate, or nothing
    // here. Karma goes out again at each round start in the first case.
    switch (mode->SpawnType) {
        case GamemodeSpawnType::OnRoundStarts:
            mode->OnStartingNewRound.Add(this, &PlayerOnServer_Main::DoSpawnPlayer);
            mode->OnStartingNewRound.Add(this, &PlayerOnServer_Main::SyncPlayerKarma);
            break;
        case GamemodeSpawnType::Always:
            CallRepeating(1, 5, &PlayerOnServer_Main::DoUpdate);
            break;
        case GamemodeSpawnType::NotSpawn:
            break;
    }
}

void PlayerOnServer_Main::DoUpdate() {
    Gamemode_Main* mode = GameMode.Get();
    // The repeated call is harmless while the body lives; it acts as a respawn only once
    // PlayerAlive turns false.
    if (mode && mode->SpawnType == GamemodeSpawnType::Always && !PlayerAlive()) DoSpawnPlayer();
}

void PlayerOnServer_Main::DoSpawnPlayer() {
    Log::Debug("Spawn My Player with Team {} Player Alive - {}", teamID, PlayerAlive() ? "True" : "False");
    if (!IsMine()) return;
    Gamemode_Main* mode = GameMode.Get();
    // With team selection, the player must have confirmed a team, since a default teamID alone
    // would spawn them before they choose. Without it, any assigned team will do.
    const bool gate = mode && (mode->RequiredTeamSelect ? teamSelected : teamID != -1);
    RoleInfo* my = gate ? getMyRole() : nullptr;
    if (!my) {
        Log::Error("Team not synced {}", teamID);
        return;
    }
    // The role is copied afresh at each spawn, so the body and its spawn points match the current
    // team and Role returns the same data.
    role = *my;
    hasRole = true;
    // The old body has to be dealt with first: KillMyPlayer finds it through spawnedPlayer, which
    // SetSpawnedPlayer overwrites below.
    if (PlayerAlive()) KillMyPlayer();
    if (CurrentMenu* menu = CurrentMenu::instance.Get())
        if (menu->isShop()) menu->OpenGame();
    Vector3 position{};
    // Empty entries are dropped before the draw, so the random index cannot land on a missing
    // point. With none left, the body appears at the zero position.
    std::vector<Transform*> points;
    for (const Ref<Transform>& point : role.SpawnPoints)
        if (point) points.push_back(point.Get());
    if (!points.empty())
        position = points[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(points.size())))]
                       ->Position();
    SceneObject* body = VantrelNetwork::Instantiate(role.PlayerResource, position, identity);
    // Leaving here keeps spawnedPlayer and Player as they were, and no spawn event is raised.
    if (!body) {
        Log::Write(Log::Level::Error, "PlayerOnServer: no body template " + role.PlayerResource);
        return;
    }
    // Also clears PlayerMarkedDead; without that, a player marked by destroyPlayer would still
    // count as dead with a new body.
    SetSpawnedPlayer(body);
    SpawnedPlayerTransform = &body->GetTransform();
    Player = body->GetComponentInChildren<PlayerGameModeController>(true);
    if (Virtual* v = Virtual::instance()) v->SpawnedPlayer = body;
    // Each body brings its own health component, so the handler is attached at every spawn.
    // Listeners subscribe to this object's OnPlayerDead and need not follow the bodies.
    if (PlayerHealth* health = body->GetComponentInChildren<PlayerHealth>(true))
        health->OnPlayerDead.Add(this, &PlayerOnServer_Main::onPlayerDead);
    InvokeOnPlayerSpawned();
    // A pointer means nothing on another client, so the view id travels and SyncPlayerToAll looks
    // the body up. Buffering lets late joiners link bodies spawned before they came.
    if (VantrelSyncView* view = body->GetComponent<VantrelSyncView>())
        VView->RPC<&PlayerOnServer_Main::SyncPlayerToAll>(thisType(), RpcTarget::AllBuffered, view->ViewID());
    Virtual::GlobalInGameEvents().InvokeOnMyPlayerSpawned();
}

void PlayerOnServer_Main::onPlayerDead(AttackerInfo& info) {
    OnPlayerDead.Raise(info);
}

void PlayerOnServer_Main::InvokeOnPlayerSpawned() {
    OnPlayerSpawned.Raise();
}
void PlayerOnServer_Main::InvokeOnTeamChanged(int32_t team) {
    OnTeamChanged.Raise(team);
}

void PlayerOnServer_Main::KillMyPlayer() {
    // Debug lines: written by development builds only.
    Log::Debug("PlayerOnServer KillMyPlayer");
    // The owner or the master client may do this; a call on any other client does nothing.
    // PlayerAlive also guarantees that spawnedPlayer can be dereferenced below.
    if (!PlayerAlive() || !(IsMine() || SessionRoom::IsMasterClient())) return;
    PlayerHealth* health = spawnedPlayer->GetComponentInChildren<PlayerHealth>(true);
    if (!health) return;
    Log::Debug("PlayerOnServer Do KillMyPlayer");
    health->ApplyDamage(AttackerInfo::GenerateWorld(1000));
}

void PlayerOnServer_Main::SetRagdoll(SceneObject* ragdoll) {
    if (ragdoll) SetRagdoll(ragdoll->GetComponent<VantrelSyncView>());
}

void PlayerOnServer_Main::SetRagdoll(VantrelSyncView* ragdoll) {
    // Sent unbuffered, so a client that joins later does not learn of this ragdoll.
    if (ragdoll && VView)
        VView->RPC<&PlayerOnServer_Main::SyncRagdoll>(thisType(), RpcTarget::All, ragdoll->ViewID());
}

// Counters ------------------------------------------------------------------------------------------

void PlayerOnServer_Main::DestroyPlayer() {
    // The request comes from the master, but the network destroy is done by the body's owner in
    // the receiver.
    if (SessionRoom::IsMasterClient() && VView)
        VView->RPC<&PlayerOnServer_Main::destroyPlayer>(thisType(), RpcTarget::All);
}
void PlayerOnServer_Main::ResetScore() {
    // Resets are buffered like the additions. For a late joiner, +5, reset, +2 replays to 2;
    // without the buffered reset the same player would show 7.
    if (SessionRoom::IsMasterClient() && VView)
        VView->RPC<&PlayerOnServer_Main::SyncResetScore>(thisType(), RpcTarget::AllBuffered);
}
void PlayerOnServer_Main::ResetKills() {
    if (SessionRoom::IsMasterClient() && VView)
        VView->RPC<&PlayerOnServer_Main::SyncResetKills>(thisType(), RpcTarget::AllBuffered);
}
void PlayerOnServer_Main::ResetDeaths() {
    if (SessionRoom::IsMasterClient() && VView)
        VView->RPC<&PlayerOnServer_Main::SyncResetDeath>(thisType(), RpcTarget::AllBuffered);
}
void PlayerOnServer_Main::AddKill(int32_t howMuch) {
    if (VView) VView->RPC<&PlayerOnServer_Main::SyncKill>(thisType(), RpcTarget::AllBuffered, howMuch);
}
void PlayerOnServer_Main::AddDeath(int32_t howMuch) {
    if (VView) VView->RPC<&PlayerOnServer_Main::SyncDeath>(thisType(), RpcTarget::AllBuffered, howMuch);
}
void PlayerOnServer_Main::AddScore(int32_t howMuch) {
    if (VView) VView->RPC<&PlayerOnServer_Main::SyncAddScore>(thisType(), RpcTarget::AllBuffered, howMuch);
}
void PlayerOnServer_Main::AddCredits(int32_t howMuch) {
    // Credits belong to the shop on the living body, so without one there is nothing to send.
    if (PlayerAlive() && VView)
        VView->RPC<&PlayerOnServer_Main::syncAddCredits>(thisType(), RpcTarget::AllBuffered, howMuch);
}

void PlayerOnServer_Main::ChangeTeam(int32_t team) {
    // teamID is not touched here. It changes in SyncTeam, after the range check, on the sender's
    // side as well.
    if (VView) VView->RPC<&PlayerOnServer_Main::SyncTeam>(thisType(), RpcTarget::AllBuffered, team);
}

void PlayerOnServer_Main::SyncTeamSelected(bool selected, int32_t team) {
    if (VView)
        VView->RPC<&PlayerOnServer_Main::syncTeamSelected>(thisType(), RpcTarget::AllBuffered, selected,
                                                           team);
}

void PlayerOnServer_Main::ChangeVoiceChannel(std::vector<uint8_t> channels) {
    if (!IsMine()) return;
    // The local copy is taken before the list is moved into the call, so ListenThisChannel answers
    // correctly at once. ChangeAvatar relies on the same order.
    _CurrentVoiceChannels = channels;
    VView->RPC<&PlayerOnServer_Main::SyncVoiceChannel>(thisType(), RpcTarget::AllBuffered,
                                                       std::move(channels));
}

void PlayerOnServer_Main::ChangeAllMuted(bool muted) {
    if (!IsMine()) return;
    _AllMuted = muted;
    VView->RPC<&PlayerOnServer_Main::SyncAllMuted>(thisType(), RpcTarget::AllBuffered, muted);
}

void PlayerOnServer_Main::ChangeAvatar(std::string url) {
    if (!IsMine()) return;
    // The address is stored unchecked at first; the SyncAvatar receiver, which runs on the owner
    // too, then replaces it with the checked value.
    avatarURL = url;
    VView->RPC<&PlayerOnServer_Main::SyncAvatar>(thisType(), RpcTarget::AllBuffered, std::move(url));
}

void PlayerOnServer_Main::ChangeAvatarFromDB(std::string name) {
    if (!IsMine()) return;
    avatarURL = name;
    VView->RPC<&PlayerOnServer_Main::SyncAvatarFromDB>(thisType(), RpcTarget::AllBuffered, std::move(name));
}

void PlayerOnServer_Main::ChangeAvatarTexture(Texture* texture) {
    if (!IsMine() || !texture) return;
    Log::Error("Player: error with texture sync no picture encoder for avatars");
}

void PlayerOnServer_Main::SyncPlayerType(PlayerType type) {
    if (IsMine())
        VView->RPC<&PlayerOnServer_Main::syncPlayerType>(thisType(), RpcTarget::AllBuffered,
                                                         static_cast<uint8_t>(type));
}

void PlayerOnServer_Main::SyncPlayerKarma() {
    if (!IsMine()) return;
    SaveController* save = SaveController::instance.Get();
    // The saved profile is the source of the value; without a save controller, the last synced
    // Karma is sent again.
    const int32_t karma = save ? save->Data.Profile.Karma() : Karma;
    VView->RPC<&PlayerOnServer_Main::syncPlayerKarma>(thisType(), RpcTarget::AllBuffered, karma);
}

void PlayerOnServer_Main::ChangeName(std::string name) {
    if (IsMine())
        VView->RPC<&PlayerOnServer_Main::SyncName>(thisType(), RpcTarget::AllBuffered, std::move(name));
}

// Runs after an avatar arrives, so that a friend's stored name and picture address stay current.
// Players with an empty token, or who are not in the friend list, are left alone.
void PlayerOnServer_Main::UpdateFriendInfoInSaved() {
    SaveController* save = SaveController::instance.Get();
    if (!save) return;
    const std::string token = UnicalGlobalToken();
    if (token.empty() || !save->Data.FriendsHander.AreWeFriends(token)) return;
    MyFriend = true;
    save->Data.FriendsHander.UpdateFriendData(token, Name(), avatarURL);
}

// Receivers -----------------------------------------------------------------------------------------

void PlayerOnServer_Main::SyncTeam(int32_t team) {
    // Asks for the current mode directly, because a buffered call can arrive before BindGamemode
    // has filled GameMode.
    Gamemode_Main* mode = Gamemode_Main::Current();
    // Buffered for every late joiner: a bad index would break this player's role and spawn everywhere.
    if (!mode || team < 0 || team >= static_cast<int32_t>(mode->Teams.size())) {
        Log::Error("Player team out of range ignored {}", team);
        return;
    }
    teamID = team;
    // The cached role has to change together with teamID, or Role would go on returning the old
    // team's data.
    role = mode->Teams[static_cast<std::size_t>(team)];
    hasRole = true;
    Log::Debug("Player team synced {}", team);
    // Receivers run on every client, but only the owner ends its own body; otherwise the master
    // client would apply the damage as well.
    if (IsMine() && PlayerAlive() && KillPlayerOnTeamChanged) KillMyPlayer();
}

void PlayerOnServer_Main::syncTeamSelected(bool selected, int32_t team) {
    teamSelected = selected;
    // A differing team is not written here but sent through ChangeTeam, so it still passes the
    // range check in SyncTeam.
    if (team != teamID) ChangeTeam(team);
}

void PlayerOnServer_Main::SyncKill(int32_t howMuch) {
    // The amount can be negative, as SetKills sends a difference; the death and score receivers
    // add in the same way.
    kills += howMuch;
}
void PlayerOnServer_Main::SyncDeath(int32_t howMuch) {
    deaths += howMuch;
}
void PlayerOnServer_Main::SyncAddScore(int32_t howMuch) {
    score += howMuch;
}
void PlayerOnServer_Main::SyncResetScore() {
    score = 0;
}
void PlayerOnServer_Main::SyncResetKills() {
    kills = 0;
}
void PlayerOnServer_Main::SyncResetDeath() {
    deaths = 0;
}
void PlayerOnServer_Main::SyncVoiceChannel(std::vector<uint8_t> channels) {
    _CurrentVoiceChannels = std::move(channels);
}
void PlayerOnServer_Main::SyncAllMuted(bool muted) {
    _AllMuted = muted;
}

void PlayerOnServer_Main::SyncAvatar(std::string url) {
    // Only web addresses reach the picture loader; anything else shows the default avatar.
    avatarURL = IsWebAddress(url) ? std::move(url) : std::string();
    // Has to follow the assignment, because the friend record is filled from avatarURL.
    UpdateFriendInfoInSaved();
}

void PlayerOnServer_Main::SyncAvatarFromDB(std::string name) {
    avatarURL = IsWebAddress(name) ? std::move(name) : std::string();
    UpdateFriendInfoInSaved();
}

void PlayerOnServer_Main::SyncAvatarTexture(std::vector<uint8_t> png) {
    std::string error;
    const Bitmap picture = Bitmap::Decode(png, error);
    // A picture that cannot be decoded changes nothing, and the avatar shown before stays.
    if (picture.Empty()) {
        Log::Error("Player: error with texture sync {}", error);
        return;
    }
    DirectAvatarTexture = Texture::FromBitmap(picture, false, false);
    DirectAvatar = DirectAvatarTexture;
    // From now on Avatar and AvatarTexture return this picture, and a later avatarURL no longer
    // affects them.
    DirectAvatarSeted = true;
    UpdateFriendInfoInSaved();
}

void PlayerOnServer_Main::syncPlayerType(uint8_t type) {
    ThisPlayerType = static_cast<PlayerType>(type);
}
void PlayerOnServer_Main::syncPlayerKarma(int32_t karma) {
    Karma = karma;
}

void PlayerOnServer_Main::SyncName(std::string name) {
    Log::Debug("Player: Name synced {}", name);
    _name = std::move(name);
}

void PlayerOnServer_Main::destroyPlayer() {
    // The destroy comes before the mark, since PlayerAlive is false once the mark is set and the
    // body would then stay. Every client sets the mark, so the player counts as dead even while
    // the reference still resolves.
    if (PlayerAlive() && IsMine()) VantrelNetwork::Destroy(spawnedPlayer.Get());
    PlayerMarkedDead = true;
}

void PlayerOnServer_Main::SyncRagdoll(uint32_t viewID) {
    // An id with no matching view leaves the previous Ragdoll in place.
    if (VantrelSyncView* view = VantrelSyncView::Find(viewID)) Ragdoll = &view->go();
}

void PlayerOnServer_Main::SyncPlayerToAll(uint32_t viewID) {
    VantrelSyncView* view = VantrelSyncView::Find(viewID);
    if (!view) return;
    // Repeats on each client what DoSpawnPlayer did on the owner: clear the mark, then link body,
    // transform and controller. On the owner this sets the same values again.
    PlayerMarkedDead = false;
    spawnedPlayer = &view->go();
    SpawnedPlayerTransform = &view->go().GetTransform();
    Player = view->go().GetComponentInChildren<PlayerGameModeController>(true);
}

void PlayerOnServer_Main::syncAddCredits(int32_t howMuch) {
    // Checked again on arrival, because the body may have died since the call was sent; those
    // credits are then dropped.
    if (!PlayerAlive()) return;
    PlayerGameModeController* body = Player.Get();
    InGameShopBase* shop = body ? body->MyPlayerInGameShop.Get() : nullptr;
    // The shop linked in the controller comes first, then one on the controller's own object. With
    // neither, the credits are ignored.
    if (!shop && body) shop = body->Owner().GetComponent<InGameShopBase>();
    if (!shop) return;
    // The owner goes through SetCredits with the new total, while other clients just adjust their
    // copy: with 300 credits and howMuch 50, both arrive at 350.
    if (VView && VView->IsMine())
        shop->SetCredits(shop->CreditsReal + howMuch);
    else
        shop->CreditsReal += howMuch;
}

VantrelSyncView* PlayerOnServer_Main::View() const {
    return VView.Get();
}

}  // namespace vantrel
