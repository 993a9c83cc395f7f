/*
 * Moves mesh data into OpenGL buffers and describes their layout in a vertex array. OpenGL names
 * mean something only in the context that made them, so the mesh remembers its context id and
 * compares it before reusing or deleting them. Upload fills the vertex and index buffers;
 * BindInstances then adds the per-instance attributes for a draw.
 */
#include "engine/render/Mesh.h"

#include <vector>

#include "engine/render/Gl.h"
#include "engine/render/Window.h"

namespace vantrel {

// Attribute slots shared with the shaders.
enum : GLuint { kPosition = 0, kNormal = 1, kUv = 2, kInstance = 3 };

Mesh::~Mesh() {
    // After a context change the same numbers could belong to another mesh's objects, so they are
    // left alone.
    if (!vao_ || context_ != Window::ContextId()) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

bool Mesh::Current() const {
    return vao_ && context_ == Window::ContextId();
}

std::shared_ptr<Mesh> Mesh::Create(const MeshData& data, std::string name) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name_ = std::move(name);
    mesh->Upload(data);
    return mesh;
}

void Mesh::Upload(const MeshData& data) {
    bounds_ = data.ComputeBounds();
    vertexCount_ = data.VertexCount();
    // Invalid data counts as no triangles, and the loop below then skips reading normals or uvs
    // that may be too short.
    indexCount_ = data.Valid() ? uint32_t(data.indices.size()) : 0;
    // Without a window, bounds and counts are still set, so culling and size queries work.
    if (Window::ContextId() == 0) return;
    if (!vao_ || context_ != Window::ContextId()) {
        context_ = Window::ContextId();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
    }
    std::vector<float> interleaved;
    interleaved.reserve(data.VertexCount() * 8);
    if (indexCount_)
        for (size_t i = 0; i < data.VertexCount(); ++i) {
            const auto& p = data.positions[i];
            const auto& n = data.normals[i];
            const auto& t = data.uvs[i];
            interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, t.x, t.y});
        }
    // The vertex array must be bound first, because it records the index buffer binding and the
    // attribute pointers that follow.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indexCount_ * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    // A vertex is 8 floats, 32 bytes: position at 0, normal at 12, uv at 24.
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(kPosition);
    glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kNormal);
    glVertexAttribPointer(kNormal, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(kUv);
    glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
}

// Leaves the vertex array bound. The caller must have made sure that Current() holds, since only a
// missing array is checked here.
void Mesh::BindInstances(uint32_t buffer, size_t offset) {
    if (!vao_) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    const GLsizei stride = GLsizei(kInstanceFloats * sizeof(float));
    // Five slots of four floats, 3 to 7, cover the 20 instance floats; slot 5 starts 32 bytes
    // after the offset.
    for (GLuint i = 0; i < 5; ++i) {
        glEnableVertexAttribArray(kInstance + i);
        glVertexAttribPointer(kInstance + i, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offset + i * 4 * sizeof(float)));
        // A divisor of 1 advances the attribute once per instance instead of once per vertex.
        glVertexAttribDivisor(kInstance + i, 1);
    }
}

}  // namespace vantrel
