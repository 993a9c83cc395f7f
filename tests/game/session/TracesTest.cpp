/*
 * Steps a one- or two-player room by game seconds and checks the life of a trace from its arrival
 * on a weapon, station or corpse to its expiry. Trace objects come from Make with a registered
 * view and receive an AttackerInfo through UpdateDNA_ToOther; the corpse, the scanner and the
 * radar then read it. A mode built by Mode decides whether a corpse may be identified, and that
 * step also needs the dead player's object. Frames have to run between a change and its check
 * wherever the effect comes from a component's own update.
 */
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/network/VantrelSyncView.h"
#include "game/session/SessionFixture.h"
#include "game/session/modes/Gamemode_Mafia.h"
#include "game/session/modes/PlayerDNA.h"
#include "game/session/modes/Radars.h"
#include "game/session/modes/RoleItems.h"

namespace vantrel::test {
namespace {

class Traces : public SessionTest {
protected:
    // The help tokens decide who accepts the trace: the scanner reads one with "LastUser" but
    // refuses one that carries just "Explosion". The default pair is what a corpse gets here.
    static AttackerInfo Killer(uint64_t id, std::vector<std::string> help = {"LastUser", "PlayerDead"}) {
        return AttackerInfo("AMM", 30, 1000, false, id, false, Vector3{}, std::move(help));
    }
    template <class M>
    M& Mode(const std::string& name, uint32_t view, int teams) {
        // The flag is down while the mode is added and its teams are filled, and AwakeSafe is
        // called by hand afterwards, so the mode awakes with its teams in place. The flag must go
        // up again before that call, as the rest of the fixture runs with it raised.
        CustomBehaviour::SceneAwaked = false;
        M& mode = Make<M>(name, view, 0);
        mode.MinimalPlayersForThisGamemode = 1;
        mode.Teams.resize(static_cast<std::size_t>(teams));
        // Team ids equal their indexes, so three teams get the ids 0, 1 and 2.
        for (int i = 0; i < teams; ++i) mode.Teams[static_cast<std::size_t>(i)].UniqueTeamID = i;
        CustomBehaviour::SceneAwaked = true;
        mode.AwakeSafe();
        return mode;
    }
};

TEST_F(Traces, ATraceLivesThirtySecondsFromItsLatestArrivalAndACorpseKeepsItsRecord) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    PlayerDNA& weapon = Make<PlayerDNA>("Dropped", 1100, 1);
    DeadPlayer_Info& corpse = Make<DeadPlayer_Info>("Corpse", 1101, 2);
    weapon.UpdateDNA_ToOther(Killer(2, {"LastUser"}));
    corpse.UpdateDNA_ToOther(Killer(1));
    EXPECT_TRUE(weapon.hasDNA);
    EXPECT_FLOAT_EQ(weapon.DNA_DeadTime - weapon.DNA_StartTime, 30);
    // The first traces arrive at 0 s and would end at 30 s. The weapon's second one arrives at 20
    // s and moves its end to 50 s; the corpse gets no second one.
    Run(20);
    weapon.UpdateDNA_ToOther(Killer(1, {"LastUser"}));  // used again: a new life from now
    Run(15);
    EXPECT_TRUE(weapon.hasDNA) << "35 s after the first trace, 15 s after the second";
    EXPECT_FALSE(corpse.hasDNA) << "the corpse's trace expired";
    EXPECT_EQ(corpse.LastUser.AttackerPlayerID, 1u) << "but its record stays for the corpse panel";
    // This reaches 51 s, just past the weapon's new end at 50 s. Unlike the corpse, the weapon
    // then loses its record too, so its help tokens are empty.
    Run(16);
    EXPECT_FALSE(weapon.hasDNA);
    EXPECT_TRUE(weapon.LastUser.HelpInfo.empty());
}

TEST_F(Traces, BodyTokensAreFoundByEqualityOrContainmentFirstOrLast) {
    Room({{1, "Ann"}}, 1);
    DeadPlayer_Info& corpse = Make<DeadPlayer_Info>("Corpse", 1101, 1);
    corpse.SyncAdditiveData({"Armor", "PlantBomb 1", "PlantBomb 2"});
    struct Case {
        // `last` asks for the last match instead of the first, `full` for equality instead of
        // containment. "PlantBomb" therefore finds "PlantBomb 1" or "PlantBomb 2" by containment,
        // but nothing when equality is asked for.
        std::string token;
        bool last, full, found;
        std::string match;
    };
    for (const Case& c :
         {Case{"Armor", false, true, true, "Armor"}, Case{"PlantBomb", false, false, true, "PlantBomb 1"},
          Case{"PlantBomb", true, false, true, "PlantBomb 2"}, Case{"PlantBomb", false, true, false, ""},
          Case{"Arm", false, true, false, ""}}) {
        // A stale value goes in so that a miss is seen to clear the output string rather than
        // leave it alone.
        std::string found = "stale";
        EXPECT_EQ(corpse.BodyContains(c.token, found, c.last, c.full), c.found) << c.token;
        EXPECT_EQ(found, c.match) << c.token << " last " << c.last << " full " << c.full;
    }
}

TEST_F(Traces, ACorpseTakesItsTokensAsAListAsOneTokenOrAsNone) {
    Room({{1, "Ann"}}, 1);
    DeadPlayer_Info& corpse = Make<DeadPlayer_Info>("Corpse", 1101, 1);
    struct Case {
        std::vector<Value> values;
        std::vector<std::string> tokens;
    };
    const std::vector<Case> cases = {
        {{Value(std::vector<std::string>{"Armor", "PlantBomb 2"})}, {"Armor", "PlantBomb 2"}},
        {{Value(std::string("Armor"))}, {"Armor"}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        // The stale token shows that each call replaces the list; with no values at all the list
        // has to end up empty.
        corpse.AdditiveBodyData = {"stale"};
        // The call goes through the view by method and class name, as a remote call would, so the
        // unpacking of the values is covered and not just the setter.
        corpse.View()->ExecuteNearScript("syncAdditiveData", c.values, corpse.thisType().name);
        EXPECT_EQ(corpse.AdditiveBodyData, c.tokens) << c.values.size() << " values";
    }
}

TEST_F(Traces, OnlyTheMafiaModeIdentifiesABodyAndOnlyOnce) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    PlayerOnServer_Main& bob = Player(2, 1002);
    bob.ChangeName("Bob");
    DeadPlayer_Info& corpse = Make<DeadPlayer_Info>("Corpse", 1101, 2);
    // The corpse takes its name during its own frames, so a few have to pass before the name is
    // read.
    Run(0.1);
    EXPECT_EQ(corpse.ThisPlayerName, "Bob") << "named after the corpse view's owner";

    Gamemode_FFA& ffa = Mode<Gamemode_FFA>("FFA", 2, 1);
    Run(0.1);
    corpse.IdentifyBody();
    EXPECT_FALSE(corpse.Body_Identified) << "another mode identifies nothing";
    // The first mode is destroyed and frames are run before the next one is made, so the corpse
    // cannot still find the old mode when it is asked again.
    Runtime::Get().DestroyImmediate(ffa.Owner());
    Run(0.1);

    Gamemode_Mafia& mafia = Mode<Gamemode_Mafia>("Mafia", 3, 3);
    Run(0.1);
    corpse.IdentifyBody();
    EXPECT_TRUE(corpse.Body_Identified);
    Gamemode_PlayerInfo::PlayerInfoContainer* listed = nullptr;
    // Identification also marks the victim as dead in the mode's player list, which is where the
    // other players' state is read from.
    ASSERT_TRUE(mafia.ContainsPlayer(2, listed));
    EXPECT_TRUE(listed->IsDead);
    // The packet count is taken after the first identification, so the second call has to add
    // nothing to it.
    const std::size_t sent = server->sent.size();
    corpse.IdentifyBody();
    EXPECT_EQ(server->sent.size(), sent) << "an identified body sends nothing";
}

// A late joiner replays the buffered identification before the dead player's record has come: the
// body is identified once the record is there, not left unidentified for good.
TEST_F(Traces, AnIdentificationThatComesBeforeTheDeadPlayersRecordWaitsForIt) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    Loader();
    Gamemode_Mafia& mafia = Mode<Gamemode_Mafia>("Mafia", 3, 3);
    // Player 2 is in the room but has no player object yet, which is the state the identification
    // has to wait out.
    DeadPlayer_Info& corpse = Make<DeadPlayer_Info>("Corpse", 1101, 2);
    Run(0.1);
    // The receiving method is called directly, as if the buffered call had just been replayed.
    corpse.SyncBodyIdentified();
    Run(1);
    EXPECT_FALSE(corpse.Body_Identified) << "no record to register yet";
    PlayerOnServer_Main& bob = Player(2, 1002);
    bob.ChangeName("Bob");
    // Nothing calls the corpse again: the pending identification has to finish by itself in these
    // frames, once Bob's object exists.
    Run(1);
    EXPECT_TRUE(corpse.Body_Identified);
    EXPECT_EQ(corpse.ThisPlayerName, "Bob");
    Gamemode_PlayerInfo::PlayerInfoContainer* listed = nullptr;
    ASSERT_TRUE(mafia.ContainsPlayer(2, listed));
    EXPECT_TRUE(listed->IsDead);
}

TEST_F(Traces, TheScannerReadsAKillerThroughTheCorpseOrAUserButNothingElse) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    DeadPlayer_Info& corpse = Make<DeadPlayer_Info>("Corpse", 1101, 2);
    SceneObject& limb = SceneObject::Create("Limb");
    // The limb has no trace of its own. Its link component leads from the child object up to the
    // corpse.
    limb.GetTransform().SetParent(&corpse.Owner().GetTransform());
    limb.AddComponent<ToDeadPlayerDNA>();
    PlayerDNA& station = Make<PlayerDNA>("Station", 1102, 1);
    PlayerDNA& charge = Make<PlayerDNA>("Charge", 1103, 1);
    Run(0.1);
    // The link alone is not enough: without a trace on the corpse the answer is null, so callers
    // must check for it.
    EXPECT_EQ(WeaponDNAScanner::ReadableTrace(limb), nullptr) << "no trace yet";
    corpse.UpdateDNA_ToOther(Killer(1));
    station.UpdateDNA_ToOther(Killer(2, {"LastUser"}));
    charge.UpdateDNA_ToOther(Killer(2, {"Explosion"}));
    EXPECT_EQ(WeaponDNAScanner::ReadableTrace(limb), &corpse) << "a collider of the corpse leads to it";
    EXPECT_EQ(WeaponDNAScanner::ReadableTrace(station.Owner()), &station);
    EXPECT_EQ(WeaponDNAScanner::ReadableTrace(charge.Owner()), nullptr) << "not a user's trace";
}

TEST_F(Traces, TheDnaMarkerHidesOnceTheWorkerDropsItsTrace) {
    Room({{1, "Ann"}}, 1);
    SceneObject& marker = SceneObject::Create("Marker");
    // The marker serves as an inactive template, so it does not count as shown by itself.
    marker.SetActive(false);
    UI_DNA_Radar& radar = Make<UI_DNA_Radar>("Radar", 1100, 1);
    WeaponDNAWorker& worker = radar.Owner().AddComponent<WeaponDNAWorker>();
    radar.ReadyRadar = &marker;
    radar.Parent = &radar.Owner().GetTransform();
    worker.SetEnabled(false);  // holds its trace: there is no inventory here to lose the scanner from
    radar.DNAWorker = &worker;
    Run(0.1);
    // The radar builds its marker entries during its frames; index 0 is used below, so the size is
    // asserted first.
    ASSERT_EQ(radar.Radars.size(), 1u);
    worker.ReplaceDNA(Killer(1, {"LastUser"}));
    radar.DoUpdate({0, 0, 5});
    radar.Radars[0].All->SetActive(true);  // as placed in front of a camera
    Run(0.1);
    EXPECT_EQ(radar.Shown(), 1u);
    // Clearing the worker's flag is the whole signal. The radar has to notice it in its own frames
    // and bring Shown from 1 to 0, although the marker was switched on by hand.
    worker.hasDNA = false;
    Run(0.1);
    EXPECT_EQ(radar.Shown(), 0u) << "no marker frozen on the screen";
}

}  // namespace
}  // namespace vantrel::test
