// A navigation mesh from a map's static colliders, and an agent walking it.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/RegisterTypes.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/SceneFixture.h"
#include "engine/scene/Transform.h"

namespace vantrel {
namespace {

/// A floor of 20 by 20 m with a wall across the middle that leaves a gap at x > 6.
void Map(PhysicsWorld& world) {
    auto box = [&](Vector3 at, Vector3 size) {
        BodyId b = world.CreateBody({.isStatic = true}, at, Quaternion::Identity());
        ColliderDesc d;
        d.size = size;
        world.AddCollider(b, d);
    };
    box({0, -0.5f, 0}, {20, 1, 20});
    // Spans x -10 to 6 (-2 minus and plus 8) and z -0.25 to 0.25, so of the 20 m floor just x 6 to
    // 10 stays open.
    box({-2, 1, 0}, {16, 2, 0.5f});
}

TEST(NavMesh, PathGoesAroundAWallAndNotThroughIt) {
    PhysicsWorld world;
    Map(world);
    NavMesh mesh;
    ASSERT_TRUE(mesh.Build(world, {}));
    auto path = mesh.FindPath({0, 0, -5}, {0, 0, 5});
    // The straight line crosses the wall at x 0, so a right path needs at least one corner between
    // its start and its end.
    ASSERT_GE(path.size(), 3u);
    EXPECT_NEAR(path.back().z, 5, 0.3f);
    bool around = false;
    for (const Vector3& p : path) around = around || p.x > 6;
    EXPECT_TRUE(around) << "the path must pass the gap";
    // z 50 lies 40 m past the floor's edge: the search for a near point has a limit, and a path
    // from there is empty rather than partial.
    EXPECT_FALSE(mesh.Nearest({0, 0, 50}));
    EXPECT_TRUE(mesh.FindPath({0, 0, 50}, {0, 0, 5}).empty());

    NavMesh empty;
    EXPECT_FALSE(empty.Build({}, {}, {}));
    // Nine floats make three vertices, so the highest legal index is 2; Build refuses the mesh as
    // a whole.
    EXPECT_FALSE(empty.Build({0, 0, 0, 1, 0, 0, 0, 0, 1}, {0, 1, 7}, {}));  // a bad index
    EXPECT_TRUE(empty.FindPath({}, {1, 0, 1}).empty());
}

class NavigationScene : public test::SceneTest {};

TEST_F(NavigationScene, AgentWalksToItsDestinationStopsAndResumes) {
    // Colliders as components, so that the scene's reset takes them away again.
    auto box = [](Vector3 at, Vector3 size) {
        SceneObject& o = SceneObject::Create("Block");
        o.GetTransform().SetPosition(at);
        o.AddComponent<BoxCollider>().SetSize(size);
    };
    box({0, -0.5f, 0}, {20, 1, 20});
    box({-2, 1, 0}, {16, 2, 0.5f});
    // Build reads the colliders already in the physics world, so it has to come after both blocks.
    ASSERT_TRUE(NavMesh::Current().Build(PhysicsModule::Get().World(), {}));
    SceneObject& walker = SceneObject::Create("Walker");
    walker.GetTransform().SetPosition({0, 0, -5});
    auto& agent = walker.AddComponent<NavMeshAgent>();
    ASSERT_TRUE(agent.SetDestination({0, 0, 5}));
    // 10 m is the straight line; more than that shows the distance is measured along the bent
    // path.
    EXPECT_GT(agent.RemainingDistance(), 10);
    Step(30, 1.0 / 60);
    EXPECT_NEAR(agent.Velocity().Length(), agent.Speed(), 0.05f);
    agent.Stop();
    Vector3 held = walker.GetTransform().Position();
    Step(30, 1.0 / 60);
    EXPECT_EQ(walker.GetTransform().Position(), held);
    EXPECT_EQ(agent.Velocity(), Vector3());
    agent.Resume();
    // Ten seconds: the way round the wall's end is at least 2 * sqrt(36 + 25), about 15.6 m.
    Step(600, 1.0 / 60);
    EXPECT_FALSE(agent.HasPath());
    EXPECT_NEAR(Vector3::Distance(walker.GetTransform().Position(), {0, 0, 5}), 0, 0.3f);

    TypeRegistry& registry = TypeRegistry::Get();
    navigation::RegisterTypes(registry);
    EXPECT_TRUE(registry.Find("NavMeshAgent"));
}

TEST_F(NavigationScene, SceneMeshIsBuiltOnFirstUseAfterALoadAndDroppedWithTheScene) {
    // Nobody builds a mesh here: the agent's first request builds it from the scene's colliders.
    int builds = 0;
    // Called with the name of the scene being loaded; any name but Walled leaves the scene empty
    // and still counts as success.
    Runtime::Get().SetSceneBuilder([&](const std::string& name) {
        ++builds;
        if (name == "Walled") {
            for (auto [at, size] : {std::pair{Vector3(0, -0.5f, 0), Vector3(20, 1, 20)},
                                    std::pair{Vector3(-2, 1, 0), Vector3(16, 2, 0.5f)}}) {
                SceneObject& o = SceneObject::Create("Block");
                o.GetTransform().SetPosition(at);
                o.AddComponent<BoxCollider>().SetSize(size);
            }
            SceneObject& walker = SceneObject::Create("Walker");
            walker.GetTransform().SetPosition({0, 0, -5});
            walker.AddComponent<NavMeshAgent>();
        }
        return true;
    });
    // Held across all three loads: the mesh is emptied and rebuilt inside this one object.
    NavMesh& mesh = NavMesh::Current();
    Runtime::Get().LoadScene("Walled");
    Step();
    ASSERT_EQ(builds, 1);
    EXPECT_FALSE(mesh.Ready()) << "built only when first needed";
    SceneObject* walker = Runtime::Get().FindObject("Walker");
    ASSERT_TRUE(walker);
    auto* agent = walker->GetComponent<NavMeshAgent>();
    ASSERT_TRUE(agent->SetDestination({0, 0, 5}));
    EXPECT_TRUE(mesh.Ready());
    bool around = false;
    // The cap ends the loop when an agent gets stuck; the distance check below then fails.
    for (int i = 0; i < 600 && agent->HasPath(); ++i) {
        Step();
        const Vector3 p = walker->GetTransform().Position();
        around = around || p.x > 6;
        // Half the wall's thickness is 0.25. The x limit stops 0.5 m short of its end at 6, so
        // cutting close round the corner is allowed.
        EXPECT_FALSE(std::abs(p.z) < 0.25f && p.x < 5.5f) << "walked through the wall at x=" << p.x;
    }
    EXPECT_TRUE(around);
    EXPECT_NEAR(Vector3::Distance(walker->GetTransform().Position(), {0, 0, 5}), 0, 0.3f);

    // The next scene has no floor: the old mesh went with the old scene and nothing is walkable.
    Runtime::Get().LoadScene("Empty");
    Step();
    EXPECT_FALSE(mesh.Ready());
    EXPECT_TRUE(mesh.FindPath({0, 0, -5}, {0, 0, 5}).empty());
    EXPECT_FALSE(mesh.Nearest({0, 0, 0}));

    // Loading the walled scene again builds its mesh again, on demand.
    Runtime::Get().LoadScene("Walled");
    Step();
    // Here the query itself sets off the build, not an agent's request.
    EXPECT_TRUE(mesh.Nearest({0, 0, -5}));
    // The builder holds a reference to the local builds, so it must be gone before the test
    // returns.
    Runtime::Get().SetSceneBuilder(nullptr);
}

}  // namespace
}  // namespace vantrel
