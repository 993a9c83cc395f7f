/*
 * Checks how a LOD group picks a mesh by its size on screen, and how terrain turns a grid of
 * heights into samples, layers and a mesh. The LOD test moves only the eye and compares the chosen
 * level with the renderers' hidden flags. Nothing is drawn, so no window is opened.
 */
#include <gtest/gtest.h>

#include "engine/render/CameraView.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Runtime.h"

namespace vantrel {
namespace {

// Resets the runtime before and after each test, so objects can't leak in from an earlier test or
// out to a later one.
class LodAndTerrain : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Get().Reset(); }
    void TearDown() override { Runtime::Get().Reset(); }
};

TEST_F(LodAndTerrain, LevelFollowsScreenHeightAndBias) {
    SceneObject& root = SceneObject::Create("Tree");
    auto& nearMesh = SceneObject::Create("Near", &root.GetTransform()).AddComponent<MeshRenderer>();
    auto& farMesh = SceneObject::Create("Far", &root.GetTransform()).AddComponent<MeshRenderer>();
    nearMesh.SetShape(ShapeKind::Box, {1, 2, 1});
    farMesh.SetShape(ShapeKind::Box, {1, 2, 1});
    auto& group = root.AddComponent<LodGroup>();
    // Each level gives the smallest share of the screen height at which it is used: the near mesh
    // from 0.5, the far one from 0.05, and nothing below that.
    group.SetLevels({{0.5f, {&nearMesh}}, {0.05f, {&farMesh}}});
    CameraView eye;  // 60 degrees: at distance d the screen spans 1.155 d
    eye.position = {0, 0, -2};
    // The box is 2 high. At distance 2 it takes 2 / 2.31 = 0.87 of the screen, level 0. At 10 it
    // takes 0.17, level 1, which a bias of 4 lifts to 0.69, level 0 again. At 100 it takes 0.017,
    // below every level, hence -1.
    EXPECT_EQ(group.LevelFor(eye, 1), 0);
    eye.position = {0, 0, -10};
    EXPECT_EQ(group.LevelFor(eye, 1), 1);
    EXPECT_EQ(group.LevelFor(eye, 4), 0);  // a higher bias keeps detail further out
    eye.position = {0, 0, -100};
    EXPECT_EQ(group.LevelFor(eye, 1), -1);
    group.Apply(eye, 1);
    EXPECT_TRUE(nearMesh.LodHidden());
    EXPECT_TRUE(farMesh.LodHidden());
    eye.position = {0, 0, -10};
    // Coming back into range must show the far mesh again, so Apply has to clear the flag as well
    // as set it.
    group.Apply(eye, 1);
    EXPECT_TRUE(nearMesh.LodHidden());
    EXPECT_FALSE(farMesh.LodHidden());
}

TEST_F(LodAndTerrain, TerrainHeightsAndNamedLayers) {
    SceneObject& o = SceneObject::Create("Terrain");
    o.GetTransform().SetPosition({0, 1, 0});
    auto& terrain = o.AddComponent<Terrain>();
    terrain.SetHeights({0, 0, 1, 1}, 2, 2, {10, 4, 10});  // rises toward +z
    EXPECT_NEAR(terrain.SampleHeight({0, 0, -5}), 1, 1e-4f);
    // Halfway between heights 0 and 1, scaled by 4 and raised by the object's own y of 1: 0.5 * 4
    // + 1 = 3.
    EXPECT_NEAR(terrain.SampleHeight({0, 0, 0}), 3, 1e-4f);
    EXPECT_NEAR(terrain.SampleHeight({3, 0, 5}), 5, 1e-4f);
    EXPECT_NEAR(terrain.SampleHeight({0, 0, 99}), 5, 1e-4f);  // beyond the edge: the edge's height
    terrain.SetLayers({{"Grass", {0, 1, 0, 1}}, {"Sand", {1, 1, 0, 1}}});
    EXPECT_EQ(terrain.LayerIndex("Sand"), 1);
    EXPECT_EQ(terrain.LayerIndex("Snow"), -1);
    terrain.SetWeights("Snow", {1, 1, 1, 1});  // unknown: paints nothing, harms nothing
    terrain.SetWeights("Sand", {1, 0, 0, 0});
    ASSERT_TRUE(o.GetComponent<MeshRenderer>());
    // One vertex for each of the 2 x 2 heights.
    EXPECT_EQ(o.GetComponent<MeshRenderer>()->GetMesh()->VertexCount(), 4u);
}

}  // namespace
}  // namespace vantrel
