/*
 * Switches between sub-pages by name: the scripts of the page being left are closed, the objects
 * of the other pages are hidden, and then the new page's objects are shown and its scripts opened.
 * OpenPage does this work, and the menu's open and close calls and the Escape key lead into it or
 * reset its state. CurrentPage holds the name, lastPage_ the index of the page whose scripts are
 * open, and PreviousMenuList the names to go back to.
 */
#include "game/menu/appearance/WeaponSwitcher.h"

#include "game/menu/appearance/PageSwitch.h"

#include "base/Log.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/appearance/shop/Cases.h"

namespace vantrel {

const std::vector<RecordMember<WeaponPagePack>>& WeaponPagePack::Members() {
    static const std::vector<RecordMember<WeaponPagePack>> members = {
        Member("PageName", &WeaponPagePack::PageName),
        Member("EnableObjects", &WeaponPagePack::EnableObjects),
        Member("BaseScripts", &WeaponPagePack::BaseScripts),
    };
    return members;
}

void WeaponSwitcher::Describe(Type<WeaponSwitcher>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Pages", &WeaponSwitcher::Pages);
    type.Field("MenuController", &WeaponSwitcher::MenuController);
    type.Field("CaseOpenController", &WeaponSwitcher::CaseOpenController);
    type.Field("Sound", &WeaponSwitcher::Sound);
    type.State("CurrentPage", &WeaponSwitcher::CurrentPage);
    type.State("PreviousMenuList", &WeaponSwitcher::PreviousMenuList);
    type.Action("OpenPage", &WeaponSwitcher::OpenPage);
}

void WeaponSwitcher::DescribeEnums() {
    DescribeEnum<WeaponPage>({{"Select", WeaponPage::Select},
                              {"MainWeapon", WeaponPage::MainWeapon},
                              {"SecondWeapon", WeaponPage::SecondWeapon},
                              {"Grenade", WeaponPage::Grenade},
                              {"MeleeWeapon", WeaponPage::MeleeWeapon},
                              {"Hat", WeaponPage::Hat},
                              {"PlayerModel", WeaponPage::PlayerModel},
                              {"Trail", WeaponPage::Trail},
                              {"Case", WeaponPage::Case},
                              {"CaseShowcase", WeaponPage::CaseShowcase},
                              {"Inventory", WeaponPage::Inventory},
                              {"None", WeaponPage::None},
                              {"Shop", WeaponPage::Shop},
                              {"Customization", WeaponPage::Customization},
                              {"Sandbox", WeaponPage::Sandbox},
                              {"Mafia", WeaponPage::Mafia},
                              {"Murder", WeaponPage::Murder}});
}

// Going forward pushes the page being left, while "Previous" pops a name and pushes nothing, so
// there is no way forward again. With CurrentPage "Select" and history {"Select"}, opening "Hat"
// gives {"Select", "Select"}; "Previous" then returns to "Select" and leaves {"Select"}.
void WeaponSwitcher::OpenPage(const std::string& pageValue) {
    std::string name = pageValue;
    if (name == "Previous") {
        // An empty history goes back to the choice page.
        if (PreviousMenuList.empty()) {
            name = "Select";
        } else {
            // The name is copied out before pop_back destroys the stored string.
            name = PreviousMenuList.back();
            PreviousMenuList.pop_back();
        }
    } else if (CurrentPage != "None") {
        PreviousMenuList.push_back(CurrentPage);
    }
    // An index of -1 means no page is open, so nothing is closed. Scripts close while their page's
    // objects are still as they were, before ShowOnlyPage hides them. A page named "None" gets no
    // close call here.
    if (lastPage_ >= 0 && lastPage_ < static_cast<int>(Pages.size())) {
        const WeaponPagePack& open = Pages[static_cast<std::size_t>(lastPage_)];
        if (!open.BaseScripts.empty() && open.PageName != "None")
            for (const auto& s : open.BaseScripts)
                if (s) s->TheMenuClosed();
    }
    // The search does not stop at the first match, so the last of several pages with one name is
    // taken.
    int target = -1;
    for (std::size_t i = 0; i < Pages.size(); ++i)
        if (Pages[i].PageName == name) target = static_cast<int>(i);
    if (target < 0) {
        // An unknown name falls back to the first page; with no pages there is nothing to show.
        Log::Error("Wrong target {}", name);
        if (Pages.empty()) return;
        target = 0;
    }
    ShowOnlyPage(Pages, static_cast<std::size_t>(target));
    const WeaponPagePack& page = Pages[static_cast<std::size_t>(target)];
    // Set before the scripts open, so a script that reads CurrentPage in TheMenuOpened sees the
    // new name.
    CurrentPage = name;
    for (const auto& s : page.BaseScripts)
        if (s) s->TheMenuOpened();
    lastPage_ = target;
}

// Drops the history of an earlier visit and seeds it, so that "Previous" has the choice page to
// return to.
void WeaponSwitcher::TheMenuOpened() {
    PreviousMenuList.clear();
    PreviousMenuList.push_back("Select");
    OpenPage("Select");
}

void WeaponSwitcher::TheMenuClosed() {
    if (lastPage_ >= 0 && lastPage_ < static_cast<int>(Pages.size()))
        for (const auto& s : Pages[static_cast<std::size_t>(lastPage_)].BaseScripts)
            if (s) s->TheMenuClosed();
    // Without this reset the next OpenPage would close the same scripts a second time. The name
    // "None" likewise keeps that call from adding a page to the history.
    lastPage_ = -1;
    CurrentPage = "None";
    PreviousMenuList.clear();
}

// Escape goes to the choice page from any other sub-page, not one step back through the history,
// and from the choice page to the main menu. The click sounds in every case, even when an opening
// case keeps the page where it is.
void WeaponSwitcher::OnUpdate() {
    if (!Input::Get().GetKeyDown(Key::Escape)) return;
    if (CurrentPage == "Select") {
        if (MenuController) MenuController->OpenPage("Menu");
    } else if (CurrentPage == "CaseShowcase" && CaseOpenController && CaseOpenController->caseActive) {
        // A case being opened holds the page.
    } else {
        // The outer menu is brought to its weapon page first if it stands elsewhere, and then the
        // choice page is opened within it.
        if (MenuController && MenuController->CurrentPage != MainMenuPage::Weapon)
            MenuController->OpenPage("Weapon");
        OpenPage("Select");
    }
    if (Sound) Sound->OnClick();
}

}  // namespace vantrel
