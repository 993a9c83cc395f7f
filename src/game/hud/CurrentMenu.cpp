/*
 * Keeps the name of the open page as a string and moves between pages on keys and actions. The
 * page methods go through ChangeIfUnlocked, which refuses while the player list is locked, and
 * SetTheMenu then stores the name and tells the listeners. Timed mouse and input locks run beside
 * this, each a deadline watched by a routine. The last methods leave the session for the level
 * editor or the main menu, by choice or when the room is left.
 */
#include "game/hud/CurrentMenu.h"

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/core/GlobalInGame.h"
#include "game/core/MonoExtensions.h"
#include "game/core/Virtual.h"
#include "game/hud/Playerlist.h"
#include "game/hud/VisibilitySwitches.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/menu/lobby/FriendsSystem.h"
#include "game/network/VantrelNetwork.h"
#include "game/session/MapChanger.h"

namespace vantrel {

void CurrentMenu::Describe(Type<CurrentMenu>& type) {
    type.Field("DisconnectToLevelEditorAllowed", &CurrentMenu::DisconnectToLevelEditorAllowed);
    type.State("menu", &CurrentMenu::menu);
    type.State("GameMenuMode", &CurrentMenu::GameMenuMode);
    type.State("MouseLocked", &CurrentMenu::MouseLocked);
    type.State("InputLocked", &CurrentMenu::InputLocked);
    type.Action("OpenMenu", &CurrentMenu::OpenMenu);
    type.Action("OpenPlayerlist", &CurrentMenu::OpenPlayerlist);
    type.Action("ClosePlayerlist", &CurrentMenu::ClosePlayerlist);
    type.Action("OpenGame", &CurrentMenu::OpenGame);
    type.Action("OpenServerCommands", &CurrentMenu::OpenServerCommands);
    type.Action("OpenVoteKick", &CurrentMenu::OpenVoteKick);
    type.Action("OpenVoteMap", &CurrentMenu::OpenVoteMap);
    type.Action("OpenShop", &CurrentMenu::OpenShop);
    type.Action("OpenQMenu", &CurrentMenu::OpenQMenu);
    type.Action("OpenWireMenu", &CurrentMenu::OpenWireMenu);
    type.Action("OpenSettings", &CurrentMenu::OpenSettings);
    type.Action("OpenFriendsList", &CurrentMenu::OpenFriendsList);
    type.Action("OpenMainMenu", &CurrentMenu::OpenMainMenu);
}

CurrentMenu::~CurrentMenu() = default;

void CurrentMenu::OnAwake() {
    // The newest menu wins. The earlier one is destroyed before this one subscribes, so that
    // leaving a room is not handled twice.
    if (CurrentMenu* earlier = instance.Get(); earlier && earlier != this)
        Runtime::Get().DestroyImmediate(*earlier);
    if (!Attached) {
        VantrelNetwork::OnLeftRoom.Add(this, &CurrentMenu::DoDisconnection);
        Attached = true;
    }
    instance = this;
    Log::Debug("is Null {}", Virtual::instance() ? "False" : "True");
    Virtual::GlobalInGameEvents().Menu = this;
}

void CurrentMenu::OnDestroy() {
    // Attached pairs the removal with the subscription made on waking, so a menu that never
    // subscribed removes nothing.
    if (Attached) VantrelNetwork::OnLeftRoom.Remove(this, &CurrentMenu::DoDisconnection);
    Attached = false;
}

void CurrentMenu::SetTheMenu(const std::string& value) {
    // Stored before the event is raised, so a listener that reads the menu sees the new page. The
    // event is raised even when the name is unchanged.
    menu = value;
    // The event's guard logs a listener that throws; the state change stands.
    OnMenuChanged.Raise(menu);
}

// Without a player list in the scene nothing is locked.
bool CurrentMenu::AnyCloseLocked() const {
    const Playerlist* list = Playerlist::instance.Get();
    return list && list->ShowLocked;
}

// Searches the scene's pages for one that answers to the state, so the player is not sent to a
// menu that nothing draws.
bool CurrentMenu::HasPage(const std::string& state) {
    for (const SetActiveByMenu* page : Runtime::Get().FindAll<SetActiveByMenu>())
        if (page->MyMenu == state) return true;
    return false;
}

void CurrentMenu::ChangeIfUnlocked(const std::string& state) {
    if (!AnyCloseLocked()) SetTheMenu(state);
}

void CurrentMenu::OpenMenu() {
    // Toggles between the menu and the game. The mode is appended to the page name, so a mode of
    // "A" opens "GameA".
    ChangeIfUnlocked(menu == "Menu" ? "Game" + GameMenuMode : "Menu");
}

void CurrentMenu::OpenPlayerlist() {
    if (!isPlayerlist()) ChangeIfUnlocked("Playerlist");
}

void CurrentMenu::ClosePlayerlist() {
    // Releasing Tab on another page, such as the settings, must not throw the player back into the
    // game. While the list is locked, OpenGame is refused and the list stays up.
    if (isPlayerlist()) OpenGame();
}

void CurrentMenu::OpenGame() {
    ChangeIfUnlocked("Game" + GameMenuMode);
}
void CurrentMenu::OpenServerCommands() {
    ChangeIfUnlocked("ServerCommands");
}
void CurrentMenu::OpenVoteKick() {
    ChangeIfUnlocked("VoteKick");
}

void CurrentMenu::OpenVoteMap() {
    // The vote itself is cast even while the scorecard holds the menu.
    if (MapChanger* changer = MapChanger::Instance()) changer->RockTheVote();
    OpenGame();
}

void CurrentMenu::OpenShop() {
    // Opens only from the game, and calling it again does not close the shop, unlike the two menus
    // below.
    if (isGame() && HasPage("Shop")) ChangeIfUnlocked("Shop");
}

void CurrentMenu::OpenQMenu() {
    // Acts as a toggle: from the game it opens the page if the scene has one, from the page itself
    // it returns to the game, and from elsewhere it does nothing.
    if (isGame() && HasPage("QMenu"))
        ChangeIfUnlocked("QMenu");
    else if (isQMenu())
        OpenGame();
}

void CurrentMenu::OpenWireMenu() {
    if (isGame() && HasPage("WireMenu"))
        ChangeIfUnlocked("WireMenu");
    else if (isWireMenu())
        OpenGame();
}

void CurrentMenu::OpenSettings() {
    // Closing the settings leads back to the menu, not to the game.
    ChangeIfUnlocked(menu == "Settings" ? "Menu" : "Settings");
}

void CurrentMenu::OpenFriendsList() {
    if (FriendsSystem* friends = FriendsSystem::instance.Get()) friends->ChangeShow();
}

bool CurrentMenu::LockMouseAllowed() const {
    // The golf setting that would allow it is fixed to the pressed-ball form, so the cursor stays free.
    return false;
}

void CurrentMenu::OnUpdate() {
    const Input& input = Input::Get();
    if (input.GetKeyDown(Key::Escape)) OpenMenu();
    if (input.GetKeyDown(Key::Tab)) OpenPlayerlist();
    if (input.GetKeyUp(Key::Tab)) ClosePlayerlist();
}

void CurrentMenu::LockMouse(float lockTime) {
    // Each call replaces the deadline, even with an earlier one. A 1 s lock at 10 followed by a 2
    // s lock at 10.5 ends at 12.5, but a 0.2 s lock at 10.5 would end it at 10.7.
    lastMouseLock = Time::Now() + lockTime;
    // While the flag is set a routine is already waiting and will pick up the new deadline, so no
    // second one is started.
    if (!MouseLocked) StartRoutine(&CurrentMenu::WaitMouseUnlock);
    MouseLocked = true;
}

void CurrentMenu::LockInput() {
    lastInputLock = Time::Now() + 1.0f;
    if (!InputLocked) StartRoutine(&CurrentMenu::WaitInputUnlock);
    InputLocked = true;
}

void CurrentMenu::UnlockMouse() {
    // Clearing the deadline as well lets the waiting routine finish at its next check.
    lastMouseLock = 0;
    MouseLocked = false;
}

void CurrentMenu::UnlockInput() {
    lastInputLock = 0;
    InputLocked = false;
}

// Reads the deadline anew each frame, so later calls can move it without restarting the routine.
Routine CurrentMenu::WaitMouseUnlock() {
    while (lastMouseLock > Time::Now()) co_await EndOfFrame();
    MouseLocked = false;
}

Routine CurrentMenu::WaitInputUnlock() {
    while (lastInputLock > Time::Now()) co_await EndOfFrame();
    InputLocked = false;
}

void CurrentMenu::OpenMainMenu() {
    // Both flags are written before the disconnect, because DoDisconnection, which runs on leaving
    // a room, writes to ConnectionLost as well.
    if (Virtual::onServer()) {
        MonoExtensions::SetBool("ConnectionLost", false);
        MonoExtensions::SetBool("ConnectionLostLocked", true);
        Virtual::Disconnect(false);
    }
    // A scene loaded from a folder returns to the level editor when that is allowed; returning
    // here keeps the ordinary disconnection from following it.
    if (SceneLoadingManager::CurrentTarget == SceneTarget::SceneFromFolder &&
        DisconnectToLevelEditorAllowed) {
        SceneLoadingManager::LoadLocalScene("LevelEditor");
        return;
    }
    SceneLoadingManager::Disconnection();
}

void CurrentMenu::DoDisconnection() {
    // Runs ahead of both branches, so its listeners are called before either scene load begins.
    InvokeOnBeforeLoadLevel();
    if (SceneLoadingManager::CurrentTarget == SceneTarget::SceneFromFolder &&
        DisconnectToLevelEditorAllowed) {
        SceneLoadingManager::LoadLocalScene("LevelEditor");
        return;
    }
    // Set only on the way to the main menu; the return to the editor leaves the flag alone.
    MonoExtensions::SetBool("ConnectionLost", true);
    SceneLoadingManager::LoadLocalScene("Menu");
}

}  // namespace vantrel
