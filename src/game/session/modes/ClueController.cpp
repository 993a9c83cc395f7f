/*
 * Runs the murder mode's path from a clue picked up in the map to a gun in the player's hands.
 * Taking a clue raises the local counter, asks for the clue's removal and tells the mode; when the
 * count reaches its target, the counter has the role items fill a weapon slot through the
 * inventory. The knife goes through the same inventory call but is triggered by the round start
 * and the local player's role. Progress and handouts are reported as system lines in the chat.
 */
#include "game/session/modes/ClueController.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/hud/chat/ChatControl.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/session/modes/Gamemode_Murder.h"
#include "game/weapons/InventoryMilitary.h"

namespace vantrel {

namespace {
void SystemLine(const std::string& text) {
    if (Virtual* v = Virtual::instance())
        if (ChatControl* chat = v->Chat()) chat->ShowSystemMessage(text, false);
}
}  // namespace

// Clue ---------------------------------------------------------------------------------------------

void ClueController::Describe(Type<ClueController>& type) {
    type.Base<ItemDataBase>();
    type.State("alreadyTaken", &ClueController::alreadyTaken);
    type.State("DestroyRequested", &ClueController::DestroyRequested);
}

const TypeInfo& ClueController::thisType() const {
    return TypeRegistry::Of<ClueController>();
}

void ClueController::StartUp() {
    // Only the owner registers the clue for clearing at the round's end, so one peer answers for
    // it.
    if (VView && VView->IsMine()) Virtual::ClearOnRoundEnd(&Owner(), true, false, 0);
}

void ClueController::InvokeMeDown() {
    // A second press before the clue is gone would otherwise count it twice.
    if (alreadyTaken) return;
    alreadyTaken = true;
    // The instance belongs to the local body; without one the clue is still removed, just not
    // counted.
    if (MurderClueController* counter = MurderClueController::instance.Get()) counter->AddClue();
    // The owner removes this very clue; the mode then places a new one elsewhere.
    SyncDestroy();
    if (auto* mode = dynamic_cast<Gamemode_Murder*>(Gamemode_Main::Current()))
        mode->RemoveThisClue(VView ? VView->PlayerID() : 0);
}

void ClueController::DestroyAll() {
    // Set before the base call, so code that runs during the removal already finds the flag.
    DestroyRequested = true;
    ItemDataBase::DestroyAll();
}

// Role items ---------------------------------------------------------------------------------------

void Murder_PlayerRoleItems::Describe(Type<Murder_PlayerRoleItems>& type) {
    type.Base<GameMode_Base>();
    type.Field("YouGotGun", &Murder_PlayerRoleItems::YouGotGun);
    type.Field("YouGotKnife", &Murder_PlayerRoleItems::YouGotKnife);
    type.Field("Inventory", &Murder_PlayerRoleItems::Inventory).Required();
}

bool Murder_PlayerRoleItems::Mine() const {
    // Ownership comes from the view above the inventory, not from this component's own; a missing
    // inventory or view counts as not mine.
    InventoryMilitary* inventory = Inventory.Get();
    VantrelSyncView* view = inventory ? inventory->Owner().GetComponentInParent<VantrelSyncView>() : nullptr;
    return view && view->IsMine();
}

bool Murder_PlayerRoleItems::LocalIsKiller() {
    PlayerOnServer_Main* me = PlayerOnServer_Main::MyPlayer();
    return me && me->Role().UniqueTeamID == 1;
}

void Murder_PlayerRoleItems::Notice(const Ref<Translator>& text) {
    if (Translator* t = text.Get()) SystemLine(t->LastText());
}

void Murder_PlayerRoleItems::StartMe() {
    if (!Mine()) return;
    Gamemode = dynamic_cast<Gamemode_Murder*>(Gamemode_Main::Current());
    Gamemode_Murder* mode = Gamemode.Get();
    if (!mode) return;
    // Between rounds the role test waits for the round-start event; in a running round it is made
    // at once.
    if (!mode->RoundInProgress) {
        mode->OnStartingNewRound.Add(this, &Murder_PlayerRoleItems::OnRoundStarted);
        return;
    }
    if (LocalIsKiller()) PrepareKnife();
}

void Murder_PlayerRoleItems::OnDestroy() {
    // Gamemode is filled only on the local body, so other bodies have nothing to unsubscribe.
    if (Gamemode_Murder* mode = Gamemode.Get())
        mode->OnStartingNewRound.Remove(this, &Murder_PlayerRoleItems::OnRoundStarted);
}

void Murder_PlayerRoleItems::OnRoundStarted() {
    if (LocalIsKiller()) PrepareKnife();
}

void Murder_PlayerRoleItems::PrepareKnife() {
    PrepareWeapon(3, 3);
    Notice(YouGotKnife);
}

void Murder_PlayerRoleItems::PrepareMagnum() {
    PrepareWeapon(1, 1);
    Notice(YouGotGun);
}

void Murder_PlayerRoleItems::PrepareWeapon(int16_t toItemID, int16_t FromSaveID) {
    // The inventory's loadout step resets an unknown weapon's loadout and retries once, no more.
    if (InventoryMilitary* inventory = Inventory.Get()) inventory->PrepareWeapon(toItemID, FromSaveID, true);
}

// Clue counter -------------------------------------------------------------------------------------

void MurderClueController::Describe(Type<MurderClueController>& type) {
    type.Base<GameMode_Base>();
    type.Field("RoleItems", &MurderClueController::RoleItems).Required();
    type.Field("ClueCountToGetGun", &MurderClueController::ClueCountToGetGun);
    type.Field("ClueNameTranslator", &MurderClueController::ClueNameTranslator);
    type.Field("ClueAdded", &MurderClueController::ClueAdded);
    type.State("ClueCount", &MurderClueController::ClueCount);
    type.State("MagnumGeted", &MurderClueController::MagnumGeted);
}

void MurderClueController::StartMe() {
    // Only the local body's counter becomes the instance, so a clue taken here is not credited to
    // another player's body.
    if (VView && VView->IsMine()) instance = this;
}

void MurderClueController::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

std::string MurderClueController::ShowName() const {
    Translator* t = ClueNameTranslator.Get();
    return t ? t->LastText() : std::string("Clue");
}

void MurderClueController::Notice() {
    if (Translator* t = ClueAdded.Get()) SystemLine(Format(t->LastText(), ClueCount, ClueCountToGetGun));
}

void MurderClueController::AddClue() {
    ++ClueCount;
    if (ClueCount != ClueCountToGetGun) return Notice();
    if (MagnumGeted) return;
    // The notice comes before the reset so that it reads 3 of 3 with the default target;
    // afterwards the count would show as 0.
    Notice();
    ClueCount = 0;
    if (Murder_PlayerRoleItems* items = RoleItems.Get()) items->PrepareMagnum();
    MagnumGeted = true;
}

}  // namespace vantrel
