/*
 * Switches the main menu between its pages and shows its notices, with the small scripts that live
 * on those pages. OnAwake resets the notices and consumes the stored kick and connection flags;
 * OnStart prepares the settings and the weapon table and then opens the first page. From there
 * OpenPage is the one path between pages: it closes the old page's scripts, swaps the visible
 * objects, updates CurrentPage and opens the new page's scripts. Page scripts react through
 * TheMenuOpened and TheMenuClosed, while the button highlights compare themselves with CurrentPage
 * when refreshed.
 */
#include "game/menu/MenuSwitcher.h"

#include <algorithm>

#include "base/Log.h"
#include "engine/content/Preferences.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "game/core/AccountProcess.h"
#include "game/core/MonoExtensions.h"
#include "game/core/RateUsController.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/appearance/MenuWeaponSelectBase.h"
#include "game/menu/appearance/PageSwitch.h"
#include "game/menu/appearance/settings/VideoSettings.h"
#include "game/menu/appearance/shop/Shop.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/menu/lobby/FriendsSystem.h"
#include "platform/phone/Analytics.h"
#include "platform/web/WebRequest.h"

namespace vantrel {

namespace {
// An empty reference is ignored, so a scene may leave optional objects unset. An object already in
// the wanted state is not touched, which makes the call cheap to repeat every frame.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get())
        if (o->ActiveSelf() != shown) o->SetActive(shown);
}

// Points into the save controller's live Data, so a write through it changes what the next save
// stores. Null when there is no controller.
SaveData* Profile() {
    SaveController* save = SaveController::instance.Get();
    return save ? &save->Data : nullptr;
}
}  // namespace

const std::vector<RecordMember<MenuPage>>& MenuPage::Members() {
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    static const std::vector<RecordMember<MenuPage>> members = {
        Member("PageValue", &MenuPage::PageValue),
        Member("EnableObjects", &MenuPage::EnableObjects),
        Member("BaseScripts", &MenuPage::BaseScripts),
        Member("NeedBack", &MenuPage::NeedBack),
    };
    return members;
}

void MenuSwitcher::DescribeEnums() {
    DescribeEnum<MainMenuPage>({{"PlayerName", MainMenuPage::PlayerName},
                                {"Gift", MainMenuPage::Gift},
                                {"Tutorial", MainMenuPage::Tutorial},
                                {"Menu", MainMenuPage::Menu},
                                {"Options", MainMenuPage::Options},
                                {"Weapon", MainMenuPage::Weapon},
                                {"Multiplayer", MainMenuPage::Multiplayer},
                                {"Shop", MainMenuPage::Shop},
                                {"Exit", MainMenuPage::Exit},
                                {"Singleplayer", MainMenuPage::Singleplayer},
                                {"None", MainMenuPage::None},
                                {"Workshop", MainMenuPage::Workshop},
                                {"LevelEditor", MainMenuPage::LevelEditor},
                                {"Region", MainMenuPage::Region},
                                {"OtherGames", MainMenuPage::OtherGames}});
}

void MenuSwitcher::Describe(Type<MenuSwitcher>& type) {
    type.Field("Pages", &MenuSwitcher::Pages);
    type.State("CurrentPage", &MenuSwitcher::CurrentPage);
    type.Field("WeaponControllers", &MenuSwitcher::WeaponControllers);
    type.Field("Settings", &MenuSwitcher::Settings);
    type.Field("Shop", &MenuSwitcher::Shop);
    type.Field("RateUsController", &MenuSwitcher::RateUsController);
    type.Field("Sound", &MenuSwitcher::Sound);
    type.Field("BackgroundMaterial", &MenuSwitcher::BackgroundMaterial);
    type.Field("BacgkroundUIMaterial", &MenuSwitcher::BacgkroundUIMaterial);
    type.Field("QuitMessage", &MenuSwitcher::QuitMessage);
    type.Field("ConnectionLostMessage", &MenuSwitcher::ConnectionLostMessage);
    type.Field("YouHaveBeenKicked", &MenuSwitcher::YouHaveBeenKicked);
    type.Field("WaitNetworkConnection", &MenuSwitcher::WaitNetworkConnection);
    type.Field("ShowConnectionToServerLost", &MenuSwitcher::ShowConnectionToServerLost);
    type.Field("NoAdsNow", &MenuSwitcher::NoAdsNow);
    type.Field("DeleteSavedGame", &MenuSwitcher::DeleteSavedGame);
    type.Field("GroupsInformation", &MenuSwitcher::GroupsInformation);
    type.Field("ButtonActiveBases", &MenuSwitcher::ButtonActiveBases);
    type.Action("OpenPage", &MenuSwitcher::OpenPage);
    type.Action("ShowQuitMessage", &MenuSwitcher::ShowQuitMessage);
    type.Action("HideQuitMessage", &MenuSwitcher::HideQuitMessage);
    type.Action("DoQuitFromTheGame", &MenuSwitcher::DoQuitFromTheGame);
    type.Action("ShowConnectionLostMessage", &MenuSwitcher::ShowConnectionLostMessage);
    type.Action("HideConnectionLostMessage", &MenuSwitcher::HideConnectionLostMessage);
    type.Action("HideYouHaveBeenKicked", &MenuSwitcher::HideYouHaveBeenKicked);
    type.Action("ShowWaitNetworkConnection", &MenuSwitcher::ShowWaitNetworkConnection);
    type.Action("ShowNoAdsNow", &MenuSwitcher::ShowNoAdsNow);
    type.Action("HideNoAdsNow", &MenuSwitcher::HideNoAdsNow);
    type.Action("ShowDeleteSavedGame", &MenuSwitcher::ShowDeleteSavedGame);
    type.Action("HideDeleteSavedGame", &MenuSwitcher::HideDeleteSavedGame);
    type.Action("DoDeleteSavedGame", &MenuSwitcher::DoDeleteSavedGame);
    type.Action("ShowGroupsInformation", &MenuSwitcher::ShowGroupsInformation);
    type.Action("HideGroupsInformation", &MenuSwitcher::HideGroupsInformation);
    type.Action("CheckNetworkConnection", &MenuSwitcher::CheckNetworkConnection);
    type.Action("MoveToLoginScreen", &MenuSwitcher::MoveToLoginScreen);
    type.Action("OpenLeaderboard", &MenuSwitcher::OpenLeaderboard);
    type.Action("OpenAchievements", &MenuSwitcher::OpenAchievements);
    type.Action("OpenFriendsList", &MenuSwitcher::OpenFriendsList);
    type.Action("HideFrieldList", &MenuSwitcher::HideFrieldList);
    type.Action("UpdateActiveBases", &MenuSwitcher::UpdateActiveBases);
    type.Action("OpenSaveUI", &MenuSwitcher::OpenSaveUI);
}

// Resolves the name first, then treats some pages apart: LevelEditor loads a scene and Exit raises
// the quit notice, both leaving CurrentPage as it is, while Gift and Tutorial lead to Menu.
// OpenPage("Gift") on the Menu page therefore does nothing. An unknown name is logged and changes
// nothing.
void MenuSwitcher::OpenPage(const std::string& pageValue) {
    MainMenuPage page = MainMenuPage::None;
    if (!ParsePage(pageValue, page)) {
        Log::Error("MenuSwitcher: '{}' is not a page", pageValue);
        return;
    }
    if (page == MainMenuPage::LevelEditor) {
        SceneLoadingManager::LoadLocalScene("LevelEditor");
        return;
    }
    if (page == MainMenuPage::Exit) {
        Report("ClickedExit", true);
        SetShown(QuitMessage, true);
        return;
    }
    if (page == MainMenuPage::Gift || page == MainMenuPage::Tutorial) page = MainMenuPage::Menu;
    if (page == CurrentPage) return;

    // Collected before anything changes, because CurrentPage still names the page being left.
    std::vector<MenuBaseScript*> closing;
    for (const MenuPage& record : Pages)
        if (record.PageValue == CurrentPage)
            for (const auto& script : record.BaseScripts) closing.push_back(script.Get());
    int newIndex = -1;
    // The loop does not stop at a match, so with two records for one page the later one is used.
    for (std::size_t i = 0; i < Pages.size(); ++i)
        if (Pages[i].PageValue == page) newIndex = static_cast<int>(i);
    // A script that serves both pages is not told to close, though it does get TheMenuOpened again
    // below. Going from scripts {A, B} to {B, C} closes A and opens B and C.
    if (newIndex >= 0)
        for (const auto& script : Pages[static_cast<std::size_t>(newIndex)].BaseScripts)
            if (auto it = std::find(closing.begin(), closing.end(), script.Get()); it != closing.end())
                closing.erase(it);
    // Hides the objects of all other records, not just of the page being left, so the first call
    // also clears whatever the scene had switched on. Showing the target's objects comes later, so
    // one shared with another page ends up visible.
    for (std::size_t i = 0; i < Pages.size(); ++i)
        if (static_cast<int>(i) != newIndex)
            for (const auto& object : Pages[i].EnableObjects) SetShown(object, false);
    targetIndex_ = newIndex;
    for (MenuBaseScript* script : closing)
        if (script) script->TheMenuClosed();
    // Changes between the two hooks: TheMenuClosed still sees the old page here and TheMenuOpened
    // sees the new one.
    CurrentPage = page;
    // By now the other pages are hidden and CurrentPage has changed, so a page without a record
    // leaves no page objects on screen.
    if (newIndex < 0) {
        Log::Error("MenuSwitcher: the page {} has no record", pageValue);
        return;
    }
    const MenuPage& target = Pages[static_cast<std::size_t>(newIndex)];
    for (const auto& object : target.EnableObjects) SetShown(object, true);
    for (const auto& script : target.BaseScripts)
        if (MenuBaseScript* s = script.Get()) s->TheMenuOpened();
}

// Sends one event to two analytics services with different details. The mobile one gets FriendID
// whenever a profile exists, the engine one when `withFriendId` asks for it too: Report("NoExit",
// false) gives the engine PlayerName alone and the mobile service both.
void MenuSwitcher::Report(const std::string& event, bool withFriendId) {
    std::map<std::string, std::string> engine{{"PlayerName", Virtual::GetMyName()}};
    std::map<std::string, std::string> mobile = engine;
    if (SaveData* profile = Profile()) mobile["FriendID"] = profile->FriendsHander.MyFriendID;
    if (withFriendId) engine = mobile;
    phone::EngineAnalytics().Event(event, engine);
    phone::MobileAnalytics().Event(event, mobile);
}

void MenuSwitcher::ShowQuitMessage() {
    SetShown(QuitMessage, true);
}

void MenuSwitcher::HideQuitMessage() {
    Report("NoExit", false);
    SetShown(QuitMessage, false);
}

void MenuSwitcher::DoQuitFromTheGame() {
    // What changed since the last periodic save would otherwise be lost.
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    Report("DoExit", true);
    Application::RequestQuit();
}

void MenuSwitcher::ShowConnectionLostMessage() {
    SetShown(ConnectionLostMessage, true);
}
void MenuSwitcher::HideConnectionLostMessage() {
    SetShown(ConnectionLostMessage, false);
}
void MenuSwitcher::HideYouHaveBeenKicked() {
    SetShown(YouHaveBeenKicked, false);
}
// Unlike the paired notices around it, this one is both shown and hidden here, by its argument.
void MenuSwitcher::ShowWaitNetworkConnection(bool enabled) {
    SetShown(WaitNetworkConnection, enabled);
}
void MenuSwitcher::ShowNoAdsNow() {
    SetShown(NoAdsNow, true);
}
void MenuSwitcher::HideNoAdsNow() {
    SetShown(NoAdsNow, false);
}
void MenuSwitcher::ShowDeleteSavedGame() {
    SetShown(DeleteSavedGame, true);
}
void MenuSwitcher::HideDeleteSavedGame() {
    SetShown(DeleteSavedGame, false);
}
void MenuSwitcher::ShowGroupsInformation() {
    SetShown(GroupsInformation, true);
}
void MenuSwitcher::HideGroupsInformation() {
    SetShown(GroupsInformation, false);
}

// Replaces the profile in place and saves at once, so the blank one is also what is stored.
// Loading the menu scene again makes OnAwake and OnStart run on the new data. Without a save
// controller the notice closes and the scene reloads, but nothing is erased.
void MenuSwitcher::DoDeleteSavedGame() {
    if (SaveController* save = SaveController::instance.Get()) {
        save->Data = SaveData(static_cast<uint8_t>(0));
        save->SaveAll();
    }
    SetShown(DeleteSavedGame, false);
    Runtime::Get().LoadScene("Menu");
}

void MenuSwitcher::CheckNetworkConnection() {
    // A desktop reports no reachability of its own and counts as reachable; the login's check page
    // is what tells a missing network there.
    SetShown(ShowConnectionToServerLost, !web::DeviceReachable());
}

// Progress is saved before the connections are dropped and the scene is left. The network goes
// down before the account provider, and a missing provider is skipped.
void MenuSwitcher::MoveToLoginScreen() {
    if (SaveController* save = SaveController::instance.Get()) save->SaveAll();
    Virtual::Disconnect(false);
    if (AccountProcess* provider = AccountProcess::Current()) provider->Disconnect(nullptr);
    Runtime::Get().LoadScene("LoginScreen");
}

void MenuSwitcher::OpenLeaderboard() {
    if (AccountProcess* provider = AccountProcess::Current()) provider->OpenLeaderboardUI();
}

void MenuSwitcher::OpenAchievements() {
    if (AccountProcess* provider = AccountProcess::Current()) provider->OpenAchievementsUI();
}

void MenuSwitcher::OpenFriendsList() {
    if (FriendsSystem* friends = FriendsSystem::instance.Get()) friends->ChangeShow();
}

void MenuSwitcher::HideFrieldList() {
    if (FriendsSystem* friends = FriendsSystem::instance.Get()) friends->Close();
}

// The highlights do not watch CurrentPage themselves and OpenPage does not call this, so it has to
// be invoked after a page change for them to follow.
void MenuSwitcher::UpdateActiveBases() {
    for (const auto& base : ButtonActiveBases)
        if (ShowMenuButtonActiveBase* b = base.Get()) b->Refresh();
}

void MenuSwitcher::OnAwake() {
    SetShown(NoAdsNow, false);
    SetShown(WaitNetworkConnection, false);
    SetShown(QuitMessage, false);
    SetShown(ShowConnectionToServerLost, false);
    // Read here and cleared on the next line, so the kick notice appears on one entry to the menu
    // and not again on the next.
    SetShown(YouHaveBeenKicked, MonoExtensions::GetBool("KickedFromServer", false));
    MonoExtensions::SetBool("KickedFromServer", false);
    // Both flags are consumed on every entry: a notice is owed only when a game dropped the player.
    const bool locked = MonoExtensions::GetBool("ConnectionLostLocked", true);
    // The lock above defaults to true, so with nothing stored yet the notice is held back. This
    // entry then writes false, and from the next one on a stored loss shows unless the lock has
    // been set again.
    const bool lost = MonoExtensions::GetBool("ConnectionLost", false);
    MonoExtensions::SetBool("ConnectionLostLocked", false);
    MonoExtensions::SetBool("ConnectionLost", false);
    SetShown(ConnectionLostMessage, !locked && lost);
    // None differs from the pages OnStart asks for, so its OpenPage call is not dropped as a page
    // that is already open.
    CurrentPage = MainMenuPage::None;
    if (!BackgroundMaterial.empty())
        MeshRenderer::NamedMaterial(BackgroundMaterial)->SetFloat("LerpProgress", 0);
    if (!BacgkroundUIMaterial.empty())
        MeshRenderer::NamedMaterial(BacgkroundUIMaterial)->SetFloat("LerpProgress", 1);
    // 130 applies when the player has no stored MaxFPS.
    Time::SetTargetFrameRate(Preferences::GetInt("MaxFPS", 130));
    // The qualified name is needed because the member Shop hides the class of the same name inside
    // this class.
    if (vantrel::Shop* shop = Shop.Get()) shop->Wake();
}

void MenuSwitcher::BuildWeaponTable() const {
    // The heads-up display only needs each weapon's first skin to find its icon.
    std::vector<MenuWeaponInfo> table;
    // Each weapon is copied and the copy is trimmed, so the controllers keep their full lists: a
    // weapon with 5 skin packs enters the table with the first, and one with none or one is copied
    // as it is. `copy` refers into `table` and must not be used after the next emplace_back.
    for (const auto& controller : WeaponControllers)
        if (const MenuWeaponSelectBase* c = controller.Get())
            for (const MenuWeaponInfo& weapon : c->WeaponList()) {
                MenuWeaponInfo& copy = table.emplace_back(weapon);
                if (copy.SkinPacks.size() > 1)
                    copy.SkinPacks.erase(copy.SkinPacks.begin() + 1, copy.SkinPacks.end());
            }
    Virtual::Weapon = std::move(table);
}

// The page is opened last, so the scripts that get TheMenuOpened find the settings woken and the
// weapon table in place.
void MenuSwitcher::OnStart() {
    SaveData* profile = Profile();
    if (profile && RateUsController && OpenRateUs::ShouldAsk(profile->Profile.Level()))
        RateUsController->Open();
    StartRoutine(&MenuSwitcher::NetworkBanner);
    for (const auto& settings : Settings)
        if (Settings_Video_Main* s = settings.Get()) s->Wake();
    BuildWeaponTable();
    // NickSelected sets NameWriteEnded, so a player who has confirmed a name goes straight to the
    // menu. A missing profile counts as unconfirmed.
    OpenPage(profile && profile->NameWriteEnded ? "Menu" : "PlayerName");
}

// Checks at once and then every second, so the banner also goes away by itself within about a
// second of the network coming back.
Routine MenuSwitcher::NetworkBanner() {
    for (;;) {
        CheckNetworkConnection();
        co_await Seconds(1);
    }
}

void MenuSwitcher::OnUpdate() {
    const MenuPage* target = Target();
    // Escape leads back to Menu from pages marked NeedBack. The target is tested first because
    // there may be no open page record.
    if (target && target->NeedBack && Input::Get().GetKeyDown(Key::Escape)) {
        OpenPage("Menu");
        if (UI_ButtonSound* sound = Sound.Get()) sound->OnClick();
    }
}

// Per-platform page --------------------------------------------------------------------------------

const std::vector<RecordMember<MenuPlatformedSwitcher::Container>>&
MenuPlatformedSwitcher::Container::Members() {
    static const std::vector<RecordMember<Container>> members = {
        Member("Platform", &Container::Platform),
        Member("All", &Container::All),
        Member("Switcher", &Container::Switcher),
    };
    return members;
}

void MenuPlatformedSwitcher::Describe(Type<MenuPlatformedSwitcher>& type) {
    type.Field("Containers", &MenuPlatformedSwitcher::Containers);
    // The described name is "MenuSwitcher" while the member is Switcher, so renaming the member
    // does not change the name it is described under.
    type.Field("MenuSwitcher", &MenuPlatformedSwitcher::Switcher);
    type.Field("UsePause", &MenuPlatformedSwitcher::UsePause);
    type.Action("Back", &MenuPlatformedSwitcher::Back);
}

// Picks the container for the running platform and hides the others; the two hooks below then pass
// page events on to the chosen one's script. The choice is made once and kept in chosen_, which
// stays negative when there are no containers.
void MenuPlatformedSwitcher::OnAwake() {
    for (std::size_t i = 0; i < Containers.size(); ++i)
        if (Containers[i].Platform == static_cast<int32_t>(Virtual::Platform))
            chosen_ = static_cast<int>(i);
        else
            SetShown(Containers[i].All, false);
    // Falls back to the first container: with entries for platforms 1 and 2 on platform 3, the
    // loop hides both and the next line shows the first again.
    if (chosen_ < 0 && !Containers.empty()) chosen_ = 0;
    if (chosen_ >= 0) SetShown(Containers[static_cast<std::size_t>(chosen_)].All, true);
}

void MenuPlatformedSwitcher::TheMenuOpened() {
    if (chosen_ >= 0)
        if (MenuBaseScript* s = Containers[static_cast<std::size_t>(chosen_)].Switcher.Get())
            s->TheMenuOpened();
}

void MenuPlatformedSwitcher::TheMenuClosed() {
    if (chosen_ >= 0)
        if (MenuBaseScript* s = Containers[static_cast<std::size_t>(chosen_)].Switcher.Get())
            s->TheMenuClosed();
}

void MenuPlatformedSwitcher::Back() {
    // Inside a game this page is one of the pause menu's, which steps back on its own.
    if (UsePause) {
        // With no CurrentMenu the press does nothing; it does not fall through to the main menu's
        // switcher.
        if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->OpenMenu();
    } else if (MenuSwitcher* s = Switcher.Get()) {
        s->OpenPage("Menu");
    }
}

// Highlights ----------------------------------------------------------------------------------------

void ShowMenuButtonActiveBase::Describe(Type<ShowMenuButtonActiveBase>& type) {
    type.Field("Active", &ShowMenuButtonActiveBase::Active);
    type.State("lastActive", &ShowMenuButtonActiveBase::lastActive);
}

// The flag and the object are both forced off before Refresh, because Refresh acts on a difference
// from lastActive and would leave a wrongly visible object alone.
void ShowMenuButtonActiveBase::OnAwake() {
    lastActive = false;
    SetShown(Active, false);
    Refresh();
}

// Asks the derived class through mineActive and touches the object when the answer has changed, so
// it can be called as often as needed.
void ShowMenuButtonActiveBase::Refresh() {
    const bool now = mineActive();
    if (now == lastActive) return;
    lastActive = now;
    SetShown(Active, now);
}

void ShowMainMenuTopButton::Describe(Type<ShowMainMenuTopButton>& type) {
    type.Base<ShowMenuButtonActiveBase>();
    type.Field("MenuSwitcher", &ShowMainMenuTopButton::Switcher);
    type.Field("minePage", &ShowMainMenuTopButton::minePage);
}

bool ShowMainMenuTopButton::mineActive() {
    MenuSwitcher* s = Switcher.Get();
    // A button without a switcher counts as inactive.
    return s && s->CurrentPage == minePage;
}

// Name page -----------------------------------------------------------------------------------------

void MenuPlayerName::Describe(Type<MenuPlayerName>& type) {
    type.Field("InputField", &MenuPlayerName::Input);
    type.Field("SelectButton", &MenuPlayerName::SelectButton);
    type.Field("MenuController", &MenuPlayerName::MenuController);
    type.Action("NickSelected", &MenuPlayerName::NickSelected);
}

// Refuses an empty name, a single space and a single no-break space. The whole text is compared
// and nothing is trimmed.
bool MenuPlayerName::Acceptable(const std::string& name) {
    return !name.empty() && name != " " && name != "\u00A0";
}

void MenuPlayerName::TheMenuOpened() {
    // Starts the field with the current name, so a player can confirm it without typing.
    if (InputField* input = Input.Get()) input->SetText(Virtual::GetMyName());
}

void MenuPlayerName::OnUpdate() {
    // Tested every frame, so the button comes and goes as the player types. A missing input field
    // keeps it hidden.
    SetShown(SelectButton, Input && Acceptable(Input->Text()));
}

void MenuPlayerName::NickSelected() {
    // Checked again here, since the action does not depend on the button's visibility, which was
    // settled in an earlier update.
    if (!Input || !Acceptable(Input->Text())) return;
    // Stored before the page opens, because scripts such as ShowPlayerName read the name in
    // TheMenuOpened.
    Virtual::SetMyName(Input->Text());
    if (MenuSwitcher* s = MenuController.Get()) s->OpenPage("Menu");
    // Makes OnStart open Menu instead of the name page on later entries.
    if (SaveData* profile = Profile()) profile->NameWriteEnded = true;
}

void ShowPlayerName::Describe(Type<ShowPlayerName>& type) {
    type.Field("Text", &ShowPlayerName::Text);
}

// The label is filled when the page opens, so a name changed while it is open appears at the next
// opening.
void ShowPlayerName::TheMenuOpened() {
    if (Label* text = Text.Get()) text->SetText(Virtual::GetMyName());
}

}  // namespace vantrel
