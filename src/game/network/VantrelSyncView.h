#pragma once
// The network identity of a scene object: a view id unique in the room, its owner, and whether the
// scene owns it. Components on the same object send remote calls through it.
#include <cstdint>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "base/Value.h"
#include "engine/scene/Component.h"
#include "game/network/SendContainers.h"
#include "game/network/wire/GamePackets.h"
#include "game/network/wire/RoomData.h"

namespace vantrel {

struct MethodInfo;

/// A call made before its view was registered, made again once it is.
struct RPCContainer {
    std::string methodName;
    const TypeInfo* classType = nullptr;
    RpcTarget target = RpcTarget::All;
    std::vector<Value> parameters;
    std::vector<uint64_t> TargetPlayerIDs;
};

/// A synchronized view: registry of the room's views, id allocation, remote calls and their dispatch.
class VantrelSyncView : public Component {
public:
    static void Describe(Type<VantrelSyncView>& type);

    // Identity; the registering properties register a view that is not ready first.
    uint32_t ViewID();
    uint64_t PlayerID();
    bool IsScene();
    bool IsMine();
    bool isMasterClient();
    /// The owner's player record, or id 0 and "PlayerNotFound".
    PlayerData OwnerRecord();
    /// The object the view sits on.
    SceneObject& go() const { return Component::Owner(); }
    std::string ViewName();
    void SetViewID(uint32_t id) { viewID_ = id; }
    void SetPlayerID(uint64_t id) { playerID_ = id; }
    bool IsInstantiated() const { return isInstantiated_; }
    bool IsRoot() const { return isRoot_; }
    bool isReady() const { return ready_; }
    uint64_t UniqueSceneViewID = 0;
    /// Destroyed when the room is left.
    bool DestroyOnDisconnected = true;
    std::vector<Value> InstantiatedData;
    std::string ToString();

    // Registry ------------------------------------------------------------------------------------
    static VantrelSyncView* Find(uint32_t viewID);
    static uint32_t AllocateViewID();
    static uint32_t AllocateSceneViewID();
    static void ReleaseViewID(uint32_t id);
    static void RegisterSyncView(VantrelSyncView& view);
    static void RegisterSyncView(VantrelSyncView& view, const InstantiatedObjectContainer& container);
    void RegisterNow(bool isRoot, const SyncViewContainer& container);
    static void DestroyView(uint32_t id);
    static void DestroyAll(bool includeScene);
    static void DestroyPlayerViews(uint64_t playerID);
    static void MasterClientSwitched(const PlayerData& newMaster);
    static void ClearOnDisconnected();
    void ClearSendQueues();
    static std::size_t RegisteredCount();
    static bool IsIdUsed(uint32_t id);
    /// Forgets every view and queued call; for tests.
    static void ResetRegistry();

    // Remote calls --------------------------------------------------------------------------------
    void RPC(const std::string& methodName, const TypeInfo* classType, RpcTarget target,
             std::vector<Value> parameters);
    void RPC(const std::string& methodName, const TypeInfo* classType,
             const std::vector<uint64_t>& targetPlayerIDs, std::vector<Value> parameters);
    void RPC(const std::string& methodName, const TypeInfo* classType, uint64_t targetPlayerID,
             std::vector<Value> parameters) {
        RPC(methodName, classType, std::vector<uint64_t>{targetPlayerID}, std::move(parameters));
    }
    /// The compiler-checked form: each argument becomes the declared parameter type, and the method's
    /// described name is looked up in `classType`.
    template <auto M, class... A>
    void RPC(const TypeInfo& classType, RpcTarget target, A&&... args) {
        RPC(NameOf(classType, MethodKey::Of(M)), &classType, target, Pack<M>(std::forward<A>(args)...));
    }
    template <auto M, class... A>
    void RPC(const TypeInfo& classType, const std::vector<uint64_t>& targetPlayerIDs, A&&... args) {
        RPC(NameOf(classType, MethodKey::Of(M)), &classType, targetPlayerIDs,
            Pack<M>(std::forward<A>(args)...));
    }
    void ReSendBeforeSavedRPCs();
    std::size_t StoredCallCount() const { return stored_.size(); }

    /// Network thread: writes every queued call and frame onto the game server's send queue in order.
    static void RunNetworkWork();
    static void QueueForNetwork(SyncViewDataContainer entry);
    static std::size_t QueuedForNetwork();
    static void ClearNetworkQueue();
    /// The call payload: method id, class id, count, typed values. False when the names are unknown.
    static bool WriteRpcPayload(const RPCSendContainer& call, std::vector<uint8_t>& payload);

    // Dispatch ------------------------------------------------------------------------------------
    void ReadRPCPacket(std::span<const uint8_t> data);
    void ExecuteNearScript(const std::string& methodName, std::span<const Value> values,
                           const std::string& className);

private:
    void OnAwake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Store(RPCContainer call);
    Routine ReSendWhenReady();
    void RunLocally(const std::string& methodName, const TypeInfo& classType, std::span<const Value> values);
    static std::string NameOf(const TypeInfo& classType, const MethodKey& key);

    template <class Tuple, class... A, std::size_t... I>
    static std::vector<Value> PackAs(std::index_sequence<I...>, A&&... args) {
        std::vector<Value> values;
        values.reserve(sizeof...(A));
        (values.emplace_back(static_cast<std::tuple_element_t<I, Tuple>>(std::forward<A>(args))), ...);
        return values;
    }
    template <auto M, class... A>
    static std::vector<Value> Pack(A&&... args) {
        using Traits = MethodTraits<decltype(M)>;
        static_assert(Traits::Arity == sizeof...(A), "a remote call passes every declared argument");
        return PackAs<typename Traits::Arguments>(std::make_index_sequence<sizeof...(A)>(),
                                                  std::forward<A>(args)...);
    }

    std::string cachedName_;
    uint64_t playerID_ = 0;
    uint32_t viewID_ = 0;
    bool isInstantiated_ = false;
    bool isRoot_ = false;
    bool ready_ = false;
    bool resendStarted_ = false;
    /// The replay routine ran to its end; until then a routine that was stopped is started again.
    bool replayDone_ = false;
    RoutineHandle replay_;
    bool hasStored_ = false;
    std::deque<RPCContainer> stored_;
    /// Component found per class on this object; none is remembered too.
    std::unordered_map<const TypeInfo*, Ref<Component>> cachedComponents_;
    std::unordered_map<const TypeInfo*, bool> cachedMissing_;
};

}  // namespace vantrel
