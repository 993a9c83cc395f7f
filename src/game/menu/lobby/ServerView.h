#pragma once
// The lobby: the Multiplayer page's sub-pages and the server list, filtered by version, mode, map and
// a name search and shown in pages of 20 rows; its statistics, map filter and region reconnect.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "game/core/RecordTraits.h"
#include "game/menu/MenuBaseScript.h"
#include "game/network/wire/RoomData.h"

namespace vantrel {

class ConnectQueueController;
class Dropdown;
class GamemodeDB;
class InputField;
class Label;
class LayoutGroup;
class MenuSwitcher;
class Panel;
class RectTransform;
class SceneObject;
class ServerCreator;
class ServerListPrefab;
class Transform;
class Translator;
class UI_ButtonSound;

enum class MPMenuPage : int32_t {
    Select = 0,
    Serverlist = 1,
    Random = 2,
    Create = 3,
    ServerPosition = 4,
    None = 5
};

/// One sub-page of the lobby.
struct MultiplayerPage {
    static const std::vector<RecordMember<MultiplayerPage>>& Members();
    MPMenuPage PageValue = MPMenuPage::None;
    std::vector<Ref<SceneObject>> EnableObjects;
    std::vector<Ref<MenuBaseScript>> BaseScripts;
};

template <>
struct FieldTraits<MultiplayerPage> : RecordTraits<MultiplayerPage> {};

/// The Multiplayer page: its sub-pages, and a load-balancer connection while it is open.
class MultiplayerSwitcher : public MenuBaseScript {
public:
    static void Describe(Type<MultiplayerSwitcher>& type);
    static void DescribeEnums();
    std::vector<MultiplayerPage> Pages;
    MPMenuPage CurrentPage = MPMenuPage::None;
    Ref<MenuSwitcher> MenuController;
    Ref<UI_ButtonSound> Sound;
    bool thisMenuActive = false;
    bool Started = false;
    /// The game version of the network settings asset.
    static std::string Version();

    void OpenPage(const std::string& pageValue);
    void TheMenuOpened() override;
    void TheMenuClosed() override;

private:
    void OnStart() override { OpenPage("Select"); }
    void OnUpdate() override;
    void OnDisable() override;
    Routine NetworkCheck();
};

/// The ping, rooms and players texts of the list.
struct ConnectionStatistics {
    static const std::vector<RecordMember<ConnectionStatistics>>& Members();
    Ref<Label> PingToServer, ServersOnline, PlayersOnline;
    Ref<Translator> Ping, Server, Players;
    void UpdateStats();
    void UpdatePing(int ping);
    void Clear();
};

template <>
struct FieldTraits<ConnectionStatistics> : RecordTraits<ConnectionStatistics> {};

/// A row of the list: its object and its controller.
struct ServerlistPool {
    static const std::vector<RecordMember<ServerlistPool>>& Members();
    Ref<SceneObject> Object;
    Ref<ServerListPrefab> Controller;
};

template <>
struct FieldTraits<ServerlistPool> : RecordTraits<ServerlistPool> {};

/// The room list as last received, filtered and shown a page at a time.
class ServerView : public Component {
public:
    static void Describe(Type<ServerView>& type);
    static constexpr int RowsPerPage = 20;

    ConnectionStatistics Statistics;
    /// The row template, copied for every row.
    ServerlistPool ReadyList;
    Ref<Transform> Parent;
    /// The list area and its vertical layout, as the page lays them out.
    Ref<RectTransform> Handler, HandlerParent;
    Ref<LayoutGroup> Layout;
    std::vector<ServerlistPool> Pool;
    std::vector<RoomData> Rooms;
    std::vector<RoomData> RoomsSorted;
    int PackID = 0;
    Ref<Label> PoolListInfo;
    Ref<SceneObject> ServersNotFound;
    Ref<Dropdown> Gamemode;
    Ref<Translator> Any;
    Ref<InputField> Search;
    std::string CurrentSearch;
    int SelectThisGamemode = 0;
    int CurrentGameMode = -1;
    int CurrentMap = -1;
    int DefaultLocalGamemode = -1;
    Event<int> OnGamemodeChanged;
    Ref<ServerCreator> Creator;
    Ref<MultiplayerSwitcher> MPSwitcher;
    bool started = false, Awaked = false;

    /// Whether a room passes the version, search, mode and map filters.
    bool Passes(const RoomData& room) const;
    void UpdatePackList(bool RequestNew);
    void SelectGameMode(int mode);
    void SelectMap(int map);
    void ChangeSearchName(const std::string& newName) { CurrentSearch = newName; }
    void ChangePackID(int how);
    void Refresh();
    void Reconnect();
    void OnRoomListUpdated(const std::vector<RoomData>& roomList);

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnStart() override { StartStep(); }
    void OnDestroy() override;
    void StartStep();
    void UpdatePing(int ping) { Statistics.UpdatePing(ping); }
    bool reconnecting_ = false;
};

/// One row of the server list.
class ServerListPrefab : public Component {
public:
    static void Describe(Type<ServerListPrefab>& type);
    Ref<SceneObject> All;
    Ref<Label> ServerName, Map, Players, Gamemode;
    Ref<Panel> MapImage;
    Ref<SceneObject> LockedImage;
    Ref<ConnectQueueController> ConnectQueue;
    RoomData thisRoom;
    /// Shows the room; a room that cannot be shown hides the row with the reason logged.
    void SetData(const RoomData& room);
    void Hide();
    void ConnectToThis();

private:
    /// The row's own button joins its room.
    void OnAwake() override;
};

/// The map filter of the list: the chosen mode's maps, hidden for "any".
class ServerBrowserMapController : public Component {
public:
    static void Describe(Type<ServerBrowserMapController>& type);
    Ref<ServerView> View;
    Ref<Dropdown> Map;
    Ref<SceneObject> All;
    Ref<Translator> UserMap;
    void GamemodeChanged(int mode);

private:
    void OnAwake() override;
};

/// Leaves the room and returns to the menu once the client is out of it.
class SelectRegionServer : public Component {
public:
    static void Describe(Type<SelectRegionServer>& type);
    Ref<MenuSwitcher> Switcher;
    bool DisconnectionFinished = false;
    void Connect();
    void ConnectBest();

private:
    Routine Wait(bool needNetwork);
};

/// A region label; regions are not part of the game, so its every frame fails.
class ServerRegion : public Component {
public:
    /// One region's name.
    struct Region {
        static const std::vector<RecordMember<Region>>& Members();
        Ref<Translator> translate;
    };
    static void Describe(Type<ServerRegion>& type);
    Ref<Label> text;
    Ref<Translator> CurrentRegion;
    std::vector<Region> Regions;

private:
    void OnUpdate() override;
};

template <>
struct FieldTraits<ServerRegion::Region> : RecordTraits<ServerRegion::Region> {};

}  // namespace vantrel
