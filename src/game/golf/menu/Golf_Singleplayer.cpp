/*
 * Runs the golf pages of the singleplayer menu: Golf_Singleplayer switches between page
 * containers, and Golf_MenuNewField fills the map grid and keeps the chosen map and rules. A page
 * request arrives as a name, is turned into an enum value, hides the objects of the other pages,
 * shows its own and then tells the scripts of that page. The new-course page settles on one
 * platform's widget set at first use and works through that set from then on. Its map index is one
 * less than the grid position, because the grid starts with the any-map entry.
 */
#include "game/golf/menu/Golf_Singleplayer.h"

#include "base/Log.h"
#include "base/Random.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"

namespace vantrel {

namespace {
// Compares with the current state first, so SetActive is called just on a real change. An empty
// reference is ignored.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get())
        if (o->ActiveSelf() != shown) o->SetActive(shown);
}

// Null when there is no gamemode database or it holds no golf mode, so callers must check the
// result.
GamemodeDB* GolfMode() {
    GamemodesDB* modes = ObjectInPool::GetGamemodesDB();
    return modes ? modes->FindGamemode(GamemodeType::Golf) : nullptr;
}
}  // namespace

// Page switcher -------------------------------------------------------------------------------------

const std::vector<RecordMember<GolfSingleplayerPageContainer>>& GolfSingleplayerPageContainer::Members() {
    // Built on the first call and shared afterwards. A member that is not listed here is unknown
    // to code that reads the record through this table.
    static const std::vector<RecordMember<GolfSingleplayerPageContainer>> members = {
        Member("PageValue", &GolfSingleplayerPageContainer::PageValue),
        Member("EnableObjects", &GolfSingleplayerPageContainer::EnableObjects),
        Member("BaseScripts", &GolfSingleplayerPageContainer::BaseScripts),
        Member("NeedBack", &GolfSingleplayerPageContainer::NeedBack),
    };
    return members;
}

void Golf_Singleplayer::DescribeEnums() {
    DescribeEnum<GolfSingleplayerPage>(
        {{"Select", GolfSingleplayerPage::Select}, {"Newgame", GolfSingleplayerPage::Newgame}});
}

void Golf_Singleplayer::Describe(Type<Golf_Singleplayer>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Pages", &Golf_Singleplayer::Pages);
    type.Field("openPage", &Golf_Singleplayer::openPage);
    type.Field("Sound", &Golf_Singleplayer::Sound);
    type.Field("MenuSwitcher", &Golf_Singleplayer::Switcher);
    type.State("CurrentPage", &Golf_Singleplayer::CurrentPage);
    type.State("Awaked", &Golf_Singleplayer::Awaked);
    type.Action("OpenPage", &Golf_Singleplayer::OpenPage);
}

// The pointer leads into Pages, so it must not be kept across a change of that vector. The range
// check also covers the starting index of -1.
const GolfSingleplayerPageContainer* Golf_Singleplayer::target() const {
    return targetIndex_ < 0 || targetIndex_ >= static_cast<int>(Pages.size()) ? nullptr
                                                                              : &Pages[targetIndex_];
}

// Awaked makes a second wake do nothing, so "Select" is not requested again; a repeated request
// would count as leaving for the main menu. With openPage off in content, no page is opened here
// and target() stays null.
void Golf_Singleplayer::OnAwake() {
    if (Awaked) return;
    Awaked = true;
    if (openPage) {
        OpenPage("Select");
        openPage = false;
    }
}

void Golf_Singleplayer::OpenPage(const std::string& pageValue) {
    const auto& names = EnumNames<GolfSingleplayerPage>::values;
    const auto named =
        std::find_if(names.begin(), names.end(), [&](const auto& n) { return n.first == pageValue; });
    // An unknown name stops here, before anything is hidden, so the page on show stays as it was.
    if (named == names.end()) {
        Log::Error("Golf_Singleplayer: '{}' is not a page", pageValue);
        return;
    }
    const GolfSingleplayerPage page = named->second;
    // A second Select leaves the golf section for the main menu. The first opening, at wake, is none:
    // the section wakes when the singleplayer page first shows, and would close that page at once.
    if (page == GolfSingleplayerPage::Select && CurrentPage == GolfSingleplayerPage::Select && target())
        if (vantrel::MenuSwitcher* menu = Switcher.Get()) menu->OpenPage("Menu");
    // Hiding comes before showing, so an object listed by both the old and the new page ends up
    // active. In the reverse order it would end up hidden.
    for (const GolfSingleplayerPageContainer& other : Pages)
        if (other.PageValue != page)
            for (const Ref<SceneObject>& object : other.EnableObjects)
                if (object && object->ActiveSelf()) object->SetActive(false);
    // The first container with the wanted value wins, and the return below skips later ones with
    // the same value.
    for (std::size_t i = 0; i < Pages.size(); ++i) {
        if (Pages[i].PageValue != page) continue;
        targetIndex_ = static_cast<int>(i);
        for (const Ref<SceneObject>& object : Pages[i].EnableObjects)
            if (object && !object->ActiveSelf()) object->SetActive(true);
        // The index and CurrentPage are both set before the scripts are told, so a script that
        // asks for the open page in TheMenuOpened gets the new one.
        CurrentPage = page;
        for (const Ref<MenuBaseScript>& script : Pages[i].BaseScripts)
            if (MenuBaseScript* s = script.Get()) s->TheMenuOpened();
        return;
    }
}

// Back from Newgame just shows Select, since CurrentPage is still Newgame when OpenPage tests it.
// Back from an open Select goes to the main menu from inside OpenPage.
void Golf_Singleplayer::OnUpdate() {
    if (!Input::Get().GetKeyDown(Key::Escape)) return;
    OpenPage("Select");
    // Read after the switch, so the NeedBack tested is that of the page now open, not of the page
    // just left.
    const GolfSingleplayerPageContainer* shown = target();
    if (shown && shown->NeedBack)
        if (vantrel::MenuSwitcher* menu = Switcher.Get()) menu->OpenPage("Menu");
    if (UI_ButtonSound* sound = Sound.Get()) sound->OnClick();
}

// New course ----------------------------------------------------------------------------------------

const std::vector<RecordMember<NewFieldObjects>>& NewFieldObjects::Members() {
    static const std::vector<RecordMember<NewFieldObjects>> members = {
        Member("All", &NewFieldObjects::All),
        Member("Platform", &NewFieldObjects::Platform),
        Member("Maps", &NewFieldObjects::Maps),
    };
    return members;
}

void Golf_MenuNewField::Describe(Type<Golf_MenuNewField>& type) {
    type.Base<MenuBaseScript>();
    type.Field("Objects", &Golf_MenuNewField::Objects);
    type.Field("AnyText", &Golf_MenuNewField::AnyText);
    type.Field("AnyMap", &Golf_MenuNewField::AnyMap);
    type.State("Ready", &Golf_MenuNewField::Ready);
    type.State("id", &Golf_MenuNewField::id);
    type.State("CurrentMapID", &Golf_MenuNewField::CurrentMapID);
    type.State("InGameMaps", &Golf_MenuNewField::InGameMaps);
    type.State("Awaked", &Golf_MenuNewField::Awaked);
    type.Action("StartGame", &Golf_MenuNewField::StartGame);
}

// Chooses once and then returns the same set. An empty Objects returns null before Ready is set,
// so a later call can still choose. The pointer leads into Objects and does not outlive a change
// of that vector.
NewFieldObjects* Golf_MenuNewField::Chosen() {
    if (Objects.empty()) return nullptr;
    if (!Ready) {
        Ready = true;
        for (const NewFieldObjects& set : Objects) SetShown(set.All, false);
        // The fallback when no set matches the platform: set 0 is returned, but its objects stay
        // hidden because showing happens on a match.
        id = 0;
        for (std::size_t i = 0; i < Objects.size(); ++i)
            if (Objects[i].Platform == Virtual::Platform) {
                id = static_cast<int32_t>(i);
                SetShown(Objects[i].All, true);
                break;
            }
    }
    return &Objects[static_cast<std::size_t>(id)];
}

void Golf_MenuNewField::OnAwake() {
    // Keeps a second wake from adding MapIDChanged to the event twice.
    if (Awaked) return;
    Awaked = true;
    NewFieldObjects* set = Chosen();
    FillMaps();
    if (set && set->Maps) set->Maps->OnSelectChanged.Add(this, &Golf_MenuNewField::MapIDChanged);
}

// Rebuilds the whole list and replaces the old one, so filling again does not pile up entries.
// Without a map widget it returns early and leaves InGameMaps as it was.
void Golf_MenuNewField::FillMaps() {
    NewFieldObjects* set = Chosen();
    UI_SelectBase* maps = set ? set->Maps.Get() : nullptr;
    if (!maps) return;
    std::vector<UI_SelectContainer> entries{
        {AnyText ? AnyText->LastText() : std::string(), ObjectInPool::LoadOnceTexture(AnyMap)}};
    InGameMaps = 0;
    GamemodesDB* modes = ObjectInPool::GetGamemodesDB();
    // The list offers the maps of the mode numbered 0, as it always has.
    if (GamemodeDB* mode = modes ? modes->FindGamemode(0) : nullptr) {
        for (GamemodeMapDB& map : mode->Maps) entries.emplace_back(map.ShowName(), map.Icon2x1());
        // Counts the maps without the leading any-map entry: 4 maps give 5 entries and an
        // InGameMaps of 4.
        InGameMaps = static_cast<int32_t>(mode->Maps.size());
    }
    maps->ContainerPool = std::move(entries);
}

void Golf_MenuNewField::MapIDChanged(int32_t chosen) {
    // Undoes the shift made by the leading entry: grid position 0 becomes -1, any map, and
    // position 3 becomes map 2.
    CurrentMapID = chosen - 1;
}

// A miss also stores the default, so the first default asked for sticks: asking for a new key with
// "3" and later with "5" returns "3" both times.
std::string Golf_MenuNewField::GetGameSetting(const std::string& Key, const std::string& DefaultValue) {
    for (const ServerGameSetting& s : GameSettings)
        if (s.Key == Key) return s.Value;
    GameSettings.push_back({Key, DefaultValue});
    return DefaultValue;
}

// Overwrites the entry in place or adds one, so this method and GetGameSetting keep a single entry
// per key.
void Golf_MenuNewField::ChangeGameSetting(const std::string& Key, const std::string& NewValue) {
    for (ServerGameSetting& s : GameSettings)
        if (s.Key == Key) {
            s.Value = NewValue;
            return;
        }
    GameSettings.push_back({Key, NewValue});
}

// Swaps the any-map value -1 for an index drawn from the golf mode's maps. If the mode is absent
// or has no maps, nothing is drawn and -1 can remain.
void Golf_MenuNewField::StartGame() {
    GamemodeDB* golf = GolfMode();
    NewFieldObjects* set = Chosen();
    const int entries = set && set->Maps ? static_cast<int>(set->Maps->ContainerPool.size()) : 0;
    if (golf && (CurrentMapID == -1 || CurrentMapID >= entries) && !golf->Maps.empty())
        CurrentMapID = Random::Range(0, static_cast<int32_t>(golf->Maps.size()));
}

// Continue panel ------------------------------------------------------------------------------------

void Golf_MenuContinue::Describe(Type<Golf_MenuContinue>& type) {
    type.Base<MenuBaseScript>();
    type.Field("HoleNumber", &Golf_MenuContinue::HoleNumber);
    type.Field("MapIcon", &Golf_MenuContinue::MapIcon);
    type.Field("ServerName", &Golf_MenuContinue::ServerName);
    type.Action("PlayLastHole", &Golf_MenuContinue::PlayLastHole);
}

void Golf_MenuContinue::PlayLastHole() {
    (void)GolfMode();
}

}  // namespace vantrel
