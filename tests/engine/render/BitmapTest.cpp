/*
 * Checks that pictures survive encoding and decoding, that damaged ones are refused with a reason,
 * and that blurring and shrinking give the expected pixels. Most input is made in memory from flat
 * colours, so the expected values are known exactly or within a small tolerance. Where files are
 * needed they go to the temporary folder under names holding the process id, and the tests delete
 * them again. The content test also opens its folder as the content root and loads textures
 * through it by relative path.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdio>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/content/Content.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Texture.h"

namespace vantrel {
namespace {

// Reads the whole file unchanged: binary mode and stream buffer iterators neither translate nor
// skip bytes. A file that can't be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Gets PNG bytes by saving to a temporary file and reading it back. The file is removed before
// returning, so repeated calls can share one name. The single red pixel at (0, 0) lets a test
// notice a flipped or shifted picture.
std::vector<uint8_t> Png(int w, int h) {
    Bitmap b = Bitmap::Filled(w, h, {10, 200, 30, 255});
    b.Set(0, 0, {255, 0, 0, 255});
    std::string path =
        std::filesystem::temp_directory_path() / ("vantrel-bitmap-" + std::to_string(getpid()) + ".png");
    EXPECT_TRUE(b.SavePng(path));
    auto bytes = ReadFile(path);
    std::filesystem::remove(path);
    return bytes;
}

TEST(Bitmap, JpegRoundTripsWithinTolerance) {
    // Four flat quadrants: block edges line up with the colour edges, so the loss stays small.
    Bitmap b = Bitmap::Filled(32, 32, {200, 40, 40, 255});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (x >= 16 && y < 16) b.Set(x, y, {30, 180, 60, 255});
            if (x < 16 && y >= 16) b.Set(x, y, {40, 60, 220, 128});  // alpha is dropped
            if (x >= 16 && y >= 16) b.Set(x, y, {240, 240, 240, 255});
        }
    const std::vector<uint8_t> bytes = b.EncodeJpeg(90);
    ASSERT_GT(bytes.size(), 4u);
    // FF D8 is the marker that opens every JPEG stream.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xD8);
    std::string error;
    Bitmap back = Bitmap::Decode(bytes, error);
    ASSERT_FALSE(back.Empty()) << error;
    ASSERT_EQ(back.width, 32);
    ASSERT_EQ(back.height, 32);
    // One point well inside each 16 x 16 quadrant, away from the colour edges where the loss would
    // be greatest. Alpha must come back as 255 even at (4, 27), which was written with 128.
    for (const auto& [x, y] : {std::pair{4, 4}, {27, 4}, {4, 27}, {27, 27}}) {
        const Color32 want = b.At(x, y), got = back.At(x, y);
        EXPECT_NEAR(got.r, want.r, 12) << x << "," << y;
        EXPECT_NEAR(got.g, want.g, 12) << x << "," << y;
        EXPECT_NEAR(got.b, want.b, 12) << x << "," << y;
        EXPECT_EQ(got.a, 255);
    }
    // The file form holds the same bytes; an empty picture encodes to nothing and writes no file.
    const std::string path =
        std::filesystem::temp_directory_path() / ("vantrel-bitmap-" + std::to_string(getpid()) + ".jpg");
    ASSERT_TRUE(b.SaveJpeg(path, 90));
    EXPECT_EQ(ReadFile(path), bytes);
    std::filesystem::remove(path);
    EXPECT_TRUE(Bitmap{}.EncodeJpeg(90).empty());
    // The earlier file was removed just above, so the missing file below proves that this failed
    // save created nothing.
    EXPECT_FALSE(Bitmap{}.SaveJpeg(path, 90));
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(Bitmap, PngRoundTripsAndBrokenPicturesFailToLoad) {
    std::string error;
    Bitmap back = Bitmap::Decode(Png(64, 32), error);
    ASSERT_FALSE(back.Empty()) << error;
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.At(0, 0), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(back.At(5, 5), (Color32{10, 200, 30, 255}));

    auto cut = Png(64, 32);
    cut.resize(cut.size() / 2);
    std::vector<uint8_t> garbage(200, 0x5A);
    // A valid PNG header that claims 100000 x 100000 pixels.
    std::vector<uint8_t> huge = Png(1, 1);
    // Bytes 16 to 19 of a PNG hold the width and 20 to 23 the height, highest byte first:
    // 0x000186A0 is 65536 + 34304 + 160 = 100000. At four bytes a pixel that would ask for 40 GB,
    // so the claim must be refused, not allocated.
    huge[16] = 0x00, huge[17] = 0x01, huge[18] = 0x86, huge[19] = 0xA0;
    huge[20] = 0x00, huge[21] = 0x01, huge[22] = 0x86, huge[23] = 0xA0;
    // The start of a JPEG with no end marker.
    std::vector<uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"cut", cut}, {"garbage", garbage}, {"huge", huge}, {"empty", {}}, {"cut jpeg", jpeg}};
    for (const auto& c : cases) {
        // Declared anew for each case, so a message left by an earlier failure can't satisfy the
        // check.
        std::string why;
        EXPECT_TRUE(Bitmap::Decode(c.bytes, why).Empty()) << c.name;
        EXPECT_FALSE(why.empty()) << c.name;
    }
}

TEST(Bitmap, ContentPicturesLoadByPathAndBrokenOnesGiveNone) {
    // Its own folder: other test processes run side by side.
    auto folder = std::filesystem::temp_directory_path() / ("vantrel-pictures-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder / "ui");
    auto good = Png(8, 4);
    auto cut = good;
    cut.resize(cut.size() / 2);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // anything loads the file.
    std::ofstream(folder / "ui/Logo.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(good.data()), long(good.size()));
    std::ofstream(folder / "ui/Cut.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(cut.data()), long(cut.size()));
    ASSERT_TRUE(Content::Open(folder.string()));
    auto logo = Texture::Load("ui/Logo.png");
    ASSERT_TRUE(logo);
    EXPECT_EQ(logo->Width(), 8);
    // Compares pointers, not pixels: a second load must hand out the same texture object.
    EXPECT_EQ(Texture::Load("ui/Logo.png"), logo);  // shared
    EXPECT_FALSE(Texture::Load("ui/Cut.png"));
    EXPECT_FALSE(Texture::Load("ui/Missing.png"));
    EXPECT_EQ(Texture::Load("ui/Logo"), logo) << "designers name pictures without the extension";
    // This path climbs out and comes back into the same folder, so it names a file that does
    // exist. The load must fail because of the way the path goes, not because nothing is there.
    EXPECT_FALSE(Texture::Load("../" + folder.filename().string() +
                               "/ui/Logo.png"));  // a path never leaves the content
    std::filesystem::remove_all(folder);
}

TEST(Bitmap, BlurKeepsFlatAreasAndSpreadsAnEdgeAndShrinkingAverages) {
    Bitmap flat = Bitmap::Filled(16, 8, {40, 80, 120, 255});
    // Averaging equal values changes nothing, so the match must be exact, borders included.
    EXPECT_EQ(flat.Blurred(3).pixels, flat.pixels);
    Bitmap edge = Bitmap::Filled(16, 4, {0, 0, 0, 255});
    // Columns 0 to 7 stay black and 8 to 15 turn white.
    for (int y = 0; y < 4; ++y)
        for (int x = 8; x < 16; ++x) edge.Set(x, y, {255, 255, 255, 255});
    Bitmap soft = edge.Blurred(2);
    EXPECT_EQ(soft.At(0, 0).r, 0);
    // A corner far from the edge stays fully white, so the blur must not mix in darkness from
    // outside the picture.
    EXPECT_EQ(soft.At(15, 3).r, 255);
    EXPECT_GT(soft.At(7, 1).r, 30);
    EXPECT_LT(soft.At(8, 1).r, 225);
    EXPECT_LT(soft.At(6, 1).r, soft.At(7, 1).r);
    Bitmap small = edge.Shrunk(4);
    EXPECT_EQ(small.width, 4);
    EXPECT_EQ(small.height, 1);
    // Each small pixel averages a 4 x 4 block. Column 1 covers x = 4 to 7, all black, and column 2
    // covers 8 to 11, all white, so the edge falls between blocks and both values are exact.
    EXPECT_EQ(small.At(1, 0).r, 0);
    EXPECT_EQ(small.At(2, 0).r, 255);
}

}  // namespace
}  // namespace vantrel
