// The round-start replacement of a map weapon, offline where this client is the master: the observer
// waits for a round engine that comes later, acts at the round start, and leaves the event with itself.
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/Gamemode_Main.h"
#include "game/weapons/ItemDataBase.h"

namespace vantrel::test {
namespace {

class ItemObserver : public SceneTest {};

TEST_F(ItemObserver, AnObserverMadeBeforeTheRoundEngineActsAtTheRoundStartAndLeavesTheEvent) {
    SceneObject& observerObject = SceneObject::Create("ItemObserver");
    auto& view = observerObject.AddComponent<VantrelSyncView>();
    view.InstantiatedData = {Value(uint32_t{7}), Value(std::string("weapons/drops/AMM")),
                             Value(Vector3{1, 0, 2}), Value(Quaternion::Identity())};
    auto& observer = observerObject.AddComponent<ItemObserverHelper>();
    Ref<SceneObject> observerRef = &observerObject;
    Step(3);
    EXPECT_EQ(observer.TemplateToSpawn, "weapons/drops/AMM");

    SceneObject& modeObject = SceneObject::Create("Gamemode");
    auto& mode = modeObject.AddComponent<Gamemode_Main>();
    Step(12);  // the observer asks again every 0.1 s
    ASSERT_EQ(mode.OnStartingNewRound.Count(), 1);
    mode.InvokeOnStartingNewRound();
    Step();
    EXPECT_FALSE(observerRef);
    EXPECT_EQ(mode.OnStartingNewRound.Count(), 0);
}

}  // namespace
}  // namespace vantrel::test
