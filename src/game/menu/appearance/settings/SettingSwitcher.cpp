/*
 * Switches the tabs of a settings screen and picks the layout for the platform. SettingsSwitcher
 * chooses a container when it wakes and forwards the page hooks to that container's
 * SettingSwitcher, whose OpenPage shows one tab and records it in CurrentPage. Each
 * SettingsHightlight polls that field to colour its button. InMenu and UsePause tell the main menu
 * from a running game and decide where Escape and Back lead.
 */
#include "game/menu/appearance/settings/SettingSwitcher.h"

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "game/core/Virtual.h"
#include "game/hud/CurrentMenu.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/appearance/PageSwitch.h"

namespace vantrel {

const std::vector<RecordMember<SettingsPage>>& SettingsPage::Members() {
    static const std::vector<RecordMember<SettingsPage>> members = {
        Member("PageValue", &SettingsPage::PageValue),
        Member("EnableObjects", &SettingsPage::EnableObjects),
    };
    return members;
}

void SettingSwitcher::Describe(Type<SettingSwitcher>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Pages", &SettingSwitcher::Pages);
    type.Field("InMenu", &SettingSwitcher::InMenu);
    type.Field("Sound", &SettingSwitcher::Sound);
    type.Field("MenuController", &SettingSwitcher::MenuController);
    type.State("CurrentPage", &SettingSwitcher::CurrentPage);
    type.Action("OpenPage", &SettingSwitcher::OpenPage);
}

void SettingSwitcher::DescribeEnums() {
    DescribeEnum<SettingsMenuPage>({{"Select", SettingsMenuPage::Select},
                                    {"Controls", SettingsMenuPage::Controls},
                                    {"Audio", SettingsMenuPage::Audio},
                                    {"Video", SettingsMenuPage::Video},
                                    {"Gameplay", SettingsMenuPage::Gameplay}});
}

// An unknown name is logged and leaves the open tab as it was.
void SettingSwitcher::OpenPage(const std::string& pageValue) {
    SettingsMenuPage value = SettingsMenuPage::Select;
    if (!ParsePage(pageValue, value)) {
        Log::Error("SettingSwitcher: no tab {}", pageValue);
        return;
    }
    // The last record of the tab wins.
    std::size_t target = Pages.size();
    for (std::size_t i = 0; i < Pages.size(); ++i)
        if (Pages[i].PageValue == value) target = i;
    ShowOnlyPage(Pages, target);
    if (target < Pages.size())
        for (const auto& o : Pages[target].EnableObjects) ScrollToTab(o.Get());
    // Set even when no record matched, so the highlights and the Escape handling follow the tab
    // that was asked for.
    CurrentPage = value;
}

void SettingSwitcher::ScrollToTab(SceneObject* tab) {
    // The tabs share one scrolled body: the tab that shows becomes what it scrolls, from its top.
    SceneObject* parent = tab ? tab->Parent() : nullptr;
    ScrollView* view = parent ? parent->GetComponent<ScrollView>() : nullptr;
    RectTransform* rect = tab->GetComponent<RectTransform>();
    // A tab whose parent has no ScrollView, or that has no rectangle of its own, shows without
    // scrolling being touched.
    if (!view || !rect) return;
    view->SetContent(rect);
    view->SetVerticalPosition(0);
}

// In the main menu Escape takes two steps: from a tab back to Select, then from Select to the
// "Menu" page. In a game it returns the tabs to Select and calls OpenMenu only if the in-game menu
// exists and is not active.
void SettingSwitcher::OnUpdate() {
    if (!Input::Get().GetKeyDown(Key::Escape)) return;
    if (!InMenu) {
        // In a game the in-game menu state reads Escape itself and steps back to the pause page; a
        // second toggle here would skip it.
        CurrentMenu* menu = CurrentMenu::instance.Get();
        if (!menu || !menu->IsActiveAndEnabled()) {
            if (menu) menu->OpenMenu();
        }
        if (CurrentPage != SettingsMenuPage::Select) OpenPage("Select");
    } else if (CurrentPage != SettingsMenuPage::Select) {
        OpenPage("Select");
    } else if (MenuController) {
        MenuController->OpenPage("Menu");
    }
    // Reached on every Escape press, whichever branch ran.
    if (Sound) Sound->OnClick();
}

const std::vector<RecordMember<SettingsSwitcher::Container>>& SettingsSwitcher::Container::Members() {
    static const std::vector<RecordMember<Container>> members = {
        Member("Platform", &Container::Platform),
        Member("All", &Container::All),
        Member("Switcher", &Container::Switcher),
    };
    return members;
}

void SettingsSwitcher::Describe(Type<SettingsSwitcher>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Containers", &SettingsSwitcher::Containers);
    type.Field("MenuSwitcher", &SettingsSwitcher::Menu);
    type.Field("UsePause", &SettingsSwitcher::UsePause);
    type.Action("Back", &SettingsSwitcher::Back);
}

// Hides the layouts of other platforms and remembers the matching one. The choice is made once,
// and the page hooks and OnEnable depend on it.
void SettingsSwitcher::OnAwake() {
    for (std::size_t i = 0; i < Containers.size(); ++i) {
        if (Containers[i].Platform == static_cast<int32_t>(Virtual::Platform)) {
            chosen_ = static_cast<int>(i);
        } else if (Containers[i].All) {
            Containers[i].All->SetActive(false);
        }
    }
    // With no match the first layout serves as fallback. The loop has just hidden it, so it must
    // be switched on again below. An empty list leaves chosen_ at -1, which the hooks test for.
    if (chosen_ < 0 && !Containers.empty()) chosen_ = 0;
    if (chosen_ >= 0 && Containers[static_cast<std::size_t>(chosen_)].All)
        Containers[static_cast<std::size_t>(chosen_)].All->SetActive(true);
}

void SettingsSwitcher::OnEnable() {
    // With UsePause set, being enabled counts as opening the page, so the screen starts on the
    // Select tab each time.
    if (UsePause) TheMenuOpened();
}

void SettingsSwitcher::TheMenuOpened() {
    if (chosen_ < 0) return;
    if (SettingSwitcher* s = Containers[static_cast<std::size_t>(chosen_)].Switcher.Get()) s->TheMenuOpened();
}

void SettingsSwitcher::TheMenuClosed() {
    if (chosen_ < 0) return;
    if (SettingSwitcher* s = Containers[static_cast<std::size_t>(chosen_)].Switcher.Get()) s->TheMenuClosed();
}

// Leaves the screen at once from whatever tab is open, unlike Escape, which goes through Select
// first.
void SettingsSwitcher::Back() {
    if (UsePause) {
        if (CurrentMenu* menu = CurrentMenu::instance.Get()) menu->OpenMenu();
    } else if (Menu) {
        Menu->OpenPage("Menu");
    }
}

void SettingsHightlight::Describe(Type<SettingsHightlight>& type) {
    type.Field("Image", &SettingsHightlight::Image);
    type.Field("myValue", &SettingsHightlight::myValue);
    type.Field("Normal", &SettingsHightlight::Normal);
    type.Field("Hightlight", &SettingsHightlight::Hightlight);
    type.Field("Switcher", &SettingsHightlight::Switcher);
}

void SettingsHightlight::OnUpdate() {
    if (!Image || !Switcher) return;
    const Color want = Switcher->CurrentPage == myValue ? Hightlight : Normal;
    // Runs every frame, so the colour is written only when it differs.
    if (Image->GetColor() != want) Image->SetColor(want);
}

}  // namespace vantrel
