/*
 * Runs the sandbox round on top of the common game mode: it keeps lists of the live props, limits
 * how many a player may own, and lets the server clear them. Props enter the lists in
 * PropSynchronizer::OnAwake and leave in its OnDestroy, while the queries here skip entries whose
 * prop is already gone. Clearing goes through each prop's SyncDestroy, so ownership is respected.
 * The player record and clock below adapt spawning and round time to this mode.
 */
#include "game/sandbox/props/Gamemode_Sandbox.h"

#include <charconv>

#include "base/Log.h"
#include "engine/scene/SceneObject.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/GamePackets.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/session/MainModeLoad.h"

namespace vantrel {

// Shows a translated line in the local chat; without a text or a chat it does nothing.
static void LocalSystemLine(Translator* text) {
    if (!text) return;
    if (ChatControl* chat = ChatControl::instance.Get()) chat->ShowSystemMessage(text->LastText(), false);
}

void Gamemode_Sandbox::Describe(Type<Gamemode_Sandbox>& type) {
    type.Base<Gamemode_Main>();
    type.Field("YouCannoSpawnAnymore", &Gamemode_Sandbox::YouCannoSpawnAnymore);
    type.Field("YouAreNotServer", &Gamemode_Sandbox::YouAreNotServer);
    type.State("AllPropsOnTheServer", &Gamemode_Sandbox::AllPropsOnTheServer);
    type.State("MyPropsOnTheServer", &Gamemode_Sandbox::MyPropsOnTheServer);
    type.Action("ClearAllProps", &Gamemode_Sandbox::ClearAllProps);
    type.Action("ClearAllVehicles", &Gamemode_Sandbox::ClearAllVehicles);
}

// Null when there is no Virtual or when another mode is running, so callers must check the result
// before use.
Gamemode_Sandbox* Gamemode_Sandbox::instance() {
    Virtual* v = Virtual::instance();
    return v ? dynamic_cast<Gamemode_Sandbox*>(v->GameModeBase()) : nullptr;
}

int32_t Gamemode_Sandbox::PropLimit() {
    Virtual* v = Virtual::instance();
    const std::string text = v ? v->GetGameSetting("PropLimit", "1000") : std::string("1000");
    int32_t limit = 1000;
    // The whole text must be a number that fits: "500" gives 500, while "500x", " 500", an empty
    // text and "99999999999" all give 1000. Zero and negative numbers are accepted and block
    // spawning altogether.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
    // A value that is not a decimal number leaves the default.
    if (error != std::errc() || end != text.data() + text.size()) return 1000;
    return limit;
}

// Counts live references only, so a destroyed prop frees its place even while its entry is still
// listed. With a limit of 1000, 999 live props allow one more and 1000 do not.
bool Gamemode_Sandbox::CanSpawnProp() {
    int32_t mine = 0;
    for (const Ref<PropSynchronizer>& p : MyPropsOnTheServer)
        if (p) ++mine;
    return mine < PropLimit();
}

void Gamemode_Sandbox::ShowPropLimitEnded() {
    LocalSystemLine(YouCannoSpawnAnymore.Get());
}

bool Gamemode_Sandbox::TryFindProp(const std::string& GUID, PropSynchronizer*& Found, bool OnlyMine) {
    // Cleared first, so Found is null whenever the result is false. Props still waiting for a GUID
    // are skipped, which means a search for an empty GUID finds nothing.
    Found = nullptr;
    // Newest first: during a load the old prop with the same GUID lives on until it is removed, and a
    // wire must reach the rebuilt one.
    const std::vector<Ref<PropSynchronizer>>& list = OnlyMine ? MyPropsOnTheServer : AllPropsOnTheServer;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (*it && !(*it)->UniqueGUID.empty() && (*it)->UniqueGUID == GUID) {
            Found = it->Get();
            return true;
        }
    return false;
}

bool Gamemode_Sandbox::PropExist(const std::string& GUID, bool OnlyMine) {
    PropSynchronizer* found = nullptr;
    return TryFindProp(GUID, found, OnlyMine);
}

void Gamemode_Sandbox::ClearProps(bool vehiclesOnly) {
    if (!Virtual::isServer()) {
        LocalSystemLine(YouAreNotServer.Get());
        return;
    }
    // FindAll searches the scene rather than AllPropsOnTheServer, so SyncDestroy can remove
    // entries from that list without disturbing this loop.
    for (PropSynchronizer* p : Runtime::Get().FindAll<PropSynchronizer>())
        if (!vehiclesOnly || p->PropType == PropType::Vehicle) p->SyncDestroy();
}

void Gamemode_Sandbox::ClearAllProps() {
    ClearProps(false);
}

void Gamemode_Sandbox::ClearAllVehicles() {
    ClearProps(true);
}

void Gamemode_Sandbox::ReadyToChangeMasterClient(uint64_t) {
    // Unlike other modes no map vote starts: the build goes on under the new master.
    if (VantrelSyncView* view = View())
        view->RPC<&Gamemode_Main::SyncRoundActiveInfo>(TypeRegistry::Of<Gamemode_Main>(),
                                                       RpcTarget::AllBuffered, true, false);
}

// Drops entries whose prop is gone before the base class reacts. MyPropsOnTheServer is left alone,
// as CanSpawnProp skips dead entries itself.
void Gamemode_Sandbox::PlayerDisconnected() {
    std::vector<Ref<PropSynchronizer>> kept;
    for (const Ref<PropSynchronizer>& p : AllPropsOnTheServer)
        if (p) kept.push_back(p);
    AllPropsOnTheServer = std::move(kept);
    Gamemode_Main::PlayerDisconnected();
}

// Saves before the base class starts the new round, while the current state still stands.
void Gamemode_Sandbox::InvokeOnStartingNewRound() {
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    Gamemode_Main::InvokeOnStartingNewRound();
}

// When players spawn at round start, their old bodies are removed before the base class sets up
// the teams.
void Gamemode_Sandbox::GenerateStartRoundAllPlayersTeam() {
    if (SpawnType == GamemodeSpawnType::OnRoundStarts)
        if (MainModeLoad* loader = MainModeLoad::Instance())
            for (PlayerOnServer_Main* p : loader->Players()) p->DestroyPlayer();
    Gamemode_Main::GenerateStartRoundAllPlayersTeam();
}

// ---- PlayerOnServer_Sandbox ------------------------------------------------------------------------

void PlayerOnServer_Sandbox::Describe(Type<PlayerOnServer_Sandbox>& type) {
    type.Base<PlayerOnServer_Main>();
}

const TypeInfo& PlayerOnServer_Sandbox::thisType() const {
    return TypeRegistry::Of<PlayerOnServer_Sandbox>();
}

// Orders by score, lowest first, with a null record below any other: 5 against 8 gives -1.
// Comparing instead of subtracting avoids overflow with extreme scores.
int32_t PlayerOnServer_Sandbox::CompareTo(const PlayerOnServer_Main* other) const {
    if (!other) return 1;
    const int32_t mine = Score(), theirs = other->Score();
    return mine < theirs ? -1 : (mine > theirs ? 1 : 0);
}

void PlayerOnServer_Sandbox::DoGamemodeReady() {
    PlayerOnServer_Main::DoGamemodeReady();
    // The base class may already have spawned the body, so only a player who is not alive is
    // spawned here.
    if (!PlayerAlive()) DoSpawnPlayer();
}

// ---- TimeUpdater_Sandbox ---------------------------------------------------------------------------

void TimeUpdater_Sandbox::Describe(Type<TimeUpdater_Sandbox>& type) {
    type.Base<TimeUpdater>();
}

void TimeUpdater_Sandbox::AwakeMe() {
    // This is the largest 32-bit signed integer, which stands in for a round without an end.
    RoundTime = 2147483647;
    instance = this;
    if (Virtual* v = Virtual::instance()) v->TimeUpdate = this;
    ResetTimer();
    // Set last, once the clock is published through instance and Virtual and its timer is reset.
    ReadyToStart = true;
}

}  // namespace vantrel
