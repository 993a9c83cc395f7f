// The result a player sees on holing out: a score that no listed entry covers is drawn from the
// difference to par, in the par style at or under par and in the bogey style above it.
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/PlayerOnServer_Golf.h"
#include "game/golf/ui/Golf_UI_Victory.h"
#include "game/session/SessionFixture.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

using GolfResult = WithGameContent<SessionTest>;

TEST_F(GolfResult, AnUnlistedScoreShowsItsDifferenceToParInTheParOrBogeyStyle) {
    Room({{1, "Ann"}}, 1);
    Loader();
    auto& ann = Make<PlayerOnServer_Golf>("Ann", 1001, 1);
    ann.PlayerID = 1;
    PlayerOnServer_Main::myPlayer = &ann;
    SceneObject::Create("Course").AddComponent<Golf_Main_Controller>();
    Golf_Hole_Controller& hole = SceneObject::Create("Hole").AddComponent<Golf_Hole_Controller>();
    hole.HoleNumber = 0;
    hole.PAR = 3;

    Golf_UI_Victory& victory = SceneObject::Create("Result").AddComponent<Golf_UI_Victory>();
    SceneObject& normal = SceneObject::Create("Normal");
    SceneObject& generated = SceneObject::Create("Generated");
    victory.NormalVictory = &normal;
    victory.GeneratedVictory = &generated;
    victory.GeneratedScore = &SceneObject::Create("Score").AddComponent<Label>();
    victory.GeneratedImage = &SceneObject::Create("Glyph").AddComponent<Label>();
    victory.Par = "par-glyph";
    victory.Bogey = "bogey-glyph";
    // No listed entries, so every result is the generated one.

    struct Case {
        int strokes;
        const char* score;
        bool overPar;
    };
    const Case cases[] = {{12, "+9", true}, {4, "+1", true}, {3, "0", false}, {1, "-2", false}};
    for (const Case& c : cases) {
        ann.activePlayer = true;
        victory.DoVictory(c.strokes);
        EXPECT_FALSE(ann.activePlayer) << c.strokes;
        EXPECT_TRUE(generated.ActiveSelf()) << c.strokes;
        EXPECT_FALSE(normal.ActiveSelf()) << c.strokes;
        EXPECT_EQ(victory.GeneratedScore->Text(), c.score);
        const Color style = c.overPar ? victory.BogeyFont : victory.ParFont;
        EXPECT_EQ(victory.GeneratedScore->GetColor(), style) << c.strokes;
        EXPECT_EQ(victory.GeneratedImage->Text(), c.overPar ? "bogey-glyph" : "par-glyph") << c.strokes;
        EXPECT_EQ(victory.GeneratedImage->GetColor(), style) << c.strokes;
    }

    // A second hand-over for the same hole changes nothing: the player has finished.
    victory.DoVictory(7);
    EXPECT_EQ(victory.GeneratedScore->Text(), "-2");
}

}  // namespace
}  // namespace vantrel::test
