/*
 * Builds and checks triangle lists in plain memory. Add keeps positions, normals and uvs at equal
 * length, which Append relies on and Valid verifies.
 */
#include "engine/render/MeshData.h"

#include <algorithm>

namespace vantrel {

void Bounds::Encapsulate(Vector3 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
}

Bounds MeshData::ComputeBounds() const {
    if (positions.empty()) return {};
    // Starts at a real vertex, as the default box would pull the origin into the bounds.
    Bounds b{positions[0], positions[0]};
    for (const auto& p : positions) b.Encapsulate(p);
    return b;
}

uint32_t MeshData::Add(Vector3 position, Vector3 normal, Vector2 uv) {
    positions.push_back(position);
    normals.push_back(normal);
    uvs.push_back(uv);
    return uint32_t(positions.size() - 1);
}

void MeshData::Append(const MeshData& other, Vector3 offset) {
    // Taken before vertices are added: with 4 present, the other mesh's index 2 becomes 6.
    auto base = uint32_t(positions.size());
    for (size_t i = 0; i < other.positions.size(); ++i)
        Add(other.positions[i] + offset, other.normals[i], other.uvs[i]);
    for (auto index : other.indices) indices.push_back(base + index);
}

void MeshData::RecalculateNormals() {
    normals.assign(positions.size(), Vector3{});
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        Vector3 a = positions[indices[i]], b = positions[indices[i + 1]], c = positions[indices[i + 2]];
        // The cross product is twice the triangle's area long, so leaving it unnormalised lets
        // larger triangles weigh more at shared vertices.
        Vector3 n = Vector3::Cross(b - a, c - a);
        for (size_t k = 0; k < 3; ++k) normals[indices[i + k]] += n;
    }
    for (auto& n : normals) {
        float length = n.Length();
        // Vertices without a triangle, or whose sum cancels out, point up.
        n = length > 1e-12f ? n / length : Vector3::Up();
    }
}

bool MeshData::Valid() const {
    if (normals.size() != positions.size() || uvs.size() != positions.size() || indices.size() % 3 != 0)
        return false;
    return std::all_of(indices.begin(), indices.end(), [this](uint32_t i) { return i < positions.size(); });
}

}  // namespace vantrel
