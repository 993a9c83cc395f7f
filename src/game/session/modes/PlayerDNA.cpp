/*
 * Keeps on an object a record of who last used it, shares it with all peers and lets it expire by
 * one timer on the server. A trace goes from UpdateDNA_ToMe or UpdateDNA_ToOther through a
 * buffered message to SyncDNA, and DeleteDNA later sends the removal the same way. A corpse builds
 * on this: it keeps the record past expiry, carries text tokens, and can be identified, which
 * depends on the dead player's record being registered. ToDeadPlayerDNA leads from a corpse's
 * collider to that corpse.
 */
#include "game/session/modes/PlayerDNA.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/AttackerInfoTraits.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/Gamemode_Mafia.h"

namespace vantrel {

// Trace --------------------------------------------------------------------------------------------

void PlayerDNA::Describe(Type<PlayerDNA>& type) {
    type.Field("VView", &PlayerDNA::VView);
    type.Field("TimeToDelete", &PlayerDNA::TimeToDelete);
    type.State("hasDNA", &PlayerDNA::hasDNA);
    type.State("DNA_StartTime", &PlayerDNA::DNA_StartTime);
    type.State("DNA_DeadTime", &PlayerDNA::DNA_DeadTime);
    type.State("LastUser", &PlayerDNA::LastUser);
    type.Rpc<&PlayerDNA::SyncDNA>("SyncDNA");
    type.Rpc<&PlayerDNA::SyncDNA_Remove>("SyncDNA_Remove");
}

// Senders in the base class pass this with their messages, so a corpse's trace goes out under the
// corpse's type; a subclass with its own description needs its own override.
const TypeInfo& PlayerDNA::thisType() const {
    return TypeRegistry::Of<PlayerDNA>();
}

// A linked view wins. A view found by the search is not stored, so an object without a link
// searches at each call.
VantrelSyncView* PlayerDNA::View() const {
    if (VantrelSyncView* view = VView.Get()) return view;
    return Owner().GetComponentInParent<VantrelSyncView>();
}

// An empty link does not end the search: the object's own record is tried next, and the result is
// null if there is none.
PlayerDNA* PlayerDNA::OfObject(SceneObject& object) {
    if (auto* link = object.GetComponent<ToDeadPlayerDNA>())
        if (DeadPlayer_Info* corpse = link->DNA.Get()) return corpse;
    return object.GetComponent<PlayerDNA>();
}

void PlayerDNA::UpdateDNA_ToMe() {
    // Without a living local body there is nobody to leave a trace.
    AttackerInfo mine;
    // A failure ends as a log line, so the action that wanted to leave the trace goes on. The send
    // stands outside the try and its errors are not reported as a missing body.
    try {
        mine = AttackerInfo::GenerateFromMyPlayer(1, "LastUser", {"LastUser"}, false);
    } catch (const std::exception& e) {
        Log::Warning("PlayerDNA: no trace left: {}", e.what());
        return;
    }
    UpdateDNA_ToOther(std::move(mine));
}

void PlayerDNA::UpdateDNA_ToOther(AttackerInfo info) {
    VantrelSyncView* view = View();
    if (!view) {
        SyncDNA(std::move(info));
        return;
    }
    view->RPC<&PlayerDNA::SyncDNA>(thisType(), RpcTarget::AllBuffered, std::move(info));
}

// Each peer stamps the trace with its own clock on arrival: received at 100 with a life of 30, it
// ends at 130. A buffered trace replayed to a late joiner counts from the replay, so these times
// can differ from the server's timer, which does the removing.
void PlayerDNA::SyncDNA(AttackerInfo info) {
    DNA_StartTime = Time::Now();
    LastUser = std::move(info);
    hasDNA = true;
    DNA_DeadTime = DNA_StartTime + TimeToDelete;
    // One timer for the room is enough; if each peer armed it, each would send a removal.
    if (Virtual::isServer()) StartDelete();
    SyncedDNA();
}

void PlayerDNA::StartDelete() {
    // Without the cancel, a trace left at 0 s would remove one left at 20 s after only 10 s. With
    // it the removal moves to 50 s.
    CancelCall(&PlayerDNA::DeleteDNA);
    CallAfter(TimeToDelete, &PlayerDNA::DeleteDNA);
}

void PlayerDNA::DeleteDNA() {
    VantrelSyncView* view = View();
    if (!view) return SyncDNA_Remove();
    // Buffered like the trace itself, so a late joiner who replays the trace replays its removal
    // too.
    view->RPC<&PlayerDNA::SyncDNA_Remove>(thisType(), RpcTarget::AllBuffered);
}

void PlayerDNA::SyncDNA_Remove() {
    hasDNA = false;
    LastUser = AttackerInfo();
    SyncedDNA_Remove();
}

// Corpse -------------------------------------------------------------------------------------------

void DeadPlayer_Info::Describe(Type<DeadPlayer_Info>& type) {
    type.Base<PlayerDNA>();
    type.State("ThisPlayerName", &DeadPlayer_Info::ThisPlayerName);
    type.State("Body_Identified", &DeadPlayer_Info::Body_Identified);
    type.State("AdditiveBodyData", &DeadPlayer_Info::AdditiveBodyData);
    // One message name has three receivers, for a list, a single string and no argument. Each
    // replaces the whole token list, so they must stay in step.
    type.Rpc<&DeadPlayer_Info::syncAdditiveData>("syncAdditiveData");
    type.Rpc<&DeadPlayer_Info::syncAdditiveDataOne>("syncAdditiveData");
    type.Rpc<&DeadPlayer_Info::syncAdditiveDataNone>("syncAdditiveData");
    type.Rpc<&DeadPlayer_Info::SyncBodyIdentified>("SyncBodyIdentified");
    type.Rpc<&DeadPlayer_Info::SyncBodyFound>("SyncBodyFound");
}

const TypeInfo& DeadPlayer_Info::thisType() const {
    return TypeRegistry::Of<DeadPlayer_Info>();
}

// Looked up afresh at each call, because the record can arrive after the corpse and vanish when
// the player leaves; callers must handle null.
PlayerOnServer_Main* DeadPlayer_Info::DeadPlayer() const {
    VantrelSyncView* view = View();
    MainModeLoad* loader = MainModeLoad::Instance();
    return view && loader ? loader->GetPlayerByOwnerID(view->PlayerID()) : nullptr;
}

void DeadPlayer_Info::OnStart() {
    // If the record is not there yet the name stays unset; ApplyIdentified fills it in later.
    if (PlayerOnServer_Main* dead = DeadPlayer()) ThisPlayerName = dead->Name();
}

// LastUser stays filled, so hasDNA alone tells whether the trace is still fresh. The
// SyncedDNA_Remove hook is not called for a corpse.
void DeadPlayer_Info::SyncDNA_Remove() {
    hasDNA = false;
}

void DeadPlayer_Info::SyncAdditiveData(std::vector<std::string> Data) {
    VantrelSyncView* view = View();
    if (!view) return syncAdditiveData(std::move(Data));
    view->RPC<&DeadPlayer_Info::syncAdditiveData>(thisType(), RpcTarget::AllBuffered, std::move(Data));
}

void DeadPlayer_Info::syncAdditiveData(std::vector<std::string> Data) {
    AdditiveBodyData = std::move(Data);
}

void DeadPlayer_Info::syncAdditiveDataOne(std::string Data) {
    AdditiveBodyData = {std::move(Data)};
}

void DeadPlayer_Info::syncAdditiveDataNone() {
    AdditiveBodyData.clear();
}

// With the tokens "ab1" and "ab2", a partial search for "ab" gives "ab1", or "ab2" with `Last`.
// FindedData is cleared before the search, so it must not be the same string as Token.
bool DeadPlayer_Info::BodyContains(const std::string& Token, std::string& FindedData, bool Last,
                                   bool Full) const {
    FindedData.clear();
    bool found = false;
    for (const std::string& token : AdditiveBodyData) {
        const bool match = Full ? token == Token : token.find(Token) != std::string::npos;
        if (!match) continue;
        FindedData = token;
        found = true;
        if (!Last) return true;
    }
    return found;
}

void DeadPlayer_Info::IdentifyBody() {
    if (Body_Identified) return;
    VantrelSyncView* view = View();
    if (!view) return;
    // The identification is a lasting state and is buffered; the announcement is not, so late
    // joiners don't see an old chat line.
    view->RPC<&DeadPlayer_Info::SyncBodyIdentified>(thisType(), RpcTarget::AllBuffered);
    view->RPC<&DeadPlayer_Info::SyncBodyFound>(thisType(), RpcTarget::All, VantrelNetwork::PlayerID());
}

void DeadPlayer_Info::SyncBodyIdentified() {
    if (!dynamic_cast<Gamemode_Mafia*>(Gamemode_Main::Current())) return;
    if (ApplyIdentified()) return;
    // A late joiner replays this call with the room's buffer, which can come before the players'
    // records: the identification waits a while for the dead player's one.
    identifyGiveUp_ = Time::Now() + 10;
    // Tries five times a second for about 10 s, then RetryIdentified gives up.
    CallRepeating(0.2f, 0.2f, &DeadPlayer_Info::RetryIdentified);
}

// Both lookups come before the first write, so a false result leaves the corpse unchanged and the
// call can simply be repeated.
bool DeadPlayer_Info::ApplyIdentified() {
    auto* mafia = dynamic_cast<Gamemode_Mafia*>(Gamemode_Main::Current());
    PlayerOnServer_Main* dead = DeadPlayer();
    if (!mafia || !dead) return false;
    mafia->RegisterPlayer(dead, true);
    ThisPlayerName = dead->Name();
    Body_Identified = true;
    return true;
}

void DeadPlayer_Info::RetryIdentified() {
    // The attempt comes before the time check, so a record that arrives just before the last tick
    // still counts. Both ways out cancel the repeating call, which would otherwise go on.
    if (ApplyIdentified()) return CancelCall(&DeadPlayer_Info::RetryIdentified);
    if (Time::Now() < identifyGiveUp_) return;
    CancelCall(&DeadPlayer_Info::RetryIdentified);
    Log::Error("DeadPlayer_Info: the dead player has left; the body stays unidentified");
}

// Unlike the identification this does not wait for a missing record: the peer then just shows no
// line.
void DeadPlayer_Info::SyncBodyFound(uint64_t finder) {
    auto* mafia = dynamic_cast<Gamemode_Mafia*>(Gamemode_Main::Current());
    PlayerOnServer_Main* dead = DeadPlayer();
    if (!mafia || !dead) return;
    const RoleInfo& role = dead->Role();
    const std::string tag = " <color=" + MonoExtensions::ColorToHex(role.color) + "> " +
                            (role.RoleName ? role.RoleName->LastText() : role.Name) + " </color> " +
                            dead->Name();
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* finderRecord = loader ? loader->GetPlayerByOwnerID(finder) : nullptr;
    std::string text;
    if (finderRecord) {
        // The text takes the finder first and the body's tag second. If the finder's record is
        // gone, the other text gets the tag as its only argument, so the two translations need
        // different placeholders.
        if (Translator* format = mafia->BodyChecked.Get())
            text = Format(format->LastText(), finderRecord->Name(), tag);
    } else if (Translator* format = mafia->BodyCheckedNonePlayer.Get()) {
        text = Format(format->LastText(), tag);
    }
    if (text.empty()) return;
    if (Virtual* v = Virtual::instance())
        if (ChatControl* chat = v->Chat()) chat->ShowSystemMessage(text, false);
}

// Both calls send through the corpse's view, so the ragdoll should have its view by now; without
// one the data stays on this peer.
void DeadPlayer_Info::SetCorpseData(SceneObject& ragdoll, const std::vector<std::string>& tokens,
                                    const AttackerInfo& trace) {
    auto* corpse = ragdoll.GetComponent<DeadPlayer_Info>();
    if (!corpse) return;  // a corpse of a mode without investigation
    corpse->SyncAdditiveData(tokens);
    corpse->UpdateDNA_ToOther(trace);
}

// Collider link ------------------------------------------------------------------------------------

void ToDeadPlayerDNA::Describe(Type<ToDeadPlayerDNA>& type) {
    type.Field("DNA", &ToDeadPlayerDNA::DNA);
}

void ToDeadPlayerDNA::OnAwake() {
    // A link set beforehand is kept; otherwise the nearest corpse record found upwards is used,
    // and OfObject copes with an empty result.
    if (!DNA) DNA = Owner().GetComponentInParent<DeadPlayer_Info>();
}

}  // namespace vantrel
