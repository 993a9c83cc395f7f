/*
 * Scene components that turn named actions, a timer and button events into sandbox effects: chat
 * lines, a periodic reward, bulk prop removal and key events. Each Describe registers by name the
 * fields and actions its component offers. The edit refusal and the reward notice both reach the
 * player through LocalLine. A held button passes its key to PlayerEvent_OnPlayer, which hands it
 * on to PlayerEventTriggerController. Controllers are looked up at the moment of each call, and a
 * call that finds none skips that effect.
 */
#include "game/sandbox/props/Sandbox_Message.h"

#include "base/Clock.h"
#include "base/Text.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Selectable.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"
#include "game/hud/chat/ChatControl.h"
#include "game/sandbox/props/Gamemode_Sandbox.h"
#include "game/sandbox/props/PropSynchronizer.h"
#include "game/session/MainModeLoad.h"
#include "game/session/PlayerOnServer_Main.h"
#include "game/world/Teleporter.h"

namespace vantrel {

// The line is dropped, not queued, when no chat exists yet.
static void LocalLine(const std::string& text) {
    if (ChatControl* chat = ChatControl::instance.Get()) chat->ShowSystemMessage(text, false);
}

// ---- Sandbox_Message -------------------------------------------------------------------------------

void Sandbox_Message::Describe(Type<Sandbox_Message>& type) {
    type.Field("EditNotAllowedPlayerName", &Sandbox_Message::EditNotAllowedPlayerName).Required();
    type.Field("EditNotAllowed", &Sandbox_Message::EditNotAllowed).Required();
    type.Action("ShowEditNotAllowedMessage", &Sandbox_Message::ShowEditNotAllowedMessage);
}

void Sandbox_Message::OnAwake() {
    // With several of these in a scene, the last to wake is the one Instance points to.
    Instance = this;
}

// The text with the owner's name needs both a player found for PlayerID and the name template. If
// either is absent, the general text is used, and without that the result is an empty string.
std::string Sandbox_Message::EditNotAllowedText(uint64_t PlayerID) {
    MainModeLoad* loader = MainModeLoad::Instance();
    PlayerOnServer_Main* owner = loader ? loader->GetPlayerByOwnerID(PlayerID) : nullptr;
    if (owner && EditNotAllowedPlayerName)
        return Format(EditNotAllowedPlayerName->LastText(), owner->GamemodeName());
    return EditNotAllowed ? EditNotAllowed->LastText() : std::string();
}

void Sandbox_Message::ShowEditNotAllowedMessage(uint64_t PlayerID) {
    LocalLine(EditNotAllowedText(PlayerID));
}

// ---- Sandbox_PrograssSystem ------------------------------------------------------------------------

void Sandbox_PrograssSystem::Describe(Type<Sandbox_PrograssSystem>& type) {
    type.Field("FirstWaitTime", &Sandbox_PrograssSystem::FirstWaitTime);
    type.Field("WaitTime", &Sandbox_PrograssSystem::WaitTime);
    type.Field("AddMoney", &Sandbox_PrograssSystem::AddMoney);
    type.Field("AddExp", &Sandbox_PrograssSystem::AddExp);
    type.Field("AddExperience", &Sandbox_PrograssSystem::AddExperience).Required();
    type.State("NextTime", &Sandbox_PrograssSystem::NextTime);
    type.Action("WorkProgress", &Sandbox_PrograssSystem::WorkProgress);
}

void Sandbox_PrograssSystem::OnAwake() {
    NextTime = Clock::Seconds() + FirstWaitTime;
    // Both timer values sit slightly past the deadlines that WorkProgress checks, so a tick does
    // not arrive just too early and lose a whole round. With FirstWaitTime 60 and WaitTime 300,
    // counted from waking, the first tick at 61 passes the deadline of 60 and sets 361; the next,
    // at 363, passes too.
    CallRepeating(FirstWaitTime + 1, WaitTime + 2, &Sandbox_PrograssSystem::WorkProgress);
}

void Sandbox_PrograssSystem::WorkProgress() {
    const double now = Clock::Seconds();
    // WorkProgress is also a named action, so this check keeps extra calls from paying before the
    // deadline. A call exactly on the deadline still counts as early.
    if (now <= NextTime) return;
    // Counted from now, not from the old deadline, so a late tick does not lead to several rewards
    // in quick succession.
    NextTime = now + WaitTime;
    if (SaveController* save = SaveController::instance.Get()) {
        ProfileSave& profile = save->Data.Profile;
        profile.Progress += AddExp;
        profile.SetSilverCoins(profile.SilverCoins() + AddMoney);
    }
    if (AddExperience) LocalLine(AddExperience->LastText());
}

// ---- Sandbox_ServerCommands ------------------------------------------------------------------------

void Sandbox_ServerCommands::Describe(Type<Sandbox_ServerCommands>& type) {
    type.Action("ClearAllProps", &Sandbox_ServerCommands::ClearAllProps);
    type.Action("ClearAllVehicles", &Sandbox_ServerCommands::ClearAllVehicles);
    type.Action("ClearMyProps", &Sandbox_ServerCommands::ClearMyProps);
    type.Action("ClearMyVehicles", &Sandbox_ServerCommands::ClearMyVehicles);
}

void Sandbox_ServerCommands::ClearAllProps() {
    if (Gamemode_Sandbox* mode = Gamemode_Sandbox::instance()) mode->ClearAllProps();
}

void Sandbox_ServerCommands::ClearAllVehicles() {
    if (Gamemode_Sandbox* mode = Gamemode_Sandbox::instance()) mode->ClearAllVehicles();
}

// Goes through the props in the scene and destroys those whose view belongs to the local player,
// so other players' props stay.
void Sandbox_ServerCommands::ClearMine(bool vehiclesOnly) {
    for (PropSynchronizer* p : Runtime::Get().FindAll<PropSynchronizer>())
        if (p->ChangeAllowed() && (!vehiclesOnly || p->PropType == PropType::Vehicle)) p->DestroyProp();
}

// Passing false skips the type test, so the player's vehicles are removed along with the other
// props.
void Sandbox_ServerCommands::ClearMyProps() {
    ClearMine(false);
}

void Sandbox_ServerCommands::ClearMyVehicles() {
    ClearMine(true);
}

// ---- PlayerEvent_OnPlayer --------------------------------------------------------------------------

void PlayerEvent_OnPlayer::Describe(Type<PlayerEvent_OnPlayer>& type) {
    type.Action("SetEventDown", &PlayerEvent_OnPlayer::SetEventDown);
    type.Action("SetEventPress", &PlayerEvent_OnPlayer::SetEventPress);
    type.Action("SetEventUp", &PlayerEvent_OnPlayer::SetEventUp);
}

void PlayerEvent_OnPlayer::SetEventDown(std::string Key) {
    if (PlayerEventTriggerController* events = PlayerEventTriggerController::instance.Get())
        events->SetTriggerDown(Key);
}
void PlayerEvent_OnPlayer::SetEventPress(std::string Key) {
    if (PlayerEventTriggerController* events = PlayerEventTriggerController::instance.Get())
        events->SetTrigger(Key);
}
void PlayerEvent_OnPlayer::SetEventUp(std::string Key) {
    if (PlayerEventTriggerController* events = PlayerEventTriggerController::instance.Get())
        events->SetTriggerUp(Key);
}

// ---- PlayerEvent_HoldButton ------------------------------------------------------------------------

void PlayerEvent_HoldButton::Describe(Type<PlayerEvent_HoldButton>& type) {
    type.Field("Key", &PlayerEvent_HoldButton::Key);
    type.Field("Events", &PlayerEvent_HoldButton::Events);
}

// The Button must be on the same object; without one, nothing is hooked up and the key is not
// sent.
void PlayerEvent_HoldButton::OnAwake() {
    if (Button* button = Owner().GetComponent<Button>()) {
        button->OnPress.Add(this, &PlayerEvent_HoldButton::Pressed);
        button->OnRelease.Add(this, &PlayerEvent_HoldButton::Released);
    }
}

void PlayerEvent_HoldButton::OnDisable() {
    // A button hidden while held never sees its release: a thruster would push for good.
    Released();
}

void PlayerEvent_HoldButton::Pressed() {
    PlayerEvent_OnPlayer* events = Events.Get();
    if (!events) return;
    events->SetEventDown(Key);
    events->SetEventPress(Key);
    // Set only once the press has been sent, so a press without an Events target is not followed
    // by a lone release.
    held_ = true;
}

void PlayerEvent_HoldButton::Released() {
    if (!held_) return;
    // Cleared before sending, so a normal release followed by OnDisable gives one up event, not
    // two.
    held_ = false;
    if (PlayerEvent_OnPlayer* events = Events.Get()) events->SetEventUp(Key);
}

}  // namespace vantrel
