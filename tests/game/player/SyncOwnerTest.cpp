// Which peer moves an object whose pose is replicated: the owner of its view, found beside it.
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VantrelSyncView.h"
#include "game/player/RegisterTypes.h"
#include "game/player/SyncTransformBase.h"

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

}  // namespace
}  // namespace vantrel::test
