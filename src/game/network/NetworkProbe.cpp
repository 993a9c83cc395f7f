#include "game/network/NetworkProbe.h"

#include <sstream>

#include "engine/scene/SceneObject.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {

void NetworkProbe::Describe(Type<NetworkProbe>& type) {
    type.Action("Connect", &NetworkProbe::Connect);
    type.Action("CreateRoom", &NetworkProbe::CreateRoom);
    type.Action("JoinFirstRoom", &NetworkProbe::JoinFirstRoom);
    type.Action("Spawn", &NetworkProbe::Spawn);
    type.Action("Say", &NetworkProbe::Say);
    type.Rpc<&NetworkProbe::Hear>("Hear");
    type.Action("SayTo", &NetworkProbe::SayTo);
    type.Action("CreateRoomOfTwo", &NetworkProbe::CreateRoomOfTwo);
    type.Action("Leave", &NetworkProbe::Leave);
    type.Action("Despawn", &NetworkProbe::Despawn);
    type.Rpc<&NetworkProbe::HearLogged>("HearLogged");
    type.State("HeardLog", &NetworkProbe::HeardLog);
    type.State("IsMaster", &NetworkProbe::IsMaster);

    type.State("Connected", &NetworkProbe::Connected);
    type.State("InRoom", &NetworkProbe::InRoom);
    type.State("Rooms", &NetworkProbe::Rooms);
    type.State("Players", &NetworkProbe::Players);
    type.State("PlayerID", &NetworkProbe::PlayerID);
    type.State("Heard", &NetworkProbe::Heard);
    type.State("HeardCount", &NetworkProbe::HeardCount);
}

// The actions act on the probe placed in the scene; copies made over the network only listen.
void NetworkProbe::Connect() {
    if (GetComponent<VantrelSyncView>()) return;
    const SyncViewDatabase* settings = VantrelNetwork::SyncViewDatabase();
    if (!settings) return;
    VantrelNetwork::SetPlayerName(Owner().Name());
    VantrelNetwork::ConnectToLB(settings->ServerAddress, settings->ServerPort, settings->GameKey);
}

void NetworkProbe::CreateRoom(std::string name) {
    if (GetComponent<VantrelSyncView>()) return;
    VantrelNetwork::CreateRoom(name, {{"version", "1"}}, 4);
}

void NetworkProbe::JoinFirstRoom() {
    if (GetComponent<VantrelSyncView>()) return;
    const auto rooms = VantrelNetwork::GetRoomList();
    if (!rooms.empty()) VantrelNetwork::JoinRoom(rooms.front());
}

void NetworkProbe::Spawn(std::string resource) {
    if (GetComponent<VantrelSyncView>()) return;
    VantrelNetwork::Instantiate(resource, {0, 1, 0}, {});
}

void NetworkProbe::Say(std::string text) {
    VantrelSyncView* view = GetComponent<VantrelSyncView>();
    if (view && view->IsMine()) view->RPC<&NetworkProbe::Hear>(GetType(), RpcTarget::AllBuffered, text);
}

void NetworkProbe::Hear(std::string text) {
    Heard = std::move(text);
    ++HeardCount;
}

void NetworkProbe::SayTo(std::string targetAndText) {
    VantrelSyncView* view = GetComponent<VantrelSyncView>();
    if (!view || !view->IsMine()) return;
    const auto space = targetAndText.find(' ');
    const std::string target = targetAndText.substr(0, space);
    const std::string text = space == std::string::npos ? std::string() : targetAndText.substr(space + 1);
    if (target.starts_with("PlayerIDs:")) {
        std::vector<uint64_t> ids;
        std::stringstream list(target.substr(10));
        for (std::string id; std::getline(list, id, ',');) ids.push_back(std::stoull(id));
        view->RPC<&NetworkProbe::HearLogged>(GetType(), ids, text);
        return;
    }
    for (int t = 0; t <= static_cast<int>(RpcTarget::PlayerIDs); ++t)
        if (RpcTargetName(static_cast<RpcTarget>(t)) == target)
            return view->RPC<&NetworkProbe::HearLogged>(GetType(), static_cast<RpcTarget>(t), text);
}

void NetworkProbe::HearLogged(std::string text) {
    HeardLog += text + ";";
}

void NetworkProbe::CreateRoomOfTwo(std::string name) {
    if (GetComponent<VantrelSyncView>()) return;
    VantrelNetwork::CreateRoom(name, {{"version", "1"}}, 2);
}

void NetworkProbe::Leave() {
    if (GetComponent<VantrelSyncView>()) return;
    VantrelNetwork::LeaveRoom();
}

void NetworkProbe::Despawn() {
    if (GetComponent<VantrelSyncView>()) return;
    for (VantrelSyncView* view : VantrelNetwork::FindViews())
        if (view->IsMine() && view->GetComponent<NetworkProbe>()) VantrelNetwork::Destroy(view);
}

void NetworkProbe::OnUpdate() {
    Connected = VantrelNetwork::IsConnectedAndReady();
    InRoom = VantrelNetwork::InRoom();
    Players = VantrelNetwork::CountOfPlayersInRoom();
    PlayerID = VantrelNetwork::PlayerID();
    IsMaster = InRoom && VantrelNetwork::IsMasterClient();
    if (!InRoom && VantrelNetwork::IsConnectedToLBandReady()) {
        // Keeps the room list fresh while in the lobby.
        if (++frames_ % 30 == 0) VantrelNetwork::RequestNewRoomList();
    }
    Rooms = static_cast<int>(VantrelNetwork::GetRoomList().size());
}

}  // namespace vantrel
