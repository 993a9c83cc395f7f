/*
 * Turns presses of the voice buttons into transmission, talk indicators and room membership for
 * the local player's body. StartMe leads to OnRoundStarts, at once or on the round's start, which
 * puts the triggers and the central voice object into the rooms of the player's role. A
 * VoiceTalkButton press then goes through PushToTalkOnGlobal or PushToTalkOnTeam, which set
 * ChatActive, and UpdateMe repeats the indicator through VoiceChatShow while that flag holds.
 * PushToTalkOff undoes all of it.
 */
#include "game/hud/chat/VoiceController.h"

#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Selectable.h"
#include "game/hud/HudPlayers.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/VoiceComms.h"
#include "platform/phone/SystemBridge.h"

namespace vantrel {

void VoiceController::Describe(Type<VoiceController>& type) {
    type.Base<CustomBehaviour>();
    type.Field("RView", &VoiceController::RView);
    type.Field("VoiceObject", &VoiceController::VoiceObject);
    type.Field("GlobalTrigger", &VoiceController::GlobalTrigger);
    type.Field("TeamTrigger", &VoiceController::TeamTrigger);
    type.State("ChatActive", &VoiceController::ChatActive);
    type.State("VoiceNumber", &VoiceController::VoiceNumber);
    type.State("LastTalk", &VoiceController::LastTalk);
    type.Rpc<&VoiceController::RpcSyncState>("_syncState");
    type.Action("PushToTalkOnGlobal", &VoiceController::PushToTalkOnGlobal);
    type.Action("PushToTalkOnTeam", &VoiceController::PushToTalkOnTeam);
    type.Action("PushToTalk", &VoiceController::PushToTalk);
    type.Action("PushToTalkOff", &VoiceController::PushToTalkOff);
}

const TypeInfo& VoiceController::thisType() {
    return TypeRegistry::Of<VoiceController>();
}

VoiceController::~VoiceController() = default;

// Tries the registered instance, then a search of the scene, and keeps what it finds in _comms.
// The result is null when neither gives one, so callers test it.
VoiceComms* VoiceController::comms() {
    if (!_comms) _comms = VoiceComms::instance;
    if (!_comms) _comms = Runtime::Get().FindFirst<VoiceComms>();
    return _comms.Get();
}

namespace {
/// Asks for the microphone; on the desktop the stand-in grants it.
void AskMicrophone() {
    phone::SystemBridge::Get().RequestPermission("android.permission.RECORD_AUDIO");
}

void Transmit(VoiceBroadcastTrigger* trigger, bool on) {
    if (trigger) trigger->Transmitting = on;
}
}  // namespace

void VoiceController::StartMe() {
    LinkFromBody(RView, *this);
    // Both triggers are silenced on every copy of the body, before the ownership test below ends
    // the start for bodies of other players.
    Transmit(GlobalTrigger.Get(), false);
    Transmit(TeamTrigger.Get(), false);
    if (!RView || !RView->IsMine()) return;
    // A body that starts in the middle of a round has missed the start event, so it sets its rooms
    // at once instead of subscribing.
    if (HudPlayers::RoundInProgress()) {
        OnRoundStarts();
        return;
    }
    subscribed = HudPlayers::SubscribeRoundStart(this, [this] { OnRoundStarts(); });
}

void VoiceController::UpdateMe() {
    if (!ChatActive) return;
    // Lets through about ten indicators a second. The receivers' rows live 1 s past each one, so a
    // few lost messages do not make them blink.
    if (Time::Now() <= lastUpdateTime) return;
    if (VoiceChatShow* show = VoiceChatShow::instance.Get()) show->ShowMyTalk(LastTalk, VoiceNumber, false);
    lastUpdateTime = Time::Now() + 0.1f;
}

void VoiceController::OnDestroy() {
    if (ChatActive && RView && RView->IsMine()) {
        Transmit(GlobalTrigger.Get(), false);
        Transmit(TeamTrigger.Get(), false);
    }
}

// Runs on the round start and again through RetryRooms, 1 s apart, while the round is not in
// progress or the local player does not exist yet. RoomsSet then keeps a later call from setting
// the rooms twice.
void VoiceController::OnRoundStarts() {
    if (RoomsSet || !RView || !RView->IsMine()) return;
    if (!HudPlayers::RoundInProgress()) {
        CancelCall(&VoiceController::RetryRooms);
        CallAfter(1.0f, &VoiceController::RetryRooms);
        return;
    }
    const HudPlayers::Sender me = HudPlayers::Local();
    if (!me.exists) {
        CallAfter(1.0f, &VoiceController::RetryRooms);
        return;
    }
    VoiceComms* c = comms();
    if (!c) return;
    VoiceReceiptTrigger* global = c->GlobalReceipt.Get();
    VoiceReceiptTrigger* team = c->TeamReceipt.Get();
    auto clearReceipts = [&] {
        if (global) global->ClearTokens();
        if (team) team->ClearTokens();
    };
    // Old tokens go first, so a role whose voice type matches neither branch below ends with none
    // on the central object.
    c->ClearTokens();
    const ChatType voice = me.voiceType;
    if (voice == ChatType::GlobalAndTeam || voice == ChatType::OnlyGlobal) {
        clearReceipts();
        if (VoiceBroadcastTrigger* t = GlobalTrigger.Get()) {
            t->AddToken("0");
            t->RoomName = "0";
        }
        if (global) {
            global->AddToken("0");
            global->RoomName = "0";
        }
        c->AddToken("0");
    }
    if (voice == ChatType::GlobalAndTeam || voice == ChatType::OnlyTeam) {
        // The same string serves as room name and token for sending and receiving, so players with
        // one voiceNumber share a room: the number 3 gives "3".
        const std::string room = std::to_string(int(me.voiceNumber));
        clearReceipts();
        if (VoiceBroadcastTrigger* t = TeamTrigger.Get()) {
            t->AddToken(room);
            t->RoomName = room;
        }
        if (team) {
            team->AddToken(room);
            team->RoomName = room;
        }
        c->AddToken(room);
    }
    RoomsSet = true;
}

void VoiceController::RetryRooms() {
    OnRoundStarts();
}

// Talking needs the player's own body, voice that is not disabled and a chat that is not muted. A
// missing ChatControl does not block it.
bool VoiceController::MayTalk() const {
    if (!RView || !RView->IsMine()) return false;
    if (HudPlayers::VoiceDisabled()) return false;
    ChatControl* chat = ChatControl::instance.Get();
    return !(chat && chat->MuteActive);
}

void VoiceController::PushToTalkOnGlobal() {
    if (!MayTalk()) return;
    const ChatType voice = HudPlayers::Local().voiceType;
    if (voice != ChatType::GlobalAndTeam && voice != ChatType::OnlyGlobal) return;
    Transmit(GlobalTrigger.Get(), true);
    Transmit(TeamTrigger.Get(), false);
    ChatActive = true;
    // The global channel reports 0, like its room "0". Receivers do not compare it, since
    // SyncMyTalk tests the number for team talk alone.
    VoiceNumber = 0;
    LastTalk = ChatTalkType::Global;
}

void VoiceController::PushToTalkOnTeam() {
    AskMicrophone();
    if (!MayTalk()) return;
    const HudPlayers::Sender me = HudPlayers::Local();
    if (me.voiceType != ChatType::GlobalAndTeam && me.voiceType != ChatType::OnlyTeam) return;
    Transmit(TeamTrigger.Get(), true);
    Transmit(GlobalTrigger.Get(), false);
    ChatActive = true;
    VoiceNumber = me.voiceNumber;
    LastTalk = ChatTalkType::Team;
}

void VoiceController::PushToTalk(bool toggle) {
    SyncState(toggle, false);
}

void VoiceController::PushToTalkOff() {
    Transmit(GlobalTrigger.Get(), false);
    Transmit(TeamTrigger.Get(), false);
    PushToTalk(false);
    // Ends the repeats in UpdateMe, which would otherwise keep renewing the row that StopMyTalk
    // takes away.
    ChatActive = false;
    SyncState(false, false);
    if (VoiceChatShow* show = VoiceChatShow::instance.Get()) show->StopMyTalk();
}

void VoiceController::SyncState(bool state, bool reliable) {
    if (!VoiceObject || !RView) return;
    RView->RPC<&VoiceController::RpcSyncState>(thisType(),
                                               reliable ? RpcTarget::All : RpcTarget::AllUnreliable, state);
}

void VoiceController::RpcSyncState(bool b) {
    if (SceneObject* o = VoiceObject.Get()) o->SetActive(b);
}

void VoiceTalkButton::Describe(Type<VoiceTalkButton>& type) {
    type.Field("Controller", &VoiceTalkButton::Controller);
    type.Field("Talk", &VoiceTalkButton::Talk);
}

void VoiceTalkButton::OnStart() {
    LinkFromBody(Controller, *this);
    if (Button* button = Owner().GetComponent<Button>()) {
        button->OnPress.Add(this, &VoiceTalkButton::Press);
        button->OnRelease.Add(this, &VoiceTalkButton::Release);
    }
}

// A button hidden while held may get no release event, so disabling it ends the talk as well.
void VoiceTalkButton::OnDisable() {
    Release();
}

void VoiceTalkButton::Press() {
    VoiceController* c = Controller.Get();
    if (!c) return;
    if (Talk == ChatTalkType::Team)
        c->PushToTalkOnTeam();
    else
        c->PushToTalkOnGlobal();
    // A refused press shows nobody the talk indicator.
    if (c->ChatActive) c->PushToTalk(true);
    // Set after a refused press too, so Release still runs PushToTalkOff. Release clears it first,
    // which makes a second call, such as the one from OnDisable, do nothing.
    held = true;
}

void VoiceTalkButton::Release() {
    if (!held) return;
    held = false;
    if (VoiceController* c = Controller.Get()) c->PushToTalkOff();
}

}  // namespace vantrel
