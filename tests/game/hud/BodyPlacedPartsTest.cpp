// Parts of every player body that the content places beside its view and in its controls: the voice
// name that places the player's voice, the touch Drop button, and the swipe on the weapon icon.
#include <span>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/DragArea.h"
#include "game/network/NetworkFixture.h"
#include "game/network/VoiceComms.h"
#include "game/network/VoiceTransport.h"
#include "game/weapons/ItemDataBase.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponMotion.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

const char* const Bodies[] = {"players/PlayerBody", "session/Body_Zombie", "players/PlayerBody_Sandbox"};

class BodyParts : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        UseTables();
        EnterRoom({1});
    }
    /// A copy of the body; the local player's when `mine`.
    SceneObject& Body(const char* key, bool mine) {
        SceneObject* proto = Resources::LoadTemplate(key);
        EXPECT_TRUE(proto) << key;
        SceneObject& body = Runtime::Get().Instantiate(*proto);
        view = body.GetTransform().Find("Body")->Owner().GetComponent<VantrelSyncView>();
        if (mine) view->RegisterNow(true, SyncViewContainer{"Body", 1001, 1, false});
        return body;
    }
    VantrelSyncView* view = nullptr;
};

// The owner's copy takes the voice name the voice object has; the others learn it by the call on the
// body's view, which finds its receiver only on the view's own object.
TEST_F(BodyParts, EveryBodyTracksItsOwnersVoiceNameOnEveryCopy) {
    VoiceComms& comms = SceneObject::Create("Voice").AddComponent<VoiceComms>();
    comms.SetLocalPlayerName("7");
    for (const char* key : Bodies) {
        for (const bool mine : {true, false}) {
            SceneObject& body = Body(key, mine);
            const std::vector<VNetworkPlayer*> players = body.GetComponentsInChildren<VNetworkPlayer>(true);
            ASSERT_EQ(players.size(), 1u) << key;
            ASSERT_EQ(&players[0]->Owner(), &view->Owner()) << key;
            Step();
            if (!mine) {
                EXPECT_EQ(players[0]->PlayerId(), "") << key;
                const Value name(std::string("9"));
                view->ExecuteNearScript("SetPlayerName", std::span(&name, 1), "VNetworkPlayer");
            }
            EXPECT_EQ(players[0]->PlayerId(), mine ? "7" : "9") << key;
            EXPECT_TRUE(players[0]->IsTracking()) << key;
            EXPECT_EQ(comms.TrackedCount(), 1u) << key;
            Runtime::Get().DestroyImmediate(body);
            Step();
        }
    }
}

TEST_F(BodyParts, TheTouchDropButtonShowsOnlyWhileTheWeaponInHandCanBeDropped) {
    for (const char* key : Bodies) {
        SceneObject& body = Body(key, true);
        const std::vector<SetActiveByDropableWeapon*> switches =
            body.GetComponentsInChildren<SetActiveByDropableWeapon>(true);
        ASSERT_EQ(switches.size(), 1u) << key;
        ASSERT_TRUE(switches[0]->WeaponController && switches[0]->All) << key;
        SceneObject& drop = *switches[0]->All;
        for (const bool notDropable : {true, false, true}) {
            switches[0]->WeaponController->CurrentWeapon.NotDropable = notDropable;
            Step();
            EXPECT_EQ(drop.ActiveSelf(), !notDropable) << key;
        }
        Runtime::Get().DestroyImmediate(body);
    }
}

// A swipe of more than 40 units of a 1920-wide screen across the icon asks for the next weapon; a
// shorter one does nothing.
TEST_F(BodyParts, ASwipeAcrossTheWeaponIconChangesTheWeapon) {
    for (const char* key : Bodies) {
        SceneObject& body = Body(key, true);
        const std::vector<WeaponDragSelection*> drags =
            body.GetComponentsInChildren<WeaponDragSelection>(true);
        ASSERT_EQ(drags.size(), 1u) << key;
        WeaponDragSelection& drag = *drags[0];
        ASSERT_TRUE(drag.Owner().GetComponent<DragArea>()) << key;
        // The icon's panel shows while a weapon is in hand; the readouts, which hid themselves when the
        // body woke before its view was known as the owner's, show again.
        WeaponController& held = *view->Owner().GetComponent<WeaponController>();
        held.CurrentWeapon.Weapon.Name = "AMM";
        for (Transform* t = drag.Owner().GetTransform().Parent(); t; t = t->Parent())
            t->Owner().SetActive(true);
        Step(2);
        ASSERT_TRUE(drag.Owner().ActiveInHierarchy()) << key;
        WeaponController* weapons = drag.WeaponController.Get();
        ASSERT_EQ(weapons, &held) << key;
        // The body's own first change may still wait for its model; it is not what is asked here.
        weapons->WeaponChangeInProgress = false;
        weapons->WeaponLastFrame = {LastWeapon{"AMM", "Standard"}, LastWeapon{"PDW", "Standard"}};
        weapons->currentWeaponID = 0;
        drag.BeginDrag({100, 0});
        drag.EndDrag({120, 0}, 1280);
        EXPECT_FALSE(weapons->WeaponChangeInProgress) << key;
        EXPECT_EQ(weapons->currentWeaponID, 0) << key;
        drag.BeginDrag({100, 0});
        drag.EndDrag({160, 0}, 1280);
        EXPECT_TRUE(weapons->WeaponChangeInProgress) << key;
        EXPECT_EQ(weapons->currentWeaponID, 1) << key;
        Runtime::Get().DestroyImmediate(body);
    }
}

}  // namespace
}  // namespace vantrel::test
