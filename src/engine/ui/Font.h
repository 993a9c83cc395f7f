#pragma once
// Typefaces found through fontconfig at run time, rasterised by FreeType into one glyph atlas.
#include <cstdint>
#include <memory>
#include <string>

#include "base/Math.h"

namespace vantrel {

class Texture;

/// The game's faces: Inter in three weights and the icon font.
enum class FontFace : uint8_t { Regular, Medium, Bold, Icons };

/// One rasterised character; sizes and offsets in pixels, y down from the baseline's top.
struct Glyph {
    float advance = 0;
    float left = 0, top = 0;  ///< from the pen position to the bitmap's top-left corner (top is up)
    int width = 0, height = 0;
    Vector2 uv0, uv1;
};

/// The shared glyph cache. Characters missing from a face come from another installed font that has
/// them (players' names in any script); what no font has is drawn as the face's missing-glyph box.
class FontLibrary {
public:
    static FontLibrary& Get();
    ~FontLibrary();

    /// False when no usable font was found at all (then text lays out as empty).
    bool Available();
    const Glyph& GetGlyph(FontFace face, int pixelSize, char32_t character);
    float LineHeight(FontFace face, int pixelSize);
    float Ascender(FontFace face, int pixelSize);
    /// The atlas on the GPU, uploaded when glyphs were added since the last call.
    const std::shared_ptr<Texture>& AtlasTexture();
    int AtlasSize() const;
    /// The file a face was found in, for logs and tests.
    std::string FacePath(FontFace face);

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace vantrel
