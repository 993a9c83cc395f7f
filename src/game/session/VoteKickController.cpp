/*
 * Lets players vote one another out of the room, by chat command or from a page of player rows. A
 * vote travels from VoteKickPlayer through SyncVoteKick to syncVoteKick, where the receiving peer
 * stores it in VoteKickDB under the target's id. The master announces each vote and its count, and
 * its repeating UpdateVoteKick compares the counts with the needed number and calls SyncKick. The
 * page reads the same VoteKickDB to decide which rows still offer a vote button.
 */
#include "game/session/VoteKickController.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/SessionRoom.h"

namespace vantrel {

namespace {
// The fallback keeps a message readable when no translator is assigned.
std::string Said(const Ref<Translator>& text, const std::string& fallback) {
    return text ? text->LastText() : fallback;
}
}  // namespace

// Changes the list it counts: after the call the votes of departed players are gone from this
// peer's record, so the count can fall between two calls.
int32_t VoteKickContainer::Votes() {
    std::erase_if(PlayersWhoVotedToKick, [](uint64_t id) { return !MainModeLoad::ArePlayerOnServer(id); });
    return static_cast<int32_t>(PlayersWhoVotedToKick.size());
}

bool VoteKickContainer::HasMyVoteForKick() const {
    const uint64_t me = VantrelNetwork::PlayerID();
    return std::find(PlayersWhoVotedToKick.begin(), PlayersWhoVotedToKick.end(), me) !=
           PlayersWhoVotedToKick.end();
}

void VoteKickController::Describe(Type<VoteKickController>& type) {
    type.Field("KickCommand", &VoteKickController::KickCommand);
    type.Field("PlayerNotFoundError", &VoteKickController::PlayerNotFoundError);
    type.Field("PlayerWantsToKick", &VoteKickController::PlayerWantsToKick);
    type.Field("NeedMoreVotes", &VoteKickController::NeedMoreVotes);
    type.Field("PlayerKicked", &VoteKickController::PlayerKicked);
    type.Field("VView", &VoteKickController::VView).Required();
    type.State("_PlayersOnServer", &VoteKickController::_PlayersOnServer);
    type.Rpc<&VoteKickController::syncVoteKick>("syncVoteKick");
    type.Rpc<&VoteKickController::syncPlayerWantsToKick>("syncPlayerWantsToKick");
    type.Rpc<&VoteKickController::syncNeedMoreVotesToKick>("syncNeedMoreVotesToKick");
    type.Rpc<&VoteKickController::syncPlayerKickedMessage>("syncPlayerKickedMessage");
    type.Rpc<&VoteKickController::syncKick>("syncKick");
}

bool VoteKickController::IsMaster() {
    return VView && VView->IsMine();
}

void VoteKickController::OnAwake() {
    instance = this;
}

void VoteKickController::OnStart() {
    if (Virtual* v = Virtual::instance())
        if (ChatControl* chat = v->Chat())
            chat->RegisterCommand("/votekick", KickCommand.Get(), this,
                                  &VoteKickController::VoteKickCommandReaded);
    CallRepeating(1, 4, &VoteKickController::UpdateVoteKick);
}

// Also refreshes _PlayersOnServer. Three players need 2 votes, four or five need 3, and eight need
// 5; without a loader the count is 0 and the answer 2.
int32_t VoteKickController::MinimalVotesToKick() {
    MainModeLoad* loader = MainModeLoad::Instance();
    _PlayersOnServer = loader ? static_cast<int32_t>(loader->PlayersOnServer.size()) : 0;
    return VotesNeeded(_PlayersOnServer);
}

// Searches in two passes so that "ann" picks "Ann" even when "Annabel" stands earlier in the list.
// If several names contain the text, the first in the loader's order wins.
PlayerOnServer_Main* VoteKickController::FindTarget(const std::string& arg) {
    const std::string wanted = ToLower(Trim(arg));
    MainModeLoad* loader = MainModeLoad::Instance();
    if (wanted.empty() || !loader) return nullptr;
    const uint64_t me = VantrelNetwork::PlayerID();
    const std::vector<PlayerOnServer_Main*> players = loader->Players();
    for (PlayerOnServer_Main* p : players)
        if (p->PlayerID != me && ToLower(p->Name()) == wanted) return p;
    for (PlayerOnServer_Main* p : players)
        if (p->PlayerID != me && Contains(ToLower(p->Name()), wanted)) return p;
    return nullptr;
}

void VoteKickController::VoteKickCommandReaded(const std::string& command, const std::string& arg) {
    if (command != "votekick") return;
    if (PlayerOnServer_Main* target = FindTarget(arg)) {
        VoteKickPlayer(target);
        return;
    }
    SessionRoom::SystemLine(Said(PlayerNotFoundError, "Player not found"));
}

// The master's choice kicks at once, without a vote; on any other peer the same call casts one
// vote.
void VoteKickController::VoteKickPlayer(PlayerOnServer_Main* player) {
    if (!player) return;
    if (IsMaster())
        SyncKick(player);
    else
        SyncVoteKick(VantrelNetwork::PlayerID(), player->PlayerID);
}

// Stores nothing itself. The vote enters VoteKickDB when syncVoteKick runs, which keeps one
// recording path for the voter and everyone else.
void VoteKickController::SyncVoteKick(uint64_t voter, uint64_t target) {
    if (VView)
        VView->RPC<&VoteKickController::syncVoteKick>(TypeRegistry::Of<VoteKickController>(),
                                                      RpcTarget::AllBuffered, voter, target);
}

// The pointer handed out leads into VoteKickDB, so it must not be used after an entry has been
// added or erased.
bool VoteKickController::GetVoteKickForPlayer(uint64_t PlayerID, VoteKickContainer*& found) {
    for (VoteKickContainer& entry : VoteKickDB)
        if (entry.PlayerID == PlayerID) {
            found = &entry;
            return true;
        }
    found = nullptr;
    return false;
}

bool VoteKickController::HasMyVoteForPlayer(uint64_t PlayerID) {
    VoteKickContainer* entry = nullptr;
    return GetVoteKickForPlayer(PlayerID, entry) && entry->HasMyVoteForKick();
}

// Records the vote on each receiving peer; the part after the IsMaster check is for the master,
// which tells the room who voted and how many votes are still needed.
void VoteKickController::syncVoteKick(uint64_t voter, uint64_t target) {
    VoteKickContainer* entry = nullptr;
    if (GetVoteKickForPlayer(target, entry)) {
        auto& voters = entry->PlayersWhoVotedToKick;
        // A second vote by the same voter leaves the list as it is, so one player counts once per
        // target.
        if (std::find(voters.begin(), voters.end(), voter) == voters.end()) voters.push_back(voter);
    } else {
        MainModeLoad* loader = MainModeLoad::Instance();
        if (PlayerOnServer_Main* player = loader ? loader->GetPlayerByOwnerID(target) : nullptr)
            VoteKickDB.push_back({player, {voter}, target});
        else
            Log::Error("VoteKickController syncVoteKick Player is null!");
    }
    if (!IsMaster()) return;
    const TypeInfo& self = TypeRegistry::Of<VoteKickController>();
    VView->RPC<&VoteKickController::syncPlayerWantsToKick>(self, RpcTarget::All, voter, target);
    // Searched again because a first vote has only now been appended and the earlier search left
    // entry null. When the target was not registered there is still no entry, and no count is
    // sent.
    if (GetVoteKickForPlayer(target, entry))
        VView->RPC<&VoteKickController::syncNeedMoreVotesToKick>(self, RpcTarget::All, target,
                                                                 MinimalVotesToKick(), entry->Votes());
}

// The call carries ids, and each peer looks the names up in its own player list; "?" stands in for
// a player it does not find.
void VoteKickController::syncPlayerWantsToKick(uint64_t voter, uint64_t target) {
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* a = loader ? loader->GetPlayerByOwnerID(voter) : nullptr;
    PlayerOnServer_Main* b = loader ? loader->GetPlayerByOwnerID(target) : nullptr;
    const std::string voterName = a ? a->Name() : std::string("?");
    const std::string targetName = b ? b->Name() : std::string("?");
    SessionRoom::SystemLine(Format(Said(PlayerWantsToKick, "{0} wants to kick {1}"), voterName, targetName));
}

// The text takes the votes cast first and the needed number second, the reverse of the parameters:
// needed 3 and has 1 read "1 of 3 votes".
void VoteKickController::syncNeedMoreVotesToKick(uint64_t, int32_t needed, int32_t has) {
    SessionRoom::SystemLine(Format(Said(NeedMoreVotes, "{0} of {1} votes"), has, needed));
}

void VoteKickController::syncPlayerKickedMessage(std::string name) {
    SessionRoom::SystemLine(Format(Said(PlayerKicked, "{0} was kicked"), name));
}

// The flag is stored before leaving, since LeaveForMenu can replace the scene.
void VoteKickController::syncKick() {
    MonoExtensions::SetBool("KickedFromServer", true);
    SessionRoom::LeaveForMenu();
}

// Announces the kick to the room, then addresses syncKick to the target's id alone. A null player,
// such as an entry whose reference has died, does nothing.
void VoteKickController::SyncKick(PlayerOnServer_Main* player) {
    if (!player || !VView) return;
    const TypeInfo& self = TypeRegistry::Of<VoteKickController>();
    VView->RPC<&VoteKickController::syncPlayerKickedMessage>(self, RpcTarget::All, player->Name());
    VView->RPC<&VoteKickController::syncKick>(self, std::vector<uint64_t>{player->PlayerID});
    // Closing comes after both calls, because the target needs its connection to receive them.
    if (IsMaster())
        if (VantrelSyncView* view = player->View()) VantrelNetwork::CloseConnection(view->OwnerRecord());
}

// Entries of departed targets go first, so that the votes are compared only for players still on
// the server. An entry stays after its kick, so the kick is repeated on the next pass if the
// target is still registered.
void VoteKickController::UpdateVoteKick() {
    if (!IsMaster()) return;
    std::erase_if(VoteKickDB,
                  [](const VoteKickContainer& e) { return !MainModeLoad::ArePlayerOnServer(e.PlayerID); });
    // Taken once per pass, so that every entry is measured against the same number of players.
    const int32_t needed = MinimalVotesToKick();
    for (std::size_t i = 0; i < VoteKickDB.size(); ++i)
        if (VoteKickDB[i].Votes() >= needed) SyncKick(VoteKickDB[i].Player.Get());
}

// The page ------------------------------------------------------------------------------------------

void VoteKickHelper::Describe(Type<VoteKickHelper>& type) {
    type.Field("All", &VoteKickHelper::All);
    type.Field("tr", &VoteKickHelper::tr);
    type.Field("Avatar", &VoteKickHelper::Avatar);
    type.Field("Name", &VoteKickHelper::Name);
    type.Field("Karma", &VoteKickHelper::Karma);
    type.Field("VoteButton", &VoteKickHelper::VoteButton);
    type.Action("VoteKick", &VoteKickHelper::VoteKick);
}

void VoteKickHelper::Prepare(PlayerOnServer_Main* player) {
    Player = player;
    Prepare(true);
    if (!player) return;
    if (Panel* avatar = Avatar.Get())
        if (auto picture = player->Avatar()) avatar->SetTexture(picture);
    if (Label* name = Name.Get()) name->SetText(player->Name());
    if (Label* karma = Karma.Get()) karma->SetText(std::to_string(player->Karma));
    VoteKickController* controller = VoteKickController::Instance();
    const bool mine = player->PlayerID == VantrelNetwork::PlayerID();
    const bool voted = controller && controller->HasMyVoteForPlayer(player->PlayerID);
    // The local player gets no button on the own row, nor on a row already voted for.
    if (SceneObject* button = VoteButton.Get()) button->SetActive(!voted && !mine);
}

// Hides the object assigned as the whole row, or the component's own object when none is assigned,
// and touches it only on a change.
void VoteKickHelper::Prepare(bool shown) {
    SceneObject* row = All ? All.Get() : &Owner();
    if (row->ActiveSelf() != shown) row->SetActive(shown);
}

void VoteKickHelper::VoteKick() {
    PlayerOnServer_Main* player = Player.Get();
    if (!player) return;
    if (VoteKickController* controller = VoteKickController::Instance()) controller->VoteKickPlayer(player);
    // Hidden at once, without waiting for the vote to be recorded; the next Prepare decides again
    // from VoteKickDB.
    if (SceneObject* button = VoteButton.Get()) button->SetActive(false);
    if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->OpenGame();
}

void VoteKickMenu::Describe(Type<VoteKickMenu>& type) {
    type.Field("PresetObject", &VoteKickMenu::PresetObject);
    type.Field("Parrent", &VoteKickMenu::Parrent);
    type.State("Pool", &VoteKickMenu::Pool);
    type.Action("Refresh", &VoteKickMenu::Refresh);
}

void VoteKickMenu::OnEnable() {
    Refresh();
}

// Rows are reused and the pool does not shrink. With five rows and three players, rows 0 to 2 are
// filled and rows 3 and 4 hidden.
void VoteKickMenu::Refresh() {
    MainModeLoad* loader = MainModeLoad::Instance();
    if (!loader) return;
    loader->CheckPlayers();
    const std::vector<PlayerOnServer_Main*> players = loader->Players();
    LastFrame_Playerlist.assign(players.begin(), players.end());
    while (Pool.size() < players.size() && PresetObject) {
        SceneObject& row = Runtime::Get().Instantiate(*PresetObject, Parrent.Get());
        row.GetTransform().SetLocalPosition({});
        row.GetTransform().SetLocalRotation({});
        VoteKickHelper* helper = row.GetComponentInChildren<VoteKickHelper>(true);
        // A template without a helper adds nothing to Pool, so going on would create rows without
        // end.
        if (!helper) break;
        Pool.emplace_back(helper);
    }
    for (std::size_t i = 0; i < Pool.size(); ++i) {
        VoteKickHelper* helper = Pool[i].Get();
        if (!helper) continue;
        if (i < players.size())
            helper->Prepare(players[i]);
        else
            helper->Prepare(false);
    }
}

VantrelSyncView* VoteKickController::View() const {
    return VView.Get();
}

}  // namespace vantrel
