#pragma once
// The golf section of the main menu's singleplayer page: a small switcher between choosing and starting
// a new course, the new-course page with its map grid and rules, and the continue panel.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/RecordTraits.h"
#include "game/core/ServerGameSetting.h"
#include "game/menu/MenuBaseScript.h"

namespace vantrel {

class Label;
class MenuSwitcher;
class Panel;
class SceneObject;
class Translator;
class UI_ButtonSound;
class UI_SelectBase;
enum class GamePlatform : int32_t;

enum class GolfSingleplayerPage : int32_t { Select = 0, Newgame = 1 };

/// One page of the golf section: what shows with it and which scripts it tells.
struct GolfSingleplayerPageContainer {
    static const std::vector<RecordMember<GolfSingleplayerPageContainer>>& Members();
    GolfSingleplayerPage PageValue = GolfSingleplayerPage::Select;
    std::vector<Ref<SceneObject>> EnableObjects;
    std::vector<Ref<MenuBaseScript>> BaseScripts;
    /// The back key also returns to the main menu.
    bool NeedBack = false;
};

template <>
struct FieldTraits<GolfSingleplayerPageContainer> : RecordTraits<GolfSingleplayerPageContainer> {};

/// Shows one page of the golf section at a time; the back key returns to its first page.
class Golf_Singleplayer : public MenuBaseScript {
public:
    static void Describe(Type<Golf_Singleplayer>& type);
    static void DescribeEnums();

    std::vector<GolfSingleplayerPageContainer> Pages;
    GolfSingleplayerPage CurrentPage = GolfSingleplayerPage::Select;
    bool openPage = true;
    Ref<UI_ButtonSound> Sound;
    Ref<vantrel::MenuSwitcher> Switcher;  // "MenuSwitcher" in content
    bool Awaked = false;

    /// Opens the page of that member name; a name that is no page is logged and ignored.
    void OpenPage(const std::string& pageValue);
    /// The open page, or none before the first opening.
    const GolfSingleplayerPageContainer* target() const;

private:
    void OnAwake() override;
    void OnUpdate() override;
    int targetIndex_ = -1;
};

/// The new-course widgets of one platform.
struct NewFieldObjects {
    static const std::vector<RecordMember<NewFieldObjects>>& Members();
    Ref<SceneObject> All;
    GamePlatform Platform{1};
    Ref<UI_SelectBase> Maps;
};

template <>
struct FieldTraits<NewFieldObjects> : RecordTraits<NewFieldObjects> {};

/// The new-course page: a map grid led by an any-map entry, and the rules of the course.
class Golf_MenuNewField : public MenuBaseScript {
public:
    static void Describe(Type<Golf_MenuNewField>& type);

    std::vector<NewFieldObjects> Objects;
    bool Ready = false;
    int32_t id = 0;
    Ref<Translator> AnyText;
    std::string AnyMap;
    /// -1: any map.
    int32_t CurrentMapID = -1;
    int32_t InGameMaps = 0;
    std::vector<ServerGameSetting> GameSettings;
    bool Awaked = false;

    std::string GetGameSetting(const std::string& Key, const std::string& DefaultValue);
    void ChangeGameSetting(const std::string& Key, const std::string& NewValue);
    void MapIDChanged(int32_t id);
    /// Settles the map index; a singleplayer course is not started from here.
    void StartGame();
    /// The platform set in use, chosen on first use.
    NewFieldObjects* Chosen();

private:
    void OnAwake() override;
    void FillMaps();
};

/// The panel that offers to go on with the last course; nothing fills it and its button only looks up
/// the golf mode.
class Golf_MenuContinue : public MenuBaseScript {
public:
    static void Describe(Type<Golf_MenuContinue>& type);
    Ref<Label> HoleNumber;
    Ref<Panel> MapIcon;
    Ref<Label> ServerName;
    void PlayLastHole();
    /// The rules a continued course would keep: none.
    std::vector<ServerGameSetting> GameSettings() const { return {}; }
};

}  // namespace vantrel
