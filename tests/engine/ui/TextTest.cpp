/*
 * Checks text in two stages: splitting a tagged string into coloured runs, and laying runs out as
 * positioned glyphs. The first needs no fonts and compares exact text and run counts; the second
 * uses installed fonts, so it mostly compares sizes with each other instead of fixed widths.
 * Damaged tags and broken UTF-8 are tried in both.
 */
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

namespace vantrel {
namespace {

// Joins the runs into one ASCII string for comparing; a character from 128 up becomes a question
// mark, so only ASCII cases can be told apart.
std::string Plain(const std::vector<TextRun>& runs) {
    std::string out;
    for (const auto& r : runs)
        for (char32_t c : r.text) out += c < 128 ? char(c) : '?';
    return out;
}

TEST(RichText, ColourTagsAndWhatIsDrawnAsItStands) {
    struct Case {
        const char* text;
        bool literal;
        const char* shown;
        size_t runs;
    };
    // A tag is taken out of the text only when it is complete and valid; otherwise its letters
    // stay and no new run begins. Thus "a", "b" and "c" around a good tag make 3 runs, while a
    // colour of two digits leaves 1.
    const Case cases[] = {
        {"a<color=#FF0000>b</color>c", false, "abc", 3},
        {"a<color=#FF000080>b</color>c", false, "abc", 3},
        {"a<color=#FF0000>b</color>c", true, "a<color=#FF0000>b</color>c", 1},
        {"unclosed <color=#00FF00>green", false, "unclosed green", 2},
        {"bad <color=#12>x", false, "bad <color=#12>x", 1},
        {"bad <color=#GGGGGG>x", false, "bad <color=#GGGGGG>x", 1},
        {"stray </color> close", false, "stray </color> close", 1},
        {"cut <color=#FF0000", false, "cut <color=#FF0000", 1},
        {"<", false, "<", 1},
        {"", false, "", 0},
    };
    for (const auto& c : cases) {
        auto runs = ParseRichText(c.text, Color::White(), c.literal);
        EXPECT_EQ(Plain(runs), c.shown) << c.text;
        EXPECT_EQ(runs.size(), c.runs) << c.text;
    }
    auto runs = ParseRichText("<color=#FF8000>o<color=#0000FF>b</color>o</color>", Color::White());
    ASSERT_EQ(runs.size(), 3u);
    // The hexadecimal 80 is 128, so green is 128 / 255, about 0.502, and not exactly one half.
    EXPECT_NEAR(runs[0].color.g, 128.0f / 255, 1e-4f);
    EXPECT_EQ(runs[1].color.b, 1.0f);
    EXPECT_EQ(runs[2].color, runs[0].color);  // nesting returns to the outer colour
}

TEST(RichText, BrokenUtf8BecomesReplacementCharacters) {
    auto runs = ParseRichText("a\xC3\x28z\xFF", Color::White());
    ASSERT_EQ(runs.size(), 1u);
    // C3 announces a second byte, but 28 cannot be one: C3 alone is replaced and the bracket is
    // kept. FF cannot occur in UTF-8 and is replaced too.
    EXPECT_EQ(runs[0].text, (std::u32string{U'a', 0xFFFD, U'(', U'z', 0xFFFD}));
}

class Layout : public ::testing::Test {
protected:
    // A fatal failure in SetUp skips the test body, so missing fonts give one clear message.
    void SetUp() override { ASSERT_TRUE(FontLibrary::Get().Available()) << "no fonts installed"; }
};

TEST_F(Layout, FindsInterAndTheIconFont) {
    EXPECT_NE(FontLibrary::Get().FacePath(FontFace::Regular).find("Inter"), std::string::npos);
    EXPECT_NE(FontLibrary::Get().FacePath(FontFace::Icons).find("materialdesignicons"), std::string::npos);
}

TEST_F(Layout, WidthGrowsWithTextAndWrapsAtSpaces) {
    TextStyle style;
    style.size = 20;
    auto one = LayoutText("Play", style);
    auto two = LayoutText("Play Play", style);
    EXPECT_GT(one.size.x, 20);
    // More than twice the width, because the space between the words counts as well.
    EXPECT_GT(two.size.x, 2 * one.size.x);
    EXPECT_EQ(two.lines, 1);

    // One and a half words fit, so each word gets its own line; the space at a break must not
    // widen the line.
    style.wrapWidth = one.size.x * 1.5f;
    auto wrapped = LayoutText("Play Play Play", style);
    EXPECT_EQ(wrapped.lines, 3);
    EXPECT_LE(wrapped.size.x, style.wrapWidth);
    EXPECT_NEAR(wrapped.size.x, one.size.x, 1.0f);

    auto longWord = LayoutText("Supercalifragilistic", style);  // no space: breaks between letters
    EXPECT_GT(longWord.lines, 1);
    EXPECT_LE(longWord.size.x, style.wrapWidth);
    // The closing line break opens a third, empty line.
    EXPECT_EQ(LayoutText("a\nb\n", TextStyle{}).lines, 3);
}

TEST_F(Layout, CyrillicIconsAndOtherScriptsHaveRealGlyphs) {
    TextStyle style;
    auto ru = LayoutText("Играть", style);
    EXPECT_EQ(ru.glyphs.size(), 6u);
    EXPECT_GT(ru.size.x, 30);
    style.face = FontFace::Icons;
    auto icon = LayoutText("\xEF\x90\x8A", style);  // U+F40A, the play icon
    ASSERT_EQ(icon.glyphs.size(), 1u);
    EXPECT_GT(icon.glyphs[0].size.x, 8);
}

TEST_F(Layout, TagsColourGlyphsAndBrokenInputStillLaysOut) {
    TextStyle style;
    auto coloured = LayoutText("<color=#FF0000>ab</color>c", style);
    ASSERT_EQ(coloured.glyphs.size(), 3u);
    EXPECT_EQ(coloured.glyphs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(coloured.glyphs[2].color, Color::White());
    EXPECT_EQ(LayoutText("<color=#FF0000>ab", style).glyphs.size(), 2u);
    // Four glyphs: x, a replacement for C3, the bracket, and a replacement for FF.
    EXPECT_EQ(LayoutText("x\xC3\x28\xFF", style).glyphs.size(), 4u);

    style.align = TextAlign::MiddleCenter;
    auto centred = LayoutText("ab", style, {200, 100});
    // Halfway between the left edge of the first glyph and the right edge of the last; in a box
    // 200 wide that is about 100.
    float mid = (centred.glyphs.front().position.x + centred.glyphs.back().position.x +
                 centred.glyphs.back().size.x) /
                2;
    EXPECT_NEAR(mid, 100, 3);
}

}  // namespace
}  // namespace vantrel
