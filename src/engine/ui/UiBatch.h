#pragma once
// Quads of the interface gathered into as few draw calls as the textures and masks allow.
#include <cstdint>
#include <memory>
#include <vector>

#include "base/Math.h"

namespace vantrel {

class Texture;

/// A rectangle in pixels, y down from the top-left corner of the screen.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    PixelRect Intersect(const PixelRect& o) const;
};

/// Vertices kept between frames: built once when something changes, drawn every frame.
class UiBatch {
public:
    UiBatch();
    ~UiBatch();
    UiBatch(const UiBatch&) = delete;
    UiBatch& operator=(const UiBatch&) = delete;

    void Clear();
    /// A panel or picture; `radius` rounds its corners. `texture` null is plain colour.
    void Quad(const PixelRect& rect, Color color, const Texture* texture = nullptr, float radius = 0,
              Vector2 uv0 = {0, 0}, Vector2 uv1 = {1, 1});
    /// A glyph from the font atlas.
    void Glyph(const PixelRect& rect, Color color, Vector2 uv0, Vector2 uv1);
    /// Later quads are cut to this rectangle (scroll views); an empty optional ends the cut.
    void PushClip(const PixelRect& rect);
    void PopClip();
    size_t QuadCount() const { return vertices_.size() / (4 * kFloats); }
    /// The colour quad `i` is drawn in.
    Color QuadColor(size_t i) const {
        const float* v = &vertices_[i * 4 * kFloats + 4];
        return {v[0], v[1], v[2], v[3]};
    }

    /// Draws everything on the bound framebuffer of `width` x `height` pixels; returns the draw calls.
    int Draw(int width, int height);

    static constexpr int kFloats = 14;

private:
    struct Segment {
        const Texture* texture;
        PixelRect clip;
        bool clipped;
        size_t firstQuad, quadCount;
    };
    void Begin(const Texture* texture);

    std::vector<float> vertices_;
    std::vector<Segment> segments_;
    std::vector<PixelRect> clips_;
    bool uploaded_ = false;
    uint32_t vao_ = 0, vbo_ = 0, ibo_ = 0;
    size_t indexCapacity_ = 0;
    uint64_t context_ = 0;
};

}  // namespace vantrel
