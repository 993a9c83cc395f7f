// The ball template on pieces of the course kit: a stroke goes the same way however long the frames
// are, balls meet once their colliders are readied, and a holed ball is no obstacle.
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "app/Game.h"
#include "engine/content/Content.h"
#include "engine/content/Resources.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/core/Virtual.h"
#include "game/golf/Gamemode_Golf.h"
#include "game/golf/Golf_Ball_Controller.h"
#include "game/network/NetworkFixture.h"
#include "support/GameContentSuite.h"

namespace vantrel::test {
namespace {

class GolfCourse : public WithGameContent<NetworkTest> {
protected:
    void SetUp() override {
        NetworkTest::SetUp();
        UseTables();
        EnterRoom({1});
        Time::SetFixedDeltaTime(0.002f);
        Gamemode_Golf::SetBallLayers(true);
    }
    void TearDown() override {
        Gamemode_Golf::SetBallLayers(false);
        Time::SetFixedDeltaTime(Virtual::StandardFixedTimeStep);
        NetworkTest::TearDown();
    }

    static SceneObject& Piece(const char* name, Vector3 at) {
        SceneObject& o = Runtime::Get().Instantiate(*Resources::LoadTemplate(name));
        o.GetTransform().SetPosition(at);
        return o;
    }

    /// The owner's copy of a ball of the game's template.
    static Golf_Ball_Controller& Ball(Vector3 at, uint32_t view) {
        SceneObject& ball = Runtime::Get().Instantiate(*Resources::LoadTemplate("golf/GolfBall"));
        ball.GetComponent<VantrelSyncView>()->RegisterNow(true,
                                                          SyncViewContainer{"GolfBall", view, 1, false});
        ball.GetTransform().SetPosition(at);
        return *ball.GetComponent<Golf_Ball_Controller>();
    }

    /// What the ball does with a released aim of that vector.
    static void Stroke(Golf_Ball_Controller& ball, Vector3 aim) {
        ball.rg->AddForce(aim * ball.ForceConst, ball.ForceMode);
    }

    static void Play(double seconds, double frame = 1.0 / 60.0) {
        const float start = Time::Now();
        while (Time::Now() - start < seconds - 1e-6) Runtime::Get().Frame(frame);
    }

    /// The ball's place every quarter second after a stroke given `strokeAt` seconds after the course
    /// was loaded, all played in frames of `frame` seconds.
    std::vector<Vector3> Path(double frame, Vector3 aim, double strokeAt, double seconds) {
        // The platform's hole with a booster behind the pond, and out-of-bounds ground all around.
        Piece("golf/kit/Straight", {0, 0, 0});
        Piece("golf/kit/PondGap", {0, 0, 4});
        Piece("golf/kit/Platform", {0, 0, 4})
            .GetComponent<VantrelSyncView>()
            ->RegisterNow(true, SyncViewContainer{"Platform", 7164, 1, true});
        Piece("golf/kit/Booster", {0, 0, 8});
        Piece("golf/kit/Straight", {0, 0, 10});
        Piece("golf/kit/Straight", {0, 0, 14});
        SceneObject& ground = SceneObject::Create("Ground");
        ground.SetTag("Bound");
        ground.GetTransform().SetPosition({0, -1.5f, 0});
        ground.AddComponent<BoxCollider>().SetSize({60, 1, 80});
        Golf_Ball_Controller& ball = Ball({0, 0.1f, 3.4f}, 1000);

        Play(strokeAt, frame);
        Stroke(ball, aim);
        std::vector<Vector3> path;
        for (double t = 0.25; t <= seconds + 1e-6; t += 0.25) {
            Play(0.25, frame);
            path.push_back(ball.GetTransform().Position());
        }
        Runtime::Get().Reset();
        EnterRoom({1});
        return path;
    }
};

TEST_F(GolfCourse, TheSameStrokeGoesTheSameWayInShortAndLongFrames) {
    struct Case {
        const char* what;
        Vector3 aim;
        double strokeAt;
    };
    const Case cases[] = {
        // Stops on the platform, falls into the pond as it retracts and is put back.
        {"onto the platform", {0, 0, 3}, 5.5},
        // Across the platform onto the booster, which throws it on down the course.
        {"over the booster", {0, 0, 4.5}, 5.5},
        // Into the pond before the platform comes out.
        {"into the pond", {0, 0, 3}, 1},
    };
    for (const Case& c : cases) {
        const std::vector<Vector3> smooth = Path(1.0 / 120.0, c.aim, c.strokeAt, 6);
        for (double frame : {1.0 / 20.0, 0.125, 0.25}) {
            const std::vector<Vector3> slow = Path(frame, c.aim, c.strokeAt, 6);
            ASSERT_EQ(slow.size(), smooth.size());
            for (std::size_t i = 0; i < smooth.size(); ++i)
                EXPECT_NEAR(Vector3::Distance(slow[i], smooth[i]), 0, 0.01)
                    << c.what << ", frames of " << frame << " s, after " << 0.25 * double(i + 1) << " s";
        }
    }
}

TEST_F(GolfCourse, BallsMeetOnceReadiedAndAHoledBallIsNoObstacle) {
    Piece("golf/kit/Straight", {0, 0, 0});
    Piece("golf/kit/Straight", {0, 0, 4});
    Golf_Ball_Controller& a = Ball({0, 0.1f, 0.6f}, 1000);
    Golf_Ball_Controller& b = Ball({0, 0.1f, 3}, 1001);
    Play(0.3);
    a.CollisionEnabled = b.CollisionEnabled = true;  // the room's "Collision" rule
    // A rolls down the lane at B and comes back to the tee; how far A got, and B was pushed.
    auto roll = [&] {
        float reached = 0;
        Stroke(a, {0, 0, 4});
        for (int i = 0; i < 180; ++i) {
            Play(1.0 / 60.0);
            reached = std::max(reached, a.GetTransform().Position().z);
        }
        const float pushed = b.GetTransform().Position().z - 3;
        a.rg->SetKinematic(true);
        a.GetTransform().SetPosition({0, 0.1f, 0.6f});
        a.rg->SetKinematic(false);
        Play(0.3);
        return std::pair{reached, pushed};
    };

    // Before their colliders are readied the balls pass through each other.
    auto [through, still] = roll();
    EXPECT_GT(through, 3.5f);
    EXPECT_NEAR(still, 0, 0.01f);

    // Readied (half a second after each one's first stroke), A knocks B on down the lane.
    a.SyncEnableCollider();
    b.SyncEnableCollider();
    auto [stopped, pushed] = roll();
    EXPECT_LT(stopped, 2.9f);
    EXPECT_GT(pushed, 0.3f);

    // B in the cup, locked at rest: A rolls through where it lies, and B stays put.
    b.rg->SetKinematic(true);
    b.GetTransform().SetPosition({0, 0.1f, 3});
    b.rg->SetKinematic(false);
    Play(0.3);
    const Vector3 holed = b.GetTransform().Position();
    b.SyncColliderDisable();
    Play(0.1);
    auto [past, left] = roll();
    EXPECT_GT(past, holed.z + 0.3f);
    EXPECT_NEAR(Vector3::Distance(b.GetTransform().Position(), holed), 0, 0.001f);
    (void)left;
}

TEST_F(GolfCourse, TheModeRunsTheGolfStepUntilItGoes) {
    Time::SetFixedDeltaTime(Virtual::StandardFixedTimeStep);
    SceneObject& mode = SceneObject::Create("Gamemode_Golf");
    mode.AddComponent<Gamemode_Golf>().GamemodeStart();
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.002f);
    Runtime::Get().Destroy(mode);
    Play(0.1);
    EXPECT_FLOAT_EQ(Time::FixedDeltaTime(), 0.02f);
}

}  // namespace
}  // namespace vantrel::test
