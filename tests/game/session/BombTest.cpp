/*
 * Runs planted charges through simulated time and checks who may change them: the planter's peer
 * ticks, explodes and settles wire cuts, while a copy on another peer waits for what it is told.
 * Charges enter the static list BombOnMap when they start and leave it when destroyed; the map's
 * markers are checked against the same charges. The tests hold a charge through Ref, which turns
 * false once it is destroyed. Further cases cover the time selector, the wire token on the
 * planter's body and the removal of charges at the end of a round.
 */
#include <cstdlib>

#include "engine/content/Content.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/player/PlayerHealth.h"
#include "game/session/ClearEndRound.h"
#include "game/session/PlayerGameModeController.h"
#include "game/session/SessionFixture.h"
#include "game/session/modes/BombController.h"

namespace vantrel::test {
namespace {

class Bomb : public SessionTest {
protected:
    void TearDown() override {
        // The list is static, so entries left by one test would be counted by the next.
        BombController::BombOnMap.clear();
        SessionTest::TearDown();
    }
    /// A charge with `seconds` on its clock, planted by `owner`, started by one frame.
    BombController& Charge(uint32_t view, uint64_t owner, float seconds) {
        BombController& charge = Make<BombController>("Charge" + std::to_string(view), view, owner);
        // Set before the first frame, so the charge starts with this time on its clock.
        charge.Timer = seconds;
        Run(0.05);
        return charge;
    }
};

TEST_F(Bomb, TheSelectorStaysWithinItsBoundsAndShowsUnpaddedMinutesAndSeconds) {
    SceneObject& o = SceneObject::Create("Selector");
    WeaponBombTimeHandler& handler = o.AddComponent<WeaponBombTimeHandler>();
    struct Case {
        int32_t from;
        std::vector<int32_t> presses;
        int32_t to;
        std::string shown;
    };
    // One press moves the time by 15 s, within 30 and 300. From 60, three presses up give 105,
    // shown as "1:45"; from 45, the first press down gives 30 and the second changes nothing.
    for (const Case& c :
         {Case{300, {1}, 300, "5:0"}, Case{30, {-1}, 30, "0:30"}, Case{60, {1, 1, 1}, 105, "1:45"},
          Case{60, {}, 60, "1:0"}, Case{45, {-1, -1}, 30, "0:30"}}) {
        handler.CurrentTime = c.from;
        for (int32_t dir : c.presses) handler.DoDirectionJump(dir);
        EXPECT_EQ(handler.CurrentTime, c.to) << "from " << c.from;
        EXPECT_EQ(DrawSelectBombTime::GetCurrentTime(handler.CurrentTime), c.shown);
    }
}

TEST_F(Bomb, TheOwnersChargeTicksOncePerSecondAndGoesOffAtZeroWhileACopyOnlyMirrors) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Ref<BombController> mine = &Charge(1100, 1, 3);
    Ref<BombController> theirs = &Charge(1101, 2, 3);
    ASSERT_EQ(BombController::BombOnMap.size(), 2u);
    EXPECT_EQ(BombController::BombOnMap[0].Get(), mine.Get()) << "listed in order of their start";
    EXPECT_GE(mine->myWire, 0);
    EXPECT_LE(mine->myWire, 2);
    EXPECT_FALSE(theirs->Enabled()) << "another peer's charge is run by its planter";
    // With the frames run while planting, a little over one second has passed, so there is one
    // tick: 3 becomes 2. The next 2.05 s bring the two ticks that reach zero.
    Run(1.02);
    EXPECT_FLOAT_EQ(mine->Timer, 2);
    EXPECT_FLOAT_EQ(theirs->Timer, 3) << "a copy waits for the planter's ticks";
    Run(2.05);
    EXPECT_FALSE(mine) << "the third tick explodes a charge set to 3 s";
    ASSERT_TRUE(theirs);
    ASSERT_EQ(BombController::BombOnMap.size(), 1u) << "a destroyed charge leaves the map's list";
    theirs->SyncLastTime(1);
    EXPECT_FLOAT_EQ(theirs->Timer, 1);
}

TEST_F(Bomb, OnlyThePlantersPeerDecidesACutAndAWireOutOfRangeIsIgnored) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    struct Case {
        int offset;  // from the right wire
        bool destroyed;
    };
    uint32_t view = 1200;
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{3, false}}) {
        Ref<BombController> charge = &Charge(view++, 1, 60);
        // Offset 0 is the right wire and offset 1 a wrong but existing one: if the right wire is
        // 2, (2 + 1) % 3 gives 0. Offset 3 stands for id 3 itself, outside 0 to 2. Either valid
        // cut removes the charge; the invalid one leaves it.
        const int32_t id = c.offset == 3 ? 3 : (charge->myWire + c.offset) % 3;
        charge->CheckUnPlant(id);
        Run(0.05);
        EXPECT_EQ(static_cast<bool>(charge), !c.destroyed) << "wire " << id << " right " << charge->myWire;
    }
    Ref<BombController> copy = &Charge(view++, 2, 60);
    // A wrong wire on a charge planted by player 2, while player 1 is local. If the copy settled
    // the cut itself, it would be gone after the next frame.
    copy->TryUnPlant(static_cast<uint8_t>((copy->myWire + 1) % 3));
    Run(0.05);
    EXPECT_TRUE(copy) << "a copy never decides a cut itself";
}

TEST_F(Bomb, ThePlantersBodyGetsTheWireTokenOnlyWhileAlive) {
    Room({{1, "Ann"}}, 1);
    Loader();
    PlayerOnServer_Main& ann = Player(1, 1001);
    SceneObject& body = SceneObject::Create("AnnBody");
    auto& bodyView = body.AddComponent<VantrelSyncView>();
    bodyView.RegisterNow(true, SyncViewContainer{"AnnBody", 1002, 1, false});
    PlayerHealth& health = body.AddComponent<PlayerHealth>();
    PlayerGameModeController& controller = body.AddComponent<PlayerGameModeController>();
    // The token travels from the planter's player entry through its controller to this health, so
    // these links must stand before the first charge starts.
    controller.MyPlayerHealth = &health;
    ann.Player = &controller;
    ann.SetSpawnedPlayer(&body);
    Run(0.05);
    BombController& first = Charge(1100, 1, 60);
    ASSERT_EQ(health.AdditiveBodyData.size(), 1u);
    EXPECT_EQ(health.AdditiveBodyData[0], "PlantBomb " + std::to_string(first.myWire));
    ann.SetPlayerAlive(false);
    Charge(1101, 1, 60);
    // The size stays at one: the second charge adds nothing, and the first token is still there.
    EXPECT_EQ(health.AdditiveBodyData.size(), 1u) << "a dead planter gets no token";
}

TEST_F(Bomb, APlantedChargeGoesWithTheRound) {
    const char* content = std::getenv("VANTREL_CONTENT");
    ASSERT_TRUE(content && Content::Open(content));
    Room({{1, "Ann"}}, 1);
    MainModeLoad& loader = Loader();
    Player(1, 1001);
    // The flag is down while the mode is made and filled in, and AwakeSafe is called by hand
    // afterwards, so the mode wakes with its team and its one-player minimum already set.
    CustomBehaviour::SceneAwaked = false;
    Gamemode_FFA& mode = Make<Gamemode_FFA>("Mode", 2, 0);
    mode.MinimalPlayersForThisGamemode = 1;
    mode.Teams.resize(1);
    mode.Teams[0].Name = "Players";
    mode.Teams[0].MyPriorityTeamID = -1;
    CustomBehaviour::SceneAwaked = true;
    mode.AwakeSafe();
    loader.SyncReady();
    Run(0.2);
    // The charge is planted inside a running round, because the cleaner is tied to the end of that
    // round.
    ASSERT_TRUE(mode.RoundInProgress);
    Ref<BombController> charge = &Charge(1100, 1, 60);
    Run(0.1);
    const auto cleaners = Runtime::Get().FindAll<ClearEndRound>();
    ASSERT_EQ(cleaners.size(), 1u) << "the planter's peer leaves a cleaner for the charge";
    EXPECT_EQ(cleaners[0]->myObject.Get(), &charge->Owner());
    mode.EndRound();
    Run(0.1);
    EXPECT_FALSE(charge) << "no charge outlives its round";
    EXPECT_TRUE(Runtime::Get().FindAll<ClearEndRound>().empty());
}

TEST_F(Bomb, TheMapShowsAMarkerWithItsOwnTimeForEveryCharge) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    SceneObject& marker = SceneObject::Create("Marker");
    marker.SetActive(false);
    UI_BombOnMap& map = Make<UI_BombOnMap>("Map", 1100, 1);
    map.ReadyRadar = &marker;
    map.Parent = &map.Owner().GetTransform();
    Charge(1101, 1, 90);
    Charge(1102, 2, 45);
    Run(1.1);
    map.DoUpdate();  // the snapshot of the next second
    ASSERT_EQ(map.LastPositions.size(), 2u) << "every charge, whoever planted it";
    // The local charge has ticked once, from 90 to 89. The other belongs to player 2 and got no
    // tick from its planter, so it still shows 45.
    EXPECT_FLOAT_EQ(map.LastPositions[0].Time, 89);
    EXPECT_FLOAT_EQ(map.LastPositions[1].Time, 45);
    Run(0.05);
    EXPECT_GE(map.Radars.size(), 2u) << "the pool grows to the snapshot";
}

}  // namespace
}  // namespace vantrel::test
