// Room creation and the current room's settings, as Virtual offers them.
#include "base/Log.h"
#include "base/Random.h"
#include "base/Text.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/Virtual.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/ClearEndRound.h"

namespace vantrel {

namespace {
// The current room's value under the key; nothing outside a room or without the key.
std::optional<std::string> RoomValue(std::string_view key) {
    const auto room = VantrelNetwork::CurrentRoom();
    if (!VantrelNetwork::InRoom() || !room) return std::nullopt;
    KeyValueSetting found;
    if (!room->HasData(key, found)) return std::nullopt;
    return found.Value;
}

// Returns -1 for no room, a missing key and text that is not a number alike; callers treat
// anything below zero as unset.
int RoomInt(std::string_view key) {
    const auto value = RoomValue(key);
    if (!value) return -1;
    return ParseInt(*value).value_or(-1);
}
}  // namespace

// Flattens the room's settings into text pairs. The getters below read "map", "gamemode",
// "usePassword" and "Password" back by these exact keys, so a key renamed here must be renamed
// there too.
std::vector<KeyValueSetting> Virtual::BuildRoomData(int MapID, const std::string& MapName,
                                                    const std::string& AddativeData, int GamemodeType,
                                                    const std::string& Password, bool usePassword,
                                                    const std::vector<ServerGameSetting>& GameSettings,
                                                    const std::string& Version) {
    std::vector<KeyValueSetting> data;
    data.reserve(10 + GameSettings.size());
    data.push_back({"map", std::to_string(MapID)});
    data.push_back({"mapName", MapName});
    data.push_back({"AddativeData", AddativeData});
    data.push_back({"gamemode", std::to_string(GamemodeType)});
    data.push_back({"usePassword", usePassword ? "True" : "False"});
    data.push_back({"Password", Password});
    data.push_back({"version", Version});
    // Game settings keep their own keys, which is how GetGameSetting finds them later.
    for (const ServerGameSetting& setting : GameSettings) data.push_back({setting.Key, setting.Value});
    return data;
}

// Checks the request, fills in random choices and then joins or creates the room. GamemodeID is an
// index into Gamemodes() and MapID an index into that mode's maps; -1 asks for a random one of
// either.
void Virtual::CreateServer(bool Online, const std::string& ServerName, uint8_t MaxPlayers, int GamemodeID,
                           int MapID, const std::string& MapName, const std::string& AddativeData,
                           const std::string& Password, bool usePassword,
                           const std::vector<ServerGameSetting>& GameSettings, const std::string& Version) {
    // An online request without a ready connection only starts connecting. Nothing of the request
    // is kept, so the caller has to ask again once connected.
    if (!VantrelNetwork::IsConnectedAndReady() && Online) {
        Connect();
        Log::Info("Connecting");
        return;
    }
    // A password flag without a password would announce a locked room with nothing to enter, so
    // the room is opened instead.
    if (usePassword && Password.empty()) usePassword = false;
    if (!Online && VantrelNetwork::IsConnectedAndReady()) VantrelNetwork::Disconnect();
    const std::vector<GamemodeDB*>& modes = Gamemodes();
    if (modes.empty()) {
        Log::Error("There are no game modes to create a room with");
        return;
    }
    if (GamemodeID == -1) GamemodeID = Random::Range(0, static_cast<int32_t>(modes.size()));
    Log::Info("Gamemode {}", GamemodeID);
    // Covers both a passed and a drawn index: with three modes, 0 to 2 go on and 3 stops here.
    if (GamemodeID < 0 || GamemodeID >= static_cast<int>(modes.size())) {
        Log::Error("There is no game mode {}", GamemodeID);
        return;
    }
    GamemodeDB* mode = modes[static_cast<std::size_t>(GamemodeID)];
    // Only -1 is handled here; another index goes into the room as given, and getMap checks its
    // range when it is read.
    if (MapID == -1) {
        if (mode->Maps.empty()) {
            Log::Error("The game mode {} has no maps", mode->GlobalName);
            return;
        }
        MapID = Random::Range(0, static_cast<int32_t>(mode->Maps.size()));
    }
    RoomData room;
    room.Name = ServerName;
    room.MaxPlayers = MaxPlayers;
    // The room carries the mode's own id, not its list index, because getGamemode searches by id.
    room.Data = BuildRoomData(MapID, MapName, AddativeData, mode->GamemodeID(), Password, usePassword,
                              GameSettings, Version);
    VantrelNetwork::JoinOrCreateRoom(room);
    Log::Info("Start Game");
}

void Virtual::Join(const RoomData& room) {
    VantrelNetwork::JoinRoom(room);
}

// The default covers both a missing key and not being in a room.
std::string Virtual::GetGameSetting(const std::string& Key, const std::string& DefaultValue) const {
    return RoomValue(Key).value_or(DefaultValue);
}

int Virtual::getGamemodeID() {
    return RoomInt("gamemode");
}

int Virtual::getMapID() {
    return RoomInt("map");
}

// Null when there is no room, no usable id or no mode list, so callers must test the result.
GamemodeDB* Virtual::getGamemode() {
    const int id = getGamemodeID();
    GamemodesDB* list = ObjectInPool::GetGamemodesDB();
    return id < 0 || !list ? nullptr : list->FindGamemode(id);
}

// The room stores a position in the mode's map list, so with four maps 0 to 3 are valid. The
// pointer refers to an element inside that list and lasts only until the list is resized.
GamemodeMapDB* Virtual::getMap() {
    const int map = getMapID();
    GamemodeDB* mode = getGamemode();
    if (!mode || map < 0 || map >= static_cast<int>(mode->Maps.size())) return nullptr;
    return &mode->Maps[static_cast<std::size_t>(map)];
}

std::vector<GamemodeMapDB*> Virtual::GetAllMaps() {
    std::vector<GamemodeMapDB*> maps;
    if (GamemodeDB* mode = getGamemode())
        for (GamemodeMapDB& map : mode->Maps) maps.push_back(&map);
    return maps;
}

// Takes the name from the local map list through getMap, not from the room's "mapName" entry;
// empty when no map is found.
std::string Virtual::ServerMapName() {
    GamemodeMapDB* map = getMap();
    return map ? map->GlobalName : std::string();
}

std::string Virtual::ServerShowMapName() {
    GamemodeMapDB* map = getMap();
    return map ? map->ShowName() : std::string();
}

// Reads the "True" or "False" written by BuildRoomData; a missing or unreadable value counts as no
// password.
bool Virtual::serverWithPassword() {
    const auto value = RoomValue("usePassword");
    return value && ParseBool(*value).value_or(false);
}

std::string Virtual::serverPassword() {
    return RoomValue("Password").value_or(std::string());
}

std::string Virtual::ServerName() {
    const auto room = VantrelNetwork::CurrentRoom();
    return VantrelNetwork::InRoom() && room ? room->Name() : std::string();
}

int Virtual::MaxPlayers() {
    const auto room = VantrelNetwork::CurrentRoom();
    return VantrelNetwork::InRoom() && room ? room->MaxPlayers() : 0;
}

// Attaches a cleaner to the object, either one shared over the network or a purely local copy from
// the pool. A null object is ignored.
void Virtual::ClearOnRoundEnd(SceneObject* obj, bool networked, bool TimeLimited, float TimeToDestroy) {
    if (!obj) return;
    if (networked) {
        SceneObject* cleaner =
            InstantiateGlobal("session/ClearEndRoundNetworked", Vector3::Zero(), Quaternion::Identity(), {});
        ClearEndRound* clear = cleaner ? cleaner->GetComponent<ClearEndRound>() : nullptr;
        VantrelSyncView* view = obj->GetComponent<VantrelSyncView>();
        if (!clear || !view) return;
        // The cleaner is set up with the local pointer first; Sync then passes the view id, since
        // a pointer means nothing on another peer.
        clear->Set(obj, true, TimeLimited, TimeToDestroy);
        clear->Sync(view->ViewID());
        return;
    }
    SceneObject* prototype = ObjectInPool::findOrLoadInPool<SceneObject>("session/ClearEndRound");
    if (!prototype) return;
    if (ClearEndRound* clear = Runtime::Get().Instantiate(*prototype).GetComponent<ClearEndRound>())
        clear->Set(obj, false, TimeLimited, TimeToDestroy);
}

}  // namespace vantrel
