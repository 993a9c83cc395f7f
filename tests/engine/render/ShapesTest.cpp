/*
 * Calls the Shapes generators with small arguments and checks the meshes that come back. A table
 * pairs generator calls with the triangle count and half-size expected of them, and one loop
 * passes each mesh through ExpectConsistent before comparing those numbers. Two further tests
 * compare sphere normals with positions, and feed in outlines and height lists that must give
 * either the same solid or an empty mesh.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/render/Shapes.h"

namespace vantrel {
namespace {

struct ShapeCase {
    const char* name;
    std::function<MeshData()> make;
    size_t triangles;  // 0: not fixed by the shape
    // Half the size on each axis: a 2 by 1 by 4 box has extents {1, 0.5, 2}.
    Vector3 extents;
};

// Every triangle must face the way its vertices' normals say, or lighting and culling go wrong.
void ExpectConsistent(const MeshData& m, const char* name) {
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_TRUE(m.Valid()) << name;
    ASSERT_GT(m.TriangleCount(), 0u) << name;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        Vector3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]],
                c = m.positions[m.indices[i + 2]];
        Vector3 face = Vector3::Cross(b - a, c - a);
        Vector3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        // Only the sign matters, so neither vector is normalised. A triangle without area has a
        // zero cross product and fails the strict comparison too.
        ASSERT_GT(Vector3::Dot(face, n), 0.0f) << name << " triangle " << i / 3;
    }
    for (auto n : m.normals) ASSERT_NEAR(n.Length(), 1.0f, 1e-4f) << name;
}

TEST(Shapes, CountsNormalsAndBounds) {
    const ShapeCase cases[] = {
        {"box",
         [] {
             return Shapes::Box({2, 1, 4});
         },
         12,
         {1, 0.5f, 2}},
        {"rounded box",
         [] {
             return Shapes::RoundedBox({2, 1, 4}, 0.2f, 3);
         },
         0,
         {1, 0.5f, 2}},
        {"sphere", [] { return Shapes::Sphere(0.5f, 16, 8); }, 0, {0.5f, 0.5f, 0.5f}},
        {"capsule", [] { return Shapes::Capsule(0.5f, 2, 16, 4); }, 0, {0.5f, 1, 0.5f}},
        {"cylinder", [] { return Shapes::Cylinder(0.5f, 2, 12); }, 12 * 2 + 12 * 2, {0.5f, 1, 0.5f}},
        {"cone", [] { return Shapes::Cone(0.5f, 1, 12); }, 12 + 12, {0.5f, 0.5f, 0.5f}},
        {"wedge",
         [] {
             return Shapes::Wedge({1, 2, 3});
         },
         8,
         {0.5f, 1, 1.5f}},
        {"torus", [] { return Shapes::Torus(1, 0.25f, 16, 8); }, 16 * 8 * 2, {1.25f, 0.25f, 1.25f}},
        {"extruded L",
         [] {
             // Six corners: each cap splits into 4 triangles and each of the 6 walls into 2, 20 in
             // all.
             return Shapes::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1);
         },
         4 * 2 + 6 * 2,
         {1, 1, 0.5f}},
        {"height field",
         [] {
             // Nine heights make 2 by 2 cells of two triangles, so 8. The peak of 1 times the size
             // 2 spans 2 in y, an extent of 1.
             return Shapes::HeightField({0, 0, 0, 0, 1, 0, 0, 0, 0}, 3, 3, {4, 2, 4});
         },
         8,
         {2, 1, 2}},
    };
    for (const auto& c : cases) {
        MeshData m = c.make();
        ExpectConsistent(m, c.name);
        if (c.triangles) {
            EXPECT_EQ(m.TriangleCount(), c.triangles) << c.name;
        }
        Vector3 e = m.ComputeBounds().Extents();
        EXPECT_NEAR(e.x, c.extents.x, 1e-4f) << c.name;
        EXPECT_NEAR(e.y, c.extents.y, 1e-4f) << c.name;
        EXPECT_NEAR(e.z, c.extents.z, 1e-4f) << c.name;
    }
}

TEST(Shapes, CurvedSurfacesHaveSmoothRadialNormals) {
    MeshData sphere = Shapes::Sphere(2, 12, 8);
    for (size_t i = 0; i < sphere.VertexCount(); ++i) {
        EXPECT_NEAR(sphere.positions[i].Length(), 2, 1e-4f);
        // Dividing by the radius 2 gives the unit direction from the centre; a dot product of 1
        // means that the normal points straight along it.
        EXPECT_NEAR(Vector3::Dot(sphere.normals[i], sphere.positions[i] / 2), 1, 1e-4f);
    }
}

TEST(Shapes, ReversedOutlineGivesTheSameSolidAndBrokenOutlinesGiveNothing) {
    std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vector2> reversed(square.rbegin(), square.rend());
    // Walking the outline the other way must leave faces and normals in agreement.
    ExpectConsistent(Shapes::Extrude(reversed, 1), "reversed square");
    EXPECT_EQ(Shapes::Extrude(reversed, 1).TriangleCount(), Shapes::Extrude(square, 1).TriangleCount());
    EXPECT_EQ(Shapes::Extrude({{0, 0}, {1, 1}, {1, 0}, {0, 1}}, 1).TriangleCount(), 0u);  // bow tie
    EXPECT_EQ(Shapes::Extrude({{0, 0}, {1, 0}}, 1).TriangleCount(), 0u);
    EXPECT_EQ(Shapes::Extrude({{0, 0}, {1, 0}, {2, 0}}, 1).TriangleCount(), 0u);
    EXPECT_EQ(Shapes::HeightField({0, 1}, 2, 2, {1, 1, 1}).TriangleCount(), 0u);  // too few heights
}

}  // namespace
}  // namespace vantrel
