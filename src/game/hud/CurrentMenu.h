#pragma once
// Which in-game screen shows: the game view, the pause page, the scoreboard, the role shop, the sandbox
// menus, the vote-kick and settings pages. Also the short look and input freezes and the way out of a
// game. The state is local to each client and never sent.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"

namespace vantrel {

/// The in-game menu state of one game scene.
class CurrentMenu : public Component {
public:
    static void Describe(Type<CurrentMenu>& type);
    ~CurrentMenu() override;

    static inline Ref<CurrentMenu> instance;

    /// Raised with the new state on every assignment, also when it did not change.
    Event<const std::string&> OnMenuChanged;
    /// Raised just before a forced return to the menu.
    Event<> OnBeforeLoadLevel;

    /// Suffix of the game state while driving: "_Car", "_Aircraft"; empty on foot.
    std::string GameMenuMode;
    /// Look input is frozen.
    bool MouseLocked = false;
    /// Key and move input is frozen.
    bool InputLocked = false;
    /// Leaving a scene loaded from a folder goes back to the level editor.
    bool DisconnectToLevelEditorAllowed = true;

    const std::string& theMenu() const { return menu; }
    void SetTheMenu(const std::string& value);

    /// The golf scorecard holds the scoreboard open; every change is refused meanwhile.
    bool AnyCloseLocked() const;
    /// Whether the scene has a page shown in that state. The shop, the spawn menu and the wire menu belong
    /// to the modes that have them; their keys do nothing elsewhere, rather than leave an empty screen.
    static bool HasPage(const std::string& state);

    void OpenMenu();
    void OpenPlayerlist();
    void ClosePlayerlist();
    void OpenGame();
    void OpenServerCommands();
    void OpenVoteKick();
    void OpenVoteMap();
    void OpenShop();
    void OpenQMenu();
    void OpenWireMenu();
    void OpenSettings();
    void OpenFriendsList();

    bool isGame() const { return menu == "Game"; }
    bool isPause() const { return menu == "Menu"; }
    bool isPlayerlist() const { return menu == "Playerlist"; }
    bool isShop() const { return menu == "Shop"; }
    bool isQMenu() const { return menu == "QMenu"; }
    bool isWireMenu() const { return menu == "WireMenu"; }

    /// Freezes look input for `lockTime` seconds from now; a later call replaces the end time.
    void LockMouse(float lockTime);
    /// Freezes key and move input for 1 s from now.
    void LockInput();
    void UnlockMouse();
    void UnlockInput();

    /// The player's way out of a game.
    void OpenMainMenu();
    /// The room was left: back to the menu with the connection-lost notice.
    void DoDisconnection();
    void InvokeOnBeforeLoadLevel() { OnBeforeLoadLevel.Raise(); }

    /// Whether the cursor would be locked this frame (it never is in this game).
    bool LockMouseAllowed() const;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void OnDestroy() override;
    Routine WaitMouseUnlock();
    Routine WaitInputUnlock();
    void ChangeIfUnlocked(const std::string& state);

    std::string menu = "Game";
    float lastMouseLock = 0;
    float lastInputLock = 0;
    bool Attached = false;
};

}  // namespace vantrel
