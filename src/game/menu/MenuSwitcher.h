#pragma once
// The main menu's page state machine: opens pages by name, tells their scripts, handles the back key,
// the menu's popups and its start-up (notices left by the last game, frame-rate cap, rate prompt, name
// entry on a first run).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class OpenRateUs;
class UI_ButtonSound;
class MenuWeaponSelectBase;
class Settings_Video_Main;
class Shop;

enum class MainMenuPage : int32_t {
    PlayerName = 0,
    Gift = 1,
    Tutorial = 2,
    Menu = 3,
    Options = 4,
    Weapon = 5,
    Multiplayer = 6,
    Shop = 7,
    Exit = 8,
    Singleplayer = 9,
    None = 10,
    Workshop = 11,
    LevelEditor = 12,
    Region = 13,
    OtherGames = 14
};

/// One page of the menu: what shows with it and which scripts it tells.
struct MenuPage {
    static const std::vector<RecordMember<MenuPage>>& Members();
    MainMenuPage PageValue = MainMenuPage::None;
    std::vector<Ref<SceneObject>> EnableObjects;
    std::vector<Ref<MenuBaseScript>> BaseScripts;
    bool NeedBack = false;
};

template <>
struct FieldTraits<MenuPage> : RecordTraits<MenuPage> {};

/// Shows one page of the menu scene at a time.
class MenuSwitcher : public Component {
public:
    static void Describe(Type<MenuSwitcher>& type);
    static void DescribeEnums();

    std::vector<MenuPage> Pages;
    MainMenuPage CurrentPage = MainMenuPage::None;
    /// The selectors whose catalogues make the heads-up display's weapon table.
    std::vector<Ref<MenuWeaponSelectBase>> WeaponControllers;
    /// Woken at the start so that saved video settings apply without opening the settings page.
    std::vector<Ref<Settings_Video_Main>> Settings;
    Ref<vantrel::Shop> Shop;
    Ref<OpenRateUs> RateUsController;
    Ref<UI_ButtonSound> Sound;
    /// Names of the two shared background materials whose "LerpProgress" the menu sets at start.
    std::string BackgroundMaterial, BacgkroundUIMaterial;
    Ref<SceneObject> QuitMessage, ConnectionLostMessage, YouHaveBeenKicked, WaitNetworkConnection,
        ShowConnectionToServerLost, NoAdsNow, DeleteSavedGame, GroupsInformation;
    std::vector<Ref<class ShowMenuButtonActiveBase>> ButtonActiveBases;

    /// Opens the page of that member name; a name that is no page is logged and ignored.
    void OpenPage(const std::string& pageValue);
    /// The open page's record, or none before the first opening.
    const MenuPage* Target() const { return targetIndex_ < 0 ? nullptr : &Pages[targetIndex_]; }

    void ShowQuitMessage();
    void HideQuitMessage();
    void DoQuitFromTheGame();
    void ShowConnectionLostMessage();
    void HideConnectionLostMessage();
    void HideYouHaveBeenKicked();
    void ShowWaitNetworkConnection(bool enabled);
    void ShowNoAdsNow();
    void HideNoAdsNow();
    void ShowDeleteSavedGame();
    void HideDeleteSavedGame();
    void DoDeleteSavedGame();
    void ShowGroupsInformation();
    void HideGroupsInformation();
    /// Shows the no-internet banner exactly while the device reports no reachability.
    void CheckNetworkConnection();
    /// Saves, leaves the room, signs the account out and returns to the login screen.
    void MoveToLoginScreen();
    void OpenLeaderboard();
    void OpenAchievements();
    void OpenFriendsList();
    void HideFrieldList();
    void UpdateActiveBases();
    /// Does nothing.
    void OpenSaveUI() {}

private:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;
    Routine NetworkBanner();
    static void Report(const std::string& event, bool withFriendId);
    void BuildWeaponTable() const;
    int targetIndex_ = -1;
};

/// Picks the page variant of the running platform and forwards the page hooks to it.
class MenuPlatformedSwitcher : public MenuBaseScript {
public:
    static void Describe(Type<MenuPlatformedSwitcher>& type);
    struct Container {
        static const std::vector<RecordMember<Container>>& Members();
        int32_t Platform = 1;
        Ref<SceneObject> All;
        Ref<MenuBaseScript> Switcher;
    };
    std::vector<Container> Containers;
    Ref<MenuSwitcher> Switcher;
    bool UsePause = false;
    void TheMenuOpened() override;
    void TheMenuClosed() override;
    void Back();

private:
    void OnAwake() override;
    int chosen_ = -1;
};

template <>
struct FieldTraits<MenuPlatformedSwitcher::Container> : RecordTraits<MenuPlatformedSwitcher::Container> {};

/// Shows its highlight exactly while mineActive() holds.
class ShowMenuButtonActiveBase : public Component {
public:
    static void Describe(Type<ShowMenuButtonActiveBase>& type);
    Ref<SceneObject> Active;
    void Refresh();
    virtual bool mineActive() { return false; }

private:
    void OnAwake() override;
    void OnUpdate() override { Refresh(); }
    bool lastActive = false;
};

/// Lights the top-bar button of the open page.
class ShowMainMenuTopButton : public ShowMenuButtonActiveBase {
public:
    static void Describe(Type<ShowMainMenuTopButton>& type);
    Ref<MenuSwitcher> Switcher;
    MainMenuPage minePage = MainMenuPage::Menu;
    bool mineActive() override;
};

/// The name page: takes a name that is not empty, one blank or one no-break space.
class MenuPlayerName : public MenuBaseScript {
public:
    static void Describe(Type<MenuPlayerName>& type);
    Ref<class InputField> Input;
    Ref<SceneObject> SelectButton;
    Ref<MenuSwitcher> MenuController;
    static bool Acceptable(const std::string& name);
    void TheMenuOpened() override;
    void NickSelected();

private:
    void OnUpdate() override;
};

/// Shows the player's name.
class ShowPlayerName : public MenuBaseScript {
public:
    static void Describe(Type<ShowPlayerName>& type);
    Ref<class Label> Text;
    void TheMenuOpened() override;

private:
    void OnAwake() override { TheMenuOpened(); }
};

}  // namespace vantrel
