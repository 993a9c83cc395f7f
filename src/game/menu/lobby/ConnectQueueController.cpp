/*
 * Covers the way into a room and from there to its map. ConnectQueueController picks between a
 * password prompt, a direct join and a waiting loop, keeping the chosen room in thisRoom for the
 * button presses that follow. Once inside, OnJoined lets the master read mode and map from the
 * room data and send them as a LevelChange. The load itself starts only when that message arrives
 * and has passed CanLoad.
 */
#include "game/menu/lobby/ConnectQueueController.h"

#include "base/Log.h"
#include "base/Text.h"
#include "engine/content/Content.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/InputField.h"
#include "game/core/GamemodeDB.h"
#include "game/core/ObjectInPool.h"
#include "game/core/SaveController.h"
#include "game/core/Virtual.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/network/RoomHandler.h"
#include "game/network/VantrelNetwork.h"

namespace vantrel {

namespace {
void SetShown(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.Get())
        if (o->ActiveSelf() != shown) o->SetActive(shown);
}

// A room without the entry, or with a value that does not parse as a boolean, counts as having no
// password.
bool UsesPassword(const RoomData& room) {
    KeyValueSetting found;
    return room.HasData("usePassword", found) && ParseBool(found.Value).value_or(false);
}
}  // namespace

void ConnectQueueController::Describe(Type<ConnectQueueController>& type) {
    type.Field("EnterToQueue", &ConnectQueueController::EnterToQueue);
    type.Field("YouAreInQueue", &ConnectQueueController::YouAreInQueue);
    type.Field("PasswordRequired", &ConnectQueueController::PasswordRequired);
    type.Field("PasswordField", &ConnectQueueController::PasswordField);
    type.Field("WrongPassword", &ConnectQueueController::WrongPassword);
    type.State("AlreadyInQueue", &ConnectQueueController::AlreadyInQueue);
    type.State("PasswordEnabled", &ConnectQueueController::PasswordEnabled);
    type.Action("CheckPassword", &ConnectQueueController::CheckPassword);
    type.Action("CloseEnterPassword", &ConnectQueueController::CloseEnterPassword);
    type.Action("OpenInQueue", &ConnectQueueController::OpenInQueue);
    type.Action("CloseEnterToQueue", &ConnectQueueController::CloseEnterToQueue);
    type.Action("ExitFromQueque", &ConnectQueueController::ExitFromQueque);
}

// Stopping the routine from outside skips its last line, so the queue panel has to be hidden here
// as well.
void ConnectQueueController::Reset() {
    AlreadyInQueue = false;
    SetShown(YouAreInQueue, false);
    SetShown(EnterToQueue, false);
    SetShown(WrongPassword, false);
    StopRoutine(&ConnectQueueController::Queue);
}

// The password is tested before the free places, so a full room with a password still opens the
// prompt. Without one, 7 of 8 players joins at once and 8 of 8 offers the queue. The room is
// copied to thisRoom where a later press needs it, since those actions take no argument.
void ConnectQueueController::Connect(const RoomData& room) {
    if (UsesPassword(room)) {
        if (InputField* field = PasswordField.Get()) field->SetText("");
        SetShown(WrongPassword, false);
        SetShown(PasswordRequired, true);
        PasswordEnabled = true;
        thisRoom = room;
    } else if (room.Players < room.MaxPlayers) {
        Virtual::Join(room);
    } else {
        thisRoom = room;
        SetShown(EnterToQueue, true);
    }
}

void ConnectQueueController::CheckPassword() {
    if (Virtual::onServer()) return;
    KeyValueSetting usePassword, password;
    const std::string typed = PasswordField ? PasswordField->Text() : std::string();
    // Only the presence of "usePassword" is tested, as Connect has already read its value. The
    // typed text must equal the stored one exactly, with no trimming.
    if (thisRoom.HasData("usePassword", usePassword) && thisRoom.HasData("Password", password) &&
        password.Value == typed) {
        SetShown(WrongPassword, false);
        Virtual::Join(thisRoom);
        return;
    }
    SetShown(WrongPassword, true);
    // Cancelling first restarts the delay: wrong entries at 0 and 1.5 hide the notice at 3.5,
    // where the first call would have hidden it at 2.
    CancelCall(&ConnectQueueController::DisableCheckPassword);
    CallAfter(2, &ConnectQueueController::DisableCheckPassword);
}

void ConnectQueueController::DisableCheckPassword() {
    SetShown(WrongPassword, false);
    PasswordEnabled = false;
}

void ConnectQueueController::CloseEnterPassword() {
    SetShown(PasswordRequired, false);
}

void ConnectQueueController::OpenInQueue() {
    SetShown(EnterToQueue, false);
    // Set before the routine starts, because its loop ends at once while this is false.
    AlreadyInQueue = true;
    RestartRoutine(&ConnectQueueController::Queue);
}

void ConnectQueueController::CloseEnterToQueue() {
    SetShown(EnterToQueue, false);
}

// Tries to join once a second until the player is on a server or has left the queue. The room is a
// copy taken at the press, so its player count cannot show when a place becomes free; the loop
// simply tries again.
Routine ConnectQueueController::Queue() {
    SetShown(YouAreInQueue, true);
    while (AlreadyInQueue && !Virtual::onServer()) {
        co_await Seconds(1);
        // The player may have left the queue during the wait.
        if (!AlreadyInQueue || Virtual::onServer()) break;
        Virtual::Join(thisRoom);
    }
    SetShown(YouAreInQueue, false);
}

// Level change -------------------------------------------------------------------------------------

std::vector<uint8_t> LevelChange::Encode() const {
    std::vector<uint8_t> bytes(12);
    const uint32_t words[3] = {SceneID, static_cast<uint32_t>(Gamemode), static_cast<uint32_t>(Map)};
    for (int w = 0; w < 3; ++w)
        for (int b = 0; b < 4; ++b)
            bytes[static_cast<std::size_t>(w * 4 + b)] = static_cast<uint8_t>(words[w] >> (8 * b));
    return bytes;
}

std::optional<LevelChange> LevelChange::Decode(const std::vector<uint8_t>& data) {
    if (data.size() != 12) return std::nullopt;
    uint32_t words[3] = {0, 0, 0};
    // Each byte is widened to uint32_t before the shift. As a plain int, a byte of 128 or more
    // shifted by 24 would run into the sign bit.
    for (int w = 0; w < 3; ++w)
        for (int b = 0; b < 4; ++b)
            words[w] |= static_cast<uint32_t>(data[static_cast<std::size_t>(w * 4 + b)]) << (8 * b);
    // Only the length has been checked by now. A negative map or an unknown mode still comes out
    // of here and is left to CanLoad.
    return LevelChange{words[0], static_cast<int32_t>(words[1]), static_cast<int32_t>(words[2])};
}

void OnJoined::Describe(Type<OnJoined>& type) {
    type.Action("UpdatePlayerInfo", &OnJoined::UpdatePlayerInfo);
}

// Both connection events lead to UpdatePlayerInfo, so the name and friend id are set again for
// either kind of server.
void OnJoined::OnStart() {
    VantrelNetwork::OnCustomDataReaded.Add(this, &OnJoined::OnCustomDataReaded);
    VantrelNetwork::OnJoinedRoom.Add(this, &OnJoined::JoinedRoom);
    VantrelNetwork::OnGameServerConnected.Add(this, &OnJoined::UpdatePlayerInfo);
    VantrelNetwork::OnLoadBalancerConnected.Add(this, &OnJoined::UpdatePlayerInfo);
}

// Mirrors OnStart event by event. A subscription added there needs its removal here, or the event
// would keep a pointer to a destroyed component.
void OnJoined::OnDestroy() {
    VantrelNetwork::OnCustomDataReaded.RemoveAll(this);
    VantrelNetwork::OnJoinedRoom.RemoveAll(this);
    VantrelNetwork::OnGameServerConnected.RemoveAll(this);
    VantrelNetwork::OnLoadBalancerConnected.RemoveAll(this);
}

void OnJoined::UpdatePlayerInfo() {
    VantrelNetwork::SetPlayerName(Virtual::GetMyName());
    if (SaveController* save = SaveController::instance.Get()) {
        // Has to run before the id is read on the next line. Without a save, only the name is
        // passed on.
        save->Data.FriendsHander.UpdateFriendID();
        VantrelNetwork::SetFriendID(save->Data.FriendsHander.MyFriendID);
    }
}

// Only the master goes on from here; the other players wait for its message. Room data without a
// readable mode or map ends the connection, as there would be no level to announce.
void OnJoined::JoinedRoom() {
    if (!VantrelNetwork::IsMasterClient()) return;
    if (VantrelNetwork::IsConnectedToLB()) VantrelNetworkBackground::DisconnectLB();
    const auto room = VantrelNetwork::CurrentRoom();
    KeyValueSetting gamemodeValue, mapValue;
    const std::optional<int32_t> gamemode =
        room && room->HasData("gamemode", gamemodeValue) ? ParseInt(gamemodeValue.Value) : std::nullopt;
    if (!gamemode) {
        Log::Error("Not found gamemode info in room Data!");
        VantrelNetwork::Disconnect();
        return;
    }
    // The room is used without a test here because a mode was found, which is possible only with a
    // room.
    const std::optional<int32_t> map =
        room->HasData("map", mapValue) ? ParseInt(mapValue.Value) : std::nullopt;
    if (!map) {
        Log::Error("Not found map info in room Data!");
        VantrelNetwork::Disconnect();
        return;
    }
    // One above the current id, so the new level has a number of its own; the master adopts it
    // before sending it.
    const uint32_t scene = VantrelNetworkBackground::SceneID() + 1;
    VantrelNetworkBackground::UpdateSceneID(scene, true);
    VantrelNetwork::SendCustomData("LevelChange", LevelChange{scene, *gamemode, *map}.Encode(),
                                   RpcTarget::AllBuffered, true);
}

bool OnJoined::CanLoad(int Gamemode, int Map) {
    if (Map == 1000) {
        Log::Error("User maps not implemented");
        return false;
    }
    // Without a mode list, the mode counts as unknown. It must be found before its maps can be
    // indexed below.
    GamemodesDB* list = ObjectInPool::GetGamemodesDB();
    GamemodeDB* mode = list ? list->FindGamemode(Gamemode) : nullptr;
    if (!mode) {
        Log::Error("LevelChange names the unknown game mode {}", Gamemode);
        return false;
    }
    // The index comes from a message and may be anything. A mode with 3 maps takes 0 to 2; -1 and
    // 3 are refused.
    if (Map < 0 || Map >= static_cast<int>(mode->Maps.size())) {
        Log::Error("LevelChange names the map {} that {} does not have", Map, mode->GlobalName);
        return false;
    }
    const std::string& scene = mode->Maps[static_cast<std::size_t>(Map)].GlobalName;
    if (Content::SceneKey(scene).empty()) {
        Log::Error("LevelChange names the map {} whose scene is not in the game", scene);
        return false;
    }
    return true;
}

void OnJoined::OnCustomDataReaded(const std::string& Key, uint64_t FromPlayer,
                                  const std::vector<uint8_t>& Data) {
    const uint64_t master = VantrelNetwork::MasterClient().PlayerID;
    Log::Info("Readed custom data {} {} {}", Key, FromPlayer, master);
    // Other keys and other senders are passed over without leaving the room. Only a bad message
    // from the master itself leads to the disconnect below.
    if (Key != "LevelChange" || FromPlayer != master) return;
    // Checked before anything is adopted or paused: a refused level leaves the room with the flow running.
    const std::optional<LevelChange> change = LevelChange::Decode(Data);
    if (!change) Log::Error("LevelChange of {} bytes refused", Data.size());
    // The empty case is tested first, so the fields are read only from a decoded message.
    if (!change || !CanLoad(change->Gamemode, change->Map)) {
        Virtual::Disconnect(false);
        return;
    }
    VantrelNetworkBackground::UpdateSceneID(change->SceneID, VantrelNetwork::IsMasterClient());
    Virtual::SetMessageSending(false);
    DoLoading(change->Gamemode, change->Map);
}

// Callable on its own, so it checks again. That check is also what allows the list and mode below
// to be used without null tests.
void OnJoined::DoLoading(int Gamemode, int Map) {
    Log::Debug("Loading ");
    if (!CanLoad(Gamemode, Map)) return;
    GamemodeDB* mode = ObjectInPool::GetGamemodesDB()->FindGamemode(Gamemode);
    const std::string& name = mode->Maps[static_cast<std::size_t>(Map)].GlobalName;
    // One name serves as both map name and scene name.
    SceneLoadingManager::LoadLocalScene(name, name);
}

}  // namespace vantrel
