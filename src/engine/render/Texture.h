#pragma once
// Pictures on the GPU.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/Bitmap.h"

namespace vantrel {

/// A 2D texture; without a drawing context it keeps only its size, so headless runs behave alike.
class Texture {
public:
    enum class Format : uint8_t { Rgba8, Red8, Depth16, Depth24 };
    Texture() = default;
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    static std::shared_ptr<Texture> FromBitmap(const Bitmap& image, bool mipmaps = true, bool repeat = true);
    static std::shared_ptr<Texture> Create(int width, int height, Format format, bool linear = true);
    /// A picture of the content by its path ("ui/Logo.png"), shared; null, with the reason logged, when
    /// it is missing, cut, undecodable or absurdly large.
    static std::shared_ptr<Texture> Load(const std::string& path);
    /// The white picture that untextured materials and panels use.
    static std::shared_ptr<Texture> White();
    /// Replaces a rectangle of a Red8 or Rgba8 texture.
    void Update(int x, int y, int width, int height, const uint8_t* pixels);

    /// The anisotropic filtering this texture asks for (1: none); what is applied follows the quality
    /// setting: off, as asked, or forced to the most the device offers.
    void SetAnisoLevel(int level);
    int AnisoLevel() const { return anisoLevel_; }
    float AppliedAnisotropy() const { return appliedAnisotropy_; }
    /// Applies the quality setting (0 off, 1 as asked, 2 forced) to every mipmapped texture.
    static void ApplyAnisotropy(int mode);

    int Width() const { return width_; }
    int Height() const { return height_; }
    Format GetFormat() const { return format_; }
    uint32_t Handle() const { return handle_; }
    /// Bytes the texture takes on the GPU, mipmaps included.
    uint64_t EstimatedBytes() const;
    static uint64_t TotalBytes();

private:
    uint32_t handle_ = 0;
    int width_ = 0, height_ = 0;
    Format format_ = Format::Rgba8;
    bool mipmaps_ = false;
    int anisoLevel_ = 1;
    float appliedAnisotropy_ = 1;
    uint64_t context_ = 0;
    void Filter(int mode);
};

}  // namespace vantrel
