// The room's fuzz entry point over a plausible exchange of three players and its mutations: calls,
// objects, custom data, scene changes and kicks from the right and the wrong senders never crash it.
#include <gtest/gtest.h>

#include "fuzz/Mutations.h"
#include "fuzz/ServerTargets.h"

namespace vantrel::test {
namespace {

// Builds one fuzz input as a run of records: a sender byte, a length byte, then that many bytes of
// body. Nothing separates the records, so one wrong length puts all the later ones out of step.
class Exchange {
public:
    template <class P>
    Exchange& Add(uint8_t sender, GamePacketType type, const P& packet) {
        DataWriter body;
        body.PutByte(uint8_t(type));
        packet.Serialize(body);
        // The length has to fit its single byte: a body of 256 bytes would be written with length
        // 0.
        EXPECT_LT(body.Data().size(), 256u);
        bytes.push_back(sender);
        bytes.push_back(uint8_t(body.Data().size()));
        bytes.insert(bytes.end(), body.Data().begin(), body.Data().end());
        return *this;
    }
    // Appends sender 3 with length 0. Add cannot produce such a record, because its body holds at
    // least the type byte.
    Exchange& Leave() {
        bytes.insert(bytes.end(), {3, 0});
        return *this;
    }
    std::vector<uint8_t> bytes;
};

TEST(FuzzSeeds, MutatedGamePacketsFromPlayersAndStrangersNeverCrashTheRoom) {
    RPCPacket call;
    call.PlayerID = 1;
    call.ViewID = 5;
    call.IsScene = true;
    call.Target = RpcTarget::AllBuffered;
    call.Data = {1, 2, 3};
    InstantiatePacket make;
    make.PlayerID = 2;
    // View 20000 is made by player 2, so the destroy that sender 2 adds to the first exchange
    // names an object created earlier in it.
    make.Containers = {{"Body", 20000, 2, false}};
    make.InstantiateContainerData = {0, 1, 2};
    RegisterSyncViewPacket view;
    view.PlayerID = 1;
    view.Name = "Door";
    view.ViewID = 7;
    view.IsScene = true;
    CustomDataPacket custom;
    custom.Key = "score";
    custom.AddToBuffer = true;
    custom.IsMainInBuffer = true;
    custom.Data = {9};
    SceneIDPacket scene;
    scene.SceneID = 1;
    ClearOldSceneBufferPacket clear;
    clear.SceneID = 0;
    DestroyPacket destroy;
    destroy.ViewID = 20000;
    CloseConnectionPacket kick;
    kick.Player = {2, "P2", "F2"};
    RemoveRPCsPacket remove;
    remove.Type = RemoveRPCsType::OnView;
    remove.ViewID = 5;

    Exchange first, second;
    first.Add(1, GamePacketType::RPCPacket, call)
        .Add(2, GamePacketType::InstantiatePacket, make)
        .Add(1, GamePacketType::RegisterSyncViewPacket, view)
        .Add(3, GamePacketType::CustomDataPacket, custom)
        .Add(2, GamePacketType::DestroyPacket, destroy);
    // Sender 4 is the stranger here: its call still carries PlayerID 1, so the sender byte and the
    // id inside the packet disagree.
    second.Add(1, GamePacketType::SceneIDPacket, scene)
        .Add(1, GamePacketType::CustomDataPacket, custom)
        .Leave()
        .Add(4, GamePacketType::RPCPacket, call)
        .Add(1, GamePacketType::ClearOldSceneBufferPacket, clear)
        .Add(2, GamePacketType::RemoveRPCsPacket, remove)
        .Add(1, GamePacketType::CloseConnectionPacket, kick);
    fuzz::RunMutations({first.bytes, second.bytes}, fuzz::ServerRoom, 1500);
}

}  // namespace
}  // namespace vantrel::test
