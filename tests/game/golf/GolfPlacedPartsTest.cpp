// Parts of the golf content that follow the course or the ball: a trail behind a ball takes its
// colour, the scorecard marks the back nine only on a course that has one, and the aim hint explains
// the aim mode in use.
#include <vector>

#include "engine/content/Resources.h"
#include "engine/render/Effects.h"
#include "engine/render/Material.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/core/CustomBehaviour.h"
#include "game/golf/Golf_Hole_Controller.h"
#include "game/golf/Golf_Main_Controller.h"
#include "game/golf/ui/Golf_Playerlist.h"
#include "game/golf/ui/Sync_Ball.h"
#include "game/network/VantrelSyncView.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

using GolfPlacedParts = WithGameContent<SceneTest>;

SceneObject& Under(const char* name, SceneObject& parent) {
    SceneObject& o = SceneObject::Create(name);
    o.GetTransform().SetParent(&parent.GetTransform(), false);
    return o;
}

// A trail hangs three levels below the ball (ball, Visual, TrailPoint); behind a body nothing up
// there has a ball colour, and the trail keeps its own.
TEST_F(GolfPlacedParts, ATrailBehindABallTakesItsColourAndBehindABodyKeepsItsOwn) {
    const Color blue{0.2f, 0.4f, 0.9f, 1};
    for (const char* key : {"players/trails/Spark", "players/trails/Rainbow"}) {
        for (const bool onBall : {true, false}) {
            SceneObject& holder = SceneObject::Create("Holder");
            Golf_Ball_Color* ball = onBall ? &holder.AddComponent<Golf_Ball_Color>() : nullptr;
            SceneObject& point = Under("TrailPoint", Under("Visual", holder));
            SceneObject* proto = Resources::LoadTemplate(key);
            ASSERT_TRUE(proto) << key;
            SceneObject& trail = Runtime::Get().Instantiate(*proto, &point.GetTransform());
            auto* line = trail.GetComponent<LineRenderer>();
            ASSERT_TRUE(line && trail.GetComponent<ColorTrailLikeBall>()) << key;
            const Color own = line->GetMaterial().GetColor();
            Step(2);
            EXPECT_EQ(line->GetMaterial().GetColor(), own) << key << ": tinted before the ball had a colour";
            if (ball) {
                ball->HasColor = true;
                ball->SyncedColor = blue;
            }
            Step(2);
            EXPECT_EQ(line->GetMaterial().GetColor(), onBall ? blue : own) << key << " on a ball: " << onBall;
            Runtime::Get().DestroyImmediate(holder);
        }
    }
}

TEST_F(GolfPlacedParts, TheScorecardMarksTheBackNineOnlyOnACourseOfTenHolesOrMore) {
    for (const int holes : {4, 9, 10, 18}) {
        CustomBehaviour::SceneAwaked = false;
        SceneObject& course = SceneObject::Create("Course");
        Golf_Main_Controller& main = course.AddComponent<Golf_Main_Controller>();
        Golf_Main_Controller::instance = &main;
        for (int i = 0; i < holes; ++i) {
            Golf_Hole_Controller& hole = Under("Hole", course).AddComponent<Golf_Hole_Controller>();
            hole.HoleNumber = i;
            main.HoleList.emplace_back(&hole);
        }
        SceneObject& ui = Runtime::Get().Instantiate(*Resources::LoadTemplate("golf/GolfInterface"));
        const std::vector<Golf_PlayerlistTotalHelper*> marks =
            ui.GetComponentsInChildren<Golf_PlayerlistTotalHelper>(true);
        ASSERT_EQ(marks.size(), 1u);
        marks[0]->AwakeSafe();
        EXPECT_EQ(marks[0]->Owner().ActiveSelf(), holes >= 10) << holes << " holes";
        Runtime::Get().DestroyImmediate(ui);
        Runtime::Get().DestroyImmediate(course);
        Golf_Main_Controller::instance.Reset();
    }
}

// The hint that tells how to aim shows for the press-on-the-ball mode, the one this game plays.
TEST_F(GolfPlacedParts, TheAimHintShowsTheLineOfTheAimModeInUse) {
    CustomBehaviour::SceneAwaked = false;
    SceneObject& ui = Runtime::Get().Instantiate(*Resources::LoadTemplate("golf/GolfInterface"));
    Transform* hint = ui.GetTransform().Find("GolfCanvas/AimHint/PressOnTheBallHint");
    ASSERT_TRUE(hint);
    EXPECT_FALSE(hint->Owner().ActiveSelf());
    Step();
    EXPECT_TRUE(hint->Owner().ActiveInHierarchy());
    Runtime::Get().DestroyImmediate(ui);
}

}  // namespace
}  // namespace vantrel::test
