#pragma once
// Colour tags in texts: <color=#RRGGBB> or <color=#RRGGBBAA> ... </color>, nested. Anything that is not
// a well-formed tag is drawn as it stands, and an unclosed tag colours the rest of the text.
#include <string>
#include <string_view>
#include <vector>

#include "base/Math.h"

namespace vantrel {

/// Characters of one colour.
struct TextRun {
    std::u32string text;
    Color color;
};

/// Splits a text into coloured runs; `literal` shows tags as typed. Broken UTF-8 gives U+FFFD.
std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool literal = false);
/// The text a reader sees, without tags.
std::string StripRichText(std::string_view text);

}  // namespace vantrel
