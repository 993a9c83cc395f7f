/*
 * Brings a map scene's session up and hands it over when the master client changes. AwakeMe
 * collects the systems, subscribes to the network events and schedules two delayed paths: the
 * master client prepares the mode object, and each client spawns its own per-player object. The
 * master then announces two separate states through buffered RPCs, first that the mode exists and
 * later that the systems are ready, and those RPCs set the flags on the clients that receive them.
 * PlayersOnServer holds references whose objects can disappear, so the lookups test an entry
 * before using it.
 */
#include "game/session/MainModeLoad.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GlobalInGame.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/chat/ChatControl.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/GameMode_Base.h"
#include "game/session/Gamemode_Main.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/SessionRoom.h"

namespace vantrel {

void MainModeLoad::Describe(Type<MainModeLoad>& type) {
    type.Base<CustomBehaviour>();
    type.Field("waitBeforeStart", &MainModeLoad::waitBeforeStart);
    type.Field("rot", &MainModeLoad::rot);
    type.Field("VView", &MainModeLoad::VView).Required();
    type.State("SyncAllWeAreReady", &MainModeLoad::SyncAllWeAreReady);
    type.State("GamemodeReady", &MainModeLoad::GamemodeReady);
    type.State("GameMode", &MainModeLoad::GameMode);
    type.State("PlayersOnServer", &MainModeLoad::PlayersOnServer);
    type.Rpc<&MainModeLoad::InvokeGamemodeReady>("InvokeGamemodeReady");
    type.Rpc<&MainModeLoad::SyncReady>("SyncReady");
    type.Rpc<&MainModeLoad::SyncNewData>("SyncNewData");
}

std::string MainModeLoad::GameModeResources() {
    return "session/Gamemode_" + SessionRoom::GamemodeName();
}
std::string MainModeLoad::PlayerOnServerResource() {
    return "session/PlayerOnServer_" + SessionRoom::GamemodeName();
}

// Registry ------------------------------------------------------------------------------------------

void MainModeLoad::AddPlayer(PlayerOnServer_Main* player) {
    if (!player) return;
    // Registering an object twice leaves its first entry in place, so its position in the order
    // does not move.
    for (const auto& p : PlayersOnServer)
        if (p.Get() == player) return;
    PlayersOnServer.emplace_back(player);
}

void MainModeLoad::RemovePlayer(PlayerOnServer_Main* player) {
    auto it = std::find_if(PlayersOnServer.begin(), PlayersOnServer.end(),
                           [&](const Ref<PlayerOnServer_Main>& p) { return p.Get() == player; });
    if (it != PlayersOnServer.end()) PlayersOnServer.erase(it);
}

bool MainModeLoad::HasPlayer(uint64_t PlayerID) const {
    return GetPlayerByOwnerID(PlayerID) != nullptr;
}

PlayerOnServer_Main* MainModeLoad::GetPlayerByOwnerID(uint64_t PlayerID) const {
    for (const auto& p : PlayersOnServer)
        if (p && p->PlayerID == PlayerID) return p.Get();
    return nullptr;
}

int32_t MainModeLoad::CountPlayer(PlayerOnServer_Main* player) const {
    return static_cast<int32_t>(
        std::count_if(PlayersOnServer.begin(), PlayersOnServer.end(),
                      [&](const Ref<PlayerOnServer_Main>& p) { return p.Get() == player; }));
}

void MainModeLoad::CheckPlayers() {
    // Keeps the last occurrence of each object, so the earliest repeats go.
    std::vector<Ref<PlayerOnServer_Main>> kept;
    // Objects are compared by pointer. For A, B, A the first A finds its twin at index 2 and is
    // dropped, which leaves B, A, so the order follows each object's last entry. Entries that
    // yield null compare equal and shrink to one.
    for (std::size_t i = 0; i < PlayersOnServer.size(); ++i) {
        bool later = false;
        for (std::size_t j = i + 1; j < PlayersOnServer.size(); ++j)
            if (PlayersOnServer[j].Get() == PlayersOnServer[i].Get()) later = true;
        if (!later) kept.push_back(PlayersOnServer[i]);
    }
    PlayersOnServer = std::move(kept);
}

std::vector<PlayerOnServer_Main*> MainModeLoad::Players() const {
    std::vector<PlayerOnServer_Main*> out;
    for (const auto& p : PlayersOnServer)
        if (PlayerOnServer_Main* player = p.Get()) out.push_back(player);
    return out;
}

// Being static, it needs no loader in the scene; MapChanger uses it to leave out the votes and
// requests of people who have left the room.
bool MainModeLoad::ArePlayerOnServer(uint64_t PlayerID) {
    for (const PlayerData& p : VantrelNetwork::PlayerList())
        if (p.PlayerID == PlayerID) return true;
    return false;
}

bool MainModeLoad::MyPlayerAlreadyOnServer() const {
    for (const auto& p : PlayersOnServer)
        if (p && p->View() && p->View()->IsMine()) return true;
    return false;
}

// An empty list counts as ready, and so do entries whose object is gone, so a destroyed system
// cannot hold up WaitBeforeStart.
bool MainModeLoad::CheckAllSystems() const {
    for (const auto& system : AllSystems)
        if (system && !system->ReadyToStart) return false;
    return true;
}

// Creation ------------------------------------------------------------------------------------------

void MainModeLoad::AwakeMe() {
    for (GameMode_Base* system : Runtime::Get().FindAll<GameMode_Base>()) AllSystems.emplace_back(system);
    // Each of these four subscriptions needs its RemoveAll in OnDestroy, since the events are not
    // members of this object and would keep calling it after the scene has gone.
    VantrelNetwork::OnMasterClientSwitched.Add(this, &MainModeLoad::OnMasterClientSwitched);
    VantrelNetwork::OnPlayerDisconnected.Add(this, &MainModeLoad::OnPlayerDisconnected);
    VantrelNetwork::OnPlayerConnected.Add(this, &MainModeLoad::OnPlayerConnected);
    VantrelNetwork::OnLeftRoom.Add(this, &MainModeLoad::OnLeftRoom);
    instance = this;
    if (Virtual* v = Virtual::instance()) v->mainModeLoad = this;
    if (SessionRoom::InRoom()) {
        // The map change paused traffic before the load; the server's buffer for this scene now arrives.
        SessionRoom::SetMessageSending(true);
    } else {
        // The room was lost while the map loaded, before any in-game menu listened for it: the menu is
        // told, as when the connection drops in a game, so that it shows why the player is back.
        MonoExtensions::SetBool("ConnectionLost", true);
        SceneLoadingManager::LoadLocalScene("Menu");
    }
    // prepareGamemode waits another second before it creates anything, so a mode that is not
    // placed in the scene appears about 1.3 seconds after this point, later than the attempt to
    // spawn the own player.
    if (SessionRoom::IsMasterClient()) CallAfter(0.3f, &MainModeLoad::PrepareGamemode);
    CallAfter(1, &MainModeLoad::SpawnMyPlayer);
}

void MainModeLoad::OnDestroy() {
    VantrelNetwork::OnMasterClientSwitched.RemoveAll(this);
    VantrelNetwork::OnPlayerDisconnected.RemoveAll(this);
    VantrelNetwork::OnPlayerConnected.RemoveAll(this);
    VantrelNetwork::OnLeftRoom.RemoveAll(this);
    // Another loader may have taken over the static reference by now; clearing it unconditionally
    // would hide that one.
    if (instance.Get() == this) instance.Reset();
}

// Handshake -----------------------------------------------------------------------------------------

SceneObject* MainModeLoad::CreateGameMode() {
    const std::string resource = GameModeResources();
    SceneObject* created = VantrelNetwork::Instantiate(resource, zero, rot, {}, true);
    if (!created) Log::Write(Log::Level::Error, "MainModeLoad: no mode template " + resource);
    return created;
}

void MainModeLoad::RaiseGamemodeSpawned() {
    Virtual::GlobalInGameEvents().InvokeOnGameModeSpawned();
}

void MainModeLoad::PrepareGamemode() {
    StartRoutine(&MainModeLoad::prepareGamemode);
}

Routine MainModeLoad::prepareGamemode() {
    // A mode object placed in the scene is adopted silently.
    if (Gamemode_Main* placed = Runtime::Get().FindFirst<Gamemode_Main>()) {
        // This path ends without the readiness poll and without SyncGamemodeReady, so it sends
        // nothing to other clients.
        GameMode = &placed->Owner();
        RaiseGamemodeSpawned();
        co_return;
    }
    co_await Seconds(1);
    GameMode = CreateGameMode();
    co_await EndOfFrame();
    RaiseGamemodeSpawned();
    // The routine begins with a wait of waitBeforeStart seconds, so with the default of 5 the mode
    // announcement below goes out well before SyncReady.
    StartRoutine(&MainModeLoad::WaitBeforeStart);
    SyncGamemodeReady();
}

// Does the work of prepareGamemode without its waits, so that the mode has been looked up or
// created by the time OnMasterClientSwitched carries on with its next step.
void MainModeLoad::PrepareGamemodeNOW() {
    if (Gamemode_Main* existing = Runtime::Get().FindFirst<Gamemode_Main>()) {
        GameMode = &existing->Owner();
        RaiseGamemodeSpawned();
        return;
    }
    GameMode = CreateGameMode();
    RaiseGamemodeSpawned();
    StartRoutine(&MainModeLoad::WaitBeforeStart);
    SyncGamemodeReady();
}

Routine MainModeLoad::WaitBeforeStart() {
    // With the default of 5 seconds and a system that gets ready after 7.5, the checks run at
    // about 5, 6, 7 and 8 seconds and SyncReady goes out at 8. There is no time limit: one system
    // that stays unready holds the start back.
    co_await Seconds(waitBeforeStart);
    while (!CheckAllSystems()) co_await Seconds(1);
    if (VView) VView->RPC<&MainModeLoad::SyncReady>(TypeRegistry::Of<MainModeLoad>(), RpcTarget::AllBuffered);
}

void MainModeLoad::SyncGamemodeReady() {
    if (VView)
        VView->RPC<&MainModeLoad::InvokeGamemodeReady>(TypeRegistry::Of<MainModeLoad>(),
                                                       RpcTarget::AllBuffered);
}

// Can run more than once on a client, for a new master that creates the mode sends it from
// PrepareGamemodeNOW and again from OnMasterClientSwitched. Listeners of OnGamemodeSpawned have to
// cope with a repeated call.
void MainModeLoad::InvokeGamemodeReady() {
    GamemodeReady = true;
    Log::Debug("InvokeGamemodeReady");
    OnGamemodeSpawned.Raise();
}

void MainModeLoad::SyncReady() {
    SyncAllWeAreReady = true;
}

void MainModeLoad::SpawnMyPlayer() {
    const bool already = MyPlayerAlreadyOnServer();
    Log::Debug("PlayerSpawn already exist {}", already ? "True" : "False");
    if (already || !SessionRoom::InRoom()) return;
    if (!VantrelNetwork::Instantiate(PlayerOnServerResource(), zero, rot)) {
        Log::Write(Log::Level::Error, "MainModeLoad: no player template " + PlayerOnServerResource());
        return;
    }
    Virtual::GlobalInGameEvents().InvokeOnMyPlayerOnServerSpawned();
}

void MainModeLoad::AddDataToSync(std::vector<uint8_t> Data, std::string msg) {
    if (VView)
        VView->RPC<&MainModeLoad::SyncNewData>(TypeRegistry::Of<MainModeLoad>(), RpcTarget::AllBuffered,
                                               std::move(Data), std::move(msg));
}

// Data goes straight to the listeners present on arrival; without any, it is dropped here and not
// kept for later ones. A listener must therefore subscribe before the RPC is delivered.
void MainModeLoad::SyncNewData(std::vector<uint8_t> Data, std::string msg) {
    if (PreStartDataLoaded.HasListeners()) PreStartDataLoaded.Raise(Data, msg);
}

void MainModeLoad::InvokePreStartDataLoaded(const std::vector<uint8_t>& bytes, const std::string& msg) {
    PreStartDataLoaded.Raise(bytes, msg);
}

// Room events ---------------------------------------------------------------------------------------

void MainModeLoad::OnMasterClientSwitched(const PlayerData& newMasterClient) {
    if (!SessionRoom::IsMasterClient()) return;
    PrepareGamemodeNOW();
    const TypeInfo& self = TypeRegistry::Of<MainModeLoad>();
    // PrepareGamemodeNOW returns without announcing anything when it adopts an existing mode, so
    // both states are sent here in either case, without polling CheckAllSystems.
    if (VView) {
        VView->RPC<&MainModeLoad::SyncReady>(self, RpcTarget::AllBuffered);
        VView->RPC<&MainModeLoad::InvokeGamemodeReady>(self, RpcTarget::AllBuffered);
    }
    if (!GameMode)
        if (Gamemode_Main* mode = Runtime::Get().FindFirst<Gamemode_Main>()) GameMode = &mode->Owner();
    if (SceneObject* mode = GameMode.Get())
        for (GameMode_Base* system : mode->GetComponentsInChildren<GameMode_Base>())
            AllSystems.emplace_back(system);
    // Walks a copy because a system's handler may add to AllSystems, and a growing vector would
    // invalidate the iteration.
    const std::vector<Ref<GameMode_Base>> systems = AllSystems;
    for (const auto& system : systems)
        if (system) system->ReadyToChangeMasterClient(newMasterClient.PlayerID);
}

void MainModeLoad::OnPlayerConnected(const PlayerData& player) {
    const std::vector<Ref<GameMode_Base>> systems = AllSystems;
    for (const auto& system : systems)
        if (system) system->PlayerConnected();
    Log::Write(Log::Level::Info, "OnPlayerConnected " + player.PlayerName);
}

void MainModeLoad::OnPlayerDisconnected(const PlayerData& player) {
    std::vector<Ref<PlayerOnServer_Main>> kept;
    for (const auto& p : PlayersOnServer)
        if (p) kept.push_back(p);
    PlayersOnServer = std::move(kept);
    const std::vector<Ref<GameMode_Base>> systems = AllSystems;
    for (const auto& system : systems)
        if (system) system->PlayerDisconnected();
    // Only the client that owns VView passes the name to its chat, so the line is not issued by
    // every client in the room.
    if (VView && VView->IsMine())
        if (Virtual* v = Virtual::instance())
            if (ChatControl* chat = v->Chat()) chat->PlayerWasDisconnected(player.PlayerName);
}

void MainModeLoad::OnLeftRoom() {
    SessionRoom::LeaveForMenu();
}

VantrelSyncView* MainModeLoad::View() const {
    return VView.Get();
}

}  // namespace vantrel
