/*
 * Runs the create-room and quick-join pages of the lobby, plus the toggles that edit room rules.
 * Both pages pick one widget record for the running platform and fill their mode and map selectors
 * from the game's mode list. Entry 0 of each selector means "any", so the selection handlers store
 * the entry minus one and -1 stands for no choice. Creating resolves open choices at random and
 * hands name, limit, password and rules to Virtual::CreateServer. Quick join filters the room list
 * by the same kind of choices and joins a random match, holding further presses back while that
 * join is under way.
 */
#include "game/menu/lobby/ServerCreator.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/golf/menu/Golf_Singleplayer.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/lobby/ConnectQueueController.h"
#include "game/menu/lobby/ServerView.h"
#include "game/network/VantrelNetwork.h"

namespace vantrel {

namespace {
// Calls SetActive only when the state really changes, so handlers can run this repeatedly at no
// cost. An empty reference is ignored, which makes each widget optional.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get())
        if (o->ActiveSelf() != shown) o->SetActive(shown);
}

std::string TextOf(const Ref<Translator>& t) {
    Translator* translator = t.Get();
    return translator ? translator->LastText() : std::string();
}

// The index is a position in Virtual::Gamemodes(), not the mode's own GamemodeID(). The "any"
// choice, -1, and positions past the end give null, so callers test the result instead of the
// range.
GamemodeDB* ModeAt(int index) {
    const std::vector<GamemodeDB*>& modes = Virtual::Gamemodes();
    return index >= 0 && index < static_cast<int>(modes.size()) ? modes[static_cast<std::size_t>(index)]
                                                                : nullptr;
}

// The "any" entry comes first, so the mode at position i sits at entry i + 1. The handlers
// subtract one to get back, and code that selects an entry adds one.
std::vector<UI_SelectContainer> ModeEntries(const std::string& any, const std::string& anyIcon) {
    std::vector<UI_SelectContainer> entries{{any, ObjectInPool::LoadOnceTexture(anyIcon)}};
    for (GamemodeDB* mode : Virtual::Gamemodes())
        entries.emplace_back(mode->ShowName(), mode->Icon2x1_Small());
    return entries;
}

// Same layout as the mode entries: map 0 is entry 1. The order must stay that of mode.Maps,
// because the chosen entry is turned back into an index into it.
std::vector<UI_SelectContainer> MapEntries(GamemodeDB& mode, const std::string& any,
                                           const std::string& anyIcon) {
    std::vector<UI_SelectContainer> entries{{any, ObjectInPool::LoadOnceTexture(anyIcon)}};
    for (GamemodeMapDB& map : mode.Maps) entries.emplace_back(map.ShowName(), map.Icon2x1());
    return entries;
}

// The first record of the running platform, shown; the first record, unshown, when none matches.
template <class Record>
Record* ChoosePlatform(std::vector<Record>& records, bool& ready, int& id) {
    // With no records the ready flag stays unset, so a later call still makes the choice once
    // records exist.
    if (records.empty()) return nullptr;
    // The choice is made once, by whichever caller comes first. Later calls return the stored
    // record and leave the visibility of the platform roots alone.
    if (!ready) {
        ready = true;
        id = -1;
        for (std::size_t i = 0; i < records.size(); ++i) {
            SetShown(records[i].All, false);
            // The id < 0 test keeps the first match. With platforms 1, 2, 2 and 2 running, id
            // becomes 1 and the third record stays hidden like the first.
            if (id < 0 && records[i].Platform == static_cast<int32_t>(Virtual::Platform))
                id = static_cast<int>(i);
        }
        if (id >= 0)
            SetShown(records[static_cast<std::size_t>(id)].All, true);
        else
            id = 0;
    }
    // This points into the caller's vector, so it must not be kept across a change of that vector.
    return &records[static_cast<std::size_t>(id)];
}
}  // namespace

const std::vector<RecordMember<GamemodeSettings>>& GamemodeSettings::Members() {
    static const std::vector<RecordMember<GamemodeSettings>> members = {
        Member("Gamemode", &GamemodeSettings::Gamemode),
        Member("GameObjects", &GamemodeSettings::GameObjects),
    };
    return members;
}

const std::vector<RecordMember<ServerCreatorObjects>>& ServerCreatorObjects::Members() {
    static const std::vector<RecordMember<ServerCreatorObjects>> members = {
        Member("All", &ServerCreatorObjects::All),
        Member("Platform", &ServerCreatorObjects::Platform),
        Member("Maps", &ServerCreatorObjects::Maps),
        Member("Gamemode", &ServerCreatorObjects::Gamemode),
        Member("PasswordObject", &ServerCreatorObjects::PasswordObject),
        Member("ServerName", &ServerCreatorObjects::ServerName),
        Member("MapSelectAll", &ServerCreatorObjects::MapSelectAll),
        Member("GM_Settings", &ServerCreatorObjects::GM_Settings),
    };
    return members;
}

const std::vector<RecordMember<RandomRoomObjects>>& RandomRoomObjects::Members() {
    static const std::vector<RecordMember<RandomRoomObjects>> members = {
        Member("All", &RandomRoomObjects::All),
        Member("Platform", &RandomRoomObjects::Platform),
        Member("Gamemode", &RandomRoomObjects::Gamemode),
        Member("Maps", &RandomRoomObjects::Maps),
        Member("MapAll", &RandomRoomObjects::MapAll),
        Member("NotFindMessage", &RandomRoomObjects::NotFindMessage),
    };
    return members;
}

// Create page ---------------------------------------------------------------------------------------

void ServerCreator::Describe(Type<ServerCreator>& type) {
    type.Field("CurrentPlayers", &ServerCreator::CurrentPlayers);
    type.Field("Switcher", &ServerCreator::Switcher);
    type.Field("AnyText", &ServerCreator::AnyText);
    type.Field("AnyGamemode", &ServerCreator::AnyGamemode);
    type.Field("AnyMap", &ServerCreator::AnyMap);
    type.Field("Objects", &ServerCreator::Objects);
    type.State("GamemodeID", &ServerCreator::GamemodeID);
    type.State("MapID", &ServerCreator::MapID);
    type.State("RoomName", &ServerCreator::RoomName);
    // These two are registered by name; the handlers for the selectors and text fields are
    // attached in OnAwake instead.
    type.Action("ChangePlayers", &ServerCreator::ChangePlayers);
    type.Action("CreateServer", &ServerCreator::CreateServer);
}

ServerCreatorObjects* ServerCreator::Chosen() {
    return ChoosePlatform(Objects, Ready, id);
}

// Chosen must run first, because only the chosen platform's widgets are listened to. Each missing
// widget just leaves its handler unattached.
void ServerCreator::OnAwake() {
    ServerCreatorObjects* o = Chosen();
    if (!o) return;
    if (UI_SelectBase* maps = o->Maps.Get()) maps->OnSelectChanged.Add(this, &ServerCreator::ChangeMap);
    if (UI_SelectBase* modes = o->Gamemode.Get())
        modes->OnSelectChanged.Add(this, &ServerCreator::ChangeGameMode);
    if (InputField* name = o->ServerName.Get()) name->OnValueChanged.Add(this, &ServerCreator::SetRoomName);
    if (SceneObject* password = o->PasswordObject.Get())
        if (InputField* field = password->GetComponentInChildren<InputField>(true))
            field->OnValueChanged.Add(this, &ServerCreator::SetPassword);
}

void ServerCreator::TheMenuOpened() {
    ServerCreatorObjects* o = Chosen();
    if (!o) return;
    // Each opening replaces the previous name, including one the player typed.
    RoomName = "Server " + std::to_string(Random::Range(0, 50000));
    if (InputField* name = o->ServerName.Get()) name->SetText(RoomName);
    UI_SelectBase* modes = o->Gamemode.Get();
    UI_SelectBase* maps = o->Maps.Get();
    if (modes) modes->ContainerPool = ModeEntries(TextOf(AnyText), AnyGamemode);
    // Selecting the mode can run ChangeGameMode, which sets MapID to 0, so the old map is copied
    // first. With GamemodeID 2 and MapID 3, entry 3 is selected for the mode, MapID drops to 0,
    // and selecting map entry 4 brings it back to 3.
    const int rememberedMap = MapID;
    if (modes) modes->Select(GamemodeID + 1);
    // The map pool must hold this mode's maps before the remembered one is selected from it.
    RebuildMaps();
    if (GamemodeID >= 0 && maps) maps->Select(rememberedMap + 1);
    RebuildMaps();
}

void ServerCreator::ChangeGameMode(int chosen) {
    ServerCreatorObjects* o = Chosen();
    if (!o) return;
    SetShown(o->MapSelectAll, chosen != 0);
    GamemodeID = chosen - 1;
    // A new mode starts at its first map, not at "any", since an index from the previous mode's
    // maps has no meaning here. Entry 1 in the selector is that same map 0, set silently because
    // MapID is already right.
    MapID = 0;
    if (GamemodeID >= 0) {
        if (UI_SelectBase* maps = o->Maps.Get()) maps->SetSelectedWithoutNotify(1);
        RebuildMaps();
    }
    GamemodeDB* mode = ModeAt(GamemodeID);
    const GamemodeSettings* match = nullptr;
    // Rule sets are matched by the mode's GamemodeID(), not by its list position. With "any"
    // chosen, mode is null and the widgets of every set are hidden.
    for (const GamemodeSettings& rules : o->GM_Settings)
        if (mode && rules.Gamemode == mode->GamemodeID())
            match = &rules;
        else
            for (const auto& object : rules.GameObjects) SetShown(object, false);
    // Showing comes after all the hiding, so a widget shared by two rule sets stays visible when
    // one of them matches.
    if (match)
        for (const auto& object : match->GameObjects) SetShown(object, true);
}

void ServerCreator::RebuildMaps() {
    ServerCreatorObjects* o = Chosen();
    if (!o) return;
    GamemodeDB* mode = ModeAt(GamemodeID);
    // Without a mode there are no maps to offer: the selector is hidden, while its pool and
    // InGameMaps keep their last values.
    if (!mode) {
        SetShown(o->MapSelectAll, false);
        return;
    }
    SetShown(o->MapSelectAll, true);
    if (UI_SelectBase* maps = o->Maps.Get()) maps->ContainerPool = MapEntries(*mode, TextOf(AnyText), AnyMap);
    InGameMaps = static_cast<int>(mode->Maps.size());
}

// Reading an unknown key also stores it with the default. A rule whose toggle was never touched is
// therefore still in the list that CreateServer passes on.
std::string ServerCreator::GetGameSetting(const std::string& Key, const std::string& DefaultValue) {
    for (const ServerGameSetting& s : ServerGameSettings)
        if (s.Key == Key) return s.Value;
    ServerGameSettings.push_back({Key, DefaultValue});
    return DefaultValue;
}

// Overwrites the entry or appends one. As the getter also searches before adding, a key has one
// entry at most.
void ServerCreator::ChangeGameSetting(const std::string& Key, const std::string& NewValue) {
    for (ServerGameSetting& s : ServerGameSettings)
        if (s.Key == Key) {
            s.Value = NewValue;
            return;
        }
    ServerGameSettings.push_back({Key, NewValue});
}

void ServerCreator::CreateServer() {
    const std::vector<GamemodeDB*>& modes = Virtual::Gamemodes();
    if (modes.empty()) return;
    // The drawn mode is written back, so it replaces "any" on the page's state and is used again
    // by the next press.
    if (GamemodeID == -1) GamemodeID = Random::Range(0, static_cast<int32_t>(modes.size()));
    GamemodeDB* mode = ModeAt(GamemodeID);
    if (!mode || mode->Maps.empty()) return;
    // The extra one counts the "any" entry. InGameMaps is 0 until a map list has been built, and
    // then whatever MapID holds is replaced by a random map.
    const int selectorEntries = InGameMaps > 0 ? InGameMaps + 1 : 0;
    if (MapID == -1 || MapID >= selectorEntries)
        MapID = Random::Range(0, static_cast<int32_t>(mode->Maps.size()));
    // A MapID that was kept may come from another mode's longer list. Nothing is created then, and
    // the index below stays in range.
    if (MapID >= static_cast<int>(mode->Maps.size())) return;
    const std::string& mapName = mode->Maps[static_cast<std::size_t>(MapID)].GlobalName;
    // A name already taken by a password room would be joined without its password: that room goes
    // through the password prompt instead.
    for (const RoomData& room : VantrelNetwork::GetRoomList())
        if (room.Name == RoomName) {
            KeyValueSetting usePassword;
            // A usePassword value that does not parse counts as no password, and the room is then
            // created or joined by name as usual.
            if (room.HasData("usePassword", usePassword) && ParseBool(usePassword.Value).value_or(false)) {
                if (ConnectQueueController* queue = Runtime::Get().FindFirst<ConnectQueueController>(true))
                    queue->Connect(room);
                return;
            }
        }
    // The limit is clamped before it is narrowed to one byte: 300 becomes 255, where the bare cast
    // would give 44. An empty password also turns the use-password flag off.
    Virtual::CreateServer(true, RoomName, static_cast<uint8_t>(std::clamp(CurrentPlayers, 0, 255)),
                          GamemodeID, MapID, mapName, "", Password, !Password.empty(), ServerGameSettings,
                          MultiplayerSwitcher::Version());
}

// Rule toggles --------------------------------------------------------------------------------------

void ServerGameSettingChangeBase::Describe(Type<ServerGameSettingChangeBase>& type) {
    type.Field("Key", &ServerGameSettingChangeBase::Key);
    type.Field("Default", &ServerGameSettingChangeBase::Default);
    type.Field("TrueValue", &ServerGameSettingChangeBase::TrueValue);
    type.Field("FalseValue", &ServerGameSettingChangeBase::FalseValue);
    type.Field("MyToggle", &ServerGameSettingChangeBase::MyToggle);
}

void ServerMPGameSetting::Describe(Type<ServerMPGameSetting>& type) {
    type.Base<ServerGameSettingChangeBase>();
    // The registered name differs from the C++ member, which is called Creator. The string is what
    // the lookup by name sees, so renaming one does not require renaming the other.
    type.Field("ServerCreator", &ServerMPGameSetting::Creator);
}

void ServerMPGameSetting::OnAwake() {
    // An unset reference falls back to the toggle on the same object.
    if (!MyToggle) MyToggle = GetComponent<Toggle>();
    Toggle* toggle = MyToggle.Get();
    ServerCreator* creator = Creator.Get();
    if (!toggle || !creator) return;
    // The toggle is set silently and before the handler is attached, so showing the stored rule
    // does not write it back. The read also registers the default under Key. Any stored text other
    // than TrueValue shows as off.
    toggle->SetIsOnWithoutNotify(creator->GetGameSetting(Key, Default ? TrueValue : FalseValue) == TrueValue);
    toggle->OnValueChanged.Add(this, &ServerMPGameSetting::StateChanged);
}

void ServerMPGameSetting::StateChanged(bool NewValue) {
    if (ServerCreator* creator = Creator.Get())
        creator->ChangeGameSetting(Key, NewValue ? TrueValue : FalseValue);
}

void ServerSingleplayerGameSetting::Describe(Type<ServerSingleplayerGameSetting>& type) {
    type.Base<ServerGameSettingChangeBase>();
    type.Field("Singleplayer", &ServerSingleplayerGameSetting::Singleplayer);
}

// Works like the create page's toggle, but reads and writes the rules of the golf page.
void ServerSingleplayerGameSetting::OnAwake() {
    if (!MyToggle) MyToggle = GetComponent<Toggle>();
    Toggle* toggle = MyToggle.Get();
    Golf_MenuNewField* page = Singleplayer.Get();
    if (!toggle || !page) return;
    toggle->SetIsOnWithoutNotify(page->GetGameSetting(Key, Default ? TrueValue : FalseValue) == TrueValue);
    toggle->OnValueChanged.Add(this, &ServerSingleplayerGameSetting::StateChanged);
}

void ServerSingleplayerGameSetting::StateChanged(bool NewValue) {
    if (Golf_MenuNewField* page = Singleplayer.Get())
        page->ChangeGameSetting(Key, NewValue ? TrueValue : FalseValue);
}

// Quick join ----------------------------------------------------------------------------------------

void RandomRoom::Describe(Type<RandomRoom>& type) {
    type.Field("Players", &RandomRoom::Players);
    type.Field("Any", &RandomRoom::Any);
    type.Field("AnyGamemode", &RandomRoom::AnyGamemode);
    type.Field("AnyMap", &RandomRoom::AnyMap);
    type.Field("ServerCreator", &RandomRoom::Creator);
    type.Field("ServerList", &RandomRoom::ServerList);
    type.Field("Objects", &RandomRoom::Objects);
    type.State("GameMode", &RandomRoom::GameMode);
    type.State("Map", &RandomRoom::Map);
    type.Action("SetPlayers", &RandomRoom::SetPlayers);
    type.Action("FindRoom", &RandomRoom::FindRoom);
    type.Action("CloseNotFind", &RandomRoom::CloseNotFind);
    type.Action("RefreshServerList", &RandomRoom::RefreshServerList);
    type.Action("ThrowSettingsToCreate", &RandomRoom::ThrowSettingsToCreate);
}

RandomRoomObjects* RandomRoom::Chosen() {
    return ChoosePlatform(Objects, Ready, id);
}

void RandomRoom::TheMenuOpened() {
    RandomRoomObjects* o = Chosen();
    if (!o) return;
    // One subscription and one repetition, however often the page opens.
    if (!subscribed_) {
        subscribed_ = true;
        if (UI_SelectBase* maps = o->Maps.Get()) maps->OnSelectChanged.Add(this, &RandomRoom::SetMap);
        if (UI_SelectBase* modes = o->Gamemode.Get())
            modes->OnSelectChanged.Add(this, &RandomRoom::SetGamemode);
    }
    // The pool is filled on each opening, so the "any" text is taken afresh from the translator.
    if (UI_SelectBase* modes = o->Gamemode.Get())
        modes->ContainerPool = ModeEntries(TextOf(Any), AnyGamemode);
    SetShown(o->NotFindMessage, false);
    SetShown(o->MapAll, GameMode >= 0);
    if (GameMode >= 0) RebuildMaps();
    // Refreshes at once, so the player does not wait for the first timed refresh.
    if (ServerView* list = ServerList.Get()) list->UpdatePackList(true);
    if (!IsCallPending(&RandomRoom::RefreshServerList)) CallRepeating(2, 2, &RandomRoom::RefreshServerList);
}

void RandomRoom::SetGamemode(int value) {
    // Entry 0 gives -1, any mode. Map is kept as it is, because Candidates ignores it while no
    // mode is chosen.
    GameMode = value - 1;
    RandomRoomObjects* o = Chosen();
    if (!o) return;
    SetShown(o->MapAll, value != 0);
    if (value != 0) RebuildMaps();
}

void RandomRoom::SetMap(int value) {
    Map = value - 1;
    RandomRoomObjects* o = Chosen();
    if (!o) return;
    // Visibility depends on the mode, not on the chosen map: "any map" still leaves the selector
    // shown.
    SetShown(o->MapAll, GameMode >= 0);
    if (GameMode >= 0) RebuildMaps();
}

void RandomRoom::RebuildMaps() {
    RandomRoomObjects* o = Chosen();
    GamemodeDB* mode = ModeAt(GameMode);
    if (!o || !mode) return;
    if (UI_SelectBase* maps = o->Maps.Get()) maps->ContainerPool = MapEntries(*mode, TextOf(Any), AnyMap);
}

// Keeps the rooms that pass every test, in their given order. Missing data is logged as an error,
// while values that do not parse are skipped silently.
std::vector<RoomData> RandomRoom::Candidates(const std::vector<RoomData>& rooms) const {
    std::vector<RoomData> found;
    GamemodeDB* mode = ModeAt(GameMode);
    for (const RoomData& room : rooms) {
        KeyValueSetting gamemode, map, usePassword, version;
        if (!room.HasData("gamemode", gamemode)) {
            Log::Error("Not found gamemode info in room Data!");
            continue;
        }
        if (!room.HasData("map", map)) {
            Log::Error("Not found map info in room Data!");
            continue;
        }
        if (!room.HasData("usePassword", usePassword) || !room.HasData("version", version)) {
            Log::Error("Not found usePassword info in room Data!");
            continue;
        }
        // A room whose settings do not read is skipped, as the list does, and ends no search.
        const auto modeValue = ParseInt(gamemode.Value);
        const auto mapValue = ParseInt(map.Value);
        const auto locked = ParseBool(usePassword.Value);
        if (!modeValue || !mapValue || !locked) continue;
        // The room carries the mode's own id, so it is compared with GamemodeID() and not with the
        // position held in GameMode.
        if (mode && *modeValue != mode->GamemodeID()) continue;
        // The map is an index within one mode, so it only counts once a mode is chosen; -1 accepts
        // all of them.
        if (mode && Map >= 0 && *mapValue != Map) continue;
        if (*locked) continue;
        // Players is compared with the room's limit, not with how many are inside. At 24, a room
        // for 16 is dropped and one holding 23 of 24 passes; 0 accepts any limit.
        if (Players != 0 && room.MaxPlayers != Players) continue;
        if (version.Value != MultiplayerSwitcher::Version()) continue;
        // A full room would yield nothing and no message.
        if (room.Players >= room.MaxPlayers) continue;
        found.push_back(room);
    }
    return found;
}

void RandomRoom::OnAwake() {
    // Any answer to a join, or a lost connection, lets the next press join again.
    VantrelNetwork::OnJoinedRoom.Add(this, &RandomRoom::JoinEnded);
    VantrelNetwork::OnLeftRoom.Add(this, &RandomRoom::JoinEnded);
    VantrelNetwork::OnGameServerDisconnected.Add(this, &RandomRoom::JoinEnded);
    VantrelNetwork::OnLoadBalancerDisconnected.Add(this, &RandomRoom::JoinEnded);
}

// Unscaled time keeps the wait independent of the game's time scale. A join asked for at second
// 100 blocks presses until second 110, after which the flag no longer counts even if it is still
// set.
bool RandomRoom::Joining() const {
    return joining_ && Time::UnscaledTime() - joinAskedAt_ < JoinWait;
}

void RandomRoom::FindRoom() {
    FindRoomIn(VantrelNetwork::GetRoomList());
}

void RandomRoom::FindRoomIn(const std::vector<RoomData>& rooms) {
    if (Joining()) {
        Log::Info("A quick join is already under way");
        return;
    }
    const std::vector<RoomData> found = Candidates(rooms);
    Log::Info("Rooms to connect {}/{}", found.size(), rooms.size());
    if (!found.empty()) {
        // A request the network takes is under way until it is answered; one it refuses is not.
        joining_ = VantrelNetwork::IsConnectedToLBandReady() && !VantrelNetwork::InRoom();
        // Flag and time are set before the request goes out, so an answer arriving during the call
        // clears the flag and is not overwritten afterwards.
        joinAskedAt_ = Time::UnscaledTime();
        VantrelNetwork::JoinRoom(
            found[static_cast<std::size_t>(Random::Range(0, static_cast<int32_t>(found.size())))]);
    }
    // This also hides an earlier "not found" message once a search has a match.
    if (RandomRoomObjects* o = Chosen()) SetShown(o->NotFindMessage, found.empty());
}

void RandomRoom::CloseNotFind() {
    if (RandomRoomObjects* o = Chosen()) SetShown(o->NotFindMessage, false);
}

void RandomRoom::RefreshServerList() {
    if (ServerView* list = ServerList.Get()) list->UpdatePackList(true);
}

// Copies mode and map in the shared encoding, -1 for "any", without touching the create page's
// widgets. They show the values when that page next opens and selects GamemodeID + 1 and MapID +
// 1. The player limit is not carried over.
void RandomRoom::ThrowSettingsToCreate() {
    if (ServerCreator* creator = Creator.Get()) {
        creator->GamemodeID = GameMode;
        creator->MapID = Map;
    }
}

}  // namespace vantrel
