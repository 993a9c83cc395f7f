/*
 * Carries traffic between the two server links and the game across two threads. The network thread
 * runs RunWork, which sends, and ReceiveWork, which polls the links; their callbacks put closures
 * into dataQueue, and packets and room notices into inbound. RunMainThreadWork empties both on the
 * main thread, closures first, and there raises events and applies packets. EngineState holds what
 * the threads share. Init starts the traffic and Stop ends it; between them SetMessageFlow can
 * pause delivery, which leaves the queues filled.
 */
#include "game/network/VantrelNetworkBackground.h"

#include <algorithm>
#include <limits>

#include "base/Log.h"
#include "engine/scene/Runtime.h"
#include "game/network/NetworkLinks.h"
#include "game/network/ServerLinks.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/ThreadHandler.h"
#include "game/network/VDebug.h"
#include "game/network/VantrelNetwork.h"
#include "game/network/VantrelNetworkMonoWorker.h"
#include "game/network/VantrelSyncView.h"

namespace vantrel {
namespace {

using Self = VantrelNetworkBackground;

// Each mutex guards the members right below it. The link and queue locks are held for short moves
// and copies, not while links, actions or listeners run, so that those may call back in here.
struct EngineState {
    mutable std::mutex linkLock;
    std::shared_ptr<LoadBalancerLink> loadBalancer;
    std::shared_ptr<GameServerLink> gameServer;

    std::mutex dataQueueSync;
    std::deque<std::function<void()>> dataQueue;
    std::mutex inboundSync;
    std::deque<InboundContainer> inbound;

    Published<ViewIDPoolHandler> scenePool, playerPool;
    SharedText gameKey;
    ValueCodec codec;
    std::atomic<const SyncViewDatabase*> database{nullptr};

    std::mutex threadLock;
    std::shared_ptr<ThreadHandler> thread;

    // Main thread only.
    Ref<SceneObject> worker;
};

EngineState& State() {
    // Built on first use, so static initialisers elsewhere may call in any order.
    static EngineState state;
    return state;
}

}  // namespace

// While this is off, RunMainThreadWork leaves both queues alone; entries pile up and are handled
// in order once it is on again.
std::atomic<bool> VantrelNetworkBackground::readDataEnabled{true};
std::atomic<bool> VantrelNetworkBackground::sendDataEnabled{true};
// Setting this to false is a request: RunMainThreadWork then calls Stop at the end of its next
// run.
std::atomic<bool> VantrelNetworkBackground::isPlaying{true};
std::atomic<bool> VantrelNetworkBackground::Inited{false};
std::atomic<bool> VantrelNetworkBackground::encryptionEnabled{true};
std::atomic<bool> VantrelNetworkBackground::networkStatisticsEnabled{true};
std::atomic<int> VantrelNetworkBackground::tickRate{30};
std::atomic<bool> VantrelNetworkBackground::simulateLatency{false};
std::atomic<int> VantrelNetworkBackground::simulationPacketLossChance{10};
std::atomic<int> VantrelNetworkBackground::simulationMinLatency{30};
std::atomic<int> VantrelNetworkBackground::simulationMaxLatency{100};
std::atomic<uint32_t> VantrelNetworkBackground::sceneID{0};

// Start and stop ----------------------------------------------------------------------------------

void VantrelNetworkBackground::Init() {
    if (Inited) return;
    EngineState& s = State();
    // The real connections, unless a test has put its own links in place.
    if (!LoadBalancer() && !GameServer()) SetLinks(MakeLoadBalancerLink(), MakeGameServerLink());
    SceneObject& worker = SceneObject::Create("VantrelNetwork MainThreadWorker");
    worker.AddComponent<VantrelNetworkMonoWorker>();
    Runtime::Get().KeepAcrossScenes(worker);
    s.worker = Ref<SceneObject>(worker);
    // The codec needs its kinds before the thread starts, because packets may arrive from the
    // first pass on.
    s.codec.RegisterBuiltInKinds();
    {
        std::lock_guard lock(s.threadLock);
        s.thread = std::make_shared<ThreadHandler>(
            "Network Thread", std::vector<std::function<void()>>{&RunWork, &ReceiveWork}, tickRate.load());
    }
    Inited = true;
}

// The order matters: the links send their disconnect, then the thread ends, then the codec is
// emptied. On the network thread itself ThreadHandler::Stop would not wait, so call this from
// another thread.
void VantrelNetworkBackground::Stop() {
    EngineState& s = State();
    if (auto lb = LoadBalancer()) lb->Stop();
    if (auto gs = GameServer()) gs->Stop();
    std::shared_ptr<ThreadHandler> thread;
    {
        std::lock_guard lock(s.threadLock);
        thread = s.thread;
    }
    // Only now is nobody reading the registry.
    if (thread) thread->Stop();
    s.codec.Clear();
    Inited = false;
}

// Both may be null, and users of the getters test for that. A test sets its links before Init,
// which makes the real ones only if neither is present.
void VantrelNetworkBackground::SetLinks(std::shared_ptr<LoadBalancerLink> loadBalancer,
                                        std::shared_ptr<GameServerLink> gameServer) {
    EngineState& s = State();
    std::lock_guard lock(s.linkLock);
    s.loadBalancer = std::move(loadBalancer);
    s.gameServer = std::move(gameServer);
}

std::shared_ptr<LoadBalancerLink> VantrelNetworkBackground::LoadBalancer() {
    // Returns a shared copy, so the link lives through the caller's use even if SetLinks replaces
    // it, and the lock is free again before the link is called.
    std::lock_guard lock(State().linkLock);
    return State().loadBalancer;
}

std::shared_ptr<GameServerLink> VantrelNetworkBackground::GameServer() {
    std::lock_guard lock(State().linkLock);
    return State().gameServer;
}

void VantrelNetworkBackground::ResetForTests() {
    EngineState& s = State();
    std::shared_ptr<ThreadHandler> thread;
    {
        std::lock_guard lock(s.threadLock);
        // Taken out and stopped first, since a running pass could refill the queues cleared below.
        thread.swap(s.thread);
    }
    if (thread) thread->Stop();
    SetLinks(nullptr, nullptr);
    {
        std::lock_guard lock(s.dataQueueSync);
        s.dataQueue.clear();
    }
    {
        std::lock_guard lock(s.inboundSync);
        s.inbound.clear();
    }
    ResetRoomState();
    s.scenePool.Set(nullptr);
    s.playerPool.Set(nullptr);
    s.gameKey.Set({});
    s.codec.Clear();
    s.worker.Reset();
    WaitingInstantiateContainers().clear();
    ClearObjectPool();
    VantrelSyncView::ResetRegistry();
    readDataEnabled = sendDataEnabled = isPlaying = true;
    Inited = false;
    sceneID = 0;
}

void VantrelNetworkBackground::SetMessageFlow(bool enabled) {
    readDataEnabled = enabled;
    sendDataEnabled = enabled;
}

ValueCodec& VantrelNetworkBackground::Codec() {
    return State().codec;
}

const SyncViewDatabase* VantrelNetworkBackground::Database() {
    return State().database.load();
}

void VantrelNetworkBackground::SetDatabase(const SyncViewDatabase* database) {
    State().database = database;
}

std::string VantrelNetworkBackground::GameKey() {
    return State().gameKey.Get();
}

void VantrelNetworkBackground::SetGameKey(std::string key) {
    State().gameKey.Set(std::move(key));
}

// Network thread ----------------------------------------------------------------------------------

void VantrelNetworkBackground::RunWork() {
    if (auto lb = LoadBalancer(); lb && lb->IsConnected()) lb->SendStep();
    if (auto gs = GameServer(); gs && gs->IsConnected()) {
        if (readDataEnabled) gs->SendStep();
        if (InRoom()) VantrelSyncView::RunNetworkWork();
    }
}

void VantrelNetworkBackground::ReceiveWork() {
    // A throw from the game server's poll skips the load balancer's until the next pass.
    // ThreadHandler catches what is not a std::exception.
    try {
        if (auto gs = GameServer()) gs->Poll();
        if (auto lb = LoadBalancer()) lb->Poll();
    } catch (const std::exception& e) {
        VDebug::LogError(std::string("[VantrelNetworkBackground] error in ReceiveWork(). \n") + e.what());
    }
}

// Main-thread delivery ----------------------------------------------------------------------------

void VantrelNetworkBackground::AddDataQueue(std::function<void()> action) {
    std::lock_guard lock(State().dataQueueSync);
    State().dataQueue.push_back(std::move(action));
}

std::vector<std::function<void()>> VantrelNetworkBackground::GetDataToInvoke() {
    return GetDataToInvoke(std::numeric_limits<int>::max());
}

std::vector<std::function<void()>> VantrelNetworkBackground::GetDataToInvoke(int maxCount) {
    EngineState& s = State();
    std::size_t count;
    {
        std::lock_guard lock(s.dataQueueSync);
        // The count is fixed first, so a thread that keeps adding cannot prolong the loop. With 3
        // queued, a limit of 2 takes 2, 10 takes 3 and -1 takes none; the clamp comes before the
        // cast, which would turn -1 into a huge count.
        count = std::min(s.dataQueue.size(), static_cast<std::size_t>(std::max(maxCount, 0)));
    }
    std::vector<std::function<void()>> taken;
    taken.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Locked per action, so a thread that wants to add waits only briefly. The queue may have
        // shrunk in between, hence the test for empty.
        std::lock_guard lock(s.dataQueueSync);
        if (s.dataQueue.empty()) break;
        taken.push_back(std::move(s.dataQueue.front()));
        s.dataQueue.pop_front();
    }
    // The caller runs them with the lock released, so an action may call AddDataQueue.
    return taken;
}

void VantrelNetworkBackground::AddGamePacketToQueue(GamePacketContainer packet) {
    std::lock_guard lock(State().inboundSync);
    State().inbound.emplace_back(std::move(packet));
}

void VantrelNetworkBackground::AddRoomNotice(RoomNoticeContainer notice) {
    std::lock_guard lock(State().inboundSync);
    State().inbound.emplace_back(std::move(notice));
}

std::size_t VantrelNetworkBackground::InboundCount() {
    std::lock_guard lock(State().inboundSync);
    return State().inbound.size();
}

void VantrelNetworkBackground::RunMainThreadWork() {
    EngineState& s = State();
    if (readDataEnabled) {
        // The batch is taken whole, so an action that turns the flow off does not hold back the
        // rest of it; actions queued meanwhile wait for the next run. One that throws a
        // std::exception is logged and the next still runs.
        for (auto& action : GetDataToInvoke()) {
            try {
                if (action) action();
            } catch (const std::exception& e) {
                try {
                    VDebug::LogException(e);
                } catch (const std::exception& failed) {
                    Log::Error("[QueueDataHandler] Error\n{}", failed.what());
                }
            }
        }
        // Re-checked before every entry: a level change pauses the flow and leaves the rest queued.
        while (readDataEnabled) {
            InboundContainer entry;
            {
                // Held only to take one entry, so that its handler may lock the queue again.
                std::lock_guard lock(s.inboundSync);
                if (s.inbound.empty()) break;
                entry = std::move(s.inbound.front());
                s.inbound.pop_front();
            }
            if (auto* packet = std::get_if<GamePacketContainer>(&entry)) {
                ReceiveGamePacket(*packet);
                continue;
            }
            const RoomNoticeContainer& notice = std::get<RoomNoticeContainer>(entry);
            switch (notice.kind) {
                case RoomNoticeContainer::Kind::MasterClientSwitched:
                    OnMasterClientSwitchedMainThread(notice.message);
                    break;
                case RoomNoticeContainer::Kind::PlayerConnected:
                    OnPlayerConnectedInMainThread(notice.message);
                    break;
                case RoomNoticeContainer::Kind::PlayerDisconnected:
                    OnPlayerDisconnectedInMainThread(notice.message);
                    break;
                // Replaces the room with a fresh object instead of changing it, as other holders
                // may still read the old one. Without a scene packet the scene id stays.
                case RoomNoticeContainer::Kind::RoomInfo:
                    SetCurrentRoom(
                        std::make_shared<const RoomHandler>(RoomHandler::FromMessage(notice.message)));
                    if (notice.message.HasSceneIDPacket) UpdateSceneID(notice.message.SceneID, false);
                    break;
            }
        }
    }
    // Stands outside the test of readDataEnabled, so a paused flow can still be stopped. Stop
    // clears Inited, which keeps this from repeating.
    if (!isPlaying && Inited) Stop();
}

void VantrelNetworkBackground::ReceiveGamePacket(const GamePacketContainer& packet) {
    // The type held by packetObject decides; gamePacketType only supplies the name in the error
    // text.
    const auto& p = packet.packetObject;
    if (auto* rpc = std::get_if<RPCPacket>(&p)) {
        // A call for a view that does not exist is logged and dropped, not kept for later.
        if (VantrelSyncView* view = VantrelSyncView::Find(rpc->ViewID))
            view->ReadRPCPacket(rpc->Data);
        else
            VDebug::LogError("[VantrelNetworkBackground] Readed RPC but SyncView not found! Waiting " +
                             std::to_string(WaitingInstantiateContainers().size()));
    } else if (auto* instantiate = std::get_if<InstantiatePacket>(&p)) {
        Instantiate(*instantiate);
    } else if (auto* reg = std::get_if<RegisterSyncViewPacket>(&p)) {
        ReceiveRegisterSyncView(*reg);
    } else if (auto* destroy = std::get_if<DestroyPacket>(&p)) {
        VantrelSyncView::DestroyView(destroy->ViewID);
    } else if (auto* all = std::get_if<DestroyAllPacket>(&p)) {
        VantrelSyncView::DestroyAll(all->IncludeScene);
    } else if (auto* clear = std::get_if<ClearPlayerPacket>(&p)) {
        VantrelSyncView::DestroyPlayerViews(clear->PlayerID);
    } else if (auto* custom = std::get_if<CustomDataPacket>(&p)) {
        DeliverCustomData(custom->Key, custom->PlayerID, custom->Data);
    } else if (auto* scene = std::get_if<SceneIDPacket>(&p)) {
        sceneID = scene->SceneID;
    } else {
        VDebug::LogError("[GameServerClient] Working wrong packet GameDataPacketType=" +
                         GamePacketTypeName(packet.gamePacketType) + " ignored.");
    }
}

void VantrelNetworkBackground::SceneChanged() {
    try {
        // Only the master client registers, after the old scene's buffer is cleared. A
        // std::exception is logged here and does not reach the caller.
        if (InRoom() && IsMasterClient()) {
            ClearOldSceneBuffer();
            RegisterSceneSyncViews();
        }
    } catch (const std::exception& e) {
        VDebug::LogError(std::string("[VantrelNetworkMonoWorker] Scene registration SyncViews error!\n") +
                         e.what());
    }
}

// Raisers -----------------------------------------------------------------------------------------

void VantrelNetworkBackground::OnLoadbalancerPingUpdate(int ping) {
    // The ping is captured by value, as the action runs after this call has returned.
    AddDataQueue([ping] { VantrelNetwork::OnLoadBalancerPingUpdate.Raise(ping); });
}

void VantrelNetworkBackground::OnGameServerPingUpdate(int ping) {
    AddDataQueue([ping] { VantrelNetwork::OnGameServerPingUpdate.Raise(ping); });
}

void VantrelNetworkBackground::OnLoadBalancerConnected() {
    AddDataQueue([] { VantrelNetwork::OnLoadBalancerConnected.Raise(); });
}

void VantrelNetworkBackground::OnLoadBalancerDisconnected() {
    AddDataQueue([] { VantrelNetwork::OnLoadBalancerDisconnected.Raise(); });
}

void VantrelNetworkBackground::OnGameServerConnected() {
    AddDataQueue([] { VantrelNetwork::OnGameServerConnected.Raise(); });
}

// Switches the flow on and replaces the pools at once, then leaves the room, the identity and the
// views to queued actions, so that listeners run on the main thread.
void VantrelNetworkBackground::GameServerDisconnectionWork() {
    // Switched on here, not in a queued handler: queued handlers wait while the flow is off.
    SetMessageFlow(true);
    AddDataQueue([] {
        // Repeated because an earlier action of the same batch may have switched the flow off.
        SetMessageFlow(true);
        VantrelNetwork::OnGameServerDisconnected.Raise();
        // Locked after the raise, so listeners run without it. Packets left from the ended
        // connection are dropped unhandled.
        std::lock_guard lock(State().inboundSync);
        State().inbound.clear();
    });
    // Done here and not in the queue, where it could run after the next room's grant and erase it.
    UpdateViewPool(ViewIDPoolHandler{}, ViewIDPoolHandler{});
    if (CurrentRoom())
        AddDataQueue([] {
            // Cleared in this second action, so that OnGameServerDisconnected listeners still find
            // the room.
            SetCurrentRoom(nullptr);
            SetMessageFlow(true);
            if (auto gs = GameServer()) gs->ClearIdentity();
            sceneID = 0;
            VantrelSyncView::ClearOnDisconnected();
            VantrelNetwork::OnLeftRoom.Raise();
        });
}

void VantrelNetworkBackground::OnJoinedRoom() {
    AddDataQueue([] {
        SetMessageFlow(true);
        if (IsMasterClient()) RegisterSceneSyncViews();
        VantrelNetwork::OnJoinedRoom.Raise();
    });
}

// The order gives listeners a complete state: pools and room are set before OnJoinedRoom queues
// the event. The load balancer is left only after the room stands.
void VantrelNetworkBackground::ApplyRoomAnswer(const RoomMessage& message, bool created) {
    if (message.HasViewIDPoolHandlerInfo && message.SceneViewIDPool && message.PlayerViewIDPool)
        UpdateViewPool(*message.SceneViewIDPool, *message.PlayerViewIDPool);
    if (created) {
        // The creator is alone in a new room, so the player list is built from the master client
        // and has one entry.
        SetCurrentRoom(std::make_shared<const RoomHandler>(message.Room, message.MasterClient,
                                                           std::vector<PlayerData>{message.MasterClient}));
    } else {
        SetCurrentRoom(std::make_shared<const RoomHandler>(RoomHandler::FromMessage(message)));
        if (message.HasSceneIDPacket) UpdateSceneID(message.SceneID, false);
    }
    if (IsConnectedToLBandReady()) DisconnectLB();
    OnJoinedRoom();
}

}  // namespace vantrel

namespace vantrel {

// View-id pools -----------------------------------------------------------------------------------

ViewIDPoolHandler VantrelNetworkBackground::SceneViewIDPool() {
    if (auto pool = State().scenePool.Get()) return *pool;
    // An empty range until the server grants one; not stored, so that it never hides a grant.
    return ViewIDPoolHandler{true, false, PlayerID(), 1, 1};
}

ViewIDPoolHandler VantrelNetworkBackground::PlayerViewIDPool() {
    if (auto pool = State().playerPool.Get()) return *pool;
    // Built on each call, so it carries the player id known at that time.
    return ViewIDPoolHandler{true, false, PlayerID(), 1, 1};
}

void VantrelNetworkBackground::UpdateViewPool(const ViewIDPoolHandler& scenePool,
                                              const ViewIDPoolHandler& playerPool) {
    State().playerPool.Set(playerPool);
    State().scenePool.Set(scenePool);
}

std::vector<InstantiatedObjectContainer>& VantrelNetworkBackground::WaitingInstantiateContainers() {
    // One list for the whole process, handed out by reference without a lock, so use it on the
    // main thread only.
    static std::vector<InstantiatedObjectContainer> waiting;
    return waiting;
}

}  // namespace vantrel
