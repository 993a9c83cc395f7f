// The engine's room state and its lobby and connection operations.
#include "base/Guid.h"
#include "game/network/ServerLinks.h"
#include "game/network/VDebug.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/LoadBalancerMessages.h"

namespace vantrel {
namespace {

using Self = VantrelNetworkBackground;

// Holds null while there is no room. Readers take the shared pointer once and work on that record,
// so a later Set replaces the room without changing what they are reading.
Published<RoomHandler>& Room() {
    static Published<RoomHandler> room;
    return room;
}
// Null until a list arrives and after a reset; GetRoomList turns that into an empty list.
Published<std::vector<RoomData>>& RoomList() {
    static Published<std::vector<RoomData>> list;
    return list;
}
Published<std::vector<FriendInfoPacket>>& Friends() {
    static Published<std::vector<FriendInfoPacket>> friends;
    return friends;
}
SharedText& NameText() {
    static SharedText text;
    return text;
}
SharedText& FriendText() {
    static SharedText text;
    return text;
}
// Main thread only.
std::vector<std::string>& FriendsIDs() {
    // Remembers whom to ask about, so RequestFriendListUpdate can repeat the request without being
    // given the IDs again.
    static std::vector<std::string> ids;
    return ids;
}

// The master's setters publish a changed copy; a published record is never changed.
template <class Change>
void ChangeRoom(Change change) {
    // Callers other than the master end here without a message, and their change is neither
    // applied nor sent.
    if (!Self::IsMasterClient()) return;
    auto room = Self::CurrentRoom();
    // The room was present for the master test, but this is a second read of the published record,
    // which may have been replaced by null in between.
    if (!room) return;
    auto copy = std::make_shared<RoomHandler>(*room);
    change(*copy);
    // The copy is published before it is sent, so the master sees its own change at once through
    // CurrentRoom.
    Self::SetCurrentRoom(copy);
    Self::SendRoomDataUpdate(copy->_RoomData);
}

}  // namespace

// Room state --------------------------------------------------------------------------------------

std::shared_ptr<const RoomHandler> VantrelNetworkBackground::CurrentRoom() {
    return Room().Get();
}

// Copies the caller's record into a new one, so that later changes to the original do not reach
// the published room.
void VantrelNetworkBackground::UpdateRoomHandler(const RoomHandler& room) {
    SetCurrentRoom(std::make_shared<const RoomHandler>(room));
}

void VantrelNetworkBackground::SetCurrentRoom(std::shared_ptr<const RoomHandler> room) {
    Room().Set(std::move(room));
}

// Needs both a room record and a ready game server: a record left over after the connection
// dropped does not count as being in a room.
bool VantrelNetworkBackground::InRoom() {
    return CurrentRoom() && IsConnectedToGameServerAndReady();
}

// Compares IDs only and does not ask whether the connection is ready. This is why
// SendRoomDataUpdate and CloseConnection test InRoom as well.
bool VantrelNetworkBackground::IsMasterClient() {
    const auto room = CurrentRoom();
    return room && PlayerID() == room->MasterClientPlayerID();
}

uint64_t VantrelNetworkBackground::MasterClientPlayerID() {
    const auto room = CurrentRoom();
    // The record is fetched once, so the null test and the read concern the same room. Zero stands
    // for no master.
    return room && IsConnectedToGameServerAndReady() ? room->MasterClientPlayerID() : 0;
}

// Unlike MasterClientPlayerID this reports a failed request as an error. The caller still gets a
// default PlayerData, so the result has to be checked before use.
PlayerData VantrelNetworkBackground::MasterClient() {
    const auto room = CurrentRoom();
    const bool inRoom = room && IsConnectedToGameServerAndReady();
    if (inRoom) return room->MasterClient;
    std::string text = "[VantrelNetworkBackground] Requested MasterClient but not connected ";
    text += BoolText(inRoom);
    text += " or room is null ";
    // The room is printed if there is one, which tells a connection that is not ready from a
    // missing room.
    if (room) text += room->ToString();
    VDebug::LogError(text);
    return PlayerData{};
}

std::vector<PlayerData> VantrelNetworkBackground::PlayerList() {
    const auto room = CurrentRoom();
    // Returns a copy, so the caller may change or keep the list without touching the published
    // room.
    return room && IsConnectedToGameServerAndReady() ? room->ConnectedPlayers : std::vector<PlayerData>{};
}

uint8_t VantrelNetworkBackground::CountOfPlayersInRoom() {
    const auto room = CurrentRoom();
    return room && IsConnectedToGameServerAndReady() ? room->Players() : 0;
}

void VantrelNetworkBackground::SetRoomName(std::string name) {
    // Moving out of the parameter is sound because ChangeRoom runs the change at most once. If it
    // does not run it, the new name is simply discarded.
    ChangeRoom([&](RoomHandler& room) { room._RoomData.Name = std::move(name); });
}

void VantrelNetworkBackground::SetRoomData(std::vector<KeyValueSetting> data) {
    ChangeRoom([&](RoomHandler& room) { room._RoomData.Data = std::move(data); });
}

void VantrelNetworkBackground::SetRoomMaxPlayers(uint8_t maxPlayers) {
    ChangeRoom([&](RoomHandler& room) { room._RoomData.MaxPlayers = maxPlayers; });
}

// Tests the rights again, although ChangeRoom has done so, because it can also be called directly
// and the connection may not be ready. Then the update is dropped without a message.
void VantrelNetworkBackground::SendRoomDataUpdate(const RoomData& room) {
    if (IsConnectedToGameServerAndReady() && InRoom() && IsMasterClient())
        QueueFrame(NetworkUtils::WriteData(ClientPacketType::RoomDataUpdatedPacket, room), true);
}

// Only asks for the switch. The room record keeps its old master until a room message brings the
// new one to OnMasterClientSwitchedMainThread.
void VantrelNetworkBackground::RequestMasterClientSwitch(uint64_t newMasterClientPlayerID) {
    if (!IsMasterClient()) return;
    MasterClientSwitchRequestPacket packet;
    packet.NewMasterClientPlayerID = newMasterClientPlayerID;
    QueueFrame(NetworkUtils::WriteData(ClientPacketType::MasterClientSwitchRequestPacket, packet), true);
}

void VantrelNetworkBackground::CloseConnection(const PlayerData& player) {
    if (!InRoom() || !IsMasterClient() || !IsConnectedToGameServerAndReady()) return;
    SendGamePacket(GamePacketType::CloseConnectionPacket, CloseConnectionPacket{player});
}

void VantrelNetworkBackground::OnMasterClientSwitchedMainThread(const RoomMessage& message) {
    const RoomHandler room = RoomHandler::FromMessage(message);
    // The views learn of the new master before the record is published and the listeners run, so a
    // listener that looks at a view finds it already updated.
    VantrelSyncView::MasterClientSwitched(room.MasterClient);
    SetCurrentRoom(std::make_shared<const RoomHandler>(room));
    // MasterClient reads the record published one line above. If the game server is no longer
    // ready, the listeners get a default PlayerData and an error is logged.
    VantrelNetwork::OnMasterClientSwitched.Raise(MasterClient());
    // Views that listeners registered follow too.
    VantrelSyncView::MasterClientSwitched(room.MasterClient);
}

void VantrelNetworkBackground::OnPlayerConnectedInMainThread(const RoomMessage& message) {
    // The new record is published first, so listeners that ask for the player list or count
    // already find the player who joined.
    SetCurrentRoom(std::make_shared<const RoomHandler>(RoomHandler::FromMessage(message)));
    VantrelNetwork::OnPlayerConnected.Raise(message.ChangedPlayer);
}

void VantrelNetworkBackground::OnPlayerDisconnectedInMainThread(const RoomMessage& message) {
    SetCurrentRoom(std::make_shared<const RoomHandler>(RoomHandler::FromMessage(message)));
    // The listeners run before the player's views are destroyed, so they can still reach those
    // objects, while the room record already lacks the player.
    VantrelNetwork::OnPlayerDisconnected.Raise(message.ChangedPlayer);
    VantrelSyncView::DestroyPlayerViews(message.ChangedPlayer.PlayerID);
}

// Identity and connection -------------------------------------------------------------------------

uint64_t VantrelNetworkBackground::PlayerID() {
    // A connected game server decides, even if its ID is still 0. Otherwise the load balancer's ID
    // is used, whether or not that link is connected, and 0 is returned if there is no link.
    if (auto gs = GameServer(); gs && gs->IsConnected()) return gs->PlayerID();
    if (auto lb = LoadBalancer()) return lb->PlayerID();
    return 0;
}

std::string VantrelNetworkBackground::UniqueGUIDLB() {
    auto lb = LoadBalancer();
    // Without a link the text of a default Guid is returned, so the result still has the form of a
    // GUID.
    return lb ? lb->UniqueGUID() : Guid{}.ToText();
}

std::string VantrelNetworkBackground::UniqueGUIDGS() {
    auto gs = GameServer();
    return gs ? gs->UniqueGUID() : Guid{}.ToText();
}

std::string VantrelNetworkBackground::PlayerName() {
    return NameText().Get();
}

void VantrelNetworkBackground::SetPlayerName(std::string name) {
    // The name is kept here as well as passed to the links, so PlayerName can answer even when
    // neither link exists.
    NameText().Set(name);
    if (auto lb = LoadBalancer()) lb->SetPlayerName(name);
    if (auto gs = GameServer()) gs->SetPlayerName(name);
}

std::string VantrelNetworkBackground::FriendID() {
    return FriendText().Get();
}

void VantrelNetworkBackground::SetFriendID(std::string friendID) {
    FriendText().Set(friendID);
    if (auto lb = LoadBalancer()) lb->SetFriendID(friendID);
    if (auto gs = GameServer()) gs->SetFriendID(friendID);
}

bool VantrelNetworkBackground::IsConnectedToLB() {
    auto lb = LoadBalancer();
    return lb && lb->IsConnected();
}

bool VantrelNetworkBackground::IsConnectedToGameServer() {
    auto gs = GameServer();
    return gs && gs->IsConnected();
}

bool VantrelNetworkBackground::IsConnectedToLBandReady() {
    auto lb = LoadBalancer();
    // Ready is more than connected: the link must also have a player ID, and 0 means that none has
    // been assigned yet.
    return lb && lb->IsConnected() && lb->PlayerID() != 0;
}

bool VantrelNetworkBackground::IsConnectedToGameServerAndReady() {
    auto gs = GameServer();
    return gs && gs->IsConnected() && gs->PlayerID() != 0;
}

bool VantrelNetworkBackground::IsConnected() {
    return IsConnectedToLB() || IsConnectedToGameServer();
}

bool VantrelNetworkBackground::IsConnectedAndReady() {
    return IsConnectedToLBandReady() || IsConnectedToGameServerAndReady();
}

int VantrelNetworkBackground::Ping() {
    // The load balancer comes first here, unlike in PlayerID and GetTime, where the game server
    // does. With both connected the result is the load balancer's ping.
    if (auto lb = LoadBalancer(); lb && lb->IsConnected()) return lb->Ping();
    if (auto gs = GameServer(); gs && gs->IsConnected()) return gs->Ping();
    return 0;
}

double VantrelNetworkBackground::GetTime() {
    // Takes the clock of the server in use, the game server before the load balancer, so the value
    // can jump when the client moves from one to the other.
    if (IsConnectedToGameServerAndReady()) return GameServer()->RemoteTime();
    if (IsConnectedToLBandReady()) return LoadBalancer()->RemoteTime();
    return 0;
}

std::vector<RoomData> VantrelNetworkBackground::GetRoomList() {
    auto list = RoomList().Get();
    return list ? *list : std::vector<RoomData>{};
}

std::vector<FriendInfoPacket> VantrelNetworkBackground::PlayerFriends() {
    auto list = Friends().Get();
    return list ? *list : std::vector<FriendInfoPacket>{};
}

void VantrelNetworkBackground::ConnectToLB(const std::string& address, int port) {
    // A game server connection refuses the call with a warning, while an existing load balancer
    // connection makes it a silent no-op.
    if (IsConnectedToGameServer())
        return VDebug::LogWarning(
            "[VantrelNetworkBackground] Connected to gameServer ignoring connect to LB.");
    if (IsConnectedToLB()) return;
    // The first connection sets up the engine on demand. This must come before LoadBalancer is
    // asked for.
    if (!Inited) Init();
    if (auto lb = LoadBalancer()) lb->Connect(address, port, GameKey());
}

void VantrelNetworkBackground::ConnectToGS(const RoomData& room) {
    if (IsConnectedToGameServer()) return;
    if (auto gs = GameServer()) gs->CreateConnection(room, GameKey());
}

void VantrelNetworkBackground::DisconnectLB() {
    if (!IsConnectedToLBandReady())
        return VDebug::LogWarning("[VantrelNetworkBackground] Connection To LB is NOT Ready!");
    LoadBalancer()->Disconnect();
}

void VantrelNetworkBackground::DisconnectGS() {
    if (!IsConnectedToGameServerAndReady())
        return VDebug::LogWarning("[VantrelNetworkBackground] Connection To GS is NOT Ready!");
    GameServer()->Disconnect();
}

void VantrelNetworkBackground::Disconnect() {
    // Each link is tested first, because DisconnectLB and DisconnectGS log a warning when theirs
    // is not ready. Having just one of the two is normal here.
    if (IsConnectedToLBandReady()) DisconnectLB();
    if (IsConnectedToGameServerAndReady()) DisconnectGS();
}

void VantrelNetworkBackground::LeaveRoom() {
    if (!IsConnectedToGameServerAndReady())
        return VDebug::LogError("State IsConnectedToGameServer =False LeaveRoom ignored.");
    if (!InRoom()) return VDebug::LogError("[VantrelNetworkBackground] Not in room LeaveRoom ignored.");
    // The link carries out the leaving. The room record is not cleared here, so InRoom can stay
    // true for a while after this call.
    GameServer()->LeaveRoom();
}

void VantrelNetworkBackground::CreateRoom(const std::string& roomName,
                                          const std::vector<KeyValueSetting>& data, uint8_t maxPlayers) {
    // Rooms are created and joined through the load balancer, so its link must be ready and no
    // room may be open. The call only starts the request; whether it worked shows later in the
    // room state.
    if (InRoom()) return VDebug::LogError("[VantrelNetworkBackground] Already in room CreateRoom ignored.");
    if (!IsConnectedToLBandReady())
        return VDebug::LogError("State IsConnectedToLB =False CreateRoom ignored.");
    LoadBalancer()->CreateRoom(roomName, data, maxPlayers);
}

void VantrelNetworkBackground::JoinRoom(const RoomData& room) {
    if (!IsConnectedToLBandReady()) return VDebug::LogError("State IsConnectedToLB =False JoinRoom ignored.");
    if (InRoom()) return VDebug::LogError("[VantrelNetworkBackground] Already in room JoinRoom ignored.");
    LoadBalancer()->JoinRoom(room);
}

void VantrelNetworkBackground::JoinOrCreateRoom(const RoomData& room) {
    if (!IsConnectedToLBandReady())
        return VDebug::LogError("State IsConnectedToLB =False JoinOrCreateRoom ignored.");
    if (InRoom()) return VDebug::LogError("[VantrelNetworkBackground] Already in room JoinRoom ignored.");
    LoadBalancer()->JoinOrCreateRoom(room);
}

void VantrelNetworkBackground::RequestNewRoomList() {
    if (!IsConnectedToLBandReady()) return VDebug::LogError("[VantrelNetworkBackground] Not connected to LB");
    LoadBalancer()->RequestRoomList();
}

void VantrelNetworkBackground::FindFriends(std::vector<std::string> friendsToFind) {
    // The IDs are stored before the connection is tested. If the load balancer is not ready the
    // request fails with an error, but a later RequestFriendListUpdate uses the new list.
    FriendsIDs() = std::move(friendsToFind);
    RequestFriendListUpdate();
}

void VantrelNetworkBackground::SetPlayerFriendsIDs(std::vector<std::string> friendIDs) {
    // Stores the IDs without asking for anything, for a caller that wants to send the request
    // later.
    FriendsIDs() = std::move(friendIDs);
}

void VantrelNetworkBackground::RequestFriendListUpdate() {
    if (!IsConnectedToLBandReady()) return VDebug::LogError("[VantrelNetworkBackground] Not connected to LB");
    LoadBalancer()->RequestFriends(FriendsIDs());
}

void VantrelNetworkBackground::SetRoomList(std::vector<RoomData> rooms) {
    RoomList().Set(std::move(rooms));
    // The event is queued and reads the list when it runs, not now. If two lists arrive before the
    // queue is worked off, both events carry the second one.
    AddDataQueue([] { VantrelNetwork::OnRoomListUpdated.Raise(GetRoomList()); });
}

void VantrelNetworkBackground::ClearRoomList() {
    // Publishes an empty list without raising OnRoomListUpdated, so listeners are not told and
    // have to ask for the list themselves.
    RoomList().Set(std::vector<RoomData>{});
}

void VantrelNetworkBackground::UpdateFriendsInfo(std::vector<FriendInfoPacket> friends) {
    Friends().Set(std::move(friends));
    // The event carries no list; listeners fetch it with PlayerFriends, which gives the newest one
    // at that moment.
    AddDataQueue([] { VantrelNetwork::OnFriendListUpdated.Raise(); });
}

void VantrelNetworkBackground::ResetRoomState() {
    // Dropping the record makes InRoom false at once. Readers that still hold the old pointer keep
    // a valid record until they release it.
    Room().Set(nullptr);
    RoomList().Set(nullptr);
    Friends().Set(nullptr);
    // The stored name and friend ID go too, without telling the links, so they have to be set
    // again before the next session.
    NameText().Set({});
    FriendText().Set({});
    // This list belongs to the main thread, so the whole reset has to run there.
    FriendsIDs().clear();
}

}  // namespace vantrel
