/*
 * Collects rectangles and glyphs as vertices and draws them in the order they were added. Quad and
 * Glyph append four vertices each, and Begin decides whether they extend the last segment or open
 * a new one, by texture and clip. Draw uploads the vertices when they have changed and issues one
 * call per visible segment. The GL objects belong to the context they were made in, so a changed
 * context id makes Draw build them again.
 */
#include "engine/ui/UiBatch.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Gl.h"
#include "engine/render/Shaders.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/ui/Font.h"

namespace vantrel {
namespace {

struct UiProgram {
    ShaderProgram program;
    uint64_t context = 0;
};

// One program is shared by the batches and compiled again when the context changes. The id is
// stored even if the compile gives no program, so a failure is not retried on each frame.
const ShaderProgram& Program() {
    static UiProgram cache;
    if (cache.context != Window::ContextId()) {
        cache.program = CompileUiProgram();
        cache.context = Window::ContextId();
    }
    return cache.program;
}

}  // namespace

// Rectangles that do not meet give zero width or height, never a negative one. {0, 0, 100, 100}
// with {80, 50, 50, 100} gives {80, 50, 20, 50}.
PixelRect PixelRect::Intersect(const PixelRect& o) const {
    float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

UiBatch::UiBatch() = default;

UiBatch::~UiBatch() {
    // Names from a former context mean nothing in the new one and could belong to another object
    // there, so they are not deleted.
    if (!vao_ || context_ != Window::ContextId()) return;
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &vbo_);
    glDeleteBuffers(1, &ibo_);
}

// The GL objects and the index buffer are kept, so a rebuild costs a vertex upload and not a new
// setup.
void UiBatch::Clear() {
    vertices_.clear();
    segments_.clear();
    clips_.clear();
    uploaded_ = false;
}

// Joins the last segment or starts one; looking no further back keeps the drawing order. Null
// stands for glyphs, which fit any texture: text, picture A, text, picture B gives two segments,
// the first three sharing A.
void UiBatch::Begin(const Texture* texture) {
    bool clipped = !clips_.empty();
    PixelRect clip = clipped ? clips_.back() : PixelRect{};
    if (!segments_.empty()) {
        Segment& last = segments_.back();
        bool sameClip = last.clipped == clipped &&
                        (!clipped || (last.clip.x == clip.x && last.clip.y == clip.y &&
                                      last.clip.width == clip.width && last.clip.height == clip.height));
        // Glyphs come from the atlas on its own unit, so they never break a run.
        if (sameClip && (last.texture == texture || texture == nullptr || last.texture == nullptr)) {
            // A segment that began with glyphs takes the texture of the first quad that joins it.
            if (!last.texture) last.texture = texture;
            return;
        }
    }
    // Must run before the vertices are appended, since QuadCount() is then the index of this
    // segment's first quad.
    segments_.push_back({texture, clip, clipped, QuadCount(), 0});
}

void UiBatch::Quad(const PixelRect& r, Color c, const Texture* texture, float radius, Vector2 uv0,
                   Vector2 uv1) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    if (!texture) texture = Texture::White().get();
    Begin(texture);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // A corner cannot be rounder than half the shorter side: on 40 by 20 a radius of 16 becomes
    // 10.
    radius = std::min({radius, hw, hh});
    const float corners[4][4] = {{r.x, r.y, uv0.x, uv0.y},
                                 {r.x + r.width, r.y, uv1.x, uv0.y},
                                 {r.x + r.width, r.y + r.height, uv1.x, uv1.y},
                                 {r.x, r.y + r.height, uv0.x, uv1.y}};
    // Fourteen floats per vertex: position, texture coordinates, colour, offset from the centre,
    // half size, radius and a last one that is 0 here and 1 for glyphs. The order must match the
    // attribute sizes in Draw, and QuadColor relies on the colour starting at the fifth.
    for (const auto& k : corners)
        vertices_.insert(vertices_.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a, k[0] - (r.x + hw),
                                           k[1] - (r.y + hh), hw, hh, radius, 0});
    segments_.back().quadCount++;
    uploaded_ = false;
}

void UiBatch::Glyph(const PixelRect& r, Color c, Vector2 uv0, Vector2 uv1) {
    if (r.width <= 0 || r.height <= 0 || c.a <= 0) return;
    Begin(nullptr);
    const float corners[4][4] = {{r.x, r.y, uv0.x, uv0.y},
                                 {r.x + r.width, r.y, uv1.x, uv0.y},
                                 {r.x + r.width, r.y + r.height, uv1.x, uv1.y},
                                 {r.x, r.y + r.height, uv0.x, uv1.y}};
    for (const auto& k : corners)
        vertices_.insert(vertices_.end(), {k[0], k[1], k[2], k[3], c.r, c.g, c.b, c.a, 0, 0, 0, 0, 0, 1});
    segments_.back().quadCount++;
    uploaded_ = false;
}

// Clips nest: a new one is cut to the one around it, so an inner view cannot draw outside its
// parent. PopClip brings the outer one back.
void UiBatch::PushClip(const PixelRect& rect) {
    clips_.push_back(clips_.empty() ? rect : clips_.back().Intersect(rect));
}

void UiBatch::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
}

int UiBatch::Draw(int width, int height) {
    if (Window::ContextId() == 0 || segments_.empty()) return 0;
    const ShaderProgram& p = Program();
    if (!p.program) return 0;
    if (!vao_ || context_ != Window::ContextId()) {
        context_ = Window::ContextId();
        glGenVertexArrays(1, &vao_);
        glGenBuffers(1, &vbo_);
        glGenBuffers(1, &ibo_);
        // The new buffers are empty, so both the indices and the vertices have to be uploaded
        // again.
        indexCapacity_ = 0;
        uploaded_ = false;
        glBindVertexArray(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        const GLsizei stride = kFloats * sizeof(float);
        // The sizes add up to kFloats. The vertex array remembers the buffer and layout, so later
        // frames need to bind just the array.
        const int sizes[5] = {2, 2, 4, 2, 4};
        size_t offset = 0;
        for (GLuint i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<void*>(offset * sizeof(float)));
            offset += size_t(sizes[i]);
        }
    }
    glBindVertexArray(vao_);
    if (!uploaded_) {
        glBindBuffer(GL_ARRAY_BUFFER, vbo_);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(),
                     GL_STATIC_DRAW);
        size_t quads = QuadCount();
        // Indices depend on the quad's number alone, so a longer buffer serves shorter batches
        // too. Quad 1 uses 4, 5, 6 and 4, 6, 7. The binding is stored in the vertex array, which
        // therefore has to be bound at this point.
        if (quads > indexCapacity_) {
            std::vector<uint32_t> indices;
            indices.reserve(quads * 6);
            for (uint32_t q = 0; q < quads; ++q)
                indices.insert(indices.end(), {q * 4, q * 4 + 1, q * 4 + 2, q * 4, q * 4 + 2, q * 4 + 3});
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)),
                         indices.data(), GL_STATIC_DRAW);
            indexCapacity_ = quads;
        }
        uploaded_ = true;
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha is added with a factor of one, so the target's own alpha builds up as coverage: 0.5
    // over 0.5 gives 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(p.program);
    glUniform2f(p.screenSize, float(width), float(height));
    glUniform1i(p.mainTexture, 0);
    glUniform1i(p.glyphAtlas, 2);
    glActiveTexture(GL_TEXTURE2);
    const auto& atlas = FontLibrary::Get().AtlasTexture();
    glBindTexture(GL_TEXTURE_2D, atlas ? atlas->Handle() : 0);
    glActiveTexture(GL_TEXTURE0);
    int calls = 0;
    for (const auto& s : segments_) {
        if (!s.quadCount) continue;
        if (s.clipped) {
            if (s.clip.width <= 0 || s.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            // GL counts from the bottom edge and clips count from the top: on a height of 720, a
            // clip at y 100 that is 200 high starts at 420.
            glScissor(GLint(std::floor(s.clip.x)),
                      GLint(std::floor(float(height) - s.clip.y - s.clip.height)),
                      GLsizei(std::ceil(s.clip.width)), GLsizei(std::ceil(s.clip.height)));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, s.texture ? s.texture->Handle() : Texture::White()->Handle());
        // The offset is in bytes: a segment that starts at quad 3 begins at 3 * 6 * 4 = 72.
        glDrawElements(GL_TRIANGLES, GLsizei(s.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(s.firstQuad * 6 * sizeof(uint32_t)));
        ++calls;
    }
    // The last segment may have left the scissor on, which would cut whatever is drawn next.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glBindVertexArray(0);
    return calls;
}

}  // namespace vantrel
