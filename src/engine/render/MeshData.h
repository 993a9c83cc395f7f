#pragma once
// Triangles on the CPU side: what the shape generators make and what the GPU mesh is built from.
#include <cstdint>
#include <vector>

#include "base/Math.h"

namespace vantrel {

/// An axis-aligned box.
struct Bounds {
    Vector3 min{0, 0, 0}, max{0, 0, 0};
    Vector3 Center() const { return (min + max) * 0.5f; }
    Vector3 Extents() const { return (max - min) * 0.5f; }
    void Encapsulate(Vector3 p);
};

/// Vertices with normals and texture coordinates, and triangles as index triples.
/// Triangles face the side that Cross(b - a, c - a) points to.
struct MeshData {
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<uint32_t> indices;

    size_t VertexCount() const { return positions.size(); }
    size_t TriangleCount() const { return indices.size() / 3; }
    Bounds ComputeBounds() const;
    /// Appends a vertex and returns its index.
    uint32_t Add(Vector3 position, Vector3 normal, Vector2 uv);
    void Triangle(uint32_t a, uint32_t b, uint32_t c) { indices.insert(indices.end(), {a, b, c}); }
    /// Appends another mesh moved by `offset`.
    void Append(const MeshData& other, Vector3 offset = {});
    /// Replaces the normals by area-weighted ones from the triangles.
    void RecalculateNormals();
    /// True when sizes agree and every index is in range.
    bool Valid() const;
};

}  // namespace vantrel
