#pragma once
// The generated shapes that every model of the game is built from. All are centred on the origin
// unless stated, with y up, and have smooth normals on curved sides and sharp ones at edges.
#include <vector>

#include "engine/render/MeshData.h"

namespace vantrel::Shapes {

MeshData Box(Vector3 size = {1, 1, 1});
/// A box whose edges are rounded with `radius` (clamped to half the smallest side).
MeshData RoundedBox(Vector3 size = {1, 1, 1}, float radius = 0.1f, int segments = 3);
MeshData Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
/// Height is the full length including both caps, along y.
MeshData Capsule(float radius = 0.5f, float height = 2, int segments = 24, int rings = 8);
MeshData Cylinder(float radius = 0.5f, float height = 2, int segments = 24);
/// Base at y = -height / 2, tip at +height / 2.
MeshData Cone(float radius = 0.5f, float height = 1, int segments = 24);
/// A ramp: full height at the back (z = -size.z / 2), falling to nothing at the front.
MeshData Wedge(Vector3 size = {1, 1, 1});
/// Lies in the xz plane.
MeshData Torus(float radius = 0.5f, float tube = 0.15f, int segments = 32, int sides = 12);
/// A flat outline in the xy plane (counter-clockwise seen from -z) pushed out along z by `depth`.
/// A self-crossing or degenerate outline gives an empty mesh.
MeshData Extrude(const std::vector<Vector2>& outline, float depth = 0.2f);
/// Rows along z, columns along x, spanning `size` (x, max height, z); heights are 0..1 scaled by size.y.
MeshData HeightField(const std::vector<float>& heights, int columns, int rows, Vector3 size);

}  // namespace vantrel::Shapes
