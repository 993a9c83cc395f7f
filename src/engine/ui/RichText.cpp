/*
 * Splits UTF-8 text into runs of one colour by walking it once with a stack of open colours. A tag
 * pushes or pops a colour and is skipped; other characters join the current run. StripRichText
 * uses the same walk and drops the colours, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include "base/Text.h"

namespace vantrel {
namespace {

// The -1 for a non-digit ends the digit count in ParseColorTag, so its byte lambda reads valid
// digits only.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "<color=#RRGGBB>" or with alpha; gives the tag's length, 0 when it is not one.
size_t ParseColorTag(std::string_view s, Color& out) {
    constexpr std::string_view open = "<color=#";
    if (s.substr(0, open.size()) != open) return 0;
    size_t digits = 0;
    while (open.size() + digits < s.size() && Hex(s[open.size() + digits]) >= 0) ++digits;
    // The length test comes before the read of '>', so text that ends within a tag is not read
    // past its end.
    if ((digits != 6 && digits != 8) || open.size() + digits >= s.size() || s[open.size() + digits] != '>')
        return 0;
    auto byte = [&](size_t i) {
        return float(Hex(s[open.size() + i]) * 16 + Hex(s[open.size() + i + 1])) / 255.0f;
    };
    out = {byte(0), byte(2), byte(4), digits == 8 ? byte(6) : 1.0f};
    // For "<color=#FF8000>" this is 8 + 6 + 1 = 15, and green is 128 / 255, about 0.5.
    return open.size() + digits + 1;
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, Color baseColor, bool literal) {
    std::vector<TextRun> runs;
    std::vector<Color> stack{baseColor};
    auto append = [&](char32_t c) {
        // A run starts only when a character needs it, so an empty tag pair leaves no run and does
        // not split the text around it.
        if (runs.empty() || !(runs.back().color == stack.back())) runs.push_back({{}, stack.back()});
        runs.back().text.push_back(c);
    };
    constexpr std::string_view close = "</color>";
    size_t i = 0;
    while (i < text.size()) {
        if (!literal && text[i] == '<') {
            Color color;
            if (size_t length = ParseColorTag(text.substr(i), color)) {
                // Fading the base colour fades tagged text too; the alpha of an enclosing tag is
                // not multiplied in.
                color.a *= baseColor.a;
                stack.push_back(color);
                i += length;
                continue;
            }
            // The base colour stays at the bottom of the stack, so a closing tag with nothing open
            // is kept as text.
            if (text.substr(i, close.size()) == close && stack.size() > 1) {
                stack.pop_back();
                i += close.size();
                continue;
            }
        }
        // NextCodePoint moves i past the character it reads, which is what carries the loop
        // forward.
        append(NextCodePoint(text, i));
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    for (const auto& run : ParseRichText(text, Color::White()))
        for (char32_t c : run.text) AppendUtf8(out, c);
    return out;
}

}  // namespace vantrel
