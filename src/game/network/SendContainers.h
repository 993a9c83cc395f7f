#pragma once
// The small records that carry work between the network engine's parts and its two threads. Each one
// owns its values: nothing that game code keeps changing is shared with the network thread.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "base/Value.h"
#include "game/network/wire/DataWriter.h"
#include "game/network/wire/GamePackets.h"
#include "game/network/wire/InstantiateContainer.h"
#include "game/network/wire/RoomMessages.h"

namespace vantrel {

/// An instantiation waiting for the views of its copy to register from it.
struct InstantiatedObjectContainer {
    InstantiateContainer Container;
    /// One per view of the template, in hierarchy order.
    std::vector<SyncViewContainer> Containers;
};

/// A remote call queued for the network thread, which writes it as a call packet.
struct RPCSendContainer {
    std::string methodName;
    std::vector<Value> parameters;
    RpcTarget target = RpcTarget::All;
    /// The class's full name.
    std::string classType;
    uint32_t ViewID = 0;
    /// The view's owner when the call was made.
    uint64_t FromPlayerID = 0;
    /// Only for the target PlayerIDs.
    std::vector<uint64_t> ToPlayerIDs;
    bool IsScene = false;
};

/// A game-server datagram framed on the main thread, sent in turn with the queued calls.
struct ReadyFrame {
    DataWriter Frame;
    bool Reliable = true;
};

/// A view event queued for the network thread. The wire has no form for it: nothing queues one, and
/// the network thread drops any that it meets.
struct EventSendContainer {
    uint8_t EventCode = 0;
    std::string Key;
    std::vector<Value> parameters;
    uint32_t ViewID = 0;
    RpcTarget target = RpcTarget::All;
    uint64_t FromPlayerID = 0;
    std::vector<uint64_t> ToPlayerIDs;
    bool IsScene = false;
};

enum class SyncViewDataContainerType : uint8_t { RPC = 0, Event = 1, Frame = 2 };

/// An entry of the views' send queue: calls and other packets leave in the order they were queued.
struct SyncViewDataContainer {
    using Kind = SyncViewDataContainerType;
    explicit SyncViewDataContainer(RPCSendContainer call) : Type(Kind::RPC), Container(std::move(call)) {}
    explicit SyncViewDataContainer(EventSendContainer event)
        : Type(Kind::Event), Container(std::move(event)) {}
    explicit SyncViewDataContainer(ReadyFrame frame) : Type(Kind::Frame), Container(std::move(frame)) {}
    Kind Type;
    std::variant<RPCSendContainer, EventSendContainer, ReadyFrame> Container;
};

/// A decoded game packet waiting for the main thread.
struct GamePacketContainer {
    using Packet =
        std::variant<std::monostate, RPCPacket, InstantiatePacket, RegisterSyncViewPacket, DestroyPacket,
                     DestroyAllPacket, ClearPlayerPacket, CustomDataPacket, SceneIDPacket>;
    GamePacketType gamePacketType = GamePacketType::RPCPacket;
    Packet packetObject;
};

/// A room message that must take its turn among the game packets, in arrival order.
struct RoomNoticeContainer {
    enum class Kind : uint8_t { MasterClientSwitched, PlayerConnected, PlayerDisconnected, RoomInfo };
    Kind kind = Kind::RoomInfo;
    RoomMessage message;
};

/// One entry of the main thread's inbound queue.
using InboundContainer = std::variant<GamePacketContainer, RoomNoticeContainer>;

}  // namespace vantrel
