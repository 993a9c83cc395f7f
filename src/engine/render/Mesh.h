#pragma once
// Triangles on the GPU, shared by every renderer that draws the same shape.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/MeshData.h"

namespace vantrel {

/// A vertex and index buffer made once from MeshData; keeps the bounds for culling.
class Mesh {
public:
    Mesh() = default;
    ~Mesh();
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    static std::shared_ptr<Mesh> Create(const MeshData& data, std::string name = {});
    /// Replaces the triangles (lines, trails and text rebuild theirs when they change).
    void Upload(const MeshData& data);

    const Bounds& LocalBounds() const { return bounds_; }
    uint32_t IndexCount() const { return indexCount_; }
    size_t VertexCount() const { return vertexCount_; }
    const std::string& Name() const { return name_; }
    uint32_t VertexArray() const { return vao_; }
    /// Made in the drawing context that is current (a mesh from a closed window is rebuilt).
    bool Current() const;
    /// Points this mesh's per-instance attributes at `offset` bytes into the renderer's instance buffer.
    void BindInstances(uint32_t buffer, size_t offset);
    static constexpr size_t kInstanceFloats = 20;  ///< model matrix, then (largest world size, 0, 0, 0)

private:
    std::string name_;
    Bounds bounds_;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0, indexCount_ = 0;
    size_t vertexCount_ = 0;
    uint64_t context_ = 0;
};

}  // namespace vantrel
