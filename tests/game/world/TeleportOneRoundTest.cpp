// The one-at-a-time teleporter at a round start, in a room: every peer frees it, and its owner leaves a
// buffered clear behind the old "SyncPlayer" for players who join later.
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VantrelSyncView.h"
#include "game/world/RegisterTypes.h"
#include "game/world/Teleporter.h"

namespace vantrel::test {
namespace {

class TeleportOneRound : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        world::RegisterTypes(TypeRegistry::Get());
        UseTables();
        EnterRoom({1, 2});
    }
};

TEST_F(TeleportOneRound, TheOwnerOfATakenTeleporterClearsItForLateJoiners) {
    struct Case {
        const char* name;
        uint64_t owner;
        bool taken;
        int buffered;
    };
    uint32_t viewID = 1500;
    // Only the first row expects a buffered call. The local player is 1, so a free portal gives
    // its owner nothing to clear, and one owned by 2 is left to that peer, though its state here
    // is still freed.
    for (const Case& c : {Case{"taken, mine", 1, true, 1}, Case{"free, mine", 1, false, 0},
                          Case{"taken, another's", 2, true, 0}}) {
        SceneObject& portal = SceneObject::Create("Portal");
        auto& view = portal.AddComponent<VantrelSyncView>();
        // The portals get ids 1501, 1502 and 1503. Earlier ones stay in the scene while the loop
        // runs, so each needs an id of its own.
        view.RegisterNow(true, SyncViewContainer{"Portal", ++viewID, c.owner, true});
        auto& one = portal.AddComponent<TeleportOne>();
        one.VView = &view;
        SceneObject& glow = SceneObject::Create("Glow");
        one.DeactivateObject = &glow;
        SceneObject& user = SceneObject::Create("User");
        if (c.taken) {
            one.TeleportedPlayer = &user;
            one.PlayerIn = true;
            glow.SetActive(false);
        }
        Pass();
        // Whatever the set-up sent is dropped here, so the count below covers OnNewRound alone.
        server->sent.clear();
        one.OnNewRound();
        Pass();
        EXPECT_FALSE(one.PlayerIn) << c.name;
        EXPECT_FALSE(one.TeleportedPlayer) << c.name;
        EXPECT_TRUE(glow.ActiveSelf()) << c.name;
        int buffered = 0;
        // The type is tested before the packet is read, so a packet of another kind is never
        // parsed as an RPCPacket.
        for (std::size_t n = 0; n < server->sent.size(); ++n)
            if (server->GamePacketTypes()[n] == GamePacketType::RPCPacket &&
                server->Read<RPCPacket>(n).Target == RpcTarget::AllBuffered)
                ++buffered;
        EXPECT_EQ(buffered, c.buffered) << c.name;
    }
}

}  // namespace
}  // namespace vantrel::test
