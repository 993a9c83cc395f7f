/*
 * Holds the facade's operations that do more than forward: completing the settings asset on first
 * use, finding players and views, and emptying the events. loadedDatabase keeps the finished asset
 * between calls. Player lookups work on the room that VantrelNetworkBackground currently
 * publishes, while FindViews walks the scene tree afresh on each call.
 */
#include "game/network/VantrelNetwork.h"

#include "engine/content/Resources.h"
#include "engine/scene/Application.h"
#include "engine/scene/Runtime.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {
namespace {

Ref<SyncViewDatabase> loadedDatabase;

// "--server HOST[:PORT]" and "--key" given to the game win over the asset.
void ApplyArguments(SyncViewDatabase& database) {
    const std::string server = Application::Argument("server");
    if (!server.empty()) {
        // A server of host:7000 sets the address to host and the port to 7000; a plain host keeps
        // the asset's port. The text after the last colon must begin with a number, or std::stoi
        // throws.
        const std::size_t colon = server.rfind(':');
        if (colon == std::string::npos) {
            database.ServerAddress = server;
        } else {
            database.ServerAddress = server.substr(0, colon);
            database.ServerPort = std::stoi(server.substr(colon + 1));
        }
    }
    const std::string key = Application::Argument("key");
    if (!key.empty()) database.GameKey = key;
}

}  // namespace

void VantrelNetwork::ClearEvents() {
    OnLoadBalancerPingUpdate.Clear();
    OnGameServerPingUpdate.Clear();
    OnLoadBalancerConnected.Clear();
    OnLoadBalancerDisconnected.Clear();
    OnGameServerConnected.Clear();
    OnGameServerDisconnected.Clear();
    OnJoinedRoom.Clear();
    OnLeftRoom.Clear();
    OnRoomNotFound.Clear();
    OnRoomListUpdated.Clear();
    OnFriendListUpdated.Clear();
    OnPreNetDestroy.Clear();
    OnMasterClientSwitched.Clear();
    OnPlayerConnected.Clear();
    OnPlayerDisconnected.Clear();
    OnCustomDataReaded.Clear();
}

const SyncViewDatabase* VantrelNetwork::SyncViewDatabase() {
    // The member function hides the class of the same name, so the type needs the word class in
    // front.
    if (class SyncViewDatabase* database = loadedDatabase.Get()) return database;
    class SyncViewDatabase* database =
        Resources::Load<class SyncViewDatabase>("network/SyncViewDatabaseAsset");
    // A failed load is not remembered; the next call tries again.
    if (!database) return nullptr;
    database->BuildTables(TypeRegistry::Get());
    ApplyArguments(*database);
    // Stored last, so that a database whose tables or arguments failed is not handed out by a
    // later call.
    loadedDatabase = Ref<class SyncViewDatabase>(database);
    return database;
}

void VantrelNetwork::ConnectToLB(const std::string& address, int port, const std::string& gameKey) {
    // ConnectToLB takes no key, so the key must be in place before it.
    VantrelNetworkBackground::SetGameKey(gameKey);
    VantrelNetworkBackground::ConnectToLB(address, port);
}

bool VantrelNetwork::TryFindPlayer(uint64_t playerID, PlayerData& player) {
    // This one shared pointer holds the room through the loop, even if a new room is published
    // meanwhile.
    const auto room = VantrelNetworkBackground::CurrentRoom();
    if (VantrelNetworkBackground::InRoom() && room)
        for (const PlayerData& p : room->ConnectedPlayers)
            if (p.PlayerID == playerID) {
                player = p;
                return true;
            }
    player = PlayerData{};
    return false;
}

void VantrelNetwork::CloseConnection(uint64_t playerID) {
    // An id that is not in the list does nothing.
    for (const PlayerData& p : PlayerList())
        if (p.PlayerID == playerID) {
            CloseConnection(p);
            return;
        }
}

std::vector<VantrelSyncView*> VantrelNetwork::FindViews() {
    std::vector<VantrelSyncView*> views;
    views.reserve(100);
    for (SceneObject* root : Runtime::Get().Roots()) {
        if (root->Persistent()) continue;  // kept objects belong to no scene
        for (VantrelSyncView* v : root->GetComponentsInChildren<VantrelSyncView>(true)) views.push_back(v);
    }
    return views;
}

}  // namespace vantrel
