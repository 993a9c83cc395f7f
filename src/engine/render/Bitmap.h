#pragma once
// Pictures in memory: decoded from files, made by code, or read back from the screen.
#include <cstdint>
#include <string>
#include <vector>

#include "base/Math.h"

namespace vantrel {

/// RGBA8 pixels, rows from the top.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;

    bool Empty() const { return width <= 0 || height <= 0; }
    Color32 At(int x, int y) const;
    void Set(int x, int y, Color32 c);
    static Bitmap Filled(int width, int height, Color32 c);
    /// Decodes PNG or JPEG bytes. A cut, undecodable or absurdly large picture gives an empty image and
    /// the reason in `error`.
    static Bitmap Decode(const std::vector<uint8_t>& bytes, std::string& error);
    /// Writes a PNG file; false with the reason logged when it cannot.
    bool SavePng(const std::string& path) const;
    /// Encodes the colour channels as baseline JPEG of that quality (1-100, clamped); the alpha channel
    /// is dropped. Empty for an empty picture.
    std::vector<uint8_t> EncodeJpeg(int quality) const;
    /// Writes `EncodeJpeg(quality)` to a file; false with the reason logged when it cannot.
    bool SaveJpeg(const std::string& path, int quality) const;
    void FlipRows();
    /// Each pixel the average of a square of 2 * radius + 1 pixels, three times over (near a Gaussian).
    Bitmap Blurred(int radius) const;
    /// Averages blocks of `factor` x `factor` pixels into one.
    Bitmap Shrunk(int factor) const;

    static constexpr int kMaxSide = 8192;
};

}  // namespace vantrel
