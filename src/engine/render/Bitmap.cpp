/*
 * Decodes, encodes and edits RGBA8 pictures in memory, with the stb libraries doing the file
 * formats. Pixel access rests on one layout: four bytes per pixel, at (y * width + x) * 4. Filled
 * and Decode report failure by returning an empty picture, which the save, blur and shrink methods
 * check for before touching pixels. Set and FlipRows change the picture in place, while Blurred
 * and Shrunk return a new one.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <fstream>

#include "base/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// Must come before the include to take effect. It makes the decoder refuse the same sizes as
// kMaxSide, so the two should change together.
#define STBI_MAX_DIMENSIONS 8192
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace vantrel {

Color32 Bitmap::At(int x, int y) const {
    // Outside the picture every read gives transparent black. Shrunk relies on this when a block
    // reaches past the edge.
    if (x < 0 || y < 0 || x >= width || y >= height) return {0, 0, 0, 0};
    const uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Bitmap::Set(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

Bitmap Bitmap::Filled(int width, int height, Color32 c) {
    Bitmap image;
    // A size outside 1..kMaxSide gives an empty picture instead of a huge allocation.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) return image;
    image.width = width;
    image.height = height;
    image.pixels.resize(size_t(width) * size_t(height) * 4);
    for (size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = c.r, image.pixels[i + 1] = c.g, image.pixels[i + 2] = c.b,
        image.pixels[i + 3] = c.a;
    }
    return image;
}

Bitmap Bitmap::Decode(const std::vector<uint8_t>& bytes, std::string& error) {
    Bitmap image;
    // stb takes the length as an int, so anything longer could not be passed on correctly.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) {
        error = "empty or oversized picture file";
        return image;
    }
    int w = 0, h = 0, channels = 0;
    // The header first, so that a picture claiming a huge size is refused before any allocation.
    if (!stbi_info_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels)) {
        error = std::string("undecodable picture: ") + stbi_failure_reason();
        return image;
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        error = "picture of " + std::to_string(w) + "x" + std::to_string(h) + " exceeds " +
                std::to_string(kMaxSide) + " pixels a side";
        return image;
    }
    // The decoder fills a cut JPEG's missing rows silently: demand its end marker near the end.
    if (bytes.size() > 2 && bytes[0] == 0xFF && bytes[1] == 0xD8) {
        bool ended = false;
        // The marker's last byte may lie anywhere in the final 63 bytes, which tolerates up to 62
        // bytes of padding after it. Stopping at i > 0 keeps bytes[i - 1] inside the buffer.
        for (size_t i = bytes.size() - 1; i > 0 && i + 64 > bytes.size(); --i)
            if (bytes[i - 1] == 0xFF && bytes[i] == 0xD9) ended = true;
        if (!ended) {
            error = "cut picture: the JPEG data ends early";
            return image;
        }
    }
    // The final 4 makes stb convert grey and RGB pictures to RGBA; `channels` still receives the
    // file's own count, so the copy below must use 4 instead.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), int(bytes.size()), &w, &h, &channels, 4);
    if (!data) {
        error = std::string("cut or undecodable picture: ") + stbi_failure_reason();
        return image;
    }
    image.width = w;
    image.height = h;
    image.pixels.assign(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    return image;
}

bool Bitmap::SavePng(const std::string& path) const {
    if (Empty() || !stbi_write_png(path.c_str(), width, height, 4, pixels.data(), width * 4)) {
        Log::Error("Cannot write the picture {}", path);
        return false;
    }
    return true;
}

std::vector<uint8_t> Bitmap::EncodeJpeg(int quality) const {
    std::vector<uint8_t> bytes;
    // The encoder trusts width and height, so a pixel buffer of another size would make it read
    // out of bounds.
    if (Empty() || pixels.size() != size_t(width) * size_t(height) * 4) return bytes;
    // stb hands over the output in pieces; each is appended in order through the context pointer.
    // If encoding fails midway, the pieces so far are dropped.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        const auto* begin = static_cast<const uint8_t*>(data);
        out->insert(out->end(), begin, begin + size);
    };
    // The encoder ignores a fourth channel, so the RGBA rows go in as they are.
    if (!stbi_write_jpg_to_func(append, &bytes, width, height, 4, pixels.data(), std::clamp(quality, 1, 100)))
        bytes.clear();
    return bytes;
}

bool Bitmap::SaveJpeg(const std::string& path, int quality) const {
    const std::vector<uint8_t> bytes = EncodeJpeg(quality);
    if (bytes.empty()) {
        Log::Error("Cannot encode the picture {}", path);
        return false;
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Flushing before the test brings errors from buffered writes into the stream's state; a
    // failed open shows up in the same test.
    out.flush();
    if (!out) {
        Log::Error("Cannot write the picture {}", path);
        return false;
    }
    return true;
}

void Bitmap::FlipRows() {
    size_t row = size_t(width) * 4;
    // Swaps each row with its mirror. With 5 rows, 0 and 4 then 1 and 3 change places, and the
    // middle row stays.
    for (int y = 0; y < height / 2; ++y)
        std::swap_ranges(pixels.begin() + long(size_t(y) * row), pixels.begin() + long(size_t(y + 1) * row),
                         pixels.begin() + long(size_t(height - 1 - y) * row));
}

}  // namespace vantrel

namespace vantrel {
namespace {

// One pass of a running-sum box filter along rows (or columns, with the strides swapped).
void BoxPass(const std::vector<uint8_t>& in, std::vector<uint8_t>& out, int lines, int length,
             size_t lineStride, size_t step, int radius) {
    const int window = 2 * radius + 1;
    for (int line = 0; line < lines; ++line) {
        const size_t base = size_t(line) * lineStride;
        for (int channel = 0; channel < 4; ++channel) {
            auto at = [&](int i) {
                // Positions past either end repeat the edge pixel, so borders do not darken.
                return int(in[base + size_t(std::clamp(i, 0, length - 1)) * step + channel]);
            };
            int sum = 0;
            for (int i = -radius; i <= radius; ++i) sum += at(i);
            for (int i = 0; i < length; ++i) {
                // Adding half the window rounds to nearest. With radius 1, the values 10, 20, 60
                // start with the sum 10 + 10 + 20 = 40 and give 13; the next sum is 40 + 60 - 10 =
                // 90 and gives 30.
                out[base + size_t(i) * step + channel] = uint8_t((sum + window / 2) / window);
                // Slides the window by one pixel, so the cost does not grow with the radius. It
                // rereads pixels already passed, hence `in` and `out` must be different buffers.
                sum += at(i + radius + 1) - at(i - radius);
            }
        }
    }
}

}  // namespace

Bitmap Bitmap::Blurred(int radius) const {
    if (Empty() || radius <= 0) return *this;
    Bitmap out = *this;
    std::vector<uint8_t> scratch(pixels.size());
    const size_t row = size_t(width) * 4;
    for (int pass = 0; pass < 3; ++pass) {
        // Rows go from `out` to `scratch`, then columns come back with line stride and step
        // exchanged, so each round ends with its result in `out`.
        BoxPass(out.pixels, scratch, height, width, row, 4, radius);
        BoxPass(scratch, out.pixels, width, height, 4, row, radius);
    }
    return out;
}

Bitmap Bitmap::Shrunk(int factor) const {
    if (Empty() || factor <= 1) return *this;
    // Sizes round down but stay at least 1: 10x7 by 4 gives 2x1, and the leftover columns and rows
    // at the right and bottom are not sampled.
    Bitmap out = Filled(std::max(1, width / factor), std::max(1, height / factor), {0, 0, 0, 0});
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    Color32 c = At(x * factor + dx, y * factor + dy);
                    sum[0] += c.r, sum[1] += c.g, sum[2] += c.b, sum[3] += c.a;
                }
            const int n = factor * factor;
            out.Set(x, y,
                    {uint8_t(sum[0] / n), uint8_t(sum[1] / n), uint8_t(sum[2] / n), uint8_t(sum[3] / n)});
        }
    return out;
}

}  // namespace vantrel
