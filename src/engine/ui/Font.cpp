/*
 * Turns characters into glyph bitmaps packed in one single-channel atlas, and gives out their
 * metrics and texture coordinates. The first call that needs a font starts FreeType and fontconfig
 * and opens the faces; this is tried once and the outcome kept. A glyph request looks in the
 * cache, then picks a face, renders, claims a place in the atlas and widens the band of changed
 * rows. Fetching the texture uploads that band, so text must ask for its glyphs before the texture
 * that shows them. Nothing is evicted: once the atlas is full, new glyphs keep their advance but
 * have no picture.
 */
#include "engine/ui/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "base/Log.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"

namespace vantrel {
namespace {

constexpr int kAtlasSize = 2048;
// The empty texel around each glyph keeps linear filtering from blending in a neighbour.
constexpr int kPadding = 1;

struct FaceRequest {
    const char* family;
    int weight;
};
// Indexed by FontFace, so the order must follow that enum, and the arrays of four in Impl must
// match its length.
constexpr FaceRequest kFaces[] = {{"Inter", FC_WEIGHT_REGULAR},
                                  {"Inter", FC_WEIGHT_MEDIUM},
                                  {"Inter", FC_WEIGHT_BOLD},
                                  {"Material Design Icons", FC_WEIGHT_REGULAR}};

}  // namespace

struct FontLibrary::Impl {
    FT_Library ft = nullptr;
    bool tried = false, ok = false;
    std::string paths[4];
    // Borrowed from byPath, which owns the opened faces. Entries may repeat, so faces are closed
    // through the map alone.
    FT_Face faces[4] = {};
    std::map<std::string, FT_Face> byPath;           // fallbacks and main faces by file
    std::unordered_map<char32_t, FT_Face> fallback;  // which face draws a character the main one lacks
    std::unordered_map<uint64_t, Glyph> glyphs;
    /// From calloc, whose large blocks are fresh zero pages: rows no glyph has reached take no memory.
    std::unique_ptr<uint8_t, decltype(&std::free)> pixels{nullptr, &std::free};
    int shelfX = kPadding, shelfY = kPadding, shelfHeight = 0;
    // Top below bottom means nothing is waiting; the first new glyph turns this into a real band.
    int dirtyTop = kAtlasSize, dirtyBottom = 0;  // rows changed since the last upload
    std::shared_ptr<Texture> texture;
    uint64_t textureContext = 0;
    Glyph empty;

    // A file that does not open is remembered as null, so it is tried only once.
    FT_Face Open(const std::string& path) {
        auto it = byPath.find(path);
        if (it != byPath.end()) return it->second;
        FT_Face face = nullptr;
        if (FT_New_Face(ft, path.c_str(), 0, &face) != 0) face = nullptr;
        byPath[path] = face;
        return face;
    }

    // The pattern stays the caller's to destroy. Both substitutions must come before the match:
    // they apply the user's font configuration and fill in what the pattern leaves open. The file
    // name belongs to the match result, so it is copied before that is destroyed.
    std::string Match(FcPattern* pattern) {
        FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result;
        FcPattern* match = FcFontMatch(nullptr, pattern, &result);
        std::string path;
        FcChar8* file = nullptr;
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            path = reinterpret_cast<char*>(file);
        if (match) FcPatternDestroy(match);
        return path;
    }

    void Start() {
        // Set before anything can fail, so a failed start is not repeated for every glyph.
        tried = true;
        if (FT_Init_FreeType(&ft) != 0 || !FcInit()) {
            Log::Error("Text cannot be drawn: FreeType or fontconfig does not start");
            return;
        }
        for (int i = 0; i < 4; ++i) {
            FcPattern* p = FcPatternCreate();
            FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFaces[i].family));
            FcPatternAddInteger(p, FC_WEIGHT, kFaces[i].weight);
            FcPatternAddInteger(p, FC_SLANT, FC_SLANT_ROMAN);
            paths[i] = Match(p);
            FcPatternDestroy(p);
            faces[i] = paths[i].empty() ? nullptr : Open(paths[i]);
            // Fontconfig answers with the nearest font it has, so a path does not prove that the
            // family is installed; the opened face's own name does.
            if (!faces[i])
                Log::Error("No font for {} is installed", kFaces[i].family);
            else if (faces[i]->family_name &&
                     std::string(faces[i]->family_name).find(kFaces[i].family) == std::string::npos)
                Log::Warning("Font {} is missing; using {}", kFaces[i].family, faces[i]->family_name);
        }
        // Regular is the one face that must exist. The others borrow it when missing, so once ok
        // is set no entry of faces is null.
        if (!faces[0]) return;
        for (auto& f : faces)
            if (!f) f = faces[0];
        pixels.reset(static_cast<uint8_t*>(std::calloc(size_t(kAtlasSize) * kAtlasSize, 1)));
        if (!pixels) {
            Log::Error("Text cannot be drawn: no memory for the glyph atlas");
            return;
        }
        ok = true;
    }

    // Prefers the requested face and searches the installed fonts only for a character it lacks.
    // Icons never fall back. The result is kept per character, not per weight, so a borrowed
    // character looks the same in Regular and Bold.
    FT_Face FaceFor(FontFace which, char32_t c) {
        FT_Face main = faces[int(which)];
        if (FT_Get_Char_Index(main, c) != 0 || which == FontFace::Icons) return main;
        auto it = fallback.find(c);
        if (it != fallback.end()) return it->second ? it->second : main;
        FT_Face found = nullptr;
        FcPattern* p = FcPatternCreate();
        FcCharSet* set = FcCharSetCreate();
        FcCharSetAddChar(set, FcChar32(c));
        FcPatternAddCharSet(p, FC_CHARSET, set);
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>("sans-serif"));
        std::string path = Match(p);
        FcCharSetDestroy(set);
        FcPatternDestroy(p);
        if (!path.empty()) {
            FT_Face candidate = Open(path);
            // The match may be only the nearest font and still lack the character, so the face
            // itself is asked.
            if (candidate && FT_Get_Char_Index(candidate, c) != 0) found = candidate;
        }
        fallback[c] = found;
        return found ? found : main;
    }

    // Fills shelves from left to right and opens a new one below when the width runs out. With
    // shelfX at 1, a glyph 10 wide gets x = 1 and the next starts at 12. On false, x and y are not
    // set.
    bool Place(int w, int h, int& x, int& y) {
        if (shelfX + w + kPadding > kAtlasSize) {
            shelfX = kPadding;
            shelfY += shelfHeight + kPadding;
            shelfHeight = 0;
        }
        if (shelfY + h + kPadding > kAtlasSize || w + 2 * kPadding > kAtlasSize) return false;
        x = shelfX;
        y = shelfY;
        shelfX += w + kPadding;
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }

    const Glyph& Rasterise(FontFace which, int size, char32_t c) {
        // Face, size and character occupy separate bits: sizes stop at 512, well inside the 24
        // bits between the other two.
        uint64_t key = (uint64_t(which) << 56) | (uint64_t(size) << 32) | uint64_t(c);
        auto it = glyphs.find(key);
        if (it != glyphs.end()) return it->second;
        Glyph g;
        FT_Face face = FaceFor(which, c);
        // One face serves many sizes, and the line metrics below set its size too, so it is set
        // again before each load.
        FT_Set_Pixel_Sizes(face, 0, FT_UInt(size));
        if (FT_Load_Char(face, c, FT_LOAD_RENDER) == 0) {
            FT_GlyphSlot slot = face->glyph;
            // FreeType gives the advance in 64ths of a pixel: 640 is 10 pixels.
            g.advance = float(slot->advance.x) / 64.0f;
            g.left = float(slot->bitmap_left);
            g.top = float(slot->bitmap_top);
            int w = int(slot->bitmap.width), h = int(slot->bitmap.rows);
            int x = 0, y = 0;
            // A space has no bitmap, so it takes no room in the atlas yet keeps its advance.
            if (w > 0 && h > 0 && Place(w, h, x, y)) {
                for (int row = 0; row < h; ++row)
                    std::copy_n(slot->bitmap.buffer + row * slot->bitmap.pitch, w,
                                pixels.get() + size_t(y + row) * kAtlasSize + size_t(x));
                g.width = w;
                g.height = h;
                g.uv0 = {float(x) / kAtlasSize, float(y) / kAtlasSize};
                g.uv1 = {float(x + w) / kAtlasSize, float(y + h) / kAtlasSize};
                dirtyTop = std::min(dirtyTop, y);
                dirtyBottom = std::max(dirtyBottom, y + h);
            }
        }
        // Failed loads are cached as well. The reference stays valid as the map grows, because
        // unordered_map does not move its elements.
        return glyphs.emplace(key, g).first->second;
    }
};

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : impl_(std::make_unique<Impl>()) {}

FontLibrary::~FontLibrary() {
    // Faces go before the FreeType library that made them.
    for (auto& [path, face] : impl_->byPath)
        if (face) FT_Done_Face(face);
    if (impl_->ft) FT_Done_FreeType(impl_->ft);
    // Gives back the font configuration, which fontconfig otherwise keeps until the process ends.
    if (impl_->tried) FcFini();
}

bool FontLibrary::Available() {
    if (!impl_->tried) impl_->Start();
    return impl_->ok;
}

const Glyph& FontLibrary::GetGlyph(FontFace face, int pixelSize, char32_t character) {
    if (!Available()) return impl_->empty;
    return impl_->Rasterise(face, std::clamp(pixelSize, 1, 512), character);
}

float FontLibrary::LineHeight(FontFace face, int pixelSize) {
    if (!Available()) return float(pixelSize);
    FT_Face f = impl_->faces[int(face)];
    FT_Set_Pixel_Sizes(f, 0, FT_UInt(std::clamp(pixelSize, 1, 512)));
    return float(f->size->metrics.height) / 64.0f;
}

float FontLibrary::Ascender(FontFace face, int pixelSize) {
    if (!Available()) return float(pixelSize);
    FT_Face f = impl_->faces[int(face)];
    FT_Set_Pixel_Sizes(f, 0, FT_UInt(std::clamp(pixelSize, 1, 512)));
    return float(f->size->metrics.ascender) / 64.0f;
}

int FontLibrary::AtlasSize() const {
    return kAtlasSize;
}

std::string FontLibrary::FacePath(FontFace face) {
    // Called for its side effect: it makes sure the paths have been looked up.
    Available();
    return impl_->paths[int(face)];
}

// Without a usable font or a graphics context, returns the texture as it stands, which may be
// null. A changed context id means the old texture is gone, so a new one is filled from the pixels
// kept in memory.
const std::shared_ptr<Texture>& FontLibrary::AtlasTexture() {
    Impl& im = *impl_;
    if (Available() && Window::ContextId() != 0) {
        if (!im.texture || im.textureContext != Window::ContextId()) {
            im.texture = Texture::Create(kAtlasSize, kAtlasSize, Texture::Format::Red8);
            im.textureContext = Window::ContextId();
            // A new texture takes the rows that hold glyphs, and the padding row under the last shelf.
            im.dirtyTop = 0;
            im.dirtyBottom = std::min(kAtlasSize, im.shelfY + im.shelfHeight + kPadding);
        }
        // Only the band of rows that new glyphs touched goes up.
        if (im.dirtyBottom > im.dirtyTop) {
            im.texture->Update(0, im.dirtyTop, kAtlasSize, im.dirtyBottom - im.dirtyTop,
                               im.pixels.get() + size_t(im.dirtyTop) * kAtlasSize);
            im.dirtyTop = kAtlasSize;
            im.dirtyBottom = 0;
        }
    }
    return im.texture;
}

}  // namespace vantrel
