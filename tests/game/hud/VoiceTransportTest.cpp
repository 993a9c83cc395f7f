/*
 * Checks how voice packets are framed, sent to listeners and tied to the room, and which voice
 * rooms the player hears. The fixture puts a VoiceComms and a VNetworkCommsNetwork on one scene
 * object. The tests then drive the pair through room changes, raw bytes handed to
 * OnCustomDataReaded, and receipt triggers with tokens. A room change is followed by a Step before
 * the session mode is read.
 */
#include "engine/scene/SceneObject.h"
#include "game/hud/RegisterTypes.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VoiceComms.h"
#include "game/network/VoiceTransport.h"
#include "platform/voice/VoiceSession.h"

namespace vantrel::test {
namespace {

/// Counts what reaches it.
struct Listener : IVNetworkPacketCallback {
    std::vector<std::pair<uint8_t, std::size_t>> got;
    void PacketDelivered(uint8_t code, std::span<const uint8_t> data, uint64_t) override {
        got.emplace_back(code, data.size());
    }
};

class VoiceTransport : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        hud::RegisterTypes(TypeRegistry::Get());
        UseTables();
        SceneObject& o = SceneObject::Create("Voice");
        comms = &o.AddComponent<VoiceComms>();
        net = &o.AddComponent<VNetworkCommsNetwork>();
        Step();
    }
    VoiceComms* comms = nullptr;
    VNetworkCommsNetwork* net = nullptr;
};

TEST_F(VoiceTransport, TheMessageIsTheCodeTheCountAndThePacket) {
    const std::vector<uint8_t> packet(100, 7);
    const std::vector<uint8_t> message = VNetworkCommsNetwork::WriteMessage(packet, 254);
    // One code byte, four count bytes with the lowest first, then the packet: 1 + 4 + 100 = 105.
    ASSERT_EQ(message.size(), 105u);
    EXPECT_EQ(message[0], 254);
    EXPECT_EQ(message[1], 100);
    EXPECT_EQ(message[2] | message[3] | message[4], 0);
}

TEST_F(VoiceTransport, TheMasterHostsTheSessionAndLeavingTheRoomStopsIt) {
    EXPECT_EQ(net->SessionMode(), VNetworkCommsNetwork::Mode::None);
    // Player 1 is both the local player and the master here, which is why this side becomes the
    // host.
    EnterRoom({1, 2});
    Step();
    EXPECT_EQ(net->SessionMode(), VNetworkCommsNetwork::Mode::Host);
    ASSERT_TRUE(net->Client());
    // The local client reaches its own host at once: the handshake is done in the same frame.
    EXPECT_TRUE(net->Client()->Package().Connected());
    EXPECT_EQ(comms->LocalPlayerName(), "1");
    VantrelNetworkBackground::SetCurrentRoom(nullptr);
    Step();
    EXPECT_EQ(net->SessionMode(), VNetworkCommsNetwork::Mode::None);
}

TEST_F(VoiceTransport, MessagesReachOnlyTheListenersOfTheirCodeAndBadCountsAreRefused) {
    Listener toServer, toClient;
    net->RegisterPacketListener(254, &toServer);
    net->RegisterPacketListener(253, &toClient);
    net->RegisterPacketListener(253, &toClient);  // the same pair once only
    const std::vector<uint8_t> packet(20, 1);
    // Of these three messages only the first is delivered: the second has another channel name,
    // and code 9 has no listener.
    net->OnCustomDataReaded("VoiceChat", 5, VNetworkCommsNetwork::WriteMessage(packet, 253));
    net->OnCustomDataReaded("Other", 5, VNetworkCommsNetwork::WriteMessage(packet, 253));
    net->OnCustomDataReaded("VoiceChat", 5, VNetworkCommsNetwork::WriteMessage(packet, 9));
    EXPECT_EQ(toClient.got, (std::vector<std::pair<uint8_t, std::size_t>>{{253, 20}}));
    EXPECT_TRUE(toServer.got.empty());

    std::vector<uint8_t> lying = VNetworkCommsNetwork::WriteMessage(packet, 253);
    // Byte 1 is the low byte of the count, so the message now claims 200 bytes while 20 follow.
    lying[1] = 200;  // more than follows
    EXPECT_THROW(net->OnCustomDataReaded("VoiceChat", 5, lying), std::out_of_range);
    // Here the count is true and all 1100 bytes are present; the size alone gets it refused.
    std::vector<uint8_t> huge = VNetworkCommsNetwork::WriteMessage(std::vector<uint8_t>(1100, 1), 253);
    EXPECT_THROW(net->OnCustomDataReaded("VoiceChat", 5, huge), std::out_of_range);
    EXPECT_EQ(toClient.got.size(), 1u);
    // The listeners are locals registered by address, so they are taken out before they go out of
    // scope.
    net->UnregisterPacketListener(&toClient);
    net->UnregisterPacketListener(&toServer);
}

TEST_F(VoiceTransport, ReceiveTriggersWithoutTokensAlwaysHearAndTokensGateThem) {
    SceneObject& g = SceneObject::Create("Global");
    SceneObject& t = SceneObject::Create("Team");
    comms->GlobalReceipt = &g.AddComponent<VoiceReceiptTrigger>();
    comms->TeamReceipt = &t.AddComponent<VoiceReceiptTrigger>();
    comms->GlobalReceipt->RoomName = "0";
    comms->TeamReceipt->RoomName = "3";
    comms->TeamReceipt->AddToken("3");
    Step();
    EXPECT_EQ(comms->HeardRooms(), std::vector<std::string>{"0"});
    // The token counts at once, with no Step before the rooms are read again.
    comms->AddToken("3");
    EXPECT_EQ(comms->HeardRooms(), (std::vector<std::string>{"0", "3"}));
}

}  // namespace
}  // namespace vantrel::test
