#include "game/hud/chat/VoiceController.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/VoiceComms.h"

namespace vantrel {

void VoiceController::Describe(Type<VoiceController>& type) {
    type.Base<CustomBehaviour>();
    type.Field("RView", &VoiceController::RView);
    type.Field("VoiceObject", &VoiceController::VoiceObject);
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

VoiceComms* VoiceController::comms() {
    return _comms.Get();
}

void VoiceController::StartMe() {}
void VoiceController::UpdateMe() {}
void VoiceController::OnDestroy() {}
bool VoiceController::MayTalk() const {
    return false;
}
void VoiceController::RetryRooms() {}
void VoiceController::OnRoundStarts() {}

void VoiceController::PushToTalkOnGlobal() {
    if (!MayTalk()) return;
    LastTalk = ChatTalkType::Global;
    VoiceNumber = 0;
    ChatActive = true;
}

void VoiceController::PushToTalkOnTeam() {
    if (!MayTalk()) return;
    LastTalk = ChatTalkType::Team;
    ChatActive = true;
}

void VoiceController::PushToTalk(bool toggle) {
    SyncState(toggle, false);
}

void VoiceController::PushToTalkOff() {
    PushToTalk(false);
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

}  // namespace vantrel
