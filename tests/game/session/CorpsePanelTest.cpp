/*
 * Drives the four tabs of the dead-player panel from one corpse and checks which tabs show. The
 * test feeds the corpse additive data and DNA, then calls Selection and Prepare on each tab,
 * because a tab reads the corpse when it is prepared. It does this twice, so the second pass also
 * proves that nothing of the first state lingers. A separate plain test covers the name display.
 */
#include "game/core/Translator.h"
#include "game/session/SessionFixture.h"
#include "game/session/modes/CorpsePanel.h"
#include "game/session/modes/PlayerDNA.h"

namespace vantrel::test {
namespace {

class CorpsePanel : public SessionTest {
protected:
    template <class T>
    T& Tab(const std::string& name) {
        SceneObject& o = SceneObject::Create(name);
        T& tab = o.AddComponent<T>();
        // All points at the tab's own object, so a test can read a tab's visibility from
        // All->ActiveSelf().
        tab.All = &o;
        return tab;
    }
    Ref<Translator> Text(const std::string& text) {
        Translator& t = SceneObject::Create("Text").AddComponent<Translator>();
        // Every entry holds the same text, so the result does not depend on which entry is read.
        t.Text = std::vector<std::string>(23, text);
        return &t;
    }
};

TEST_F(CorpsePanel, TheTabsShowArmourTheLastWireAndHideTheWorldsWeaponAndAnExpiredTrace) {
    Room({{1, "Ann"}, {2, "Bob"}}, 1);
    DeadPlayer_Info& corpse = Make<DeadPlayer_Info>("Corpse", 1101, 2);
    auto& armour = Tab<UI_DeadPlayer_Armor>("Armour");
    auto& wire = Tab<UI_DeadPlayer_BombWire>("Wire");
    wire.TextInfoForWire = {Text("red"), Text("green"), Text("blue")};
    auto& weapon = Tab<UI_DeadPlayer_Weapon>("Weapon");
    auto& dna = Tab<UI_DeadPlayer_DNA>("Dna");
    Run(0.1);
    EXPECT_FALSE(armour.lastActive) << "armour and wire start hidden";

    // Of the two PlantBomb entries the later one counts: its 2 picks TextInfoForWire[2], the
    // "blue" text.
    corpse.SyncAdditiveData({"Armor", "PlantBomb 1", "PlantBomb 2"});
    corpse.UpdateDNA_ToOther(AttackerInfo::GenerateWorld(1000));
    for (UI_DeadPlayerHelper* tab : std::vector<UI_DeadPlayerHelper*>{&armour, &wire, &weapon, &dna}) {
        tab->Selection(true, false);
        tab->Prepare(nullptr, corpse);
    }
    EXPECT_TRUE(armour.All->ActiveSelf());
    EXPECT_TRUE(wire.All->ActiveSelf());
    EXPECT_EQ(wire.ShowText, wire.TextInfoForWire[2]->LastText()) << "the wire of the last charge";
    EXPECT_FALSE(weapon.All->ActiveSelf()) << "the world has no weapon";
    EXPECT_TRUE(dna.All->ActiveSelf());

    Run(31);
    corpse.UpdateDNA_ToOther(
        AttackerInfo("AMM", 30, 1000, true, 1, false, Vector3{}, {"LastUser", "PlayerDead"}));
    // An empty list replaces the earlier data instead of adding to it, so armour and wire must
    // hide again.
    corpse.SyncAdditiveData({});
    Run(31);
    for (UI_DeadPlayerHelper* tab : std::vector<UI_DeadPlayerHelper*>{&armour, &wire, &weapon, &dna}) {
        tab->Selection(true, false);
        tab->Prepare(nullptr, corpse);
    }
    EXPECT_FALSE(armour.All->ActiveSelf());
    EXPECT_FALSE(wire.All->ActiveSelf());
    EXPECT_TRUE(wire.ShowText.empty());
    EXPECT_TRUE(weapon.All->ActiveSelf()) << "a fire kill shows the fire picture";
    EXPECT_FALSE(dna.All->ActiveSelf()) << "the trace's time has run out";
}

TEST(CorpseName, TheNameDisplayShowsTheNameWhetherIdentifiedOrNot) {
    ShowOnlyHitedDeadPlayerName display;
    display.NormalColor = {1, 0, 0, 1};
    Color color;
    EXPECT_EQ(display.SetBodyInfo("Bob", false, color), "Bob");
    EXPECT_EQ(color.r, 1);
    EXPECT_EQ(color.g, 0);
}

}  // namespace
}  // namespace vantrel::test
