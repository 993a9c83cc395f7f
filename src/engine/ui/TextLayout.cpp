/*
 * Turns marked-up text into positioned glyph quads. The text is first flattened into characters
 * with their colours, then cut into lines, then measured, and finally placed, because alignment
 * needs the line widths and the total height before the first quad can be set. Measuring and
 * placing share the same advance function, so both agree on where a line ends.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RichText.h"

namespace vantrel {
namespace {

struct Pending {
    char32_t c;
    Color color;
};

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

}  // namespace

TextLayoutResult LayoutText(std::string_view text, const TextStyle& style, Vector2 box) {
    TextLayoutResult out;
    FontLibrary& fonts = FontLibrary::Get();
    // Without fonts the result is empty: no glyphs, no lines and zero size.
    if (!fonts.Available()) return out;
    std::vector<Pending> chars;
    for (const auto& run : ParseRichText(text, style.color, style.literal))
        for (char32_t c : run.text) chars.push_back({c, run.color});

    float lineHeight = std::round(fonts.LineHeight(style.face, style.size) * style.lineSpacing);
    float ascender = std::round(fonts.Ascender(style.face, style.size));
    auto advance = [&](char32_t c) {
        // A tab is as wide as four spaces wherever it stands; it does not snap to columns.
        if (c == '\t') return fonts.GetGlyph(style.face, style.size, ' ').advance * 4;
        return fonts.GetGlyph(style.face, style.size, c).advance;
    };

    // Break into lines: at newlines, and before the word that would cross the wrap width. A word wider
    // than the width breaks between characters.
    std::vector<std::pair<size_t, size_t>> lines;  // [begin, end) in chars, trailing spaces dropped
    // lastBreak is the latest space on the current line, and SIZE_MAX means there is none yet.
    size_t lineStart = 0, lastBreak = SIZE_MAX;
    float x = 0;
    for (size_t i = 0; i < chars.size(); ++i) {
        char32_t c = chars[i].c;
        if (c == '\n') {
            lines.push_back({lineStart, i});
            lineStart = i + 1;
            lastBreak = SIZE_MAX;
            x = 0;
            continue;
        }
        if (c == '\r') continue;
        float a = advance(c);
        // A space never starts a new line, so it may hang past the width. The test on i keeps at
        // least one character on a line even when that character alone is too wide.
        if (style.wrapWidth > 0 && !IsSpace(c) && x + a > style.wrapWidth && i > lineStart) {
            // With a width of 50 and characters 10 wide, "ab cdefg" overflows at e: the cut falls
            // on the space, the first line is "ab", and the next starts at c with x counted again
            // over c, d and e as 30.
            size_t cut = lastBreak != SIZE_MAX && lastBreak > lineStart ? lastBreak : i;
            lines.push_back({lineStart, cut});
            lineStart = cut;
            while (lineStart < chars.size() && IsSpace(chars[lineStart].c)) ++lineStart;
            lastBreak = SIZE_MAX;
            x = 0;
            for (size_t k = lineStart; k <= i; ++k) x += advance(chars[k].c);
            continue;
        }
        if (IsSpace(c)) lastBreak = i;
        x += a;
    }
    // The last line has no newline to close it. Empty text also passes here, so it counts as one
    // line and has a height.
    lines.push_back({lineStart, chars.size()});

    // The trimming below works on copies of the line ends. Trailing spaces thus stay in the lines
    // but not in the widths, so right-aligned text ends at its last visible character.
    std::vector<float> widths;
    for (auto [begin, end] : lines) {
        while (end > begin && IsSpace(chars[end - 1].c)) --end;
        float w = 0;
        for (size_t i = begin; i < end; ++i)
            if (chars[i].c != '\r') w += advance(chars[i].c);
        widths.push_back(w);
        out.size.x = std::max(out.size.x, w);
    }
    out.lines = int(lines.size());
    out.size.y = lineHeight * float(lines.size());

    // The enum runs row by row, three to a row: LowerCenter is 7, so column 1 and row 2.
    int column = int(style.align) % 3, row = int(style.align) / 3;
    float top = 0;
    if (box.y > 0 && row == 1) top = std::round((box.y - out.size.y) * 0.5f);
    if (box.y > 0 && row == 2) top = box.y - out.size.y;
    // Without a box width the lines are aligned against the widest of them.
    float width = box.x > 0 ? box.x : out.size.x;
    for (size_t l = 0; l < lines.size(); ++l) {
        float pen = column == 0   ? 0
                    : column == 1 ? std::round((width - widths[l]) * 0.5f)
                                  : width - widths[l];
        float baseline = top + float(l) * lineHeight + ascender;
        for (size_t i = lines[l].first; i < lines[l].second; ++i) {
            char32_t c = chars[i].c;
            if (c == '\r') continue;
            const Glyph& g = fonts.GetGlyph(style.face, style.size, c);
            // Spaces and empty glyphs get no quad, but the pen still moves on below.
            if (g.width > 0 && !IsSpace(c))
                out.glyphs.push_back({{pen + g.left, baseline - g.top},
                                      {float(g.width), float(g.height)},
                                      g.uv0,
                                      g.uv1,
                                      chars[i].color});
            pen += advance(c);
        }
    }
    return out;
}

}  // namespace vantrel
