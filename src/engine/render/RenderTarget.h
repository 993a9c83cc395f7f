#pragma once
// A texture that cameras draw into instead of the screen.
#include <cstdint>
#include <memory>

namespace vantrel {

class Texture;

/// A colour texture with a depth buffer of 16 or 24 bits.
class RenderTarget {
public:
    RenderTarget(int width, int height, int depthBits = 24);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// What materials show: the picture of the last finished render.
    const std::shared_ptr<Texture>& ColorTexture() const { return color_; }
    uint32_t Framebuffer() const { return fbo_; }
    /// Binds it for drawing.
    void Bind() const;

private:
    int width_, height_;
    std::shared_ptr<Texture> color_;
    uint32_t fbo_ = 0, depth_ = 0;
    uint64_t context_ = 0;
};

}  // namespace vantrel
