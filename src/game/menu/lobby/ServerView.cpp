/*
 * Runs the lobby's sub-pages and its server browser. A room list arrives from the network event,
 * is kept whole, filtered into a second list, and cut into pages that fill a fixed pool of row
 * objects; clicking a row hands its stored room to the connect queue. Filter changes go back to
 * the first page and rebuild the rows, and a mode change is also raised as an event so the map
 * filter can offer that mode's maps. Dropdown item 0 stands for "any", so item numbers run one
 * ahead of the mode and map indices, and -1 means no filter. Waits for the network run as routines
 * that are stopped before a new one starts.
 */
#include "game/menu/lobby/ServerView.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/input/Input.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/Translator.h"
#include "game/core/Virtual.h"
#include "game/menu/MenuSwitcher.h"
#include "game/menu/MenuWidgets.h"
#include "game/menu/lobby/ConnectQueueController.h"
#include "game/menu/lobby/ServerCreator.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelNetwork.h"

namespace vantrel {

namespace {
// An empty reference is ignored, so optional objects can stay unassigned. SetActive is called only
// on a real change of state, which lets callers such as UpdatePackList ask for the same state on
// every rebuild.
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get())
        if (o->ActiveSelf() != shown) o->SetActive(shown);
}

// Reads the translator's text at the moment of the call. An unassigned translator gives an empty
// caption, so callers can join it to a number without a check.
std::string TextOf(const Ref<Translator>& t) {
    Translator* translator = t.Get();
    return translator ? translator->LastText() : std::string();
}

// A missing key and a number that does not parse both give nullopt. Passes therefore tests for the
// key first where it wants to log that it is absent.
std::optional<int32_t> IntValue(const RoomData& room, std::string_view key) {
    KeyValueSetting found;
    if (!room.HasData(key, found)) return std::nullopt;
    return ParseInt(found.Value);
}
}  // namespace

// Sub-pages -----------------------------------------------------------------------------------------

const std::vector<RecordMember<MultiplayerPage>>& MultiplayerPage::Members() {
    // Built once, on the first call, and handed out by reference afterwards. The other Members
    // functions work the same way.
    static const std::vector<RecordMember<MultiplayerPage>> members = {
        Member("PageValue", &MultiplayerPage::PageValue),
        Member("EnableObjects", &MultiplayerPage::EnableObjects),
        Member("BaseScripts", &MultiplayerPage::BaseScripts),
    };
    return members;
}

// OpenPage compares its text with the enum names, so these strings are what callers pass, such as
// "Select" from TheMenuOpened. Renaming one means changing those calls too.
void MultiplayerSwitcher::DescribeEnums() {
    DescribeEnum<MPMenuPage>({{"Select", MPMenuPage::Select},
                              {"Serverlist", MPMenuPage::Serverlist},
                              {"Random", MPMenuPage::Random},
                              {"Create", MPMenuPage::Create},
                              {"ServerPosition", MPMenuPage::ServerPosition},
                              {"None", MPMenuPage::None}});
}

void MultiplayerSwitcher::Describe(Type<MultiplayerSwitcher>& type) {
    type.Field("Pages", &MultiplayerSwitcher::Pages);
    type.Field("MenuController", &MultiplayerSwitcher::MenuController);
    type.Field("Sound", &MultiplayerSwitcher::Sound);
    type.State("CurrentPage", &MultiplayerSwitcher::CurrentPage);
    type.State("thisMenuActive", &MultiplayerSwitcher::thisMenuActive);
    type.Action("OpenPage", &MultiplayerSwitcher::OpenPage);
}

// Passes compares this with the version each room carries. Without a settings object the result is
// an empty string.
std::string MultiplayerSwitcher::Version() {
    const SyncViewDatabase* settings = VantrelNetwork::SyncViewDatabase();
    return settings ? settings->GameVersion : std::string();
}

void MultiplayerSwitcher::TheMenuOpened() {
    // Must be set before OpenPage is called below, because OpenPage returns early while the page
    // is inactive.
    thisMenuActive = true;
    // Drops a NetworkCheck left from an earlier opening, so two of them do not connect and switch
    // the popup side by side.
    StopAllRoutines();
    StartRoutine(&MultiplayerSwitcher::NetworkCheck);
    // Before the component has started, OnStart opens Select itself. Opening it here as well would
    // ask for Select while on Select, which OpenPage takes as a way back to the main menu. The
    // Component:: prefix is needed because this class has a bool field named Started that hides
    // the base method.
    if (Component::Started() && CurrentPage == MPMenuPage::None) OpenPage("Select");
}

void MultiplayerSwitcher::TheMenuClosed() {
    CurrentPage = MPMenuPage::None;
    thisMenuActive = false;
    // The wait popup belongs to this page: closing the page must not leave it up.
    if (MenuSwitcher* menu = MenuController.Get()) menu->ShowWaitNetworkConnection(false);
}

// Resets the same state as TheMenuClosed, for when the object is switched off without that call.
// With CurrentPage at None, the next opening goes to Select again.
void MultiplayerSwitcher::OnDisable() {
    CurrentPage = MPMenuPage::None;
    thisMenuActive = false;
}

// The text has to equal a known page name exactly; anything else is logged and changes nothing. A
// call while the page is inactive changes no sub-page either, so OnStart may run before the page
// is first opened.
void MultiplayerSwitcher::OpenPage(const std::string& pageValue) {
    MPMenuPage page = MPMenuPage::None;
    bool known = false;
    for (const auto& [name, value] : EnumNames<MPMenuPage>::values)
        if (name == pageValue) page = value, known = true;
    if (!known) {
        Log::Error("MultiplayerSwitcher: '{}' is not a page", pageValue);
        return;
    }
    if (!thisMenuActive) {
        Started = true;
        return;
    }
    // ServerPosition has no handling of its own and is treated as Select, including by the check
    // that follows.
    if (page == MPMenuPage::ServerPosition) page = MPMenuPage::Select;
    // Asking for Select while on Select means going back one level, out to the main menu. OnUpdate
    // relies on this for Escape.
    if (CurrentPage == MPMenuPage::Select && page == MPMenuPage::Select)
        if (MenuSwitcher* menu = MenuController.Get()) menu->OpenPage("Menu");
    // The loop hides the objects of the other pages while it looks for the target, and the
    // target's objects are shown only after it ends. An object listed by both pages therefore ends
    // up visible; showing inside the loop would let a later record hide it again.
    const MultiplayerPage* target = nullptr;
    for (const MultiplayerPage& record : Pages)
        if (record.PageValue == page)
            target = &record;
        else
            for (const auto& object : record.EnableObjects) SetShown(object, false);
    if (!target) return;
    for (const auto& object : target->EnableObjects) SetShown(object, true);
    // Set before the scripts are told, so a script that reads CurrentPage sees the new page.
    CurrentPage = page;
    for (const auto& script : target->BaseScripts)
        if (MenuBaseScript* s = script.Get()) s->TheMenuOpened();
}

void MultiplayerSwitcher::OnUpdate() {
    if (!thisMenuActive || !Input::Get().GetKeyDown(Key::Escape)) return;
    // Escape leaves the server list straight for the main menu. From other sub-pages it goes to
    // Select, and from Select the same call leads to the main menu.
    if (CurrentPage == MPMenuPage::Serverlist) {
        if (MenuSwitcher* menu = MenuController.Get()) menu->OpenPage("Menu");
    } else {
        OpenPage("Select");
    }
    if (UI_ButtonSound* sound = Sound.Get()) sound->OnClick();
}

// Brings the connection up while the wait popup is shown, and ends at once if the network is
// already ready. It is suspended across frames, so it runs beside the page rather than blocking
// it.
Routine MultiplayerSwitcher::NetworkCheck() {
    MenuSwitcher* menu = MenuController.Get();
    Log::Info("Connected to network {}", ToText(Virtual::NetworkReady()));
    if (Virtual::NetworkReady()) {
        if (menu) menu->ShowWaitNetworkConnection(false);
        co_return;
    }
    if (menu) menu->ShowWaitNetworkConnection(true);
    // Connected but not ready is a half-open state. It is dropped first, with a second's pause, so
    // that Connect below starts from a disconnected client.
    if (VantrelNetwork::IsConnectedToLB() && !VantrelNetwork::IsConnectedToLBandReady()) {
        VantrelNetwork::Disconnect();
        co_await Seconds(1);
    }
    // The menu is looked up again after each wait, since it may have been destroyed while the
    // routine was suspended. The pointer taken at the top must not be used past a co_await.
    if (MenuSwitcher* m = MenuController.Get()) m->CheckNetworkConnection();
    Virtual::Connect();
    while (!Virtual::NetworkReady()) co_await EndOfFrame();
    if (MenuSwitcher* m = MenuController.Get()) m->ShowWaitNetworkConnection(false);
}

// Statistics ----------------------------------------------------------------------------------------

const std::vector<RecordMember<ConnectionStatistics>>& ConnectionStatistics::Members() {
    static const std::vector<RecordMember<ConnectionStatistics>> members = {
        Member("PingToServer", &ConnectionStatistics::PingToServer),
        Member("ServersOnline", &ConnectionStatistics::ServersOnline),
        Member("PlayersOnline", &ConnectionStatistics::PlayersOnline),
        Member("Ping", &ConnectionStatistics::Ping),
        Member("Server", &ConnectionStatistics::Server),
        Member("Players", &ConnectionStatistics::Players),
    };
    return members;
}

void ConnectionStatistics::UpdateStats() {
    // Counts come from the network's whole list, before the version, search, mode and map filters.
    // Three rooms with 2, 4 and 1 players give 3 servers and 7 players even if the list below
    // shows fewer rows.
    const std::vector<RoomData> rooms = VantrelNetwork::GetRoomList();
    int players = 0;
    for (const RoomData& room : rooms) players += room.Players;
    UpdatePing(VantrelNetwork::Ping());
    if (Label* l = ServersOnline.Get()) l->SetText(TextOf(Server) + " " + std::to_string(rooms.size()));
    if (Label* l = PlayersOnline.Get()) l->SetText(TextOf(Players) + " " + std::to_string(players));
}

// Separate from UpdateStats because ping updates also arrive through their own event, and then the
// room and player counts need no new pass.
void ConnectionStatistics::UpdatePing(int ping) {
    if (Label* l = PingToServer.Get()) l->SetText(TextOf(Ping) + " " + std::to_string(ping));
}

void ConnectionStatistics::Clear() {
    for (const Ref<Label>* l : {&PingToServer, &ServersOnline, &PlayersOnline})
        if (Label* label = l->Get()) label->SetText("");
}

// The list ------------------------------------------------------------------------------------------

const std::vector<RecordMember<ServerlistPool>>& ServerlistPool::Members() {
    static const std::vector<RecordMember<ServerlistPool>> members = {
        Member("Object", &ServerlistPool::Object),
        Member("Controller", &ServerlistPool::Controller),
    };
    return members;
}

void ServerView::Describe(Type<ServerView>& type) {
    type.Field("Statistics", &ServerView::Statistics);
    type.Field("ReadyList", &ServerView::ReadyList);
    type.Field("Parent", &ServerView::Parent);
    type.Field("Handler", &ServerView::Handler);
    type.Field("HandlerParent", &ServerView::HandlerParent);
    type.Field("Layout", &ServerView::Layout);
    type.Field("DefaultLocalGamemode", &ServerView::DefaultLocalGamemode);
    type.Field("PoolListInfo", &ServerView::PoolListInfo);
    type.Field("ServersNotFound", &ServerView::ServersNotFound);
    type.Field("Gamemode", &ServerView::Gamemode);
    type.Field("Any", &ServerView::Any);
    type.Field("Search", &ServerView::Search);
    type.Field("SelectThisGamemode", &ServerView::SelectThisGamemode);
    // The registered name and the member name differ here: the text is ServerCreator, the member
    // is Creator.
    type.Field("ServerCreator", &ServerView::Creator);
    type.Field("MPSwitcher", &ServerView::MPSwitcher);
    type.State("PackID", &ServerView::PackID);
    type.State("CurrentGameMode", &ServerView::CurrentGameMode);
    type.State("CurrentMap", &ServerView::CurrentMap);
    type.Action("UpdatePackList", &ServerView::UpdatePackList);
    type.Action("ChangePackID", &ServerView::ChangePackID);
    type.Action("Refresh", &ServerView::Refresh);
    type.Action("Reconnect", &ServerView::Reconnect);
}

void ServerView::OnAwake() {
    // These events belong to the network class rather than to this view, so both subscriptions
    // have to be taken back in OnDestroy. A new network subscription here needs its removal there.
    VantrelNetwork::OnRoomListUpdated.Add(this, &ServerView::OnRoomListUpdated);
    VantrelNetwork::OnLoadBalancerPingUpdate.Add(this, &ServerView::UpdatePing);
    if (Dropdown* modes = Gamemode.Get()) modes->OnValueChanged.Add(this, &ServerView::SelectGameMode);
    if (InputField* search = Search.Get()) search->OnValueChanged.Add(this, &ServerView::ChangeSearchName);
}

void ServerView::OnDestroy() {
    VantrelNetwork::OnRoomListUpdated.RemoveAll(this);
    VantrelNetwork::OnLoadBalancerPingUpdate.RemoveAll(this);
}

void ServerView::StartStep() {
    // UpdatePackList begins by calling this method, and this method calls UpdatePackList. Setting
    // the flag before any other work ends that recursion and keeps the rows from being built
    // twice.
    if (started) return;
    started = true;
    if (!VantrelNetwork::IsConnectedToLB()) Virtual::Connect();
    if (Dropdown* modes = Gamemode.Get()) {
        // "Any" takes item 0, so mode 0 is item 1. SelectGameMode undoes the shift with mode - 1.
        std::vector<std::string> options{TextOf(Any)};
        // A null mode still adds an empty caption. Skipping it would move the later items down and
        // make them select the wrong mode.
        for (GamemodeDB* mode : Virtual::Gamemodes())
            options.push_back(mode ? mode->ShowName() : std::string());
        modes->SetOptions(std::move(options));
    }
    SceneObject* row = ReadyList.Object.Get();
    // Without an assigned parent, the copies go next to the template. Without a template, the loop
    // below makes no rows at all.
    Transform* parent = Parent ? Parent.Get() : (row ? row->GetTransform().Parent() : nullptr);
    for (int i = 0; row && i < RowsPerPage; ++i) {
        SceneObject& made = Runtime::Get().Instantiate(*row, parent);
        // Rows start hidden and are shown by SetData once they hold a room.
        made.SetActive(false);
        // A copy of the hidden template has not woken, so its row root is given here.
        ServerListPrefab* prefab = made.GetComponent<ServerListPrefab>();
        if (prefab && !prefab->All) prefab->All = &made;
        ServerlistPool& entry = Pool.emplace_back();
        entry.Object = &made;
        entry.Controller = prefab;
    }
    UpdatePackList(true);
    // Zero means no preset mode. Other values count like dropdown items, so 3 gives
    // CurrentGameMode 2.
    if (SelectThisGamemode != 0) {
        CurrentGameMode = SelectThisGamemode - 1;
        PackID = 0;
        OnGamemodeChanged.Raise(CurrentGameMode);
        UpdatePackList(true);
    }
    // Lets OnEnable refresh from now on. On the first showing it skips Refresh, as this method
    // fills the list itself.
    Awaked = true;
}

void ServerView::OnEnable() {
    if (!VantrelNetwork::IsConnectedToLB()) {
        Virtual::Connect();
        // One repetition at a time, however often the list is shown.
        if (!IsCallPending(&ServerView::Reconnect)) CallRepeating(2, 2, &ServerView::Reconnect);
    }
    Statistics.UpdateStats();
    if (Awaked) Refresh();
    if (Dropdown* modes = Gamemode.Get()) modes->SetValue(0);
    // Raised even if the mode is unchanged, so the map filter is brought in line with it whenever
    // the list is shown.
    OnGamemodeChanged.Raise(CurrentGameMode);
}

void ServerView::OnRoomListUpdated(const std::vector<RoomData>& roomList) {
    // Without a page switcher the view unsubscribes from both network events, but still shows the
    // list it was just given.
    if (!MPSwitcher) {
        VantrelNetwork::OnRoomListUpdated.RemoveAll(this);
        VantrelNetwork::OnLoadBalancerPingUpdate.RemoveAll(this);
    }
    Rooms = roomList;
    Statistics.UpdateStats();
    // Passes false because asking for a new list in answer to a received one would keep the two
    // calling each other.
    UpdatePackList(false);
}

// Item 0 gives -1, which Passes reads as "any mode"; item 3 gives mode 2. The page returns to the
// first, since the old page number belongs to a differently filtered list.
void ServerView::SelectGameMode(int mode) {
    CurrentGameMode = mode - 1;
    PackID = 0;
    OnGamemodeChanged.Raise(CurrentGameMode);
    UpdatePackList(true);
}

void ServerView::SelectMap(int map) {
    // Item 0 gives -1, any map, and item 2 gives map 1. Passes looks at this value only when a
    // mode is chosen.
    CurrentMap = map - 1;
    const std::vector<GamemodeDB*>& modes = Virtual::Gamemodes();
    if (CurrentGameMode >= 0 && CurrentGameMode < static_cast<int>(modes.size()) &&
        CurrentMap == static_cast<int>(modes[static_cast<std::size_t>(CurrentGameMode)]->Maps.size()))
        CurrentMap = 1000;
    PackID = 0;
    UpdatePackList(true);
}

void ServerView::ChangePackID(int how) {
    PackID += how;
    // Rounds up, so a part-filled last page counts: 45 rooms give (45 + 19) / 20 = 3 pages.
    // Stepping on from page 2 then wraps to 0, and stepping back from 0 wraps to 2. With no rooms
    // there are 0 pages and the result is page 0 in both directions.
    const int pages = (static_cast<int>(RoomsSorted.size()) + RowsPerPage - 1) / RowsPerPage;
    if (PackID >= pages) PackID = 0;
    if (PackID < 0) PackID = pages > 0 ? pages - 1 : 0;
    UpdatePackList(true);
}

void ServerView::Refresh() {
    // Comes first because UpdatePackList asks for a new list only while connected.
    Reconnect();
    UpdatePackList(true);
}

void ServerView::Reconnect() {
    // Called repeatedly from OnEnable's timer, so it has to do nothing while the connection is up.
    if (!VantrelNetwork::IsConnectedToLB()) Virtual::Connect();
}

// The filters run from version to map, and a choice of "any" mode ends the test early, so the map
// filter has no effect without a mode. A room lacking a key that is needed is logged and refused.
bool ServerView::Passes(const RoomData& room) const {
    KeyValueSetting version;
    if (!room.HasData("version", version)) {
        Log::Error("version id is not seted");
        return false;
    }
    if (version.Value != MultiplayerSwitcher::Version()) return false;
    // A plain substring match that respects case: "duel" finds "my duel" but not "Duel".
    if (!CurrentSearch.empty() && room.Name.find(CurrentSearch) == std::string::npos) return false;
    if (CurrentGameMode < 0) return true;
    if (!room.HasData("gamemode")) {
        Log::Error("Gamemode id is not seted");
        return false;
    }
    const auto mode = IntValue(room, "gamemode");
    GamemodesDB* list = ObjectInPool::GetGamemodesDB();
    // The room's mode value is first turned into a list position by FindGamemodeID, as
    // CurrentGameMode holds a position and not that value. The map value below is compared
    // directly.
    if (!mode || !list || list->FindGamemodeID(*mode) != CurrentGameMode) return false;
    if (CurrentMap < 0) return true;
    if (!room.HasData("map")) {
        Log::Error("Map id is not seted");
        return false;
    }
    const auto map = IntValue(room, "map");
    return map && *map == CurrentMap;
}

// Rebuilds the filtered list and redraws the current page. It works from the rooms already held; a
// list requested here is shown when OnRoomListUpdated calls this method again.
void ServerView::UpdatePackList(bool RequestNew) {
    // A filter or network event can get here before OnStart, and the rows must exist by then.
    StartStep();
    Statistics.UpdateStats();
    if (RequestNew && VantrelNetwork::IsConnectedToLB()) VantrelNetwork::RequestNewRoomList();
    if (Rooms.empty()) Rooms = VantrelNetwork::GetRoomList();
    if (Label* info = PoolListInfo.Get())
        info->SetText(std::to_string(PackID * RowsPerPage + 1) + "-" +
                      std::to_string(PackID * RowsPerPage + RowsPerPage));
    // Cleared before the network check, so a client that is not ready shows no rooms instead of
    // the previous result. Despite the name nothing is sorted; rooms keep the order of Rooms.
    RoomsSorted.clear();
    if (!Rooms.empty() && Virtual::NetworkReady())
        for (const RoomData& room : Rooms)
            if (Passes(room)) RoomsSorted.push_back(room);
    for (int i = 0; i < static_cast<int>(Pool.size()); ++i) {
        ServerListPrefab* row = Pool[static_cast<std::size_t>(i)].Controller.Get();
        if (!row) continue;
        // Row 5 of page 1 shows room 1 * 20 + 5 = 25 of the filtered list. Rows past the end are
        // hidden, so none keeps showing a room from the page before.
        const int at = PackID * RowsPerPage + i;
        if (at < static_cast<int>(RoomsSorted.size()))
            row->SetData(RoomsSorted[static_cast<std::size_t>(at)]);
        else
            row->Hide();
    }
    SetShown(ServersNotFound, RoomsSorted.empty());
}

// A row ---------------------------------------------------------------------------------------------

void ServerListPrefab::Describe(Type<ServerListPrefab>& type) {
    type.Field("All", &ServerListPrefab::All);
    type.Field("ServerName", &ServerListPrefab::ServerName);
    type.Field("Map", &ServerListPrefab::Map);
    type.Field("Players", &ServerListPrefab::Players);
    type.Field("Gamemode", &ServerListPrefab::Gamemode);
    type.Field("MapImage", &ServerListPrefab::MapImage);
    type.Field("LockedImage", &ServerListPrefab::LockedImage);
    type.Field("ConnectQueue", &ServerListPrefab::ConnectQueue);
    type.Action("ConnectToThis", &ServerListPrefab::ConnectToThis);
}

void ServerListPrefab::OnAwake() {
    // Falls back to the row's own object, so Hide and SetData have something to switch when no
    // root is assigned.
    if (!All) All = &Owner();
    if (Button* button = GetComponent<Button>()) button->OnClick.Add(this, &ServerListPrefab::ConnectToThis);
}

void ServerListPrefab::Hide() {
    SetShown(All, false);
}

// Checks everything before touching the row, and any failure goes through one exit that logs it
// and hides the row. With the mode filter on "any", Passes has not looked at mode or map, so such
// rooms can reach this point. UpdatePackList puts no other room in place of a refused one.
void ServerListPrefab::SetData(const RoomData& room) {
    try {
        KeyValueSetting mode, map, usePassword;
        if (!room.HasData("gamemode", mode)) throw std::runtime_error("Gamemode id is not seted");
        if (!room.HasData("map", map)) throw std::runtime_error("Map id is not seted");
        if (!room.HasData("usePassword", usePassword)) throw std::runtime_error("usePassword is not seted");
        const auto modeID = ParseInt(mode.Value);
        const auto mapID = ParseInt(map.Value);
        GamemodesDB* list = ObjectInPool::GetGamemodesDB();
        GamemodeDB* record = modeID && list ? list->FindGamemode(*modeID) : nullptr;
        if (!record) throw std::runtime_error("the room's game mode is unknown");
        // The value is used as an index next, so it must lie within the mode's maps: with 4 maps,
        // 0 to 3 are accepted and 4 is refused.
        if (!mapID || *mapID < 0 || *mapID >= static_cast<int>(record->Maps.size()))
            throw std::runtime_error("the room's map is not one of its mode");
        GamemodeMapDB& shown = record->Maps[static_cast<std::size_t>(*mapID)];
        if (ServerName) ServerName->SetText(room.Name);
        if (MapImage) {
            const auto picture = shown.Icon2x1();
            MapImage->SetTexture(picture);
            // A map without a picture gets a flat dark colour instead of white.
            MapImage->SetColor(picture ? Color::White() : Color{0.16f, 0.19f, 0.25f, 1});
        }
        if (Map) Map->SetText(shown.ShowName());
        // A value that does not parse as a bool leaves the lock hidden.
        SetShown(LockedImage, ParseBool(usePassword.Value).value_or(false));
        if (Gamemode) Gamemode->SetText(record->ShowName());
        if (Players) Players->SetText(std::to_string(room.Players) + "/" + std::to_string(room.MaxPlayers));
        // This copy is what ConnectToThis joins. It is stored after all checks, so a refused room
        // does not replace it.
        thisRoom = room;
        SetShown(All, true);
    } catch (const std::exception& e) {
        Log::Error("{}", e.what());
        Hide();
    }
}

void ServerListPrefab::ConnectToThis() {
    // Name and friend ID are set before the queue is asked to connect, so they are in place when
    // joining begins. Without a save controller the friend ID is left as it was.
    VantrelNetwork::SetPlayerName(Virtual::GetMyName());
    if (SaveController* save = SaveController::instance.Get()) {
        // Has to run before MyFriendID is read on the next line.
        save->Data.FriendsHander.UpdateFriendID();
        VantrelNetwork::SetFriendID(save->Data.FriendsHander.MyFriendID);
    }
    ConnectQueueController* queue = ConnectQueue.Get();
    // A row with no queue assigned searches the scene for one. If none is found, the click does
    // not start a connection.
    if (!queue) queue = Runtime::Get().FindFirst<ConnectQueueController>(true);
    if (queue) queue->Connect(thisRoom);
}

// Map filter ----------------------------------------------------------------------------------------

void ServerBrowserMapController::Describe(Type<ServerBrowserMapController>& type) {
    type.Field("ServerView", &ServerBrowserMapController::View);
    type.Field("Map", &ServerBrowserMapController::Map);
    type.Field("All", &ServerBrowserMapController::All);
    type.Field("UserMap", &ServerBrowserMapController::UserMap);
}

void ServerBrowserMapController::OnAwake() {
    // Hidden until a mode is announced, as there are no maps to offer while any mode is accepted.
    SetShown(All, false);
    if (ServerView* view = View.Get()) {
        view->OnGamemodeChanged.Add(this, &ServerBrowserMapController::GamemodeChanged);
        // Choices go straight to the view; this controller only supplies the items.
        if (Dropdown* map = Map.Get()) map->OnValueChanged.Add(view, &ServerView::SelectMap);
    }
}

void ServerBrowserMapController::GamemodeChanged(int mode) {
    Dropdown* map = Map.Get();
    ServerView* view = View.Get();
    if (!map || !view) return;
    // Goes back to "any" before the items change, because an index from the old mode could name a
    // different map in the new one, or none.
    map->SetValue(0);
    const std::vector<GamemodeDB*>& modes = Virtual::Gamemodes();
    // Covers -1, which the view raises for "any mode", as well as positions past the end of the
    // list.
    if (mode < 0 || mode >= static_cast<int>(modes.size())) {
        SetShown(All, false);
        return;
    }
    // Uses the view's own "any" caption as item 0. Map 0 thus becomes item 1, matching the map - 1
    // in SelectMap.
    std::vector<std::string> options{TextOf(view->Any)};
    for (GamemodeMapDB& m : modes[static_cast<std::size_t>(mode)]->Maps) options.push_back(m.ShowName());
    map->SetOptions(std::move(options));
    SetShown(All, true);
}

// Region reconnect ----------------------------------------------------------------------------------

void SelectRegionServer::Describe(Type<SelectRegionServer>& type) {
    type.Field("Switcher", &SelectRegionServer::Switcher);
    type.State("DisconnectionFinished", &SelectRegionServer::DisconnectionFinished);
    type.Action("Connect", &SelectRegionServer::Connect);
    type.Action("ConnectBest", &SelectRegionServer::ConnectBest);
}

void SelectRegionServer::Connect() {
    // Ends a Wait from an earlier press, which would otherwise open the menu a second time.
    StopAllRoutines();
    DisconnectionFinished = false;
    if (MenuSwitcher* s = Switcher.Get()) s->ShowWaitNetworkConnection(true);
    // With no ready network there is nothing to leave, so the flag is set at once and Wait passes
    // its first loop without a pause.
    if (Virtual::NetworkReady())
        Virtual::Disconnect(false);
    else
        DisconnectionFinished = true;
    StartRoutine(&SelectRegionServer::Wait, false);
}

void SelectRegionServer::ConnectBest() {
    StopAllRoutines();
    DisconnectionFinished = false;
    if (MenuSwitcher* s = Switcher.Get()) s->ShowWaitNetworkConnection(true);
    if (Virtual::NetworkReady()) Virtual::Disconnect(false);
    // Passing true makes Wait hold on until the network is ready again, where Connect returns to
    // the menu as soon as the client is out of the room.
    StartRoutine(&SelectRegionServer::Wait, true);
}

// Waits in two stages: first until the client is out of the room, then, if asked, until the
// network is ready. The popup stays up through both.
Routine SelectRegionServer::Wait(bool needNetwork) {
    while (!DisconnectionFinished) {
        // The pause comes before the test, so a disconnect just requested has a frame to take
        // effect before onServer is read.
        co_await EndOfFrame();
        // Out of the room is what the leave waits for.
        if (!Virtual::onServer()) DisconnectionFinished = true;
    }
    while (needNetwork && !Virtual::NetworkReady()) co_await EndOfFrame();
    if (MenuSwitcher* s = Switcher.Get()) {
        s->ShowWaitNetworkConnection(false);
        s->OpenPage("Menu");
    }
}

const std::vector<RecordMember<ServerRegion::Region>>& ServerRegion::Region::Members() {
    static const std::vector<RecordMember<Region>> members = {Member("translate", &Region::translate)};
    return members;
}

void ServerRegion::Describe(Type<ServerRegion>& type) {
    type.Field("text", &ServerRegion::text);
    type.Field("CurrentRegion", &ServerRegion::CurrentRegion);
    type.Field("Regions", &ServerRegion::Regions);
}

void ServerRegion::OnUpdate() {
    throw std::runtime_error("ServerRegion not emplemented!");
}

}  // namespace vantrel
