// The round bodies' own notices on the real templates: the start notice on every round body and the
// mafia count on the mafia body.
#include <gtest/gtest.h>

#include "engine/content/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/hud/HeadsUpReadouts.h"
#include "game/session/SessionFixture.h"
#include "game/session/modes/Gamemode_Mafia.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

// A room of three with player 1 as the local one, where modes and bodies come from the game's real
// templates. Tests make the mode first and the body after it.
class RoundHud : public WithGameContent<SessionTest> {
protected:
    void SetUp() override {
        WithGameContent<SessionTest>::SetUp();
        Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}}, 1);
        RoomData room;
        room.MaxPlayers = 8;
        // Replaces the room made above by one with the same three players and a limit of eight,
        // because the team share is taken from the room's limit and not from the players present.
        VantrelNetworkBackground::SetCurrentRoom(std::make_shared<const RoomHandler>(
            room, PlayerData{1, "Ann", "F1"},
            std::vector<PlayerData>{{1, "Ann", "F1"}, {2, "Bob", "F2"}, {3, "Cy", "F3"}}));
        Loader().GamemodeReady = true;
    }
    /// A mode of type T that takes its spawn rule, preparation and teams from the mode's template.
    template <class T>
    T& Mode(const char* key) {
        SceneObject* proto = Resources::LoadTemplate(key);
        EXPECT_TRUE(proto) << key;
        // If the template is missing, the failure is already recorded and the mode goes on with
        // its own default values.
        const T* designed = proto ? proto->GetComponent<T>() : nullptr;
        // Held false while the component is added, so that its start-up does not run on default
        // values. The designed fields are copied first, then AwakeSafe is called by hand with the
        // flag back on.
        CustomBehaviour::SceneAwaked = false;
        T& mode = Make<T>("Mode", 2, 0);
        if (designed) {
            mode.SpawnType = designed->SpawnType;
            mode.NeedRoundPrepare = designed->NeedRoundPrepare;
            mode.Teams = designed->Teams;
        }
        CustomBehaviour::SceneAwaked = true;
        mode.AwakeSafe();
        return mode;
    }
    /// The local player's body: its views are the local player's, as a spawn makes them.
    static SceneObject& Body(const char* key) {
        SceneObject* proto = Resources::LoadTemplate(key);
        EXPECT_TRUE(proto) << key;
        SceneObject& body = Runtime::Get().Instantiate(*proto);
        // Numbered upward from 1100, clear of the 1001 to 1003 that the tests give to the player
        // objects.
        uint32_t id = 1100;
        // Views on inactive children count too. The first argument is true only for the view on
        // the body's root, and the 1 makes player 1 the owner of each.
        for (VantrelSyncView* view : body.GetComponentsInChildren<VantrelSyncView>(true))
            view->RegisterNow(view == body.GetComponent<VantrelSyncView>(),
                              SyncViewContainer{view->Owner().Name(), id++, 1, false});
        return body;
    }
    // Finds the single T in the body, inactive parts included. With none, at(0) throws and ends
    // the test there.
    template <class T>
    static T& One(SceneObject& body) {
        auto all = body.GetComponentsInChildren<T>(true);
        EXPECT_EQ(all.size(), 1u);
        return *all.at(0);
    }
};

TEST_F(RoundHud, TheStartNoticeWaitsForThePreparationsEndAndShowsForFiveSeconds) {
    Gamemode_Mafia& mode = Mode<Gamemode_Mafia>("session/Gamemode_Mafia");
    SceneObject& body = Body("session/Body_Mafia");
    Run(0.1);
    ShowStartInfo& info = One<ShowStartInfo>(body);
    ASSERT_TRUE(info.Panel);
    EXPECT_FALSE(info.Panel->ActiveSelf()) << "not during the preparation";
    // False leaves the notice hidden; it is the call with true that reports the preparation as
    // over and starts the five seconds.
    mode.SyncRoundPrepareState(false);
    EXPECT_FALSE(info.Panel->ActiveSelf());
    mode.SyncRoundPrepareState(true);
    EXPECT_TRUE(info.Panel->ActiveSelf());
    // Together with the next run this brackets the limit: still shown after 4.8 s, gone after 5.2
    // s.
    Run(4.8);
    EXPECT_TRUE(info.Panel->ActiveSelf());
    Run(0.4);
    EXPECT_FALSE(info.Panel->ActiveSelf());
}

TEST_F(RoundHud, InAModeThatSpawnsAlwaysTheStartNoticeShowsWhenTheBodyComes) {
    // No preparation call follows in this test, so the body's arrival alone has to bring up the
    // notice.
    Mode<Gamemode_FFA>("session/Gamemode_FFA");
    SceneObject& body = Body("session/Body_FFA");
    Run(0.1);
    ShowStartInfo& info = One<ShowStartInfo>(body);
    EXPECT_TRUE(info.Panel->ActiveSelf());
    Run(5.2);
    EXPECT_FALSE(info.Panel->ActiveSelf());
}

TEST_F(RoundHud, TheMafiaCountShowsTheMafiaAgainstItsShareOfAFullRoom) {
    Mode<Gamemode_Mafia>("session/Gamemode_Mafia");
    PlayerOnServer_Main& ann = Player(1, 1001);
    // Bob is in team 0 and Cy has no team set yet, so Ann is the only one counted at first.
    Player(2, 1002).SyncTeam(0);
    PlayerOnServer_Main& cy = Player(3, 1003);
    ann.SyncTeam(1);
    SceneObject& body = Body("session/Body_Mafia");
    Run(0.1);
    ShowPlayersInTeam& count = One<ShowPlayersInTeam>(body);
    ASSERT_TRUE(count.Text);
    // The share is 0.25 * 8 = 2, although only three players are in the room.
    EXPECT_EQ(count.Text->Text(), "1/2");  // a quarter of eight
    cy.SyncTeam(1);
    // Just over the one-second refresh, so the new team member must have been picked up by now.
    Run(1.1);
    EXPECT_EQ(count.Text->Text(), "2/2") << "refreshed once a second";
}

}  // namespace
}  // namespace vantrel::test
