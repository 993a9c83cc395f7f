#pragma once
// The settings screen's tabs, its per-platform layout and the tab highlights. It exists twice: as a
// page of the main menu and inside games, opened from the pause page.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class SceneObject;
class Panel;
class MenuSwitcher;
class UI_ButtonSound;

enum class SettingsMenuPage : int32_t { Select = 0, Controls = 1, Audio = 2, Video = 3, Gameplay = 4 };

/// One tab and what shows with it.
struct SettingsPage {
    static const std::vector<RecordMember<SettingsPage>>& Members();
    SettingsMenuPage PageValue = SettingsMenuPage::Select;
    std::vector<Ref<SceneObject>> EnableObjects;
};

template <>
struct FieldTraits<SettingsPage> : RecordTraits<SettingsPage> {};

/// The tabs of one settings screen, with the back key.
class SettingSwitcher : public MenuBaseScript {
public:
    static void Describe(Type<SettingSwitcher>& type);
    static void DescribeEnums();

    std::vector<SettingsPage> Pages;
    SettingsMenuPage CurrentPage = SettingsMenuPage::Select;
    bool InMenu = true;
    Ref<UI_ButtonSound> Sound;
    Ref<MenuSwitcher> MenuController;

    void OpenPage(const std::string& pageValue);
    void TheMenuOpened() override { OpenPage("Select"); }

private:
    void OnUpdate() override;
    static void ScrollToTab(SceneObject* tab);
};

/// Picks the settings layout of the running platform and forwards the page hooks to it.
class SettingsSwitcher : public MenuBaseScript {
public:
    static void Describe(Type<SettingsSwitcher>& type);
    struct Container {
        static const std::vector<RecordMember<Container>>& Members();
        int32_t Platform = 1;
        Ref<SceneObject> All;
        Ref<SettingSwitcher> Switcher;
    };
    std::vector<Container> Containers;
    Ref<vantrel::MenuSwitcher> Menu;
    bool UsePause = false;

    void TheMenuOpened() override;
    void TheMenuClosed() override;
    void Back();

private:
    void OnAwake() override;
    void OnEnable() override;
    int chosen_ = -1;
};

template <>
struct FieldTraits<SettingsSwitcher::Container> : RecordTraits<SettingsSwitcher::Container> {};

/// Lights a tab button while its tab is open.
class SettingsHightlight : public Component {
public:
    static void Describe(Type<SettingsHightlight>& type);
    Ref<Panel> Image;
    SettingsMenuPage myValue = SettingsMenuPage::Select;
    Color Normal{0.13f, 0.15f, 0.2f, 0.92f}, Hightlight{1, 0.58f, 0.16f, 1};
    Ref<SettingSwitcher> Switcher;

private:
    void OnUpdate() override;
};

}  // namespace vantrel
