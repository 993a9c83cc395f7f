// Remote calls of a synchronized view: sending by method name, the queue to the network thread, the
// call payload, and dispatch by exact argument kinds.
#include <algorithm>

#include "base/Base64.h"
#include "engine/scene/Guard.h"
#include "engine/scene/SceneObject.h"
#include "game/network/ServerLinks.h"
#include "game/network/SyncViewDatabase.h"
#include "game/network/VDebug.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/DataReader.h"

namespace vantrel {
namespace {

using Background = VantrelNetworkBackground;

// Both threads: calls and frames waiting for the network thread, in the order they were made.
std::mutex sendQueueLock;
// Building the vector on first use keeps it independent of static initialization order. The
// callers below take sendQueueLock before calling this and hold it while they use the reference.
std::vector<SyncViewDataContainer>& SendQueue() {
    static std::vector<SyncViewDataContainer> queue;
    return queue;
}

// Decides the reliability flag RunNetworkWork passes to SendData. Targets not named here,
// PlayerIDs included, go out reliably.
bool Unreliable(RpcTarget target) {
    return target == RpcTarget::AllUnreliable || target == RpcTarget::OtherUnreliable ||
           target == RpcTarget::OwnerUnreliable;
}

// Kinds must be equal one by one, with no conversion. A method declared with (int, string) accepts
// an int and a string, but refuses (int, int) or a lone int. An empty value matches nothing, so a
// null argument rules out every overload.
bool Matches(const MethodInfo& method, std::span<const Value> values) {
    if (method.arguments.size() != values.size()) return false;
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!values[i].has_value() || *method.arguments[i] != values[i].type()) return false;
    return true;
}

}  // namespace

// Returns an empty name when the class does not describe the method. The RPC template passes that
// name on, and RPC then logs it and returns, so nothing is run or queued.
std::string VantrelSyncView::NameOf(const TypeInfo& classType, const MethodKey& key) {
    if (const MethodInfo* method = classType.FindMethod(key)) return method->name;
    VDebug::LogError("[VantrelSyncView] " + classType.name + " does not describe that method as remote");
    return {};
}

// Goes through the same dispatcher as a received call, so overload choice is identical on both
// sides. A null value is only logged here; Matches then refuses it, and the call ends as a method
// not found.
void VantrelSyncView::RunLocally(const std::string& methodName, const TypeInfo& classType,
                                 std::span<const Value> values) {
    for (const Value& v : values)
        if (!v.has_value()) VDebug::LogError("[VantrelSyncView] parameth is null!");
    ExecuteNearScript(methodName, values, classType.name);
}

// Decides separately whether the call runs on this client and whether it is queued for the server.
// A view that is not ready does neither and stores the call whole.
void VantrelSyncView::RPC(const std::string& methodName, const TypeInfo* classType, RpcTarget target,
                          std::vector<Value> parameters) {
    if (methodName.empty()) return VDebug::LogError("RPC executed methodName is null or empty!");
    if (!classType) return VDebug::LogError("RPC executed classType is null!");
    if (!ready_) return Store({methodName, classType, target, std::move(parameters), {}});
    // The replay routine may not have had its turn since the view became ready. Flushing the saved
    // calls here keeps them ahead of this newer one.
    if (hasStored_ && !stored_.empty()) ReSendBeforeSavedRPCs();

    // With nobody else in the room, the targets that use this flag skip the queue.
    const bool several = Background::CountOfPlayersInRoom() > 1;
    bool local = false, send = false;
    switch (target) {
        // Queued even when this client is alone. In a room of one, AllBuffered runs here and is
        // sent, while All only runs here.
        case RpcTarget::AllBuffered:
            local = send = true;
            break;
        case RpcTarget::All:
        case RpcTarget::AllUnreliable:
            local = true, send = several;
            break;
        // Neither target runs here at call time, and both are sent whatever the player count.
        case RpcTarget::AllViaServer:
        case RpcTarget::OtherBuffered:
            send = true;
            break;
        case RpcTarget::Other:
        case RpcTarget::OtherUnreliable:
            send = several;
            break;
        // Runs here or is sent, never both. A client that is not the master and counts no other
        // player does neither. Owner below follows the same pattern with IsMine.
        case RpcTarget::MasterClient:
            local = Background::IsMasterClient();
            send = !local && several;
            break;
        case RpcTarget::Owner:
        case RpcTarget::OwnerUnreliable:
            local = IsMine();
            send = !local && several;
            break;
        // This overload has no id list, so the target does nothing here. Calls to chosen players
        // go through the overload that takes the ids.
        case RpcTarget::PlayerIDs:
            break;
    }
    // The local run comes first, so calls made inside it leave before this one.
    if (local) RunLocally(methodName, *classType, parameters);
    if (!send) return;
    // The parameters may be moved only now, because the local run above still reads them. The
    // container carries the names, ids and values, so the network thread can write the packet
    // without touching the view.
    RPCSendContainer call{
        methodName, std::move(parameters), target, classType->name, ViewID(), PlayerID(), {}, IsScene()};
    QueueForNetwork(SyncViewDataContainer(std::move(call)));
}

// If this client is 7, the list {7, 9} runs the call here and also queues it with both ids. The
// list {7} only runs it here, and {9} only queues it, provided the room has more than one player.
// An empty list does nothing beyond flushing saved calls.
void VantrelSyncView::RPC(const std::string& methodName, const TypeInfo* classType,
                          const std::vector<uint64_t>& targetPlayerIDs, std::vector<Value> parameters) {
    if (methodName.empty()) return VDebug::LogError("RPC executed methodName is null or empty!");
    if (!classType) return VDebug::LogError("RPC executed classType is null!");
    if (!ready_)
        return Store({methodName, classType, RpcTarget::PlayerIDs, std::move(parameters), targetPlayerIDs});
    if (hasStored_ && !stored_.empty()) ReSendBeforeSavedRPCs();
    if (targetPlayerIDs.empty()) return;

    const uint64_t me = Background::PlayerID();
    const bool local = std::find(targetPlayerIDs.begin(), targetPlayerIDs.end(), me) != targetPlayerIDs.end();
    const bool others =
        std::any_of(targetPlayerIDs.begin(), targetPlayerIDs.end(), [&](uint64_t id) { return id != me; });
    if (local) RunLocally(methodName, *classType, parameters);
    if (!others || Background::CountOfPlayersInRoom() <= 1) return;
    RPCSendContainer call{methodName,
                          std::move(parameters),
                          RpcTarget::PlayerIDs,
                          classType->name,
                          ViewID(),
                          PlayerID(),
                          targetPlayerIDs,
                          IsScene()};
    QueueForNetwork(SyncViewDataContainer(std::move(call)));
}

// Keeps calls in the order they were made and makes sure one replay routine is waiting. While that
// routine runs, further calls only join the deque.
void VantrelSyncView::Store(RPCContainer call) {
    stored_.push_back(std::move(call));
    hasStored_ = true;
    // Hiding the object stops its routines; a replay that was stopped so must not leave the calls behind.
    if (!resendStarted_ || (!replayDone_ && !replay_.Running())) {
        resendStarted_ = true;
        replay_ = StartRoutine(&VantrelSyncView::ReSendWhenReady);
    }
}

// Restarts a replay that was stopped before it finished. Without this, saved calls would wait
// until the next RPC on this view.
void VantrelSyncView::OnEnable() {
    if (hasStored_ && resendStarted_ && !replayDone_ && !replay_.Running())
        replay_ = StartRoutine(&VantrelSyncView::ReSendWhenReady);
}

Routine VantrelSyncView::ReSendWhenReady() {
    while (!ready_) co_await EndOfFrame();
    // Set before the replay, since replayed calls can run component code on this client. If that
    // code re-enables the object, OnEnable then sees the replay as done and starts no second
    // routine.
    replayDone_ = true;
    ReSendBeforeSavedRPCs();
}

// Sends the saved calls again through RPC, oldest first. Player count, ownership and master status
// are therefore judged at replay time, not when the call was first made.
void VantrelSyncView::ReSendBeforeSavedRPCs() {
    hasStored_ = false;
    std::deque<RPCContainer> calls;
    // Emptying the member first stops recursion: each RPC below checks hasStored_ and stored_ and
    // would otherwise come back here. It also leaves the loop a deque that calls made during the
    // replay cannot change.
    calls.swap(stored_);
    for (RPCContainer& call : calls) {
        VDebug::LogError("Send method " + call.methodName);
        // The id list needs its own overload, because the other one ignores RpcTarget::PlayerIDs.
        if (call.target == RpcTarget::PlayerIDs)
            RPC(call.methodName, call.classType, call.TargetPlayerIDs, std::move(call.parameters));
        else
            RPC(call.methodName, call.classType, call.target, std::move(call.parameters));
    }
}

// Network thread ----------------------------------------------------------------------------------

void VantrelSyncView::QueueForNetwork(SyncViewDataContainer entry) {
    std::lock_guard lock(sendQueueLock);
    SendQueue().push_back(std::move(entry));
}

std::size_t VantrelSyncView::QueuedForNetwork() {
    std::lock_guard lock(sendQueueLock);
    return SendQueue().size();
}

// Drops only what is still queued. Entries RunNetworkWork has already swapped out are still sent.
void VantrelSyncView::ClearNetworkQueue() {
    std::lock_guard lock(sendQueueLock);
    SendQueue().clear();
}

void VantrelSyncView::RunNetworkWork() {
    std::vector<SyncViewDataContainer> entries;
    {
        std::lock_guard lock(sendQueueLock);
        if (SendQueue().empty()) return;
        // Taking the whole batch in one swap keeps the lock short, so threads that queue calls do
        // not wait for serialization or sending. Entries added meanwhile go into the next batch.
        entries.swap(SendQueue());
    }
    const std::shared_ptr<GameServerLink> server = Background::GameServer();
    // The batch has already left the queue, so without a server its entries are discarded, not
    // kept for a later connection.
    if (!server) return;
    for (SyncViewDataContainer& entry : entries) {
        // A ready frame is already serialized and carries its own reliability flag, so it skips
        // the packet building below.
        if (auto* frame = std::get_if<ReadyFrame>(&entry.Container)) {
            server->SendData(std::move(frame->Frame), frame->Reliable);
            continue;
        }
        const auto* queued = std::get_if<RPCSendContainer>(&entry.Container);
        if (!queued) continue;  // a view event has no wire form
        const RPCSendContainer& call = *queued;
        // The try sits inside the loop so that one call that fails to serialize is logged and the
        // rest of the batch still goes out.
        try {
            RPCPacket packet;
            if (!WriteRpcPayload(call, packet.Data)) continue;
            packet.PlayerID = call.FromPlayerID;
            packet.ViewID = call.ViewID;
            packet.IsScene = call.IsScene;
            packet.Target = call.target;
            packet.TargetPlayerIDs = call.ToPlayerIDs;
            server->SendData(NetworkUtils::WriteData(GamePacketType::RPCPacket, packet),
                             !Unreliable(call.target));
        } catch (const std::exception& e) {
            VDebug::LogError("Error in RPC Serialization " + call.classType + " " + call.methodName + "\n" +
                             e.what());
        }
    }
}

// The field order must match what ReadRPCPacket reads: method id, class id, count, then the
// values. On failure the caller's payload is left as it was.
bool VantrelSyncView::WriteRpcPayload(const RPCSendContainer& call, std::vector<uint8_t>& payload) {
    int32_t methodID = -1, classID = -1;
    const SyncViewDatabase* database = Background::Database();
    if (!database || !database->TryFindMethodInfo(call.methodName, call.classType, methodID, classID)) {
        VDebug::LogError("[VantrelSyncView] Not Found id to writer " + std::to_string(methodID) + " " +
                         std::to_string(classID) + " which name is " + call.methodName + " " +
                         call.classType);
        return false;
    }
    DataWriter writer;
    writer.PutInt(methodID);
    writer.PutInt(classID);
    // The count covers every parameter, including one the codec fails to write, because the
    // receiver reads exactly this many values.
    writer.PutByte(static_cast<uint8_t>(call.parameters.size()));
    const ValueCodec& codec = Background::Codec();
    for (const Value& value : call.parameters) {
        try {
            if (!codec.WriteValue(value, writer))
                VDebug::LogError("Trying to serialize object " + KindName(value.type()) +
                                 " but there is no serializer for it. " + call.methodName + " " +
                                 call.classType);
        } catch (const std::exception& e) {
            // The codec has written the value absent; the later values still travel.
            VDebug::LogException(e);
        }
    }
    payload = std::move(writer.Data());
    return true;
}

// Dispatch ----------------------------------------------------------------------------------------

void VantrelSyncView::ReadRPCPacket(std::span<const uint8_t> data) {
    try {
        DataReader reader(data);
        const int32_t methodID = reader.GetInt();
        const int32_t classID = reader.GetInt();
        std::string methodName, className;
        const SyncViewDatabase* database = Background::Database();
        // The reverse of the lookup in WriteRpcPayload: ids go in, names come out. Both ends need
        // the same id assignments for a call to reach the intended method.
        if (!database || !database->TryFindMethodInfo(methodName, className, methodID, classID)) {
            VDebug::LogError("[VantrelSyncView] Not found by ids " + std::to_string(methodID) + " " +
                             std::to_string(classID) + " ." + methodName + " " + className);
            return;
        }
        const uint8_t count = reader.GetByte();
        std::vector<Value> values(count);
        const ValueCodec& codec = Background::Codec();
        for (Value& value : values) {
            std::string error;
            switch (codec.ReadValue(reader, value, error)) {
                // A missing value does not end the read. If it stays empty, Matches refuses it
                // later and the call is logged as not found.
                case ValueCodec::ReadResult::Value:
                case ValueCodec::ReadResult::Missing:
                    break;
                // One unreadable argument drops the whole call, so a method is never invoked with
                // part of its values.
                case ValueCodec::ReadResult::UnknownId:
                    VDebug::LogError("[VantrelSyncView] Error not found deserializer for Deserialization " +
                                     error + "\n" + Base64Encode(data));
                    return;
                case ValueCodec::ReadResult::Failed:
                    VDebug::LogError("[VantrelSyncView] Error In Deserialization " + error + "\n" +
                                     Base64Encode(data));
                    return;
            }
        }
        ExecuteNearScript(methodName, values, className);
    } catch (const std::exception& e) {
        VDebug::LogException(e);
    }
}

// Shared end of local and received calls: finds the class by name, then its component on this
// object, then the overload whose argument kinds match exactly.
void VantrelSyncView::ExecuteNearScript(const std::string& methodName, std::span<const Value> values,
                                        const std::string& className) {
    const TypeInfo* type = TypeRegistry::Get().Find(className);
    if (!type || !type->isComponent) {
        VDebug::LogError("[VantrelSyncView] Not found Type for " + methodName + " " + className);
        return;
    }
    Component* component = nullptr;
    if (auto it = cachedComponents_.find(type); it != cachedComponents_.end()) {
        component = it->second.Get();
    } else if (!cachedMissing_.count(type)) {
        // Takes the first living component that is an instance of the class. The outcome, found or
        // not, is cached per class, so later calls skip this scan.
        for (const auto& c : go().Components())
            if (c && c->Alive() && type->isInstance && type->isInstance(*c)) {
                component = c.get();
                break;
            }
        if (component)
            cachedComponents_[type] = Ref<Component>(component);
        else
            cachedMissing_[type] = true;
    }
    if (!component) {
        VDebug::LogError("[VantrelSyncView] Not found script " + className + " on gameobject=" + go().Path());
        return;
    }
    if (methodName.empty()) {
        VDebug::LogError("methodName is null or Empty.");
        return;
    }
    const MethodInfo* method = nullptr;
    // The first overload that matches wins, so the order FindMethods returns matters only if two
    // overloads have identical argument kinds.
    for (const MethodInfo* candidate : component->GetType().FindMethods(methodName))
        if (Matches(*candidate, values)) {
            method = candidate;
            break;
        }
    if (!method) {
        std::string text = "[VantrelSyncView] Method to invoke not found " + className + " " + methodName +
                           " with required args \n";
        for (const Value& v : values) text += v.has_value() ? KindName(v.type()) + "\n" : "null object\n";
        VDebug::LogError(text);
        return;
    }
    // For a received call, ReadRPCPacket catches what is thrown here. For a local one it passes
    // through RunLocally and RPC to the code that made the call, before anything is queued.
    if (values.empty()) {
        // Without values there is nothing to report beside the failure itself, so it reaches the caller.
        method->invoke(*component, values);
        return;
    }
    try {
        method->invoke(*component, values);
    } catch (const std::exception& e) {
        std::string detail = " ";
        // Building the report can itself throw, so it has its own guard and the original error is
        // still logged afterwards.
        try {
            for (const Value& v : values) detail += "\n Type " + KindName(v.type());
            detail += " items " + method->name + "\n BUT NEED \n";
            for (const ValueKind* kind : method->arguments)
                detail += " " + method->name + " " + KindName(*kind);
        } catch (const std::exception& failed) {
            VDebug::LogError(std::string("Error get parm  when geted error") + failed.what());
        }
        VDebug::LogError("ERROR IN INVOKE METHOD \n" + className + " \n" + methodName + " \n" + detail +
                         " \n" + e.what());
    }
}

}  // namespace vantrel
