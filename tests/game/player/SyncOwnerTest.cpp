// Which peer moves an object whose pose is replicated: the owner of its view, found beside it.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VantrelNetworkBackground.h"
#include "game/network/VantrelSyncView.h"
#include "game/network/wire/RoomMessages.h"
#include "game/player/RegisterTypes.h"
#include "game/player/SyncRecords.h"
#include "game/player/SyncTransformBase.h"
#include "game/player/SyncTransformList.h"

namespace vantrel::test {
namespace {

class SyncOwner : public NetworkTest {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        player::RegisterTypes(TypeRegistry::Get());
        UseTables();
        EnterRoom({1, 2});
    }
    /// A dropped thing two metres up whose view belongs to `owner`; its pose sync names no view.
    Rigidbody& Drop(uint64_t owner, uint32_t viewID) {
        SceneObject& drop = SceneObject::Create("Drop");
        drop.GetTransform().SetPosition({0, 2, 0});
        drop.AddComponent<VantrelSyncView>().RegisterNow(true,
                                                         SyncViewContainer{"Drop", viewID, owner, false});
        drop.AddComponent<SyncTransformBase>();
        drop.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
        Rigidbody& body = drop.AddComponent<Rigidbody>();
        body.SetMass(2);
        return body;
    }
};

TEST_F(SyncOwner, TheOwnersCopyFallsAndAnotherPeersCopyWaitsForItsPoses) {
    Rigidbody& mine = Drop(1, 3001);
    Rigidbody& theirs = Drop(2, 3002);
    Step(30);
    EXPECT_FALSE(mine.IsKinematic());
    EXPECT_LT(mine.Owner().GetTransform().Position().y, 1.5f) << "the owner's copy hung in the air";
    EXPECT_TRUE(theirs.IsKinematic()) << "a copy moves only by the owner's poses";
}

// A placed rolling thing belongs to the room: the master moves it. When the master leaves, the next one
// takes it over and it falls and rolls again under that peer's physics.
TEST_F(SyncOwner, APlacedBodyHandedToTheNextMasterMovesUnderItsPhysicsAgain) {
    EnterRoom({2, 1});
    SceneObject& rock = SceneObject::Create("Rock");
    rock.GetTransform().SetPosition({0, 2, 0});
    auto& view = rock.AddComponent<VantrelSyncView>();
    view.UniqueSceneViewID = 77;
    view.RegisterNow(true, SyncViewContainer{"Rock", 5, 2, true});
    rock.AddComponent<SyncTransformBase>();
    rock.AddComponent<BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
    Rigidbody& body = rock.AddComponent<Rigidbody>();
    body.SetMass(2);
    Step(10);
    ASSERT_TRUE(body.IsKinematic()) << "the master's poses move it here";
    const float held = rock.GetTransform().Position().y;

    RoomMessage left;
    left.HasPlayersInfo = true;
    left.MasterClient = {1, "P1", "F1"};
    left.PlayersInRoom = {left.MasterClient};
    VantrelNetworkBackground::OnMasterClientSwitchedMainThread(left);
    Step(30);
    EXPECT_FALSE(body.IsKinematic()) << "the new master's copy kept waiting for poses";
    EXPECT_LT(rock.GetTransform().Position().y, held - 0.5f) << "it hung in the air";
}

// The poses of a list come one per member; a peer that sends another count is not followed at all.
TEST_F(SyncOwner, AListOfPosesThatDoesNotFitTheMembersIsIgnored) {
    for (const std::size_t count : {std::size_t{1}, std::size_t{3}, std::size_t{2}}) {
        SceneObject& body = SceneObject::Create("Body");
        auto& view = body.AddComponent<VantrelSyncView>();
        view.RegisterNow(true, SyncViewContainer{"Body", static_cast<uint32_t>(4000 + count), 2, false});
        std::vector<Ref<SyncTransformListed>> members;
        for (int i = 0; i < 2; ++i) {
            SceneObject& part = SceneObject::Create("Part", &body.GetTransform());
            auto& member = part.AddComponent<SyncTransformListed>();
            member.tr = &part.GetTransform();
            member.VView = &view;
            members.emplace_back(&member);
        }
        auto& list = body.AddComponent<SyncTransformList>();
        list.VView = &view;
        list.SyncTransforms = members;
        Step();
        list.syncTransform(std::vector<TransformContainer>(count, {{1, 2, 3}, Quaternion::Identity()}));
        const bool fits = count == members.size();
        for (const Ref<SyncTransformListed>& member : members) EXPECT_EQ(member->HasPosition, fits) << count;
        EXPECT_EQ(list.Containers.size(), members.size()) << count;
    }
}

}  // namespace
}  // namespace vantrel::test
