// Network instantiation and destruction, scene views, scene ids, buffer requests and custom data.
#include <unordered_map>

#include "engine/content/Resources.h"
#include "engine/scene/Runtime.h"
#include "game/network/ServerLinks.h"
#include "game/network/VDebug.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/DataReader.h"

namespace vantrel {
namespace {

// Main thread only: templates by resource path; a path that found nothing stays unresolved.
std::unordered_map<std::string, Ref<SceneObject>>& InstantiatePool() {
    // The pool is a function-local static, built on the first call and kept until the program
    // ends. Its entries are Refs, so FindOrLoadObject can notice that a template was unloaded
    // after it was stored.
    static std::unordered_map<std::string, Ref<SceneObject>> pool;
    return pool;
}

// A peer names the template, so the path may only name the game's own content.
bool SafeResourcePath(const std::string& path) {
    // Refuses an empty path, one rooted with a slash of either kind, one with a drive letter such
    // as "C:props", and one with ".." anywhere. The last test is a plain text search, so
    // "props/a..b" is turned down as well as "../a".
    if (path.empty() || path[0] == '/' || path[0] == '\\') return false;
    if (path.size() > 1 && path[1] == ':') return false;
    std::string normal = path;
    for (char& c : normal)
        if (c == '\\') c = '/';
    return normal.find("..") == std::string::npos;
}

// An entry still waiting once its object exists was taken by nobody; left there it would block
// every later instantiation.
void DropUnclaimed(const std::vector<SyncViewContainer>& containers) {
    // The entry is found by comparing its whole container list, whose view IDs tell one
    // instantiation from another. If the views have already taken the entry, the loop finds no
    // match and nothing is logged.
    auto& waiting = VantrelNetworkBackground::WaitingInstantiateContainers();
    for (auto it = waiting.begin(); it != waiting.end(); ++it)
        if (it->Containers == containers) {
            VDebug::LogError("[VantrelNetworkBackground] Instantiation of " + it->Container.Resources +
                             " was not taken by its views; dropped.");
            // The erase invalidates the iterator, so the function must return here instead of
            // going on with the loop, and the message has to be built before this line.
            waiting.erase(it);
            return;
        }
}

}  // namespace

// Hands an already encoded frame to the views' network queue, moved rather than copied, with its
// reliable flag beside it. The room operations send their client packets this way.
void VantrelNetworkBackground::QueueFrame(DataWriter frame, bool reliable) {
    VantrelSyncView::QueueForNetwork(SyncViewDataContainer(ReadyFrame{std::move(frame), reliable}));
}

// An empty Ref and a Ref whose object is gone both give null from Get, so Empty is what separates
// a failed lookup from an unloaded template. Only the unloaded template, or a path with no entry
// yet, goes on to the load below.
SceneObject* VantrelNetworkBackground::FindOrLoadObject(const std::string& resource) {
    auto& pool = InstantiatePool();
    // A path that found nothing stays unresolved; a template that was unloaded since is loaded again.
    if (auto it = pool.find(resource); it != pool.end() && (it->second.Empty() || it->second.Get()))
        return it->second.Get();
    // A refused path is treated like a missing one: null is stored for it, so the next request for
    // the same path ends at the pool.
    SceneObject* found = SafeResourcePath(resource) ? Resources::LoadTemplate(resource) : nullptr;
    pool[resource] = Ref<SceneObject>(found);
    return found;
}

// This also forgets the failed lookups, so a path that found nothing is tried again on its next
// use.
void VantrelNetworkBackground::ClearObjectPool() {
    InstantiatePool().clear();
}

// Creates an object for the whole room: allocates an ID for each view of the template, sends the
// description to the other players and makes the local copy, which it returns. It returns null
// when not in a room, when the template is missing or has no view, or when the IDs run out; in
// those cases nothing has been sent.
SceneObject* VantrelNetworkBackground::Instantiate(const std::string& resource, Vector3 position,
                                                   Quaternion rotation, std::vector<Value> data,
                                                   bool isScene) {
    if (!InRoom()) {
        VDebug::LogWarning("[VantrelNetworkBackground] Instantiate ignored not in room!");
        return nullptr;
    }
    SceneObject* prototype = FindOrLoadObject(resource);
    if (!prototype) {
        VDebug::LogError("[VantrelNetworkBackground] Instantiate Resource object is not found. " + resource);
        return nullptr;
    }
    // The containers below follow the order of this list, and the receiving overload compares its
    // own template's view count with theirs.
    const std::vector<VantrelSyncView*> views = prototype->GetComponentsInChildren<VantrelSyncView>();
    if (views.empty()) {
        VDebug::LogError("[VantrelNetworkBackground] Instantiate object dont have root VantrelSyncView.");
        return nullptr;
    }
    InstantiatedObjectContainer entry;
    const uint64_t me = PlayerID();
    for (VantrelSyncView* view : views) {
        const uint32_t id = VantrelSyncView::AllocateViewID();
        // Zero means that no ID is left. The IDs taken for earlier views are given back, since a
        // template with three views that fails at the third would otherwise lose two IDs on each
        // attempt.
        if (id == 0) {
            VDebug::LogError("[VantrelNetworkBackground] Cannot Allocate ViewID Instantiate stoped.");
            for (const SyncViewContainer& taken : entry.Containers)
                VantrelSyncView::ReleaseViewID(taken.ViewID);
            return nullptr;
        }
        entry.Containers.push_back(SyncViewContainer{view->go().Name(), id, me, isScene});
    }
    entry.Container.Position = position;
    entry.Container.Rotation = rotation;
    entry.Container.Resources = resource;
    // Index 0 exists because the view list was checked to be non-empty and each view added one
    // container.
    entry.Container.MainObjectName = entry.Containers[0].Name;
    if (!data.empty()) entry.Container.Data = std::move(data);
    DataWriter payload;
    // The container is written to a buffer of its own and travels as plain bytes inside the
    // packet. The receiver unpacks it with the same codec, so both sides must know the same value
    // kinds.
    entry.Container.Serialize(payload, Codec());

    InstantiatePacket packet;
    packet.PlayerID = me;
    packet.SceneID = sceneID;
    packet.Containers = entry.Containers;
    packet.InstantiateContainerData = payload.Data();
    // The entry has to be waiting before the copy is made, because the copy's views take their IDs
    // from it. The packet is also handed over first, so that what the copy sends while starting
    // comes after its own instantiation.
    WaitingInstantiateContainers().push_back(entry);
    SendGamePacket(GamePacketType::InstantiatePacket, packet);
    SceneObject& copy = Runtime::Get().Instantiate(*prototype, position, rotation);
    DropUnclaimed(entry.Containers);
    return &copy;
}

// Carries out an instantiation that a packet describes, with the IDs from the packet instead of
// newly allocated ones. The scene, the payload, the template and the view count are checked before
// the entry joins the waiting list, so a refused packet leaves that list untouched.
void VantrelNetworkBackground::Instantiate(const InstantiatePacket& packet) {
    // Made on a map that this client has already left: it would stay on the new map for good.
    if (packet.SceneID < sceneID) {
        // In scene 4 a packet of scene 3 ends here, while one of scene 4 or 5 passes, since only
        // older scenes are turned away.
        VDebug::Log("[VantrelNetworkBackground] Instantiate of scene " + std::to_string(packet.SceneID) +
                    " dropped in scene " + std::to_string(sceneID.load()));
        return;
    }
    InstantiatedObjectContainer entry;
    try {
        // Reading bytes from a peer can throw when they are cut short or malformed. Catching it
        // here turns one bad packet into a log line and keeps the exception from the caller.
        DataReader reader(packet.InstantiateContainerData);
        entry.Container.Deserialize(reader, Codec());
    } catch (const std::exception& e) {
        VDebug::LogError(std::string("[VantrelNetworkBackground] Instantiate payload is broken: ") +
                         e.what());
        return;
    }
    SceneObject* prototype = FindOrLoadObject(entry.Container.Resources);
    if (!prototype) {
        VDebug::LogError("[VantrelNetworkBackground] Instantiate Resource object is not found. " +
                         entry.Container.Resources);
        return;
    }
    // Each view needs a container of its own. Three views against two containers means that the
    // sender's template differs from this one, and one view would be left without an ID.
    if (prototype->GetComponentsInChildren<VantrelSyncView>().size() != packet.Containers.size()) {
        VDebug::LogError(
            "[VantrelNetworkBackground] Instantiate Resource object SyncViews count is wrong Ignoring "
            "Instantiate.");
        return;
    }
    entry.Containers = packet.Containers;
    // The order is the same as on the sending side: the entry first, then the copy that takes it,
    // then the removal of an entry that was not taken.
    WaitingInstantiateContainers().push_back(entry);
    Runtime::Get().Instantiate(*prototype, entry.Container.Position, entry.Container.Rotation);
    DropUnclaimed(entry.Containers);
}

// Destroys the parts of an object that this client owns, here and for the room. Only views that
// are ready, root and owned by this player count; the others are passed over without a message, so
// an object of another player stays as it is.
void VantrelNetworkBackground::Destroy(SceneObject* go) {
    const bool inRoom = InRoom(), ready = IsConnectedToGameServerAndReady();
    if (!inRoom || !go || !ready) {
        VDebug::LogWarning(std::string("[VantrelNetworkBackground] Destroy ignored InRoom=") +
                           BoolText(inRoom) + " ObjectIsNull=" + BoolText(!go) +
                           " IsConnectedToGameServerAndReady=" + BoolText(ready));
        return;
    }
    // Refs are collected instead of raw pointers because destroying one object can take nested
    // views with it. Get then returns null for those and the second loop skips them.
    std::vector<Ref<VantrelSyncView>> mine;
    for (VantrelSyncView* view : go->GetComponentsInChildren<VantrelSyncView>())
        if (view->isReady() && view->IsRoot() && view->IsMine()) mine.emplace_back(view);
    for (const Ref<VantrelSyncView>& ref : mine) {
        VantrelSyncView* view = ref.Get();
        if (!view) continue;
        // The ID and the scene flag are read from the view while its object still exists, so the
        // packet must come before the local destruction.
        SendGamePacket(GamePacketType::DestroyPacket, DestroyPacket{view->ViewID(), view->IsScene()});
        Runtime::Get().Destroy(view->go());
    }
}

// Passes the view's whole object on, so owned root views below it are destroyed too. Ownership is
// not tested here but in the other overload, which ignores views of other players.
void VantrelNetworkBackground::Destroy(VantrelSyncView* view) {
    if (!view) return VDebug::LogError("[VantrelNetworkBackground] View is null. Destroy ignored.");
    if (!IsConnectedToGameServerAndReady())
        return VDebug::LogError(
            "[VantrelNetworkBackground] IsConnectedToGameServerAndReady=False Destroy ignored.");
    if (!InRoom())
        return VDebug::LogWarning("[VantrelNetworkBackground] InRoom=false Destroy VantrelSyncView ignored.");
    Destroy(&view->go());
}

// Sends a request and destroys nothing itself. The master may clear any player's objects, another
// player only its own. The unnamed flag has no effect.
void VantrelNetworkBackground::DestroyPlayerObjects(const PlayerData& player, bool) {
    if (!IsConnectedToGameServerAndReady())
        return VDebug::LogError(
            "[VantrelNetworkBackground] IsConnectedToGameServerAndReady=False DestroyPlayerObjects ignored.");
    const bool mine = player.PlayerID == PlayerID();
    if (InRoom() && (IsMasterClient() || mine))
        return SendGamePacket(GamePacketType::ClearPlayerPacket, ClearPlayerPacket{player.PlayerID});
    VDebug::LogWarning(std::string("[VantrelNetworkBackground] DestroyPlayerObject ignored isMasterClient=") +
                       BoolText(IsMasterClient()) + " PlayerID=" + std::to_string(player.PlayerID) +
                       " PlayerID is OK=" + BoolText(mine));
}

// Like DestroyPlayerObjects this only sends a packet, but the master alone may do it. The
// includeScene flag travels along for the receiver to apply.
void VantrelNetworkBackground::DestroyAll(bool includeScene) {
    if (!IsConnectedToGameServerAndReady())
        return VDebug::LogError(
            "[VantrelNetworkBackground] IsConnectedToGameServerAndReady=False DestroyAll ignored.");
    if (InRoom() && IsMasterClient())
        return SendGamePacket(GamePacketType::DestroyAllPacket, DestroyAllPacket{includeScene});
    VDebug::LogError(std::string("[VantrelNetworkBackground] DestroyAll Ignored InRoom=") +
                     BoolText(InRoom()) + " IsMasterClient=" + BoolText(IsMasterClient()));
}

// Only the master hands out scene view IDs, so that two clients do not number the same placed view
// differently. Views that are already registered are skipped, so calling this again picks up just
// the new ones.
void VantrelNetworkBackground::RegisterSceneSyncViews() {
    if (!IsMasterClient()) return;
    for (VantrelSyncView* view : VantrelNetwork::FindViews()) RegsiterOneSceneSyncView(*view);
}

// Gives a view placed in the map its network ID. The packet carries that ID together with
// UniqueSceneViewID, by which ReceiveRegisterSyncView finds the same placed view on another
// client.
void VantrelNetworkBackground::RegsiterOneSceneSyncView(VantrelSyncView& view) {
    if (view.isReady()) return;
    const uint32_t id = VantrelSyncView::AllocateSceneViewID();
    // Zero means that the scene IDs are used up. The view then stays unregistered and no packet is
    // sent.
    if (id == 0) {
        VDebug::LogError("[VantrelNetworkBackground] Out of sceneViewIDS! Registration stoped!");
        return;
    }
    const uint64_t master = MasterClientPlayerID();
    const std::string name = view.ViewName();
    SendGamePacket(GamePacketType::RegisterSyncViewPacket,
                   RegisterSyncViewPacket{master, name, id, view.UniqueSceneViewID, true});
    // A placed view is its object's root view, so that its owner can destroy it over the network.
    view.RegisterNow(true, SyncViewContainer{name, id, master, true});
}

// Registers the first view whose UniqueSceneViewID matches and stops there, so the placed views of
// a map need distinct values. Without a match the registration is logged and dropped.
void VantrelNetworkBackground::ReceiveRegisterSyncView(const RegisterSyncViewPacket& packet) {
    for (VantrelSyncView* view : VantrelNetwork::FindViews())
        if (view->UniqueSceneViewID == packet.UniqueID) {
            view->RegisterNow(true,
                              SyncViewContainer{packet.Name, packet.ViewID, packet.PlayerID, packet.IsScene});
            return;
        }
    VDebug::LogError("[VantrelNetworkBackground] Not found RegisterSyncView with ID " +
                     std::to_string(packet.UniqueID));
}

// Scene ids and buffers ---------------------------------------------------------------------------

void VantrelNetworkBackground::UpdateSceneID(uint32_t newSceneID, bool send) {
    // The local value changes on every client, master or not, because incoming instantiations are
    // compared with it. Only the master announces the change.
    sceneID = newSceneID;
    if (send && IsMasterClient()) {
        SendGamePacket(GamePacketType::SceneIDPacket, SceneIDPacket{newSceneID});
        VDebug::Log("[VantrelNetworkBackground] New SceneID=" + std::to_string(newSceneID));
    }
}

// Only sends the question and returns; the scene ID held here does not change in this method.
void VantrelNetworkBackground::RequestSceneID() {
    if (!IsConnectedToGameServerAndReady() || !InRoom())
        return VDebug::LogError(
            "[VantrelNetworkBackground] RequestSceneID Ignored because not connected to GS.");
    SendGamePacket(GamePacketType::RequestSceneIDPacket, RequestSceneIDPacket{});
}

void VantrelNetworkBackground::ClearOldSceneBuffer() {
    if (!IsConnectedToGameServerAndReady())
        return VDebug::LogError(
            "[VantrelNetworkBackground] IsConnectedToGameServerAndReady=False ClearOldSceneBuffer ignored.");
    if (!InRoom() || !IsMasterClient())
        return VDebug::LogError(
            std::string("[VantrelNetworkBackground] ClearOldSceneBuffer Ignored InRoom=") +
            BoolText(InRoom()) + " IsMasterClient=" + BoolText(IsMasterClient()));
    ClearOldSceneBufferPacket packet;
    // The previous scene is derived from the current one: with scene 5 running, the packet names
    // scene 4. UpdateSceneID must therefore have run for the new map before this call.
    packet.SceneID = sceneID - 1u;
    SendGamePacket(GamePacketType::ClearOldSceneBufferPacket, packet);
}

namespace {
// Both RemoveRPCs overloads report a refusal through this, which separates a connection that is
// not ready from a player who lacks the right to remove these calls.
void RemoveRPCsRefused(uint64_t playerID) {
    using B = VantrelNetworkBackground;
    if (!B::IsConnectedToGameServerAndReady())
        return VDebug::LogError(
            "[VantrelNetworkBackground] IsConnectedToGameServerAndReady=False RemoveRPCs ignored.");
    VDebug::LogError(
        std::string("[VantrelNetworkBackground] RemoveRPCs requested but not in room or masterclient or "
                    "myPlayer InRoom=") +
        BoolText(B::InRoom()) + " PlayerID=" + std::to_string(playerID) +
        " MyPlayerID=" + std::to_string(B::PlayerID()) + " IsMasterClient=" + BoolText(B::IsMasterClient()));
}
}  // namespace

// The master may remove the calls of any player, the others only their own. The view ID is 0
// because the packet type selects by player and not by view.
void VantrelNetworkBackground::RemoveRPCs(const PlayerData& player) {
    if (IsConnectedToGameServerAndReady() && InRoom() && (IsMasterClient() || player.PlayerID == PlayerID()))
        return SendGamePacket(GamePacketType::RemoveRPCsPacket,
                              RemoveRPCsPacket{RemoveRPCsType::AllPlayerRPCs, 0, player});
    RemoveRPCsRefused(player.PlayerID);
}

void VantrelNetworkBackground::RemoveRPCs(VantrelSyncView& view) {
    // The owner is read once, so that the permission test and the refusal message speak of the
    // same player.
    const uint64_t owner = view.PlayerID();
    if (IsConnectedToGameServerAndReady() && InRoom() && (IsMasterClient() || owner == PlayerID()))
        return SendGamePacket(GamePacketType::RemoveRPCsPacket,
                              RemoveRPCsPacket{RemoveRPCsType::OnView, view.ViewID(), view.OwnerRecord()});
    RemoveRPCsRefused(owner);
}

// Custom data -------------------------------------------------------------------------------------

void VantrelNetworkBackground::DeliverCustomData(const std::string& key, uint64_t from,
                                                 const std::vector<uint8_t>& data) {
    VantrelNetwork::OnCustomDataReaded.Raise(key, from, data);
}

// The target is broken down into three flags: whether the listeners here run at once, whether the
// data is marked for the buffer, and whether it is sent reliably. Targets without a case keep all
// three false, so they go out unreliable and unbuffered.
void VantrelNetworkBackground::SendCustomData(const std::string& key, const std::vector<uint8_t>& data,
                                              RpcTarget target, bool isMainInBuffer) {
    if (!InRoom())
        return VDebug::LogError(
            "[VantrelNetworkBackground] SendCustomData Ignored because not connected to GS.");
    const uint64_t me = PlayerID();
    bool local = false, buffered = false, reliable = false;
    switch (target) {
        case RpcTarget::AllBuffered:
            local = buffered = reliable = true;
            break;
        case RpcTarget::All:
            local = reliable = true;
            break;
        case RpcTarget::AllViaServer:
            reliable = true;
            break;
        case RpcTarget::AllUnreliable:
            local = true;
            break;
        case RpcTarget::OtherBuffered:
            buffered = reliable = true;
            break;
        case RpcTarget::MasterClient:
        case RpcTarget::Owner:
            reliable = true;
            break;
        default:
            break;
    }
    if (local) DeliverCustomData(key, me, data);
    // A lone player has nobody to send to, so with All the data is delivered locally and nothing
    // goes out. AllBuffered and data marked isMainInBuffer are still sent, as the buffer is meant
    // for players who come later.
    if (CountOfPlayersInRoom() < 2 && !buffered && !isMainInBuffer) return;
    CustomDataPacket packet;
    packet.Key = key;
    packet.PlayerID = me;
    packet.AddToBuffer = buffered;
    packet.IsReliable = reliable;
    packet.IsMainInBuffer = isMainInBuffer;
    packet.Data = data;
    packet.Target = target;
    SendGamePacket(GamePacketType::CustomDataPacket, packet);
}

// Sends to listed players, with the delivery flags chosen by the caller instead of derived from a
// target. There is no shortcut for a lone player here, so the packet is sent whatever the player
// count.
void VantrelNetworkBackground::SendCustomData(const std::string& key, const std::vector<uint8_t>& data,
                                              const std::vector<uint64_t>& targetPlayerIDs, bool isReliable,
                                              bool addToBuffer, bool isMainInBuffer) {
    if (!InRoom())
        return VDebug::LogError(
            "[VantrelNetworkBackground] SendCustomData Ignored because not connected to GS.");
    const uint64_t me = PlayerID();
    // The sender's own listeners run here if its ID is in the list, and just once even if the ID
    // is repeated. The list is then sent unchanged, own ID included.
    if (std::find(targetPlayerIDs.begin(), targetPlayerIDs.end(), me) != targetPlayerIDs.end())
        DeliverCustomData(key, me, data);
    CustomDataPacket packet;
    packet.Key = key;
    packet.PlayerID = me;
    packet.AddToBuffer = addToBuffer;
    packet.IsReliable = isReliable;
    packet.IsMainInBuffer = isMainInBuffer;
    packet.Data = data;
    packet.Target = RpcTarget::PlayerIDs;
    packet.TargetPlayerIDs = targetPlayerIDs;
    SendGamePacket(GamePacketType::CustomDataPacket, packet);
}

void VantrelNetworkBackground::ClearCustomDataByKey(const std::string& key) {
    if (!IsConnectedToGameServerAndReady() || !InRoom())
        return VDebug::LogError(
            "[VantrelNetworkBackground] ClearCustomDataByKey Ignored because not connected to GS.");
    SendGamePacket(GamePacketType::ClearCustomDataPacket, ClearCustomDataPacket{key});
}

}  // namespace vantrel
