/*
 * Checks how votes are counted and what they lead to, for the next map, for an early map change
 * and for a kick. The static rules (Tally, EnoughRequests, VotesNeeded) are run on tables of
 * numbers, while the receiving methods are called directly with a voter's id, as if a peer had
 * sent the vote. Counts depend on the current room, so calling Room again with fewer players
 * stands for someone leaving. The loader and the player objects have to exist before a test that
 * looks players up.
 */
#include "base/Log.h"
#include "game/hud/CurrentMenu.h"
#include "game/menu/loading/SceneLoadingManager.h"
#include "game/session/MapChanger.h"
#include "game/session/SessionFixture.h"
#include "game/session/VoteKickController.h"

namespace vantrel::test {
namespace {

class Votes : public SessionTest {
protected:
    /// A vote panel of five slots with their option objects.
    MapChanger& Changer() {
        // The five slots have to be in place before AwakeSafe runs, so the flag is down while the
        // component is added and filled, and the awake call is made by hand.
        CustomBehaviour::SceneAwaked = false;
        MapChanger& changer = Make<MapChanger>("MapVote", 5, 0);
        for (int i = 0; i < 5; ++i) {
            VoteObject slot;
            slot.MainObject = &SceneObject::Create("Option" + std::to_string(i));
            changer.Votes.push_back(slot);
        }
        CustomBehaviour::SceneAwaked = true;
        changer.AwakeSafe();
        return changer;
    }
    // Offers travel as serialized maps, so the texts are made by the same class that reads them.
    // Maps(3) offers Map0, Map1 and Map2 in the slots 0 to 2.
    static std::vector<std::string> Maps(int n) {
        std::vector<std::string> texts;
        for (int i = 0; i < n; ++i) {
            GamemodeMapDB map;
            map.GlobalName = "Map" + std::to_string(i);
            texts.push_back(map.Serialize());
        }
        return texts;
    }
    static int Count(MapChanger& c, int option) {
        return c.Votes[static_cast<std::size_t>(option)].howMuchVote();
    }
};

TEST_F(Votes, TheTallyPicksTheLastOfTheHighestOrARandomOneWhenNobodyVoted) {
    struct Case {
        std::vector<int32_t> counts;
        // `shown` is how many leading slots offer a map, and `random` is the option drawn
        // beforehand. It counts just when there are no votes: in the third row 4 is drawn, yet
        // option 1 wins with 3 votes.
        int32_t shown, random, winner;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0}, 3, 1, 1},  // nobody voted: the random option
        {{2, 0, 2, 0, 0}, 3, 0, 2},  // a tie goes to the last option
        {{1, 3, 2, 0, 0}, 5, 4, 1},
        {{0, 0, 0, 0, 1}, 5, 0, 4},
    };
    for (const Case& c : cases) {
        std::vector<bool> enabled(5, false);
        // With three shown, the flags become true, true, true, false, false.
        for (int i = 0; i < c.shown; ++i) enabled[static_cast<std::size_t>(i)] = true;
        EXPECT_EQ(MapChanger::Tally(c.counts, enabled, c.shown, c.random), c.winner);
    }
}

TEST_F(Votes, AnEarlyChangeNeedsMoreThanHalfTheRoom) {
    // Pairs of room size and the fewest requests that suffice, which is half the room rounded down
    // plus one. In a room of four, two requests are exactly half and not enough, so three are
    // needed.
    const std::pair<int, int> needed[] = {{1, 1}, {3, 2}, {4, 3}, {5, 3}, {16, 9}};
    for (auto [room, votes] : needed) {
        EXPECT_FALSE(MapChanger::EnoughRequests(votes - 1, room)) << room;
        EXPECT_TRUE(MapChanger::EnoughRequests(votes, room)) << room;
    }
}

TEST_F(Votes, AVoterCountsOnceAndOnlyForAnOfferedMap) {
    Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}}, 1);
    MapChanger& changer = Changer();
    changer.SyncMapChangeStart(Maps(3));
    EXPECT_TRUE(changer.MapChangeInProgress());
    // The arguments are the option, +1 to vote or -1 to withdraw, and the voter's id. The option
    // comes from a peer, so indexes outside the slots must be ignored as well.
    changer.SyncVote(0, 1, 2);
    changer.SyncVote(0, 1, 2);  // repeated
    changer.SyncVote(1, 1, 2);  // a second option
    changer.SyncVote(4, 1, 3);  // a slot that shows no map
    changer.SyncVote(-1, 1, 3);
    changer.SyncVote(99, 1, 3);
    EXPECT_EQ(Count(changer, 0), 1);
    EXPECT_EQ(Count(changer, 1), 0);
    EXPECT_EQ(Count(changer, 4), 0);
    // A withdrawal frees the voter, so the same player may then choose option 1, which was refused
    // while the first vote stood.
    changer.SyncVote(0, -1, 2);  // withdrawn, then moved
    changer.SyncVote(1, 1, 2);
    EXPECT_EQ(Count(changer, 0), 0);
    EXPECT_EQ(Count(changer, 1), 1);

    // A new draw of maps starts with no voters and no local vote.
    changer.HasMyVote = true;
    changer.SyncMapChangeStart(Maps(5));
    EXPECT_FALSE(changer.HasMyVote);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Count(changer, i), 0);
}

TEST_F(Votes, VotersWhoLeftNoLongerCount) {
    Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}}, 1);
    MapChanger& changer = Changer();
    changer.SyncMapChangeStart(Maps(2));
    changer.SyncVote(1, 1, 2);
    changer.SyncVote(1, 1, 3);
    // Nothing is called on the changer after player 3 leaves. The count has to fall from 2 to 1 by
    // itself, so it must be read against the current room.
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    EXPECT_EQ(Count(changer, 1), 1);
}

TEST_F(Votes, RepeatedAndDepartedRequestsDoNotEndTheMap) {
    Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}}, 1);
    Loader();
    Gamemode_FFA& mode = Make<Gamemode_FFA>("Mode", 2, 0);
    MapChanger& changer = Changer();
    Run(0.1);
    // The remaining rounds are the visible effect of the requests: they stay as they were until
    // enough players ask, then drop to 0.
    const int32_t rounds = mode.roundsBeforeChangeMap();
    changer.SyncPlayerRTVVote(2);
    changer.SyncPlayerRTVVote(2);
    EXPECT_EQ(mode.roundsBeforeChangeMap(), rounds) << "one player asking twice is one request of three";
    changer.SyncPlayerRTVVote(4);  // not in the room
    EXPECT_EQ(mode.roundsBeforeChangeMap(), rounds);
    // This is the second valid request, and two of three is more than half.
    changer.SyncPlayerRTVVote(3);
    EXPECT_EQ(mode.roundsBeforeChangeMap(), 0);
}

TEST_F(Votes, AVoteWithoutTheOwnPlayerChangesNoFlag) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    MapChanger& changer = Changer();
    changer.SyncMapChangeStart(Maps(2));
    // There is no player object for this client yet, so neither the flag nor the count may move. A
    // flag set without a counted vote would leave the two in disagreement.
    changer.ChangeMyVote(0, 1);
    EXPECT_FALSE(changer.HasMyVote);
    EXPECT_EQ(Count(changer, 0), 0);

    Loader();
    Player(1, 1001);
    // With the static reference cleared, the vote has to find the own player again instead of
    // relying on the stored one.
    PlayerOnServer_Main::myPlayer.Reset();
    changer.ChangeMyVote(0, 1);
    EXPECT_TRUE(changer.HasMyVote);
    EXPECT_EQ(Count(changer, 0), 1);
}

TEST_F(Votes, ALevelChangeThatCannotBeLoadedLeavesForTheMenu) {
    Room({{1, "Ann"}}, 1);
    MapChanger& changer = Changer();
    // Earlier lines are drained here, so the search below sees just what this level change logs.
    Log::TakeNewLines();
    DataWriter w;
    w.PutUInt(7);
    w.PutInt(7);
    w.PutInt(1000);
    changer.OnCustomDataReaded("LevelChange", 1, w.Data());
    bool left = false;
    for (const std::string& line : Log::TakeNewLines())
        left |= line.find("leaving for the menu") != std::string::npos;
    EXPECT_TRUE(left);
    changer.OnCustomDataReaded("LevelChange", 1, {1, 2, 3});  // short: no exception escapes
}

TEST_F(Votes, AMapTriedFromTheLevelEditorGoesBackThereInsteadOfToAVote) {
    struct Case {
        SceneTarget target;
        bool allowed, voted;
    };
    const Case cases[] = {{SceneTarget::SceneFromFolder, true, false},
                          {SceneTarget::SceneFromFolder, false, true},
                          {SceneTarget::GameScene, true, true}};
    for (const Case& c : cases) {
        // Each case starts from an empty scene, otherwise the menu and changer of the case before
        // would still be there.
        Runtime::Get().Reset();
        Room({{1, "Ann"}, {2, "Bob"}}, 1);
        CurrentMenu& menu = SceneObject::Create("Menu").AddComponent<CurrentMenu>();
        menu.DisconnectToLevelEditorAllowed = c.allowed;
        MapChanger& changer = Changer();
        SceneLoadingManager::CurrentTarget = c.target;
        // The name is static and the first case leaves "LevelEditor" in it; without clearing it
        // the second case would seem to go back there too.
        SceneLoadingManager::NextLoadSceneName.clear();
        changer.StartMapChange();
        EXPECT_EQ(changer.MapChangeInProgress(), c.voted) << c.allowed;
        EXPECT_EQ(SceneLoadingManager::NextLoadSceneName == "LevelEditor", !c.voted) << c.allowed;
    }
    // The target is static as well and would carry over into later tests.
    SceneLoadingManager::CurrentTarget = SceneTarget::None;
}

TEST_F(Votes, KickVotesNeededGrowWithTheRoom) {
    // Half the players rounded down plus one, but no fewer than two: 7 players need 4 votes, and a
    // single player needs 2, not 1.
    const std::pair<int, int> needed[] = {{1, 2}, {3, 2}, {4, 3}, {5, 3}, {6, 4}, {7, 4}};
    for (auto [players, votes] : needed)
        EXPECT_EQ(VoteKickController::VotesNeeded(players), votes) << players;
}

TEST_F(Votes, VoteKickFindsNamesWithoutCaseAndNeverTheVoter) {
    Room({{1, "Ann"}, {2, "Alice"}, {3, "Boris"}, {4, "Борис"}}, 1);
    Loader();
    // The objects get no names here, so the search has to match the names given in the room.
    for (uint64_t id = 1; id <= 4; ++id) Player(id, static_cast<uint32_t>(1000 + id));
    VoteKickController& kick = Make<VoteKickController>("VoteKick", 4, 0);
    struct Case {
        std::string arg;
        uint64_t target;  // 0: nobody
    };
    // Part of a name is enough, as "li" finds Alice, and case is folded in Cyrillic too. "ann"
    // finds nobody because Ann is the local player, and a blank argument must not match everyone.
    const Case cases[] = {{"alice", 2}, {"boris", 3}, {"борис", 4}, {"li", 2},
                          {"ann", 0},   {"", 0},      {"  ", 0},    {"zed", 0}};
    for (const Case& c : cases) {
        PlayerOnServer_Main* found = kick.FindTarget(c.arg);
        EXPECT_EQ(found ? found->PlayerID : 0u, c.target) << "'" << c.arg << "'";
    }
}

TEST_F(Votes, AKickFromThePageCastsTheVoteAndReturnsToTheGame) {
    Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}}, 2);
    Loader();
    for (uint64_t id = 1; id <= 3; ++id) Player(id, static_cast<uint32_t>(1000 + id));
    VoteKickController& kick = Make<VoteKickController>("VoteKick", 4, 0);
    CurrentMenu& menu = SceneObject::Create("Menu").AddComponent<CurrentMenu>();
    // The page is opened first, so that ending on "Game" proves that the vote closed it.
    menu.OpenVoteKick();
    VoteKickHelper& row = SceneObject::Create("Row").AddComponent<VoteKickHelper>();
    row.Prepare(MainModeLoad::Instance()->GetPlayerByOwnerID(3));
    row.VoteKick();
    EXPECT_TRUE(kick.HasMyVoteForPlayer(3));
    EXPECT_EQ(menu.theMenu(), "Game");
}

TEST_F(Votes, AKickVoteCountsOncePerVoterAndDropsVotersWhoLeft) {
    Room({{1, "Ann"}, {2, "Bob"}, {3, "Cy"}, {4, "Di"}}, 1);
    Loader();
    for (uint64_t id = 1; id <= 4; ++id) Player(id, static_cast<uint32_t>(1000 + id));
    VoteKickController& kick = Make<VoteKickController>("VoteKick", 4, 0);
    // The voter comes first, then the target. Player 2's repeat adds nothing, so with player 3 the
    // entry stands at 2 votes, one short of the 3 that four players need.
    kick.syncVoteKick(2, 4);
    kick.syncVoteKick(2, 4);
    kick.syncVoteKick(3, 4);
    VoteKickContainer* entry = nullptr;
    ASSERT_TRUE(kick.GetVoteKickForPlayer(4, entry));
    EXPECT_EQ(entry->Votes(), 2);
    EXPECT_EQ(kick.MinimalVotesToKick(), 3);
    Room({{1, "Ann"}, {2, "Bob"}, {4, "Di"}}, 1);
    // The same entry is read again after player 3 has left: the voter's id may still be stored,
    // but it no longer counts.
    EXPECT_EQ(entry->Votes(), 1);
}

}  // namespace
}  // namespace vantrel::test
