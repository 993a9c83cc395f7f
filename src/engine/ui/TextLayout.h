#pragma once
// Places the glyphs of a text: colour runs, line breaks, wrapping at spaces, alignment.
#include <string_view>
#include <vector>

#include "base/Math.h"
#include "engine/ui/Font.h"

namespace vantrel {

enum class TextAlign : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// How a text is set; sizes in pixels.
struct TextStyle {
    FontFace face = FontFace::Regular;
    int size = 18;
    Color color = Color::White();
    float wrapWidth = 0;   ///< 0: no wrapping
    bool literal = false;  ///< tags are shown as typed
    TextAlign align = TextAlign::UpperLeft;
    float lineSpacing = 1;
};

/// One glyph's quad; position is its top-left corner, y down from the layout's top.
struct PlacedGlyph {
    Vector2 position, size;
    Vector2 uv0, uv1;
    Color color;
};

/// A laid-out text: quads relative to the box's top-left corner, and the size it takes.
struct TextLayoutResult {
    std::vector<PlacedGlyph> glyphs;
    Vector2 size;
    int lines = 0;
};

/// Lays the text out; with a box it is aligned inside it (the box may be smaller than the text).
TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, Vector2 box = {0, 0});

}  // namespace vantrel
