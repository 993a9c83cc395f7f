/*
 * Checks how falling floors are chosen, started, reset and kept in step between the master and a
 * guest. MinigamesMainSystem holds a list of packs, and starting an index runs the workers of that
 * pack. The floor then prepares and drops its parts, and Standing() is what the tests read to see
 * whether any fell. Some tests call the Sync messages directly, as if they had arrived from the
 * room, while the guest test reads the packets that the fake server collected.
 */
#include <algorithm>

#include "base/Log.h"
#include "game/session/SessionFixture.h"
#include "game/session/modes/Gamemode_Mafia.h"
#include "game/session/modes/MinigameWorkers.h"

namespace vantrel::test {
namespace {

class Minigames : public SessionTest {
protected:
    /// A floor of `parts` parts, each with its solid and its warning form.
    FloorFallMain& Floor(const std::string& name, uint32_t view, int parts) {
        FloorFallMain& floor = Make<FloorFallMain>(name, view, 0);
        for (int i = 0; i < parts; ++i) {
            FloorPart part;
            part.All = &SceneObject::Create(name + "Part" + std::to_string(i));
            part.ObjActive = &SceneObject::Create(name + "Solid" + std::to_string(i));
            part.ObjDeactivating = &SceneObject::Create(name + "Warn" + std::to_string(i));
            // The warning form starts hidden and the solid one visible. A reset has to bring back
            // exactly this state.
            part.ObjDeactivating->SetActive(false);
            floor.FloorList.push_back(part);
        }
        return floor;
    }
    /// A component placed as a map places it: beside its scene view, without a link to it.
    template <class T>
    T& Placed(const std::string& name, uint32_t view) {
        SceneObject& o = SceneObject::Create(name);
        // The view is registered before the component joins the same object, so the component has
        // to find its view there by itself.
        auto& v = o.AddComponent<VantrelSyncView>();
        v.UniqueSceneViewID = view;
        v.RegisterNow(true, SyncViewContainer{name, view, master, true});
        return o.AddComponent<T>();
    }
    MinigamesMainSystem& System(std::vector<MinigamesBaseScript*> packs) {
        MinigamesMainSystem& system = Make<MinigamesMainSystem>("Minigames", 5, 0);
        // Each worker gets a pack of its own, so the argument's position is the index to pass to
        // StartMinigame.
        for (MinigamesBaseScript* worker : packs) system.MinigameList.push_back({{}, {worker}});
        return system;
    }
};

TEST(FloorChoice, TheDrawnPartFallsWhileItStandsElseTheFirstStanding) {
    FloorFallMain floor;
    floor.FloorList.resize(4);
    // Part 1 has fallen and part 2 is on its way down, so neither counts as standing. Draws 1 and
    // 2 therefore turn into 0, the first standing part, and so does 9, which lies past the four
    // parts. Draw 3 is kept.
    floor.FloorList[1].Active = false;
    floor.FloorList[2].DestroyInProgress = true;
    struct Case {
        int16_t drawn, chosen;
    };
    for (const Case& c : {Case{3, 3}, Case{1, 0}, Case{2, 0}, Case{0, 0}, Case{9, 0}})
        EXPECT_EQ(floor.ChoosePart(c.drawn), c.chosen) << c.drawn;
    floor.FloorList[0].Active = false;
    floor.FloorList[3].Active = false;
    EXPECT_EQ(floor.ChoosePart(3), -1) << "nothing left standing";
}

TEST_F(Minigames, AFloorMessageForAPartOutOfRangeIsLoggedAndIgnored) {
    Room({{1, "Ann"}}, 1);
    FloorFallMain& floor = Floor("A", 10, 2);
    struct Case {
        // A member pointer lets one loop send both messages through the same checks.
        void (FloorFallMain::*message)(int16_t);
        int16_t id;
        const char* line;
    };
    // With two parts the valid ids are 0 and 1, so 2 is the first id past the end and -1 the first
    // below it.
    for (const Case& c : {Case{&FloorFallMain::SyncPrepare, 2, "SyncPrepare id is out of range"},
                          Case{&FloorFallMain::SyncPrepare, -1, "SyncPrepare id is out of range"},
                          Case{&FloorFallMain::SyncDeactivate, 2, "SyncDeactivate id is out of range"},
                          Case{&FloorFallMain::SyncDeactivate, -1, "SyncDeactivate id is out of range"}}) {
        // The log is emptied before each call, so a line left by the previous case cannot satisfy
        // this one.
        Log::TakeNewLines();
        (floor.*c.message)(c.id);
        const std::vector<std::string> lines = Log::TakeNewLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                                [&](const std::string& l) { return l.find(c.line) != std::string::npos; }))
            << c.line << " " << c.id;
        EXPECT_EQ(floor.Standing(), 2u);
    }
}

TEST_F(Minigames, AStartRunsWithoutABodyAndAResetRestoresEveryPackStartedSinceTheLast) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    FloorFallMain& first = Floor("A", 10, 3);
    FloorFallMain& second = Floor("B", 11, 3);
    MinigamesMainSystem& system = System({&first, &second});
    Run(0.1);
    system.startMinigame(7);
    EXPECT_FALSE(system.MinigameActive) << "an index out of range starts nothing";

    system.StartMinigame(0);
    EXPECT_TRUE(system.MinigameActive) << "the master has no body and still runs the game for everyone";
    // Five seconds are enough for at least one part to fall. The check asks only for fewer than
    // three, since the exact number is not the point.
    Run(5);
    EXPECT_LT(first.Standing(), 3u) << "a part of the first floor fell";
    system.StartMinigame(1);
    EXPECT_EQ(system.ActiveMinigame, 1);
    // The argument is the index of the pack started last, yet the floor of pack 0 must be restored
    // as well.
    system.resetMinigames(1);
    EXPECT_EQ(first.Standing(), 3u) << "the first floor is whole again, not only the last started";
    for (const FloorPart& part : first.FloorList) {
        EXPECT_TRUE(part.ObjActive->ActiveSelf());
        EXPECT_FALSE(part.ObjDeactivating->ActiveSelf());
    }
    EXPECT_FALSE(system.MinigameActive);
    EXPECT_EQ(system.ActiveMinigame, -1);
}

TEST_F(Minigames, AGuestsStartGoesToTheRoomAndOnlyTheMasterRunsThePlacedGame) {
    Room({{1, "Ann"}, {2, "Bob"}}, 2);  // Bob is not the master
    FloorFallMain& floor = Placed<FloorFallMain>("Floor", 10);
    // These parts have no scene objects, so this test can judge the floor only by its count.
    for (int i = 0; i < 2; ++i) floor.FloorList.push_back({});
    Minigame_BallGo& balls = Placed<Minigame_BallGo>("Balls", 11);
    MinigamesMainSystem& system = Placed<MinigamesMainSystem>("Minigames", 5);
    system.MinigameList.push_back({{}, {&floor}});
    system.MinigameList.push_back({{}, {&balls}});
    Run(0.1);
    // Earlier traffic is dropped, so the start is the only packet that the next check can find.
    server->sent.clear();
    system.StartMinigame(0);
    Pass();
    ASSERT_EQ(server->GamePacketTypes(), std::vector<GamePacketType>{GamePacketType::RPCPacket})
        << "the start is sent to the room, the master among it";
    EXPECT_EQ(server->Read<RPCPacket>(0).ViewID, 5u);
    EXPECT_TRUE(system.MinigameActive) << "and runs here too";
    // The floor belongs to the master, whose fall reaches the guest by message: none falls here alone.
    server->sent.clear();
    // Six seconds is longer than the five in which the master's floor loses a part in the test
    // above, so a guest running its own falls would be noticed.
    Run(6);
    Pass();
    EXPECT_EQ(floor.Standing(), 2u);
    EXPECT_TRUE(server->sent.empty()) << "the guest sends no fall of its own";
}

TEST_F(Minigames, EveryPeerListensForTheRoundStartOnceTheModeExists) {
    Room({{1, "Ann"}, {2, "Bob"}}, 2);  // Bob is not the master
    FloorFallMain& floor = Floor("A", 10, 2);
    MinigamesMainSystem& system = System({&floor});
    Run(0.2);
    EXPECT_FALSE(system.MinigameReady) << "no mode yet";
    // The mode is built with SceneAwaked off and AwakeSafe is called by hand, so that its teams
    // are in place before its creation work runs.
    CustomBehaviour::SceneAwaked = false;
    Gamemode_Minigames& mode = Make<Gamemode_Minigames>("Mode", 2, 0);
    mode.Teams.resize(1);
    CustomBehaviour::SceneAwaked = true;
    mode.AwakeSafe();
    Run(0.2);
    EXPECT_TRUE(system.MinigameReady);
    // A part stops counting as standing as soon as it is being prepared, before it is deactivated:
    // 2 becomes 1.
    floor.SyncPrepare(0);
    floor.SyncPrepare(5);  // out of range: logged and ignored
    EXPECT_EQ(floor.Standing(), 1u);
    system.startMinigame(0);
    // The master's reset arrives: the part stands again here too.
    system.resetMinigames(0);
    EXPECT_EQ(floor.Standing(), 2u);
}

}  // namespace
}  // namespace vantrel::test
